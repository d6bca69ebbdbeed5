// Scaling of the 2-D axis system: the automatic scaling from a setscl data
// range, the checks of one axis, and the stored scaling of both axes.
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "plot/axis.h"

namespace {

// The fields of one axis that the automatic scaling reads and writes.
struct ScaledAxis {
  int &scl_set;
  float &scl_min, &scl_max;
  int &scale, &label_mode, &log_label, &digits, &len;
  int min_spacing;  // plot units a label step should at least take
};

ScaledAxis scaled_axis(int axis) {
  VelIvray &iv = g_ivray;
  VelScales &sc = g_scales;
  switch (axis) {
    case 1:
      return {sc.scl_set_x, sc.scl_min_x, sc.scl_max_x, iv.axis_scale_x, iv.label_mode_x,
              iv.log_label_x, iv.digits_x, iv.axis_len_x, 200};
    case 2:
      return {sc.scl_set_y, sc.scl_min_y, sc.scl_max_y, iv.axis_scale_y, iv.label_mode_y,
              iv.log_label_y, iv.digits_y, iv.axis_len_y, 100};
    default:
      return {sc.scl_set_z, sc.scl_min_z, sc.scl_max_z, iv.axis_scale_z, iv.label_mode_z,
              iv.log_label_z, iv.digits_z, iv.axis_len_z, 100};
  }
}

// Rounds half away from zero, in double (spans of 2^31 seconds and more).
double nint_d(double v) { return v >= 0.0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5); }

// Step of a time axis in seconds for a span in seconds; sets the form of
// the time labels.
double time_step(double span) {
  const double secs = std::trunc(span);
  if (secs <= 119.0) {
    g_ivray.time_lab_form = 2;
    if (secs <= 7.0) return 1.0;
    if (secs <= 14.0) return 2.0;
    if (secs <= 29.0) return 5.0;
    if (secs <= 59.0) return 10.0;
    return 20.0;
  }
  g_ivray.time_lab_form = 0;
  const double mins = std::trunc(span / 60.0);
  double step;  // minutes
  if (mins <= 7.0) {
    step = 1.0;
  } else if (mins <= 14.0) {
    step = 2.0;
  } else if (mins <= 29.0) {
    step = 5.0;
  } else if (mins <= 59.0) {
    step = 10.0;
  } else if (mins <= 119.0) {
    step = 15.0;
  } else if (mins <= 239.0) {
    step = 30.0;
  } else {
    // Leading digit q of the hours and its power of ten; the count bounds
    // the search for any span a float can hold.
    const double hours = std::trunc(mins / 60.0);
    double power = 1.0;
    for (int j = 0; j < 400 && std::trunc(hours / power) > 9.0; ++j) power *= 10.0;
    const double q = std::trunc(hours / power);
    const double base = 60.0 * power;
    if (q <= 1.0) {
      step = base / 5.0;
    } else if (q <= 3.0) {
      step = base / 2.5;
    } else if (q <= 7.0) {
      step = base;
    } else {
      step = 2.0 * base;
    }
  }
  if (step > 300.0) step *= 1.2;
  return step * 60.0;
}

// First label of a time axis: the start when it falls on a whole step,
// else the next multiple of the step above it.
double time_first_label(float start, double step) {
  const double ns = nint_d(start);
  const double nst = nint_d(step);
  if (nst == 0.0) return start;
  if (std::fabs(ns) < 9.0e18 && std::fabs(nst) < 9.0e18) {
    const long long is = static_cast<long long>(ns);
    const long long ist = static_cast<long long>(nst);
    if (is % ist == 0) return start;
    return nst * static_cast<double>(is / ist + 1);
  }
  if (std::fmod(ns, nst) == 0.0) return start;
  return nst * (std::trunc(ns / nst) + 1.0);
}

// Span divided by 10^p, exact powers of ten both ways.
double scaled_span(double span, int p) {
  return p >= 0 ? span / std::pow(10.0, p) : span * std::pow(10.0, -p);
}

}  // namespace

