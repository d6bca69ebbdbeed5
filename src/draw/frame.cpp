// Rectangular frames around axis systems, texts, legends and boxes.
#include <cmath>

#include "core/records.h"
#include "core/util.h"
#include "draw/frame.h"
#include "draw/pen.h"

namespace {

// The offset past which a frame can no longer be seen: the largest distance,
// along the frame's own axes, from its sides (the corner (x0, y0), width w,
// height h, turned by cos ca and sin sa) to a corner of what can be seen,
// the page and the clipping window taken back through the affine
// transformation. Rectangle i then lies outside on every side.
double last_visible(double x0, double y0, double w, double h, double ca, double sa) {
  const VelIvray &iv = g_ivray;
  const double x1 = std::fmin(0.0, iv.clip_x1), y1 = std::fmin(0.0, iv.clip_y1);
  const double x2 = std::fmax(iv.page_w + 1.0, iv.clip_x2), y2 = std::fmax(iv.page_h + 1.0, iv.clip_y2);
  const double cx[4] = {x1, x2, x2, x1}, cy[4] = {y1, y1, y2, y2};
  const VelScales &t = g_scales;
  const double det = static_cast<double>(t.trf_a11) * t.trf_a22 - static_cast<double>(t.trf_a12) * t.trf_a21;
  const bool inverse = iv.trf2d_init == 1 && std::fabs(det) > 0.0;
  double last = 0.0;
  for (int k = 0; k < 4; ++k) {
    double x = cx[k], y = cy[k];
    if (inverse) {
      const double u = x - t.trf_a13, v = y - t.trf_a23;
      x = (t.trf_a22 * u - t.trf_a12 * v) / det;
      y = (t.trf_a11 * v - t.trf_a21 * u) / det;
    }
    const double pu = x - x0, pv = y - y0;
    const double u = pu * ca - pv * sa, v = pu * sa + pv * ca;
    last = std::fmax(last, std::fmax(std::fmax(std::fabs(u), std::fabs(u - (w - 1.0))),
                                     std::fmax(std::fabs(v), std::fabs(v - (h - 1.0)))));
  }
  return last + 2.0;
}

}  // namespace

void dframe(int nx, int ny, int w, int h, int thick, float a) {
  const double x0 = static_cast<double>(nx) + g_ivray.origin_x;
  const double y0 = static_cast<double>(ny) + g_ivray.origin_y;
  const bool turned = std::fabs(a) > 0.001f;
  const double rad = qqang1(a);
  const double ca = std::cos(rad), sa = std::sin(rad);

  long long count = thick < 0 ? -static_cast<long long>(thick) : thick;
  // Once a rectangle encloses everything visible (or, shrinking inwards,
  // has turned inside out past it), no later one can be seen either.
  const double last = last_visible(x0, y0, w, h, turned ? ca : 1.0, turned ? sa : 0.0);
  if (last < static_cast<double>(count)) count = static_cast<long long>(last);
  for (long long i = 0; i < count; ++i) {
    const double d = thick > 0 ? static_cast<double>(i) : -static_cast<double>(i);
    // Corners relative to (x0, y0), closed back to the first.
    const double u[5] = {-d, w + d - 1.0, w + d - 1.0, -d, -d};
    const double v[5] = {-d, -d, h + d - 1.0, h + d - 1.0, -d};
    for (int k = 0; k < 5; ++k) {
      double pu = u[k], pv = v[k];
      if (turned) {
        pu = u[k] * ca + v[k] * sa;
        pv = -u[k] * sa + v[k] * ca;
      }
      const float px = static_cast<float>(x0 + pu);
      const float py = static_cast<float>(y0 + pv);
      if (k == 0) {
        xmove(px, py);
      } else {
        xdraw(px, py);
      }
    }
  }
}
