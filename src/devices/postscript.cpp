// PostScript header, prolog and polylines.
#include "devices/postscript.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "core/fmtnum.h"
#include "core/records.h"
#include "core/simd.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/outbuf.h"
#include "devices/polyrun.h"
#include "velkor.h"

namespace {

// PostScript points per device unit; the prolog's procedure cm says the same.
constexpr double kPointsPerUnit = 0.14226378;

// The prolog: the procedures every later record of the file calls. Written
// line by line as they stand; none of them is ever used as a format.
constexpr const char *kProlog[] = {
    "%%EndComments",
    "2 setlinecap 2 setlinejoin",
    "/cm {0.14226378 mul} def /rgb {255 div} def /lc 1 string def",
    "/u  { /y exch cm def /x exch cm def newpath  x y moveto } def",
    "/d  { /y exch cm def /x exch cm def x y lineto } def",
    "/p  { stroke } def",
    "/e { /b exch rgb def /g exch rgb def",
    " /r exch rgb def /v exch cm def /w exch cm def /y exch cm def",
    " /x exch cm def gsave r g b setrgbcolor newpath x y moveto",
    " w y lineto w v lineto x v lineto closepath fill grestore } def",
    "/f { /b exch rgb def /g exch rgb def",
    " /r exch rgb def r g b setrgbcolor } def",
    "/text { /c1 exch def /a exch def /y exch cm def /x exch cm def",
    " /Name exch def gsave x y moveto x y translate a rotate c1 0 gt",
    " { Name stringwidth 2 div neg exch 2 div neg exch rmoveto }",
    " {} ifelse Name show grestore } def /font { /h exch def",
    " /s exch def s findfont h scalefont setfont } def",
    "/c { /a exch def /y exch cm def /x exch cm def /i exch def",
    " gsave x y moveto x y translate a rotate lc 0 i put lc",
    " stringwidth 2 div neg exch 2 div neg exch rmoveto lc show",
    " grestore } def",
    "/sec { /b exch rgb def /g exch rgb def /r exch rgb def",
    " /a2 exch def /a exch def /r2 exch cm def /r1 exch cm def",
    " /y exch cm def /x exch cm def gsave r g b setrgbcolor newpath",
    " x y r1 a a2 arc x y r2 a2 a arcn closepath fill grestore } def",
    "/Reencsmalldict 12 dict def",
    "/ReEncodeSmall",
    "{ Reencsmalldict begin",
    "  /NewCodesAndNames exch def",
    "  /NewFontName exch def",
    "  /BaseFontName exch def",
    "  /BaseFontDict",
    "  BaseFontName findfont def",
    "  /NewFont BaseFontDict",
    "  maxlength dict def",
    "  BaseFontDict",
    "  { exch dup /FID ne",
    "    { dup /Encoding eq",
    "      { exch dup length array copy",
    "        NewFont 3 1 roll put",
    "      }",
    "      { exch NewFont 3 1 roll put",
    "      } ifelse",
    "      }",
    "      {pop pop} ifelse",
    "    } forall",
    "    NewFont",
    "    /FontName NewFontName put",
    "    NewCodesAndNames aload pop",
    "    NewCodesAndNames",
    "    length 2 idiv",
    "    { NewFont /Encoding get",
    "    3 1 roll put  } repeat",
    "    NewFontName NewFont",
    "    definefont pop end } def",
    " /GermanVec [ 8#177 /Adieresis",
    " 8#200 /Odieresis 8#201 /Udieresis 8#202 /adieresis",
    " 8#203 /odieresis 8#204 /udieresis 8#205 /germandbls",
    " 8#206 /Aring     8#207 /Oslash    8#210 /AE",
    " 8#211 /aring     8#212 /oslash    8#213 /ae",
    " 8#214 /Ntilde    8#215 /ntilde    8#216 /Ccedilla",
    " 8#217 /ccedilla  8#220 /Edieresis 8#221 /Idieresis",
    " 8#222 /edieresis 8#223 /idieresis 8#224 /Aacute",
    " 8#225 /Eacute    8#226 /Iacute    8#227 /Oacute",
    " 8#230 /Uacute    8#231 /aacute    8#232 /eacute",
    " 8#233 /iacute    8#234 /oacute    8#235 /uacute",
    " 8#236 /Agrave    8#237 /Egrave    8#240 /Igrave",
    " 8#241 /Ograve    8#242 /Ugrave    8#243 /agrave",
    " 8#244 /egrave    8#245 /igrave    8#246 /ograve",
    " 8#247 /ugrave      8#250 /Acircumflex 8#251 /Ecircumflex",
    " 8#252 /Icircumflex 8#253 /Ocircumflex 8#254 /Ucircumflex",
    " 8#255 /acircumflex 8#256 /ecircumflex 8#257 /icircumflex",
    " 8#260 /ocircumflex 8#261 /ucircumflex ] def",
};

PolylineRun run;         // the polyline being collected

// A landscape page is turned on the PostScript page unless the page
// orientation is fixed (NONE).
bool turned() {
  return g_ivray.page_h < g_ivray.page_w && g_ivray.page_orient != 2;
}

// Device coordinate of a position: v + 0.5 truncated, saturated to 32 bits
// so that no position can wrap (qqdrnd, inline: it is taken for every
// coordinate). Testing v + 0.5 itself against the range gives the same
// result as testing its truncation.
inline int32_t round_unit(double v) {
  const double r = v + 0.5;
  if (!(r >= -2147483648.0)) return INT32_MIN;
  if (r >= 2147483648.0) return INT32_MAX;
  return static_cast<int32_t>(r);
}

// One blank-ended token into the line buffer; a token that would pass the
// end of the line starts a new one.
void put_token(const char *token, int len) {
  if (g_ivray.outbuf_fill + len > g_ivray.outbuf_reclen) qqbfnl();
  qqsbuf(token, len);
}

// The tokens "v d " of the numbers below kDrawTokenMax in memory order,
// with the length of "v " in the top byte: a point takes "x " from the
// token of x and "y d " from that of y.
constexpr uint32_t kDrawTokenMax = 10000;
// Units below this have no bit from 2^13 up, so that the bits of many can
// be tested at once.
constexpr uint32_t kSmallUnit = 1u << 13;
static_assert(kSmallUnit <= kDrawTokenMax);
constexpr std::array<uint64_t, kDrawTokenMax> kDrawTokens = [] {
  std::array<uint64_t, kDrawTokenMax> table{};
  for (uint32_t v = 0; v < kDrawTokenMax; ++v) {
    char text[8] = {};
    int len = 0;
    for (uint32_t r = v; r > 0 || len == 0; r /= 10) ++len;
    for (uint32_t r = v, k = len; k-- > 0; r /= 10) text[k] = static_cast<char>('0' + r % 10);
    text[len] = ' ';
    text[len + 1] = 'd';
    text[len + 2] = ' ';
    text[7] = static_cast<char>(len + 1);
    uint64_t token = 0;
    for (int k = 7; k >= 0; --k) token = token << 8 | static_cast<unsigned char>(text[k]);
    table[v] = token;
  }
  return table;
}();

// Paths are written straight into the output buffer's room, token by
// token under the rule of put_token: a token that would pass the end of
// the line starts a new one. Integers are written without the padding of
// "%5d", which the token rule would drop anyway. The text becomes the
// buffer's at flush; nothing else may write to the buffer before.
class PathBlock {
 public:
  PathBlock() = default;
  PathBlock(const PathBlock &) = delete;
  PathBlock &operator=(const PathBlock &) = delete;
  ~PathBlock() { flush(); }

