// Curves: user points drawn into the open axis system as a polyline, steps,
// a staircase, bars, stems or a spline, marked with symbols, thickened by
// parallel passes, interrupted at gaps; colour, line style and symbol
// change from curve to curve along the attribute cycles.
#include <cmath>
#include <cstdlib>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/checks.h"
#include "core/records.h"
#include "core/simd.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "draw/symbol.h"
#include "output/dispatch.h"
#include "plot/axis.h"
#include "plot/curve_attr.h"
#include "plot/legend.h"
#include "plot/spline.h"
#include "velkor.h"

namespace {

enum CurveMode { kLine = 0, kStep, kBars, kSpli, kPspl, kStem, kStai };

// A point that is no number is left out: the curve has a gap there.
bool valid(const float *x, const float *y, int i) {
  return std::isfinite(x[i]) && std::isfinite(y[i]);
}

// The curve is interrupted between points i - 1 and i when one of them is
// left out or, with gaps active, X grows by more than the gap distance (a
// step backwards never counts).
bool gap_before(const float *x, const float *y, int i) {
  if (!valid(x, y, i - 1) || !valid(x, y, i)) return true;
  return g_ivray.curve_gap == 1 && x[i] - x[i - 1] > g_xvray.crv_xgap;
}

#if defined(__GNUC__) && defined(__x86_64__)
// The scan of joined_end over whole steps of four or eight points, with its
// compares (a NaN distance or step never counts as a gap): where it stopped,
// and whether at a point after a gap.
struct ScanStop {
  int at;
  bool gap;
};

ScanStop joined_sse2(const float *x, const float *y, int j, int n, bool gaps, float dist) {
  const __m128 sign = _mm_set1_ps(-0.0f), inf = _mm_set1_ps(INFINITY), d = _mm_set1_ps(dist);
  for (; j + 4 <= n; j += 4) {
    const __m128 u = _mm_loadu_ps(x + j), v = _mm_loadu_ps(y + j);
    __m128 ok = _mm_and_ps(_mm_cmplt_ps(_mm_andnot_ps(sign, u), inf), _mm_cmplt_ps(_mm_andnot_ps(sign, v), inf));
    if (gaps) ok = _mm_andnot_ps(_mm_cmpgt_ps(_mm_sub_ps(u, _mm_loadu_ps(x + j - 1)), d), ok);
    const unsigned m = static_cast<unsigned>(_mm_movemask_ps(ok));
    if (m != 0xFu) return {j + __builtin_ctz(~m), true};
  }
  return {j, false};
}

__attribute__((target("avx2"))) ScanStop joined_avx2(const float *x, const float *y, int j, int n, bool gaps,
                                                     float dist) {
  const __m256 sign = _mm256_set1_ps(-0.0f), inf = _mm256_set1_ps(INFINITY), d = _mm256_set1_ps(dist);
  for (; j + 8 <= n; j += 8) {
    _mm_prefetch(reinterpret_cast<const char *>(x + j + 512), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char *>(y + j + 512), _MM_HINT_T0);
    const __m256 u = _mm256_loadu_ps(x + j), v = _mm256_loadu_ps(y + j);
    __m256 ok = _mm256_and_ps(_mm256_cmp_ps(_mm256_andnot_ps(sign, u), inf, _CMP_LT_OQ),
                              _mm256_cmp_ps(_mm256_andnot_ps(sign, v), inf, _CMP_LT_OQ));
    if (gaps) ok = _mm256_andnot_ps(_mm256_cmp_ps(_mm256_sub_ps(u, _mm256_loadu_ps(x + j - 1)), d, _CMP_GT_OQ), ok);
    const unsigned m = static_cast<unsigned>(_mm256_movemask_ps(ok));
    if (m != 0xFFu) return {j + __builtin_ctz(~m), true};
  }
  return {j, false};
}

VELKOR_AVX512_BEGIN
// Sixteen at a time, the last few under a lane mask: the whole scan.
// Finite is "neither infinite nor NaN" of the value's class.
__attribute__((target("avx512f,avx512dq"))) int joined_avx512(const float *x, const float *y, int j, int n,
                                                               bool gaps, float dist) {
  constexpr int kNotFinite = 0x01 | 0x08 | 0x10 | 0x80;  // quiet NaN, +inf, -inf, signalling NaN
  const __m512 d = _mm512_set1_ps(dist);
  for (; j < n; j += 16) {
    _mm_prefetch(reinterpret_cast<const char *>(x + j + 512), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char *>(y + j + 512), _MM_HINT_T0);
    const __mmask16 lanes = n - j >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << (n - j)) - 1);
    const __m512 u = _mm512_maskz_loadu_ps(lanes, x + j);
    __mmask16 ok = _mm512_kandn(_mm512_fpclass_ps_mask(u, kNotFinite), lanes);
    ok = _mm512_kandn(_mm512_mask_fpclass_ps_mask(ok, _mm512_maskz_loadu_ps(lanes, y + j), kNotFinite), ok);
    if (gaps) ok = _mm512_kandn(_mm512_mask_cmp_ps_mask(ok, _mm512_sub_ps(u, _mm512_maskz_loadu_ps(lanes, x + j - 1)), d, _CMP_GT_OQ), ok);
    if (ok != lanes) return j + __builtin_ctz(~static_cast<unsigned>(ok));
  }
  return n;
}
VELKOR_AVX512_END
#endif

