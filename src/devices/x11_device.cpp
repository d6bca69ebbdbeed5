// The X11 windows (75..80) in the device table: the window driver of
// devices/x11.h behind the table's entries.
#include <algorithm>
#include <vector>

#include "core/records.h"
#include "devices/devtable.h"
#include "devices/x11.h"
#include "devices/x11_state.h"

namespace {

constexpr int kScreenMax = 32767;  // X11 protocol coordinates

void x11_open(int code) {
  for (int &open : g_control.win_open) open = 0;
  g_ivray.cur_window = code == 80 ? 1 : code - 74;
  if (g_ivray.cur_window < 1 || g_ivray.cur_window > 5) g_ivray.cur_window = 1;
  g_control.win_open[g_ivray.cur_window - 1] = 1;
  // The driver opens the display and the window and leaves the drawing
  // area's size in win_w, win_h.
  int pw = g_ivray.page_w, ph = g_ivray.page_h;
  if (g_ivray.page_orient == 1) std::swap(pw, ph);
  qqwini(&code, &pw, &ph, &g_ivray.win_mode, &g_ivray.win_x, &g_ivray.win_y, &g_ivray.win_w,
         &g_ivray.win_h, &g_ivray.bits_per_pixel, &g_ivray.color_mode, &g_ivray.x11_store,
         &g_ivray.screen_mode);
  dev_pixel_scale();
}

// Shows the picture, waits and closes; a window writes no file.
int x11_close(int /*code*/) {
  qqwfin(&g_ivray.win_keep);
  return 0;
}

void x11_point(double x, double y, int cmd) {
  DevPoint p = dev_pixel_point(x, y, kScreenMax);
  qqwdrw(&p.x, &p.y, &cmd);
}

void x11_fill(int x1, int y1, int x2, int y2, int colour) {
  DevPoint p, q;
  dev_pixel_box(x1, y1, x2, y2, p, q);
  int w = q.x - p.x + 1, h = q.y - p.y + 1;
  qqwfll(&p.x, &p.y, &w, &h, &colour);
}

void x11_colour(int n, bool /*changed*/) { qqwclr(&n); }

void x11_erase() {
  int background = 0;
  qqwclr(&background);
  qqwers();
  qqwclr(&g_ivray.cur_color);
}

void x11_flush() { qqwsbf(); }

// Waits for the user, then the funnel erases the page.
int x11_new_page() {
  qqwnpg();
  return kPageErase;
}

void x11_load_table() { qqwvlt(&g_ivray.color_table, g_cycles.color_table_rgb); }

void x11_polygon(const float *x, const float *y, int n) {
  std::vector<int> px(static_cast<size_t>(n)), py(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const DevPoint p = dev_pixel_point(x[i], y[i], kScreenMax);
    px[i] = p.x;
    py[i] = p.y;
  }
  qqwpol(px.data(), py.data(), &n);
}

// Pixel access: the picture is the window image while access is open, the
// window before.
void x11_size(int &w, int &h) {
  if (g_x11.image) {
    w = g_x11.image->width;
    h = g_x11.image->height;
  } else {
    w = g_x11.nwwind;
    h = g_x11.nhwind;
  }
}

bool x11_take() {
  int op = 0, status = 1;
  qqwimg(&op, &status);
  return status == 0;
}

void x11_give_back() {
  int op = 1, status;
  qqwimg(&op, &status);
}

void x11_write_pixel(int x, int y, int c) { qqwwpx(&x, &y, &c); }
void x11_write_row(const unsigned char *bytes, int x, int y, int n) { qqwrow(bytes, &x, &y, &n); }
void x11_read_pixel(int x, int y, int *c) { qqwrpx(&x, &y, c); }
void x11_read_rect(unsigned char *bytes, int x, int y, int w, int h) { qqwrdr(bytes, &x, &y, &w, &h); }

int x11_raster_file(const char *name, int op) {
  int status = 0;
  qqwfil(name, &op, &status);
  return status;
}

constexpr PixelAccess kX11Pixels = {x11_size,        x11_take,       x11_give_back,
                                    x11_write_pixel, x11_write_row,  x11_read_pixel,
                                    x11_read_rect,   x11_raster_file};

}  // namespace

// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kX11Device = {
    "X11",     x11_open,  x11_close,    nullptr,        x11_point, x11_fill, x11_colour,
    x11_erase, x11_flush, x11_new_page, x11_load_table, nullptr,   nullptr,  nullptr,
    x11_polygon, nullptr, &kX11Pixels,
};
