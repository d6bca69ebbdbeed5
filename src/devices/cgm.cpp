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

// The bytes of the file go straight into the output line buffer, which
// finishes every record they complete: room for n bytes, then the end of
// what was written there.
unsigned char *file_room(int n) { return reinterpret_cast<unsigned char *>(qqbfroom(n)); }
void file_done(const unsigned char *end) { qqbfbytes(reinterpret_cast<const char *>(end)); }
void file_put(const unsigned char *bytes, int n) {
  unsigned char *at = file_room(n);
  std::memcpy(at, bytes, static_cast<size_t>(n));
  file_done(at + n);
}

// A point as the two 16-bit words of the file: big-endian on a host that
// stores the low byte first (as swapi2 turns them).
struct Words {
  uint16_t x, y;
};
static_assert(sizeof(Words) == 4, "a point is four bytes of the file");

uint16_t file_word(int32_t v, bool swap) {
  const auto u = static_cast<uint16_t>(v);
  return swap ? static_cast<uint16_t>((u >> 8) | (u << 8)) : u;
}

// nint(v) - 32767 must fit 16 bits.
constexpr double kCgmMax = 65534.0;

double clamp_vdc(double v) {
  if (!(v >= 0.0)) return 0.0;
  return v > kCgmMax ? kCgmMax : v;
}

// The page set-up of cgm_point, read once for many points.
struct PageSetup {
  double ds, off, ph;
  bool turned;
  bool swap;
};

PageSetup page_setup() {
  return {g_xvray.dev_scale, g_xvray.cgm_page_off, static_cast<double>(g_ivray.page_h), g_ivray.page_orient == 1,
          g_ivray.little_endian == 1};
}

// cgm_point's VDC of one point, as file words: the position clamped in
// double and narrowed to float, as drwcgm receives it; drwcgm's own clamp
// then changes nothing, and on 0..65534 nintqq is v + 0.5 truncated.
Words vdc_words(const PageSetup &s, double px, double py) {
  auto vdc = [](double v) {
    const float f = static_cast<float>(clamp_vdc(v));
    return static_cast<int32_t>(static_cast<double>(f) + 0.5) - 32767;
  };
  const double cx = s.turned ? (py + s.off) * s.ds : (px + s.off) * s.ds;
  const double cy = s.turned ? px * s.ds : (s.ph - py) * s.ds;
  return {file_word(vdc(cx), s.swap), file_word(vdc(cy), s.swap)};
}

#ifdef VELKOR_WIDE_X86
// The SSE2 form does vdc_words' operations in its order. The clamp is
// max(v, 0) (0 for NaN, which max returns as its second operand) and
// min(v, 65534); they differ from the scalar compares only for -0, which
// rounds to the same VDC. The VDC lie in -32767..32767, so the saturating
// pack to 16 bits keeps them exactly.
inline __m128i vdc_sse2(__m128d v) {
  v = _mm_min_pd(_mm_max_pd(v, _mm_setzero_pd()), _mm_set1_pd(kCgmMax));
  const __m128d f = _mm_cvtps_pd(_mm_cvtpd_ps(v));
  return _mm_sub_epi32(_mm_cvttpd_epi32(_mm_add_pd(f, _mm_set1_pd(0.5))), _mm_set1_epi32(32767));
}

// X and Y of two points from the low two floats of x and y, as int32 in
// the low halves.
inline void two_points_sse2(const PageSetup &s, __m128 x, __m128 y, __m128i &ix, __m128i &iy) {
  const __m128d ds = _mm_set1_pd(s.ds), off = _mm_set1_pd(s.off);
  const __m128d px = _mm_cvtps_pd(x), py = _mm_cvtps_pd(y);
  const __m128d cx = s.turned ? _mm_mul_pd(_mm_add_pd(py, off), ds) : _mm_mul_pd(_mm_add_pd(px, off), ds);
  const __m128d cy = s.turned ? _mm_mul_pd(px, ds) : _mm_mul_pd(_mm_sub_pd(_mm_set1_pd(s.ph), py), ds);
  ix = vdc_sse2(cx);
  iy = vdc_sse2(cy);
}

