// The box axes of a 3-D axis system: each axis is drawn as a
// two-dimensional axis on the plane of the box that the view point
// chooses, with the end labels that the view leaves readable.
#include <cmath>
#include <cstdlib>

#include "core/records.h"
#include "plot/axis.h"
#include "plot/axis3d.h"
#include "plot/axisdraw.h"
#include "velkor.h"

namespace {

// Position of the view point per coordinate: 1 below, 2 inside, 3 above.
int view_position(float v, float bound) {
  if (v < -bound) return 1;
  return v > bound ? 3 : 2;
}

// How one box axis is drawn for one view position: the corners of its
// plane (P1, P2, P3), whether it runs reversed, and its end-label code.
struct AxisPlan {
  int a, b, c;
  bool reversed;
  int ends;
};

// Rows by view position 9 (ix - 1) + 3 (iy - 1) + iz, columns X, Y, Z axis.
constexpr AxisPlan kPlans[27][3] = {
    {{4, 3, 2, false, 1}, {3, 2, 1, true, 0}, {4, 3, 7, false, 1}},
    {{1, 2, 6, false, 1}, {4, 1, 5, true, 0}, {4, 3, 7, false, 1}},
    {{1, 2, 3, false, 1}, {4, 1, 2, true, 0}, {4, 3, 7, false, 1}},
    {{4, 3, 2, false, 1}, {3, 2, 1, true, 0}, {4, 1, 5, false, 1}},
    {{1, 2, 3, false, 1}, {4, 1, 5, true, 0}, {4, 1, 5, false, 1}},
    {{1, 2, 3, false, 1}, {4, 1, 2, true, 0}, {4, 1, 5, false, 1}},
    {{2, 1, 4, true, 0}, {3, 2, 1, true, 1}, {3, 2, 6, false, 1}},
    {{3, 4, 8, true, 0}, {4, 1, 5, true, 1}, {3, 2, 6, false, 1}},
    {{3, 4, 1, true, 0}, {4, 1, 2, true, 1}, {3, 2, 6, false, 1}},
    {{4, 3, 2, false, 0}, {1, 4, 3, false, 1}, {1, 2, 6, false, 1}},
    {{1, 2, 6, false, 0}, {2, 3, 4, false, 1}, {1, 2, 6, false, 1}},
    {{1, 2, 3, false, 0}, {2, 3, 4, false, 1}, {1, 2, 6, false, 1}},
    {{4, 3, 2, false, 0}, {1, 4, 3, false, 1}, {1, 2, 6, false, 1}},
    {{1, 2, 3, false, 0}, {2, 3, 4, false, 1}, {1, 2, 6, false, 1}},
    {{1, 2, 3, false, 0}, {2, 3, 4, false, 1}, {1, 2, 6, false, 1}},
    {{2, 1, 4, true, 0}, {3, 2, 1, true, 1}, {3, 4, 8, false, 1}},
    {{3, 4, 8, true, 0}, {4, 1, 2, true, 1}, {3, 4, 8, false, 1}},
    {{3, 4, 1, true, 0}, {4, 1, 2, true, 1}, {3, 4, 8, false, 1}},
    {{4, 3, 2, false, 0}, {1, 4, 3, false, 1}, {1, 4, 8, false, 1}},
    {{1, 2, 6, false, 0}, {2, 3, 7, false, 1}, {1, 4, 8, false, 1}},
    {{1, 2, 3, false, 0}, {2, 3, 4, false, 1}, {1, 4, 8, false, 1}},
    {{2, 1, 4, true, 1}, {1, 4, 3, false, 0}, {2, 3, 7, false, 1}},
    {{3, 4, 1, true, 1}, {2, 3, 7, false, 0}, {2, 3, 7, false, 1}},
    {{3, 4, 1, true, 1}, {2, 3, 4, false, 0}, {2, 3, 7, false, 1}},
    {{2, 1, 4, true, 1}, {1, 4, 3, false, 0}, {2, 1, 5, false, 1}},
    {{3, 4, 8, true, 1}, {2, 3, 7, false, 0}, {2, 1, 5, false, 1}},
    {{3, 4, 1, true, 1}, {2, 3, 4, false, 0}, {2, 1, 5, false, 1}},
};

// Signs of the box corners 1..8 on X, Y and Z.
constexpr int kCorner[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                               {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

void corner(int n, float &x, float &y, float &z) {
  x = static_cast<float>(kCorner[n - 1][0]) * g_xvray.box3_x / 2.0f;
  y = static_cast<float>(kCorner[n - 1][1]) * g_xvray.box3_y / 2.0f;
  z = static_cast<float>(kCorner[n - 1][2]) * g_xvray.box3_z / 2.0f;
}

struct Scaling {
  float a, e, org, step;
  const char *name;
};

// Turns an axis round: it starts at its upper limit, on the last label.
void reverse(Scaling &s) {
  const double n = std::trunc((static_cast<double>(s.e) - s.org) / s.step + 0.0001);
  s.org = static_cast<float>(s.org + n * s.step);
  s.step = -s.step;
  const float t = s.a;
  s.a = s.e;
  s.e = t;
}

}  // namespace

void grflab(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg, float ystp,
            float za, float ze, float zorg, float zstp) {
  VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const int ix = view_position(xv.view_x, xv.box3_x / 2.0f);
  const int iy = view_position(xv.view_y, xv.box3_y / 2.0f);
  const int iz = view_position(xv.view_z, xv.box3_z);
  const AxisPlan *row = kPlans[9 * (ix - 1) + 3 * (iy - 1) + iz - 1];
  const Scaling scalings[3] = {{xa, xe, xorg, xstp, g_titles.axname_x},
                               {ya, ye, yorg, ystp, g_titles.axname_y},
                               {za, ze, zorg, zstp, g_titles.axname_z}};

  for (int s = 1; s <= 3; ++s) {
    const AxisPlan &plan = row[s - 1];
    Scaling sc = scalings[s - 1];
    const int kind = s == 3 ? 2 : 1;
    int side = s == 3 ? 1 : 0;
    int nx = iv.axis_pos_x;
    int ny = iv.axis_pos_y;
    if (kind == 1 && xv.view_z < -xv.box3_z) {
      ny = clamp_to_int(static_cast<long long>(iv.axis_pos_y) - iv.axis_len_y + 1);
      side = 1;
    }
    if (kind != s) swapxy(s, kind);
    int &ends = kind == 1 ? iv.axends_x : iv.axends_y;
    const int saved_ends = ends;
    if (iv.label_3d == 1) ends = plan.ends;

    float p[3][3];
    corner(plan.a, p[0][0], p[0][1], p[0][2]);
    corner(plan.b, p[1][0], p[1][1], p[1][2]);
    corner(plan.c, p[2][0], p[2][1], p[2][2]);
    grfini(p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2]);

    if (plan.reversed) {
      reverse(sc);
      if (kind == 1 && iv.label_type_x == 12) iv.mylab_count_x = -iv.mylab_count_x;
      if (kind == 2 && iv.label_type_y == 12) iv.mylab_count_y = -iv.mylab_count_y;
    }
    const int saved_orient = iv.label_orient_x;
    if (kind == 1 && iv.label_orient_x != 0) {
      const int k = static_cast<double>(xv.view_x) * xv.view_y < 0.0 ? 2 : 1;
      iv.label_orient_x = s == k ? 2 : 1;
    }

    const int len = kind == 1 ? iv.axis_len_x : iv.axis_len_y;
    const int scale = kind == 1 ? iv.axis_scale_x : iv.axis_scale_y;
    daxis(sc.a, sc.e, sc.org, sc.step, len, sc.name, side, nx, ny, scale, kind);

    if (iv.label_3d == 1) ends = saved_ends;
    iv.label_orient_x = saved_orient;
    iv.mylab_count_x = std::abs(iv.mylab_count_x);
    iv.mylab_count_y = std::abs(iv.mylab_count_y);
    if (kind != s) swapxy(s, kind);
    grffin();
  }
}
