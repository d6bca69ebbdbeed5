// Conversion between user coordinates of the current axis system and plot
// coordinates (without the page offset, which the pen pipeline adds).
#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/checks.h"
#include "core/records.h"
#include "core/simd.h"
#include "draw/pen.h"
#include "draw/linestyle.h"
#include "plot/axis.h"
#include "plot/linear_coords.h"

namespace {

// A user value in axis units: its logarithm, rounded to a float, on a
// logarithmic axis.
double axis_value(float v, int scale) {
  if (scale == 0) return v;
  return static_cast<float>(std::log10(static_cast<double>(v)));
}

// The scaling of one axis: axis value at its start, plot units per axis
// unit, plot coordinate of its start (Y: of its bottom, Y runs down).
struct Scaling {
  double lo, fac, org;
};

Scaling x_scaling() {
  const VelXvray &x = g_xvray;
  return {x.ax_x_lo, x.ax_x_fac, x.ax_x_org};
}

Scaling y_scaling() {
  const VelXvray &x = g_xvray;
  return {x.ax_y_lo, x.ax_y_fac, x.ax_y_org};
}

double scaled_x(double xv, const Scaling &s) { return (xv - s.lo) * s.fac + s.org; }
double scaled_y(double yv, const Scaling &s) { return s.org - (yv - s.lo) * s.fac; }

double plot_x(double xv) { return scaled_x(xv, x_scaling()); }

double plot_y(double yv) { return scaled_y(yv, y_scaling()); }

// Rounded by adding 0.5 and truncating, then limited.
int rounded(double v) { return static_cast<int>(plot_limited(std::trunc(v + 0.5))); }

// trfrel for one axis: NaN where the value has no place on the axis.
float trf_value(float v, int scale, double (*to_plot)(double)) {
  if (!std::isfinite(v)) return NAN;
  double av;
  if (scale != 0 && v <= 0.0f && g_ivray.neg_log == 1) {
    av = g_xvray.neglog_exp;
  } else {
    av = axis_value(v, scale);
  }
  const double p = to_plot(av);
  if (std::isnan(p)) return NAN;
  return static_cast<float>(plot_limited(p));
}

#if defined(__GNUC__) && defined(__x86_64__)
// posn_run's linear case four points at a time in one register of doubles,
// on processors that have them; returns how many points it converted.
// The same operations in the same order as scaled_x and scaled_y.
__attribute__((target("avx"))) int linear_posn_wide(const float *x, const float *y, float *xp, float *yp,
                                                    int n, const Scaling &sx, const Scaling &sy) {
  const __m256d xlo = _mm256_set1_pd(sx.lo), xfac = _mm256_set1_pd(sx.fac), xorg = _mm256_set1_pd(sx.org);
  const __m256d ylo = _mm256_set1_pd(sy.lo), yfac = _mm256_set1_pd(sy.fac), yorg = _mm256_set1_pd(sy.org);
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256d u = _mm256_cvtps_pd(_mm_loadu_ps(x + k)), v = _mm256_cvtps_pd(_mm_loadu_ps(y + k));
    const __m256d px = _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(u, xlo), xfac), xorg);
    const __m256d py = _mm256_sub_pd(yorg, _mm256_mul_pd(_mm256_sub_pd(v, ylo), yfac));
    _mm_storeu_ps(xp + k, _mm256_cvtpd_ps(px));
    _mm_storeu_ps(yp + k, _mm256_cvtpd_ps(py));
  }
  return k;
}