// Four points' X and Y (int32) as eight file words.
inline __m128i file_words_sse2(__m128i ix, __m128i iy, bool swap) {
  __m128i w = _mm_packs_epi32(_mm_unpacklo_epi32(ix, iy), _mm_unpackhi_epi32(ix, iy));
  if (swap) w = _mm_or_si128(_mm_slli_epi16(w, 8), _mm_srli_epi16(w, 8));
  return w;
}

int vdc_words_sse2(const PageSetup &s, const float *x, const float *y, int n, unsigned char *p) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 u = _mm_loadu_ps(x + i), v = _mm_loadu_ps(y + i);
    __m128i lx, ly, hx, hy;
    two_points_sse2(s, u, v, lx, ly);
    two_points_sse2(s, _mm_movehl_ps(u, u), _mm_movehl_ps(v, v), hx, hy);
    const __m128i ix = _mm_unpacklo_epi64(lx, hx), iy = _mm_unpacklo_epi64(ly, hy);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + 4 * i), file_words_sse2(ix, iy, s.swap));
  }
  return i;
}

// The AVX2 form takes eight points at a time and does the clamp and the
// rounding on the floats: float rounding is monotonic and keeps 0 and
// 65534, so clamping after narrowing gives the same float (max gives 0 for
// NaN and for -0). The float f then lies in 0..65534, where f + 0.5
// truncated is its integer part plus one when the fraction (exact in
// float) is at least a half. Unsigned 16-bit words of 0..65534 minus
// 32767, wrapped, are the signed words of the VDC.
__attribute__((target("avx2"), always_inline)) inline void device_avx2(const PageSetup &s, __m128 x, __m128 y,
                                                                        __m128 &cx, __m128 &cy) {
  const __m256d ds = _mm256_set1_pd(s.ds);
  const __m256d px = _mm256_cvtps_pd(x), py = _mm256_cvtps_pd(y);
  const __m256d off = _mm256_set1_pd(s.off);
  const __m256d dx = s.turned ? _mm256_mul_pd(_mm256_add_pd(py, off), ds) : _mm256_mul_pd(_mm256_add_pd(px, off), ds);
  const __m256d dy = s.turned ? _mm256_mul_pd(px, ds) : _mm256_mul_pd(_mm256_sub_pd(_mm256_set1_pd(s.ph), py), ds);
  cx = _mm256_cvtpd_ps(dx);
  cy = _mm256_cvtpd_ps(dy);
}

__attribute__((target("avx2"), always_inline)) inline __m256i rounded_avx2(__m256 f) {
  f = _mm256_min_ps(_mm256_max_ps(f, _mm256_setzero_ps()), _mm256_set1_ps(static_cast<float>(kCgmMax)));
  const __m256i whole = _mm256_cvttps_epi32(f);
  const __m256 fraction = _mm256_sub_ps(f, _mm256_cvtepi32_ps(whole));
  const __m256i up = _mm256_castps_si256(_mm256_cmp_ps(fraction, _mm256_set1_ps(0.5f), _CMP_GE_OQ));
  return _mm256_sub_epi32(whole, up);  // the mask is -1 where rounding up
}

// Eight points, given as their halves, as file words in file order.
__attribute__((target("avx2"), always_inline)) inline __m256i eight_avx2(const PageSetup &s, __m128 x0, __m128 x1,
                                                                          __m128 y0, __m128 y1) {
  const __m256i turn = _mm256_set_epi8(14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1,  //
                                       14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1);
  __m128 lx, ly, hx, hy;
  device_avx2(s, x0, y0, lx, ly);
  device_avx2(s, x1, y1, hx, hy);
  const __m256i rx = rounded_avx2(_mm256_set_m128(hx, lx)), ry = rounded_avx2(_mm256_set_m128(hy, ly));
  // Within each 128-bit half: points 0..3, then 4..7, in file order.
  __m256i w = _mm256_packus_epi32(_mm256_unpacklo_epi32(rx, ry), _mm256_unpackhi_epi32(rx, ry));
  w = _mm256_sub_epi16(w, _mm256_set1_epi16(32767));
  if (s.swap) w = _mm256_shuffle_epi8(w, turn);
  return w;
}