void gscale(float &a, float &e, float &org, float &step, int axis) {
  if (axis < 1 || axis > 3) return;
  const ScaledAxis ax = scaled_axis(axis);
  if (ax.scl_set == 0) return;

  float start = ax.scl_min;
  float end = ax.scl_max;
  float first;
  float stp;

  if (ax.scale != 0) {
    ax.log_label = 1;
    if (ax.scl_min > 0.0f) {
      start = static_cast<float>(std::log10(static_cast<double>(ax.scl_min)));
    } else {
      warnin(23);
      start = -1.0f;
      ax.scl_min = 0.1f;
    }
    if (ax.scl_max > 0.0f) {
      end = static_cast<float>(std::log10(static_cast<double>(ax.scl_max)));
    } else {
      warnin(24);
      end = 0.0f;
      ax.scl_max = 1.0f;
    }
  }

  const double span = static_cast<double>(end) - static_cast<double>(start);
  if (ax.scale == 0 && ax.label_mode == 1) {
    const double s = time_step(span);
    stp = static_cast<float>(s);
    first = static_cast<float>(time_first_label(start, s));
  } else {
    // Power of ten p with 1 <= span/10^p < 10. An empty or non-finite span
    // is searched as one unit; the axis check then reports the scaling.
    const double search = span > 0.0 && std::isfinite(span) ? span : 1.0;
    int p = 0;
    double n = std::trunc(scaled_span(search, p));
    for (int guard = 0; guard < 800 && (n > 9.0 || n <= 0.0); ++guard) {
      p += n > 9.0 ? 1 : -1;
      n = std::trunc(scaled_span(search, p));
    }
    const int lead = n < 1.0 ? 1 : n > 9.0 ? 9 : static_cast<int>(n);
    stp = static_cast<float>(std::pow(10.0, p));
    int decimals = p < 0 ? -p : -1;

    const int len = ax.len;
    const int spacing = ax.min_spacing;
    bool divided = false;
    if (lead >= 5) {
      if (len / lead < spacing) stp *= 2.0f;
    } else if (lead == 1) {
      if (len / 2 >= spacing) {
        stp /= len / 5 >= spacing ? 5.0f : 2.0f;
        divided = true;
      }
    } else if (lead <= 3 && ax.scale == 0) {
      if (len / (2 * lead) >= spacing) {
        stp /= 2.0f;
        divided = true;
      }
    }
    if (divided) {
      if (p < 0) {
        ++decimals;
      } else if (p == 0) {
        decimals = 1;
      }
    }
    ax.digits = decimals;

    // First multiple of the step at or above the start.
    first = start;
    if (stp != 0.0f) {
      const float q = start / stp;
      double i = std::trunc(static_cast<double>(q));
      if (!(std::fabs(q - i) < 1.0e-15)) {
        if (start > 0.0f) i += 1.0;
        first = static_cast<float>(i) * stp;
      }
    }
  }

  a = start;
  e = end;
  org = first;
  step = stp;
}

int erraxs(float a, float e, float org, float step, int len, long long nx, long long ny) {
  // Values no axis can be drawn with: not finite, or a span beyond float.
  if (!std::isfinite(a) || !std::isfinite(e) || !std::isfinite(org) || !std::isfinite(step) ||
      !std::isfinite(e - a)) {
    warnin(2);
    return 1;
  }
  const float eps = g_xvray.eps;
  int fail = 0;
  if (std::fabs(e - a) < eps) {
    warnin(10);
    fail = 1;
  }
  if (std::fabs(step) < eps) {
    warnin(9);
    fail = 1;
  }
  if (len <= 1) {
    warnin(11);
    fail = 1;
  }
  const long long px = nx + g_ivray.origin_x;
  const long long py = ny + g_ivray.origin_y;
  if (px < 0) warni1(4, clamp_to_int(px));
  if (py < 0) warni1(5, clamp_to_int(py));
  if (a < e) {
    if (org < a || org > e) warnin(12);
    if (step < 0.0f) warnin(50);
  } else {
    if (org > a || org < e) warnin(12);
    if (step > 0.0f) warnin(50);
  }
  return fail;
}

int erraxs_values(float a, float e, float org, float step) {
  const long long on_page_x = -static_cast<long long>(g_ivray.origin_x);
  const long long on_page_y = -static_cast<long long>(g_ivray.origin_y);
  return erraxs(a, e, org, step, 2, on_page_x, on_page_y);
}

namespace {

// Stores one axis: limits, factor, start, labels and the user range.
void store_axis(float lo, float hi, float lab0, float step, int len, int pos, int scale,
                int scl_set, float scl_min, float scl_max, float &f_lo, float &f_hi,
                float &f_lab0, float &f_step, float &f_fac, float &f_org, float &umin,
                float &umax) {
  f_lo = lo;
  f_hi = hi;
  f_fac = static_cast<float>(static_cast<long long>(len) - 1) / (hi - lo);
  f_org = static_cast<float>(pos);
  f_lab0 = lab0;
  f_step = step;
  if (scale == 0) {
    umin = lo;
    umax = hi;
  } else if (scl_set != 0) {
    umin = scl_min;
    umax = scl_max;
  } else {
    umin = static_cast<float>(std::pow(10.0, static_cast<double>(lo)));
    umax = static_cast<float>(std::pow(10.0, static_cast<double>(hi)));
  }
  if (lo > hi) fswapq(umin, umax);
}

}  // namespace

void sxyscl(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg,
            float ystp) {
  VelIvray &iv = g_ivray;
  VelXvray &xv = g_xvray;
  // Plain axes: map points are converted by this scaling alone, whatever
  // projection is chosen for the next map.
  iv.map_scaling = 0;
  store_axis(xa, xe, xorg, xstp, iv.axis_len_x, iv.axis_pos_x, iv.axis_scale_x,
             g_scales.scl_set_x, g_scales.scl_min_x, g_scales.scl_max_x, xv.ax_x_lo, xv.ax_x_hi,
             xv.ax_x_lab0, xv.ax_x_step, xv.ax_x_fac, xv.ax_x_org, xv.ax_x_umin, xv.ax_x_umax);
  store_axis(ya, ye, yorg, ystp, iv.axis_len_y, iv.axis_pos_y, iv.axis_scale_y,
             g_scales.scl_set_y, g_scales.scl_min_y, g_scales.scl_max_y, xv.ax_y_lo, xv.ax_y_hi,
             xv.ax_y_lab0, xv.ax_y_step, xv.ax_y_fac, xv.ax_y_org, xv.ax_y_umin, xv.ax_y_umax);
}
