// Clipping against the clipping window (Cohen-Sutherland) or the clipping
// circle (exact chords, bisection at a single crossing).
#include "draw/clip.h"

#include <algorithm>
#include <cmath>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/records.h"
#include "core/simd.h"
#include "draw/pen.h"
#include "output/dispatch.h"

namespace {

struct Rect {
  float x1, y1, x2, y2;
};

// Each cut puts one coordinate of one end exactly on an edge; four cuts
// suffice, the rest is a margin for rounding. A segment not settled by then
// is dropped rather than looped on.
constexpr int kMaxCuts = 8;
// Bisection rounds and tolerance of the circle clipper.
constexpr int kBisectRounds = 20;
constexpr double kBisectTol = 0.1;
// Rounding allowance for the chord's crossings against the segment's box.
constexpr double kChordTol = 1e-3;

bool finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

Rect window_rect() {
  return {static_cast<float>(g_ivray.clip_x1), static_cast<float>(g_ivray.clip_y1),
          static_cast<float>(g_ivray.clip_x2), static_cast<float>(g_ivray.clip_y2)};
}

Rect page_rect() {
  return {0.0f, 0.0f, static_cast<float>(g_ivray.page_w), static_cast<float>(g_ivray.page_h)};
}

bool on_page(float x, float y) {
  return x >= 0.0f && x <= static_cast<float>(g_ivray.page_w) && y >= 0.0f &&
         y <= static_cast<float>(g_ivray.page_h);
}

float clamp_between(float v, float a, float b) {
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

// Cohen-Sutherland against r. moved: the pen does not stand at (x1, y1), so
// the visible part starts with a move.
void clip_rect(float x1, float y1, float x2, float y2, const Rect &r, bool moved) {
  for (int cut = 0; cut <= kMaxCuts; ++cut) {
    int cx1, cy1, cx2, cy2;
    const int out1 = chkval(x1, y1, cx1, cy1, r.x1, r.y1, r.x2, r.y2);
    const int out2 = chkval(x2, y2, cx2, cy2, r.x1, r.y1, r.x2, r.y2);
    if (out1 == 0 && out2 == 0) {
      if (moved) xjdraw(x1, y1, 3);
      qqvseg(x1, y1, x2, y2);
      return;
    }
    if ((cx1 == cx2 && cx1 != 2) || (cy1 == cy2 && cy1 != 2)) return;
    if (cut == kMaxCuts) return;

    const bool at_start = out1 != 0;
    const int cx = at_start ? cx1 : cx2;
    const int cy = at_start ? cy1 : cy2;
    float nx, ny;
    // The cut point lies on the segment: its free coordinate is kept within
    // the segment's box, so rounding cannot push it back across an edge.
    if (cx != 2) {
      nx = cx == 1 ? r.x1 : r.x2;
      ny = clamp_between(ycut(x1, y1, x2, y2, nx), y1, y2);
    } else {
      ny = cy == 1 ? r.y1 : r.y2;
      nx = clamp_between(xcut(x1, y1, x2, y2, ny), x1, x2);
    }
    if (at_start) {
      x1 = nx;
      y1 = ny;
      moved = true;
    } else {
      x2 = nx;
      y2 = ny;
    }
  }
}

// The visible part of a piece that the circle let through is also kept on
// the page: the raster and horizon writes downstream rely on it.
void to_page(double x1, double y1, double x2, double y2, bool moved) {
  clip_rect(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
            static_cast<float>(y2), page_rect(), moved);
}

// The point where the segment from (ix, iy) inside the circle of radius r
// about the origin to (ox, oy) outside it leaves the circle, solved from the
// inner end so that a far outer end loses no precision.
void crossing(double ox, double oy, double ix, double iy, double r, double &mx, double &my) {
  const double dx = ox - ix, dy = oy - iy;
  const double a = dx * dx + dy * dy;
  const double b = 2.0 * (ix * dx + iy * dy);
  const double c = ix * ix + iy * iy - r * r;
  const double root = std::sqrt(std::max(0.0, b * b - 4.0 * a * c));
  double s = b > 0.0 ? -2.0 * c / (b + root) : (root - b) / (2.0 * a);
  if (!(s >= 0.0)) s = 0.0;
  if (s > 1.0) s = 1.0;
  mx = ix + s * dx;
  my = iy + s * dy;
}

// Bisection between an end outside (ox, oy) and one inside (ix, iy), relative
// to the centre; returns the last midpoint. inside_strict: a midpoint counts
// as inside only below R (for a start outside); otherwise at or below R.
// Twenty halvings reach the tolerance on any segment shorter than some
// 100000 plot units; on a longer one the last midpoint can lie anywhere far
// outside, so the crossing is solved instead.
void bisect(double ox, double oy, double ix, double iy, double r, bool inside_strict, double &mx,
            double &my) {
  const double ox0 = ox, oy0 = oy, ix0 = ix, iy0 = iy;
  mx = (ox + ix) / 2.0;
  my = (oy + iy) / 2.0;
  for (int k = 0; k < kBisectRounds; ++k) {
    mx = (ox + ix) / 2.0;
    my = (oy + iy) / 2.0;
    const double dm = std::sqrt(mx * mx + my * my);
    if (std::fabs(dm - r) < kBisectTol) return;
    const bool inside = inside_strict ? dm < r : !(dm > r);
    if (inside) {
      ix = mx;
      iy = my;
    } else {
      ox = mx;
      oy = my;
    }
  }
  crossing(ox0, oy0, ix0, iy0, r, mx, my);
}

void clip_circle(float x1, float y1, float x2, float y2) {
  const double cx = g_xvray.clip_cx;
  const double cy = g_xvray.clip_cy;
  const double r = g_xvray.clip_r;
  const double ax = x1 - cx, ay = y1 - cy;
  const double bx = x2 - cx, by = y2 - cy;
  const double r1 = std::sqrt(ax * ax + ay * ay);
  const double r2 = std::sqrt(bx * bx + by * by);
  const bool in1 = r1 <= r;
  const bool in2 = r2 <= r;

  if (in1 && in2) {
    to_page(x1, y1, x2, y2, false);
    return;
  }
  if (std::fabs(x1 - x2) + std::fabs(y1 - y2) < 0.1f) return;

  if (!in1 && !in2) {
    const int proj = g_ivray.projection;
    if (proj >= 30 && proj <= 39 && g_ivray.map_special == 1) return;
    double xs[2], ys[2];
    if (cutcrc(r, r, ax, ay, bx, by, xs, ys) < 2) return;
    const double lox = std::min(ax, bx) - kChordTol, hix = std::max(ax, bx) + kChordTol;
    const double loy = std::min(ay, by) - kChordTol, hiy = std::max(ay, by) + kChordTol;
    for (int i = 0; i < 2; ++i)
      if (!(xs[i] >= lox && xs[i] <= hix && ys[i] >= loy && ys[i] <= hiy)) return;
    // The chord runs from the crossing with the larger X (the larger Y for a
    // vertical segment), whatever the direction of the segment.
    const bool vertical = xs[0] == xs[1];
    const int first = (vertical ? ys[1] > ys[0] : xs[1] > xs[0]) ? 1 : 0;
    to_page(xs[first] + cx, ys[first] + cy, xs[1 - first] + cx, ys[1 - first] + cy, true);
    return;
  }

  double mx, my;
  if (!in1) {
    bisect(ax, ay, bx, by, r, true, mx, my);
    to_page(mx + cx, my + cy, x2, y2, true);
  } else {
    bisect(bx, by, ax, ay, r, false, mx, my);
    to_page(x1, y1, mx + cx, my + cy, false);
  }
}

#if defined(__GNUC__) && defined(__x86_64__)
// The inside test of qqclprun over whole steps of four or eight points,
// with jqqclp's compares (NaN is outside): where it stopped, and whether at
// a point outside.
struct InsideRun {
  int end;
  bool outside;
};

InsideRun inside_run_sse2(const float *x, const float *y, int n, float x1, float y1, float x2, float y2) {
  const __m128 lx = _mm_set1_ps(x1), hx = _mm_set1_ps(x2), ly = _mm_set1_ps(y1), hy = _mm_set1_ps(y2);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 u = _mm_loadu_ps(x + i), v = _mm_loadu_ps(y + i);
    const __m128 in = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(u, lx), _mm_cmple_ps(u, hx)),
                                 _mm_and_ps(_mm_cmpge_ps(v, ly), _mm_cmple_ps(v, hy)));
    const unsigned m = static_cast<unsigned>(_mm_movemask_ps(in));
    if (m != 0xFu) return {i + __builtin_ctz(~m), true};
  }
  return {i, false};
}

