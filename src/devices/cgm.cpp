// Binary CGM header, polylines and end elements.
#include "devices/cgm.h"

#include <cstdint>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "core/simd.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/outbuf.h"
#include "devices/polyrun.h"
#include "velkor.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define VELKOR_WIDE_X86 1
#endif

namespace {

// BEGIN METAFILE with an empty name; METAFILE VERSION 1; METAFILE
// DESCRIPTION (long form, 40 bytes: a string whose first byte, 39, is its
// length); METAFILE ELEMENT LIST (-1, 0), (1, 12), (2, 1); METAFILE DEFAULTS
// REPLACEMENT holding VDC EXTENT -32767..32767; BEGIN PICTURE with an empty
// name; VDC EXTENT; SCALING MODE metric with the factor 0.05 as a 32-bit
// float; BEGIN PICTURE BODY.
constexpr unsigned char kHeader[] = {
    0x00, 0x21, 0x00, 0x00,                                      //
    0x10, 0x22, 0x00, 0x01,                                      //
    0x10, 0x5F, 0x00, 0x28,                                      //
    '\'', 'C', 'G', 'M', ' ', 'B', 'I', 'N', 'A', 'R', 'Y', ' ',  //
    'E', 'N', 'C', 'O', 'D', 'I', 'N', 'G', ' ', 'X', 'O', 'M',   //
    'P', ' ', '1', '.', '0', ' ', '0', ' ', ' ', ' ', ' ', ' ',   //
    ' ', ' ', ' ', ' ',                                          //
    0x11, 0x6E, 0x00, 0x03, 0xFF, 0xFF, 0x00, 0x00,              //
    0x00, 0x01, 0x00, 0x0C, 0x00, 0x02, 0x00, 0x01,              //
    0x11, 0x8A, 0x20, 0xC8, 0x80, 0x01, 0x80, 0x01, 0x7F, 0xFF, 0x7F, 0xFF,
    0x00, 0x61, 0x00, 0x00,                                      //
    0x20, 0xC8, 0x80, 0x01, 0x80, 0x01, 0x7F, 0xFF, 0x7F, 0xFF,  //
    0x20, 0x26, 0x00, 0x01, 0x3D, 0x4C, 0xCC, 0xC8,              //
    0x00, 0x80,
};

// END PICTURE, END METAFILE.
constexpr unsigned char kTrailer[] = {0x00, 0xA0, 0x00, 0x40};

// POLYLINE: class 4, element 1, long form; a 16-bit byte count follows.
constexpr unsigned char kPolyline[] = {0x40, 0x3F};

PolylineRun run;  // the polyline being collected, in host order

// Hands bytes to the output line buffer, which cuts them into records.
void put_bytes(const unsigned char *bytes, int n) { qqsbuf(reinterpret_cast<const char *>(bytes), n); }

// VDC of a device position: nint(v) - 32767, held inside the extent.
int32_t to_vdc(float v) {
  if (!(v >= 0.0f)) v = 0.0f;  // also NaN
  if (v > 65534.0f) v = 65534.0f;
  return nintqq(v) - 32767;
}

// One POLYLINE element of n points (at most a run) into out: the header,
// then each coordinate as a 16-bit integer, big-endian on a host that
// stores the low byte first. Returns its length, 4 + 4n bytes.
int encode_run(const DevicePoint *points, int n, unsigned char *out) {
  const int length = 4 * n;
  out[0] = kPolyline[0];
  out[1] = kPolyline[1];
  out[2] = static_cast<unsigned char>(length >> 8);
  out[3] = static_cast<unsigned char>(length & 0xFF);
  unsigned char *words = out + 4;
  const bool swap = g_ivray.little_endian == 1;
  int i = 0;
#ifdef VELKOR_WIDE_X86
  // Four points at a time: each value cut to its low 16 bits (as the
  // conversion to int16_t does), then packed and swapped.
  const bool wide = qqsimd() != kSimdNone;
  for (; wide && i + 4 <= n; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(points + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(points + i + 2));
    __m128i w = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16), _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
    if (swap) w = _mm_or_si128(_mm_slli_epi16(w, 8), _mm_srli_epi16(w, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(words + 4 * i), w);
  }
#endif
  for (; i < n; ++i) {
    uint16_t v[2] = {static_cast<uint16_t>(points[i].x), static_cast<uint16_t>(points[i].y)};
    if (swap)
      for (uint16_t &u : v) u = static_cast<uint16_t>((u >> 8) | (u << 8));  // as swapi2
    std::memcpy(words + 4 * i, v, sizeof v);
  }
  return 4 + length;
}

void write_run(const DevicePoint *points, int n) {
  unsigned char element[4 + 4 * PolylineRun::kRunMax];
  put_bytes(element, encode_run(points, n, element));
}

// Elements of many points at once: the waiting record is filled up (which
// sends it), the whole records that follow go to the stream in one write,
// and the rest waits as it would after qqsbuf.
void put_records(const unsigned char *bytes, int n) {
  const int fill = g_ivray.outbuf_fill;
  const int room = kOutbufLine - fill;
  if (!qqbfok() || fill < 0 || room <= 0 || n <= room) {
    put_bytes(bytes, n);
    return;
  }
  put_bytes(bytes, room);
  const int whole = (n - room) / kOutbufLine * kOutbufLine;
  qqwrit(reinterpret_cast<const char *>(bytes + room), static_cast<size_t>(whole));
  put_bytes(bytes + room + whole, n - room - whole);
}

}  // namespace

