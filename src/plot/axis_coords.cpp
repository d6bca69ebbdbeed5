// Conversion of user coordinates of the current axis system to plot
// coordinates, and the pen moves in user coordinates. So far the array
// conversion and the two pen routines that rline draws with.
#include <cmath>
#include <limits>

#include "core/records.h"
#include "draw/linestyle.h"
#include "draw/pen.h"

namespace {

// Plot coordinates are limited to +-1e6 plot units; a point that is not a
// number (a non-finite value, the logarithm of a negative one) stays NaN, so
// that the pen pipeline takes it as outside and lifts the pen there.
constexpr double kPlotLimit = 1.0e6;

float limit(double v) {
  if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
  if (v > kPlotLimit) v = kPlotLimit;
  if (v < -kPlotLimit) v = -kPlotLimit;
  return static_cast<float>(v);
}

// The axis value of a user value: its logarithm (as a float) on a
// logarithmic axis, where values <= 0 go to neglog_exp when neglog is set.
double axis_value(float v, int log_axis) {
  if (!std::isfinite(v)) return std::numeric_limits<double>::quiet_NaN();
  if (log_axis == 0) return v;
  if (v <= 0.0f && g_ivray.neg_log == 1) return g_xvray.neglog_exp;
  return std::log10(v);
}

float plot_x(float x) {
  const double v = axis_value(x, g_ivray.axis_scale_x);
  return limit((v - g_xvray.ax_x_lo) * g_xvray.ax_x_fac + g_xvray.ax_x_org);
}

float plot_y(float y) {
  const double v = axis_value(y, g_ivray.axis_scale_y);
  return limit(g_xvray.ax_y_org - (v - g_xvray.ax_y_lo) * g_xvray.ax_y_fac);
}

}  // namespace

void trfrel(float *x, float *y, int n) {
  if (!x || !y) return;
  for (int i = 0; i < n; ++i) {
    x[i] = plot_x(x[i]);
    y[i] = plot_y(y[i]);
  }
}

void rlstrt(float x, float y) {
  trfrel(&x, &y, 1);
  strtqq(x, y);
}

void rlconn(float x, float y) {
  trfrel(&x, &y, 1);
  connqq(x, y);
}
