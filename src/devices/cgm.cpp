// Binary CGM header, polylines and end elements.
#include "devices/cgm.h"

#include <cstdint>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/outbuf.h"
#include "devices/polyrun.h"
#include "velkor.h"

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

void write_run(const DevicePoint *points, int n) {
  // The points are converted into an output array of their own, so the
  // point a continued polyline starts from stays in host order.
  int16_t vdc[2 * PolylineRun::kRunMax];
  for (int i = 0; i < n; ++i) {
    vdc[2 * i] = static_cast<int16_t>(points[i].x);
    vdc[2 * i + 1] = static_cast<int16_t>(points[i].y);
  }
  if (g_ivray.little_endian == 1) swapi2(vdc, 2 * n);

  unsigned char element[4 + sizeof vdc];
  const int length = 4 * n;
  element[0] = kPolyline[0];
  element[1] = kPolyline[1];
  element[2] = static_cast<unsigned char>(length >> 8);
  element[3] = static_cast<unsigned char>(length & 0xFF);
  std::memcpy(element + 4, vdc, static_cast<size_t>(length));
  put_bytes(element, 4 + length);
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

// cgm_point with cmd 2 for each point, the page set-up read once. The
// clamped value lies in 0..65534, where nintqq is v + 0.5 truncated.
void cgm_draw_run(const float *x, const float *y, int n) {
  const double ds = g_xvray.dev_scale;
  const double off = g_xvray.cgm_page_off;
  const double ph = g_ivray.page_h;
  const bool turned = g_ivray.page_orient == 1;
  auto vdc = [](double v) {
    const float f = static_cast<float>(clamp_vdc(v));
    return static_cast<int32_t>(static_cast<double>(f) + 0.5) - 32767;
  };
  for (int i = 0; i < n; ++i) {
    const double px = x[i], py = y[i];
    const double cx = turned ? (py + off) * ds : (px + off) * ds;
    const double cy = turned ? px * ds : (ph - py) * ds;
    run.add(vdc(cx), vdc(cy), 2, write_run);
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
