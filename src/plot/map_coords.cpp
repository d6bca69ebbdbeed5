// Conversion of map points (longitude, latitude in degrees) to plot
// coordinates through the projection of the current map axis system.
#include <bit>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/checks.h"
#include "core/records.h"
#include "core/simd.h"
#include "plot/axis.h"
#include "plot/map.h"
#include "velkor.h"

namespace {

// A plot coordinate limited to the plot range; not a number stays so, and
// the pen lifts there.
double limited(double v) {
  if (std::isnan(v)) return v;
  return v < -kPlotLimit ? -kPlotLimit : v > kPlotLimit ? kPlotLimit : v;
}

#if defined(__GNUC__) && defined(__x86_64__)
// All bits set where v is finite.
__attribute__((target("avx"), always_inline)) inline __m256 finite(__m256 v) {
  const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
  return _mm256_cmp_ps(_mm256_and_ps(v, magnitude), _mm256_set1_ps(std::numeric_limits<float>::max()),
                       _CMP_LE_OQ);
}

// pos2pt_run's limits in a plain system eight points at a time, on
// processors with the wider registers; returns how many points it did and
// adds those with a place to placed. The same operations as the four-point
// loop there.
__attribute__((target("avx"))) int limit_points_wide(const float *lon, const float *lat, float *xp, float *yp,
                                                     int n, int &placed) {
  const __m256 hi = _mm256_set1_ps(static_cast<float>(kPlotLimit));
  const __m256 lo = _mm256_set1_ps(static_cast<float>(-kPlotLimit));
  const __m256 nan = _mm256_set1_ps(NAN);
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    const __m256 given = _mm256_and_ps(finite(_mm256_loadu_ps(lon + k)), finite(_mm256_loadu_ps(lat + k)));
    const __m256 x = _mm256_min_ps(hi, _mm256_max_ps(lo, _mm256_loadu_ps(xp + k)));
    const __m256 y = _mm256_min_ps(hi, _mm256_max_ps(lo, _mm256_loadu_ps(yp + k)));
    const __m256 px = _mm256_or_ps(_mm256_and_ps(given, x), _mm256_andnot_ps(given, nan));
    const __m256 py = _mm256_or_ps(_mm256_and_ps(given, y), _mm256_andnot_ps(given, nan));
    _mm256_storeu_ps(xp + k, px);
    _mm256_storeu_ps(yp + k, py);
    placed += std::popcount(static_cast<unsigned>(_mm256_movemask_ps(_mm256_and_ps(finite(px), finite(py)))));
  }
  return k;
}

VELKOR_AVX512_BEGIN
// finite() for sixteen values, as a lane mask.
__attribute__((target("avx512f"), always_inline)) inline __mmask16 finite16(__m512 v) {
  return _mm512_cmp_ps_mask(_mm512_abs_ps(v), _mm512_set1_ps(std::numeric_limits<float>::max()), _CMP_LE_OQ);
}

// limit_points_wide sixteen points at a time, the last ones under a lane
// mask; does every point and returns how many have a place.
__attribute__((target("avx512f"))) int limit_points_avx512(const float *lon, const float *lat, float *xp, float *yp,
                                                           int n) {
  const __m512 hi = _mm512_set1_ps(static_cast<float>(kPlotLimit));
  const __m512 lo = _mm512_set1_ps(static_cast<float>(-kPlotLimit));
  const __m512 nan = _mm512_set1_ps(NAN);
  int placed = 0;
  for (int k = 0; k < n; k += 16) {
    const __mmask16 lanes = n - k >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << (n - k)) - 1);
    const __mmask16 given =
        finite16(_mm512_maskz_loadu_ps(lanes, lon + k)) & finite16(_mm512_maskz_loadu_ps(lanes, lat + k));
    const __m512 x = _mm512_min_ps(hi, _mm512_max_ps(lo, _mm512_maskz_loadu_ps(lanes, xp + k)));
    const __m512 y = _mm512_min_ps(hi, _mm512_max_ps(lo, _mm512_maskz_loadu_ps(lanes, yp + k)));
    const __m512 px = _mm512_mask_mov_ps(nan, given, x), py = _mm512_mask_mov_ps(nan, given, y);
    _mm512_mask_storeu_ps(xp + k, lanes, px);
    _mm512_mask_storeu_ps(yp + k, lanes, py);
    placed += std::popcount(static_cast<unsigned>(finite16(px) & finite16(py) & lanes));
  }
  return placed;
}
VELKOR_AVX512_END
#endif

// The central meridian: the middle of the longitude range.
double central_meridian() {
  return static_cast<float>((g_xvray.ax_x_lo + g_xvray.ax_x_hi) / 2.0f);
}

}  // namespace

void azipos(double a, double c, double &xp, double &yp) {
  const double rho = static_cast<double>(g_xvray.ax_y_fac) * aziprj(c);
  xp = limited(g_xvray.ax_x_org + rho * std::cos(a));
  yp = limited(g_xvray.ax_y_org - rho * std::sin(a));
}

