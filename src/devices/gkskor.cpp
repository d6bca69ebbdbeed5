// Writer of the GKSKOR text metafile.
#include "devices/gkskor.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <string>

#include "core/fmtnum.h"
#include "core/records.h"
#include "core/simd.h"
#include "devices/devtable.h"
#include "devices/outbuf.h"

namespace {

constexpr int kField = 10;
constexpr int kLineFields = kOutbufLine / kField;  // the fields of a whole line

// The fill of the waiting line, where the next field goes.
int waiting_fill() { return g_ivray.outbuf_fill > 0 ? g_ivray.outbuf_fill : 0; }

// One field into a block that continues a line of line characters, broken
// as the line buffer breaks fields passed one by one: a field that would
// pass the end of a line that holds something starts the next line. Every
// field is exactly 10 characters: coordinates are clamped to -0 ..
// 1.9999999 and codes are below 100.
inline void put_field(char *&at, int &line, double v) {
  if (line + kField > kOutbufLine && line > 0) {
    *at++ = '\n';
    line = 0;
  }
  qqfmtf7(at, v);
  at += kField;
  line += kField;
}

// One field of any value through the line buffer.
void field(double v) {
  char text[kFmtMax];
  qqsbuf(text, qqfmtf7(text, v));
}

// The field of a code 0..99 ("%10.7f" of a whole number): the number
// right-aligned in two places, then ".0000000".
struct CodeFields {
  char text[100][kField];
  constexpr CodeFields() : text{} {
    for (int k = 0; k < 100; ++k) {
      text[k][0] = k < 10 ? ' ' : static_cast<char>('0' + k / 10);
      text[k][1] = static_cast<char>('0' + k % 10);
      text[k][2] = '.';
      for (int i = 3; i < kField; ++i) text[k][i] = '0';
    }
  }
};
constexpr CodeFields kCodes;

// A code field (0..99) into a block, broken as put_field breaks.
inline void put_code(char *&at, int &line, int code) {
  if (line + kField > kOutbufLine && line > 0) {
    *at++ = '\n';
    line = 0;
  }
  std::memcpy(at, kCodes.text[code], kField);
  at += kField;
  line += kField;
}

// Room for a few fields, each perhaps after a newline.
constexpr int kFewFields = 8 * (kField + 1);

// A reader tells coordinates from codes by a blank and the digit 0 or 1, so
// a coordinate must stay within 0 .. 1.9999999.
double coordinate(double v) {
  if (!(v >= 0.0)) return 0.0;
  return v > 1.9999999 ? 1.9999999 : v;
}

// Plot coordinates to the unit square of the file (Y up), with the page
// taken from the records once for a run of points.
struct Place {
  double ds = g_xvray.dev_scale;
  double off = g_xvray.cgm_page_off;
  double page_h = static_cast<double>(g_ivray.page_h);
  bool turned = g_ivray.page_orient == 1;

  void map(float x, float y, double &dx, double &dy) const {
    if (turned) {
      dx = (static_cast<double>(y) + off) * ds;
      dy = static_cast<double>(x) * ds;
    } else {
      dx = (static_cast<double>(x) + off) * ds;
      dy = (page_h - static_cast<double>(y)) * ds;
    }
    dx = coordinate(dx);
    dy = coordinate(dy);
  }
};

}  // namespace

void gksini() {
  double w = static_cast<double>(g_ivray.page_w) * g_xvray.plot_scale / 100.0;
  double h = static_cast<double>(g_ivray.page_h) * g_xvray.plot_scale / 100.0;
  if (g_ivray.page_orient == 1) {
    const double t = w;
    w = h;
    h = t;
  }
  const std::string line = qqfmtf(w, kField, 1) + qqfmtf(h, kField, 1);
  qqsbuf(line.c_str(), static_cast<int>(line.size()));
  qqbfnl();
}

