// The raster devices in the device table: TIFF (601) and image files (602)
// written at velfin, and the virtual device (603), all drawing on the
// in-memory raster of devices/raster.h.
#include <vector>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/image_file.h"
#include "devices/raster.h"
#include "devices/tiff.h"

namespace {

void raster_open(int /*code*/) {
  double ex, ey;
  dev_extent(ex, ey);
  int pw = static_cast<int>(ex), ph = static_cast<int>(ey);
  qqvini(&pw, &ph, &g_ivray.win_w, &g_ivray.win_h, &g_ivray.win_mode);
  dev_pixel_scale();
}

// The TIFF or raster file, named only when it was written completely.
int raster_close(int code) {
  int written = 0;
  char given[kNameLen + 1];
  qqcopy(given, g_control.meta_name, kNameLen);
  if ((code == 601 || code == 602) && gfilnn(g_control.meta_name) == 0) {
    const ChosenName chosen = {g_control.meta_name, given, kNameLen};
    qqsrout(code == 601 ? "rtiff" : "rimage");
    written = (code == 601 ? tiff_write(g_control.meta_name, &chosen) : image_write(g_control.meta_name, &chosen)) == 0;
    qqsrout("velfin");
  }
  qqvfin();
  return written;
}

void raster_point(double x, double y, int cmd) {
  DevPoint &last = dev_last_point();
  DevPoint p = dev_pixel_point(x, y, kDevPixelMax);
  if (cmd != 3) qqvlin(&last.x, &last.y, &p.x, &p.y);
  last = p;
}

// raster_point with cmd 2 for each point: the pixel positions of a block
// first, then the lines between them.
void raster_draw_run(const float *x, const float *y, int n) {
  constexpr int kBlock = 256;
  int px[kBlock + 1], py[kBlock + 1];
  DevPoint &last = dev_last_point();
  for (int i = 0, k = 0; i < n; i += k) {
    k = n - i < kBlock ? n - i : kBlock;
    px[0] = last.x;
    py[0] = last.y;
    dev_pixel_points(x + i, y + i, k, kDevPixelMax, px + 1, py + 1);
    qqvlns(px, py, k + 1);
    last = {px[k], py[k]};
  }
}

void raster_fill(int x1, int y1, int x2, int y2, int colour) {
  DevPoint p, q;
  dev_pixel_box(x1, y1, x2, y2, p, q);
  int c = qqcidx(colour);
  qqvfll(&p.x, &p.y, &q.x, &q.y, &c);
}

void raster_colour(int n, bool /*changed*/) { qqvclr(&n); }

void raster_erase() { qqvers(); }

void raster_polygon(const float *x, const float *y, int n) {
  std::vector<int> px(static_cast<size_t>(n)), py(static_cast<size_t>(n));
  dev_pixel_points(x, y, n, kDevPixelMax, px.data(), py.data());
  int colour = g_ivray.cur_color;
  qqvpol(px.data(), py.data(), &n, &colour);
}

// Pixel access: the raster is always at hand.
void raster_size(int &w, int &h) { qqvsiz(&w, &h); }
void raster_write_pixel(int x, int y, int c) { qqvwpx(&x, &y, &c); }
void raster_write_row(const unsigned char *bytes, int x, int y, int n) { qqvrow(bytes, &x, &y, &n); }
void raster_read_pixel(int x, int y, int *c) { qqvrpx(&x, &y, c); }
void raster_read_rect(unsigned char *bytes, int x, int y, int w, int h) { qqvrdr(bytes, &x, &y, &w, &h); }

int raster_raster_file(const char *name, int op) {
  int status = 0;
  qqvfil(name, &op, &status);
  return status;
}

constexpr PixelAccess kRasterPixels = {raster_size,       nullptr,          nullptr,
                                       raster_write_pixel, raster_write_row, raster_read_pixel,
                                       raster_read_rect,  raster_raster_file};

}  // namespace

// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kRasterDevice = {
    "raster",     raster_open, raster_close, nullptr, raster_point, raster_fill, raster_colour,
    raster_erase, nullptr,     nullptr,      nullptr, nullptr,      nullptr,     nullptr,
    raster_polygon, nullptr, &kRasterPixels, nullptr, raster_draw_run,
};
