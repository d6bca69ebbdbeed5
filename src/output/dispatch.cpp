// The output funnel: moves and draws, rectangle fills, colours, erasing,
// buffer pushes and new pages. Each routine checks the level, counts,
// clips boxes to the clipping window and calls the current device's entry
// in the device table (devices/devtable.h); the device scales, turns and
// clamps for its format. Where a device has no fill entry the funnel hatches
// the box with lines.
#include "output/dispatch.h"

#include <cstdint>
#include <cstdio>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "velkor.h"

namespace {

// A box filled with a zig-zag of horizontal lines 1.4 plot units apart, as
// one continuous polyline in the box's colour: the fill of devices without
// one of their own.
void hatch_box(int x1, int y1, int x2, int y2, int colour) {
  setclr(colour);
  const float fx1 = static_cast<float>(x1), fx2 = static_cast<float>(x2);
  const float fy1 = static_cast<float>(y1), fy2 = static_cast<float>(y2);
  xjdraw(fx1, fy1, 3);
  xjdraw(fx2, fy1, 2);
  // Driven by a count, so that no float rounding can keep the walk going.
  const long long lines = static_cast<long long>((static_cast<double>(y2) - y1) / 1.4) + 1;
  for (long long k = 1; k <= lines; ++k) {
    const float yy = fy1 + 1.4f * static_cast<float>(k);
    if (!(yy <= fy2)) break;
    if (k % 2 == 1) {
      xjdraw(fx2, yy, 2);
      xjdraw(fx1, yy, 2);
    } else {
      xjdraw(fx1, yy, 2);
      xjdraw(fx2, yy, 2);
    }
  }
}

}  // namespace

void qqsethook(void (*flush)()) { dev_sethook(flush); }

void qqstate() { dev_state(); }

void xjdraw(float x, float y, int cmd) {
  if (g_ivray.level == 0) return;  // nothing is open to draw on
  g_ivray.vector_count = add_saturated(g_ivray.vector_count, 1);
  if (const auto point = qqdev().point) point(x, y, cmd);
}

void xjdraw_run(const float *x, const float *y, int n) {
  if (g_ivray.level == 0 || n <= 0) return;
  g_ivray.vector_count = add_saturated(g_ivray.vector_count, n);
  const DeviceEntries &dev = qqdev();
  if (dev.draw_run) {
    dev.draw_run(x, y, n);
  } else if (dev.point) {
    for (int i = 0; i < n; ++i) dev.point(x[i], y[i], 2);
  }
}

void xjdraw_strokes(const float *x, const float *y, int count, int step) {
  if (g_ivray.level == 0 || count <= 0 || step <= 0) return;
  const DeviceEntries &dev = qqdev();
  if (!dev.draw_strokes) {
    for (int k = 0; k < count; ++k, x += step, y += step) {
      xjdraw(x[0], y[0], 3);
      xjdraw_run(x + 1, y + 1, step);
    }
    return;
  }
  g_ivray.vector_count = add_saturated(g_ivray.vector_count, static_cast<long long>(count) * (step + 1));
  dev.draw_strokes(x, y, count, step);
}

void dbox(int x1, int y1, int x2, int y2, int colour) {
  if (g_ivray.level == 0) return;
  // Reversed corners fill the same box; sums in 64 bits cannot overflow.
  int64_t ax = x1 < x2 ? x1 : x2, bx = x1 < x2 ? x2 : x1;
  int64_t ay = y1 < y2 ? y1 : y2, by = y1 < y2 ? y2 : y1;
  ax += g_ivray.origin_x;
  bx += g_ivray.origin_x;
  ay += g_ivray.origin_y;
  by += g_ivray.origin_y;
  if (ax < g_ivray.clip_x1) ax = g_ivray.clip_x1;
  if (ay < g_ivray.clip_y1) ay = g_ivray.clip_y1;
  if (bx > g_ivray.clip_x2) bx = g_ivray.clip_x2;
  if (by > g_ivray.clip_y2) by = g_ivray.clip_y2;
  if (ax > bx || ay > by) return;
  // Within the clipping window the values fit an int again.
  const int cx1 = static_cast<int>(ax), cy1 = static_cast<int>(ay);
  const int cx2 = static_cast<int>(bx), cy2 = static_cast<int>(by);

  const DeviceEntries &dev = qqdev();
  if (!dev.fill_box) {
    if (dev.point) hatch_box(cx1, cy1, cx2, cy2, colour);
    return;
  }
  if (qqdcap(kCapImmediate)) qqstate();  // pending lines are painted first
  if (qqdcap(kCapBoxInColour)) qqsclr(colour);
  dev.fill_box(cx1, cy1, cx2, cy2, colour);
}

void setclr(int n) {
  if (jqqlev(1, 3, "setclr") != 0) return;
  if (jqqval(n, 0, 255) != 0) return;
  qqcolr(n);
}

void qqcolr(int n) {
  if (g_ivray.level == 0) {
    g_ivray.cur_color = n;
    return;
  }
  qqstate();  // pending lines keep their colour
  qqsclr(n);
}

void erase() {
  if (jqqlev(1, 3, "erase") != 0) return;
  qqstate();
  if (const auto erase_page = qqdev().erase) erase_page();
}

void sendbf() {
  if (jqqlev(1, 3, "sendbf") != 0) return;
  qqstate();
  if (const auto flush = qqdev().flush) flush();
}

void newpag() {
  if (jqqlev(1, 1, "newpag") != 0) return;
  qqstate();
  const auto new_page = qqdev().new_page;
  const int steps = new_page ? new_page() : 0;
  if (steps & kPageErase) erase();
  if (steps & kPageBackground) {
    // The box is given so that the origin offset, which dbox adds, lands
    // it on the page itself, and a clipping window of the program does not
    // cut it: the whole new page is painted, as velini paints the first.
    VelIvray &iv = g_ivray;
    const int window[4] = {iv.clip_x1, iv.clip_y1, iv.clip_x2, iv.clip_y2};
    iv.clip_x1 = 0;
    iv.clip_y1 = 0;
    iv.clip_x2 = iv.page_w;
    iv.clip_y2 = iv.page_h;
    const long long ox = iv.origin_x, oy = iv.origin_y;
    dbox(add_saturated(0, -ox), add_saturated(0, -oy), add_saturated(iv.page_w, -ox),
         add_saturated(iv.page_h, -oy), 0);
    iv.clip_x1 = window[0];
    iv.clip_y1 = window[1];
    iv.clip_x2 = window[2];
    iv.clip_y2 = window[3];
  }
  if (steps & kPageColour) setclr(g_ivray.cur_color);
}

void shwvlt() {
  if (const auto load = qqdev().load_table) load();
}

void dlnatt(LineAttr what, double value) {
  if (const auto line_attr = qqdev().line_attr) line_attr(what, value);
}

void dchar(int ch, double x, double y, long long angle) {
  if (const auto text_char = qqdev().text_char) text_char(ch, x, y, angle);
}

void dfont(const char *name, int height) {
  if (const auto font = qqdev().font) font(name, height);
}

bool dfont_named() { return qqdev().font_encode != nullptr; }

void dfont_encode(const char *name, const char *copy) {
  if (const auto font_encode = qqdev().font_encode) font_encode(name, copy);
}

void cmap() {}

void sendok() {}

int qqdisk(char *name, int size) {
  if (jqqnul(name, "qqdisk") != 0) return 0;
  if (size > 0) qqcopy(name, "SYS$VEL1", size - 1);
  return 0;
}