__attribute__((target("avx2"))) InsideRun inside_run_avx2(const float *x, const float *y, int n, float x1,
                                                          float y1, float x2, float y2) {
  const __m256 lx = _mm256_set1_ps(x1), hx = _mm256_set1_ps(x2), ly = _mm256_set1_ps(y1), hy = _mm256_set1_ps(y2);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256 u = _mm256_loadu_ps(x + i), v = _mm256_loadu_ps(y + i);
    const __m256 in = _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(u, lx, _CMP_GE_OQ), _mm256_cmp_ps(u, hx, _CMP_LE_OQ)),
                                    _mm256_and_ps(_mm256_cmp_ps(v, ly, _CMP_GE_OQ), _mm256_cmp_ps(v, hy, _CMP_LE_OQ)));
    const unsigned m = static_cast<unsigned>(_mm256_movemask_ps(in));
    if (m != 0xFFu) return {i + __builtin_ctz(~m), true};
  }
  return {i, false};
}

VELKOR_AVX512_BEGIN
// The points of sixteen lanes inside the window: four compares of their
// own, so that none waits for another.
__attribute__((target("avx512f"), always_inline)) inline unsigned inside_lanes_avx512(__m512 u, __m512 v, __m512 lx,
                                                                                      __m512 hx, __m512 ly,
                                                                                      __m512 hy) {
  return static_cast<unsigned>(_mm512_cmp_ps_mask(u, lx, _CMP_GE_OQ) & _mm512_cmp_ps_mask(u, hx, _CMP_LE_OQ) &
                               _mm512_cmp_ps_mask(v, ly, _CMP_GE_OQ) & _mm512_cmp_ps_mask(v, hy, _CMP_LE_OQ));
}