void inicgm(int /*mode*/) {
  run.reset();
  put_bytes(kHeader, static_cast<int>(sizeof kHeader));
}

void drwcgm(float x, float y, int cmd) {
  run.add(to_vdc(x), to_vdc(y), cmd, write_run);
}

void fincgm() {
  drwcgm(0.0f, 0.0f, 999);
  put_bytes(kTrailer, static_cast<int>(sizeof kTrailer));
}

// ---- the CGM entries of the device table ----

namespace {

// nint(v) - 32767 must fit 16 bits.
constexpr double kCgmMax = 65534.0;

double clamp_vdc(double v) {
  if (!(v >= 0.0)) return 0.0;
  return v > kCgmMax ? kCgmMax : v;
}

void cgm_open(int /*code*/) {
  g_xvray.dev_scale = static_cast<float>(2.0 * g_xvray.plot_scale);
  inicgm(2);
}

int cgm_close(int /*code*/) {
  fincgm();
  return 1;
}

void cgm_point(double x, double y, int cmd) {
  const double ds = g_xvray.dev_scale;
  double cx, cy;
  if (g_ivray.page_orient == 1) {
    cx = (y + g_xvray.cgm_page_off) * ds;
    cy = x * ds;
  } else {
    cx = (x + g_xvray.cgm_page_off) * ds;
    cy = (g_ivray.page_h - y) * ds;
  }
  drwcgm(static_cast<float>(clamp_vdc(cx)), static_cast<float>(clamp_vdc(cy)), cmd);
}

// The page set-up of cgm_point, read once for many points.
struct PageSetup {
  double ds, off, ph;
  bool turned;
};

PageSetup page_setup() {
  return {g_xvray.dev_scale, g_xvray.cgm_page_off, static_cast<double>(g_ivray.page_h), g_ivray.page_orient == 1};
}

// cgm_point's VDC of one point. The clamped value lies in 0..65534, where
// nintqq is v + 0.5 truncated.
DevicePoint vdc_point(const PageSetup &s, float x, float y) {
  auto vdc = [](double v) {
    const float f = static_cast<float>(clamp_vdc(v));
    return static_cast<int32_t>(static_cast<double>(f) + 0.5) - 32767;
  };
  const double px = x, py = y;
  const double cx = s.turned ? (py + s.off) * s.ds : (px + s.off) * s.ds;
  const double cy = s.turned ? px * s.ds : (s.ph - py) * s.ds;
  return {vdc(cx), vdc(cy)};
}

#ifdef VELKOR_WIDE_X86
// The wide forms do vdc_point's operations in its order. The clamp is
// max(v, 0) (0 for NaN, which max returns as its second operand) and
// min(v, 65534); they differ from the scalar compares only for -0, which
// rounds to the same VDC.
inline __m128i vdc_sse2(__m128d v) {
  v = _mm_min_pd(_mm_max_pd(v, _mm_setzero_pd()), _mm_set1_pd(kCgmMax));
  const __m128d f = _mm_cvtps_pd(_mm_cvtpd_ps(v));
  return _mm_sub_epi32(_mm_cvttpd_epi32(_mm_add_pd(f, _mm_set1_pd(0.5))), _mm_set1_epi32(32767));
}

// Two points from the low two floats of x and y.
inline __m128i two_points_sse2(const PageSetup &s, __m128 x, __m128 y) {
  const __m128d ds = _mm_set1_pd(s.ds), off = _mm_set1_pd(s.off);
  const __m128d px = _mm_cvtps_pd(x), py = _mm_cvtps_pd(y);
  const __m128d cx = s.turned ? _mm_mul_pd(_mm_add_pd(py, off), ds) : _mm_mul_pd(_mm_add_pd(px, off), ds);
  const __m128d cy = s.turned ? _mm_mul_pd(px, ds) : _mm_mul_pd(_mm_sub_pd(_mm_set1_pd(s.ph), py), ds);
  return _mm_unpacklo_epi32(vdc_sse2(cx), vdc_sse2(cy));
}

int vdc_points_sse2(const PageSetup &s, const float *x, const float *y, int n, DevicePoint *p) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 u = _mm_loadu_ps(x + i), v = _mm_loadu_ps(y + i);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + i), two_points_sse2(s, u, v));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + i + 2), two_points_sse2(s, _mm_movehl_ps(u, u), _mm_movehl_ps(v, v)));
  }
  return i;
}

