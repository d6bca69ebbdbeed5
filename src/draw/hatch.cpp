// Shading a polygon with the current pattern: the polygon is turned by the
// hatch angle, cut by horizontal scan lines and every span is turned back
// and drawn as a line. Types 2 to 4 draw the lines in groups with gaps
// between them; type 1 with density 0 is solid.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/area.h"
#include "draw/fill.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "draw/scanfill.h"

namespace {

constexpr int kMaxCuts = 100;  // crossings of one scan line
float cut_buffer[kMaxCuts];

// Y of the last span dlinef received; a span at another Y starts a new scan
// line for the group and gap counting. Kept across fills.
float last_span_y = -1.0f;

// Turns a span of the hatch frame back onto the page and draws it.
void draw_span(const float *xs, const float *ys) {
  float x[2] = {xs[0], xs[1]}, y[2] = {ys[0], ys[1]};
  if (g_ivray.pat_st_272 != 0) trfro2(x, y, 2, -g_xvray.hatch_sin, g_xvray.hatch_cos);
  strtqq(x[0], y[0]);
  connqq(x[1], y[1]);
}

// The part of the plane whose lines can reach the page: the page with a
// unit's margin, taken back through the affine transformation (which may
// shrink much more onto the page), in plot coordinates.
struct PageBox {
  double x1, y1, x2, y2;
};

PageBox page_box() {
  const VelIvray &iv = g_ivray;
  PageBox b = {-1.0, -1.0, iv.page_w + 1.0, iv.page_h + 1.0};
  if (!btrfbx(b.x1, b.y1, b.x2, b.y2)) b = {-1.0, -1.0, iv.page_w + 1.0, iv.page_h + 1.0};
  return {b.x1 - iv.origin_x, b.y1 - iv.origin_y, b.x2 - iv.origin_x, b.y2 - iv.origin_y};
}

// The most scan lines a hatch needs to cover a w by h box once in any
// direction.
double page_lines(double w, double h, float step) { return std::sqrt(w * w + h * h) / step + 4.0; }

double scan_lines(const std::vector<float> &x, const std::vector<float> &y, float s, float c,
                  float step) {
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (size_t i = 0; i < x.size(); ++i) {
    const double v = static_cast<double>(s) * x[i] + static_cast<double>(c) * y[i];
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  return (hi - lo) / step;
}

// One hatch direction at angle a (degrees) over the polygon in place.
void hatch_direction(std::vector<float> &x, std::vector<float> &y, int a,
                     std::vector<int32_t> &link, std::vector<int32_t> &link2) {
  VelIvray &iv = g_ivray;
  iv.pat_st_269 = iv.pat_st_270 = iv.pat_st_271 = 0;
  iv.pat_st_272 = a;
  const int n = static_cast<int>(x.size());
  if (a != 0) {
    const float r = qqang1(static_cast<float>(a));
    g_xvray.hatch_sin = std::sin(r);
    g_xvray.hatch_cos = std::cos(r);
    trfro2(x.data(), y.data(), n, g_xvray.hatch_sin, g_xvray.hatch_cos);
  }
  gkwfa(n, x.data(), y.data(), g_xvray.hatch_step, static_cast<int>(link.size()), link.data(),
        kMaxCuts, cut_buffer, static_cast<int>(link2.size()), link2.data(), dlinef);
  if (a != 0) trfro2(x.data(), y.data(), n, -g_xvray.hatch_sin, g_xvray.hatch_cos);
}

}  // namespace

void dlinef(const float *xs, const float *ys) {
  VelIvray &iv = g_ivray;
  if (iv.pat_type != 2 && iv.pat_type != 3 && iv.pat_type != 4) {
    draw_span(xs, ys);
    return;
  }
  const bool new_line = ys[0] != last_span_y;
  last_span_y = ys[0];
  if (iv.pat_st_269 == 0) {
    draw_span(xs, ys);
    if (new_line && ++iv.pat_st_270 >= iv.pat_lines) {
      iv.pat_st_270 = 0;
      // A gap of no lines leaves none out.
      if (iv.pat_step > 0) iv.pat_st_269 = 1;
    }
  } else if (new_line && ++iv.pat_st_271 >= iv.pat_step) {
    iv.pat_st_271 = 0;
    iv.pat_st_269 = 0;
  }
}

void dareaf(const float *x, const float *y, int n) {
  const VelIvray &iv = g_ivray;
  if (n < 3 || !x || !y || iv.pat_type == 0) return;
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return;
  const float step = g_xvray.hatch_step;
  if (!(step > 0.0f) || !std::isfinite(step)) return;
  try {
    // The caller's points stay as they are: all turning is done on a copy.
    std::vector<float> px(x, x + n), py(y, y + n);
    std::vector<int32_t> link(static_cast<size_t>(n) + 20), link2(kMaxCuts + 10);
    qqltyp(iv.pat_type == 5 ? 6 : 0);

    if (iv.pat_type == 1 && iv.pat_density == 0 && qqfdev() == 1) {
      // Solid: one fill of the device instead of lines 1.9999 apart.
      for (int i = 0; i < n; ++i) {
        px[i] += static_cast<float>(iv.origin_x);
        py[i] += static_cast<float>(iv.origin_y);
      }
      qqfpol(px.data(), py.data(), n);
      return;
    }

    const float r1 = qqang1(static_cast<float>(iv.pat_angle));
    const int second = iv.pat_angle <= 89 ? iv.pat_angle + 90 : 180 - iv.pat_angle;
    const float r2 = qqang1(static_cast<float>(second));
    // A polygon that would take more lines than both the page and the part
    // of the plane that lands on it can show is clipped to that part first.
    // A transformation that enlarges the picture cuts no polygon the page
    // alone would not, so the groups of a pattern still count from the
    // polygon's own first line.
    const PageBox box = page_box();
    const double limit = std::max(page_lines(iv.page_w + 1.0, iv.page_h + 1.0, step),
                                  page_lines(box.x2 - box.x1, box.y2 - box.y1, step));
    if (scan_lines(px, py, std::sin(r1), std::cos(r1), step) > limit ||
        (iv.pat_cross == 1 && scan_lines(px, py, std::sin(r2), std::cos(r2), step) > limit)) {
      std::vector<float> cx, cy;
      qqpclp(px.data(), py.data(), n, static_cast<float>(box.x1), static_cast<float>(box.y1),
             static_cast<float>(box.x2), static_cast<float>(box.y2), cx, cy);
      if (cx.size() < 3) {
        qqltyp(0);
        return;
      }
      px.swap(cx);
      py.swap(cy);
      link.assign(px.size() + 20, 0);
    }

    hatch_direction(px, py, iv.pat_angle, link, link2);
    if (iv.pat_cross == 1) hatch_direction(px, py, second, link, link2);
    qqltyp(0);
  } catch (const std::bad_alloc &) {
    warnin(53);
  }
}