VELKOR_AVX512_BEGIN
// linear_posn_wide eight points at a time in a register of doubles, the
// last ones under a lane mask; converts every point.
__attribute__((target("avx512f,avx512vl"))) void linear_posn_avx512(const float *x, const float *y, float *xp,
                                                                   float *yp, int n, const Scaling &sx,
                                                                   const Scaling &sy) {
  const __m512d xlo = _mm512_set1_pd(sx.lo), xfac = _mm512_set1_pd(sx.fac), xorg = _mm512_set1_pd(sx.org);
  const __m512d ylo = _mm512_set1_pd(sy.lo), yfac = _mm512_set1_pd(sy.fac), yorg = _mm512_set1_pd(sy.org);
  for (int k = 0; k < n; k += 8) {
    const __mmask8 lanes = n - k >= 8 ? 0xFF : static_cast<__mmask8>((1u << (n - k)) - 1);
    const __m256 u = _mm256_maskz_loadu_ps(lanes, x + k), v = _mm256_maskz_loadu_ps(lanes, y + k);
    const __m512d px = _mm512_add_pd(_mm512_mul_pd(_mm512_sub_pd(_mm512_cvtps_pd(u), xlo), xfac), xorg);
    const __m512d py = _mm512_sub_pd(yorg, _mm512_mul_pd(_mm512_sub_pd(_mm512_cvtps_pd(v), ylo), yfac));
    _mm256_mask_storeu_ps(xp + k, lanes, _mm512_cvtpd_ps(px));
    _mm256_mask_storeu_ps(yp + k, lanes, _mm512_cvtpd_ps(py));
  }
}
VELKOR_AVX512_END
#endif

}  // namespace

float xposn(float x) { return static_cast<float>(plot_x(axis_value(x, g_ivray.axis_scale_x))); }

float yposn(float y) { return static_cast<float>(plot_y(axis_value(y, g_ivray.axis_scale_y))); }

void posn_run(const float *x, const float *y, float *xp, float *yp, int n) {
  const int xs = g_ivray.axis_scale_x, ys = g_ivray.axis_scale_y;
  // Read once: the compiler must otherwise reload them after every store.
  const Scaling sx = x_scaling(), sy = y_scaling();
  if (xs == 0 && ys == 0) {
    int k = 0;
#if defined(__GNUC__) && defined(__x86_64__)
    if (qqsimd() >= kSimdAvx512) {
      linear_posn_avx512(x, y, xp, yp, n, sx, sy);
      return;
    }
    if (qqsimd() >= kSimdAvx2) k = linear_posn_wide(x, y, xp, yp, n, sx, sy);
#endif
#if defined(__SSE2__)
    // Four points at a time, two to a register in double: the same
    // operations in the same order as scaled_x and scaled_y.
    const int sse = qqsimd() >= kSimdSse2 ? n : 0;
    const __m128d xlo = _mm_set1_pd(sx.lo), xfac = _mm_set1_pd(sx.fac), xorg = _mm_set1_pd(sx.org);
    const __m128d ylo = _mm_set1_pd(sy.lo), yfac = _mm_set1_pd(sy.fac), yorg = _mm_set1_pd(sy.org);
    const auto to_x = [&](__m128d u) {
      return _mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(_mm_sub_pd(u, xlo), xfac), xorg));
    };
    const auto to_y = [&](__m128d v) {
      return _mm_cvtpd_ps(_mm_sub_pd(yorg, _mm_mul_pd(_mm_sub_pd(v, ylo), yfac)));
    };
    for (; k + 4 <= sse; k += 4) {
      const __m128 u = _mm_loadu_ps(x + k), v = _mm_loadu_ps(y + k);
      _mm_storeu_ps(xp + k, _mm_movelh_ps(to_x(_mm_cvtps_pd(u)), to_x(_mm_cvtps_pd(_mm_movehl_ps(u, u)))));
      _mm_storeu_ps(yp + k, _mm_movelh_ps(to_y(_mm_cvtps_pd(v)), to_y(_mm_cvtps_pd(_mm_movehl_ps(v, v)))));
    }
#endif
    for (; k < n; ++k) {
      const float u = x[k], v = y[k];
      xp[k] = static_cast<float>(scaled_x(u, sx));
      yp[k] = static_cast<float>(scaled_y(v, sy));
    }
    return;
  }
  for (int k = 0; k < n; ++k) {
    const float u = x[k], v = y[k];
    xp[k] = static_cast<float>(scaled_x(axis_value(u, xs), sx));
    yp[k] = static_cast<float>(scaled_y(axis_value(v, ys), sy));
  }
}

int nxposn(float x) { return rounded(plot_x(axis_value(x, g_ivray.axis_scale_x))); }

