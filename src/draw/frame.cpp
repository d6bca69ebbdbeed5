// Rectangular frames around axis systems, texts, legends and boxes.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/records.h"
#include "core/util.h"
#include "draw/frame.h"
#include "draw/pen.h"

namespace {

// A set of rectangle numbers as closed intervals of reals, in order.
struct Span {
  double lo, hi;
};
// At most a few spans: each set below is made of two-span sets, and an
// intersection of sets of a and b spans has at most a·b (16 at the most).
// They live on the stack, so that a frame is drawn when the heap is used up.
class Spans {
 public:
  Spans() = default;
  Spans(std::initializer_list<Span> spans) {
    for (const Span &p : spans) push_back(p);
  }
  void push_back(const Span &p) {
    if (n_ < kCapacity) span_[n_++] = p;
  }
  bool empty() const { return n_ == 0; }
  Span &back() { return span_[n_ - 1]; }
  Span *begin() { return span_; }
  Span *end() { return span_ + n_; }
  const Span *begin() const { return span_; }
  const Span *end() const { return span_ + n_; }

 private:
  static constexpr int kCapacity = 32;
  Span span_[kCapacity];
  int n_ = 0;
};

constexpr double kInf = HUGE_VAL;

Spans intersect(const Spans &a, const Spans &b) {
  Spans out;
  for (const Span &p : a)
    for (const Span &q : b) {
      const double lo = std::fmax(p.lo, q.lo), hi = std::fmin(p.hi, q.hi);
      if (lo <= hi) out.push_back({lo, hi});
    }
  // In order and without overlaps, so that no rectangle is drawn twice.
  std::sort(out.begin(), out.end(), [](const Span &p, const Span &q) { return p.lo < q.lo; });
  Spans merged;
  for (const Span &p : out) {
    if (!merged.empty() && p.lo <= merged.back().hi)
      merged.back().hi = std::fmax(merged.back().hi, p.hi);
    else
      merged.push_back(p);
  }
  return merged;
}

// The numbers i of the rectangles whose extent along one of the frame's
// axes overlaps [lo, hi] (what can be seen, projected on that axis, widened
// by margin), for a side of length len. Outward rectangle i spans
// [-i, len - 1 + i]; inward rectangle i spans [i, len - 1 - i], turned
// inside out once i passes the middle.
Spans overlapping(double lo, double hi, double len, bool outward, double margin) {
  lo -= margin;
  hi += margin;
  const double far = len - 1.0;
  if (outward) return {{std::fmax(-hi, lo - far), kInf}};
  // min(i, far - i) <= hi  and  max(i, far - i) >= lo.
  const Spans low_side = {{-kInf, hi}, {far - hi, kInf}};
  const Spans high_side = {{-kInf, far - lo}, {lo, kInf}};
  return intersect(low_side, high_side);
}

// The rectangles of a frame (corner (x0, y0), width w, height h, turned by
// cos ca and sin sa; outward or inward) that can meet what can be seen: the
// page and the clipping window, taken back through the affine
// transformation. A rectangle outside the returned spans lies wholly
// outside on one side, or encloses everything visible (and so does every
// later one).
Spans visible_rectangles(double x0, double y0, double w, double h, double ca, double sa, bool outward) {
  const VelIvray &iv = g_ivray;
  const double x1 = std::fmin(0.0, iv.clip_x1), y1 = std::fmin(0.0, iv.clip_y1);
  const double x2 = std::fmax(iv.page_w + 1.0, iv.clip_x2), y2 = std::fmax(iv.page_h + 1.0, iv.clip_y2);
  const double cx[4] = {x1, x2, x2, x1}, cy[4] = {y1, y1, y2, y2};
  const VelScales &t = g_scales;
  const double det = static_cast<double>(t.trf_a11) * t.trf_a22 - static_cast<double>(t.trf_a12) * t.trf_a21;
  const bool inverse = iv.trf2d_init == 1 && std::fabs(det) > 0.0;
  double last = 0.0;
  double umin = kInf, umax = -kInf, vmin = kInf, vmax = -kInf;
  for (int k = 0; k < 4; ++k) {
    double x = cx[k], y = cy[k];
    if (inverse) {
      const double u = x - t.trf_a13, v = y - t.trf_a23;
      x = (t.trf_a22 * u - t.trf_a12 * v) / det;
      y = (t.trf_a11 * v - t.trf_a21 * u) / det;
    }
    const double pu = x - x0, pv = y - y0;
    const double u = pu * ca - pv * sa, v = pu * sa + pv * ca;
    umin = std::fmin(umin, u);
    umax = std::fmax(umax, u);
    vmin = std::fmin(vmin, v);
    vmax = std::fmax(vmax, v);
    last = std::fmax(last, std::fmax(std::fmax(std::fabs(u), std::fabs(u - (w - 1.0))),
                                     std::fmax(std::fabs(v), std::fabs(v - (h - 1.0)))));
  }
  // Wide lines reach past the rectangle by half their width.
  const double margin = 2.0 + std::fabs(static_cast<double>(iv.line_width));
  Spans spans = {{0.0, last + margin}};
  spans = intersect(spans, overlapping(umin, umax, w, outward, margin));
  return intersect(spans, overlapping(vmin, vmax, h, outward, margin));
}

}  // namespace

void dframe(int nx, int ny, int w, int h, int thick, float a) {
  const double x0 = static_cast<double>(nx) + g_ivray.origin_x;
  const double y0 = static_cast<double>(ny) + g_ivray.origin_y;
  const bool turned = std::fabs(a) > 0.001f;
  const double rad = qqang1(a);
  const double ca = std::cos(rad), sa = std::sin(rad);

  const long long count = thick < 0 ? -static_cast<long long>(thick) : thick;
  // Only the rectangles that can be seen are drawn: the others would leave
  // nothing on the page, and a count of 2^31 is no reason to wait. Under the
  // projection onto a 3-D axis plane every rectangle is drawn.
  Spans spans = {{0.0, static_cast<double>(count - 1)}};
  if (!qqplane())
    spans = intersect(spans, visible_rectangles(x0, y0, w, h, turned ? ca : 1.0, turned ? sa : 0.0, thick > 0));
  for (const Span &span : spans) {
    const long long first = static_cast<long long>(std::ceil(span.lo));
    const long long end = static_cast<long long>(std::floor(span.hi));
    for (long long i = first; i <= end; ++i) {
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
}