// The whole run: the halves of each eight points are read from memory, the
// last few points go under a lane mask. The set-up is copied, so that the
// stores of words cannot be taken to change it.
__attribute__((target("avx2"))) void vdc_words_avx2(const PageSetup &setup, const float *x, const float *y, int n,
                                                    unsigned char *p) {
  const PageSetup s = setup;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i w = eight_avx2(s, _mm_loadu_ps(x + i), _mm_loadu_ps(x + i + 4), _mm_loadu_ps(y + i),
                                 _mm_loadu_ps(y + i + 4));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(p + 4 * i), w);
  }
  if (i < n) {
    const __m256i m = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256 u = _mm256_maskload_ps(x + i, m), v = _mm256_maskload_ps(y + i, m);
    const __m256i w = eight_avx2(s, _mm256_castps256_ps128(u), _mm256_extractf128_ps(u, 1), _mm256_castps256_ps128(v),
                                 _mm256_extractf128_ps(v, 1));
    _mm256_maskstore_epi32(reinterpret_cast<int *>(p + 4 * i), m, w);
  }
}

VELKOR_AVX512_BEGIN
// The AVX-512 form takes sixteen points at a time, clamps on the floats as
// the AVX2 form does, and rounds in two steps: f - 32766.5 rounded down to
// a float, then converted rounding down. Rounding down keeps every whole
// number at or below the exact sum (they are floats here), so the second
// step gives floor(f + 0.5) - 32767, which is the scalar VDC.
//
// A position that is a page coordinate times ds (the turned page's Y, and
// X + off with off 0) is the double product of two floats (ds is the float
// dev_scale), which is exact: narrowed to float it is the float product,
// taken in one step. Only a zero may differ, in its sign (-0 + 0 is +0),
// and the clamp makes either zero +0.
__attribute__((target("avx512f,avx512bw,avx512dq"), always_inline)) inline __m512 narrowed_avx512(__m512d low,
                                                                                                  __m512d high) {
  return _mm512_insertf32x8(_mm512_castps256_ps512(_mm512_cvtpd_ps(low)), _mm512_cvtpd_ps(high), 1);
}

// (c + off) * ds of sixteen coordinates given as their halves.
__attribute__((target("avx512f,avx512bw,avx512dq"), always_inline)) inline __m512 shifted_avx512(const PageSetup &s,
                                                                                                 __m256 c0, __m256 c1) {
  const __m512d ds = _mm512_set1_pd(s.ds), off = _mm512_set1_pd(s.off);
  return narrowed_avx512(_mm512_mul_pd(_mm512_add_pd(_mm512_cvtps_pd(c0), off), ds),
                         _mm512_mul_pd(_mm512_add_pd(_mm512_cvtps_pd(c1), off), ds));
}

// (ph - c) * ds of sixteen coordinates given as their halves.
__attribute__((target("avx512f,avx512bw,avx512dq"), always_inline)) inline __m512 from_top_avx512(const PageSetup &s,
                                                                                                  __m256 c0, __m256 c1) {
  const __m512d ds = _mm512_set1_pd(s.ds), ph = _mm512_set1_pd(s.ph);
  return narrowed_avx512(_mm512_mul_pd(_mm512_sub_pd(ph, _mm512_cvtps_pd(c0)), ds),
                         _mm512_mul_pd(_mm512_sub_pd(ph, _mm512_cvtps_pd(c1)), ds));
}