// A point's fields (and the command, when it changes) straight into the
// line buffer, in one step.
void gksdrw(float x, float y, int cmd) {
  double dx, dy;
  Place().map(x, y, dx, dy);
  char *at = qqbfroom(kFewFields);
  int line = waiting_fill();
  put_field(at, line, dx);
  put_field(at, line, dy);
  if (cmd != g_ivray.meta_last_cmd) {
    const int code = cmd == 3 ? 3 : 2;
    put_code(at, line, code);
    g_ivray.meta_last_cmd = code;
  }
  qqbflines(at, line);
}

void gksclr(int n) {
  // m = 89 k + r with r in 1..89; index 0 travels as 256.
  const int m = n == 0 ? 256 : n;
  int k = m / 89;
  int r = m % 89;
  if (r == 0) {
    r = 89;
    --k;
  }
  if (k > 4 || 9 + r < 0) {
    // Not an index of the device table: field by field, whatever their length.
    for (int i = 0; i < k; ++i) field(99.0);
    field(9.0 + r);
    return;
  }
  char *at = qqbfroom(kFewFields);
  int line = waiting_fill();
  for (int i = 0; i < k; ++i) put_code(at, line, 99);
  put_code(at, line, 9 + r);
  qqbflines(at, line);
}

void gksfin() {
  char *at = qqbfroom(kFewFields);
  int line = waiting_fill();
  put_code(at, line, 9);
  qqbflines(at, line);
  g_ivray.meta_last_cmd = 0;
}

// ---- the GKSKOR entries of the device table ----

namespace {

void gks_open(int /*code*/) {
  g_xvray.dev_scale = static_cast<float>(1.0 / std::max(g_ivray.page_w, g_ivray.page_h));
  gksini();
}

int gks_close(int /*code*/) {
  gksfin();
  return 1;
}

void gks_point(double x, double y, int cmd) { gksdrw(static_cast<float>(x), static_cast<float>(y), cmd); }

constexpr int kBlockPoints = 400;  // points of a block of gks_draw_run

// The fields of points into a block, the line broken after put_field's rule.
void put_points(const Place &place, const float *x, const float *y, int n, char *&cursor, int &line_fill) {
  char *at = cursor;
  int line = line_fill;
  double dx, dy;
  for (int i = 0; i < n; ++i) {
    place.map(x[i], y[i], dx, dy);
    put_field(at, line, dx);
    put_field(at, line, dy);
  }
  cursor = at;
  line_fill = line;
}

#if defined(__SSE2__)
constexpr bool kFastFields = std::endian::native == std::endian::little;

// q in the low half of each 64-bit lane (q < 2 * 10^7) split as
// qqfmtf7ab takes it, in the low half of the lane: q / 10^4 is
// q * 109951163 >> 40 for every q below 10^8.
inline __m128i split(__m128i q) {
  const __m128i a = _mm_srli_epi64(_mm_mul_epu32(q, _mm_set1_epi64x(109951163)), 40);
  const __m128i b = _mm_sub_epi32(q, _mm_mul_epu32(a, _mm_set1_epi64x(10000)));
  return _mm_or_si128(a, _mm_slli_epi64(b, 16));
}

// The fields of n points, as qqfmtf7 would write them, for qqfmtf7ab: the
// value v of a field times 10^7 rounded to an integer, then split, with
// both coordinates of a point side by side in one vector and the same
// mapping and clamping as Place::map. Returns false when some value needs
// qqfmtf7's exact path (a -0, or a product near a half).
bool scaled_fields(const Place &place, const float *x, const float *y, int n, uint32_t *ab) {
  // Turned: (y + off, x + -0) * ds; upright: (x + off, -y + page_h) * ds,
  // which is (page_h - y) * ds. Adding -0 leaves every value as it is.
  const __m128d flip = place.turned ? _mm_setzero_pd() : _mm_set_pd(-0.0, 0.0);
  const __m128d shift = place.turned ? _mm_set_pd(-0.0, place.off) : _mm_set_pd(place.page_h, place.off);
  const __m128d scale = _mm_set1_pd(place.ds);
  const __m128d top = _mm_set1_pd(1.9999999), zero = _mm_setzero_pd();
  const __m128d ten7 = _mm_set1_pd(1e7), big = _mm_set1_pd(0x1p52);
  const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m128d margin = _mm_set1_pd(0.5 - 0x1p-22);
  __m128d odd = _mm_setzero_pd();
  for (int i = 0; i < n; ++i) {
    const __m128 xy = _mm_unpacklo_ps(_mm_load_ss(x + i), _mm_load_ss(y + i));
    __m128d v = _mm_cvtps_pd(place.turned ? _mm_shuffle_ps(xy, xy, _MM_SHUFFLE(3, 2, 0, 1)) : xy);
    v = _mm_mul_pd(_mm_add_pd(_mm_xor_pd(v, flip), shift), scale);
    // coordinate(): not >= 0 (NaN too) gives +0, above the top the top.
    v = _mm_min_pd(top, _mm_and_pd(v, _mm_cmpge_pd(v, zero)));
    // As qqfmtf7: t = p + 2^52 holds p rounded to an integer in its low
    // bits, and d = p - that integer is exact.
    const __m128d p = _mm_mul_pd(v, ten7);
    const __m128d t = _mm_add_pd(p, big);
    const __m128d d = _mm_and_pd(_mm_sub_pd(p, _mm_sub_pd(t, big)), magnitude);
    // The sign bit of a -0, or all bits where |d| is not below the margin.
    odd = _mm_or_pd(odd, _mm_or_pd(_mm_cmpge_pd(d, margin), v));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(ab + 2 * i),
                     _mm_shuffle_epi32(split(_mm_castpd_si128(t)), _MM_SHUFFLE(3, 3, 2, 0)));
  }
  return _mm_movemask_pd(odd) == 0;
}