  // "x y u " for the first point of a path, "x y d " for the others, "p ":
  // the points held followed by more, at most PolylineRun::kRunMax in all.
  // small: every number of more is known to be below 2^13.
  void path(const DevicePoint *held, int nheld, const DevicePoint *more, int nmore, bool small = false) {
    reserve((nheld + nmore) * kPointMax + 2 * kTokenMax);
    if (nheld == 0) {
      held = more;
      nheld = nmore;
      nmore = 0;
    }
    if (nheld > 0) {
      draws(held, 1);
      at_[-2] = 'u';  // the first point's "x y d " made "x y u "
      draws(held + 1, nheld - 1);
    }
    if (small && std::endian::native == std::endian::little)
      table_draws(more, nmore);
    else
      draws(more, nmore);
    put(kPathEnd, 2);
  }

  // The text written so far becomes the output buffer's; its last line is
  // the new waiting line.
  void flush() {
    if (!at_) return;
    qqbflines(at_, static_cast<int>(line_ ? at_ - line_ : fill_ + (at_ - start_)));
    at_ = nullptr;
  }

 private:
  // Room for n more characters; the text so far is handed on first when it
  // lacks it.
  void reserve(int n) {
    if (at_ && end_ - at_ >= n) return;
    flush();
    start_ = at_ = qqbfroom(kRoom);
    end_ = at_ + kRoom;
    fill_ = g_ivray.outbuf_fill > 0 ? g_ivray.outbuf_fill : 0;
    line_ = nullptr;
    left_ = kOutbufLine - fill_;
  }

  // Ends the line.
  void newline() {
    *at_++ = '\n';
    line_ = at_;
    left_ = kOutbufLine;
  }

  // A token of len characters (its blank last) from text, which holds 16.
  void put(const char *text, int len) {
    if (len > left_) newline();
    std::memcpy(at_, text, 16);
    at_ += len;
    left_ -= len;
  }

  // "x y d " for each point. Where both numbers are below kDrawTokenMax,
  // the tokens from the table.
  void draws(const DevicePoint *p, int n) {
    if (std::endian::native == std::endian::little && all_in_table(p, n)) {
      table_draws(p, n);
      return;
    }
    for (const DevicePoint *end = p + n; p != end; ++p) {
      const auto ux = static_cast<uint32_t>(p->x), uy = static_cast<uint32_t>(p->y);
      if (std::endian::native == std::endian::little && ux < kDrawTokenMax && uy < kDrawTokenMax) {
        table_draws(p, 1);
      } else {
        char token[16] = {};
        put(token, qqfmtib(token, p->x));
        put(token, qqfmtib(token, p->y));
        put(kDrawEnd, 2);
      }
    }
  }

