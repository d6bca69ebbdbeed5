// Solid polygon fills and the polygon clipper they share with hatching.
#include "draw/fill.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "core/checks.h"
#include "output/polyfill.h"
#include "core/records.h"
#include "draw/pen.h"
#include "output/dispatch.h"
#include "draw/scanfill.h"

namespace {

// One edge of the clipping rectangle: the inside is v >= limit (sign 1) or
// v <= limit (sign -1) of the X (axis 0) or Y (axis 1) coordinate.
struct ClipEdge {
  int axis;
  float limit;
  int sign;
  bool inside(float x, float y) const {
    const float v = axis == 0 ? x : y;
    return sign > 0 ? v >= limit : v <= limit;
  }
  // The point where the segment meets the edge's line.
  void cut(float xa, float ya, float xb, float yb, float &xo, float &yo) const {
    if (axis == 0) {
      const double t = (static_cast<double>(limit) - xa) / (static_cast<double>(xb) - xa);
      xo = limit;
      yo = static_cast<float>(ya + t * (static_cast<double>(yb) - ya));
    } else {
      const double t = (static_cast<double>(limit) - ya) / (static_cast<double>(yb) - ya);
      xo = static_cast<float>(xa + t * (static_cast<double>(xb) - xa));
      yo = limit;
    }
  }
};

// Sutherland-Hodgman against one edge.
void clip_edge(const std::vector<float> &x, const std::vector<float> &y, const ClipEdge &e,
               std::vector<float> &ox, std::vector<float> &oy) {
  ox.clear();
  oy.clear();
  const size_t n = x.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t p = i == 0 ? n - 1 : i - 1;
    const bool in = e.inside(x[i], y[i]), pin = e.inside(x[p], y[p]);
    if (in != pin) {
      float cx, cy;
      e.cut(x[p], y[p], x[i], y[i], cx, cy);
      ox.push_back(cx);
      oy.push_back(cy);
    }
    if (in) {
      ox.push_back(x[i]);
      oy.push_back(y[i]);
    }
  }
}

}  // namespace

void qqpclp(const float *x, const float *y, int n, float x1, float y1, float x2, float y2,
            std::vector<float> &ox, std::vector<float> &oy) {
  std::vector<float> ax(x, x + n), ay(y, y + n);
  const ClipEdge edges[4] = {{0, x1, 1}, {0, x2, -1}, {1, y1, 1}, {1, y2, -1}};
  for (const ClipEdge &e : edges) {
    clip_edge(ax, ay, e, ox, oy);
    ax.swap(ox);
    ay.swap(oy);
    if (ax.empty()) break;
  }
  ox.swap(ax);
  oy.swap(ay);
}

int qqfdev() {
  const VelIvray &iv = g_ivray;
  if (iv.level == 0 || qqdpfl() == 0) return 0;
  if (iv.shield_count > 0 || iv.hidline_active == 1 || iv.grf3d_2d == 1 || iv.clip_circle == 1)
    return 0;
  return 1;
}

void qqfpol(const float *x, const float *y, int n) {
  if (n < 3 || !x || !y) return;
  try {
    std::vector<float> tx(x, x + n), ty(y, y + n);
    if (g_ivray.trf2d_init == 1)
      for (int i = 0; i < n; ++i) btrf01(tx[i], ty[i]);
    std::vector<float> cx, cy;
    const VelIvray &iv = g_ivray;
    // The window's last column and row are whole units of the area.
    qqpclp(tx.data(), ty.data(), n, static_cast<float>(iv.clip_x1), static_cast<float>(iv.clip_y1),
           static_cast<float>(iv.clip_x2) + 1.0f, static_cast<float>(iv.clip_y2) + 1.0f, cx, cy);
    if (cx.size() < 3) return;
    qqstate();  // lines drawn before the fill stay beneath it
    dpolyf(cx.data(), cy.data(), static_cast<int>(cx.size()));
  } catch (const std::bad_alloc &) {
    warnin(53);
  }
}

void qqfsol(const float *x, const float *y, int n, float step, int maxcut) {
  if (n < 3 || !x || !y) return;
  if (qqfdev() == 1) {
    qqfpol(x, y, n);
    return;
  }
  try {
    std::vector<int32_t> link(static_cast<size_t>(n) + 1), link2(static_cast<size_t>(maxcut) + 1);
    std::vector<float> cut(static_cast<size_t>(maxcut));
    // Spans above or below the clipping window leave nothing; without a
    // transformation or projection of the pen they can be skipped.
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    const VelIvray &iv = g_ivray;
    if (iv.trf2d_init != 1 && !qqplane()) {
      const double margin = 2.0 + std::fabs(static_cast<double>(iv.line_width));
      lo = iv.clip_y1 - margin;
      hi = iv.clip_y2 + 1.0 + margin;
    }
    gkwfa_band(n, x, y, step, n + 1, link.data(), maxcut, cut.data(), maxcut + 1, link2.data(), xline, lo, hi);
  } catch (const std::bad_alloc &) {
    warnin(53);
  }
}
