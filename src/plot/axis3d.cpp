// Opening a three-dimensional axis system: scaling of the three axes, the
// placement of the projection, the view point and focus in box coordinates,
// the view matrix, and the box axes; the box edges and 3-D arrows.
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "plot/axis.h"
#include "plot/axis3d.h"
#include "velkor.h"

namespace {

// A user value of an axis (axis units, not turned into its logarithm) to
// box coordinates.
double to_box(double v, double a, double e, double len) {
  return (v - a) * len / (e - a) - len / 2.0;
}

// Ascending user range of one axis.
void user_range(float a, float e, int scale, int scl_set, float scl_min, float scl_max,
                float &umin, float &umax) {
  if (scale == 0) {
    umin = a;
    umax = e;
  } else if (scl_set != 0) {
    umin = scl_min;
    umax = scl_max;
  } else {
    umin = static_cast<float>(std::pow(10.0, static_cast<double>(a)));
    umax = static_cast<float>(std::pow(10.0, static_cast<double>(e)));
  }
  if (umin > umax) fswapq(umin, umax);
}

bool finite_point(float x, float y, float z) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

// A USER form (2) converted coordinate by coordinate into box coordinates.
void user_to_box(float &x, float &y, float &z) {
  const VelXvray &xv = g_xvray;
  x = static_cast<float>(to_box(x, xv.ax3_x_lo, xv.ax3_x_hi, xv.box3_x));
  y = static_cast<float>(to_box(y, xv.ax3_y_lo, xv.ax3_y_hi, xv.box3_y));
  z = static_cast<float>(to_box(z, xv.ax3_z_lo, xv.ax3_z_hi, xv.box3_z));
}

// Integer part of 1.5 times a height, kept within the int range.
int heightened(int h) { return clamp_to_int(static_cast<long long>(h) * 3 / 2); }

}  // namespace

void setpa3(float xa, float xe, float ya, float ye, float za, float ze) {
  VelXvray &xv = g_xvray;
  const VelIvray &iv = g_ivray;
  const VelScales &sc = g_scales;
  xv.ax3_x_lo = xa;
  xv.ax3_x_hi = xe;
  xv.ax3_y_lo = ya;
  xv.ax3_y_hi = ye;
  xv.ax3_z_lo = za;
  xv.ax3_z_hi = ze;
  user_range(xa, xe, iv.axis_scale_x, sc.scl_set_x, sc.scl_min_x, sc.scl_max_x, xv.ax3_x_umin,
             xv.ax3_x_umax);
  user_range(ya, ye, iv.axis_scale_y, sc.scl_set_y, sc.scl_min_y, sc.scl_max_y, xv.ax3_y_umin,
             xv.ax3_y_umax);
  user_range(za, ze, iv.axis_scale_z, sc.scl_set_z, sc.scl_min_z, sc.scl_max_z, xv.ax3_z_umin,
             xv.ax3_z_umax);
}

// The limits are those setpa3 stored; the arguments name them for the
// callers' reading.
void svuabs(float, float, float, float, float, float) {
  VelXvray &xv = g_xvray;
  VelIvray &iv = g_ivray;

  if (iv.view_focus_mode == 2) {
    user_to_box(xv.focus_x, xv.focus_y, xv.focus_z);
    iv.view_focus_mode = 1;
  } else if (iv.view_focus_mode == 0) {
    xv.focus_x = xv.focus_y = xv.focus_z = 0.0f;
  }
  if (!finite_point(xv.focus_x, xv.focus_y, xv.focus_z)) {
    // A focus that is no point: the centre of the box.
    warnin(33);
    xv.focus_x = xv.focus_y = xv.focus_z = 0.0f;
  }

  if (iv.view_mode == 2) {
    user_to_box(xv.view_x, xv.view_y, xv.view_z);
    iv.view_mode = 1;
  } else if (iv.view_mode == 3) {
    const double a = static_cast<double>(xv.view_x) * xv.deg2rad;
    const double e = static_cast<double>(xv.view_y) * xv.deg2rad;
    const double r = xv.view_z;
    xv.view_x = static_cast<float>(r * std::cos(e) * std::sin(a));
    xv.view_y = static_cast<float>(r * std::cos(e) * std::cos(a));
    xv.view_z = static_cast<float>(r * std::sin(e));
    iv.view_mode = 1;
  }

  bool use_default = iv.view_mode == 0;
  if (!use_default) {
    int ix, iy, iz;
    // Inside the box, on its surface or no point at all.
    const bool outside = finite_point(xv.view_x, xv.view_y, xv.view_z) &&
                         chkvl3(xv.view_x, xv.view_y, xv.view_z, ix, iy, iz) != 0;
    if (!outside) {
      warnin(33);
      use_default = true;
    }
  }
  if (use_default) {
    xv.view_x = 2.0f * xv.box3_x;
    xv.view_y = -2.5f * xv.box3_y;
    xv.view_z = 2.0f * xv.box3_z;
  }
}

