// The Java applet (701): the picture as the statements of an applet's paint
// method, written straight to the applet's file, one statement a line.
//
// What stands today: the window size, the device scale, lines, boxes,
// colours, erasing and the closing braces. The applet header is still to
// come.
#include <string>

#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/outbuf.h"

namespace {

void java_line(const std::string &text) { qqwrit(text.data(), text.size()); }

void java_open(int /*code*/) {
  const bool land = g_ivray.page_h < g_ivray.page_w;
  if (g_ivray.win_mode == 0) {
    g_ivray.win_w = land ? 853 : 603;
    g_ivray.win_h = land ? 603 : 853;
  }
  dev_pixel_scale();
  // Applet writer: the Java applet header.
}

int java_close(int /*code*/) {
  qqwrit("  }\n}\n", 6);
  return 1;
}

void java_point(double x, double y, int cmd) {
  DevPoint &last = dev_last_point();
  const DevPoint p = dev_pixel_point(x, y, kDevPixelMax);
  if (cmd != 3) java_line(dev_format("  g.drawLine (%d,%d,%d,%d);\n", last.x, last.y, p.x, p.y));
  last = p;
}

// The funnel has selected the box's colour.
void java_fill(int x1, int y1, int x2, int y2, int /*colour*/) {
  DevPoint p, q;
  dev_pixel_box(x1, y1, x2, y2, p, q);
  java_line(dev_format("  g.fillRect (%d,%d,%d,%d);\n", p.x, p.y, q.x - p.x + 1, q.y - p.y + 1));
}

void java_colour(int n, bool /*changed*/) {
  int r, g, b;
  gbyt03(g_cycles.color_table_rgb[n], r, g, b);
  java_line(dev_format("  g.setColor (new Color (%d,%d,%d));\n", r, g, b));
}

void java_erase() { java_line(dev_format("  g.clearRect (0,0,%d,%d);\n", g_ivray.win_w, g_ivray.win_h)); }

}  // namespace

// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kJavaDevice = {
    "Java applet", java_open, java_close, nullptr, java_point, java_fill, java_colour,
    java_erase,    nullptr,   nullptr,    nullptr, nullptr,    nullptr,   nullptr,
};