  // True when every number of the points is below kSmallUnit (which is
  // below kDrawTokenMax): then none has a bit from 2^13 up. One pass
  // without branches, so that the loop of table_draws needs no tests;
  // larger numbers are rare enough for the loop that tests each point.
  static bool all_in_table(const DevicePoint *p, int n) {
    static_assert(sizeof(DevicePoint) == 2 * sizeof(int32_t));
    const auto *v = reinterpret_cast<const int32_t *>(p);
    uint32_t bits = 0;
    for (int i = 0; i < 2 * n; ++i) bits |= static_cast<uint32_t>(v[i]);
    return bits < kSmallUnit;
  }

  // "x y d " for points whose numbers are all below kDrawTokenMax; the
  // tokens in memory order of a little-endian machine. A point that fits
  // the line is two table reads and two stores (the x token's "d " is
  // overwritten); in the one that passes its end, the line ends before the
  // first token that does.
  void table_draws(const DevicePoint *p, int n) {
    const uint64_t *tokens = kDrawTokens.data();
    char *at = at_;
    int left = left_;
    for (const DevicePoint *end = p + n; p != end; ++p) {
      const uint64_t tx = tokens[static_cast<uint32_t>(p->x)], ty = tokens[static_cast<uint32_t>(p->y)];
      const auto lx = static_cast<int>(tx >> 56), ly = static_cast<int>(ty >> 56);
      if (lx + ly + 2 <= left) {
        std::memcpy(at, &tx, 8);
        std::memcpy(at + lx, &ty, 8);
        at += lx + ly + 2;
        left -= lx + ly + 2;
        continue;
      }
      const int len = lx + ly + 2;
      int b;  // where the line ends
      if (lx > left) {
        b = 0;
        at[0] = '\n';
        std::memcpy(at + 1, &tx, 8);
        std::memcpy(at + 1 + lx, &ty, 8);
      } else if (lx + ly > left) {
        b = lx;
        std::memcpy(at, &tx, 8);
        at[lx] = '\n';
        std::memcpy(at + lx + 1, &ty, 8);
      } else {
        b = lx + ly;
        std::memcpy(at, &tx, 8);
        std::memcpy(at + lx, &ty, 8);
        std::memcpy(at + b, "\nd ", 3);
      }
      line_ = at + b + 1;
      at += len + 1;
      left = kOutbufLine - (len - b);
    }
    at_ = at;
    left_ = left;
  }

  // The closing tokens, with the 16 characters put reads.
  static constexpr char kDrawEnd[17] = "d               ";
  static constexpr char kPathEnd[17] = "p               ";
  // The most characters of a point ("x y d " of 32-bit numbers) with a
  // line end before each of its tokens, and of a token.
  static constexpr int kTokenMax = 12 + 1;
  static constexpr int kPointMax = 3 * kTokenMax;
  // Room asked of the buffer at once: a full run of points and more.
  static constexpr int kRoom = 8192;
  static_assert(kRoom >= PolylineRun::kRunMax * kPointMax + 2 * kTokenMax && kRoom <= kOutbufRoom);
  // Writing needs up to 16 characters of scratch past the text.
  static_assert(kOutbufSlack >= 16);

  char *at_ = nullptr;     // the next character; null before the first path and after flush
  char *start_ = nullptr;  // the start of the room, after the waiting line
  char *end_ = nullptr;    // the end of the room
  int fill_ = 0;           // characters of the waiting line before the room
  char *line_ = nullptr;   // the start of the line after the last line end written, if any
  int left_ = 0;           // characters the current line has room for
};

void write_run(const DevicePoint *points, int n) {
  PathBlock block;
  block.path(points, n, nullptr, 0);
  block.flush();
}

}  // namespace

