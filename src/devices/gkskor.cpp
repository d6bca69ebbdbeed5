// Writer of the GKSKOR text metafile.
#include "devices/gkskor.h"

#include <algorithm>
#include <string>

#include "core/fmtnum.h"
#include "core/records.h"
#include "devices/devtable.h"
#include "devices/outbuf.h"

namespace {

constexpr int kField = 10;

void field(double v) {
  char text[kFmtMax];
  qqsbuf(text, qqfmtfc(text, v, kField, 7));
}

// A reader tells coordinates from codes by a blank and the digit 0 or 1, so
// a coordinate must stay within 0 .. 1.9999999.
double coordinate(double v) {
  if (!(v >= 0.0)) return 0.0;
  return v > 1.9999999 ? 1.9999999 : v;
}

}  // namespace

void gksini() {
  double w = static_cast<double>(g_ivray.page_w) * g_xvray.plot_scale / 100.0;
  double h = static_cast<double>(g_ivray.page_h) * g_xvray.plot_scale / 100.0;
  if (g_ivray.page_orient == 1) {
    const double t = w;
    w = h;
    h = t;
  }
  const std::string line = qqfmtf(w, kField, 1) + qqfmtf(h, kField, 1);
  qqsbuf(line.c_str(), static_cast<int>(line.size()));
  qqbfnl();
}

void gksdrw(float x, float y, int cmd) {
  const double ds = g_xvray.dev_scale;
  const double off = g_xvray.cgm_page_off;
  double dx, dy;
  if (g_ivray.page_orient == 1) {
    dx = (static_cast<double>(y) + off) * ds;
    dy = static_cast<double>(x) * ds;
  } else {
    dx = (static_cast<double>(x) + off) * ds;
    dy = (static_cast<double>(g_ivray.page_h) - static_cast<double>(y)) * ds;
  }
  field(coordinate(dx));
  field(coordinate(dy));
  if (cmd != g_ivray.meta_last_cmd) {
    field(cmd == 3 ? 3.0 : 2.0);
    g_ivray.meta_last_cmd = cmd == 3 ? 3 : 2;
  }
}

void gksclr(int n) {
  // m = 89 k + r with r in 1..89; index 0 travels as 256.
  const int m = n == 0 ? 256 : n;
  int k = m / 89;
  int r = m % 89;
  if (r == 0) {
    r = 89;
    --k;
  }
  for (int i = 0; i < k; ++i) field(99.0);
  field(9.0 + r);
}

void gksfin() {
  field(9.0);
  g_ivray.meta_last_cmd = 0;
}

// ---- the GKSKOR entries of the device table ----

namespace {

void gks_open(int /*code*/) {
  g_xvray.dev_scale = static_cast<float>(1.0 / std::max(g_ivray.page_w, g_ivray.page_h));
  gksini();
}

int gks_close(int /*code*/) {
  gksfin();
  return 1;
}

void gks_point(double x, double y, int cmd) { gksdrw(static_cast<float>(x), static_cast<float>(y), cmd); }

void gks_colour(int n, bool changed) {
  if (changed) gksclr(n);
}

}  // namespace

// Boxes are hatched by the funnel.
// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kGkskorDevice = {
    "GKSKOR", gks_open, gks_close, nullptr, gks_point, nullptr, gks_colour,
    nullptr,  nullptr,  nullptr,   nullptr, nullptr,   nullptr, nullptr,
};