int map_projection() { return g_ivray.map_scaling == 1 ? g_ivray.projection : 0; }

void map_point(double lon, double lat, double &xp, double &yp) {
  if (!std::isfinite(lon) || !std::isfinite(lat)) {
    xp = yp = NAN;
    return;
  }
  const int p = map_projection();
  const VelXvray &v = g_xvray;
  if (p == 0) {
    // A plain system of longitudes and latitudes, as graf's.
    xp = limited(xposn(static_cast<float>(lon)));
    yp = limited(yposn(static_cast<float>(lat)));
    return;
  }
  if (map_azimuthal(p)) {
    double a, c;
    azipxy(lon, lat, a, c);
    azipos(a, c, xp, yp);
    return;
  }
  double d = lon - central_meridian();
  double x, y;
  if (map_conic(p)) {
    // One turn at most brings the meridian onto the cone.
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    double theta, rho;
    map_project(p, d, lat, theta, rho);
    x = rho * std::sin(theta);
    y = v.map_con_y0 - rho * std::cos(theta);
    // A cone around the south pole: the map is turned north up.
    if (g_ivray.map_half == 1) y = -y;
  } else {
    map_project(p, d, lat, x, y);
  }
  const double f = v.ax_y_fac;
  xp = limited(x * f + v.ax_x_org);
  yp = limited(v.ax_y_org - y * f);
}

void pos2pt(float lon, float lat, float *xp, float *yp) {
  if (jqqnuls("pos2pt", xp, yp) != 0) return;
  double x, y;
  map_point(lon, lat, x, y);
  *xp = static_cast<float>(x);
  *yp = static_cast<float>(y);
}

int pos2pt_run(const float *lon, const float *lat, float *xp, float *yp, int n) {
  int placed = 0;
  if (map_projection() != 0) {
    for (int k = 0; k < n; ++k) {
      pos2pt(lon[k], lat[k], xp + k, yp + k);
      placed += std::isfinite(xp[k]) && std::isfinite(yp[k]);
    }
    return placed;
  }
  // A plain system of longitudes and latitudes: map_point's first case.
  posn_run(lon, lat, xp, yp, n);
  constexpr float lim = static_cast<float>(kPlotLimit);
  int k = 0;
#if defined(__GNUC__) && defined(__x86_64__)
  if (qqsimd() >= kSimdAvx512) return limit_points_avx512(lon, lat, xp, yp, n);
  if (qqsimd() >= kSimdAvx2) k = limit_points_wide(lon, lat, xp, yp, n, placed);
#endif
#if defined(__SSE2__)
  // Four points at a time. max(-lim, v) is -lim > v ? -lim : v and
  // min(lim, v) is lim < v ? lim : v, so not a number stays as below.
  const __m128 hi = _mm_set1_ps(lim), lo = _mm_set1_ps(-lim);
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
  const __m128 nan = _mm_set1_ps(NAN);
  const int sse = qqsimd() >= kSimdSse2 ? n : 0;
  for (; k + 4 <= sse; k += 4) {
    const __m128 finite =
        _mm_and_ps(_mm_cmple_ps(_mm_and_ps(_mm_loadu_ps(lon + k), magnitude), largest),
                   _mm_cmple_ps(_mm_and_ps(_mm_loadu_ps(lat + k), magnitude), largest));
    const __m128 x = _mm_min_ps(hi, _mm_max_ps(lo, _mm_loadu_ps(xp + k)));
    const __m128 y = _mm_min_ps(hi, _mm_max_ps(lo, _mm_loadu_ps(yp + k)));
    const __m128 px = _mm_or_ps(_mm_and_ps(finite, x), _mm_andnot_ps(finite, nan));
    const __m128 py = _mm_or_ps(_mm_and_ps(finite, y), _mm_andnot_ps(finite, nan));
    _mm_storeu_ps(xp + k, px);
    _mm_storeu_ps(yp + k, py);
    const __m128 place = _mm_and_ps(_mm_cmple_ps(_mm_and_ps(px, magnitude), largest),
                                    _mm_cmple_ps(_mm_and_ps(py, magnitude), largest));
    placed += std::popcount(static_cast<unsigned>(_mm_movemask_ps(place)));
  }
#endif
  for (; k < n; ++k) {
    const bool finite = std::isfinite(lon[k]) && std::isfinite(lat[k]);
    // limited() in float, where its bounds are exact: not a number stays.
    const float x = xp[k], y = yp[k];
    const float lx = x < -lim ? -lim : x > lim ? lim : x;
    const float ly = y < -lim ? -lim : y > lim ? lim : y;
    xp[k] = finite ? lx : NAN;
    yp[k] = finite ? ly : NAN;
    placed += std::isfinite(xp[k]) && std::isfinite(yp[k]);
  }
  return placed;
}

float x2dpos(float lon, float lat) {
  double x, y;
  map_point(lon, lat, x, y);
  return static_cast<float>(x);
}

float y2dpos(float lon, float lat) {
  double x, y;
  map_point(lon, lat, x, y);
  return static_cast<float>(y);
}