__attribute__((target("avx512f,avx512bw,avx512dq"), always_inline)) inline __m512i vdc_avx512(__m512 f) {
  f = _mm512_min_ps(_mm512_max_ps(f, _mm512_setzero_ps()), _mm512_set1_ps(static_cast<float>(kCgmMax)));
  constexpr int kDown = _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC;
  return _mm512_cvt_roundps_epi32(_mm512_add_round_ps(f, _mm512_set1_ps(-32766.5f), kDown), kDown);
}

// Sixteen points x and y, also given as their halves, as file words: X in
// the low, Y in the high half of each point's 32 bits, the bytes of each
// word turned for a big-endian file.
__attribute__((target("avx512f,avx512bw,avx512dq"), always_inline)) inline __m512i sixteen_avx512(
    const PageSetup &s, __m512 x, __m256 x0, __m256 x1, __m512 y, __m256 y0, __m256 y1) {
  const __m512 ds = _mm512_set1_ps(static_cast<float>(s.ds));
  __m512 cx, cy;
  if (s.turned) {
    cx = s.off == 0.0 ? _mm512_mul_ps(y, ds) : shifted_avx512(s, y0, y1);
    cy = _mm512_mul_ps(x, ds);
  } else {
    cx = s.off == 0.0 ? _mm512_mul_ps(x, ds) : shifted_avx512(s, x0, x1);
    cy = from_top_avx512(s, y0, y1);
  }
  const __m512i w = _mm512_mask_mov_epi16(_mm512_slli_epi32(vdc_avx512(cy), 16), 0x55555555u, vdc_avx512(cx));
  if (!s.swap) return w;
  const __m512i turn = _mm512_set4_epi32(0x0E0F0C0D, 0x0A0B0809, 0x06070405, 0x02030001);
  return _mm512_shuffle_epi8(w, turn);
}

// The whole run: the last few points under a lane mask. The set-up is
// copied, so that the stores of words cannot be taken to change it.
__attribute__((target("avx512f,avx512bw,avx512dq"))) void vdc_words_avx512(const PageSetup &setup, const float *x,
                                                                            const float *y, int n,
                                                                            unsigned char *p) {
  const PageSetup s = setup;
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i w = sixteen_avx512(s, _mm512_loadu_ps(x + i), _mm256_loadu_ps(x + i), _mm256_loadu_ps(x + i + 8),
                                     _mm512_loadu_ps(y + i), _mm256_loadu_ps(y + i), _mm256_loadu_ps(y + i + 8));
    _mm512_storeu_si512(p + 4 * i, w);
  }
  if (i < n) {
    const __mmask16 m = static_cast<__mmask16>((1u << (n - i)) - 1);
    const __m512 u = _mm512_maskz_loadu_ps(m, x + i), v = _mm512_maskz_loadu_ps(m, y + i);
    const __m512i w = sixteen_avx512(s, u, _mm512_castps512_ps256(u), _mm512_extractf32x8_ps(u, 1), v,
                                     _mm512_castps512_ps256(v), _mm512_extractf32x8_ps(v, 1));
    _mm512_mask_storeu_epi32(p + 4 * i, m, w);
  }
}
VELKOR_AVX512_END
#endif

// The file words of n points, stored from p on (no alignment needed).
void vdc_words(const PageSetup &s, const float *x, const float *y, int n, unsigned char *p) {
  int i = 0;
#ifdef VELKOR_WIDE_X86
  const SimdLevel level = qqsimd();
  if (level >= kSimdAvx512) return vdc_words_avx512(s, x, y, n, p);
  if (level == kSimdAvx2) return vdc_words_avx2(s, x, y, n, p);
  if (level == kSimdSse2) {
    i = vdc_words_sse2(s, x, y, n, p);
    if (i < n) {
      // The last few points through the same wide step, from a padded copy.
      float tx[4] = {}, ty[4] = {};
      unsigned char tp[4 * sizeof(Words)];
      const int k = n - i;
      std::memcpy(tx, x + i, static_cast<size_t>(k) * sizeof *tx);
      std::memcpy(ty, y + i, static_cast<size_t>(k) * sizeof *ty);
      vdc_words_sse2(s, tx, ty, 4, tp);
      std::memcpy(p + 4 * i, tp, static_cast<size_t>(k) * sizeof(Words));
      i = n;
    }
  }
#endif
  for (; i < n; ++i) {
    const Words w = vdc_words(s, x[i], y[i]);
    std::memcpy(p + 4 * i, &w, sizeof w);
  }
}

