// The polar grid: circles around the user origin at the X label steps and
// radial lines through it.
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "draw/pen.h"
#include "plot/axis.h"
#include "velkor.h"

namespace {

// More circles than this are no grid any more.
constexpr long long kMaxCircles = 10000;

void refuse(const char *text) {
  qqserr(text);
  warnin(101);
}

}  // namespace

extern "C" void grdpol(int nc, int ns) {
  if (jqqlev(2, 3, "grdpol") != 0) return;
  if (nc < 0) warni1(2, nc);
  if (ns < 0) warni1(2, ns);
  const VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  // Circles need one plot length per user unit on both axes, so any non-linear scaling on either
  // axis is refused and nothing is drawn.
  if (iv.axis_scale_x != 0 || iv.axis_scale_y != 0) return refuse("Non linear scaling");
  const float eps = xv.eps;
  // The origin may lie anywhere within the ranges, edges included up to eps.
  if (xv.ax_x_umin - eps > 0.0f || xv.ax_x_umax + eps < 0.0f || xv.ax_y_umin - eps > 0.0f ||
      xv.ax_y_umax + eps < 0.0f)
    return refuse("No origin found in axis system scaling");

  // The current pattern is set to 0 for the drawing and restored at the end.
  const int saved_pattern = g_cycles.cur_pattern;
  shdpat(0);
  sclpax(0);
  const int ox = nxposn(0.0f), oy = nyposn(0.0f);
  if (nc > 0) {
    const double h = static_cast<double>(xv.ax_x_step) / nc;
    // Example: step 2, nc 4, high 5 gives h 0.5 and trunc(10.0001) = 10 circles; the 0.0001 keeps
    // a quotient just under 10 from losing the last one.
    const double n = std::trunc(xv.ax_x_hi / h + 0.0001);
    const long long count = std::isfinite(n) && n > 0.0 ? static_cast<long long>(std::fmin(n, kMaxCircles)) : 0;
    for (long long i = 1; i <= count; ++i) {
      const int r = std::abs(nxposn(static_cast<float>(i * h)) - ox);
      if (r != 0) circle(ox, oy, r);
    }
  }
  if (ns > 0) {
    const double r = std::abs(nxposn(xv.ax_x_hi) - ox);
    const double pi = 3.14159265358979323846;
    for (int i = 1; i <= ns; ++i) {
      const double a = i * 2.0 * pi / ns;
      // Y is subtracted because plot Y runs down, so angles turn counter-clockwise from the
      // positive X axis; ns 4 gives 90, 180, 270 and 360 degrees.
      lineqq(ox, oy, trunc_place(ox + r * std::cos(a)), trunc_place(oy - r * std::sin(a)));
    }
  }
  sclpax(1);
  shdpat(saved_pattern);
  qqsrout("grdpol");
}