void graf3d(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg, float ystp,
            float za, float ze, float zorg, float zstp) {
  if (jqqlev(1, 1, "graf3d")) return;
  VelIvray &iv = g_ivray;
  VelXvray &xv = g_xvray;

  gscale(xa, xe, xorg, xstp, 1);
  gscale(ya, ye, yorg, ystp, 2);
  gscale(za, ze, zorg, zstp, 3);

  // Every axis is checked, so that every fault is reported; the start of
  // an axis always lies on the page.
  const int bad_x = erraxs_values(xa, xe, xorg, xstp);
  const int bad_y = erraxs_values(ya, ye, yorg, ystp);
  const int bad_z = erraxs_values(za, ze, zorg, zstp);
  if (bad_x || bad_y || bad_z) return;

  xv.ax3_x_lab0 = xorg;
  xv.ax3_x_step = xstp;
  xv.ax3_y_lab0 = yorg;
  xv.ax3_y_step = ystp;
  xv.ax3_z_lab0 = zorg;
  xv.ax3_z_step = zstp;
  iv.level = 3;
  iv.graf3d_active = 1;
  iv.plane_ended = 0;  // see graf

  const float len_x = static_cast<float>(iv.axis_len_x);
  const float len_y = static_cast<float>(iv.axis_len_y);
  xv.p3_cx = static_cast<float>(iv.axis_pos_x) + len_x / 2.0f;
  xv.p3_cy = static_cast<float>(iv.axis_pos_y) - len_y / 2.0f;
  xv.p3_scale = (len_x < len_y ? len_x : len_y) / 2.0f;

  setpa3(xa, xe, ya, ye, za, ze);

  // The bare axis area is centred: no room for labels, names or titles.
  if (iv.center_mode == 1) {
    const int saved = iv.no_graf_axes;
    iv.no_graf_axes = 2;
    newori();
    iv.no_graf_axes = saved;
    iv.center_mode = 2;
  }

  svuabs(xa, xe, ya, ye, za, ze);
  const double view[3] = {xv.view_x, xv.view_y, xv.view_z};
  const double focus[3] = {xv.focus_x, xv.focus_y, xv.focus_z};
  trfmat(view, focus, xv.view_up, xv.view_half_ang, xv.vclip_front, xv.vclip_back,
         g_scales.view_mat);

  setclp();
  if (iv.no_graf_axes != 0) return;

  const int text_h = iv.text_height;
  const int name_h = iv.name_height;
  height(heightened(text_h));
  hname(heightened(name_h));
  sclpax(0);
  grflab(xa, xe, xorg, xstp, ya, ye, yorg, ystp, za, ze, zorg, zstp);
  sclpax(1);
  height(text_h);
  iv.name_height = name_h;
  qqsrout("graf3d");
}

void box3d() {
  if (jqqlev(3, 3, "box3d")) return;
  if (g_ivray.graf3d_active != 1) {
    warnin(35);
    return;
  }
  const float a = g_xvray.box3_x / 2.0f;
  const float b = g_xvray.box3_y / 2.0f;
  const float c = g_xvray.box3_z / 2.0f;
  // The bottom square, up to the top square and round it, then the three
  // remaining vertical edges.
  struct Edge {
    float x, y, z;
    bool start;
  };
  const Edge path[] = {
      {-a, -b, -c, true},  {a, -b, -c, false}, {a, b, -c, false},  {-a, b, -c, false},
      {-a, -b, -c, false}, {-a, -b, c, false}, {a, -b, c, false},  {a, b, c, false},
      {-a, b, c, false},   {-a, -b, c, false}, {a, -b, c, true},   {a, -b, -c, false},
      {a, b, -c, true},    {a, b, c, false},   {-a, b, c, true},   {-a, b, -c, false},
  };
  sclpax(0);
  for (const Edge &p : path) {
    if (p.start) {
      strt3d(p.x, p.y, p.z);
    } else {
      conn3d(p.x, p.y, p.z);
    }
  }
  sclpax(1);
}

void vectr3(float x1, float y1, float z1, float x2, float y2, float z2, int ivec) {
  if (jqqlev(3, 3, "vectr3")) return;
  float px1, py1, px2, py2;
  abs3pt(x1, y1, z1, &px1, &py1);
  abs3pt(x2, y2, z2, &px2, &py2);
  // An end without a place on the page draws nothing.
  if (!std::isfinite(px1) || !std::isfinite(py1) || !std::isfinite(px2) || !std::isfinite(py2))
    return;
  vector(nintqq(px1), nintqq(py1), nintqq(px2), nintqq(py2), ivec);
  qqsrout("vectr3");
}
