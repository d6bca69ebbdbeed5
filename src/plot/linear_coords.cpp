// Plot coordinates on two linear axes for many points at once.
//
// The wide loops do the scalar loop's operations in the same order: each
// float widened to double, minus the axis start, times the factor, plus
// (or from) the origin, limited to the plot range, narrowed to float. Wide
// IEEE adds and multiplies round like the scalar ones, so every point gets
// the same bits on every path.
#include "plot/linear_coords.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/records.h"
#include "core/simd.h"
#include "plot/axis.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define VELKOR_WIDE_X86 1
#endif

namespace {

struct Linear {
  double xlo, xfac, xorg;
  double ylo, yfac, yorg;
};

// The page offset added to the finished float coordinates (kShift) or none:
// a plain copy would turn -0 into +0, so "none" is not a zero offset.
struct Shift {
  float x, y;
};

Linear current_scaling() {
  const VelXvray &a = g_xvray;
  return {a.ax_x_lo, a.ax_x_fac, a.ax_x_org, a.ax_y_lo, a.ax_y_fac, a.ax_y_org};
}

// One point: the reference for the wide loops, and their tail.
void one_point(const Linear &s, float u, float v, float &px, float &py) {
  const double p = (static_cast<double>(u) - s.xlo) * s.xfac + s.xorg;
  const double q = s.yorg - (static_cast<double>(v) - s.ylo) * s.yfac;
  px = !std::isfinite(u) || std::isnan(p) ? NAN : static_cast<float>(plot_limited(p));
  py = !std::isfinite(v) || std::isnan(q) ? NAN : static_cast<float>(plot_limited(q));
}

template <bool kShift>
int scalar_points(const Linear &s, const float *x, const float *y, float *px, float *py, int i, int n, Shift o) {
  for (; i < n; ++i) {
    one_point(s, x[i], y[i], px[i], py[i]);
    if (kShift) {
      px[i] += o.x;
      py[i] += o.y;
    }
  }
  return i;
}

#ifdef VELKOR_WIDE_X86
// The limit keeps a NaN as NaN (max and min return their second operand
// then); the NaN and the values that are no finite number become the NaN
// constant afterwards. Otherwise it is `limited`: max(lo, p) and min(hi, v)
// differ from the scalar compares only for equal values, which are the same.

// Four points of one coordinate with two-double registers.
// y_axis: origin minus the scaled value (Y runs down).
inline __m128 four_sse2(__m128 u, __m128d lo, __m128d fac, __m128d org, bool y_axis) {
  const __m128d lim_lo = _mm_set1_pd(-kPlotLimit), lim_hi = _mm_set1_pd(kPlotLimit);
  auto two = [&](__m128d d) {
    const __m128d t = _mm_mul_pd(_mm_sub_pd(d, lo), fac);
    const __m128d p = y_axis ? _mm_sub_pd(org, t) : _mm_add_pd(t, org);
    return _mm_cvtpd_ps(_mm_min_pd(lim_hi, _mm_max_pd(lim_lo, p)));
  };
  const __m128 low = two(_mm_cvtps_pd(u));
  const __m128 high = two(_mm_cvtps_pd(_mm_movehl_ps(u, u)));
  const __m128 r = _mm_movelh_ps(low, high);
  const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), u);
  const __m128 good = _mm_andnot_ps(_mm_cmpunord_ps(r, r), _mm_cmplt_ps(magnitude, _mm_set1_ps(INFINITY)));
  return _mm_or_ps(_mm_and_ps(good, r), _mm_andnot_ps(good, _mm_set1_ps(NAN)));
}

template <bool kShift>
int points_sse2(const Linear &s, const float *x, const float *y, float *px, float *py, int n, Shift o) {
  const __m128d xlo = _mm_set1_pd(s.xlo), xfac = _mm_set1_pd(s.xfac), xorg = _mm_set1_pd(s.xorg);
  const __m128d ylo = _mm_set1_pd(s.ylo), yfac = _mm_set1_pd(s.yfac), yorg = _mm_set1_pd(s.yorg);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 u = _mm_loadu_ps(x + i), v = _mm_loadu_ps(y + i);
    __m128 ru = four_sse2(u, xlo, xfac, xorg, false), rv = four_sse2(v, ylo, yfac, yorg, true);
    if (kShift) {
      ru = _mm_add_ps(ru, _mm_set1_ps(o.x));
      rv = _mm_add_ps(rv, _mm_set1_ps(o.y));
    }
    _mm_storeu_ps(px + i, ru);
    _mm_storeu_ps(py + i, rv);
  }
  return i;
}