void inipsc(FILE *stream) {
  run.reset();
  if (!stream) return;
  const VelIvray &iv = g_ivray;
  const bool landscape = turned();

  // Page margin in device units.
  long long ma = 150, mb = 200;
  if (iv.hworig_set == 1) {
    ma = 2LL * iv.hworig_x;
    mb = 2LL * iv.hworig_y;
  }
  const double w = landscape ? iv.page_h : iv.page_w;
  const double h = landscape ? iv.page_w : iv.page_h;
  const double extent = static_cast<double>(g_xvray.dev_scale) * g_xvray.plot_scale;
  const double k = kPointsPerUnit;
  const double scale = g_xvray.plot_scale;

  // Numbers go through qqfmtf, which writes a decimal point in any locale.
  std::string text = "%!PS-Adobe-2.0\n";
  text += "%%BoundingBox: ";
  for (double v : {ma * k, mb * k, (w * extent + ma) * k, (h * extent + mb) * k}) {
    text += ' ';
    text += qqfmtf(v, 10, 2);
  }
  text += "\n";
  text += "%%Creator: VELKOR ";
  text += ' ';
  text += qqfmtf(getver(), 4, 1);
  text += landscape ? " L\n" : " P\n";
  text += "%%CreationDate:";
  text += std::string(" ") + dddate() + " , " + ddtime() + "\n";
  for (const char *line : kProlog) {
    text += line;
    text += '\n';
  }

  char origin[64] = "  150 cm   200 cm translate 5 cm setlinewidth";
  if (iv.hworig_set == 1)
    std::snprintf(origin, sizeof origin, "%5lld cm %5lld %s", ma, mb,
                  "cm translate 5 cm setlinewidth");
  text += origin;
  text += ' ';
  text += qqfmtf(scale, 10, 6);
  text += qqfmtf(scale, 10, 6);
  text += " scale\n";

  // Colour PostScript shows the picture on the screen's black background.
  if (iv.device == 502 && iv.screen_mode != 2) {
    const double ds = g_xvray.dev_scale;
    const int32_t ph = round_unit(iv.page_h * ds);
    const int32_t pw = round_unit(iv.page_w * ds);
    char fill[64];
    if (landscape)
      std::snprintf(fill, sizeof fill, "0 0 %d %d 0 0 0 e \n", ph, pw);
    else
      std::snprintf(fill, sizeof fill, "0 %d %d 0 0 0 0 e \n", ph, pw);
    text += fill;
  }
  std::fputs(text.c_str(), stream);
}

void drwpsc(float x, float y, int cmd) {
  run.add(round_unit(x), round_unit(y), cmd, write_run);
}

void finpsc() {
  drwpsc(0.0f, 0.0f, 999);
  qpsbuf("showpage ", 9);
}

void qpsbuf(const char *text, int n) {
  if (!text || n <= 0) return;
  int start = 0;
  for (int i = 0; i < n && text[i] != '\0'; ++i) {
    if (text[i] != ' ') continue;
    const int len = i - start + 1;  // the token with its blank
    if (len > 1) put_token(text + start, len);
    start = i + 1;
  }
}

// ---- the PostScript entries of the device table ----

namespace {

constexpr int kPsMin = INT32_MIN, kPsMax = INT32_MAX;  // 32-bit; "%5d" is a minimum width

double ds() { return g_xvray.dev_scale; }
double ph() { return g_ivray.page_h; }

int mod256(int v) {
  const int r = v % 256;
  return r < 0 ? r + 256 : r;
}

double clamp_unit(double v) {
  if (!(v >= kPsMin)) return kPsMin;
  return v > kPsMax ? kPsMax : v;
}

void put_tokens(const std::string &text) { qpsbuf(text.c_str(), static_cast<int>(text.size())); }

void ps_open(int /*code*/) {
  const double pw = g_ivray.page_w, ph = g_ivray.page_h;
  const bool land = ph < pw;
  const bool fixed = g_ivray.hwpage_set == 1;
  const double a = fixed ? 2.0 * g_ivray.hwpage_w : 3900.0;
  const double b = fixed ? 2.0 * g_ivray.hwpage_h : 5600.0;
  double h = (land && g_ivray.page_orient != 2) ? std::min(a / ph, b / pw) : std::min(a / pw, b / ph);
  if (g_ivray.scale_mode == 0) h = std::min(h, 2.0 * g_xvray.plot_scale);
  g_xvray.dev_scale = fixed ? static_cast<float>(h) : kPsFixedScale;
  // The effective factor of this run; velfin gives the program its own back.
  g_xvray.plot_scale = static_cast<float>(h / g_xvray.dev_scale);
  inipsc(g_control.meta_file);
}

int ps_close(int /*code*/) {
  finpsc();
  return 1;
}

void ps_point(double x, double y, int cmd) {
  double px, py;
  if (turned()) {
    px = y * ds();
    py = x * ds();
  } else {
    px = x * ds();
    py = (ph() - y) * ds();
  }
  drwpsc(static_cast<float>(clamp_unit(px)), static_cast<float>(clamp_unit(py)), cmd);
}

// The same turn, scale, clamp and rounding as ps_point, for n points with
// the page taken once.
struct Units {
  double s = ds(), h = ph();
  bool turn = turned();
};

// Each returns the bits of all units written, or-ed together.
uint32_t to_units_plain(const Units &u, const float *x, const float *y, int n, DevicePoint *out) {
  uint32_t bits = 0;
  for (int i = 0; i < n; ++i) {
    const double px = u.turn ? y[i] * u.s : x[i] * u.s;
    const double py = u.turn ? x[i] * u.s : (u.h - y[i]) * u.s;
    out[i] = {round_unit(static_cast<float>(clamp_unit(px))), round_unit(static_cast<float>(clamp_unit(py)))};
    bits |= static_cast<uint32_t>(out[i].x) | static_cast<uint32_t>(out[i].y);
  }
  return bits;
}

#if defined(__SSE2__)
// to_units_plain with both coordinates of a point side by side in one
// vector. Turned: (y, x) * s; upright: (x + -0, -y + h) * s, which is
// (x, h - y) * s.
uint32_t to_units_sse2(const Units &u, const float *x, const float *y, int n, DevicePoint *out) {
  const __m128d flip = u.turn ? _mm_setzero_pd() : _mm_set_pd(-0.0, 0.0);
  const __m128d shift = u.turn ? _mm_set1_pd(-0.0) : _mm_set_pd(u.h, -0.0);
  const __m128d scale = _mm_set1_pd(u.s);
  const __m128d low = _mm_set1_pd(kPsMin), high = _mm_set1_pd(kPsMax);
  const __m128d half = _mm_set1_pd(0.5), over = _mm_set1_pd(2147483648.0);
  __m128i bits = _mm_setzero_si128();
  for (int i = 0; i < n; ++i) {
    const __m128 xy = _mm_unpacklo_ps(_mm_load_ss(x + i), _mm_load_ss(y + i));
    __m128d v = _mm_cvtps_pd(u.turn ? _mm_shuffle_ps(xy, xy, _MM_SHUFFLE(3, 2, 0, 1)) : xy);
    v = _mm_mul_pd(_mm_add_pd(_mm_xor_pd(v, flip), shift), scale);
    // clamp_unit: not >= the least (NaN too) gives the least.
    const __m128d in = _mm_cmpge_pd(v, low);
    v = _mm_min_pd(high, _mm_or_pd(_mm_and_pd(in, v), _mm_andnot_pd(in, low)));
    // round_unit of the float: the truncation gives INT32_MIN below the
    // range, and its complement is INT32_MAX above it.
    const __m128d r = _mm_add_pd(_mm_cvtps_pd(_mm_cvtpd_ps(v)), half);
    const __m128i above = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpge_pd(r, over)), _MM_SHUFFLE(3, 3, 2, 0));
    const __m128i units = _mm_xor_si128(_mm_cvttpd_epi32(r), above);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), units);
    bits = _mm_or_si128(bits, units);
  }
  bits = _mm_or_si128(bits, _mm_srli_epi64(bits, 32));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(bits));
}

