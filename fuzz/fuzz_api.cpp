// Bytes turned into a run of the library on one of the file devices: a
// sequence of routine calls with hostile arguments (zero, negative and huge
// counts, NaN, infinities and 1e38, empty, long and non-ASCII strings, NULL
// pointers), between velini and velfin. The calls reach every family of
// routines that needs neither a display nor a key: axes and texts, curves
// and shapes, map projections and map data, 3-D axes, surfaces and gridding,
// colour plots and colour tables, contours, bars, pies and legends, the
// dialog records in terminal mode (with standard input at end of file),
// strings, sorting and data files, and options called at the wrong level.
#include <algorithm>
#include <chrono>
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

#include "core/simd.h"
#include "fuzz_api_values.h"
#include "plot/map.h"
#include "fuzz_support.h"
#include "velkor.h"

namespace {

using namespace velfuzz::api;

// Arrays handed to the routines: the values repeat the hostile floats, so
// every count up to the capacity is backed by real memory.
constexpr int kCap = 128000;
constexpr int kShift = 256;
constexpr int kGrid = 4096;  // points of the grids that are really drawn  // arrays start at an offset the input picks
float xs_all[kCap + kShift], ys_all[kCap + kShift], zs_all[kCap + kShift], es_all[kCap + kShift];
// Grid values: those of zs, with a hostile float (infinities, NaN, 1e38)
// at every seventh place.
float hz_all[kCap + kShift];
int ixs_all[kCap + kShift], iys_all[kCap + kShift];
float *xs, *ys, *zs, *es, *hz;
int *ixs, *iys;
char legend_buffer[30 * 80 + 1];
// Arrays the routines write (outputs, or copies for in-place conversions),
// each large enough for every count the harness passes with it.
constexpr int kOut = 32768;
float out_x[kOut], out_y[kOut], out_z[kOut];
int out_i[kOut];
short out_s[kOut];
unsigned char pixels[kOut];
// Item list of the dialog routines (itmcat appends as strcat does).
char item_list[4096];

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
  // A keyword of some option routine (often the wrong one), or any text.
  const char *keyword() {
    const uint8_t b = byte();
    if (b >= 0xE0) {
      --i_;
      return text();
    }
    return kWords[b % (sizeof kWords / sizeof kWords[0])];
  }
  size_t offset() const { return i_; }
  // The axis system the sequences of case 127 opened last (an index of
  // kSystems).
  int system() const { return system_; }
  void set_system(int k) { system_ = k; }
  bool take_map() { return maps_-- > 0; }
  bool take_shade() { return shades_-- > 0; }
  // The devices the input chooses (also for later runs of it): a page of
  // shaded contour boxes is filled in a few hundred milliseconds on a
  // raster or in memory, while a device that formats every box as a record
  // (PostScript, HPGL, the metafiles) takes over a second for it under the
  // sanitizers; and the LN03 fills a box point by point, a page of them
  // being twelve million points.
  void chose_device(const char *device) {
    const bool cheap = std::strcmp(device, "TIFF") == 0 || std::strcmp(device, "IMAG") == 0 ||
                       std::strcmp(device, "VIRT") == 0;
    if (!cheap) shades_ = 0;
    if (std::strcmp(device, "LN03") == 0) point_fills_ = true;
  }
  // The side of a box filled by the device: kept small where the device
  // fills point by point.
  int box_side(int n) const {
    if (!point_fills_ || (n >= -kPointBox && n <= kPointBox)) return n;
    return n < 0 ? -kPointBox : kPointBox;
  }
  // The factors of trfscl: a hatch keeps its spacing before the
  // transformation, so a plane shrunk 1000 times is hatched with 1000 lines
  // per plot unit of the page (millions of lines for one rectangle). What
  // the input's factors below 1 shrink all together is kept at kShrink or
  // more; 0, NaN and the infinities pass unchanged.
  std::tuple<float, float> scale_factors() {
    float f[2] = {real(), real()};
    for (float &v : f) {
      if (!(v != 0.0f && std::fabs(v) < 1.0f)) continue;
      const double least = kShrink / shrunk_;
      if (std::fabs(v) < least) v = static_cast<float>(std::copysign(least, static_cast<double>(v)));
      shrunk_ *= std::fabs(v);
    }
    return {f[0], f[1]};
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
  int maps_ = 1;
  int shades_ = 1;
  bool point_fills_ = false;
  int system_ = 0;
  static constexpr int kPointBox = 300;
  // How far the affine transformation may shrink the plane.
  static constexpr double kShrink = 0.1;
  double shrunk_ = 1.0;
  const std::string long_text_ = std::string(100000, 'W');
};

// Filled once; each input starts the arrays at its own offset.
void fill_arrays() {
  const int n = sizeof kFloats / sizeof kFloats[0];
  for (int i = 0; i < kCap + kShift; ++i) {
    xs_all[i] = kFloats[i % n];
    ys_all[i] = kFloats[(i * 7) % n];
    zs_all[i] = static_cast<float>((i * 13) % 17) - 8.0f;
    hz_all[i] = i % 7 == 3 ? kFloats[(i / 7) % n] : zs_all[i];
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
  hz = hz_all + (off * 5) % kShift;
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
// Points of an interpolated map curve.
constexpr int kMapPoints = 6;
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
// Sides of the raster of the raster devices, from window sizes (1000 by
// 1000 is a megabyte of raster and four of z-buffer).
constexpr int kRasterSide = 1000;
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

// A float made small: steps, sizes and distances that set how much is drawn.
int small(int n, int cap) { return n > cap ? cap : n; }

// Copies n values (at most kOut) of src into dst for a routine that changes
// its array in place; returns the count to pass, which may be 0 or negative.
int copy_in(float *dst, const float *src, int n) {
  if (n > 0) std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(float));
  return n;
}

// The surface functions: smooth where the arguments are, hostile (NaN,
// infinite, huge) along some lines.
float surface_z(float x, float y) {
  if (x > 3.0f && x < 3.5f) return std::numeric_limits<float>::quiet_NaN();
  if (y < -5.0f) return std::numeric_limits<float>::infinity();
  return std::sin(x) * std::cos(y) * 3.0f;
}
float surface_z_ref(float *x, float *y) { return surface_z(*x, *y); }
float surface_xyz(float p, float q, int iopt) {
  if (iopt == 1) return std::cos(p) * std::cos(q);
  if (iopt == 2) return std::sin(p) * std::cos(q);
  return q > 1.4f ? 1e38f : std::sin(q);
}
float surface_xyz_ref(const float *p, const float *q, const int *iopt) { return surface_xyz(*p, *q, *iopt); }
void widget_callback(int, intptr_t) {}

// File names the data, image and metafile routines are given: the harness
// keeps every file inside its working directory.
const char *file_name(Input &in) {
  static const char *const kNames[] = {"data.bin", "out", "map", "missing/none", "", "  ", "out.img",
                                       "picture.tif", "meta.gkslf", "velkor.tif"};
  const uint8_t b = in.byte();
  if (b == 0xFF) return nullptr;
  return kNames[b % (sizeof kNames / sizeof kNames[0])];
}

// The step of a surface or contour grid: at most 24 lines over the range.
float tame_grid_step(float lo, float hi, float step) {
  const double span = std::fabs(static_cast<double>(hi) - lo);
  if (!std::isfinite(span) || !std::isfinite(step) || step == 0.0f) return step;
  if (span / std::fabs(static_cast<double>(step)) <= 24.0) return step;
  const float tamed = static_cast<float>(std::copysign(span / 24.0, static_cast<double>(step)));
  return std::isfinite(tamed) && tamed != 0.0f ? tamed : step;
}

// Eight axis values as graf takes them, with the steps tamed.
struct Axes {
  float v[12];
  void read(Input &in, int axes) {
    for (int k = 0; k < axes * 4; ++k) v[k] = in.real();
    for (int k = 0; k < axes * 4; k += 4) v[k + 3] = tame_step(v[k], v[k + 1], v[k + 2], v[k + 3]);
  }
};

// Shaded contours on a map cut each cell whose bands differ by more than
// one into boxes of 5 by 5 plot units of the map's 2-D scaling. On the
// globe of an azimuthal projection that scaling is the projection's (plot
// units per radian of the globe), so a latitude step of a degree is some
// 700 plot units and one cell of a world grid makes tens of thousands of
// boxes, each a polygon through the projection: a 17 by 9 grid on an
// orthographic globe takes 6 s optimised. (On plain axes the library
// leaves out the boxes that cannot reach the page.) On a map, a grid
// whose cells would make more than kMapBoxes boxes is not shaded.
constexpr double kMapBoxes = 40000.0;
bool map_boxes_fit(const float *x, int nx, const float *y, int ny) {
  if (map_projection() == 0 || getlev() < 2 || nx < 2 || ny < 2) return true;
  const auto boxes = [](const float *v, int n, int (*posn)(float)) {
    double sum = 0.0;
    for (int k = 0; k + 1 < n; ++k)
      sum += std::clamp(std::llabs(static_cast<long long>(posn(v[k + 1])) - posn(v[k])) / 5, 1LL, 10000LL);
    return sum;
  };
  return boxes(x, nx, nxposn) * boxes(y, ny, nyposn) <= kMapBoxes;
}

// VELFUZZ_TRACE=1 names each call's case on standard error, to turn an
// input into a test.
const bool trace = std::getenv("VELFUZZ_TRACE") != nullptr;

// ---- axis systems one after another (case 127) ----
// Systems whose ranges draw, so that what a step draws in them lands on the
// page: plain, logarithmic, map, 3-D and colour systems. x1..y2 is the range
// of user coordinates that a step's grids and points span.
struct System {
  int kind;                // 0 graf, 1 grafmp, 2 graf3d, 3 graf3
  const char *log;         // the axes axsscl("LOG", ...) makes logarithmic, or none
  const char *projection;  // of a map
  float v[12];
  float x1, x2, y1, y2;
};
constexpr System kSystems[] = {
    {0, nullptr, nullptr, {0, 10, 0, 2, 0, 10, 0, 2}, 0, 10, 0, 10},
    {0, "XY", nullptr, {0, 3, 0, 1, 0, 3, 0, 1}, 1, 1000, 1, 1000},
    {1, nullptr, "CONF", {-180, 180, -180, 90, 10, 80, 10, 30}, -180, 180, 10, 80},
    {1, nullptr, "ORTH", {-180, 180, -180, 90, -90, 90, -90, 30}, -180, 180, -90, 90},
    {1, nullptr, "MERC", {-20, 40, -20, 20, 30, 70, 30, 10}, -20, 40, 30, 70},
    {1, nullptr, "LAMB", {-180, 180, -180, 90, 0, 90, 0, 30}, -180, 180, 0, 90},
    {2, nullptr, nullptr, {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f}, -1, 1, -1, 1},
    {3, nullptr, nullptr, {0, 10, 0, 2, 0, 10, 0, 2, -3, 3, -3, 1}, 0, 10, 0, 10},
    {3, "Z", nullptr, {0, 10, 0, 2, 0, 10, 0, 2, 0, 3, 0, 1}, 0, 10, 0, 10},
    {3, "XYZ", nullptr, {0, 3, 0, 1, 0, 3, 0, 1, -1, 3, -1, 1}, 1, 1000, 1, 1000},
};
constexpr int kSystemCount = sizeof kSystems / sizeof kSystems[0];

// The scaling options are taken at level 1 only; later calls warn, which
// is part of what the sequences try.
void open_system(const System &s) {
  axsscl("LIN", "XYZ");
  if (s.log) axsscl("LOG", s.log);
  const float *v = s.v;
  if (s.kind == 0) graf(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  if (s.kind == 1) projct(s.projection), grafmp(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  if (s.kind == 2) graf3d(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  if (s.kind == 3) graf3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
}

// A grid over the system's range: nx by ny nodes (at most kGrid), with
// closed rings of values; the forms are values around 0, positive values
// (1 to 1000, for a logarithmic Z axis), large values of both signs, and
// the first form with a hostile float at every seventh node.
constexpr int kSeqSide = 130;
float seq_x[kSeqSide], seq_y[kSeqSide], seq_z[kGrid];
struct GridSize {
  int nx, ny;
};
constexpr GridSize kGridSizes[] = {{2, 2}, {3, 3}, {5, 4}, {8, 8}, {17, 9}, {32, 32}, {64, 63}, {65, 30}, {130, 31}, {129, 3}};

GridSize fill_grid(Input &in, const System &s, bool shaded) {
  GridSize g = kGridSizes[in.byte() % (sizeof kGridSizes / sizeof kGridSizes[0])];
  // Shaded grids are kept as small as those of case 47.
  if (shaded && g.nx * g.ny > kGrid / 4) g.ny = kGrid / 4 / g.nx;
  const int form = in.byte() % 4;
  const int n = sizeof kFloats / sizeof kFloats[0];
  for (int i = 0; i < g.nx; ++i) seq_x[i] = s.x1 + (s.x2 - s.x1) * static_cast<float>(i) / static_cast<float>(g.nx - 1);
  for (int j = 0; j < g.ny; ++j) seq_y[j] = s.y1 + (s.y2 - s.y1) * static_cast<float>(j) / static_cast<float>(g.ny - 1);
  for (int i = 0; i < g.nx; ++i) {
    for (int j = 0; j < g.ny; ++j) {
      const int k = i * g.ny + j;
      const float w = std::sin(0.7f * static_cast<float>(i)) * std::cos(0.9f * static_cast<float>(j));
      float z = 3.0f * w;
      if (form == 1) z = std::pow(10.0f, 1.5f + 1.5f * w);
      if (form == 2) z = 1000.0f * w;
      if (form == 3 && k % 7 == 3) z = kFloats[(k / 7) % n];
      seq_z[k] = z;
    }
  }
  return g;
}

// Increasing levels for shaded contours, some at or below 0 (which a
// logarithmic Z axis has no place for), and the hostile floats.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kSeqLevels[][6] = {
    {1, 10, 100, 1000, 1e4f, 1e5f}, {0.5f, 2, 8, 32, 128, 512}, {0, 1, 10, 100, 1000, 1e4f},
    {-1, 0, 1, 10, 100, 1000},      {1e-30f, 1e-3f, 1, 1e3f, 1e30f, 1e38f}, {-3, -1, 0, 1, 3, 5},
    {1, 2, 3, 1e38f, kInf, kInf},   {-1000, -100, 0, 100, 500, 1000}};

// A GKSKOR picture for incfil, written with the line ends and line lengths
// the input picks: line feeds, carriage returns with and without line
// feeds, lines of 80 characters and one or two more, and files cut short.
void write_gkskor(Input &in, const char *path) {
  static const char *const kFields[] = {" 3.0000000", " 2.0000000", " 0.0016841", " 0.7052880", " 0.5000000",
                                        " 1.0000000", "59.0000000", "99.0000000", " 0.0000000", " 9.0000000"};
  static const char *const kEnds[] = {"\n", "\r\n", "\r", "\n\r", "\r\r\n", "", " \n", "  \r\n"};
  std::string text = "      29.7      21.0";
  text += kEnds[in.byte() % 3];
  for (int line = in.byte() % 12; line > 0; --line) {
    for (int f = 1 + in.byte() % 8; f > 0; --f) text += kFields[in.byte() % (sizeof kFields / sizeof kFields[0])];
    text += kEnds[in.byte() % (sizeof kEnds / sizeof kEnds[0])];
  }
  text += " 9.0000000";
  text += kEnds[in.byte() % (sizeof kEnds / sizeof kEnds[0])];
  // Cut short by as many characters as the input says (none mostly).
  const size_t cut = in.byte() % 24;
  if (cut < 12 && cut < text.size()) text.resize(text.size() - cut);
  velfuzz::write_input(path, reinterpret_cast<const uint8_t *>(text.data()), text.size());
}

// One step of a sequence: an axis system opened, ended or left behind on a
// page, or something drawn in the system that is open (shaded and thick
// dashed contours, map points, bars in groups, an axis plane, a surface
// with its horizon, hatching under a transformation, an included picture).
void sequence_step(Input &in) {
  const System &s = kSystems[in.system()];
  const int step = in.byte() % 12;
  if (trace) std::fprintf(stderr, "step %d ", step);
  switch (step) {
    case 0: {
      const int k = in.byte() % kSystemCount;
      in.set_system(k);
      open_system(kSystems[k]);
      break;
    }
    case 1: endgrf(); break;
    case 2: newpag(); break;
    case 3: velfin(), velini(); break;
    case 4: {
      // Contour lines, thick and dashed, with labels.
      thkcrv(1 + in.byte() % kThick);
      switch (in.byte() % 4) {
        case 0: dash(); break;
        case 1: dot(); break;
        case 2: lintyp(in.byte() % 8); break;
        default: solid(); break;
      }
      static const char *const kLabelModes[] = {"NONE", "FLOAT", "CONLEV"};
      labels(kLabelModes[in.byte() % 3], "CONTUR");
      const GridSize g = fill_grid(in, s, false);
      for (int k = in.byte() % 4; k > 0; --k) {
        const float level = kSeqLevels[in.byte() % 8][in.byte() % 6];
        if (in.byte() % 2) contur(seq_x, g.nx, seq_y, g.ny, seq_z, level);
        else conmat(seq_z, g.nx, g.ny, level);
      }
      break;
    }
    case 5: {
      const GridSize g = fill_grid(in, s, true);
      const float *levels = kSeqLevels[in.byte() % 8];
      const int nlev = 1 + in.byte() % 6;
      if (!map_boxes_fit(seq_x, g.nx, seq_y, g.ny) || !in.take_shade()) break;
      conshd(seq_x, g.nx, seq_y, g.ny, seq_z, levels, nlev);
      break;
    }
    case 6: {
      // Points of the system's range, as longitudes and latitudes.
      float lon[kMapPoints], lat[kMapPoints], x = 0, y = 0;
      const int n = 1 + in.byte() % kMapPoints;
      for (int k = 0; k < n; ++k) {
        const float t = static_cast<float>(in.byte() % 9) / 8.0f, u = static_cast<float>(in.byte() % 9) / 8.0f;
        lon[k] = s.x1 + t * (s.x2 - s.x1);
        lat[k] = s.y1 + u * (s.y2 - s.y1);
      }
      switch (in.byte() % 6) {
        case 0: curvmp(lon, lat, n); break;
        case 1: pos2pt(lon[0], lat[0], &x, &y); break;
        case 2: gridmp(1, 1); break;
        case 3: curve(lon, lat, n); break;
        // Map curves drawn straight or interpolated from now on.
        case 4: mapmod("STRAIGHT"), curvmp(lon, lat, n); break;
        default: mapmod("INTERPOLATE"), curvmp(lon, lat, n); break;
      }
      break;
    }
    case 7: {
      // Bars in groups, a system often ending inside one.
      bargrp(1 + in.byte() % 4, static_cast<float>(in.byte() % 3));
      float x[4], y1[4], y2[4];
      const int n = 1 + in.byte() % 4;
      for (int k = 0; k < n; ++k) {
        x[k] = s.x1 + (s.x2 - s.x1) * static_cast<float>(k + 1) / 5.0f;
        y1[k] = s.y1;
        y2[k] = s.y1 + (s.y2 - s.y1) * static_cast<float>(in.byte() % 5) / 4.0f;
      }
      if (in.byte() % 2) vbars(x, y1, y2, n);
      else hbars(y1, y2, x, n);
      break;
    }
    case 8: {
      // An axis plane of the 3-D box, with a plain system on it, often
      // left open.
      static const float kPlanes[][9] = {{-1, -1, -1, 1, -1, -1, 1, 1, -1},
                                         {-1, -1, -1, 1, -1, -1, 1, -1, 1},
                                         {-1, -1, -1, -1, 1, -1, -1, 1, 1},
                                         {-1, 0, -1, 1, 0, -1, 1, 0, 1}};
      const float *p = kPlanes[in.byte() % 4];
      grfini(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
      const int k = in.byte() % 3;
      if (k >= 1) graf(0, 10, 0, 2, 0, 10, 0, 2);
      if (k == 2) {
        const float x[] = {1, 9}, y[] = {2, 7};
        curve(x, y, 2), endgrf();
      }
      if (in.byte() % 2) grffin();
      break;
    }
    case 9: {
      // A surface that keeps its horizon for the later lines of its system.
      if (in.byte() % 2) shlsur();
      const GridSize g = fill_grid(in, s, true);
      surmat(seq_z, g.nx, g.ny, 1, 1);
      for (int k = in.byte() % 4; k > 0; --k)
        conn3d(static_cast<float>(in.byte() % 5) / 2.0f - 1.0f, static_cast<float>(in.byte() % 5) / 2.0f - 1.0f,
               static_cast<float>(in.byte() % 5) / 2.0f - 1.0f);
      break;
    }
    case 10: {
      // Hatching under a transformation that enlarges (or turns) the picture.
      static const float kScales[] = {1.0f, 1.5f, 2.0f, 10.0f, 100.0f, 1000.0f};
      switch (in.byte() % 3) {
        case 0: trfscl(kScales[in.byte() % 6], kScales[in.byte() % 6]); break;
        case 1: trfrot(static_cast<float>(in.byte() % 8) * 45.0f - 90.0f, in.byte() % 4 * 1000, in.byte() % 4 * 700); break;
        default: trfres(); break;
      }
      shdpat(in.byte() % 18);
      const int x = in.byte() % 8 * 400, y = in.byte() % 8 * 300, w = 1 + in.byte() % 8 * 500, h = 1 + in.byte() % 8 * 400;
      switch (in.byte() % 3) {
        case 0: rectan(x - 500, y - 500, w, h); break;
        case 1: pie(x, y, 1 + in.byte() % 8 * 300, 0.0f, static_cast<float>(in.byte() % 9) * 45.0f); break;
        default: {
          const int px[] = {x, x + w, x + w / 2, x - w}, py[] = {y, y, y + h, y + h / 2};
          areaf(px, py, 4);
          break;
        }
      }
      break;
    }
    default: {
      write_gkskor(in, "in.gks");
      if (in.byte() % 2) filbox(in.byte() % 8 * 400, in.byte() % 8 * 300, 1 + in.byte() % 8 * 400, 1 + in.byte() % 8 * 300);
      incfil("in.gks");
      break;
    }
  }
}

// Routine families beyond the first cases, selected by the bytes 64 to 255.
constexpr int kMoreCases = 129;
void call_more(Input &in, int which) {
  switch (which) {
    // ---- map projections and map data ----
    case 0: projct(in.keyword()); break;
    case 1: {
      Axes a;
      a.read(in, 2);
      grafmp(a.v[0], a.v[1], a.v[2], a.v[3], a.v[4], a.v[5], a.v[6], a.v[7]);
      break;
    }
    case 2:
      // Each segment of an interpolated map curve is drawn in up to 10000
      // steps, one per degree of its length, some milliseconds each under
      // the sanitizers: a few points of the hostile values are already
      // tens of thousands of steps.
      curvmp(xs, ys, small(in.count(), kMapPoints));
      break;
    case 3: {
      float x = 0, y = 0;
      const int k = in.byte() % 3;
      const float lon = in.real(), lat = in.real();
      if (k == 0) pos2pt(lon, lat, &x, &y);
      if (k == 1) x2dpos(lon, lat);
      if (k == 2) y2dpos(lon, lat);
      break;
    }
    case 4: {
      // The map data are some megabytes of outlines: one input draws them
      // once.
      const int k = in.byte() % 4;
      if (k < 3 && !in.take_map()) break;
      if (k == 0) world();
      if (k == 1) std::apply(map, std::tuple{in.keyword(), in.keyword()});
      if (k == 2) shdmap(in.keyword());
      if (k == 3) zolbpl(in.integer());
      break;
    }
    case 5: std::apply(gridmp, std::tuple{tame_accepted(in.integer(), 1, INT_MAX, 4), tame_accepted(in.integer(), 1, INT_MAX, 4)}); break;
    case 6: {
      const int n = small(in.count(), 64);
      shdeur(ixs, iys, ixs, n);
      break;
    }
    case 7: std::apply(mappol, std::tuple{in.real(), in.real()}); break;
    case 8: std::apply(mapref, std::tuple{in.real(), in.real()}); break;
    case 9: mapsph(in.real()); break;
    case 10: {
      const int k = in.byte() % 5;
      const char *kw = in.keyword();
      if (k == 0) mapbas(kw);
      if (k == 1) maplev(kw);
      if (k == 2) mapmod(kw);
      if (k == 3) clpmod(kw);
      if (k == 4) noclip();
      break;
    }
    case 11: {
      float v[4];
      for (float &x : v) x = in.real();
      const int k = in.byte() % 2;
      const char *nm = in.text();
      const int side = in.integer(), pos = in.integer();
      if (k == 0) xaxmap(v[0], v[1], v[2], tame_step(v[0], v[1], v[2], v[3]), nm, side, pos);
      if (k == 1) yaxmap(v[0], v[1], v[2], tame_step(v[0], v[1], v[2], v[3]), nm, side, pos);
      break;
    }
    case 12: {
      const int k = in.byte() % 7;
      const int a = in.integer(), b = in.integer();
      if (k == 0) zolpos(a, b);
      if (k == 1) zolcor(a, b);
      if (k == 2) zolsiz(tame_accepted(a, 1, INT_MAX, 2000));
      if (k == 3) zolang(in.real());
      if (k == 4) zolclr(a, b);
      if (k == 5) colzol(a, b);
      if (k == 6) nofill();
      break;
    }
    // ---- 3-D axes, views and conversions ----
    case 13: {
      Axes a;
      a.read(in, 3);
      graf3(a.v[0], a.v[1], a.v[2], a.v[3], a.v[4], a.v[5], a.v[6], a.v[7], a.v[8], a.v[9], a.v[10], a.v[11]);
      break;
    }
    case 14: std::apply(axis3d, std::tuple{in.real(), in.real(), in.real()}); break;
    case 15: std::apply(view3d, std::tuple{in.real(), in.real(), in.real(), in.keyword()}); break;
    case 16: std::apply(vfoc3d, std::tuple{in.real(), in.real(), in.real(), in.keyword()}); break;
    case 17: {
      const int k = in.byte() % 4;
      const float a = in.real(), b = in.real();
      if (k == 0) vup3d(a);
      if (k == 1) vang3d(a);
      if (k == 2) vclp3d(a, b);
      if (k == 3) clip3d(in.keyword());
      break;
    }
    case 18: {
      float p[3], q[3] = {0, 0, 0};
      for (float &x : p) x = in.real();
      switch (in.byte() % 12) {
        case 0: pos3pt(p[0], p[1], p[2], &q[0], &q[1], &q[2]); break;
        case 1: x3dpos(p[0], p[1], p[2]); break;
        case 2: y3dpos(p[0], p[1], p[2]); break;
        case 3: z3dpos(p[0], p[1], p[2]); break;
        case 4: abs3pt(p[0], p[1], p[2], &q[0], &q[1]); break;
        case 5: x3dabs(p[0], p[1], p[2]); break;
        case 6: y3dabs(p[0], p[1], p[2]); break;
        case 7: rel3pt(p[0], p[1], p[2], &q[0], &q[1]); break;
        case 8: x3drel(p[0], p[1], p[2]); break;
        case 9: y3drel(p[0], p[1], p[2]); break;
        case 10: strt3d(p[0], p[1], p[2]); break;
        default: conn3d(p[0], p[1], p[2]); break;
      }
      break;
    }
    case 19: {
      float v[6];
      for (float &x : v) x = in.real();
      vectr3(v[0], v[1], v[2], v[3], v[4], v[5], in.integer());
      break;
    }
    case 20: {
      float v[9];
      for (float &x : v) x = in.real();
      if (in.byte() % 2) grfini(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
      else grffin();
      break;
    }
    case 21: {
      const int k = in.byte() % 6;
      if (k == 0) box3d();
      if (k == 1) flab3d();
      if (k == 2) nohide();
      if (k == 3) shlsur();
      if (k == 4) hidlin(in.keyword());
      if (k == 5) std::apply(ax3len, std::tuple{in.integer(), in.integer(), in.integer()});
      break;
    }
    case 22: {
      const int k = in.byte() % 5;
      if (k == 0) survis(in.keyword());
      if (k == 1) surmsh(in.keyword());
      if (k == 2) std::apply(surclr, std::tuple{in.integer(), in.integer()});
      if (k == 3) std::apply(sursze, std::tuple{in.real(), in.real(), in.real(), in.real()});
      if (k == 4) std::apply(shdmod, std::tuple{in.keyword(), in.keyword()});
      break;
    }
    case 23: {
      const int nx = tame_accepted(in.integer(), 1, INT_MAX, 16), ny = tame_accepted(in.integer(), 1, INT_MAX, 16);
      grid3d(nx, ny, in.keyword());
      break;
    }
    case 24: curv3d(xs, ys, zs, in.count()); break;
    case 25: {
      const int nx = in.count(), ny = in.count();
      surfce(xs, nx, ys, static_cast<long long>(nx) * ny > kGrid / 4 ? 1 : ny, zs);
      break;
    }
    case 26: {
      // Lines at most every 1/24 of each axis, and few points between them.
      float a, e, org, step;
      getgrf(&a, &e, &org, &step, "X");
      const int ixp = tame_accepted(in.integer(), 1, INT_MAX, 4);
      const float xdel = tame_grid_step(a, e, in.real());
      getgrf(&a, &e, &org, &step, "Y");
      const int iyp = tame_accepted(in.integer(), 1, INT_MAX, 4);
      const float ydel = tame_grid_step(a, e, in.real());
      if (in.byte() % 2) surfun(surface_z, ixp, xdel, iyp, ydel);
      else surfun_(surface_z_ref, &ixp, &xdel, &iyp, &ydel);
      break;
    }
    case 27: {
      float p[6];
      for (float &x : p) x = in.real();
      p[2] = tame_grid_step(p[0], p[1], p[2]);
      p[5] = tame_grid_step(p[3], p[4], p[5]);
      if (in.byte() % 2) surfcp(surface_xyz, p[0], p[1], p[2], p[3], p[4], p[5]);
      else surfcp_(surface_xyz_ref, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
      break;
    }
    case 28: {
      // Gridding: zmat and the work arrays hold nx * ny values.
      const int n = in.count();
      int nx = in.integer(), ny = in.integer();
      if (nx > 0 && ny > 0 && static_cast<long long>(nx) * ny > kGrid / 4) ny = 1, nx = small(nx, kGrid / 4);
      getmat(xs, ys, zs, n, out_z, nx, ny, in.real(), out_i, out_x);
      break;
    }
    case 29: std::apply(mdfmat, std::tuple{tame_accepted(in.integer(), 1, INT_MAX, 3), tame_accepted(in.integer(), 1, INT_MAX, 3), in.real()}); break;
    case 30: {
      const int k = in.byte() % 4;
      if (k == 0) std::apply(zbflin, std::tuple{in.real(), in.real(), in.real(), in.real(), in.real(), in.real()});
      if (k == 1) zbftri(xs, ys, zs, ixs);
      if (k == 2) zbfini();
      if (k == 3) zbffin();
      break;
    }
    case 31: {
      const int nx = in.count(), ny = in.count();
      surshd(xs, nx, ys, static_cast<long long>(nx) * ny > kGrid / 16 ? 1 : ny, zs);
      break;
    }
    // ---- colour plots, colour scales and colour tables ----
    case 32: curvx3(xs, in.real(), zs, in.count()); break;
    case 33: curvy3(in.real(), ys, zs, in.count()); break;
    case 34: {
      const int nx = in.count(), ny = in.count();
      const bool fits = static_cast<long long>(nx) * ny <= kGrid / 4;
      const int ixp = tame_accepted(in.integer(), 1, INT_MAX, 2), iyp = tame_accepted(in.integer(), 1, INT_MAX, 2);
      crvmat(zs, nx, fits ? ny : 1, ixp, iyp);
      break;
    }
    case 35: colray(zs, out_i, in.count()); break;
    case 36: nzposn(in.real()); break;
    case 37: {
      float v[4];
      for (float &x : v) x = in.real();
      const int nl = in.integer();
      const char *nm = in.text();
      const int it = in.integer(), ndir = in.integer(), nx = in.integer(), ny = in.integer();
      if (in.byte() % 2) zaxis(v[0], v[1], v[2], tame_step(v[0], v[1], v[2], v[3]), nl, nm, it, ndir, nx, ny);
      else zaxlg(v[0], v[1], v[2], tame_step(v[0], v[1], v[2], v[3]), nl, nm, it, ndir, nx, ny);
      break;
    }
    case 38: {
      const int k = in.byte() % 8;
      const int a = in.integer();
      if (k == 0) setres(a, in.integer());
      if (k == 1) autres(a, in.integer());
      if (k == 2) nobar();
      if (k == 3) widbar(a);
      if (k == 4) vkxbar(a);
      if (k == 5) vkybar(a);
      if (k == 6) expzlb(in.keyword());
      if (k == 7) nobgd();
      break;
    }
    case 39: std::apply(zscale, std::tuple{in.real(), in.real()}); break;
    case 40: {
      int a = 0, b = 0;
      const int k = in.byte() % 3;
      if (k == 0) getres(&a, &b);
      if (k == 1) getwid();
      if (k == 2) getran(&a, &b);
      break;
    }
    case 41: setvlt(in.keyword()); break;
    case 42: myvlt(xs, ys, es, small(in.count(), 256)); break;
    case 43: std::apply(setind, std::tuple{in.integer(), in.real(), in.real(), in.real()}); break;
    case 44: {
      float r, g, b;
      const int k = in.byte() % 5;
      if (k == 0) getind(in.integer(), &r, &g, &b);
      if (k == 1) getvlt();
      if (k == 2) getrgb(&r, &g, &b);
      if (k == 3) revscr();
      if (k == 4) std::apply(colran, std::tuple{in.integer(), in.integer()});
      break;
    }
    case 45: std::apply(setrgb, std::tuple{in.real(), in.real(), in.real()}); break;
    case 46: {
      float a, b, c;
      const float h = in.real(), s = in.real(), v = in.real();
      if (in.byte() % 2) hsvrgb(h, s, v, &a, &b, &c);
      else rgbhsv(h, s, v, &a, &b, &c);
      break;
    }
    // ---- contours ----
    case 47: {
      // Cells that span more than two bands are filled in boxes of about 5
      // plot units, a page of them being some hundred thousand boxes and
      // tens of megabytes of output: one input shades once, and only on a
      // raster or in memory (see Input::chose_device).
      if (!in.take_shade()) break;
      const int nx = in.count(), ny = in.count();
      const bool fits = static_cast<long long>(nx) * ny <= kGrid / 4;
      const int nlev = small(in.count(), 64);
      if (!map_boxes_fit(xs, nx, ys, fits ? ny : 1)) break;
      conshd(xs, nx, ys, fits ? ny : 1, zs, es, nlev);
      break;
    }
    case 48: concrv(xs, ys, in.count(), in.real()); break;
    case 49: {
      const int nx = in.count(), ny = in.count();
      const bool fits = static_cast<long long>(nx) * ny <= kGrid;
      int nlin = 0;
      const float z = in.real();
      const int maxpts = tame_accepted(in.integer(), 0, INT_MAX, kOut);
      const int maxlin = tame_accepted(in.integer(), 0, INT_MAX, kOut);
      conpts(xs, nx, ys, fits ? ny : 1, zs, z, out_x, out_y, maxpts, out_i, maxlin, &nlin);
      break;
    }
    case 50: {
      const int k = in.byte() % 4;
      if (k == 0) conlab(in.keyword());
      if (k == 1) conang(in.real());
      if (k == 2) congap(in.real());
      if (k == 3) std::apply(conmod, std::tuple{in.real(), in.real()});
      break;
    }
    // ---- bars, pies and legends ----
    case 51: {
      const int n = tame_accepted(in.count(), 1, INT_MAX, kBars);
      copy_in(out_x, xs, n), copy_in(out_y, ys, n), copy_in(out_z, es, n);
      if (in.byte() % 2) vbars(out_x, out_y, out_z, n);
      else hbars(out_x, out_y, out_z, n);
      break;
    }
    case 52: {
      const int k = in.byte() % 5;
      if (k == 0) barwth(in.real());
      if (k == 1) std::apply(bargrp, std::tuple{in.integer(), in.real()});
      if (k == 2) barpos(in.keyword());
      if (k == 3) bartyp(in.keyword());
      if (k == 4) pieexp();
      break;
    }
    case 53: {
      const int k = in.byte() % 3;
      if (k == 0) chnpie(in.keyword());
      if (k == 1) std::apply(pielab, std::tuple{in.text(), in.keyword()});
      if (k == 2) std::apply(pievec, std::tuple{in.integer(), in.keyword()});
      break;
    }
    case 54: {
      // The labels come from the legend buffer, which holds 30 lines.
      int nlin = in.integer();
      if (nlin > 30) nlin = 30;
      piegrf(legend_buffer, nlin, xs, tame_accepted(in.count(), 1, INT_MAX, kBars));
      break;
    }
    case 55: {
      int r = in.integer(), e = in.integer(), dy = in.integer(), seg = in.integer(), lab = in.integer();
      float phi = in.real();
      std::apply(usrpie, std::tuple{in.integer(), in.real(), in.real(), &r, &e, &phi, &dy, &seg, &lab});
      break;
    }
    case 56: {
      const int k = in.byte() % 5;
      if (k == 0) legclr();
      if (k == 1) mixleg();
      if (k == 2) legtit(in.text());
      if (k == 3) std::apply(legpos, std::tuple{in.integer(), in.integer()});
      if (k == 4) std::apply(legopt, std::tuple{in.real(), in.real(), in.real()});
      break;
    }
    case 57: {
      int v[6];
      for (int &x : v) x = in.integer();
      legpat(v[0], v[1], v[2], v[3], v[4], v[5]);
      break;
    }
    case 58: {
      if (in.byte() % 2) nxlegn(legend_buffer);
      else nylegn(legend_buffer);
      break;
    }
    // ---- titles, texts and symbols ----
    case 59: {
      const int k = in.byte() % 8;
      if (k == 0) titjus(in.keyword());
      if (k == 1) lfttit();
      if (k == 2) titpos(in.keyword());
      if (k == 3) htitle(in.integer());
      if (k == 4) vkytit(in.integer());
      if (k == 5) linesp(in.real());
      if (k == 6) txtjus(in.keyword());
      if (k == 7) nlmess(in.text());
      break;
    }
    case 60: {
      const int k = in.byte() % 6;
      const float x = in.real();
      if (k == 0) chaang(x);
      if (k == 1) chawth(x);
      if (k == 2) chaspc(x);
      if (k == 3) fixspc(x);
      if (k == 4) setbas(x);
      if (k == 5) setexp(x);
      break;
    }
    case 61: {
      const int k = in.byte() % 8;
      if (k == 0) iangle(in.integer());
      if (k == 1) basalf(in.keyword());
      if (k == 2) mixalf();
      if (k == 3) std::apply(setmix, std::tuple{in.text(), in.keyword()});
      if (k == 4) newmix();
      if (k == 5) std::apply(eushft, std::tuple{in.keyword(), in.text()});
      if (k == 6) shdcha();
      if (k == 7) chabox();
      break;
    }
    case 62: {
      int a, b, c;
      switch (in.byte() % 8) {
        case 0: hsymbl(tame_accepted(in.integer(), 1, INT_MAX, 2000)); break;
        case 1: symrot(in.real()); break;
        case 2: getang(); break;
        case 3: gethgt(); break;
        case 4: getsym(&a, &b); break;
        case 5: getcen(); break;
        case 6: getvk(&a, &b, &c); break;
        default: qqchar(); break;
      }
      break;
    }
    case 63: {
      switch (in.byte() % 10) {
        case 0: velalf(); break;
        case 1: complx(); break;
        case 2: simplx(); break;
        case 3: duplx(); break;
        case 4: triplx(); break;
        case 5: gothic(); break;
        case 6: helve(); break;
        case 7: helves(); break;
        case 8: helvet(); break;
        default: serif(); break;
      }
      break;
    }
    case 64: {
      const int k = in.byte() % 4;
      const char *nm = in.keyword();
      if (k == 0) psfont(nm);
      if (k == 1) hwfont();
      if (k == 2) winfnt(nm);
      if (k == 3) x11fnt(nm);
      break;
    }
    // ---- axis labels, numbers and names ----
    case 65: {
      const int k = in.byte() % 6;
      const char *kw = in.keyword(), *sel = in.keyword();
      if (k == 0) labels(kw, sel);
      if (k == 1) labpos(kw, sel);
      if (k == 2) labtyp(kw, sel);
      if (k == 3) labjus(kw, sel);
      if (k == 4) namjus(kw, sel);
      if (k == 5) ticpos(kw, sel);
      break;
    }
    case 66: {
      const int k = in.byte() % 5;
      const int n = in.integer();
      const char *sel = in.keyword();
      if (k == 0) digits(n, sel);
      if (k == 1) labdis(n, sel);
      if (k == 2) labclr(n, sel);
      if (k == 3) namdis(n, sel);
      if (k == 4) axclrs(n, in.keyword(), sel);
      break;
    }
    case 67: {
      switch (in.byte() % 7) {
        case 0: intax(); break;
        case 1: rgtlab(); break;
        case 2: timopt(); break;
        case 3: numfmt(in.keyword()); break;
        case 4: std::apply(numode, std::tuple{in.keyword(), in.keyword(), in.keyword(), in.keyword()}); break;
        case 5: hname(in.integer()); break;
        default: rvynam(); break;
      }
      break;
    }
    case 68: {
      int a, b, c;
      char cx[16], cy[16], cz[16];
      switch (in.byte() % 4) {
        case 0: getdig(&a, &b, &c); break;
        case 1: getsp1(&a, &b, &c); break;
        case 2: getsp2(&a, &b, &c); break;
        default: getlab(cx, cy, cz); break;
      }
      break;
    }
    // ---- axis system options ----
    case 69: {
      switch (in.byte() % 10) {
        case 0: nochek(); break;
        case 1: std::apply(axspos, std::tuple{in.integer(), in.integer()}); break;
        case 2: std::apply(axsorg, std::tuple{in.integer(), in.integer()}); break;
        case 3: std::apply(origin, std::tuple{in.integer(), in.integer()}); break;
        case 4: center(); break;
        case 5: axstyp(in.keyword()); break;
        case 6: ax2grf(); break;
        case 7: nograf(); break;
        case 8: grace(tame_frame(in.integer())); break;
        default: neglog(in.real()); break;
      }
      break;
    }
    case 70: std::apply(setgrf, std::tuple{in.keyword(), in.keyword(), in.keyword(), in.keyword()}); break;
    case 71: {
      const int k = in.byte() % 6;
      if (k == 0) noline(in.keyword());
      if (k == 1) std::apply(axends, std::tuple{in.keyword(), in.keyword()});
      if (k == 2) std::apply(scale, std::tuple{in.keyword(), in.keyword()});
      if (k == 3) logtic(in.keyword());
      if (k == 4) std::apply(ticlen, std::tuple{in.integer(), in.integer()});
      if (k == 5) clpbor(in.keyword());
      break;
    }
    case 72: {
      int a, b, c, d;
      float f[4];
      switch (in.byte() % 11) {
        case 0: getpos(&a, &b); break;
        case 1: getor(&a, &b); break;
        case 2: getlen(&a, &b, &c); break;
        case 3: getscl(&a, &b, &c); break;
        case 4: gettic(&a, &b, &c); break;
        case 5: gettcl(&a, &b); break;
        case 6: getclp(&a, &b, &c, &d); break;
        case 7: getgrc(); break;
        case 8: getaxc(); break;
        case 9: getgrf(&f[0], &f[1], &f[2], &f[3], in.keyword()); break;
        default: {
          const int k = in.byte() % 4;
          if (k == 0) xposn(in.real());
          if (k == 1) yposn(in.real());
          if (k == 2) nxposn(in.real());
          if (k == 3) nyposn(in.real());
          break;
        }
      }
      break;
    }
    case 73: {
      const int k = in.byte() % 4;
      if (k == 0) xinvrs(in.integer());
      if (k == 1) yinvrs(in.integer());
      if (k == 2) std::apply(rlstrt, std::tuple{in.real(), in.real()});
      if (k == 3) std::apply(rlconn, std::tuple{in.real(), in.real()});
      break;
    }
    case 74: {
      const int n = in.count();
      copy_in(out_x, xs, n), copy_in(out_y, ys, n);
      trfrel(out_x, out_y, n);
      break;
    }
    case 75: {
      switch (in.byte() % 7) {
        case 0: std::apply(grdpol, std::tuple{tame_accepted(in.integer(), 1, INT_MAX, 8), tame_accepted(in.integer(), 1, INT_MAX, 8)}); break;
        case 1: axgit(); break;
        case 2: xaxgit(); break;
        case 3: yaxgit(); break;
        case 4: cross(); break;
        case 5: xcross(); break;
        default: ycross(); break;
      }
      break;
    }
    case 76: {
      float v[4];
      for (float &x : v) x = in.real();
      const int len = in.integer();
      const char *nm = in.text();
      const int side = in.integer(), nx = in.integer(), ny = in.integer();
      const float step = tame_step(v[0], v[1], v[2], v[3]);
      switch (in.byte() % 4) {
        case 0: xaxis(v[0], v[1], v[2], step, len, nm, side, nx, ny); break;
        case 1: xaxlg(v[0], v[1], v[2], step, len, nm, side, nx, ny); break;
        case 2: yaxis(v[0], v[1], v[2], step, len, nm, side, nx, ny); break;
        default: yaxlg(v[0], v[1], v[2], step, len, nm, side, nx, ny); break;
      }
      break;
    }
    // ---- curves, statistics and splines ----
    case 77: {
      switch (in.byte() % 10) {
        case 0: std::apply(splmod, std::tuple{in.integer(), tame_accepted(in.integer(), 5, 30000, 200)}); break;
        case 1: incmrk(in.integer()); break;
        case 2: gapcrv(in.real()); break;
        case 3: chncrv(in.keyword()); break;
        case 4: inccrv(in.integer()); break;
        case 5: std::apply(lincyc, std::tuple{in.integer(), in.integer()}); break;
        case 6: std::apply(clrcyc, std::tuple{in.integer(), in.integer()}); break;
        case 7: std::apply(patcyc, std::tuple{in.integer(), tame_pattern(in.integer())}); break;
        case 8: noarln(); break;
        default: circsp(in.integer()); break;
      }
      break;
    }
    case 78: {
      switch (in.byte() % 5) {
        case 0: chnatt(); break;
        case 1: getclr(); break;
        case 2: getlin(); break;
        case 3: gettyp(); break;
        default: getpat(); break;
      }
      break;
    }
    case 79: {
      const int na = in.count(), nb = in.count();
      shdcrv(xs, ys, na, es, zs, nb);
      break;
    }
    case 80: {
      int nh = 0;
      histog(xs, small(in.count(), kOut), out_x, out_y, &nh);
      break;
    }
    case 81: moment(xs, in.count(), in.keyword()); break;
    case 82: {
      const int n = in.count();
      bezier(xs, ys, n, out_x, out_y, tame_accepted(in.integer(), 1, INT_MAX, 400));
      break;
    }
    case 83: {
      // Every spline has at most the points splmod allows, and the harness
      // keeps that at 200.
      int m = 0;
      spline(xs, ys, in.count(), out_x, out_y, &m);
      break;
    }
    // ---- shapes, arrows and line styles ----
    case 84: {
      const int nx = in.integer(), ny = in.integer();
      const int a = tame_accepted(in.integer(), 1, INT_MAX, kRadius), b = tame_accepted(in.integer(), 1, INT_MAX, kRadius);
      std::apply(arcell, std::tuple{nx, ny, a, b, in.real(), in.real(), in.real()});
      break;
    }
    case 85: {
      int v[4];
      for (int &x : v) x = in.integer();
      switch (in.byte() % 3) {
        case 0: rndrec(v[0], v[1], v[2], v[3], in.integer()); break;
        case 1: recfll(v[0], v[1], in.box_side(v[2]), in.box_side(v[3]), in.integer()); break;
        default: point(v[0], v[1], in.box_side(small(v[2], kRadius)), in.box_side(small(v[3], kRadius)), in.integer()); break;
      }
      break;
    }
    case 86: {
      float v[4];
      for (float &x : v) x = in.real();
      switch (in.byte() % 5) {
        case 0: rlell(v[0], v[1], v[2], v[3]); break;
        case 1: std::apply(rlarc, std::tuple{v[0], v[1], v[2], v[3], in.real(), in.real(), in.real()}); break;
        case 2: std::apply(rlpie, std::tuple{v[0], v[1], v[2], in.real(), in.real()}); break;
        case 3: rlrnd(v[0], v[1], v[2], v[3], in.integer()); break;
        default: std::apply(rlpoin, std::tuple{v[0], v[1], in.box_side(small(in.integer(), kRadius)), in.box_side(small(in.integer(), kRadius)), in.integer()}); break;
      }
      break;
    }
    case 87: {
      float v[4];
      for (float &x : v) x = in.real();
      if (in.byte() % 2) std::apply(rlsec, std::tuple{v[0], v[1], v[2], v[3], in.real(), in.real(), in.integer()});
      else rlvec(v[0], v[1], v[2], v[3], in.integer());
      break;
    }
    case 88: field(xs, ys, es, zs, in.count(), in.integer()); break;
    case 89: {
      switch (in.byte() % 8) {
        case 0: chndsh(); break;
        case 1: chndot(); break;
        case 2: dashm(); break;
        case 3: dotl(); break;
        case 4: dashl(); break;
        case 5: myline(ixs, in.count()); break;
        case 6: {
          // penwid takes plot units up to 32000, and devices without a
          // line width of their own draw each line that many times, as
          // linwid's widths.
          const float w = in.real();
          penwid(w > kWide && w <= 32000.0f ? static_cast<float>(kWide) : w);
          break;
        }
        default: lnmlt(in.real()); break;
      }
      break;
    }
    case 90: {
      if (in.byte() % 2) lncap(in.keyword());
      else lnjoin(in.keyword());
      break;
    }
    // ---- numbers and page header ----
    case 91: {
      char buf[160];
      const float x = in.real();
      const int nd = in.integer();
      switch (in.byte() % 5) {
        case 0: nlnumb(x, nd); break;
        case 1: flen(x, nd); break;
        case 2: if (flen(x, nd) < static_cast<int>(sizeof buf)) fcha(x, nd, buf); break;
        case 3: intcha(nd, buf); break;
        default: intlen(nd); break;
      }
      break;
    }
    case 92: std::apply(paghdr, std::tuple{in.text(), in.text(), in.integer(), in.integer()}); break;
    // ---- shielding ----
    case 93: {
      int v[4];
      for (int &x : v) x = in.integer();
      switch (in.byte() % 6) {
        case 0: shlrec(v[0], v[1], v[2], v[3]); break;
        case 1: shlrct(v[0], v[1], v[2], v[3], in.real()); break;
        case 2: shlcir(v[0], v[1], v[2]); break;
        case 3: shlell(v[0], v[1], v[2], v[3], in.real()); break;
        case 4: std::apply(shlpie, std::tuple{v[0], v[1], v[2], in.real(), in.real()}); break;
        default: shlpol(ixs, iys, in.count()); break;
      }
      break;
    }
    case 94: {
      switch (in.byte() % 5) {
        case 0: std::apply(shield, std::tuple{in.keyword(), in.keyword()}); break;
        case 1: std::apply(shlvis, std::tuple{in.integer(), in.keyword()}); break;
        case 2: shldel(in.integer()); break;
        case 3: shlres(in.integer()); break;
        default: shlind(); break;
      }
      break;
    }
    // ---- strings, bytes and sorting ----
    case 95: {
      char buf[128];
      const char *t = in.text();
      if (in.byte() % 2 == 0) {
        trmlen(t);
        break;
      }
      if (!t) {
        upstr(nullptr);
        break;
      }
      std::snprintf(buf, sizeof buf, "%s", t);
      upstr(buf);
      break;
    }
    case 96: {
      const int n = small(in.count(), kOut);
      for (int i = 0; i < n; ++i) out_s[i] = static_cast<short>(ixs[i]), out_i[i] = ixs[i];
      if (in.byte() % 2) swapi2(out_s, n);
      else swapi4(out_i, n);
      break;
    }
    case 97: {
      const int n = in.integer(), s1 = in.integer(), s2 = in.integer();
      if (in.byte() % 2) bitsi2(n, static_cast<short>(in.integer()), s1, static_cast<short>(in.integer()), s2);
      else std::apply(bitsi4, std::tuple{n, in.integer(), s1, in.integer(), s2});
      break;
    }
    case 98: {
      const int n = copy_in(out_x, xs, in.count());
      if (in.byte() % 2) sortr1(out_x, n, in.keyword());
      else copy_in(out_y, ys, n), sortr2(out_x, out_y, n, in.keyword());
      break;
    }
    case 99: {
      // dst holds 256 characters and the terminator; src is read for at
      // most its own length (what its caller declares).
      char dst[257];
      const char *src = in.text();
      const int srclen = src ? static_cast<int>(std::strlen(src)) : 0;
      int len = in.integer();
      if (len > srclen) len = srclen;
      if (in.byte() % 2) qqwrcp(dst, src, tame_accepted(in.integer(), 0, INT_MAX, 256), len);
      else qqfocp(dst, src, len > 256 ? 256 : len);
      break;
    }
    // ---- data files, conversions, date and time ----
    case 100: std::apply(openfl, std::tuple{file_name(in), in.integer(), in.integer()}); break;
    case 101: {
      const int unit = in.integer(), n = in.integer();
      switch (in.byte() % 6) {
        case 0: closfl(unit); break;
        case 1: readfl(unit, pixels, small(n, kOut)); break;
        case 2: writfl(unit, pixels, small(n, kOut)); break;
        case 3: skipfl(unit, n); break;
        case 4: posifl(unit, n); break;
        default: tellfl(unit); break;
      }
      break;
    }
    case 102: {
      const int n = copy_in(out_x, xs, in.count());
      copy_in(out_y, ys, n), copy_in(out_z, zs, n);
      const char *from = in.keyword(), *to = in.keyword();
      switch (in.byte() % 3) {
        case 0: trfco1(out_x, n, from, to); break;
        case 1: trfco2(out_x, out_y, n, from, to); break;
        default: trfco3(out_x, out_y, out_z, n, from, to); break;
      }
      break;
    }
    case 103: {
      char d[16], t[16];
      switch (in.byte() % 5) {
        case 0: dattim(d, t); break;
        case 1: dddate(); break;
        case 2: ddtime(); break;
        case 3: std::apply(amin1, std::tuple{in.real(), in.real()}); break;
        default: qqdisk(d, in.byte() % 17); break;
      }
      break;
    }
    // ---- pixels, images and metafiles ----
    case 104: {
      const int k = in.byte() % 4;
      if (k == 0) imgini();
      if (k == 1) imgfin();
      if (k == 2) std::apply(tiforg, std::tuple{in.integer(), in.integer()});
      if (k == 3) std::apply(tifwin, std::tuple{in.integer(), in.integer(), in.integer(), in.integer()});
      break;
    }
    case 105: {
      // The pixel array holds kOut bytes: rows and blocks are kept within it.
      const int x = in.integer(), y = in.integer();
      int w = in.integer(), h = in.integer();
      if (w > kOut) w = kOut;
      if (w > 0 && h > kOut / w) h = kOut / w;
      switch (in.byte() % 4) {
        case 0: wpixls(pixels, x, y, w, h); break;
        case 1: rpixls(pixels, x, y, w, h); break;
        case 2: wpxrow(pixels, x, y, w); break;
        default: rpxrow(pixels, x, y, w); break;
      }
      break;
    }
    case 106: {
      const char *f = file_name(in);
      switch (in.byte() % 5) {
        case 0: rimage(f); break;
        case 1: wimage(f); break;
        case 2: rtiff(f); break;
        case 3: wtiff(f); break;
        default: incfil(f); break;
      }
      break;
    }
    case 107: {
      if (in.byte() % 2) std::apply(filbox, std::tuple{in.integer(), in.integer(), in.integer(), in.integer()});
      else filclr(in.keyword());
      break;
    }
    // ---- output, pages and the life cycle at the wrong level ----
    case 108: {
      switch (in.byte() % 8) {
        case 0: std::apply(xjdraw, std::tuple{in.real(), in.real(), in.integer()}); break;
        case 1: std::apply(xmove, std::tuple{in.real(), in.real()}); break;
        case 2: std::apply(xdraw, std::tuple{in.real(), in.real()}); break;
        case 3: erase(); break;
        case 4: sendbf(); break;
        case 5: newpag(); break;
        case 6: sendok(); break;
        default: pagera(); break;
      }
      break;
    }
    case 109: {
      // Options of level 0 called while the plot is open: they warn. (At
      // level 0 they would stay set for the inputs that follow.)
      if (getlev() == 0) break;
      const int a = in.integer(), b = in.integer();
      switch (in.byte() % 13) {
        case 0: page(a, b); break;
        case 1: pagmod(in.keyword()); break;
        case 2: sclfac(in.real()); break;
        case 3: sclmod(in.keyword()); break;
        case 4: hwpage(a, b); break;
        case 5: hworig(a, b); break;
        case 6: scrmod(in.keyword()); break;
        case 7: clrmod(in.keyword()); break;
        case 8: x11mod(in.keyword()); break;
        // The window size is kept for the raster devices of every later
        // run in the process, also of the inputs that follow this one: a
        // side the raster takes is kept small, so that no later input
        // clears or shades a raster of gigabytes.
        case 9: {
          const int w = in.integer(), h = in.integer();
          window(a, b, tame_accepted(w, 10, 65535, kRasterSide), tame_accepted(h, 10, 65535, kRasterSide));
          break;
        }
        case 10: winsiz(tame_accepted(a, 10, 65535, kRasterSide), tame_accepted(b, 10, 65535, kRasterSide)); break;
        case 11: errfil(file_name(in)); break;
        default: setpag(in.keyword()); break;
      }
      break;
    }
    case 110: {
      int a, b, c, d;
      switch (in.byte() % 11) {
        case 0: getver(); break;
        case 1: getplv(); break;
        case 2: getlev(); break;
        case 3: getpag(&a, &b); break;
        case 4: getwin(&a, &b, &c, &d); break;
        case 5: getfil(); break;
        case 6: getmfl(); break;
        case 7: getuni(); break;
        case 8: getbpp(); break;
        case 9: winid(); break;
        default: getxid(in.keyword()); break;
      }
      break;
    }
    case 111: {
      switch (in.byte() % 6) {
        case 0: reset(in.keyword()); break;
        case 1: resatt(); break;
        case 2: vellog(in.text()); break;
        case 3: winmod(in.keyword()); break;
        case 4: winapp(in.keyword()); break;
        default: errdev(in.keyword()); break;
      }
      break;
    }
    case 112: {
      // The wrong level: the routines that follow run after velfin (level
      // 0) until velini opens the plot again, on one of the file devices.
      switch (in.byte() % 4) {
        case 0: velfin(); break;
        case 1: velini(); break;
        case 2: {
          const char *device = kDevices[in.byte() % (sizeof kDevices / sizeof kDevices[0])];
          in.chose_device(device);
          metafl(device);
          break;
        }
        default: velfin(), velini(); break;
      }
      break;
    }
    case 113: {
      const int n = in.integer();
      switch (in.byte() % 6) {
        case 0: opnwin(n); break;
        case 1: clswin(n); break;
        case 2: selwin(n); break;
        case 3: wintit(in.text()); break;
        case 4: setxid(n, in.keyword()); break;
        default: getdsp(); break;
      }
      break;
    }
    // ---- dialog records in terminal mode ----
    case 114: {
      switch (in.byte() % 8) {
        case 0: swgpop(in.keyword()); break;
        case 1: std::apply(swgpos, std::tuple{in.integer(), in.integer()}); break;
        case 2: std::apply(swgsiz, std::tuple{in.integer(), in.integer()}); break;
        case 3: std::apply(swgwin, std::tuple{in.integer(), in.integer(), in.integer(), in.integer()}); break;
        case 4: std::apply(swgmrg, std::tuple{in.integer(), in.keyword()}); break;
        case 5: std::apply(swgoff, std::tuple{in.integer(), in.integer()}); break;
        case 6: swgtit(in.text()); break;
        default: swgwth(in.integer()); break;
      }
      break;
    }
    case 115: {
      switch (in.byte() % 6) {
        case 0: swgfnt(in.text()); break;
        case 1: std::apply(swgjus, std::tuple{in.keyword(), in.keyword()}); break;
        case 2: std::apply(swgtyp, std::tuple{in.keyword(), in.keyword()}); break;
        case 3: std::apply(swgmix, std::tuple{in.text(), in.keyword()}); break;
        case 4: swghlp(in.text()); break;
        default: swgmod(in.byte() % 2 ? "AUTO" : "ASCI"); break;  // never XWIN, which needs a display
      }
      break;
    }
    case 116: {
      // A session, its widgets and its end; wgfin reads the answers from
      // standard input, which is at its end.
      const int top = wgini(in.keyword());
      const int id = in.byte() % 2 ? top : in.integer();
      for (int k = in.byte() % 8; k > 0; --k) {
        switch (in.byte() % 13) {
          case 0: wgbas(id, in.keyword()); break;
          case 1: wglab(id, in.text()); break;
          case 2: std::apply(wgbut, std::tuple{id, in.text(), in.integer()}); break;
          case 3: wgpbut(id, in.text()); break;
          case 4: wgcmd(id, in.text(), ":"); break;  // never a command made of input
          case 5: in.byte() % 2 ? wgok(id) : wgquit(id); break;
          case 6: wgtxt(id, in.text()); break;
          case 7: std::apply(wgltxt, std::tuple{id, in.text(), in.text(), in.integer()}); break;
          case 8: std::apply(wgfil, std::tuple{id, in.text(), file_name(in), in.text()}); break;
          case 9: std::apply(wgscl, std::tuple{id, in.text(), in.real(), in.real(), in.real(), in.integer()}); break;
          case 10: std::apply(wglis, std::tuple{id, in.text(), in.integer()}); break;
          case 11: std::apply(wgbox, std::tuple{id, in.text(), in.integer()}); break;
          default: std::apply(wgpop, std::tuple{id, in.text()}); break;
        }
      }
      wgfin();
      break;
    }
    case 117: {
      char text[160];
      const int id = in.integer();
      switch (in.byte() % 14) {
        case 0: gwgbut(id); break;
        case 1: gwglis(id); break;
        case 2: gwgbox(id); break;
        case 3: gwgscl(id); break;
        case 4: gwgtxt(id, text); break;
        case 5: gwgfil(id, text); break;
        case 6: swgbut(id, in.integer()); break;
        case 7: swglis(id, in.integer()); break;
        case 8: swgbox(id, in.integer()); break;
        case 9: swgscl(id, in.real()); break;
        case 10: swgtxt(id, in.text()); break;
        case 11: swgfil(id, file_name(in)); break;
        case 12: swgcb(id, widget_callback, in.integer()); break;
        default: wgapp(id, in.text()); break;
      }
      break;
    }
    case 118: {
      const char *t = in.text();
      switch (in.byte() % 3) {
        case 0: itmcnt(t); break;
        case 1: itmstr(t, in.integer()); break;
        default:
          // The list has room for what is appended, as a caller must see to:
          // a full list starts again, and a text longer than the list is not
          // appended.
          if (t && std::strlen(t) + 2 >= sizeof item_list) break;
          if (t && std::strlen(item_list) + std::strlen(t) + 2 >= sizeof item_list) item_list[0] = '\0';
          itmcat(item_list, t);
          itmcnt(item_list);
          break;
      }
      break;
    }
    case 119: {
      // One-shot dialogs in terminal mode: each takes the default answer.
      switch (in.byte() % 6) {
        case 0: msgbox(in.text()); break;
        case 1: dwgmsg(in.text()); break;
        case 2: std::apply(dwgbut, std::tuple{in.text(), in.integer()}); break;
        case 3: std::apply(dwgfil, std::tuple{in.text(), file_name(in), in.text()}); break;
        case 4: std::apply(dwglis, std::tuple{in.text(), item_list, in.integer()}); break;
        default: std::apply(dwgtxt, std::tuple{in.text(), in.text()}); break;
      }
      break;
    }
    case 120: {
      switch (in.byte() % 4) {
        case 0: {
          int v[4];
          for (int &x : v) x = in.integer();
          // Dotted hatch as dense as shdpat's is kept at the standard density.
          if (v[1] == 5 && v[2] >= 0 && v[2] < kDottedDensity) v[2] = kDottedDensity;
          mypat(v[0], v[1], v[2], v[3]);
          break;
        }
        case 1: btrini(); break;
        case 2: trfres(); break;
        default: cmap(); break;
      }
      break;
    }
    // ---- grids whose values are infinite, NaN or huge at some nodes ----
    case 122: {
      const int k = in.byte() % 6;
      const int nx = in.count(), ny = in.count();
      if (k == 0) {
        // As case 47: shaded once per input, on a raster or in memory; the
        // levels are the hostile floats or an increasing set.
        static const float kLevels[] = {-5.0f, -2.0f, 0.0f, 2.0f, 5.0f, 1e30f};
        const bool own = in.byte() % 2;
        const int nlev = small(in.count(), 64);
        const bool fits = static_cast<long long>(nx) * ny <= kGrid / 4;
        if (!map_boxes_fit(xs, nx, ys, fits ? ny : 1) || !in.take_shade()) break;
        conshd(xs, nx, ys, fits ? ny : 1, hz, own ? kLevels : es, own ? small(nlev, 6) : nlev);
      }
      if (k == 1) contur(xs, nx, ys, static_cast<long long>(nx) * ny > kGrid ? 1 : ny, hz, in.real());
      if (k == 2) {
        const bool fits = static_cast<long long>(nx) * ny <= kGrid;
        int nlin = 0;
        const float z = in.real();
        conpts(xs, nx, ys, fits ? ny : 1, hz, z, out_x, out_y, kOut, out_i, kOut, &nlin);
      }
      if (k == 3) {
        const bool fits = static_cast<long long>(nx) * ny <= kGrid / 4;
        surmat(hz, nx, fits ? ny : 1, 1, 1);
      }
      if (k == 4) crvmat(hz, nx, static_cast<long long>(nx) * ny <= kGrid / 4 ? ny : 1, 1, 1);
      if (k == 5) surshd(xs, nx, ys, static_cast<long long>(nx) * ny > kGrid / 16 ? 1 : ny, hz);
      break;
    }
    // ---- maps at and a hair beyond the poles ----
    case 123: {
      static const char *const kCones[] = {"CONF", "CONI", "ALBE", "LAMB", "STER", "ORTH", "AZIM",
                                           "GNOM", "POLY", "ELLI", "EQUA", "CORR", "MERC", "CYLI"};
      static const float kLats[] = {90.0f, 90.1f, 90.05f, 89.99f, 89.9f, -90.0f, -90.1f, -89.99f,
                                    0.0f, 0.1f, -0.1f, 45.0f, 80.0f, 1e-30f, 90.100006f, -90.05f};
      const auto lat = [&in] { return kLats[in.byte() % (sizeof kLats / sizeof kLats[0])]; };
      projct(kCones[in.byte() % (sizeof kCones / sizeof kCones[0])]);
      const int k = in.byte() % 3;
      if (k == 0) std::apply(mapref, std::tuple{lat(), lat()});
      if (k == 1) std::apply(mappol, std::tuple{in.real(), lat()});
      const float lat1 = lat(), lat2 = lat();
      grafmp(-180.0f, 180.0f, -180.0f, 90.0f, lat1, lat2, lat1, tame_step(lat1, lat2, lat1, 30.0f));
      switch (in.byte() % 4) {
        case 0: curvmp(xs, ys, small(in.count(), kMapPoints)); break;
        case 1: gridmp(1, 1); break;
        case 2: {
          float x = 0, y = 0;
          pos2pt(in.real(), lat(), &x, &y);
          break;
        }
        default: break;
      }
      break;
    }
    // ---- one line drawn in pieces, with changes of the pen between ----
    case 124: {
      for (int n = in.byte() % 8; n > 0; --n) {
        const float x = in.real(), y = in.real();
        switch (in.byte() % 6) {
          case 0: strtpt(x, y); break;
          case 1: connpt(x, y); break;
          case 2: xmove(x, y); break;
          case 3: xdraw(x, y); break;
          case 4: rlstrt(x, y); break;
          default: rlconn(x, y); break;
        }
        switch (in.byte() % 12) {
          case 0: setclr(in.integer()); break;
          case 1: linwid(tame_accepted(in.integer(), 1, 32000, kWide)); break;
          case 2: {
            const float w = in.real();
            penwid(w > kWide && w <= 32000.0f ? static_cast<float>(kWide) : w);
            break;
          }
          case 3: lncap(in.keyword()); break;
          case 4: lnjoin(in.keyword()); break;
          case 5: std::apply(clpwin, std::tuple{in.integer(), in.integer(), in.integer(), in.integer()}); break;
          case 6: lintyp(in.integer()); break;
          case 7: color(in.text()); break;
          case 8: shdpat(tame_pattern(in.integer())); break;
          case 9: std::apply(trfrot, std::tuple{in.real(), in.integer(), in.integer()}); break;
          case 10: sendbf(); break;
          default: break;
        }
      }
      break;
    }
    // ---- a run under a file name of its own (class names of the applet) ----
    case 125: {
      static const char *const kFiles[] = {"Applet.java", "Graphics.java", "Color.java", "Applet", "class.java",
                                           "1-x.java", "out.java", ".java", "out.ps"};
      const char *f = kFiles[in.byte() % (sizeof kFiles / sizeof kFiles[0])];
      const bool java = in.byte() % 2;
      velfin();
      if (java) in.chose_device("JAVA"), metafl("JAVA");
      setfil(f);
      velini();
      break;
    }
    // ---- the z-buffer: triangles and lines inside the 3-D box ----
    case 126: {
      // Corners at fractions of the axes (the arrays' values lie outside
      // most boxes, where nothing reaches the buffer); a view close to the
      // box or a shifted origin puts them partly off the picture.
      static const float kFractions[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1e-3f, 0.999f, 0.1f, 0.9f};
      float lo[3], hi[3], org, step;
      getgrf(&lo[0], &hi[0], &org, &step, "X");
      getgrf(&lo[1], &hi[1], &org, &step, "Y");
      getgrf(&lo[2], &hi[2], &org, &step, "Z");
      const auto at = [&](int a) {
        const float t = kFractions[in.byte() % (sizeof kFractions / sizeof kFractions[0])];
        return lo[a] + t * (hi[a] - lo[a]);
      };
      if (in.byte() % 2) {
        float x[3], y[3], z[3];
        int ic[3];
        for (int k = 0; k < 3; ++k) x[k] = at(0), y[k] = at(1), z[k] = at(2), ic[k] = in.integer();
        zbftri(x, y, z, ic);
      } else {
        const float x1 = at(0), y1 = at(1), z1 = at(2), x2 = at(0), y2 = at(1), z2 = at(2);
        zbflin(x1, y1, z1, x2, y2, z2);
      }
      break;
    }
    // ---- axis systems of every kind one after another ----
    case 127: {
      for (int n = in.byte() % 8; n > 0; --n) sequence_step(in);
      break;
    }
    // ---- the register width of the bulk loops (every width gives the same
    // picture; each input starts at the widest the processor has) ----
    case 128: qqsimdcap(static_cast<SimdLevel>(in.byte() % 4)); break;
    case 121: {
      // An axis system after a curve mode (polar curves among them).
      Axes a;
      a.read(in, 2);
      polcrv(in.keyword());
      graf(a.v[0], a.v[1], a.v[2], a.v[3], a.v[4], a.v[5], a.v[6], a.v[7]);
      break;
    }
    default: break;
  }
}

// A call that reads several arguments reads them through a braced list
// (std::tuple{...}), which is evaluated in order: the bytes mean the same
// calls whatever compiler built the target.
void call(Input &in) {
  const size_t at = in.offset();
  const int which = in.byte();
  if (trace) {
    static auto last = std::chrono::steady_clock::now();
    const auto now = std::chrono::steady_clock::now();
    std::fprintf(stderr, "(%lld ms)\ncase %d at %zu ", static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count()), which, at);
    last = now;
  }
  if (which >= 64) {
    call_more(in, (which - 64) % kMoreCases);
    return;
  }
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
    case 6: std::apply(trfscl, in.scale_factors()); break;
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
  // The dialogs run in terminal mode and read their answers from a
  // standard input at its end: nothing waits and nothing needs a display.
  unsetenv("DISPLAY");
  if (!std::freopen("/dev/null", "r", stdin)) std::abort();
  // The map data the build wrote, for the map routines.
  for (const char *file : {"gshhs_l.b", "gshhs_i.b", "bdta1.dat", "bdta2.dat", "bdta3.dat", "bdta4.dat",
                           "bdta5.dat", "bdta6.dat", "bdta7.dat", "bdta8.dat", "bdta9.dat", "bdta10.dat",
                           "bdta11.dat", "bdta12.dat", "bdta13.dat", "bdta14.dat", "bdta15.dat"})
    symlink((std::string(VELFUZZ_MAP_DIR) + "/" + file).c_str(), (std::string("map/") + file).c_str());
  fill_arrays();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  qqsimdcap(kSimdAvx512);
  const char *device = kDevices[in.byte() % (sizeof kDevices / sizeof kDevices[0])];
  in.chose_device(device);
  metafl(device);
  filmod("DELE");  // every run replaces the one output file
  setfil("out");
  pick_arrays(in);
  velini();
  for (int k = 0; k < 64 && in.more(); ++k) call(in);
  velfin();
  return 0;
}
