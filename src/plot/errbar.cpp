// Error bars: the current symbol at each point and a bar with end marks
// from the lower to the upper error, vertical or horizontal.
#include <algorithm>
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "draw/pen.h"
#include "draw/symbol.h"
#include "plot/axis.h"
#include "velkor.h"

namespace {

// The end of a bar on a logarithmic axis where the error reaches zero or
// below lies at minus infinity: the end of the plot range.
float bar_end(float v, int scale) { return scale != 0 && v <= 0.0f ? 0.0f : v; }

int clamped(long long v) { return static_cast<int>(std::clamp(v, -2000000LL, 2000000LL)); }

// A line of integer plot coordinates, offsets computed without overflow.
void bar_line(long long x1, long long y1, long long x2, long long y2) {
  lineqq(clamped(x1), clamped(y1), clamped(x2), clamped(y2));
}

}  // namespace

void errbar(const float *x, const float *y, const float *e1, const float *e2, int n) {
  if (jqqlev(2, 3, "errbar") != 0) return;
  if (jqqval(n, 1, 32000) != 0) return;
  if (!x || !y || !e1 || !e2) {
    warnin(2);
    return;
  }
  if (jqqlog(x, y, n) != 0) return;
  chkscl(x, y, n);

  const VelIvray &iv = g_ivray;
  const long long c = iv.symbol_size / 3;  // half the width of the end marks
  const bool vertical = iv.bar_type == 0;
  sclpax(0);
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
    const long long px = nxposn(x[i]), py = nyposn(y[i]);
    dsymbl(iv.symbol_no, static_cast<int>(px), static_cast<int>(py));
    if (!std::isfinite(e1[i]) || !std::isfinite(e2[i])) continue;
    if (vertical) {
      const long long y1 = nyposn(bar_end(y[i] - e1[i], iv.axis_scale_y));
      const long long y2 = nyposn(bar_end(y[i] + e2[i], iv.axis_scale_y));
      bar_line(px, y1, px, y2);
      bar_line(px - c, y1, px + c, y1);
      bar_line(px - c, y2, px + c, y2);
    } else {
      const long long x1 = nxposn(bar_end(x[i] - e1[i], iv.axis_scale_x));
      const long long x2 = nxposn(bar_end(x[i] + e2[i], iv.axis_scale_x));
      bar_line(x1, py, x2, py);
      bar_line(x1, py - c, x1, py + c);
      bar_line(x2, py - c, x2, py + c);
    }
  }
  sclpax(1);
}