// The polyline being collected, in file words. Points arrive with a move
// (3), draw (2) or flush (999) and leave as POLYLINE elements of at most
// kRunMax points; a long polyline is cut into elements that each begin at
// the last point of the one before. A draw with nothing held continues
// from the last point written, so a line interrupted by a colour change
// goes on where it stopped.
class WordRun {
 public:
  static constexpr int kRunMax = 50;

  void add(Words p, int cmd) {
    if (cmd == 2) {
      if (count_ == 0) held_[count_++] = last_;
      held_[count_++] = p;
      if (count_ < kRunMax) return;
    }
    if (count_ > 0) write(held_, count_);
    if (cmd == 999) {
      if (count_ > 0) last_ = held_[count_ - 1];
      count_ = 0;
    } else {
      held_[0] = p;
      count_ = 1;
    }
  }

  // n draws at once, exactly as n calls of add with cmd 2. The words of a
  // block of points are made in one pass (whole wide steps, which elements
  // of 49 new points would split), then copied behind each element's
  // header and the points held.
  void add_draws(const PageSetup &s, const float *x, const float *y, int n) {
    constexpr int kBlock = 256;
    Words p[kBlock];
    for (int i = 0; i < n; i += kBlock) {
      const int k = n - i < kBlock ? n - i : kBlock;
      vdc_words(s, x + i, y + i, k, reinterpret_cast<unsigned char *>(p));
      add_words(p, k);
    }
  }

  // count polylines of step + 1 points, each from the last point of the
  // one before, exactly as a move (cmd 3) to each first point and draws to
  // the rest. After a move the points held are a stretch of the words made
  // of the points, and every element written until the next move is one,
  // so the words of many polylines are made in one pass and each element
  // is copied from them whole. The elements go into the output block a
  // room's worth at a time.
  void add_strokes(const PageSetup &s, const float *x, const float *y, int count, int step) {
    constexpr int kBlock = 1600;
    // The most bytes of a polyline's elements: the one of the points held
    // at its move, then those its draws fill.
    const int most = 4 * (kRunMax + 1) * (2 + (step < kBlock ? step : kBlock) / (kRunMax - 1));
    const int per_block = step > kBlock ? 0 : kBlock / step < kOutbufRoom / most ? kBlock / step : kOutbufRoom / most;
    if (per_block < 1) {
      // Polylines too long for a block, one at a time.
      for (int k = 0; k < count; ++k) {
        add(vdc_words(s, x[k * step], y[k * step]), 3);
        add_draws(s, x + k * step + 1, y + k * step + 1, step);
      }
      return;
    }
    Words w[kBlock + 1];
    for (int k = 0; k < count; k += per_block) {
      const int group = count - k < per_block ? count - k : per_block;
      const int points = group * step + 1;
      vdc_words(s, x + k * step, y + k * step, points, reinterpret_cast<unsigned char *>(w));
      unsigned char *out = file_room(most * group);
      int held = count_;  // the points held before the first move, in held_
      const Words *from = held_;
      for (int j = 0; j < group; ++j) {
        if (held > 0) out = element(out, from, held);
        // The move: its point held, then the draws fill elements.
        const Words *p = w + j * step;
        int left = step + 1;
        while (left >= kRunMax) {
          out = element(out, p, kRunMax);
          p += kRunMax - 1;
          left -= kRunMax - 1;
        }
        from = p;
        held = left;
      }
      file_done(out);
      std::memcpy(held_, from, static_cast<size_t>(held) * sizeof *from);
      count_ = held;
    }
  }

  // Forgets everything, as at the start of a run of the library.
  void reset() {
    count_ = 0;
    last_ = {0, 0};
  }

