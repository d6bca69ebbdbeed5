// Conversions of the 3-D axis system: user coordinates to box coordinates,
// and box coordinates through the view matrix to plot coordinates (without
// the page offset, which the pen pipeline adds).
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "plot/axis3d.h"
#include "velkor.h"

namespace {

// Converted coordinates stay within this many units.
constexpr double kLimit = 1.0e6;

// A finite value limited to +-kLimit; a value that is no number stays so.
float limited(double v) {
  if (v > kLimit) return static_cast<float>(kLimit);
  if (v < -kLimit) return static_cast<float>(-kLimit);
  return static_cast<float>(v);
}

// One user value to box coordinates on an axis with limits lo, hi (axis
// units) and box length len; the logarithm on a logarithmic axis. A value
// that is no finite number has no place in the box.
float box_value(float v, int scale, float lo, float hi, float len) {
  if (!std::isfinite(v)) return NAN;
  const double av = scale != 0 ? std::log10(static_cast<double>(v)) : static_cast<double>(v);
  const double l = len;
  return limited((av - lo) * l / (static_cast<double>(hi) - lo) - l / 2.0);
}

float box_x(float x) {
  const VelXvray &xv = g_xvray;
  return box_value(x, g_ivray.axis_scale_x, xv.ax3_x_lo, xv.ax3_x_hi, xv.box3_x);
}
float box_y(float y) {
  const VelXvray &xv = g_xvray;
  return box_value(y, g_ivray.axis_scale_y, xv.ax3_y_lo, xv.ax3_y_hi, xv.box3_y);
}
float box_z(float z) {
  const VelXvray &xv = g_xvray;
  return box_value(z, g_ivray.axis_scale_z, xv.ax3_z_lo, xv.ax3_z_hi, xv.box3_z);
}

// Plot coordinates of a box point by the projection formula, whatever the
// sign of W; a point with a coordinate that is no finite number has no
// place on the page.
void project(float x, float y, float z, float &xp, float &yp) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
    xp = yp = NAN;
    return;
  }
  double X, Y, Z, W;
  qqgsc3(x, y, z, X, Y, Z, W);
  const double s = g_xvray.p3_scale;
  xp = limited(s * X / W + g_xvray.p3_cx);
  yp = limited(-s * Y / W + g_xvray.p3_cy);
}

}  // namespace

void qqgsc3(float x, float y, float z, double &X, double &Y, double &Z, double &W) {
  const float (&m)[4][4] = g_scales.view_mat;
  double *const out[4] = {&X, &Y, &Z, &W};
  for (int r = 0; r < 4; ++r)
    *out[r] = m[r][0] * static_cast<double>(x) + m[r][1] * static_cast<double>(y) +
              m[r][2] * static_cast<double>(z) + m[r][3];
}

// Acceptance tests, so that a coordinate that is no number lies outside.
int qqcsc3(double X, double Y, double Z, double W) {
  const bool inside = X >= -W && X <= W && Y >= -W && Y <= W && Z >= 0.0 && Z <= W;
  return inside ? 0 : 1;
}

bool qqpl3d(double X, double Y, double W, float &px, float &py) {
  if (!(W > 0.0) || !std::isfinite(X) || !std::isfinite(Y)) return false;
  const double s = g_xvray.p3_scale;
  const double x = s * X / W + g_xvray.p3_cx;
  const double y = -s * Y / W + g_xvray.p3_cy;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  px = limited(x);
  py = limited(y);
  return true;
}

void pos3pt(float x, float y, float z, float *xp, float *yp, float *zp) {
  if (jqqnuls("pos3pt", xp, yp, zp) != 0) return;
  *xp = box_x(x);
  *yp = box_y(y);
  *zp = box_z(z);
}

float x3dpos(float x, float, float) { return box_x(x); }
float y3dpos(float, float y, float) { return box_y(y); }
float z3dpos(float, float, float z) { return box_z(z); }

void abs3pt(float x, float y, float z, float *xp, float *yp) {
  if (jqqnuls("abs3pt", xp, yp) != 0) return;
  float px, py;
  project(x, y, z, px, py);
  *xp = px;
  *yp = py;
}

float x3dabs(float x, float y, float z) {
  float px, py;
  project(x, y, z, px, py);
  return px;
}

float y3dabs(float x, float y, float z) {
  float px, py;
  project(x, y, z, px, py);
  return py;
}

void rel3pt(float x, float y, float z, float *xp, float *yp) {
  if (jqqnuls("rel3pt", xp, yp) != 0) return;
  abs3pt(box_x(x), box_y(y), box_z(z), xp, yp);
}

float x3drel(float x, float y, float z) { return x3dabs(box_x(x), box_y(y), box_z(z)); }
float y3drel(float x, float y, float z) { return y3dabs(box_x(x), box_y(y), box_z(z)); }
