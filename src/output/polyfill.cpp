// Solid polygon fills: the page points are scaled and turned to device
// units as the moves and draws of xjdraw are, and handed to the device's
// own even-odd fill.
#include "output/polyfill.h"

#include <climits>
#include <cstdio>
#include <vector>

#include "output/dispatch.h"
#include "devices/postscript.h"
#include "core/records.h"
#include "devices/raster.h"
#include "devices/x11.h"

namespace {

constexpr int kScreenMax = 32767;        // X11 protocol coordinates
constexpr int kRasterMax = INT_MAX / 2;  // raster pixels

bool is_x11() { return qqdcap(kCapWindow); }
bool is_postscript() { return qqdcap(kCapPsPaths); }
bool is_raster() { return qqdcap(kCapRaster); }

// X11 windows and the raster device: Y down; orientation 1 turns the page.
void pixel_point(double x, double y, int hi, int &px, int &py) {
  const double ds = g_xvray.dev_scale;
  if (g_ivray.page_orient == 1) {
    px = qqdrnd(y * ds, -hi - 1, hi);
    py = qqdrnd((g_ivray.page_w - x) * ds, -hi - 1, hi);
  } else {
    px = qqdrnd(x * ds, -hi - 1, hi);
    py = qqdrnd(y * ds, -hi - 1, hi);
  }
}

// PostScript: Y up; a landscape page is turned unless the orientation is
// fixed. The path is written with the move and draw procedures of the
// prolog and filled by the even-odd rule in the current colour.
void postscript_polygon(const float *x, const float *y, int n) {
  drwpsc(0.0f, 0.0f, 999);
  const double ds = g_xvray.dev_scale;
  const bool turned = g_ivray.page_h < g_ivray.page_w && g_ivray.page_orient != 2;
  char record[32];
  for (int i = 0; i < n; ++i) {
    const double px = turned ? y[i] * ds : x[i] * ds;
    const double py = turned ? x[i] * ds : (g_ivray.page_h - y[i]) * ds;
    const int len = std::snprintf(record, sizeof record, "%5d %5d %c ", qqdrnd(px, INT_MIN, INT_MAX),
                                  qqdrnd(py, INT_MIN, INT_MAX), i == 0 ? 'u' : 'd');
    qpsbuf(record, len);
  }
  qpsbuf("closepath eofill ", 17);
}

}  // namespace

int qqdpfl() { return is_x11() || is_postscript() || is_raster() ? 1 : 0; }

void dpolyf(const float *x, const float *y, int n) {
  if (g_ivray.level == 0 || n < 3 || !x || !y) return;
  if (is_postscript()) {
    postscript_polygon(x, y, n);
    return;
  }
  if (!is_x11() && !is_raster()) return;
  std::vector<int> px(static_cast<size_t>(n)), py(static_cast<size_t>(n));
  const int hi = is_x11() ? kScreenMax : kRasterMax;
  for (int i = 0; i < n; ++i) pixel_point(x[i], y[i], hi, px[i], py[i]);
  if (is_x11()) {
    qqwpol(px.data(), py.data(), &n);
  } else {
    int colour = g_ivray.cur_color;
    qqvpol(px.data(), py.data(), &n, &colour);
  }
}
