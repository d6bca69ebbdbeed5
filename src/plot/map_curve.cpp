// Curves on maps: points given as longitudes and latitudes, joined by the
// map pen, with the attributes, symbols and legend entry of curve.
#include <cmath>
#include <cstdlib>

#include "core/checks.h"
#include "core/records.h"
#include "draw/linestyle.h"
#include "draw/symbol.h"
#include "plot/axis.h"
#include "plot/curve_attr.h"
#include "plot/map.h"
#include "velkor.h"

namespace {

// Rounded by adding 0.5 and truncating; the coordinate is finite and
// within the plot range.
int rounded(double v) { return static_cast<int>(std::trunc(v + 0.5)); }

void draw_symbols(const float *x, const float *y, int n) {
  const long long step = std::llabs(static_cast<long long>(g_ivray.mark_incr));
  for (long long i = 0; i < n; i += step) {
    // A point on the hidden side of a globe gets no symbol.
    if (map_hidden(x[i], y[i])) continue;
    double px, py;
    map_point(x[i], y[i], px, py);
    if (std::isnan(px) || std::isnan(py)) continue;
    dsymbl(g_ivray.symbol_no, rounded(px), rounded(py));
  }
}

void draw_passes(const float *x, const float *y, int n) {
  for (int p = 1; p <= g_ivray.curve_thick; ++p) {
    g_xvray.thk_offset = curve_pass_offset(p);
    inityp();
    if (g_ivray.curve_mode != 0) warnin(14);
    movemp(x[0], y[0]);
    for (int i = 1; i < n; ++i) drawmp(x[i], y[i]);
  }
  g_xvray.thk_offset = 0.0f;
}

}  // namespace

void curvmp(const float *x, const float *y, int n) {
  VelIvray &iv = g_ivray;
  iv.leg_item_kind = 0;
  if (jqqlev(2, 3, "curvmp") != 0) return;
  if (n < 1) {
    warni1(2, n);
    return;
  }
  if (jqqptrs(x, y) != 0) return;
  if (jqqlog(x, y, n) != 0) return;
  chkscl(x, y, n);
  const CurveAttrs attrs = curve_attr_begin(iv.curve_count);
  iv.check_scale = 0;
  sclpax(0);
  if (iv.mark_incr != 0) draw_symbols(x, y, n);
  if (iv.mark_incr >= 0) draw_passes(x, y, n);
  curve_attr_end(attrs);
  sclpax(1);
}
