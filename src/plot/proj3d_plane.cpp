// Axis planes: a two-dimensional axis area laid onto a plane of the 3-D
// box. While a plane is open the pen pipeline maps every point through
// proj3d, so that the two-dimensional routines draw on the plane.
#include "core/checks.h"
#include "core/records.h"
#include "draw/pen.h"
#include "output/dispatch.h"
#include "plot/axis3d.h"
#include "velkor.h"

void grfini(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
            float z3) {
  if (jqqlev(3, 3, "grfini")) return;
  if (g_ivray.graf3d_active != 1) {
    warnin(35);
    return;
  }
  qqstate();
  VelScales &sc = g_scales;
  sc.plane3d_x1 = x1;
  sc.plane3d_y1 = y1;
  sc.plane3d_z1 = z1;
  sc.plane3d_x2 = x2 - x1;
  sc.plane3d_y2 = y2 - y1;
  sc.plane3d_z2 = z2 - z1;
  sc.plane3d_x3 = x3 - x2;
  sc.plane3d_y3 = y3 - y2;
  sc.plane3d_z3 = z3 - z2;
  g_ivray.level = 1;
  qqsetprj(proj3d);  // the pen maps every point onto the plane
  g_ivray.grf3d_2d = 1;
  g_ivray.plane_ended = 0;
}

void grffin() {
  if (jqqlev(1, 3, "grffin")) return;
  // A plane that endgrf already took off the page is closed here as any
  // other: the program goes on at the 3-D system's level.
  if (g_ivray.grf3d_2d != 1 && g_ivray.plane_ended != 1) {
    warnin(34);
    return;
  }
  qqstate();
  g_ivray.grf3d_2d = 0;
  g_ivray.plane_ended = 0;
  g_ivray.level = 3;
}

// The axis area's lower-left corner goes to P1, its lower-right corner to
// P2 and its upper-right corner to P3; points outside it follow the same
// linear rule.
void proj3d(float &x, float &y) {
  const VelIvray &iv = g_ivray;
  const VelScales &sc = g_scales;
  const double u = (static_cast<double>(x) - iv.axis_pos_x - iv.origin_x) / (iv.axis_len_x - 1.0);
  const double v = (static_cast<double>(iv.axis_pos_y) + iv.origin_y - y) / (iv.axis_len_y - 1.0);
  const float bx = static_cast<float>(sc.plane3d_x1 + u * sc.plane3d_x2 + v * sc.plane3d_x3);
  const float by = static_cast<float>(sc.plane3d_y1 + u * sc.plane3d_y2 + v * sc.plane3d_y3);
  const float bz = static_cast<float>(sc.plane3d_z1 + u * sc.plane3d_z2 + v * sc.plane3d_z3);
  float px, py;
  abs3pt(bx, by, bz, &px, &py);
  x = static_cast<float>(static_cast<double>(px) + iv.origin_x);
  y = static_cast<float>(static_cast<double>(py) + iv.origin_y);
}
