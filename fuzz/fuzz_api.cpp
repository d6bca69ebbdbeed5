// Bytes turned into a run of the library on one of the file devices: a
// sequence of routine calls with hostile arguments (zero, negative and huge
// counts, NaN, infinities and 1e38, empty, long and non-ASCII strings, NULL
// pointers), between velini and velfin.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz_support.h"
#include "velkor.h"

namespace {

// Devices that write a file (or only memory); none waits for a key or needs
// a display.
const char *const kDevices[] = {"GKSK", "CGM", "POST", "PSCL", "HPGL", "HPA4",
                                "KYOC", "TIFF", "IMAG", "VIRT", "JAVA", "LN03"};

const int kInts[] = {0, 1, 2, 3, -1, -2, 5, 10, 30, 100, 500, 1000, 2969, 3000, 65535,
                     1 << 20, 1 << 28, INT_MAX, INT_MIN, -(1 << 28), 127, 255, 256};

const float kFloats[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 2.0f, 10.0f, 90.0f, 360.0f, 1000.0f, 1e6f,
                         -1e6f, 1e38f, -1e38f, 1e-38f, 1e-45f,
                         std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 3.4028235e38f, 1e-6f, 0.001f};

// Arrays handed to the routines: the values repeat the hostile floats, so
// every count up to the capacity is backed by real memory.
constexpr int kCap = 128000;
constexpr int kShift = 256;
constexpr int kGrid = 4096;  // points of the grids that are really drawn  // arrays start at an offset the input picks
float xs_all[kCap + kShift], ys_all[kCap + kShift], zs_all[kCap + kShift], es_all[kCap + kShift];
int ixs_all[kCap + kShift], iys_all[kCap + kShift];
float *xs, *ys, *zs, *es;
int *ixs, *iys;
char legend_buffer[30 * 80 + 1];

class Input {
 public:
  Input(const uint8_t *p, size_t n) : p_(p), n_(n) {}
  bool more() const { return i_ < n_; }
  uint8_t byte() { return i_ < n_ ? p_[i_++] : 0; }
  int integer() {
    const uint8_t b = byte();
    if (b < 0xF0) return kInts[b % (sizeof kInts / sizeof kInts[0])];
    int v = 0;
    for (int k = 0; k < 4; ++k) v = static_cast<int>(static_cast<unsigned>(v) << 8 | byte());
    return v;
  }
  float real() {
    const uint8_t b = byte();
    if (b < 0xF0) return kFloats[b % (sizeof kFloats / sizeof kFloats[0])];
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits = bits << 8 | byte();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  // A count that the arrays can back: hostile when small, or larger ones
  // (up to kCap) while the input's budget of points lasts.
  int count() {
    const uint8_t b = byte();
    if (b < 0x80) return static_cast<int>(b % 12) - 2;
    int n = b < 0xF0 ? static_cast<int>(b) : static_cast<int>(static_cast<unsigned>(integer()) % (kCap + 1));
    if (n > budget_) n = budget_;
    budget_ -= n;
    return n;
  }
  const char *text() {
    static const char *const kTexts[] = {"", "A", "X", "XY", "XYZ", "LOG", "ALL", "ON", "OFF", "RED",
                                         "NONE", "  ", "\xe4\xf6\xfc\xdf\x7f\x80\xff", "%s%n%x",
                                         "{M}a[b]c$d^", "EXP", "BOTH"};
    const uint8_t b = byte();
    if (b == 0xFF) return nullptr;
    if (b == 0xFE) return long_text_.c_str();
    if (b >= 0xE0) {
      // Bytes of the input itself, up to 100 of them.
      // A call may take several texts: each comes from its own buffer of a
      // ring, so that one neither overwrites nor moves another.
      std::string &own = own_[next_own_++ % kOwnTexts];
      own.clear();
      const size_t len = byte() % 100;
      for (size_t k = 0; k < len && more(); ++k) own += static_cast<char>(byte() | 1);
      return own.c_str();
    }
    return kTexts[b % (sizeof kTexts / sizeof kTexts[0])];
  }

 private:
  const uint8_t *p_;
  size_t n_, i_ = 0;
  static constexpr int kOwnTexts = 4;
  std::string own_[kOwnTexts];
  unsigned next_own_ = 0;
  // A dotted line of a few hundred points across the page is already some
  // hundred thousand dots on a device that formats each one.
  int budget_ = 256;
  const std::string long_text_ = std::string(100000, 'W');
};

// Filled once; each input starts the arrays at its own offset.
void fill_arrays() {
  const int n = sizeof kFloats / sizeof kFloats[0];
  for (int i = 0; i < kCap + kShift; ++i) {
    xs_all[i] = kFloats[i % n];
    ys_all[i] = kFloats[(i * 7) % n];
    zs_all[i] = static_cast<float>((i * 13) % 17) - 8.0f;
    es_all[i] = kFloats[(i * 3 + 1) % n];
    ixs_all[i] = kInts[i % (sizeof kInts / sizeof kInts[0])];
    iys_all[i] = (i * 37) % 3000;
  }
}

void pick_arrays(Input &in) {
  const int off = in.byte();
  xs = xs_all + off;
  ys = ys_all + (off * 3) % kShift;
  zs = zs_all + (off * 5) % kShift;
  es = es_all + (off * 7) % kShift;
  ixs = ixs_all + off;
  iys = iys_all + (off * 11) % kShift;
}

// The work one input may ask for is bounded, so that every input stays far
// below a second under the sanitizers: arrays hold a budget of points (see
// Input::count), an axis carries at most kLabels labels (the library
// itself allows 10000, each a text), and frames are at most kFrame lines
// thick (a frame of 2^31 lines is drawn as the few thousand that can be
// seen, around every label), as are thick curves, wide lines, grid
// divisions, ticks, bars, the radii of sectors and pies, the spacing of
// dotted hatch, and the size and interpolated lines of a mesh surface.
// Hostile values other than these counts pass unchanged; the unbounded
// cases are unit tests.
constexpr double kLabels = 20.0;
constexpr int kFrame = 64;
// Sectors and pies filled by scan lines are kept within a few pages.
constexpr int kRadius = 10000;
// Interpolated lines per grid interval of a mesh surface.
constexpr int kSurfLines = 2;
// Ticks between two labels, and bars of one call (each may be a page of
// hatch lines).
constexpr int kTicks = 10;
constexpr int kBars = 16;
// Thick curves repeat a whole curve once a unit and wide lines draw an
// outline every 1.5 units: together they multiply every line drawn.
constexpr int kThick = 2;
constexpr int kWide = 6;
// Dotted hatch (pattern type 5) draws every dot of its lines as a stroke of
// its own, and a wide line makes each an outline: at the densest spacings a
// page of it is tens of megabytes, so its density digit is kept at 5 (the
// standard dotted pattern) or more.
constexpr int kDottedDensity = 5;

// An axis from a to e is labelled from org by step both ways, and ticked
// and gridded between the labels: the step is widened so that at most
// kLabels steps cover the axis and the way from org to its end.
float tame_step(float a, float e, float org, float step) {
  const double span = std::fmax(std::fabs(static_cast<double>(e) - a), std::fabs(static_cast<double>(e) - org));
  const double q = span / std::fabs(static_cast<double>(step));
  if (!std::isfinite(q) || q <= kLabels) return step;
  const float tamed = static_cast<float>(std::copysign(span / kLabels, static_cast<double>(step)));
  return std::isfinite(tamed) && tamed != 0.0f ? tamed : step;
}

int tame_pattern(int n) {
  if (n <= 17) return n;  // a standard pattern, or a value the range check refuses
  const int type = n % 1000 / 100, density = n % 100 / 10;
  if (type != 5 || density >= kDottedDensity) return n;
  const long long tamed = n + 10LL * (kDottedDensity - density);
  return tamed <= INT_MAX ? static_cast<int>(tamed) : n;
}

int tame_frame(int n) { return n > kFrame ? kFrame : (n < -kFrame ? -kFrame : n); }

// Values the library accepts (lo..hi) above cap become cap. Values outside
// lo..hi still reach the range check.
int tame_accepted(int n, int lo, int hi, int cap) { return n >= lo && n <= hi && n > cap ? cap : n; }

// VELFUZZ_TRACE=1 names each call's case on standard error, to turn an
// input into a test.
const bool trace = std::getenv("VELFUZZ_TRACE") != nullptr;

// A call that reads several arguments reads them through a braced list
// (std::tuple{...}), which is evaluated in order: the bytes mean the same
// calls whatever compiler built the target.
void call(Input &in) {
  const int which = in.byte() % 64;
  if (trace) std::fprintf(stderr, "case %d\n", which);
  switch (which) {
    case 0: {
      float v[8];
      for (float &x : v) x = in.real();
      graf(v[0], v[1], v[2], tame_step(v[0], v[1], v[2], v[3]), v[4], v[5], v[6], tame_step(v[4], v[5], v[6], v[7]));
      break;
    }
    case 1: endgrf(); break;
    case 2: curve(xs, ys, in.count()); break;
    case 3: std::apply(messag, std::tuple{in.text(), in.integer(), in.integer()}); break;
    case 4: frame(tame_frame(in.integer())); break;
    case 5: frmess(tame_frame(in.integer())); break;
    case 6: std::apply(trfscl, std::tuple{in.real(), in.real()}); break;
    case 7: std::apply(trfrot, std::tuple{in.real(), in.integer(), in.integer()}); break;
    case 8: std::apply(trfshf, std::tuple{in.integer(), in.integer()}); break;
    case 9: {
      const int k = in.byte() % 3;
      if (k == 0) dot();
      if (k == 1) dash();
      if (k == 2) solid();
      break;
    }
    case 10: std::apply(connpt, std::tuple{in.real(), in.real()}); break;
    case 11: std::apply(strtpt, std::tuple{in.real(), in.real()}); break;
    case 12: {
      // Huge grids must be refused at once; a grid that is traced is kept
      // small, so that one input stays far below a second.
      int nx = in.integer(), ny = in.integer();
      if (nx > 0 && ny > 0 && static_cast<long long>(nx) * ny <= kCap && static_cast<long long>(nx) * ny > kGrid)
        ny = nx >= kGrid ? 1 : kGrid / nx;
      conmat(zs, nx, ny, in.real());
      break;
    }
    case 13: {
      const int nx = in.count(), ny = in.count();
      contur(xs, nx, ys, static_cast<long long>(nx) * ny > kGrid ? 1 : ny, zs, in.real());
      break;
    }
    case 14: setclr(in.integer()); break;
    case 15: color(in.text()); break;
    case 16: height(in.integer()); break;
    case 17: angle(in.integer()); break;
    case 18: std::apply(name, std::tuple{in.text(), in.text()}); break;
    case 19: std::apply(titlin, std::tuple{in.text(), in.integer()}); break;
    case 20: title(); break;
    case 21: std::apply(rlmess, std::tuple{in.text(), in.real(), in.real()}); break;
    case 22: std::apply(number, std::tuple{in.real(), in.integer(), in.integer(), in.integer()}); break;
    case 23: std::apply(rlnumb, std::tuple{in.real(), in.integer(), in.real(), in.real()}); break;
    case 24: std::apply(symbol, std::tuple{in.integer(), in.integer(), in.integer()}); break;
    case 25: std::apply(circle, std::tuple{in.integer(), in.integer(), in.integer()}); break;
    case 26: std::apply(rectan, std::tuple{in.integer(), in.integer(), in.integer(), in.integer()}); break;
    case 27: std::apply(line, std::tuple{in.integer(), in.integer(), in.integer(), in.integer()}); break;
    case 28: shdpat(tame_pattern(in.integer())); break;
    case 29: areaf(ixs, iys, in.count()); break;
    case 30: polcrv(in.text()); break;
    case 31: marker(in.integer()); break;
    case 32: thkcrv(tame_accepted(in.integer(), 1, 10000, kThick)); break;
    case 33: linwid(tame_accepted(in.integer(), 1, 32000, kWide)); break;
    case 34: lintyp(in.integer()); break;
    case 35: std::apply(labdig, std::tuple{in.integer(), in.text()}); break;
    case 36: std::apply(ticks, std::tuple{tame_accepted(in.integer(), 0, 1000, kTicks), in.text()}); break;
    case 37: std::apply(axsscl, std::tuple{in.text(), in.text()}); break;
    case 38: std::apply(legini, std::tuple{legend_buffer, in.integer(), in.integer()}); break;
    case 39: std::apply(leglin, std::tuple{legend_buffer, in.text(), in.integer()}); break;
    case 40: legend(legend_buffer, in.integer()); break;
    case 41: bars(xs, ys, es, tame_accepted(in.count(), 1, INT_MAX, kBars)); break;
    case 42: errbar(xs, ys, es, zs, in.count()); break;
    case 43: std::apply(grid, std::tuple{tame_accepted(in.integer(), 1, INT_MAX, 8), tame_accepted(in.integer(), 1, INT_MAX, 8)}); break;
    case 44: std::apply(wpixel, std::tuple{in.integer(), in.integer(), in.integer()}); break;
    case 45: {
      int c = 0;
      std::apply(rpixel, std::tuple{in.integer(), in.integer(), &c});
      break;
    }
    case 46: std::apply(smxalf, std::tuple{in.text(), in.text(), in.text(), in.integer()}); break;
    case 47: std::apply(pie, std::tuple{in.integer(), in.integer(), tame_accepted(in.integer(), 1, INT_MAX, kRadius), in.real(), in.real()}); break;
    case 48: {
      const int nx = in.integer(), ny = in.integer();
      const int r1 = tame_accepted(in.integer(), 1, INT_MAX, kRadius), r2 = tame_accepted(in.integer(), 1, INT_MAX, kRadius);
      std::apply(sector, std::tuple{nx, ny, r1, r2, in.real(), in.real(), in.integer()});
      break;
    }
    case 49: std::apply(rline, std::tuple{in.real(), in.real(), in.real(), in.real()}); break;
    case 50: std::apply(vector, std::tuple{in.integer(), in.integer(), in.integer(), in.integer(), in.integer()}); break;
    case 51: std::apply(ellips, std::tuple{in.integer(), in.integer(), in.integer(), in.integer()}); break;
    case 52: rlarea(xs, ys, in.count()); break;
    case 53: std::apply(rlrec, std::tuple{in.real(), in.real(), in.real(), in.real()}); break;
    case 54: std::apply(rlcirc, std::tuple{in.real(), in.real(), in.real()}); break;
    case 55: {
      float v[12];
      for (float &x : v) x = in.real();
      for (int k = 0; k < 12; k += 4) v[k + 3] = tame_step(v[k], v[k + 1], v[k + 2], v[k + 3]);
      graf3d(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
      break;
    }
    case 56: curve3(xs, ys, zs, in.count()); break;
    case 57: {
      // The matrix must be backed: nx * ny stays within the array. Every line
      // of a mesh walks its raster points through the hidden-line filter,
      // so the mesh is kept smaller than a contour grid.
      const int nx = in.count(), ny = in.count();
      const bool fits = static_cast<long long>(nx) * ny <= kGrid / 4;
      // Each interpolated line is drawn point by point through the hidden-line
      // filter: a few per grid interval keep one input far below a second.
      const int ixp = tame_accepted(in.integer(), 1, INT_MAX, kSurfLines);
      const int iyp = tame_accepted(in.integer(), 1, INT_MAX, kSurfLines);
      surmat(zs, nx, fits ? ny : 1, ixp, iyp);
      break;
    }
    case 58: std::apply(setscl, std::tuple{xs, in.count(), in.text()}); break;
    case 59: box2d(); break;
    case 60: std::apply(clpwin, std::tuple{in.integer(), in.integer(), in.integer(), in.integer()}); break;
    case 61: std::apply(rlsymb, std::tuple{in.integer(), in.real(), in.real()}); break;
    case 62: std::apply(mylab, std::tuple{in.text(), in.integer(), in.text()}); break;
    default: std::apply(axslen, std::tuple{in.integer(), in.integer()}); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  velfuzz::enter_workdir();
  fill_arrays();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  metafl(kDevices[in.byte() % (sizeof kDevices / sizeof kDevices[0])]);
  filmod("DELE");  // every run replaces the one output file
  setfil("out");
  pick_arrays(in);
  velini();
  for (int k = 0; k < 64 && in.more(); ++k) call(in);
  velfin();
  return 0;
}