// scaled_fields for the first points of a block, four at a time with the
// coordinates in separate vectors, where the processor has the wider
// registers; returns how many points it took.
__attribute__((target("avx2"))) int scaled_fields_avx2(const Place &place, const float *x, const float *y, int n,
                                                       uint32_t *ab, bool &odd) {
  const __m256d ds = _mm256_set1_pd(place.ds), off = _mm256_set1_pd(place.off), ph = _mm256_set1_pd(place.page_h);
  const __m256d top = _mm256_set1_pd(1.9999999), zero = _mm256_setzero_pd();
  const __m256d ten7 = _mm256_set1_pd(1e7), big = _mm256_set1_pd(0x1p52);
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m256d margin = _mm256_set1_pd(0.5 - 0x1p-22);
  // The low halves of the four 64-bit lanes.
  const __m256i low_halves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
  __m256d flags = _mm256_setzero_pd();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d px = _mm256_cvtps_pd(_mm_loadu_ps(x + i)), py = _mm256_cvtps_pd(_mm_loadu_ps(y + i));
    __m256d dx, dy;
    if (place.turned) {
      dx = _mm256_mul_pd(_mm256_add_pd(py, off), ds);
      dy = _mm256_mul_pd(px, ds);
    } else {
      dx = _mm256_mul_pd(_mm256_add_pd(px, off), ds);
      dy = _mm256_mul_pd(_mm256_sub_pd(ph, py), ds);
    }
    __m128i qs[2];
    for (int k = 0; k < 2; ++k) {
      __m256d v = k == 0 ? dx : dy;
      v = _mm256_min_pd(top, _mm256_and_pd(v, _mm256_cmp_pd(v, zero, _CMP_GE_OQ)));
      const __m256d p = _mm256_mul_pd(v, ten7);
      const __m256d t = _mm256_add_pd(p, big);
      const __m256d d = _mm256_and_pd(_mm256_sub_pd(p, _mm256_sub_pd(t, big)), magnitude);
      flags = _mm256_or_pd(flags, _mm256_or_pd(_mm256_cmp_pd(d, margin, _CMP_GE_OQ), v));
      // split() on four lanes.
      const __m256i q = _mm256_castpd_si256(t);
      const __m256i a = _mm256_srli_epi64(_mm256_mul_epu32(q, _mm256_set1_epi64x(109951163)), 40);
      const __m256i b = _mm256_sub_epi32(q, _mm256_mul_epu32(a, _mm256_set1_epi64x(10000)));
      const __m256i split4 = _mm256_or_si256(a, _mm256_slli_epi64(b, 16));
      qs[k] = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(split4, low_halves));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(ab + 2 * i), _mm_unpacklo_epi32(qs[0], qs[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(ab + 2 * i + 4), _mm_unpackhi_epi32(qs[0], qs[1]));
  }
  odd = _mm256_movemask_pd(flags) != 0;
  return i;
}