// The first point after i that follows a gap, or n: the points i..end-1
// join on without a break.
int joined_end(const float *x, const float *y, int i, int n) {
  const bool gaps = g_ivray.curve_gap == 1;
  const float dist = g_xvray.crv_xgap;
  int j = i + 1;
#if defined(__GNUC__) && defined(__x86_64__)
  const SimdLevel level = qqsimd();
  if (level >= kSimdAvx512) return joined_avx512(x, y, j, n, gaps, dist);
  if (level != kSimdNone) {
    const ScanStop s = level == kSimdAvx2 ? joined_avx2(x, y, j, n, gaps, dist) : joined_sse2(x, y, j, n, gaps, dist);
    if (s.gap) return s.at;
    j = s.at;
  }
#endif
  while (j < n && std::isfinite(x[j]) && std::isfinite(y[j]) && !(gaps && x[j] - x[j - 1] > dist)) ++j;
  return j;
}

// A line starts at every point after a gap; the points joined on to it
// are passed on together, a block at a time, so that each is read from
// memory once. A block is about what the pen takes in place at once
// (sixteen flushes of 99 new points), so that its points go through the
// conversion and the output in long loops.
void draw_polyline(const float *x, const float *y, int n) {
  constexpr int kBlock = 1584;
  int i = 0;
  while (i < n) {
    if (!valid(x, y, i)) {
      ++i;
      continue;
    }
    if (i == 0 || gap_before(x, y, i)) {
      rlstrt(x[i], y[i]);
      ++i;
      continue;
    }
    // Without gaps the points join on while they are numbers, which the
    // conversion can test as it goes, all in one pass.
    const int drawn = g_ivray.curve_gap == 1 ? -1 : rlconn_finite(x + i, y + i, n - i);
    if (drawn >= 0) {
      i += drawn;
      continue;
    }
    const int end = joined_end(x, y, i, n - i < kBlock ? n : i + kBlock);
    rlconn_run(x + i, y + i, end - i);
    i = end;
  }
}

// Each point is the middle of a horizontal step; the risers lie halfway
// between the points.
void draw_steps(const float *x, const float *y, int n) {
  float h = 0.0f;  // half width of the last step drawn
  for (int i = 0; i < n; ++i) {
    if (!valid(x, y, i)) continue;
    if (i == 0) {
      if (std::isfinite(x[1])) h = (x[1] - x[0]) / 2.0f;
      rlstrt(x[0] - h, y[0]);
      rlconn(x[0], y[0]);
    } else if (gap_before(x, y, i)) {
      rlstrt(x[i], y[i]);
    } else {
      h = (x[i] - x[i - 1]) / 2.0f;
      rlconn(x[i - 1] + h, y[i - 1]);
      rlconn(x[i - 1] + h, y[i]);
      rlconn(x[i], y[i]);
    }
  }
  if (!gap_before(x, y, n - 1)) rlconn(x[n - 1] + h, y[n - 1]);
}

// A staircase: horizontal to the next X, then vertical to its Y.
void draw_staircase(const float *x, const float *y, int n) {
  for (int i = 0; i < n; ++i) {
    if (!valid(x, y, i)) continue;
    if (i > 0 && !gap_before(x, y, i)) {
      rlconn(x[i], y[i - 1]);
      rlconn(x[i], y[i]);
    } else {
      rlstrt(x[i], y[i]);
    }
  }
}

// Bar outlines from the bottom of the axis system to each point.
void draw_bars(const float *x, const float *y, int n) {
  const float width = g_xvray.bar_width;
  if (width > 0.0f) {
    // A fraction of the X distance of the first two points, in user units.
    int i0 = 0;
    while (i0 < n && !std::isfinite(x[i0])) ++i0;
    int i1 = i0 + 1;
    while (i1 < n && !std::isfinite(x[i1])) ++i1;
    if (i1 >= n) return;
    const float w = width * (x[i1] - x[i0]) / 2.0f;
    float b = g_xvray.ax_y_lo;
    if (g_ivray.axis_scale_y != 0) b = std::pow(10.0f, b);
    for (int i = 0; i < n; ++i) {
      if (!valid(x, y, i)) continue;
      rlstrt(x[i] - w, b);
      rlconn(x[i] - w, y[i]);
      rlconn(x[i] + w, y[i]);
      rlconn(x[i] + w, b);
    }
    return;
  }
  // The absolute value of the setting, in plot units.
  const float w = -width / 2.0f;
  const float base = static_cast<float>(g_ivray.axis_pos_y);
  for (int i = 0; i < n; ++i) {
    float px = x[i], py = y[i];
    trfrel(&px, &py, 1);
    if (!std::isfinite(px) || !std::isfinite(py)) continue;
    strtqq(px - w, base);
    connqq(px - w, py);
    connqq(px + w, py);
    connqq(px + w, base);
  }
}

