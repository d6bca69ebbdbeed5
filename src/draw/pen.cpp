// The pen pipeline: line entry points, the point transformations, the
// 100-point polyline buffer and its flush.
#include "draw/pen.h"

#include <algorithm>
#include <cmath>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/checks.h"
#include "core/records.h"
#include "core/simd.h"
#include "draw/clip.h"
#include "draw/hidden.h"
#include "draw/linestyle.h"
#include "draw/shield_engine.h"
#include "output/dispatch.h"

namespace {

// Points of one flush: the buffer is flushed when it holds this many and
// goes on from the last of them.
constexpr int kPolyMax = 100;
// A caller that makes many points in place (xdraw_room) gets room for
// several flushes' worth: they are flushed one after the other as soon as
// it has written them, each of kPolyMax points from the last point of the
// one before, exactly as the points would have been flushed one at a time.
// Between calls the buffer never holds kPolyMax points or more.
constexpr int kFlushes = 16;
constexpr int kPolyRoom = 1 + (kPolyMax - 1) * kFlushes;

// The polyline buffer: page points after projection and transformation.
// It starts up to 15 places into its storage, so that the points written
// in place after a flush of many begin a cache line (whole wide stores).
alignas(64) float xstore[kPolyRoom + 15];
alignas(64) float ystore[kPolyRoom + 15];
float *xplray = xstore;
float *yplray = ystore;

// The projection onto the axis plane of a 3-D box, registered by the 3-D
// axis system (the layer above) while it opens a plane.
void (*plane_projection)(float &x, float &y) = nullptr;

// Set while qqstrk runs, so that nothing below it can flush the buffer it is
// walking.
bool flushing = false;

// Stage 3: the point transformations of a buffered point.
void transform_point(float &x, float &y) {
  // The projection onto an axis plane of a 3-D box comes first.
  qqprjpt(x, y);
  if (g_ivray.trf2d_init == 1) btrf01(x, y);
}

// Stage 4: a point into the buffer at position i.
void store_point(int i, float x, float y) {
  transform_point(x, y);
  xplray[i] = x;
  yplray[i] = y;
}

#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("avx2"))) int offset_copy_avx2(const float *from, float *to, int n, float offset) {
  const __m256 o = _mm256_set1_ps(offset);
  int j = 0;
  for (; j + 8 <= n; j += 8) _mm256_storeu_ps(to + j, _mm256_add_ps(_mm256_loadu_ps(from + j), o));
  return j;
}

VELKOR_AVX512_BEGIN
// Sixteen at a time; the last few under a lane mask.
__attribute__((target("avx512f"))) void offset_copy_avx512(const float *from, float *to, int n, float offset) {
  const __m512 o = _mm512_set1_ps(offset);
  int j = 0;
  for (; j + 16 <= n; j += 16) _mm512_storeu_ps(to + j, _mm512_add_ps(_mm512_loadu_ps(from + j), o));
  if (j < n) {
    const __mmask16 m = static_cast<__mmask16>((1u << (n - j)) - 1);
    _mm512_mask_storeu_ps(to + j, m, _mm512_add_ps(_mm512_maskz_loadu_ps(m, from + j), o));
  }
}
VELKOR_AVX512_END
#endif

// Points with an offset added into the buffer, which no caller's points
// overlap.
void offset_copy(const float *__restrict from, float *__restrict to, int n, float offset) {
  int j = 0;
#if defined(__GNUC__) && defined(__x86_64__)
  if (qqsimd() >= kSimdAvx512) return offset_copy_avx512(from, to, n, offset);
  if (qqsimd() == kSimdAvx2) j = offset_copy_avx2(from, to, n, offset);
#endif
  for (; j < n; ++j) to[j] = from[j] + offset;
}

// Flush, steps 2 and 3: the centre line, clipped segment by segment.
// A segment with both ends inside the clipping window (or circle) is what
// clip2d would pass on whole, without a move: it goes straight on, in runs
// where no hidden-line or shielding filter takes it. Only segments with an
// end outside go through clip2d, which moves to where one enters.
void draw_centre_line(const float *xp, const float *yp, int n) {
  bool inside = jqqclp(xp[0], yp[0]) == 0;
  if (inside) xjdraw(xp[0], yp[0], 3);
  const bool filtered = g_ivray.hidline_active == 1 || g_ivray.shield_count != 0;
  for (int i = 1; i < n; ++i) {
    if (inside && !filtered) {
      // The run of points inside, then the segment out of the window.
      const int run = qqclprun(xp + i, yp + i, n - i);
      xjdraw_run(xp + i, yp + i, run);
      i += run;
      if (i == n) return;
      clip2d(xp[i - 1], yp[i - 1], xp[i], yp[i]);
      inside = false;
      continue;
    }
    const bool was_inside = inside;
    inside = jqqclp(xp[i], yp[i]) == 0;
    if (was_inside && inside)
      qqvseg(xp[i - 1], yp[i - 1], xp[i], yp[i]);
    else
      clip2d(xp[i - 1], yp[i - 1], xp[i], yp[i]);
  }
}

