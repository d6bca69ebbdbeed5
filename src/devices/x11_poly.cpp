// The X11 driver's polygon fill.
#include <algorithm>
#include <vector>

#include "devices/x11.h"
#include "devices/x11_state.h"

void qqwpol(const int *x, const int *y, int *n) {
  X11Driver &d = g_x11;
  if (!d.idspid || d.iwin < 0 || !x || !y || *n < 3) return;
  // Lines still held are drawn first, so that the picture keeps its order.
  int zero = 0, flush = 999;
  qqwdrw(&zero, &zero, &flush);
  std::vector<XPoint> points(static_cast<size_t>(*n));
  for (int i = 0; i < *n; ++i)
    points[i] = XPoint{static_cast<short>(std::clamp(x[i], -32768, 32767)),
                       static_cast<short>(std::clamp(y[i], -32768, 32767))};
  XSetFillRule(d.idspid, d.igraid, EvenOddRule);
  XFillPolygon(d.idspid, d.ipixid, d.igraid, points.data(), *n, Complex, CoordModeOrigin);
  XSetFillRule(d.idspid, d.igraid, WindingRule);
}