VELKOR_AVX512_BEGIN
// scaled_fields_avx2 eight points at a time, the last ones under a lane
// mask; takes every point. The same operations on every value: the
// clamp's "not >= 0 gives +0" is a zeroing move under the compare, and the
// -0 test reads the sign bits.
__attribute__((target("avx512f,avx512dq,avx512vl"))) void scaled_fields_avx512(const Place &place, const float *x,
                                                                             const float *y, int n, uint32_t *ab,
                                                                             bool &odd) {
  const __m512d ds = _mm512_set1_pd(place.ds), off = _mm512_set1_pd(place.off), ph = _mm512_set1_pd(place.page_h);
  const __m512d top = _mm512_set1_pd(1.9999999), zero = _mm512_setzero_pd();
  const __m512d ten7 = _mm512_set1_pd(1e7), big = _mm512_set1_pd(0x1p52);
  const __m512d magnitude = _mm512_castsi512_pd(_mm512_set1_epi64(0x7FFFFFFFFFFFFFFF));
  const __m512d margin = _mm512_set1_pd(0.5 - 0x1p-22);
  const __m512i tenth4 = _mm512_set1_epi64(109951163), ten4 = _mm512_set1_epi64(10000);
  __mmask8 flags = 0;
  for (int i = 0; i < n; i += 8) {
    const __mmask8 lanes = n - i >= 8 ? 0xFF : static_cast<__mmask8>((1u << (n - i)) - 1);
    const __m512d px = _mm512_cvtps_pd(_mm256_maskz_loadu_ps(lanes, x + i));
    const __m512d py = _mm512_cvtps_pd(_mm256_maskz_loadu_ps(lanes, y + i));
    __m512d dx, dy;
    if (place.turned) {
      dx = _mm512_mul_pd(_mm512_add_pd(py, off), ds);
      dy = _mm512_mul_pd(px, ds);
    } else {
      dx = _mm512_mul_pd(_mm512_add_pd(px, off), ds);
      dy = _mm512_mul_pd(_mm512_sub_pd(ph, py), ds);
    }
    __m512i s[2];
    for (int k = 0; k < 2; ++k) {
      __m512d v = k == 0 ? dx : dy;
      v = _mm512_min_pd(top, _mm512_maskz_mov_pd(_mm512_cmp_pd_mask(v, zero, _CMP_GE_OQ), v));
      const __m512d p = _mm512_mul_pd(v, ten7);
      const __m512d t = _mm512_add_pd(p, big);
      const __m512d d = _mm512_and_pd(_mm512_sub_pd(p, _mm512_sub_pd(t, big)), magnitude);
      flags |= (_mm512_cmp_pd_mask(d, margin, _CMP_GE_OQ) | _mm512_movepi64_mask(_mm512_castpd_si512(v))) & lanes;
      // split() on eight lanes; the field in the low half of each.
      const __m512i q = _mm512_castpd_si512(t);
      const __m512i a = _mm512_srli_epi64(_mm512_mul_epu32(q, tenth4), 40);
      const __m512i b = _mm512_sub_epi32(q, _mm512_mul_epu32(a, ten4));
      s[k] = _mm512_or_si512(a, _mm512_slli_epi64(b, 16));
    }
    // X of each point in the low half of its 64-bit lane, Y in the high.
    const __m512i xy = _mm512_mask_blend_epi32(0xAAAA, s[0], _mm512_slli_epi64(s[1], 32));
    _mm512_mask_storeu_epi64(ab + 2 * i, lanes, xy);
  }
  odd = flags != 0;
}
VELKOR_AVX512_END

