// The colour scale: Z values to colour indexes of the colour range
// cbar_color_lo .. cbar_color_hi, values outside the Z range to the ends
// of the whole colour table.
#include <cfloat>
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "plot/colour.h"
#include "velkor.h"

namespace {

int clamp_index(double n, int lo, int hi) {
  if (!(n >= lo)) return lo;  // NaN as well
  if (n > hi) return hi;
  return static_cast<int>(n);
}

// Whole exponents below and above v. eps is the library's tiny epsilon:
// in float arithmetic it vanishes, so whole numbers are not always kept.
float down(float v) {
  const float eps = g_xvray.eps;
  return v >= 0.0f ? std::trunc(v + eps) : std::trunc(v - 1.0f + eps);
}
float up(float v) {
  const float eps = g_xvray.eps;
  return v >= 0.0f ? std::trunc(v + 1.0f - eps) : std::trunc(v - eps);
}

}  // namespace

void setzpa(float zmin, float zmax) {
  VelXvray &xv = g_xvray;
  const VelIvray &iv = g_ivray;
  xv.ax_z_lo = zmin;
  xv.ax_z_hi = zmax;
  float u1 = zmin, u2 = zmax;
  if (iv.axis_scale_z != 0) {
    if (g_scales.scl_set_z == 1) {
      u1 = g_scales.scl_min_z;
      u2 = g_scales.scl_max_z;
    } else {
      u1 = static_cast<float>(std::pow(10.0, static_cast<double>(zmin)));
      u2 = static_cast<float>(std::pow(10.0, static_cast<double>(zmax)));
    }
  }
  xv.ax_z_umin = u1 < u2 ? u1 : u2;
  xv.ax_z_umax = u1 < u2 ? u2 : u1;
  // Equal limits leave no colours per unit: nzposn gives such a scale's
  // one value the first colour of the range.
  const double span = static_cast<double>(zmax) - static_cast<double>(zmin);
  const double colours = static_cast<double>(iv.cbar_color_hi) - iv.cbar_color_lo + 1.0;
  xv.ax_z_colfac = span != 0.0 ? static_cast<float>(colours / span) : 0.0f;
}

void setzsc(float first, float step) {
  g_xvray.ax_z_lab0 = first;
  g_xvray.ax_z_step = step;
}

int nzposn(float z) {
  const VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  if (std::isnan(z)) return iv.color_min;
  const bool ascending = xv.ax_z_lo < xv.ax_z_hi;
  if (z < xv.ax_z_umin) return ascending ? iv.color_min : iv.color_max;
  if (z > xv.ax_z_umax) return ascending ? iv.color_max : iv.color_min;
  const int lo = iv.cbar_color_lo, hi = iv.cbar_color_hi;
  double zp = z;
  if (iv.axis_scale_z != 0) zp = z > 0.0f ? std::log10(static_cast<double>(z)) : NAN;
  const double colfac = xv.ax_z_colfac;
  const double x = (zp - xv.ax_z_lo) * colfac + lo;
  // A value on the boundary of two colours (the level 0.7 on a scale of
  // ten colours from 0 to 1) is seldom exact in binary: within the
  // rounding of the value and the limits it takes the colour that starts
  // there.
  const double whole = std::round(x);
  const double noise =
      4.0 * FLT_EPSILON * (std::fabs(zp) + std::fabs(static_cast<double>(xv.ax_z_lo))) *
      std::fabs(colfac);
  double n = std::fabs(x - whole) <= noise ? whole : std::trunc(x);
  if (!std::isfinite(n)) return clamp_index(lo, iv.color_min, iv.color_max);
  // The upper limit belongs to the last colour.
  if (n == lo - 1.0) n = lo;
  if (n == hi + 1.0) n = hi;
  // Rounding at the ends stays inside the range; a range that colran left
  // empty (nlo > nhi) stays inside the table.
  if (lo <= hi) return clamp_index(n, lo, hi);
  return clamp_index(n, iv.color_min, iv.color_max);
}

void newzsc(float &a, float &e, float &first, int mode) {
  if (mode != 1 && mode != 2) return;
  const bool ascending = e >= a;
  a = ascending ? down(a) : up(a);
  first = a;
  if (mode == 2) e = ascending ? up(e) : down(e);
}

extern "C" void colray(const float *z, int *ncol, int n) {
  if (jqqlev(3, 3, "colray") != 0) return;
  if (n < 1) return;
  if (!z || !ncol) {
    warnin(2);
    return;
  }
  for (int i = 0; i < n; ++i) ncol[i] = nzposn(z[i]);
}
