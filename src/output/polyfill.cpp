// Solid polygon and ring sector fills: the funnel's side of the device
// entries fill_polygon and sector. Each device scales and turns the page
// points for its format itself.
#include "output/polyfill.h"

#include "core/records.h"
#include "devices/devtable.h"

int qqdpfl() { return qqdev().fill_polygon ? 1 : 0; }

void dpolyf(const float *x, const float *y, int n) {
  if (g_ivray.level == 0 || n < 3 || !x || !y) return;
  if (const auto fill = qqdev().fill_polygon) fill(x, y, n);
}

bool dsectr(int nx, int ny, int nr1, int nr2, float alpha, float beta, int ncol) {
  const auto fill = qqdev().sector;
  if (!fill) return false;
  fill(nx, ny, nr1, nr2, alpha, beta, ncol);
  return true;
}