// Four points of one coordinate with four-double registers.
__attribute__((target("avx2"), always_inline)) inline __m128 four_avx2(__m128 f, __m256d lo, __m256d fac,
                                                                        __m256d org, bool y_axis) {
  const __m256d t = _mm256_mul_pd(_mm256_sub_pd(_mm256_cvtps_pd(f), lo), fac);
  const __m256d p = y_axis ? _mm256_sub_pd(org, t) : _mm256_add_pd(t, org);
  return _mm256_cvtpd_ps(_mm256_min_pd(_mm256_set1_pd(kPlotLimit), _mm256_max_pd(_mm256_set1_pd(-kPlotLimit), p)));
}

// Eight points of one coordinate, u, given also as its halves.
__attribute__((target("avx2"), always_inline)) inline __m256 eight_avx2(__m256 u, __m128 low, __m128 high, __m256d lo,
                                                                         __m256d fac, __m256d org, bool y_axis) {
  const __m256 r = _mm256_set_m128(four_avx2(high, lo, fac, org, y_axis), four_avx2(low, lo, fac, org, y_axis));
  const __m256 magnitude = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), u);
  const __m256 bad = _mm256_or_ps(_mm256_cmp_ps(r, r, _CMP_UNORD_Q),
                                  _mm256_cmp_ps(magnitude, _mm256_set1_ps(INFINITY), _CMP_NLT_UQ));
  return _mm256_blendv_ps(r, _mm256_set1_ps(NAN), bad);
}

// Eight points of one coordinate with the offset added (kShift).
template <bool kShift>
__attribute__((target("avx2"), always_inline)) inline __m256 eight_shifted_avx2(__m256 u, __m128 low, __m128 high,
                                                                                 __m256d lo, __m256d fac, __m256d org,
                                                                                 float offset, bool y_axis) {
  const __m256 r = eight_avx2(u, low, high, lo, fac, org, y_axis);
  return kShift ? _mm256_add_ps(r, _mm256_set1_ps(offset)) : r;
}

// The whole run; the last few points under a lane mask. The halves of each
// eight points are read again from memory: loads are cheaper than the
// shuffle.
template <bool kShift>
__attribute__((target("avx2"))) void points_avx2(const Linear &s, const float *x, const float *y, float *px, float *py,
                                                 int n, Shift o) {
  const __m256d xlo = _mm256_set1_pd(s.xlo), xfac = _mm256_set1_pd(s.xfac), xorg = _mm256_set1_pd(s.xorg);
  const __m256d ylo = _mm256_set1_pd(s.ylo), yfac = _mm256_set1_pd(s.yfac), yorg = _mm256_set1_pd(s.yorg);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256 ru = eight_shifted_avx2<kShift>(_mm256_loadu_ps(x + i), _mm_loadu_ps(x + i), _mm_loadu_ps(x + i + 4),
                                                 xlo, xfac, xorg, o.x, false);
    const __m256 rv = eight_shifted_avx2<kShift>(_mm256_loadu_ps(y + i), _mm_loadu_ps(y + i), _mm_loadu_ps(y + i + 4),
                                                 ylo, yfac, yorg, o.y, true);
    _mm256_storeu_ps(px + i, ru);
    _mm256_storeu_ps(py + i, rv);
  }
  if (i < n) {
    const __m256i m = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256 u = _mm256_maskload_ps(x + i, m), v = _mm256_maskload_ps(y + i, m);
    const __m256 ru = eight_shifted_avx2<kShift>(u, _mm256_castps256_ps128(u), _mm256_extractf128_ps(u, 1), xlo, xfac,
                                                 xorg, o.x, false);
    const __m256 rv = eight_shifted_avx2<kShift>(v, _mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1), ylo, yfac,
                                                 yorg, o.y, true);
    _mm256_maskstore_ps(px + i, m, ru);
    _mm256_maskstore_ps(py + i, m, rv);
  }
}

VELKOR_AVX512_BEGIN
// Eight points of one coordinate with eight-double registers, narrowed
// before the limit: narrowing is monotonic and keeps the limits, so the
// float limit gives the same value (and keeps a NaN as NaN).
__attribute__((target("avx512f,avx512dq"), always_inline)) inline __m256 eight_avx512(__m256 f, __m512d lo,
                                                                                      __m512d fac, __m512d org,
                                                                                      bool y_axis) {
  const __m512d t = _mm512_mul_pd(_mm512_sub_pd(_mm512_cvtps_pd(f), lo), fac);
  return _mm512_cvtpd_ps(y_axis ? _mm512_sub_pd(org, t) : _mm512_add_pd(t, org));
}