__attribute__((target("avx2"), always_inline)) inline __m128i vdc_avx2(__m256d v) {
  v = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(kCgmMax));
  const __m256d f = _mm256_cvtps_pd(_mm256_cvtpd_ps(v));
  return _mm_sub_epi32(_mm256_cvttpd_epi32(_mm256_add_pd(f, _mm256_set1_pd(0.5))), _mm_set1_epi32(32767));
}

__attribute__((target("avx2"))) int vdc_points_avx2(const PageSetup &s, const float *x, const float *y, int n,
                                                    DevicePoint *p) {
  const __m256d ds = _mm256_set1_pd(s.ds), off = _mm256_set1_pd(s.off), ph = _mm256_set1_pd(s.ph);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d px = _mm256_cvtps_pd(_mm_loadu_ps(x + i)), py = _mm256_cvtps_pd(_mm_loadu_ps(y + i));
    const __m256d cx = s.turned ? _mm256_mul_pd(_mm256_add_pd(py, off), ds) : _mm256_mul_pd(_mm256_add_pd(px, off), ds);
    const __m256d cy = s.turned ? _mm256_mul_pd(px, ds) : _mm256_mul_pd(_mm256_sub_pd(ph, py), ds);
    const __m128i ix = vdc_avx2(cx), iy = vdc_avx2(cy);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + i), _mm_unpacklo_epi32(ix, iy));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + i + 2), _mm_unpackhi_epi32(ix, iy));
  }
  return i;
}

#endif

void vdc_points(const PageSetup &s, const float *x, const float *y, int n, DevicePoint *p) {
  int i = 0;
#ifdef VELKOR_WIDE_X86
  const SimdLevel level = qqsimd();
  const bool wide = level == kSimdAvx2;
  if (level != kSimdNone) i = wide ? vdc_points_avx2(s, x, y, n, p) : vdc_points_sse2(s, x, y, n, p);
  if (level != kSimdNone && i < n) {
    // The last few points through the same wide step, from a padded copy.
    float tx[4] = {}, ty[4] = {};
    DevicePoint tp[4];
    const int k = n - i;
    std::memcpy(tx, x + i, static_cast<size_t>(k) * sizeof *tx);
    std::memcpy(ty, y + i, static_cast<size_t>(k) * sizeof *ty);
    if (wide)
      vdc_points_avx2(s, tx, ty, 4, tp);
    else
      vdc_points_sse2(s, tx, ty, 4, tp);
    std::memcpy(p + i, tp, static_cast<size_t>(k) * sizeof *tp);
    i = n;
  }
#endif
  for (; i < n; ++i) p[i] = vdc_point(s, x[i], y[i]);
}

// cgm_point with cmd 2 for each point: the points converted a block at a
// time, the finished elements of a block handed on together.
void cgm_draw_run(const float *x, const float *y, int n) {
  constexpr int kBlock = 128;
  // A block finishes at most one element per kRunMax - 1 points, plus one.
  constexpr int kElements = kBlock / (PolylineRun::kRunMax - 1) + 2;
  const PageSetup s = page_setup();
  DevicePoint p[kBlock];
  unsigned char bytes[kElements * (4 + 4 * PolylineRun::kRunMax)];
  for (int i = 0; i < n; i += kBlock) {
    const int k = n - i < kBlock ? n - i : kBlock;
    vdc_points(s, x + i, y + i, k, p);
    int used = 0;
    run.add_draws(p, k, [&](const DevicePoint *q, int m) { used += encode_run(q, m, bytes + used); });
    put_records(bytes, used);
  }
}

void cgm_colour(int n, bool changed) {
  if (!changed) return;
  drwcgm(0.0f, 0.0f, 999);
  const char element[4] = {0x50, static_cast<char>(0x81), static_cast<char>(n), 0};
  qqsbuf(element, 4);
}

// Pages lie side by side. A page whose far edge would leave the 16-bit VDC
// range is refused like one beyond 327 cm.
int cgm_new_page() {
  const double width = g_ivray.page_orient == 1 ? g_ivray.page_h : g_ivray.page_w;
  const double next = static_cast<double>(g_xvray.cgm_page_off) + width + 100.0;
  if (next > 32700.0 || !((next + width) * g_xvray.dev_scale <= kCgmMax)) {
    warnin(39);
  } else {
    g_xvray.cgm_page_off = static_cast<float>(next);
  }
  return 0;
}

}  // namespace

// Boxes are hatched by the funnel.
// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kCgmDevice = {
    "CGM",   cgm_open, cgm_close,    nullptr, cgm_point, nullptr, cgm_colour,
    nullptr, nullptr,  cgm_new_page, nullptr, nullptr,   nullptr, nullptr,
    nullptr, nullptr,  nullptr,      nullptr, cgm_draw_run,
};