// The digits of sixteen 16-bit values below 10000: hi holds each value's
// thousands and hundreds (in its low and high byte), lo its tens and units.
// Three divisions by ten: the high half of v * 6554 is v / 10 for every v
// below 16384.
__attribute__((target("avx2"), always_inline)) inline void digit_pairs(__m256i v, __m256i &hi, __m256i &lo) {
  const __m256i ten = _mm256_set1_epi16(10), tenth = _mm256_set1_epi16(6554);
  const __m256i q1 = _mm256_mulhi_epu16(v, tenth);
  const __m256i q2 = _mm256_mulhi_epu16(q1, tenth);
  const __m256i q3 = _mm256_mulhi_epu16(q2, tenth);
  const __m256i d0 = _mm256_sub_epi16(v, _mm256_mullo_epi16(q1, ten));
  const __m256i d1 = _mm256_sub_epi16(q1, _mm256_mullo_epi16(q2, ten));
  const __m256i d2 = _mm256_sub_epi16(q2, _mm256_mullo_epi16(q3, ten));
  hi = _mm256_or_si256(q3, _mm256_slli_epi16(d2, 8));
  lo = _mm256_or_si256(d1, _mm256_slli_epi16(d0, 8));
}

// Eight fields (one whole line, 80 characters) at once, each as qqfmtf7ab
// writes it: " d.ddd" from a = ab & 0xFFFF (below 2000) and the four
// digits of b = ab >> 16. Writes six characters past the line.
static_assert(kLineFields == 8);
__attribute__((target("avx2"), always_inline)) inline void eight_fields_avx2(char *out, const uint32_t *ab) {
  // 16-bit lanes a0 b0 a1 b1 ... a7 b7.
  __m256i hi, lo;
  digit_pairs(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(ab)), hi, lo);
  // Each value's four digits in writing order as a 32-bit word; in each
  // 128-bit half the low words hold fields 0 and 1 (4 and 5), the high
  // words fields 2 and 3 (6 and 7), a field's a before its b.
  const __m256i zeros = _mm256_set1_epi8('0');
  const __m256i w01 = _mm256_add_epi8(_mm256_unpacklo_epi16(hi, lo), zeros);
  const __m256i w23 = _mm256_add_epi8(_mm256_unpackhi_epi16(hi, lo), zeros);
  // A field from its eight digits: the blank, a's first digit, the point,
  // the other seven.
  const __m256i first = _mm256_setr_epi8(-1, 0, -1, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1, -1, -1,  //
                                         -1, 0, -1, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1, -1, -1);
  const __m256i second = _mm256_setr_epi8(-1, 8, -1, 9, 10, 11, 12, 13, 14, 15, -1, -1, -1, -1, -1, -1,  //
                                          -1, 8, -1, 9, 10, 11, 12, 13, 14, 15, -1, -1, -1, -1, -1, -1);
  const __m256i marks = _mm256_setr_epi8(' ', 0, '.', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                         ' ', 0, '.', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m256i f[4] = {_mm256_or_si256(_mm256_shuffle_epi8(w01, first), marks),
                        _mm256_or_si256(_mm256_shuffle_epi8(w01, second), marks),
                        _mm256_or_si256(_mm256_shuffle_epi8(w23, first), marks),
                        _mm256_or_si256(_mm256_shuffle_epi8(w23, second), marks)};
  // Field k and field k + 4; each store's last six characters are
  // overwritten by the next.
  for (int k = 0; k < 4; ++k) _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 10 * k), _mm256_castsi256_si128(f[k]));
  for (int k = 0; k < 4; ++k)
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 40 + 10 * k), _mm256_extracti128_si256(f[k], 1));
}

// Whole lines of eight fields, each followed by a newline; returns the end.
__attribute__((target("avx2"))) char *whole_lines_avx2(char *out, const uint32_t *ab, int lines) {
  for (int i = 0; i < lines; ++i, ab += kLineFields) {
    eight_fields_avx2(out, ab);
    out[kOutbufLine] = '\n';
    out += kOutbufLine + 1;
  }
  return out;
}

