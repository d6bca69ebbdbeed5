// The device table: the codes of metafl's keywords, their capabilities and
// families, and the helpers the families share.
#include "devices/devtable.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/outbuf.h"
#include "devices/x11.h"

// The entries of each family, defined in the family's own file.
extern const DeviceEntries kX11Device;
extern const DeviceEntries kTektronixDevice;
extern const DeviceEntries kGkskorDevice;
extern const DeviceEntries kCgmDevice;
extern const DeviceEntries kKyoceraDevice;
extern const DeviceEntries kHpglDevice;
extern const DeviceEntries kPostscriptDevice;
extern const DeviceEntries kRasterDevice;
extern const DeviceEntries kJavaDevice;

namespace {

// Capability sets shared by several rows of kCodes; each row ORs its own extra bits onto one of
// them, and kPsCaps builds on kFileCaps.
constexpr unsigned kTekCaps = kCapLineBuffer | kCapBuffered | kCapTekLines;
constexpr unsigned kFileCaps = kCapOwnFile | kCapLineBuffer | kCapBuffered;
constexpr unsigned kPixelCaps = kCapImmediate | kCapSwapBackground;
constexpr unsigned kPsCaps = kFileCaps | kCapWideLines | kCapRgbSelect | kCapPsPaths;

// Every device code. Codes 75..79 are the five windows of XWIN/XWI1..XWI5,
// 80 the XWND window.
constexpr DeviceCode kCodes[] = {
    {75, "", kCapWindow | kPixelCaps, &kX11Device},
    {76, "", kCapWindow | kPixelCaps, &kX11Device},
    {77, "", kCapWindow | kPixelCaps, &kX11Device},
    {78, "", kCapWindow | kPixelCaps, &kX11Device},
    {79, "", kCapWindow | kPixelCaps, &kX11Device},
    {80, "", kCapWindow | kPixelCaps, &kX11Device},
    {101, "", kTekCaps | kCapStdout, &kTektronixDevice},  // console terminal
    {103, "", kTekCaps | kCapStdout, &kTektronixDevice},  // VT340
    {151, "tek", kTekCaps | kCapOwnFile, &kTektronixDevice},
    {161, "ln3", kTekCaps | kCapOwnFile | kCapTek12, &kTektronixDevice},  // LN03
    {201, "met", kFileCaps, &kGkskorDevice},
    {211, "cgm", kFileCaps | kCapRecords, &kCgmDevice},
    {301, "kyo", kFileCaps | kCapSmallTable, &kKyoceraDevice},
    {401, "hpg", kFileCaps, &kHpglDevice},
    {402, "hpg", kFileCaps, &kHpglDevice},  // plotter A4..A1
    {403, "hpg", kFileCaps, &kHpglDevice},
    {404, "hpg", kFileCaps, &kHpglDevice},
    {405, "hpg", kFileCaps, &kHpglDevice},
    {501, "psc", kPsCaps | kCapPaper | kCapGreyPaper, &kPostscriptDevice},
    {502, "psc", kPsCaps | kCapSwapBackground, &kPostscriptDevice},
    {601, "tif", kCapLineBuffer | kCapRaster | kPixelCaps, &kRasterDevice},
    {602, "img", kCapLineBuffer | kCapRaster | kPixelCaps, &kRasterDevice},
    {603, "", kCapLineBuffer | kCapRaster | kPixelCaps, &kRasterDevice},
    {701, "java", kCapOwnFile | kCapLineBuffer | kCapPaper | kPixelCaps | kCapBoxInColour, &kJavaDevice},
};

// Every entry is null, so a caller that checks an entry before calling it does nothing for code 0
// or an unknown code; with caps 0, qqdcap is false for any nonzero mask.
constexpr DeviceEntries kNoEntries = {"none", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
constexpr DeviceCode kNoDevice = {0, "", 0, &kNoEntries};

// The keywords of metafl in the order of its list; code 0 is CONS, decided
// by the display.
struct DeviceKeyword {
  const char *keyword;
  int code;
};
// jqqind returns the 1-based position of a keyword in kKeywordList, and qqdkey reads kKeywords[j -
// 1], so both lists must keep the same 25 keywords in the same order; XWIN and XWI1 both give 75.
constexpr DeviceKeyword kKeywords[] = {
    {"GKSK", 201}, {"CGM ", 211}, {"KYOC", 301}, {"HPGL", 401}, {"HPA4", 402}, {"HPA3", 403},
    {"HPA2", 404}, {"HPA1", 405}, {"CONS", 0},   {"TEKT", 151}, {"VT34", 103}, {"LN03", 161},
    {"POST", 501}, {"PSCL", 502}, {"XWIN", 75},  {"XWI1", 75},  {"XWI2", 76},  {"XWI3", 77},
    {"XWI4", 78},  {"XWI5", 79},  {"XWND", 80},  {"TIFF", 601}, {"IMAG", 602}, {"VIRT", 603},
    {"JAVA", 701},
};
constexpr int kKeywordCount = sizeof kKeywords / sizeof kKeywords[0];
constexpr char kKeywordList[] =
    "GKSK+CGM +KYOC+HPGL+HPA4+HPA3+HPA2+HPA1+CONS+TEKT+VT34+LN03+POST+PSCL+XWIN+XWI1+XWI2+XWI3+XWI4+XWI5+XWND+"
    "TIFF+IMAG+VIRT+JAVA";
constexpr int kWindowCode = 80;    // MET1..MET9 and CONS with a display
constexpr int kConsoleCode = 101;  // CONS without one
constexpr int kDefaultCode = 201;  // GKSKOR

// Asks the X11 driver whether a display can be opened.
bool display_available() {
  // Only the value 1 counts as a display; any other value written, or none, leaves 0 and means no
  // display.
  int available = 0;
  qqwchk(&available);
  return available == 1;
}

// Read at each call, so a scale changed by dev_pixel_scale or dev_cap_scale reaches the point
// helpers below at once.
double ds() { return g_xvray.dev_scale; }

}  // namespace

namespace {
// The flush of the pen, registered by the drawing layer through the funnel.
void (*pending_flush)() = nullptr;
}  // namespace

// Replaces any earlier hook; a null hook makes dev_state do nothing.
void dev_sethook(void (*flush)()) { pending_flush = flush; }

void dev_state() {
  if (pending_flush) pending_flush();
}

// last only ever points into kCodes, never at kNoDevice, so an unknown code scans the whole table
// on every call; the cache is one static shared by all callers.
const DeviceCode &qqdrow(int code) {
  // The funnel asks for the current device's row at every point: the last
  // row found is remembered.
  static const DeviceCode *last = nullptr;
  if (last && last->code == code) return *last;
  for (const DeviceCode &d : kCodes)
    if (d.code == code) return *(last = &d);
  return kNoDevice;
}

const DeviceEntries &qqdev() { return *qqdrow(g_ivray.device).entries; }

// Every bit of caps must be present; qqdcap(0) is true even for code 0.
bool qqdcap(unsigned caps) { return (qqdrow(g_ivray.device).caps & caps) == caps; }

const char *qqdext(int code) { return qqdrow(code).extension; }

// The first four characters, upper-cased, are tested for MET1..MET9: "met3" gives 80, while "MET0"
// falls through to jqqind, which gets the keyword as passed. The list entry CONS has code 0 and
// resolves to 80 or 101 by the display.
int qqdkey(const char *keyword) {
  char key[5];
  int i = 0;
  for (; i < 4 && keyword && keyword[i] != '\0'; ++i)
    key[i] = upper_ascii(keyword[i]);
  key[i] = '\0';
  if (i == 4 && std::strncmp(key, "MET", 3) == 0 && key[3] >= '1' && key[3] <= '9') return kWindowCode;
  const int j = jqqind(kKeywordList, kKeywordCount, keyword);
  if (j == 0) return 0;
  const int code = kKeywords[j - 1].code;
  if (code != 0) return code;
  return display_available() ? kWindowCode : kConsoleCode;
}

void qqddef() {
  g_ivray.device = kDefaultCode;
  qqcopy(g_control.file_fmt, "GKSK", kFmtLen);
}

void dev_extent(double &ex, double &ey) {
  ex = g_ivray.page_w;
  ey = g_ivray.page_h;
  if (g_ivray.page_orient == 1) std::swap(ex, ey);
}

// Only scale mode 0 applies the cap, and then it can only lower the scale, never raise it.
void dev_cap_scale(double cap) {
  if (g_ivray.scale_mode == 0) g_xvray.dev_scale = static_cast<float>(std::min<double>(g_xvray.dev_scale, cap));
}

// A window of win_w pixels spans 0..win_w - 1. Example: page 2969 x 2099, window 1001 x 701 gives
// min(1000/2969, 700/2099) = 0.3335; with plot_scale 1 the cap 1000/2969 = 0.3368 leaves it
// unchanged.
void dev_pixel_scale() {
  double ex, ey;
  dev_extent(ex, ey);
  const double w = g_ivray.win_w - 1.0, h = g_ivray.win_h - 1.0;
  g_xvray.dev_scale = static_cast<float>(std::min(w / ex, h / ey));
  dev_cap_scale((ex > ey ? w : h) * g_xvray.plot_scale / 2969.0);
}

DevPoint dev_pixel_point(double x, double y, int hi) {
  const double pw = g_ivray.page_w;
  // On a turned page device X comes from plot Y and device Y from page_w - X.
  if (g_ivray.page_orient == 1) return {qqdrnd(y * ds(), -hi - 1, hi), qqdrnd((pw - x) * ds(), -hi - 1, hi)};
  return {qqdrnd(x * ds(), -hi - 1, hi), qqdrnd(y * ds(), -hi - 1, hi)};
}

void dev_pixel_points(const float *x, const float *y, int n, int hi, int *px, int *py) {
  const double s = ds(), pw = g_ivray.page_w;
  const double lo = -static_cast<double>(hi) - 1.0, top = hi;
  // qqdrnd without its call: v + 0.5 below lo exactly when its truncation
  // is, above hi exactly when its truncation is; otherwise the conversion
  // truncates.
  auto round = [lo, top](double v) {
    // Truncating v + 0.5 rounds halves up for positive v but toward zero below it: -3.2 gives -2
    // and -3.7 gives -3.
    const double w = v + 0.5;
    // Written as !(w >= lo) so that NaN also takes lo.
    if (!(w >= lo)) return static_cast<int>(lo);
    if (w > top) return static_cast<int>(top);
    return static_cast<int>(w);
  };
  // The orientation test sits outside the loops so that each point costs only the two roundings.
  if (g_ivray.page_orient == 1) {
    for (int i = 0; i < n; ++i) {
      const double u = x[i], v = y[i];
      px[i] = round(v * s);
      py[i] = round((pw - u) * s);
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    const double u = x[i], v = y[i];
    px[i] = round(u * s);
    py[i] = round(v * s);
  }
}

DevPoint &dev_last_point() {
  // One point for the whole process, shared by every device that uses it.
  static DevPoint last = {0, 0};
  return last;
}

void dev_pixel_box(int x1, int y1, int x2, int y2, DevPoint &p, DevPoint &q) {
  constexpr int kMax = kDevPixelMax;
  const double pw = g_ivray.page_w;
  // When x1 <= x2, pw - x2 is the smaller device Y, so on a turned page x2 goes into p and x1 into
  // q; both corners are clamped to -kMax..kMax.
  if (g_ivray.page_orient == 1) {
    p = {qqdrnd(y1 * ds(), -kMax, kMax), qqdrnd((pw - x2) * ds(), -kMax, kMax)};
    q = {qqdrnd(y2 * ds(), -kMax, kMax), qqdrnd((pw - x1) * ds(), -kMax, kMax)};
  } else {
    p = {qqdrnd(x1 * ds(), -kMax, kMax), qqdrnd(y1 * ds(), -kMax, kMax)};
    q = {qqdrnd(x2 * ds(), -kMax, kMax), qqdrnd(y2 * ds(), -kMax, kMax)};
  }
}

std::string dev_format(const char *fmt, ...) {
  char text[160];
  va_list args;
  va_start(args, fmt);
  // vsnprintf returns the length it would have written, so n can exceed the buffer; the copy stops
  // at 159 characters, and a negative result gives an empty string.
  const int n = std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  if (n < 0) return std::string();
  return std::string(text, static_cast<size_t>(n) < sizeof text ? static_cast<size_t>(n) : sizeof text - 1);
}

void dev_put(const std::string &text) { qqsbuf(text.data(), static_cast<int>(text.size())); }

// C++ % keeps the sign of n, so negatives are shifted up: -3 gives 253, -257 gives 255, 300 gives
// 44.
int qqcidx(int n) {
  if (n == -1) return g_ivray.cur_color;
  const int r = n % 256;
  return r < 0 ? r + 256 : r;
}

void qqsclr(int n) {
  n = qqcidx(n);
  // changed is taken before cur_color is overwritten; -1 reselects the current colour with changed
  // false, and a device without a colour entry only has cur_color updated.
  const bool changed = n != g_ivray.cur_color;
  if (const auto colour = qqdev().colour) colour(n, changed);
  g_ivray.cur_color = n;
}