// Vertical lines from Y = 0 to each point.
void draw_stems(const float *x, const float *y, int n) {
  for (int i = 0; i < n; ++i) {
    if (!valid(x, y, i)) continue;
    rlstrt(x[i], 0.0f);
    rlconn(x[i], y[i]);
  }
}

void draw_by_mode(const float *x, const float *y, int n, const SplineFit *fit) {
  switch (g_ivray.curve_mode) {
    case kStep:
      draw_steps(x, y, n);
      break;
    case kBars:
      draw_bars(x, y, n);
      break;
    case kSpli:
    case kPspl:
      if (fit) fit->draw();
      break;
    case kStem:
      draw_stems(x, y, n);
      break;
    case kStai:
      draw_staircase(x, y, n);
      break;
    default:
      draw_polyline(x, y, n);
      break;
  }
}

// The line in curve_thick parallel passes, offset by 0, 1, -1, 2, -2, ...
// plot units, each starting the line style afresh.
void draw_passes(const float *x, const float *y, int n) {
  // A spline is fitted once for all passes.
  SplineFit fit;
  const int mode = g_ivray.curve_mode;
  const bool spline = mode == kSpli || mode == kPspl;
  if (spline && !fit.fit(x, y, n)) {
    // Every pass tries the spline and reports why it cannot be drawn.
    for (int p = 2; p <= g_ivray.curve_thick; ++p) SplineFit().fit(x, y, n);
    return;
  }
  for (int p = 1; p <= g_ivray.curve_thick; ++p) {
    g_xvray.thk_offset = curve_pass_offset(p);
    inityp();
    draw_by_mode(x, y, n, spline ? &fit : nullptr);
  }
  g_xvray.thk_offset = 0.0f;
}

// The current symbol at every |mark_incr|-th point from the first.
void draw_symbols(const float *x, const float *y, int n) {
  const long long step = std::llabs(static_cast<long long>(g_ivray.mark_incr));
  const int symbol = g_ivray.symbol_no;
  for (long long i = 0; i < n; i += step) {
    const int k = static_cast<int>(i);
    if (!valid(x, y, k)) continue;
    dsymbl(symbol, nxposn(x[k]), nyposn(y[k]));
  }
}

}  // namespace

void curve(const float *x, const float *y, int n) {
  VelIvray &iv = g_ivray;
  iv.leg_item_kind = 0;
  if (jqqlev(2, 3, "curve") != 0) return;
  const bool line = iv.mark_incr >= 0;
  if (!x || !y || n < 1 || (n == 1 && line)) {
    warnin(2);
    return;
  }
  // X and Y are both checked, each with its own warning.
  if (jqqlog(x, y, n) != 0) return;

  const CurveAttrs attrs = curve_attr_begin(iv.curve_count);
  chkscl(x, y, n);
  iv.check_scale = 0;
  sclpax(0);
  if (iv.mark_incr != 0) draw_symbols(x, y, n);
  if (line) draw_passes(x, y, n);
  sclpax(1);
  curve_attr_end(attrs);
}

CurveAttrs curve_attr_begin(int legend_entry) {
  VelIvray &iv = g_ivray;
  CurveAttrs a{iv.cur_color, iv.line_type, iv.check_scale, false, false};
  const int change = iv.chg_curve_attr;
  a.colours = change == 1 || change == 3;
  a.types = change == 2 || change == 3;
  const int k = iv.attr_cycle_idx >= 1 && iv.attr_cycle_idx <= 30 ? iv.attr_cycle_idx : 1;
  if (a.colours) qqcolr(g_cycles.color_cycle[k - 1]);
  if (a.types) qqltyp(g_cycles.line_type_cycle[k - 1]);
  if (iv.leg_pending == 1) {
    slegnd(legend_entry);
    iv.leg_pending = 0;
  }
  return a;
}

void curve_attr_end(const CurveAttrs &a) {
  VelIvray &iv = g_ivray;
  if (a.colours) qqcolr(a.color);
  if (a.types) qqltyp(a.type);
  iv.check_scale = a.check;
  if (iv.curves_same_attr == iv.curve_incr) {
    iv.curves_same_attr = 0;
    chnatt();
  } else {
    ++iv.curves_same_attr;
  }
}

void chnatt() {
  VelIvray &iv = g_ivray;
  if (iv.curves_same_attr == 1) return;
  iv.attr_cycle_idx = iv.attr_cycle_idx >= 1 && iv.attr_cycle_idx < 30 ? iv.attr_cycle_idx + 1 : 1;
  ++iv.curve_count;
  iv.curves_same_attr = 1;
  // Symbols take the numbers 1 to 20 in turn.
  constexpr int kSymbolMax = kSymbolCount - 1;
  if (iv.mark_incr != 0) iv.symbol_no = iv.symbol_no % (kSymbolMax - 1) + 1;
  iv.leg_pending = 1;
}