VELKOR_AVX512_BEGIN
// For whole_lines_avx512: where each character of a line comes from. The
// digits of a line's sixteen values (eight fields) sit in two registers:
// the thousands and hundreds of value m in bytes 2m and 2m + 1 of the
// first, its tens and units in bytes 2m and 2m + 1 of the second (picked
// as 64 + 2m and 65 + 2m). Characters 0..63 and 64..79 of the line, then
// its newline, are picked from them; the blanks, points and the newline
// come from marks.
struct LinePicks {
  unsigned char from[128];
  char marks[128];
  std::uint64_t digit[2];  // the characters that are digits
  constexpr LinePicks() : from{}, marks{}, digit{} {
    for (int p = 0; p < 128; ++p) {
      const int f = p / kField, c = p % kField, m = 2 * f + (c >= 6 ? 1 : 0);
      if (p > kOutbufLine) continue;
      if (p == kOutbufLine) {
        marks[p] = '\n';
      } else if (c == 0 || c == 2) {
        marks[p] = c == 0 ? ' ' : '.';
      } else {
        const int k = c >= 6 ? c - 6 : (c == 1 ? 0 : c - 2);  // 0..3: thousands .. units
        from[p] = static_cast<unsigned char>(k < 2 ? 2 * m + k : 64 + 2 * m + (k - 2));
        digit[p / 64] |= std::uint64_t{1} << (p % 64);
      }
    }
  }
};
constexpr LinePicks kLinePicks;

// The text of a line of eight fields from their values v (as
// eight_fields_avx2 takes them): characters 0..63 in head, 64..79 and the
// newline in the low bytes of tail. The digits from digit_pairs, then two
// byte picks.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"), always_inline)) inline void line_text(
    __m256i v, __m512i &head, __m512i &tail) {
  const __m256i zeros = _mm256_set1_epi8('0');
  __m256i hi, lo;
  digit_pairs(v, hi, lo);
  const __m512i first = _mm512_castsi256_si512(_mm256_add_epi8(hi, zeros));
  const __m512i second = _mm512_castsi256_si512(_mm256_add_epi8(lo, zeros));
  head = _mm512_or_si512(_mm512_maskz_permutex2var_epi8(kLinePicks.digit[0], first,
                                                        _mm512_loadu_si512(kLinePicks.from), second),
                         _mm512_loadu_si512(kLinePicks.marks));
  tail = _mm512_or_si512(_mm512_maskz_permutex2var_epi8(kLinePicks.digit[1], first,
                                                        _mm512_loadu_si512(kLinePicks.from + 64), second),
                         _mm512_loadu_si512(kLinePicks.marks + 64));
}

// whole_lines_avx2 with the byte permutes of AVX-512 VBMI: each line in
// two stores (the second of the last 16 characters and the newline only).
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))) char *whole_lines_avx512(char *out,
                                                                                      const uint32_t *ab,
                                                                                      int lines) {
  for (int i = 0; i < lines; ++i, ab += kLineFields) {
    __m512i head, tail;
    line_text(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(ab)), head, tail);
    _mm512_storeu_si512(out, head);
    _mm512_mask_storeu_epi8(out + 64, (std::uint64_t{1} << (kOutbufLine + 1 - 64)) - 1, tail);
    out += kOutbufLine + 1;
  }
  return out;
}

// The first n fields (1..8) of a line's text at out, exactly their
// characters; reads the values of those n only.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))) void some_fields_avx512(char *out,
                                                                                     const uint32_t *ab, int n) {
  __m512i head, tail;
  line_text(_mm256_maskz_loadu_epi32(static_cast<__mmask8>((1u << n) - 1), ab), head, tail);
  const int chars = n * kField;
  _mm512_mask_storeu_epi8(out, chars >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << chars) - 1, head);
  if (chars > 64) _mm512_mask_storeu_epi8(out + 64, (std::uint64_t{1} << (chars - 64)) - 1, tail);
}
VELKOR_AVX512_END

// Whether the byte permutes of whole_lines_avx512 are there.
bool has_vbmi() {
  static const bool vbmi = __builtin_cpu_supports("avx512vbmi");
  return vbmi;
}

