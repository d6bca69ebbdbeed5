// Grid planes of a 3-D axis system: grids on the bottom face of the box
// and on the two vertical faces turned away from the view point, each
// drawn as a two-dimensional grid on an axis plane.
#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

namespace {

// The scaling of one box axis.
struct Axis3 {
  float a, e, org, step;
  int scale;
};

Axis3 box_axis(int k) {
  const VelXvray &xv = g_xvray;
  const VelIvray &iv = g_ivray;
  if (k == 1) return {xv.ax3_x_lo, xv.ax3_x_hi, xv.ax3_x_lab0, xv.ax3_x_step, iv.axis_scale_x};
  if (k == 2) return {xv.ax3_y_lo, xv.ax3_y_hi, xv.ax3_y_lab0, xv.ax3_y_step, iv.axis_scale_y};
  return {xv.ax3_z_lo, xv.ax3_z_hi, xv.ax3_z_lab0, xv.ax3_z_step, iv.axis_scale_z};
}

// One face through P1, P2, P3 with the box axes h (horizontal) and v
// (vertical) of the plane. The plane's two-dimensional system takes the
// scaling of those axes as it stands: linear or logarithmic as they are,
// no automatic scaling, no crossed axes.
void face(const float p[3][3], int h, int v, int nx, int ny) {
  VelIvray &iv = g_ivray;
  VelScales &sc = g_scales;
  const Axis3 ah = box_axis(h), av = box_axis(v);
  const int saved_scale_x = iv.axis_scale_x, saved_scale_y = iv.axis_scale_y;
  const int saved_set_x = sc.scl_set_x, saved_set_y = sc.scl_set_y;
  const int saved_style = iv.axis_style;
  grfini(p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2]);
  iv.axis_scale_x = ah.scale;
  iv.axis_scale_y = av.scale;
  sc.scl_set_x = sc.scl_set_y = 0;
  iv.axis_style = 0;
  graf(ah.a, ah.e, ah.org, ah.step, av.a, av.e, av.org, av.step);
  if (iv.level == 2) grid(nx, ny);
  iv.axis_scale_x = saved_scale_x;
  iv.axis_scale_y = saved_scale_y;
  sc.scl_set_x = saved_set_x;
  sc.scl_set_y = saved_set_y;
  iv.axis_style = saved_style;
  grffin();
}

}  // namespace

void grid3d(int nx, int ny, const char *opt) {
  if (jqqlev(3, 3, "grid3d") || jqqptr(opt) != 0) return;
  VelIvray &iv = g_ivray;
  if (iv.graf3d_active != 1) {
    warnin(35);
    return;
  }
  int k = jqqind("ALL +BACK+BOTT", 3, opt);
  if (k == 0) k = 1;  // an unknown keyword counts as ALL
  if (nx < 0) {
    warni1(2, nx);
    nx = 0;
  }
  if (ny < 0) {
    warni1(2, ny);
    ny = 0;
  }
  const VelXvray &xv = g_xvray;
  const float hx = xv.box3_x / 2.0f, hy = xv.box3_y / 2.0f, hz = xv.box3_z / 2.0f;
  const int saved_axes = iv.no_graf_axes;
  iv.no_graf_axes = 1;

  if (k == 1 || k == 3) {
    const float bottom[3][3] = {{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, hy, -hz}};
    face(bottom, 1, 2, nx, ny);
  }
  if (k == 1 || k == 2) {
    const float vx = xv.view_x, vy = xv.view_y;
    // The faces turned away from the eye: x = cx and y = cy, the Y face
    // first unless the eye is right of and in front of the box.
    const bool any = vx != 0.0f && vy != 0.0f;
    if (any) {
      const float cx = vx > 0.0f ? -hx : hx;
      const float cy = vy > 0.0f ? -hy : hy;
      const float xface[3][3] = {{cx, -hy, -hz}, {cx, hy, -hz}, {cx, hy, hz}};
      const float yface[3][3] = {{-hx, cy, -hz}, {hx, cy, -hz}, {hx, cy, hz}};
      const bool x_first = vx > 0.0f && vy < 0.0f;
      if (x_first) face(xface, 2, 3, nx, ny);
      face(yface, 1, 3, nx, ny);
      if (!x_first) face(xface, 2, 3, nx, ny);
    }
  }
  iv.no_graf_axes = saved_axes;
  qqsrout("grid3d");
}