// to_units_plain for four points, with the coordinates in separate
// vectors, where the processor has the wider registers: the x and the y
// units. round_unit's saturation above is the truncation of
// min(r, INT32_MAX); below, r is at least INT32_MIN + 0.5 after the clamp.
__attribute__((target("avx2"), always_inline)) inline void units_avx2(const Units &u, __m128 fx, __m128 fy,
                                                                      __m128i units[2]) {
  const __m256d s = _mm256_set1_pd(u.s), h = _mm256_set1_pd(u.h);
  const __m256d low = _mm256_set1_pd(kPsMin), high = _mm256_set1_pd(kPsMax), half = _mm256_set1_pd(0.5);
  const __m256d px = _mm256_cvtps_pd(fx), py = _mm256_cvtps_pd(fy);
  __m256d ux, uy;
  if (u.turn) {
    ux = _mm256_mul_pd(py, s);
    uy = _mm256_mul_pd(px, s);
  } else {
    ux = _mm256_mul_pd(px, s);
    uy = _mm256_mul_pd(_mm256_sub_pd(h, py), s);
  }
  for (int c = 0; c < 2; ++c) {
    __m256d v = c == 0 ? ux : uy;
    v = _mm256_min_pd(high, _mm256_blendv_pd(low, v, _mm256_cmp_pd(v, low, _CMP_GE_OQ)));
    const __m256d r = _mm256_add_pd(_mm256_cvtps_pd(_mm256_cvtpd_ps(v)), half);
    units[c] = _mm256_cvttpd_epi32(_mm256_min_pd(r, high));
  }
}