// Sixteen at a time; the last few under a lane mask, so the whole run ends
// here.
__attribute__((target("avx512f"))) int inside_run_avx512(const float *x, const float *y, int n, float x1, float y1,
                                                         float x2, float y2) {
  const __m512 lx = _mm512_set1_ps(x1), hx = _mm512_set1_ps(x2), ly = _mm512_set1_ps(y1), hy = _mm512_set1_ps(y2);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const unsigned in = inside_lanes_avx512(_mm512_loadu_ps(x + i), _mm512_loadu_ps(y + i), lx, hx, ly, hy);
    if (in != 0xFFFFu) return i + __builtin_ctz(~in);
  }
  if (i < n) {
    const __mmask16 lanes = static_cast<__mmask16>((1u << (n - i)) - 1);
    const unsigned in = lanes & inside_lanes_avx512(_mm512_maskz_loadu_ps(lanes, x + i),
                                                    _mm512_maskz_loadu_ps(lanes, y + i), lx, hx, ly, hy);
    if (in != lanes) return i + __builtin_ctz(~in);
  }
  return n;
}
VELKOR_AVX512_END

#endif

}  // namespace

int jqqclp(float x, float y) {
  if (g_ivray.clip_circle == 1) {
    if (!on_page(x, y)) return 1;  // also rejects NaN
    const double dx = static_cast<double>(x) - g_xvray.clip_cx;
    const double dy = static_cast<double>(y) - g_xvray.clip_cy;
    return std::sqrt(dx * dx + dy * dy) <= g_xvray.clip_r ? 0 : 1;
  }
  const bool inside = x >= static_cast<float>(g_ivray.clip_x1) &&
                      x <= static_cast<float>(g_ivray.clip_x2) &&
                      y >= static_cast<float>(g_ivray.clip_y1) &&
                      y <= static_cast<float>(g_ivray.clip_y2);
  return inside ? 0 : 1;
}