// The flush of the n points from position `from` of the buffer: the centre
// line, then (stage 8, last) the outlines of wide lines; a single point
// gets none.
void flush_points(int from, int n) {
  flushing = true;
  draw_centre_line(xplray + from, yplray + from, n);
  if (g_ivray.line_width > 1 && n >= 2) qqthck(xplray + from, yplray + from, n);
  flushing = false;
}

}  // namespace

// ---- user routines ----

void strtpt(float x, float y) {
  if (jqqlev(1, 3, "strtpt") != 0) return;
  strtqq(x, y);
}

void connpt(float x, float y) {
  if (jqqlev(1, 3, "connpt") != 0) return;
  connqq(x, y);
}

void line(int nx1, int ny1, int nx2, int ny2) {
  if (jqqlev(1, 3, "line") != 0) return;
  lineqq(nx1, ny1, nx2, ny2);
}

void pagera() {
  if (jqqlev(1, 3, "pagera") != 0) return;
  const float w = static_cast<float>(g_ivray.page_w);
  const float h = static_cast<float>(g_ivray.page_h);
  xmove(0.0f, 0.0f);
  xdraw(0.0f, h);
  xdraw(w, h);
  xdraw(w, 0.0f);
  xdraw(0.0f, 0.0f);
}

// ---- internal entry points ----

void strtqq(float x, float y) {
  g_xvray.pen_x = x + static_cast<float>(g_ivray.origin_x);
  g_xvray.pen_y = y + static_cast<float>(g_ivray.origin_y);
  if (g_xvray.thk_offset == 0.0f)
    xmove(g_xvray.pen_x, g_xvray.pen_y);
  else
    g_ivray.move_pending = 1;  // the offset start is computed by connqq
}

void lineqq(int nx1, int ny1, int nx2, int ny2) {
  strtqq(static_cast<float>(nx1), static_cast<float>(ny1));
  connqq(static_cast<float>(nx2), static_cast<float>(ny2));
}

void xmove(float x, float y) {
  qqstrk();
  store_point(0, x, y);
  g_ivray.poly_count = 1;
}

namespace {

// Where the next point goes in the buffer; never outside it. A draw into
// an empty buffer goes on from the point flushed last: a change of colour,
// width or window between two draws does not lose the segment between them.
int buffer_fill() {
  if (g_ivray.poly_count == 0 && g_ivray.pen_resume == 1) g_ivray.poly_count = 1;
  const int k = g_ivray.poly_count;
  if (k < 0) return 0;
  return k > kPolyMax - 1 ? kPolyMax - 1 : k;
}

// n points were stored from position k on: the buffer is flushed when they
// fill it and goes on from the last point without a gap.
void buffer_took(int k, int n) {
  k += n;
  g_ivray.poly_count = k;
  if (k == kPolyMax) {
    qqstrk();
    xplray[0] = xplray[kPolyMax - 1];
    yplray[0] = yplray[kPolyMax - 1];
    g_ivray.poly_count = 1;
  }
}

// buffer_took for up to kPolyRoom points: every kPolyMax points from the
// last flushed one on are flushed in turn, then the points not yet flushed
// (the last flushed one first) move to the front.
void buffer_took_many(int k, int n) {
  k += n;
  int from = 0;
  // Flushes that are a move and draws only (the centre line of a thin line
  // that no filter takes, all of it inside the clipping area) go to the
  // output in one call.
  const int flushes = k < kPolyMax ? 0 : (k - 1) / (kPolyMax - 1);
  if (flushes > 0 && g_ivray.line_width <= 1 && g_ivray.hidline_active != 1 && g_ivray.shield_count == 0) {
    const int inside = qqclprun(xplray, yplray, 1 + (kPolyMax - 1) * flushes);
    const int whole = inside < kPolyMax ? 0 : (inside - 1) / (kPolyMax - 1);
    if (whole > 0) {
      g_ivray.poly_count = kPolyMax;
      flushing = true;
      xjdraw_strokes(xplray, yplray, whole, kPolyMax - 1);
      flushing = false;
      from = (kPolyMax - 1) * whole;
    }
  }
  for (; k - from >= kPolyMax; from += kPolyMax - 1) {
    g_ivray.poly_count = kPolyMax;  // as while qqstrk flushes
    flush_points(from, kPolyMax);
  }
  const int rest = k - from;
  if (from > 0) {
    const int shift = (16 - rest % 16) % 16;
    std::copy(xplray + from, xplray + k, xstore + shift);
    std::copy(yplray + from, yplray + k, ystore + shift);
    xplray = xstore + shift;
    yplray = ystore + shift;
  }
  g_ivray.poly_count = rest;
}

// Points that go into the buffer as they are: no projection onto an axis
// plane, no transformation.
bool plain_points() { return !(g_ivray.grf3d_2d == 1 && plane_projection) && g_ivray.trf2d_init != 1; }

}  // namespace