// Four points at a time; the last ones padded with copies of the last.
__attribute__((target("avx2"))) uint32_t to_units_avx2(const Units &page, const float *x, const float *y, int n,
                                                       DevicePoint *out) {
  const Units u = page;  // a copy, which the stores to out cannot touch
  __m128i bits = _mm_setzero_si128();
  __m128i units[2];
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    units_avx2(u, _mm_loadu_ps(x + i), _mm_loadu_ps(y + i), units);
    bits = _mm_or_si128(bits, _mm_or_si128(units[0], units[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi32(units[0], units[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 2), _mm_unpackhi_epi32(units[0], units[1]));
  }
  if (i < n) {
    const int k = n - i;
    float tx[4], ty[4];
    for (int j = 0; j < 4; ++j) {
      tx[j] = x[i + std::min(j, k - 1)];
      ty[j] = y[i + std::min(j, k - 1)];
    }
    units_avx2(u, _mm_loadu_ps(tx), _mm_loadu_ps(ty), units);
    bits = _mm_or_si128(bits, _mm_or_si128(units[0], units[1]));
    DevicePoint last[4];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(last), _mm_unpacklo_epi32(units[0], units[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(last + 2), _mm_unpackhi_epi32(units[0], units[1]));
    std::memcpy(out + i, last, static_cast<size_t>(k) * sizeof *last);
  }
  bits = _mm_or_si128(bits, _mm_srli_si128(bits, 8));
  bits = _mm_or_si128(bits, _mm_srli_si128(bits, 4));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(bits));
}

VELKOR_AVX512_BEGIN
// units_avx2's clamp and rounding for eight values in one register of
// doubles.
__attribute__((target("avx512f,avx512dq,avx512vl"), always_inline)) inline __m256i unit_avx512(__m512d v) {
  const __m512d low = _mm512_set1_pd(kPsMin), high = _mm512_set1_pd(kPsMax);
  v = _mm512_min_pd(high, _mm512_mask_mov_pd(low, _mm512_cmp_pd_mask(v, low, _CMP_GE_OQ), v));
  const __m512d r = _mm512_add_pd(_mm512_cvtps_pd(_mm512_cvtpd_ps(v)), _mm512_set1_pd(0.5));
  return _mm512_cvttpd_epi32(_mm512_min_pd(r, high));
}

// Eight points as units_avx2 makes them, x and y side by side in file
// order.
__attribute__((target("avx512f,avx512dq,avx512vl"), always_inline)) inline __m512i eight_units_avx512(const Units &u,
                                                                                                    __m256 fx,
                                                                                                    __m256 fy) {
  const __m512d s = _mm512_set1_pd(u.s);
  const __m512d px = _mm512_cvtps_pd(fx), py = _mm512_cvtps_pd(fy);
  const __m512d ux = u.turn ? _mm512_mul_pd(py, s) : _mm512_mul_pd(px, s);
  const __m512d uy = u.turn ? _mm512_mul_pd(px, s) : _mm512_mul_pd(_mm512_sub_pd(_mm512_set1_pd(u.h), py), s);
  const __m512i pairs = _mm512_set_epi32(23, 7, 22, 6, 21, 5, 20, 4, 19, 3, 18, 2, 17, 1, 16, 0);
  return _mm512_permutex2var_epi32(_mm512_castsi256_si512(unit_avx512(ux)), pairs,
                                   _mm512_castsi256_si512(unit_avx512(uy)));
}

// Eight points at a time, the last few under a lane mask.
__attribute__((target("avx512f,avx512dq,avx512vl"))) uint32_t to_units_avx512(const Units &page, const float *x,
                                                                              const float *y, int n,
                                                                              DevicePoint *out) {
  const Units u = page;  // a copy, which the stores to out cannot touch
  __m512i bits = _mm512_setzero_si512();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m512i w = eight_units_avx512(u, _mm256_loadu_ps(x + i), _mm256_loadu_ps(y + i));
    _mm512_storeu_si512(out + i, w);
    bits = _mm512_or_si512(bits, w);
  }
  if (i < n) {
    const int k = n - i;
    const auto lanes = static_cast<__mmask8>((1u << k) - 1);
    const auto words = static_cast<__mmask16>((1u << (2 * k)) - 1);
    const __m512i w = eight_units_avx512(u, _mm256_maskz_loadu_ps(lanes, x + i), _mm256_maskz_loadu_ps(lanes, y + i));
    _mm512_mask_storeu_epi32(out + i, words, w);
    bits = _mm512_or_si512(bits, _mm512_maskz_mov_epi32(words, w));
  }
  const __m256i b8 = _mm256_or_si256(_mm512_maskz_extracti64x4_epi64(0xFF, bits, 0),
                                     _mm512_maskz_extracti64x4_epi64(0xFF, bits, 1));
  __m128i b4 = _mm_or_si128(_mm256_castsi256_si128(b8), _mm256_extracti128_si256(b8, 1));
  b4 = _mm_or_si128(b4, _mm_srli_si128(b4, 8));
  b4 = _mm_or_si128(b4, _mm_srli_si128(b4, 4));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(b4));
}
VELKOR_AVX512_END
#endif

// The points in device units; returns the bits of all units, or-ed.
uint32_t to_units(const float *x, const float *y, int n, DevicePoint *out) {
  const Units u;
#if defined(__SSE2__)
  if (qqsimd() >= kSimdAvx512) return to_units_avx512(u, x, y, n, out);
  if (qqsimd() >= kSimdAvx2) return to_units_avx2(u, x, y, n, out);
  if (qqsimd() >= kSimdSse2) return to_units_sse2(u, x, y, n, out);
#endif
  return to_units_plain(u, x, y, n, out);
}

// Blocks of points in device units continue the held path; the full paths
// go to the line buffer together.
void ps_draw_run(const float *x, const float *y, int n) {
  constexpr int kBlockPoints = 400;
  DevicePoint points[kBlockPoints];
  PathBlock block;
  for (int i = 0; i < n; i += kBlockPoints) {
    const int m = std::min(kBlockPoints, n - i);
    const bool small = to_units(x + i, y + i, m, points) < kSmallUnit;
    run.add_draws(points, m, [&](const DevicePoint *held, int nheld, const DevicePoint *more, int nmore) {
      block.path(held, nheld, more, nmore, small);
    });
  }
  block.flush();
}