int qqclprun(const float *x, const float *y, int n) {
  int i = 0;
  if (g_ivray.clip_circle == 1) {
    while (i < n && jqqclp(x[i], y[i]) == 0) ++i;
    return i;
  }
  const float x1 = static_cast<float>(g_ivray.clip_x1), x2 = static_cast<float>(g_ivray.clip_x2);
  const float y1 = static_cast<float>(g_ivray.clip_y1), y2 = static_cast<float>(g_ivray.clip_y2);
#if defined(__GNUC__) && defined(__x86_64__)
  const SimdLevel level = qqsimd();
  if (level >= kSimdAvx512) return inside_run_avx512(x, y, n, x1, y1, x2, y2);
  if (level != kSimdNone) {
    const InsideRun r = level == kSimdAvx2 ? inside_run_avx2(x, y, n, x1, y1, x2, y2)
                                           : inside_run_sse2(x, y, n, x1, y1, x2, y2);
    if (r.outside) return r.end;
    i = r.end;
  }
#endif
  while (i < n && x[i] >= x1 && x[i] <= x2 && y[i] >= y1 && y[i] <= y2) ++i;
  return i;
}

void clip2d(float x1, float y1, float x2, float y2) {
  if (!finite(x1, y1)) {
    // The pen lifts at a point that is not a number; the line goes on from
    // the next point.
    if (finite(x2, y2) && jqqclp(x2, y2) == 0) xjdraw(x2, y2, 3);
    return;
  }
  if (!finite(x2, y2)) return;
  if (g_ivray.clip_circle == 1)
    clip_circle(x1, y1, x2, y2);
  else
    clip_rect(x1, y1, x2, y2, window_rect(), false);
}

int chkval(float x, float y, int &cx, int &cy, float xmin, float ymin, float xmax, float ymax) {
  cx = x >= xmin ? (x <= xmax ? 2 : 3) : 1;
  cy = y >= ymin ? (y <= ymax ? 2 : 3) : 1;
  return (cx != 2 ? 1 : 0) + (cy != 2 ? 1 : 0);
}

float xcut(float x1, float y1, float x2, float y2, float y) {
  const double dy = static_cast<double>(y2) - y1;
  if (std::fabs(dy) < g_xvray.eps || dy == 0.0) return x1;
  return static_cast<float>(x1 + (static_cast<double>(y) - y1) * (static_cast<double>(x2) - x1) / dy);
}

float ycut(float x1, float y1, float x2, float y2, float x) {
  const double dx = static_cast<double>(x2) - x1;
  if (std::fabs(dx) < g_xvray.eps || dx == 0.0) return y1;
  return static_cast<float>(y1 + (static_cast<double>(x) - x1) * (static_cast<double>(y2) - y1) / dx);
}

int cutcrc(double a, double b, double x1, double y1, double x2, double y2, double xs[2],
           double ys[2]) {
  if (std::fabs(x2 - x1) < 0.1) {
    // Taken as vertical at x = x1.
    const double q = b * b * (1.0 - x1 * x1 / (a * a));
    if (!(q >= 0.0)) return 0;
    const double root = std::sqrt(q);
    xs[0] = xs[1] = x1;
    ys[0] = root;
    ys[1] = -root;
    return q == 0.0 ? 1 : 2;
  }
  const double m = (y2 - y1) / (x2 - x1);
  const double k = y1 - m * x1;
  const double f = m * m * a * a + b * b;
  const double i = m * a * a * k / f;
  const double w = i * i - (k * k * a * a - b * b * a * a) / f;
  if (!(w >= 0.0)) return 0;
  const double root = std::sqrt(w);
  xs[0] = root - i;
  xs[1] = -i - root;
  ys[0] = m * xs[0] + k;
  ys[1] = m * xs[1] + k;
  return w == 0.0 ? 1 : 2;
}
