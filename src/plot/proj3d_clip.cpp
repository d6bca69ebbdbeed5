// The 3-D pen: straight lines between box points, clipped at the faces of
// the box (WORL) or at the view volume (EYE), projected and handed to the
// pen pipeline, which walks the line pattern along the projected line.
#include <cmath>

#include "core/records.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "plot/axis3d.h"
#include "velkor.h"

namespace {

// Nearest depth at which a box point is still projected in WORL mode: the
// box may reach behind the eye, where the projection has no meaning.
constexpr double kMinW = 1.0e-9;

// Region code of one coordinate against a half length.
int region(float v, float half) {
  if (v >= -half && v <= half) return 2;
  return v < -half ? 1 : 3;
}

bool finite3(const float p[3]) {
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

// The cut of the segment with the plane of coordinate k = c: the other two
// coordinates i and j.
int cut3(const float p1[3], const float p2[3], int k, float c, int i, int j, float &a, float &b) {
  const double dk = static_cast<double>(p2[k]) - p1[k];
  if (std::fabs(dk) >= g_xvray.eps) {
    const double f = (static_cast<double>(c) - p1[k]) / dk;
    a = static_cast<float>(p1[i] + f * (static_cast<double>(p2[i]) - p1[i]));
    b = static_cast<float>(p1[j] + f * (static_cast<double>(p2[j]) - p1[j]));
    return 0;
  }
  if (std::fabs(static_cast<double>(c) - p1[k]) < g_xvray.eps) {
    a = p1[i];
    b = p1[j];
    return 0;
  }
  return 1;
}

// Starts a line of the pen pipeline at a homogeneous point, or draws to
// it; false when the point has no place on the page.
bool pipe_move(double X, double Y, double W) {
  float px, py;
  if (!qqpl3d(X, Y, W, px, py)) return false;
  strtqq(px, py);
  return true;
}

bool pipe_draw(double X, double Y, double W) {
  float px, py;
  if (!qqpl3d(X, Y, W, px, py)) return false;
  connqq(px, py);
  return true;
}

void set_pen(float a, float b, float c, float d, int outside) {
  VelXvray &xv = g_xvray;
  xv.pen3_x = a;
  xv.pen3_y = b;
  xv.pen3_z = c;
  xv.pen3_w = d;
  g_ivray.pt3d_outside = outside;
}

// Clips the segment p1 p2 against the box by region codes, moving an
// outside end onto the first face it lies beyond. Returns false when
// nothing is visible; moved1 and moved2 tell which ends were moved.
bool clip_box(float p1[3], float p2[3], bool &moved1, bool &moved2) {
  const float half[3] = {g_xvray.box3_x / 2.0f, g_xvray.box3_y / 2.0f, g_xvray.box3_z / 2.0f};
  moved1 = moved2 = false;
  // Each move puts one coordinate of one end onto a face; a few more
  // rounds absorb the rounding of the cuts.
  for (int round = 0; round < 12; ++round) {
    int c1[3], c2[3];
    chkvl3(p1[0], p1[1], p1[2], c1[0], c1[1], c1[2]);
    chkvl3(p2[0], p2[1], p2[2], c2[0], c2[1], c2[2]);
    bool in1 = true, in2 = true;
    for (int k = 0; k < 3; ++k) {
      if (c1[k] == c2[k] && c1[k] != 2) return false;
      in1 = in1 && c1[k] == 2;
      in2 = in2 && c2[k] == 2;
    }
    if (in1 && in2) return true;
    float *p = in1 ? p2 : p1;
    const int *code = in1 ? c2 : c1;
    (in1 ? moved2 : moved1) = true;
    int k = 0;
    while (code[k] == 2) ++k;
    const float c = code[k] == 1 ? -half[k] : half[k];
    // The cut is taken on copies, as it writes into one of the ends.
    const float q1[3] = {p1[0], p1[1], p1[2]};
    const float q2[3] = {p2[0], p2[1], p2[2]};
    int fail;
    if (k == 0) {
      fail = yzcut3(q1, q2, c, p[1], p[2]);
    } else if (k == 1) {
      fail = xzcut3(q1, q2, c, p[0], p[2]);
    } else {
      fail = xycut3(q1, q2, c, p[0], p[1]);
    }
    if (fail) return false;
    p[k] = c;
  }
  return false;
}

// WORL mode: the visible part of the segment inside the box, drawn.
void conn_world(const float p1_in[3], const float p2_in[3]) {
  VelIvray &iv = g_ivray;
  float p1[3] = {p1_in[0], p1_in[1], p1_in[2]};
  float p2[3] = {p2_in[0], p2_in[1], p2_in[2]};
  bool moved1 = false, moved2 = false;
  if (!finite3(p1) || !finite3(p2) || !clip_box(p1, p2, moved1, moved2)) {
    // Nothing to draw; a new start inside the box where an end was no
    // number, so that the next segment starts from there.
    iv.pen3_placed = 0;
    if (finite3(p2_in) && iv.pt3d_outside == 0) strt3d(p2_in[0], p2_in[1], p2_in[2]);
    return;
  }
  double X1, Y1, Z1, W1, X2, Y2, Z2, W2;
  qqgsc3(p1[0], p1[1], p1[2], X1, Y1, Z1, W1);
  qqgsc3(p2[0], p2[1], p2[2], X2, Y2, Z2, W2);
  // The part of the box behind the eye is not drawn.
  if (!(W1 > kMinW) || !(W2 > kMinW)) {
    if (!(W1 > kMinW) && !(W2 > kMinW)) {
      iv.pen3_placed = 0;
      return;
    }
    const double f = (kMinW - W1) / (W2 - W1);
    double *const a[4] = {&X1, &Y1, &Z1, &W1};
    double *const b[4] = {&X2, &Y2, &Z2, &W2};
    const bool cut_start = !(W1 > kMinW);
    for (int i = 0; i < 4; ++i) {
      const double v = *a[i] + f * (*b[i] - *a[i]);
      *(cut_start ? a[i] : b[i]) = v;
    }
    (cut_start ? moved1 : moved2) = true;
  }
  if ((moved1 || iv.pen3_placed != 1) && !pipe_move(X1, Y1, W1)) {
    iv.pen3_placed = 0;
    return;
  }
  iv.pen3_placed = pipe_draw(X2, Y2, W2) && !moved2 ? 1 : 0;
}

// EYE mode: the visible part of the segment inside the view volume.
void conn_eye(double X1, double Y1, double Z1, double W1, int out1, double X2, double Y2,
              double Z2, double W2, int out2) {
  VelIvray &iv = g_ivray;
  if (out1 == 0 && out2 == 0 && iv.pen3_placed == 1) {
    iv.pen3_placed = pipe_draw(X2, Y2, W2) ? 1 : 0;
    return;
  }
  if (qqclp3(X1, Y1, Z1, W1, X2, Y2, Z2, W2) == 0) {
    iv.pen3_placed = 0;
    return;
  }
  if ((out1 != 0 || iv.pen3_placed != 1) && !pipe_move(X1, Y1, W1)) {
    iv.pen3_placed = 0;
    return;
  }
  iv.pen3_placed = pipe_draw(X2, Y2, W2) && out2 == 0 ? 1 : 0;
}

}  // namespace

int chkvl3(float x, float y, float z, int &ix, int &iy, int &iz) {
  const VelXvray &xv = g_xvray;
  ix = region(x, xv.box3_x / 2.0f);
  iy = region(y, xv.box3_y / 2.0f);
  iz = region(z, xv.box3_z / 2.0f);
  return (ix != 2) + (iy != 2) + (iz != 2);
}

int xycut3(const float p1[3], const float p2[3], float c, float &x, float &y) {
  return cut3(p1, p2, 2, c, 0, 1, x, y);
}
int xzcut3(const float p1[3], const float p2[3], float c, float &x, float &z) {
  return cut3(p1, p2, 1, c, 0, 2, x, z);
}
int yzcut3(const float p1[3], const float p2[3], float c, float &y, float &z) {
  return cut3(p1, p2, 0, c, 1, 2, y, z);
}

int qqclp3(double &X1, double &Y1, double &Z1, double &W1, double &X2, double &Y2, double &Z2,
           double &W2) {
  const double p1[4] = {X1, Y1, Z1, W1};
  const double p2[4] = {X2, Y2, Z2, W2};
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(p1[i]) || !std::isfinite(p2[i])) return 0;
  const double b1[6] = {W1 + X1, W1 - X1, W1 + Y1, W1 - Y1, Z1, W1 - Z1};
  const double b2[6] = {W2 + X2, W2 - X2, W2 + Y2, W2 - Y2, Z2, W2 - Z2};
  unsigned code1 = 0, code2 = 0;
  for (int i = 0; i < 6; ++i) {
    if (b1[i] < 0.0) code1 |= 1u << i;
    if (b2[i] < 0.0) code2 |= 1u << i;
  }
  if (code1 & code2) return 0;
  double t_in = 0.0, t_out = 1.0;
  for (int i = 0; i < 6; ++i) {
    if (!(b1[i] < 0.0 || b2[i] < 0.0)) continue;
    const double t = b1[i] / (b1[i] - b2[i]);
    if (b1[i] < 0.0) {
      if (t > t_in) t_in = t;
    } else if (t < t_out) {
      t_out = t;
    }
  }
  if (t_out <= t_in) return 0;
  // Both ends are taken on the unclipped segment.
  double *const start[4] = {&X1, &Y1, &Z1, &W1};
  double *const end[4] = {&X2, &Y2, &Z2, &W2};
  for (int i = 0; i < 4; ++i) {
    if (t_in != 0.0) *start[i] = p1[i] + t_in * (p2[i] - p1[i]);
    if (t_out != 1.0) *end[i] = p1[i] + t_out * (p2[i] - p1[i]);
  }
  return 1;
}