int nyposn(float y) { return rounded(plot_y(axis_value(y, g_ivray.axis_scale_y))); }

void trfrel(float *x, float *y, int n) {
  if (n > 0 && jqqnuls("trfrel", x, y) != 0) return;
  const int xs = g_ivray.axis_scale_x;
  const int ys = g_ivray.axis_scale_y;
  if (xs == 0 && ys == 0) {
    linear_to_plot(x, y, x, y, n);
    return;
  }
  for (int i = 0; i < n; ++i) {
    x[i] = trf_value(x[i], xs, plot_x);
    y[i] = trf_value(y[i], ys, plot_y);
  }
}

// A point without a place on the axes reaches the pen as NaN, where the
// pen lifts.
void rlstrt(float x, float y) {
  trfrel(&x, &y, 1);
  strtqq(x, y);
}

void rlconn(float x, float y) {
  trfrel(&x, &y, 1);
  connqq(x, y);
}

void rlconn_run(const float *x, const float *y, int n) {
  const bool linear = g_ivray.axis_scale_x == 0 && g_ivray.axis_scale_y == 0;
  // Page points made straight in the pen's buffer, while it takes them, by
  // the wide loops; without them the plain loops do better a block at a
  // time, with the pen's own widened offset copy.
  if (linear && qqsimd() != kSimdNone) {
    const float ox = static_cast<float>(g_ivray.origin_x);
    const float oy = static_cast<float>(g_ivray.origin_y);
    float *bx = nullptr, *by = nullptr;
    int room;
    while (n > 0 && (room = connqq_room(&bx, &by)) > 0) {
      const int k = n < room ? n : room;
      linear_to_page(x, y, bx, by, k, ox, oy);
      connqq_fill(bx, by, k);
      x += k;
      y += k;
      n -= k;
    }
  }
  // Otherwise converted a block at a time into plot coordinates on the stack.
  constexpr int kBlock = 512;
  float px[kBlock], py[kBlock];
  for (int i = 0; i < n;) {
    const int k = n - i < kBlock ? n - i : kBlock;
    if (linear) {
      linear_to_plot(x + i, y + i, px, py, k);
    } else {
      std::copy(x + i, x + i + k, px);
      std::copy(y + i, y + i + k, py);
      trfrel(px, py, k);
    }
    connqq_run(px, py, k);
    i += k;
  }
}

int rlconn_finite(const float *x, const float *y, int n) {
  if (g_ivray.axis_scale_x != 0 || g_ivray.axis_scale_y != 0 || qqsimd() < kSimdAvx512) return -1;
  float *bx = nullptr, *by = nullptr;
  int room = connqq_room(&bx, &by);
  if (room <= 0) return -1;
  const float ox = static_cast<float>(g_ivray.origin_x);
  const float oy = static_cast<float>(g_ivray.origin_y);
  int drawn = 0;
  while (n > 0 && room > 0) {
    const int k = n < room ? n : room;
    const int m = linear_to_page_finite(x, y, bx, by, k, ox, oy);
    connqq_fill(bx, by, m);
    drawn += m;
    if (m < k) break;
    x += k;
    y += k;
    n -= k;
    room = connqq_room(&bx, &by);
  }
  return drawn;
}

float xinvrs(int nx) {
  if (jqqlev(2, 3, "xinvrs")) return 0.0f;
  const VelXvray &v = g_xvray;
  const float u = static_cast<float>(static_cast<double>(nx) - g_ivray.axis_pos_x) / v.ax_x_fac +
                  v.ax_x_lo;
  if (g_ivray.axis_scale_x == 0) return u;
  return static_cast<float>(std::pow(10.0, static_cast<double>(u)));
}

float yinvrs(int ny) {
  if (jqqlev(2, 3, "yinvrs")) return 0.0f;
  const VelXvray &v = g_xvray;
  const float u = static_cast<float>(static_cast<double>(g_ivray.axis_pos_y) - ny) / v.ax_y_fac +
                  v.ax_y_lo;
  if (g_ivray.axis_scale_y == 0) return u;
  return static_cast<float>(std::pow(10.0, static_cast<double>(u)));
}