 private:
  // An element of na + nb points in the output block: its header with the
  // byte count and the words of the a points; the words of the b points
  // go where the returned pointer shows, and file_done ends the element.
  static unsigned char *begin(const Words *a, int na, int nb) {
    const int length = 4 * (na + nb);
    unsigned char *out = file_room(4 + length);
    out[0] = kPolyline[0];
    out[1] = kPolyline[1];
    out[2] = static_cast<unsigned char>(length >> 8);
    out[3] = static_cast<unsigned char>(length & 0xFF);
    std::memcpy(out + 4, a, static_cast<size_t>(na) * sizeof *a);
    return out + 4 + 4 * na;
  }

  static void write(const Words *a, int na) { file_done(begin(a, na, 0)); }

  // An element of the n points at p written at out; returns its end.
  static unsigned char *element(unsigned char *out, const Words *p, int n) {
    const int length = 4 * n;
    out[0] = kPolyline[0];
    out[1] = kPolyline[1];
    out[2] = static_cast<unsigned char>(length >> 8);
    out[3] = static_cast<unsigned char>(length & 0xFF);
    std::memcpy(out + 4, p, static_cast<size_t>(length));
    return out + 4 + length;
  }

  void add_words(const Words *p, int n) {
    while (n > 0) {
      if (count_ == 0) held_[count_++] = last_;
      const int take = n < kRunMax - count_ ? n : kRunMax - count_;
      if (count_ + take == kRunMax) {
        unsigned char *words = begin(held_, count_, take);
        std::memcpy(words, p, static_cast<size_t>(take) * sizeof *p);
        file_done(words + 4 * take);
        held_[0] = p[take - 1];
        count_ = 1;
      } else {
        std::memcpy(held_ + count_, p, static_cast<size_t>(take) * sizeof *p);
        count_ += take;
      }
      p += take;
      n -= take;
    }
  }

  Words held_[kRunMax] = {};
  int count_ = 0;
  Words last_ = {0, 0};  // last point of the last written element
};

WordRun run;

// VDC of a device position: nint(v) - 32767, held inside the extent.
int32_t to_vdc(float v) {
  if (!(v >= 0.0f)) v = 0.0f;  // also NaN
  if (v > 65534.0f) v = 65534.0f;
  return nintqq(v) - 32767;
}

}  // namespace

void inicgm(int /*mode*/) {
  run.reset();
  file_put(kHeader, static_cast<int>(sizeof kHeader));
}

void drwcgm(float x, float y, int cmd) {
  const bool swap = g_ivray.little_endian == 1;
  run.add({file_word(to_vdc(x), swap), file_word(to_vdc(y), swap)}, cmd);
}

void fincgm() {
  drwcgm(0.0f, 0.0f, 999);
  file_put(kTrailer, static_cast<int>(sizeof kTrailer));
}

// ---- the CGM entries of the device table ----

namespace {

void cgm_open(int /*code*/) {
  g_xvray.dev_scale = static_cast<float>(2.0 * g_xvray.plot_scale);
  inicgm(2);
}

int cgm_close(int /*code*/) {
  fincgm();
  return 1;
}

void cgm_point(double x, double y, int cmd) { run.add(vdc_words(page_setup(), x, y), cmd); }

// cgm_point with cmd 2 for each point.
void cgm_draw_run(const float *x, const float *y, int n) { run.add_draws(page_setup(), x, y, n); }

// cgm_point with cmd 3 and 2 for each polyline.
void cgm_draw_strokes(const float *x, const float *y, int count, int step) {
  run.add_strokes(page_setup(), x, y, count, step);
}

void cgm_colour(int n, bool changed) {
  if (!changed) return;
  drwcgm(0.0f, 0.0f, 999);
  const unsigned char element[4] = {0x50, 0x81, static_cast<unsigned char>(n), 0};
  file_put(element, 4);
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
    nullptr, nullptr,  nullptr,      nullptr, cgm_draw_run, cgm_draw_strokes,
};