// Sixteen points of one coordinate; the value classes give the inputs that
// are no finite number in one step. With a finite start, factor and origin
// a finite input gives a finite double (floats are far below its range), so
// only a scaling that is itself no finite number needs the results checked.
// u0 and u1 are the halves of u.
template <bool kScalingFinite>
__attribute__((target("avx512f,avx512dq"), always_inline)) inline __m512 sixteen_avx512(__m512 u, __m256 u0, __m256 u1,
                                                                                        __m512d lo, __m512d fac,
                                                                                        __m512d org, bool y_axis) {
  __m512 r = _mm512_insertf32x8(_mm512_castps256_ps512(eight_avx512(u0, lo, fac, org, y_axis)),
                                eight_avx512(u1, lo, fac, org, y_axis), 1);
  const float limit = static_cast<float>(kPlotLimit);
  r = _mm512_min_ps(_mm512_set1_ps(limit), _mm512_max_ps(_mm512_set1_ps(-limit), r));
  constexpr int kNotFinite = 0x01 | 0x08 | 0x10 | 0x80;  // quiet NaN, +inf, -inf, signalling NaN
  __mmask16 bad = _mm512_fpclass_ps_mask(u, kNotFinite);
  if (!kScalingFinite) bad |= _mm512_cmp_ps_mask(r, r, _CMP_UNORD_Q);
  return _mm512_mask_mov_ps(r, bad, _mm512_set1_ps(NAN));
}

// The whole run: the last few points under a lane mask. kStop: the run
// ends after the first step that holds a point with a coordinate that is no
// finite number; returns where that point is, or n.
template <bool kScalingFinite, bool kShift, bool kStop = false>
__attribute__((target("avx512f,avx512dq"))) int points_avx512(const Linear &s, const float *x, const float *y,
                                                              float *px, float *py, int n, Shift o) {
  constexpr int kNotFinite = 0x01 | 0x08 | 0x10 | 0x80;
  const __m512 ox = _mm512_set1_ps(o.x), oy = _mm512_set1_ps(o.y);
  const __m512d xlo = _mm512_set1_pd(s.xlo), xfac = _mm512_set1_pd(s.xfac), xorg = _mm512_set1_pd(s.xorg);
  const __m512d ylo = _mm512_set1_pd(s.ylo), yfac = _mm512_set1_pd(s.yfac), yorg = _mm512_set1_pd(s.yorg);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    if (kStop) {
      // The run is read straight from the caller's memory.
      _mm_prefetch(reinterpret_cast<const char *>(x + i + 512), _MM_HINT_T0);
      _mm_prefetch(reinterpret_cast<const char *>(y + i + 512), _MM_HINT_T0);
    }
    // The halves read again from memory rather than taken out of the
    // register: loads are cheaper than the shuffle.
    const __m512 u = _mm512_loadu_ps(x + i), v = _mm512_loadu_ps(y + i);
    __m512 ru = sixteen_avx512<kScalingFinite>(u, _mm256_loadu_ps(x + i), _mm256_loadu_ps(x + i + 8), xlo, xfac,
                                               xorg, false);
    __m512 rv = sixteen_avx512<kScalingFinite>(v, _mm256_loadu_ps(y + i), _mm256_loadu_ps(y + i + 8), ylo, yfac,
                                               yorg, true);
    if (kShift) {
      ru = _mm512_add_ps(ru, ox);
      rv = _mm512_add_ps(rv, oy);
    }
    _mm512_storeu_ps(px + i, ru);
    _mm512_storeu_ps(py + i, rv);
    if (kStop) {
      const unsigned bad = _mm512_fpclass_ps_mask(u, kNotFinite) | _mm512_fpclass_ps_mask(v, kNotFinite);
      if (bad != 0) return i + __builtin_ctz(bad);
    }
  }
  if (i < n) {
    const __mmask16 m = static_cast<__mmask16>((1u << (n - i)) - 1);
    const __m512 u = _mm512_maskz_loadu_ps(m, x + i), v = _mm512_maskz_loadu_ps(m, y + i);
    __m512 ru = sixteen_avx512<kScalingFinite>(u, _mm512_castps512_ps256(u), _mm512_extractf32x8_ps(u, 1), xlo,
                                               xfac, xorg, false);
    __m512 rv = sixteen_avx512<kScalingFinite>(v, _mm512_castps512_ps256(v), _mm512_extractf32x8_ps(v, 1), ylo,
                                               yfac, yorg, true);
    if (kShift) {
      ru = _mm512_add_ps(ru, ox);
      rv = _mm512_add_ps(rv, oy);
    }
    _mm512_mask_storeu_ps(px + i, m, ru);
    _mm512_mask_storeu_ps(py + i, m, rv);
    if (kStop) {
      const unsigned bad = m & (_mm512_fpclass_ps_mask(u, kNotFinite) | _mm512_fpclass_ps_mask(v, kNotFinite));
      if (bad != 0) return i + __builtin_ctz(bad);
    }
  }
  return n;
}
VELKOR_AVX512_END