// ps_point with cmd 3 and 2 for each polyline: the points of several
// polylines in device units at once (each shares its first point with the
// last of the one before), then a move and the draws of each.
void ps_draw_strokes(const float *x, const float *y, int count, int step) {
  constexpr int kBlockPoints = 400;
  if (step >= kBlockPoints) {
    for (int k = 0; k < count; ++k, x += step, y += step) {
      ps_point(x[0], y[0], 3);
      ps_draw_run(x + 1, y + 1, step);
    }
    return;
  }
  DevicePoint points[kBlockPoints];
  PathBlock block;
  const auto write_moved = [&](const DevicePoint *p, int n) { block.path(p, n, nullptr, 0); };
  const int per_block = (kBlockPoints - 1) / step;
  for (int k = 0; k < count; k += per_block) {
    const int strokes = std::min(per_block, count - k);
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(k) * step;
    const bool small = to_units(x + first, y + first, strokes * step + 1, points) < kSmallUnit;
    for (int s = 0; s < strokes; ++s) {
      const DevicePoint *p = points + s * step;
      run.add(p->x, p->y, 3, write_moved);
      run.add_draws(p + 1, step, [&](const DevicePoint *held, int nheld, const DevicePoint *more, int nmore) {
        block.path(held, nheld, more, nmore, small);
      });
    }
  }
  block.flush();
}

void ps_fill(int x1, int y1, int x2, int y2, int colour) {
  int r, g, b;
  gbyt03(g_cycles.color_table_rgb[mod256(colour)], r, g, b);
  int ax, ay, bx, by;
  if (turned()) {
    ax = qqdrnd(y1 * ds(), kPsMin, kPsMax);
    ay = qqdrnd(x1 * ds(), kPsMin, kPsMax);
    bx = qqdrnd(y2 * ds(), kPsMin, kPsMax);
    by = qqdrnd(x2 * ds(), kPsMin, kPsMax);
  } else {
    ax = qqdrnd(x1 * ds(), kPsMin, kPsMax);
    ay = qqdrnd((ph() - y1) * ds(), kPsMin, kPsMax);
    bx = qqdrnd(x2 * ds(), kPsMin, kPsMax);
    by = qqdrnd((ph() - y2) * ds(), kPsMin, kPsMax);
  }
  put_tokens(dev_format("%5d %5d %5d %5d %3d %3d %3d e ", ax, ay, bx, by, r, g, b));
}

void ps_colour(int n, bool /*changed*/) {
  drwpsc(0.0f, 0.0f, 999);
  int r, g, b;
  gbyt03(g_cycles.color_table_rgb[n], r, g, b);
  put_tokens(dev_format("%3d %3d %3d f ", r, g, b));
}

// Colour PostScript paints the new page with colour 0 (the box that
// recfll(0, 0, page_w + 1, page_h + 1, 0) fills); the others erase it.
int ps_new_page() {
  drwpsc(0.0f, 0.0f, 999);
  qpsbuf("copypage ", 9);
  if (g_ivray.device == 502 && g_ivray.screen_mode != 2) return kPageBackground | kPageColour;
  qpsbuf("erasepage ", 10);
  return kPageColour;
}

// A graphics-state command. The pending path is ended first so that it is
// stroked with the attributes it was made with.
void ps_command(const std::string &text) {
  drwpsc(0.0f, 0.0f, 999);
  qpsbuf(text.c_str(), static_cast<int>(text.size()));
}

void ps_line_attr(LineAttr what, double value) {
  switch (what) {
    case LineAttr::kDefaults:
      ps_command("5 cm setlinewidth 2 setlinecap 2 setlinejoin ");
      break;
    case LineAttr::kWidth:
      ps_command(dev_format("%5d cm setlinewidth ", static_cast<int>(value)));
      break;
    case LineAttr::kPenWidth:
      ps_command(qqfmtf(value, 8, 2) + " cm setlinewidth ");
      break;
    case LineAttr::kCap:
      ps_command(std::to_string(static_cast<int>(value)) + " setlinecap ");
      break;
    case LineAttr::kJoin:
      ps_command(std::to_string(static_cast<int>(value)) + " setlinejoin ");
      break;
    case LineAttr::kMiter:
      ps_command(qqfmtf(value, 12, 4) + " setmiterlimit ");
      break;
  }
}

void ps_text_char(int ch, double x, double y, long long angle) {
  constexpr int kLimit = 9999999;
  int a, b;
  if (g_ivray.page_h < g_ivray.page_w && g_ivray.page_orient != 2) {
    a = qqdrnd(y * ds(), -kLimit, kLimit);
    b = qqdrnd(x * ds(), -kLimit, kLimit);
    angle += 90;
  } else {
    a = qqdrnd(x * ds(), -kLimit, kLimit);
    b = qqdrnd((g_ivray.page_h - y) * ds(), -kLimit, kLimit);
  }
  char token[80];
  const int len = std::snprintf(token, sizeof token, "%5d %5d %5d %5lld c ", ch & 0xFF, a, b, angle);
  qpsbuf(token, len);
}