// put_points for the common case; writes nothing and returns false when
// some value needs the exact path.
bool put_points_fast(const Place &place, const float *x, const float *y, int n, char *&at, int &line) {
  uint32_t ab[2 * kBlockPoints];
  bool odd = false;
  if (qqsimd() >= kSimdAvx512) {
    scaled_fields_avx512(place, x, y, n, ab, odd);
    if (odd) return false;
  } else {
    const int wide = qqsimd() >= kSimdAvx2 ? scaled_fields_avx2(place, x, y, n, ab, odd) : 0;
    if (odd || !scaled_fields(place, x + wide, y + wide, n - wide, ab + 2 * wide)) return false;
  }
  gksfields(ab, 2 * n, at, line, qqsimd() >= kSimdAvx2);
  return true;
}
#else
constexpr bool kFastFields = false;
bool put_points_fast(const Place &, const float *, const float *, int, char *&, int &) { return false; }
#endif

// The draws go to the line buffer in blocks of many points; only the first
// may carry the draw command, when the last command was not a draw.
void gks_draw_run(const float *x, const float *y, int n) {
  if (n <= 0) return;
  // Two fields a point and the command, each perhaps after a newline.
  constexpr int kRoom = (kBlockPoints * 2 + 1) * (kField + 1);
  static_assert(kRoom <= kOutbufRoom);
  const Place place;
  const bool fast = kFastFields && qqsimd() >= kSimdSse2;
  char *at = qqbfroom(kRoom);
  int line = waiting_fill();
  double dx, dy;
  place.map(x[0], y[0], dx, dy);
  put_field(at, line, dx);
  put_field(at, line, dy);
  if (g_ivray.meta_last_cmd != 2) {
    put_code(at, line, 2);
    g_ivray.meta_last_cmd = 2;
  }
  for (int i = 1; i < n;) {
    const int m = std::min(n - i, kBlockPoints - 1);
    if (!fast || !put_points_fast(place, x + i, y + i, m, at, line))
      put_points(place, x + i, y + i, m, at, line);
    i += m;
    if (i < n) {
      qqbflines(at, line);
      at = qqbfroom(kRoom);
    }
  }
  qqbflines(at, line);
}

void gks_colour(int n, bool changed) {
  if (changed) gksclr(n);
}

}  // namespace

// Boxes are hatched by the funnel.
// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kGkskorDevice = {
    .family = "GKSKOR",
    .open = gks_open,
    .close = gks_close,
    .finish = nullptr,
    .point = gks_point,
    .fill_box = nullptr,
    .colour = gks_colour,
    .erase = nullptr,
    .flush = nullptr,
    .new_page = nullptr,
    .load_table = nullptr,
    .line_attr = nullptr,
    .text_char = nullptr,
    .font = nullptr,
    .draw_run = gks_draw_run,
};

void gksfields(const uint32_t *ab, int n, char *&cursor, int &line_fill, bool wide) {
  // The cursor in locals: the character stores could otherwise change it.
  char *at = cursor;
  int line = line_fill;
  int j = 0;
  for (;;) {
    // Whole lines: kLineFields fields fill a line that holds nothing, and a
    // newline comes before the field that follows.
#if defined(__SSE2__)
    if (wide && line == 0 && n - j >= kLineFields) {
      const int lines = (n - j) / kLineFields;
      at = qqsimd() >= kSimdAvx512 && has_vbmi() ? whole_lines_avx512(at, ab + j, lines)
                                                 : whole_lines_avx2(at, ab + j, lines);
      j += lines * kLineFields;
      if (j == n) {
        --at;  // no newline after the last field
        line = kOutbufLine;
        break;
      }
    }
#else
    (void)wide;
#endif
    if (j == n) break;
    // A field that would pass the end of a line that holds something
    // starts the next one.
    const int take = std::min((kOutbufLine - line) / kField, n - j);
#if defined(__SSE2__)
    if (wide && take > 0 && qqsimd() >= kSimdAvx512 && has_vbmi()) {
      some_fields_avx512(at, ab + j, take);
      j += take;
      at += take * kField;
    } else
#endif
    {
      for (const int end = j + take; j < end; ++j, at += kField) qqfmtf7ab(at, ab[j]);
    }
    line += take * kField;
    if (j == n) break;
    *at++ = '\n';
    line = 0;
  }
  cursor = at;
  line_fill = line;
}