void strt3d(float x, float y, float z) {
  VelIvray &iv = g_ivray;
  double X, Y, Z, W;
  qqgsc3(x, y, z, X, Y, Z, W);
  bool inside;
  if (iv.clip3d_mode == 1) {
    const int out = qqcsc3(X, Y, Z, W);
    set_pen(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z),
            static_cast<float>(W), out);
    inside = out == 0;
  } else {
    int ix, iy, iz;
    set_pen(x, y, z, 0.0f, chkvl3(x, y, z, ix, iy, iz));
    inside = iv.pt3d_outside == 0 && W > kMinW;
  }
  iv.pen3_placed = inside && pipe_move(X, Y, W) ? 1 : 0;
}

void conn3d(float x, float y, float z) {
  VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  if (iv.clip3d_mode == 1) {
    const double X1 = xv.pen3_x, Y1 = xv.pen3_y, Z1 = xv.pen3_z, W1 = xv.pen3_w;
    const int out1 = iv.pt3d_outside;
    double X2, Y2, Z2, W2;
    qqgsc3(x, y, z, X2, Y2, Z2, W2);
    const int out2 = qqcsc3(X2, Y2, Z2, W2);
    set_pen(static_cast<float>(X2), static_cast<float>(Y2), static_cast<float>(Z2),
            static_cast<float>(W2), out2);
    conn_eye(X1, Y1, Z1, W1, out1, X2, Y2, Z2, W2, out2);
    return;
  }
  const float p1[3] = {xv.pen3_x, xv.pen3_y, xv.pen3_z};
  const float p2[3] = {x, y, z};
  int ix, iy, iz;
  set_pen(x, y, z, 0.0f, chkvl3(x, y, z, ix, iy, iz));
  conn_world(p1, p2);
}