// A PostScript string of text: the parentheses and backslashes escaped,
// every byte outside the printable ASCII (the blank too) written in octal,
// so that no name can end the string or split the token across lines. A
// string whose token would not fit one line is written in hexadecimal
// instead: two characters a byte keep a font name within a line, and a
// line break inside a hexadecimal string is white space, which the
// interpreter skips (in the other form it would become part of the string).
std::string ps_string(const char *text) {
  if (!text) text = "";
  std::string out = "(";
  for (const char *p = text; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c > ' ' && c < 127) {
      out += static_cast<char>(c);
    } else {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  out += ") ";
  if (out.size() <= static_cast<size_t>(kOutbufLine)) return out;
  static constexpr char kHex[] = "0123456789ABCDEF";
  out = "<";
  for (const char *p = text; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out + "> ";
}

void ps_font(const char *name, int height) {
  put_tokens(ps_string(name));
  char size[32];
  const double v = static_cast<double>(g_xvray.dev_scale) * height / 4.0;
  const int len = std::snprintf(size, sizeof size, "%5d font ", trunc_int(v));
  qpsbuf(size, len);
}

// A polygon path of the prolog's move and draw procedures, filled by the
// even-odd rule in the current colour.
void ps_polygon(const float *x, const float *y, int n) {
  drwpsc(0.0f, 0.0f, 999);
  char record[32];
  for (int i = 0; i < n; ++i) {
    const double px = turned() ? y[i] * ds() : x[i] * ds();
    const double py = turned() ? x[i] * ds() : (ph() - y[i]) * ds();
    const int len = std::snprintf(record, sizeof record, "%5d %5d %c ", round_unit(px),
                                  round_unit(py), i == 0 ? 'u' : 'd');
    qpsbuf(record, len);
  }
  qpsbuf("closepath eofill ", 17);
}

// One call of the prolog's "sec" procedure.
void ps_sector(int nx, int ny, int nr1, int nr2, float alpha, float beta, int ncol) {
  int r, g, b;
  gbyt03(g_cycles.color_table_rgb[mod256(ncol)], r, g, b);
  const double s = ds();
  const double cx = static_cast<double>(nx) + g_ivray.origin_x;
  const double cy = static_cast<double>(ny) + g_ivray.origin_y;
  auto nint = [](double v) { return nintqq(static_cast<float>(v)); };
  // Interpreters turn arc angles into range by steps of 360 degrees, which
  // never ends for angles of astronomic size: the start angle is taken
  // within one turn (ordinary angles stay as given) and a span beyond a
  // full turn is the full ring, as on the other devices.
  const double span = static_cast<double>(beta) - alpha;
  const double a = std::fmod(static_cast<double>(alpha), 360.0);
  const double e = span > 360.0 ? a + 360.0 : a + span;
  // Room for two angles near the float limit printed in full.
  char text[200];
  int len;
  if (!turned())
    len = std::snprintf(text, sizeof text, "%5d %5d %5d %5d %s %s %3d %3d %3d sec ",
                        nint(s * cx), nint(s * (ph() - cy)), nint(s * nr1), nint(s * nr2),
                        qqfmtf(a, 8, 2).c_str(), qqfmtf(e, 8, 2).c_str(), r, g, b);
  else
    len = std::snprintf(text, sizeof text, "%5d %5d %5d %5d %s %s %3d %3d %3d sec ",
                        nint(s * cy), nint(s * cx), nint(s * nr1), nint(s * nr2),
                        qqfmtf(a + 90.0, 8, 2).c_str(), qqfmtf(e + 90.0, 8, 2).c_str(), r, g, b);
  if (len > 0) qpsbuf(text, len < static_cast<int>(sizeof text) ? len : static_cast<int>(sizeof text) - 1);
}

// The copy of a font whose codes 127..177 carry the national letters
// (the prolog's ReEncodeSmall with its vector GermanVec).
void ps_font_encode(const char *name, const char *copy) {
  put_tokens(ps_string(name) + ps_string(copy) + "GermanVec ReEncodeSmall ");
}

}  // namespace

// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kPostscriptDevice = {
    .family = "PostScript",
    .open = ps_open,
    .close = ps_close,
    .finish = nullptr,
    .point = ps_point,
    .fill_box = ps_fill,
    .colour = ps_colour,
    .erase = nullptr,
    .flush = nullptr,
    .new_page = ps_new_page,
    .load_table = nullptr,
    .line_attr = ps_line_attr,
    .text_char = ps_text_char,
    .font = ps_font,
    .fill_polygon = ps_polygon,
    .sector = ps_sector,
    .pixels = nullptr,
    .font_encode = ps_font_encode,
    .draw_run = ps_draw_run,
    .draw_strokes = ps_draw_strokes,
};