void xdraw(float x, float y) {
  const int k = buffer_fill();
  store_point(k, x, y);
  buffer_took(k, 1);
}

void xdraw_run(const float *x, const float *y, int n, float ox, float oy) {
  const bool plain = plain_points();
  for (int i = 0; i < n;) {
    // The points up to the end of the buffer.
    const int k = buffer_fill();
    const int take = n - i < kPolyMax - k ? n - i : kPolyMax - k;
    if (plain) {
      offset_copy(x + i, xplray + k, take, ox);
      offset_copy(y + i, yplray + k, take, oy);
    } else {
      for (int j = 0; j < take; ++j) store_point(k + j, x[i + j] + ox, y[i + j] + oy);
    }
    buffer_took(k, take);
    i += take;
  }
}

int xdraw_room(float **x, float **y) {
  if (!plain_points()) return 0;
  const int k = buffer_fill();
  *x = xplray + k;
  *y = yplray + k;
  return (flushing ? kPolyMax : kPolyRoom) - k;
}

void xdraw_fill(int n) {
  if (n <= 0) return;
  // Within a flush (which nothing below it may start) the buffer takes at
  // most one flush's worth, as with xdraw.
  if (flushing)
    buffer_took(buffer_fill(), n);
  else
    buffer_took_many(buffer_fill(), n);
}

void xline(const float *xa, const float *ya) {
  xmove(xa[0], ya[0]);
  xdraw(xa[1], ya[1]);
}

void qqsetprj(void (*project)(float &x, float &y)) { plane_projection = project; }

void qqprjpt(float &x, float &y) {
  if (qqplane()) plane_projection(x, y);
}

bool qqplane() { return g_ivray.grf3d_2d == 1 && plane_projection; }

// The funnel's state change rule flushes the pen through this hook; set at
// load time, before any program can draw.
const bool pen_hooked = (qqsethook(qqstrk), true);

void qqstrk() {
  if (flushing) return;
  int n = g_ivray.poly_count;
  if (n > kPolyMax) n = kPolyMax;
  if (n > 0) {
    const float x = xplray[n - 1], y = yplray[n - 1];
    flush_points(0, n);
    xplray[0] = x;
    yplray[0] = y;
    g_ivray.pen_resume = 1;
  }
  g_ivray.poly_count = 0;
}

void btrf01(float &x, float &y) {
  const float x0 = x;
  const float y0 = y;
  x = g_scales.trf_a11 * x0 + g_scales.trf_a12 * y0 + g_scales.trf_a13;
  y = g_scales.trf_a21 * x0 + g_scales.trf_a22 * y0 + g_scales.trf_a23;
}

bool btrfbx(double &x1, double &y1, double &x2, double &y2) {
  if (g_ivray.trf2d_init != 1) return true;
  const VelScales &t = g_scales;
  const double det = static_cast<double>(t.trf_a11) * t.trf_a22 - static_cast<double>(t.trf_a12) * t.trf_a21;
  if (!(std::fabs(det) > 1e-12)) return false;
  const double cx[4] = {x1, x2, x2, x1};
  const double cy[4] = {y1, y1, y2, y2};
  double lx = HUGE_VAL, ly = HUGE_VAL, hx = -HUGE_VAL, hy = -HUGE_VAL;
  for (int i = 0; i < 4; ++i) {
    const double u = cx[i] - t.trf_a13, v = cy[i] - t.trf_a23;
    const double x = (t.trf_a22 * u - t.trf_a12 * v) / det;
    const double y = (t.trf_a11 * v - t.trf_a21 * u) / det;
    lx = std::fmin(lx, x);
    ly = std::fmin(ly, y);
    hx = std::fmax(hx, x);
    hy = std::fmax(hy, y);
  }
  if (!(lx <= hx && ly <= hy)) return false;
  x1 = lx;
  y1 = ly;
  x2 = hx;
  y2 = hy;
  return true;
}

double qqatand(double a, double b) {
  if (std::fabs(b) > 1e-6) return std::atan2(a, b);
  return a < 0.0 ? -1.570796 : 1.570796;
}

float qqatan(float a, float b) { return static_cast<float>(qqatand(a, b)); }

void qqvseg(float x1, float y1, float x2, float y2) {
  // The hidden-line filter takes the segment while it is on, the shielding
  // filter while shielding regions exist; otherwise it goes straight to the
  // device.
  if (g_ivray.hidline_active == 1) {
    dhline(x1, y1, 3);
    dhline(x2, y2, 2);
    return;
  }
  if (g_ivray.shield_count != 0) {
    qqbl01(x1, y1, x2, y2);
    return;
  }
  xjdraw(x2, y2, 2);
}