// Arrays that are the same or lie apart: each wide step then reads its
// points before it writes them, as the scalar loop does. Arrays that
// overlap otherwise (a caller's own business) take the scalar loop.
bool apart_or_same(const float *a, const float *b, int n) {
  const auto u = reinterpret_cast<std::uintptr_t>(a), v = reinterpret_cast<std::uintptr_t>(b);
  const std::uintptr_t bytes = static_cast<std::uintptr_t>(n) * sizeof(float);
  return u == v || u + bytes <= v || v + bytes <= u;
}

bool wide_allowed(const float *x, const float *y, const float *px, const float *py, int n) {
  return apart_or_same(x, y, n) && apart_or_same(x, px, n) && apart_or_same(x, py, n) &&
         apart_or_same(y, px, n) && apart_or_same(y, py, n) && apart_or_same(px, py, n);
}
#endif

}  // namespace

namespace {

// linear_to_plot, with the offset added to each finished point (kShift).
template <bool kShift>
void linear_points(const float *x, const float *y, float *px, float *py, int n, Shift o) {
  const Linear s = current_scaling();
  int i = 0;
#ifdef VELKOR_WIDE_X86
  const SimdLevel level = qqsimd();
  if (level >= kSimdAvx512 && wide_allowed(x, y, px, py, n)) {
    const bool finite = std::isfinite(s.xlo) && std::isfinite(s.xfac) && std::isfinite(s.xorg) &&
                        std::isfinite(s.ylo) && std::isfinite(s.yfac) && std::isfinite(s.yorg);
    if (finite)
      points_avx512<true, kShift>(s, x, y, px, py, n, o);
    else
      points_avx512<false, kShift>(s, x, y, px, py, n, o);
    return;
  }
  if (level == kSimdAvx2 && wide_allowed(x, y, px, py, n)) {
    points_avx2<kShift>(s, x, y, px, py, n, o);
    return;
  }
  if (level == kSimdSse2 && wide_allowed(x, y, px, py, n)) {
    i = points_sse2<kShift>(s, x, y, px, py, n, o);
    if (i < n) {
      // The last few points through the same wide step, from a padded copy.
      float tx[4] = {}, ty[4] = {};
      const int k = n - i;
      std::memcpy(tx, x + i, static_cast<size_t>(k) * sizeof *tx);
      std::memcpy(ty, y + i, static_cast<size_t>(k) * sizeof *ty);
      points_sse2<kShift>(s, tx, ty, tx, ty, 4, o);
      std::memcpy(px + i, tx, static_cast<size_t>(k) * sizeof *tx);
      std::memcpy(py + i, ty, static_cast<size_t>(k) * sizeof *ty);
      i = n;
    }
  }
#endif
  scalar_points<kShift>(s, x, y, px, py, i, n, o);
}

}  // namespace

void linear_to_plot(const float *x, const float *y, float *px, float *py, int n) {
  linear_points<false>(x, y, px, py, n, {0.0f, 0.0f});
}

void linear_to_page(const float *x, const float *y, float *px, float *py, int n, float ox, float oy) {
  linear_points<true>(x, y, px, py, n, {ox, oy});
}

int linear_to_page_finite(const float *x, const float *y, float *px, float *py, int n, float ox, float oy) {
#ifdef VELKOR_WIDE_X86
  // At sixteen points a step the test rides along with the conversion.
  if (qqsimd() >= kSimdAvx512 && wide_allowed(x, y, px, py, n)) {
    const Linear s = current_scaling();
    const bool finite = std::isfinite(s.xlo) && std::isfinite(s.xfac) && std::isfinite(s.xorg) &&
                        std::isfinite(s.ylo) && std::isfinite(s.yfac) && std::isfinite(s.yorg);
    if (finite) return points_avx512<true, true, true>(s, x, y, px, py, n, {ox, oy});
    return points_avx512<false, true, true>(s, x, y, px, py, n, {ox, oy});
  }
#endif
  int k = 0;
  while (k < n && std::isfinite(x[k]) && std::isfinite(y[k])) ++k;
  linear_to_page(x, y, px, py, k, ox, oy);
  return k;
}
