// HPGL plotters: the HPGL file (401) and the plotters A4..A1 (402..405),
// pen commands without blanks.
//
// The file starts with the line " SP1;" (pen 1) and ends with the pen
// raised at the plotter's origin; boxes are hatched by the funnel.
#include <algorithm>

#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/intlist.h"
#include "devices/outbuf.h"

namespace {

constexpr int kHpglMax = 99999999;  // "%8d" fields

double ds() { return g_xvray.dev_scale; }
double pw() { return g_ivray.page_w; }
double ph() { return g_ivray.page_h; }

void hpgl_open(int code) {
  const double ps = g_xvray.plot_scale;
  if (code == 401) {
    g_xvray.dev_scale = static_cast<float>(4.0 * ps);
    dev_cap_scale(4.0 * ps);
  } else {
    static constexpr double kPlotter[4][2] = {{7600, 10870}, {10870, 15970}, {13440, 21360}, {21360, 30280}};
    const double a = kPlotter[code - 402][0], b = kPlotter[code - 402][1];
    g_xvray.dev_scale = static_cast<float>(std::min(a / std::min(pw(), ph()), b / std::max(pw(), ph())));
    dev_cap_scale(4.0 * ps);
  }
  // Written straight to the file, before anything waits in the line buffer.
  qqwrit(" SP1;\n", 6);
}

int hpgl_close(int /*code*/) {
  dev_put("PU0,0;");
  return 1;
}

void hpgl_point(double x, double y, int cmd) {
  DevPoint p;
  if (g_ivray.device == 401) {
    // The file: Y up, like the Tektronix terminals.
    p = g_ivray.page_orient == 1 ? DevPoint{qqdrnd(y * ds(), 0, kHpglMax), qqdrnd(x * ds(), 0, kHpglMax)}
                                 : DevPoint{qqdrnd(x * ds(), 0, kHpglMax), qqdrnd((ph() - y) * ds(), 0, kHpglMax)};
  } else {
    // The plotters turn portrait pages.
    const bool landscape = g_ivray.page_h < g_ivray.page_w;
    p = landscape ? DevPoint{qqdrnd(x * ds(), 0, kHpglMax), qqdrnd((ph() - y) * ds(), 0, kHpglMax)}
                  : DevPoint{qqdrnd((ph() - y) * ds(), 0, kHpglMax), qqdrnd((pw() - x) * ds(), 0, kHpglMax)};
  }
  // Pen commands carry no blanks ("PD123,45;"): written in place.
  char text[kDevCommandMax];
  qqsbuf(text, dev_int_command(text, cmd == 3 ? "PU" : "PD", {p.x, p.y}, 0, ";"));
}

void hpgl_colour(int n, bool changed) {
  if (!changed) return;
  char text[kDevCommandMax];
  qqsbuf(text, dev_int_command(text, "SP", {n}, 0, ";"));
}

}  // namespace

// Boxes are hatched by the funnel.
// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kHpglDevice = {
    "HPGL",  hpgl_open, hpgl_close, nullptr, hpgl_point, nullptr, hpgl_colour,
    nullptr, nullptr,   nullptr,    nullptr, nullptr,    nullptr, nullptr,
};
