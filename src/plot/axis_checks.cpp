// Checks of user data against the current axis system: logarithmic axes and
// the out-of-scaling report.
#include "plot/axis_checks.h"

#include <cmath>
#include <cstdio>

#include "core/checks.h"
#include "core/records.h"

namespace {

// Very small and very large values are listed in exponent form.
bool exponent_form(float v) {
  const float a = std::fabs(v);
  return (a < 1.0e-6f && v != 0.0f) || a > 1.0e6f;
}

}  // namespace

int jqqlgx(const float *v, int n, int k) {
  // The Z axis is checked once 3-D axis systems have their scaling.
  const int log_axis = k == 1 ? g_ivray.axis_scale_x : k == 2 ? g_ivray.axis_scale_y : 0;
  if (log_axis == 0 || g_ivray.neg_log != 0 || !v) return 0;
  for (int i = 0; i < n; ++i) {
    if (v[i] <= 0.0f) {
      warnin(27);
      return 1;
    }
  }
  return 0;
}

int jqqlog(const float *x, const float *y, int n) { return jqqlgx(x, n, 1) + jqqlgx(y, n, 2); }

void chkscl(const float *x, const float *y, int n) {
  FILE *out = g_control.msg_file;
  if (g_ivray.check_scale == 0 || g_ivray.msg_unit == 0 || !out || !x || !y) return;
  for (int i = 0; i < n; ++i) {
    const bool x_in = x[i] >= g_xvray.ax_x_umin && x[i] <= g_xvray.ax_x_umax;
    const bool y_in = y[i] >= g_xvray.ax_y_umin && y[i] <= g_xvray.ax_y_umax;
    if (x_in && y_in) continue;
    std::fputs(" <<<< (", out);
    if (exponent_form(x[i]))
      std::fprintf(out, "%12.4e /", x[i]);
    else
      std::fprintf(out, "%f /", x[i]);
    if (exponent_form(y[i]))
      std::fprintf(out, "%12.4e) out of axis scaling!\n", y[i]);
    else
      std::fprintf(out, " %f) out of axis scaling!\n", y[i]);
  }
}
