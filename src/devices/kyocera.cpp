// Kyocera printer commands of the shape routines: the filled ring sector.
#include "devices/kyocera.h"

#include <cstdio>

#include "output/dispatch.h"
#include "devices/outbuf.h"
#include "core/records.h"

namespace {

constexpr int kKyoMax = 9999;  // "%4d" fields

// The nine 8 x 8 fill patterns, one byte per row, the leftmost pixel in
// the least significant bit, as the printer's pattern command takes them.
constexpr unsigned char kMirroredPattern[9][8] = {
    {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00},
    {0x01, 0x00, 0x00, 0x04, 0x00, 0x00, 0x20, 0x00},
    {0x01, 0x10, 0x00, 0x00, 0x02, 0x20, 0x00, 0x00},
    {0x01, 0x08, 0x40, 0x00, 0x04, 0x00, 0x10, 0x80},
    {0x01, 0x08, 0x40, 0x02, 0x10, 0x80, 0x04, 0x20},
    {0x55, 0x00, 0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00},
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

int device_round(double v) { return qqdrnd(v * g_xvray.dev_scale, 0, kKyoMax); }

int nearest(double v) {
  if (!(v > -1e9 && v < 1e9)) return v > 0 ? 999999999 : -999999999;
  return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

void put(const char *text, int n) {
  if (n > 0) qqsbuf(text, n);
}

}  // namespace

void kdarc(int x, int y, int r1, int r2, float a1, float a2, int k) {
  if (k < 1 || k > 9) return;
  const unsigned char *p = kMirroredPattern[k - 1];
  char text[80];
  put(text, std::snprintf(text, sizeof text, "MAP %4d,%4d; ",
                          device_round(static_cast<double>(x) + g_ivray.origin_x),
                          device_round(static_cast<double>(y) + g_ivray.origin_y)));
  put(text, std::snprintf(text, sizeof text, "FPAT %3d,%3d,%3d,%3d,%3d,%3d,%3d,%3d; ", p[0], p[1],
                          p[2], p[3], p[4], p[5], p[6], p[7]));
  put(text, std::snprintf(text, sizeof text, "ARC %4d,%4d,%4d,%4d;", device_round(r2),
                          device_round(r1), 90 - nearest(a1), 90 - nearest(a2)));
}
