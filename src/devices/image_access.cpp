// Pixel access: imgini and imgfin bracket the reading and writing of single
// pixels, rows and rectangles of the picture (raster device or X11 window
// image). Positions count from 0 at the left and the top; arrays hold one
// colour index per byte. Writes outside the picture are dropped silently,
// reads outside it give warning 58.
#include <algorithm>
#include <cstdint>

#include "core/checks.h"
#include "core/records.h"
#include "devices/devtable.h"
#include "devices/image.h"
#include "velkor.h"

namespace {

// The pixel entries of the current device; only called on a pixel device.
const PixelAccess &pixels() { return *qqdev().pixels; }

// Reports warning 55 unless pixel access is open; true when it is.
bool access_open() {
  if (g_ivray.image_state == 1) return true;
  warnin(55);
  return false;
}

// The start of a routine that moves an array of pixels: the library is
// open, pixel access is open and the array is there (warning 2 when it is
// NULL). True when the routine may go on.
bool array_access(const char *name, const void *array) {
  return chkini(name) == 0 && access_open() && jqqptr(array) == 0;
}

bool rect_inside(int64_t x, int64_t y, int64_t w, int64_t h) {
  int pw, ph;
  pixel_size(pw, ph);
  return w >= 1 && h >= 1 && x >= 0 && y >= 0 && x + w <= pw && y + h <= ph;
}

// Takes the picture (an X11 window's image); false when there is none.
bool take_image() { return !pixels().take || pixels().take(); }

void put_image_back() {
  if (pixels().give_back) pixels().give_back();
}

}  // namespace

int pixel_device() {
  if (!qqdev().pixels) return 0;
  return qqdcap(kCapWindow) ? 1 : 2;
}

void pixel_size(int &w, int &h) {
  w = h = 0;
  if (pixel_device() != 0) pixels().size(w, h);
}

int pixel_access_begin(bool &taken) {
  taken = false;
  if (g_ivray.image_state == 1) {
    warnin(54);
    return 0;
  }
  dev_state();
  if (!take_image()) {
    warnin(53);
    return 1;
  }
  g_ivray.image_state = 1;
  taken = true;
  return 0;
}

void pixel_access_end(bool taken) {
  if (!taken) return;
  put_image_back();
  g_ivray.image_state = 0;
}

void pixel_access_close() { pixel_access_end(g_ivray.image_state == 1); }

void pixel_write_row(const unsigned char *bytes, int64_t x, int64_t y, int64_t n) {
  int pw, ph;
  pixel_size(pw, ph);
  if (!bytes || y < 0 || y >= ph || x >= pw) return;
  if (x < 0) {  // the bytes left of column 0 are skipped
    bytes += -x;
    n += x;
    x = 0;
  }
  n = std::min<int64_t>(n, pw - x);
  if (n <= 0) return;
  pixels().write_row(bytes, static_cast<int>(x), static_cast<int>(y), static_cast<int>(n));
}

void pixel_read_rect(unsigned char *bytes, int x, int y, int w, int h) {
  pixels().read_rect(bytes, x, y, w, h);
}

void imgini() {
  if (chkini("imgini") != 0) return;
  if (g_ivray.image_state == 1) {
    warnin(54);
    return;
  }
  if (pixel_device() == 0) {
    warnin(40);
    return;
  }
  bool taken;
  pixel_access_begin(taken);
}

void imgfin() {
  if (chkini("imgfin") != 0) return;
  if (!access_open()) return;
  pixel_access_end(true);
}

void wpixel(int x, int y, int c) {
  if (chkini("wpixel") != 0 || !access_open()) return;
  int pw, ph;
  pixel_size(pw, ph);
  if (x < 0 || x >= pw || y < 0 || y >= ph) return;
  pixels().write_pixel(x, y, c);
}

void wpxrow(const unsigned char *array, int x, int y, int n) {
  if (!array_access("wpxrow", array)) return;
  pixel_write_row(array, x, y, n);
}

void wpixls(const unsigned char *array, int x, int y, int w, int h) {
  if (!array_access("wpixls", array) || w <= 0 || h <= 0) return;
  int pw, ph;
  pixel_size(pw, ph);
  // Rows outside the picture are skipped; each row is clipped as wpxrow.
  const int64_t j0 = std::max<int64_t>(0, -int64_t{y});
  const int64_t j1 = std::min<int64_t>(h, int64_t{ph} - y);
  for (int64_t j = j0; j < j1; ++j)
    pixel_write_row(array + j * w, x, y + j, w);
}

void rpixel(int x, int y, int *c) {
  if (chkini("rpixel") != 0 || !access_open() || jqqptr(c) != 0) return;
  if (!rect_inside(x, y, 1, 1)) {
    warnin(58);
    return;
  }
  pixels().read_pixel(x, y, c);
}

void rpixls(unsigned char *array, int x, int y, int w, int h) {
  if (!array_access("rpixls", array)) return;
  if (!rect_inside(x, y, w, h)) {
    warnin(58);
    return;
  }
  pixel_read_rect(array, x, y, w, h);
}

void rpxrow(unsigned char *array, int x, int y, int n) {
  if (!array_access("rpxrow", array)) return;
  if (!rect_inside(x, y, n, 1)) {
    warnin(58);
    return;
  }
  pixel_read_rect(array, x, y, n, 1);
}
