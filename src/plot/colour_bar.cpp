// The colour bar: one filled box per colour of the colour range along an
// axis, drawn beside a colour axis system by graf3 or anywhere on the page
// by zaxis and zaxlg.
#include <cmath>

#include "core/checks.h"
#include "output/dispatch.h"
#include "core/records.h"
#include "core/util.h"
#include "plot/axis.h"
#include "plot/axisdraw.h"
#include "plot/colour.h"
#include "velkor.h"

namespace {

// On PostScript and X11 windows neighbouring boxes share their border row,
// so that no hairline of the background shows between them.
bool boxes_share_border() {
  return qqdcap(kCapWindow) || qqdcap(kCapPsPaths);
}

// The boxes of a vertical bar from its bottom row ny upwards over length L.
void vertical_boxes(int nx, int ny, double len, int nc) {
  const VelIvray &iv = g_ivray;
  const double h = len / nc;
  const bool share = boxes_share_border();
  const int x2 = clamp_to_int(static_cast<long long>(nx) + iv.cbar_width - 1);
  int prev_top = 0;
  for (int i = 1; i <= nc; ++i) {
    int top = trunc_int(ny - h * i + 0.5);
    if (i == nc) top = clamp_to_int(static_cast<long long>(top) - 1);
    const long long bottom = i == 1 ? static_cast<long long>(ny) + 1
                             : share  ? prev_top
                                      : static_cast<long long>(prev_top) - 1;
    if (bottom >= top) dbox(nx, top, x2, clamp_to_int(bottom), iv.cbar_color_lo + i - 1);
    prev_top = top;
  }
}

// The boxes of a horizontal bar from its left column nx over length L.
void horizontal_boxes(int nx, int ny, double len, int nc) {
  const VelIvray &iv = g_ivray;
  const double h = len / nc;
  const bool share = boxes_share_border();
  const int y1 = clamp_to_int(static_cast<long long>(ny) - iv.cbar_width + 1);
  int prev_right = 0;
  for (int i = 1; i <= nc; ++i) {
    int right = trunc_int(h * i + nx + 0.5);
    if (i == nc) right = clamp_to_int(static_cast<long long>(right) + 1);
    const long long left = i == 1 ? static_cast<long long>(nx) - 1
                           : share  ? prev_right
                                    : static_cast<long long>(prev_right) + 1;
    if (right >= left) dbox(clamp_to_int(left), y1, right, ny, iv.cbar_color_lo + i - 1);
    prev_right = right;
  }
}

void zaxis_common(float a, float b, float org, float step, int nl, const char *name, int it,
                  int ndir, int nx, int ny, int ilog) {
  if (jqqptr(name) != 0 || erraxs(a, b, org, step, nl, nx, ny) != 0) return;
  colbar(a, b, org, step, nl, ilog, ndir, name, it, nx, ny);
}

}  // namespace

void colbar(float za, float ze, float zor, float zstp, int nl, int ilog, int ihor,
            const char *name, int iside, int nx, int ny) {
  VelIvray &iv = g_ivray;
  const long long nc = static_cast<long long>(iv.cbar_color_hi) - iv.cbar_color_lo + 1;
  if (nc < 1) {
    // colran accepts a first colour above the last one: there is nothing
    // to show, and the box height would divide by zero.
    qqserr("Colour range is empty: no colour bar");
    warnin(101);
    return;
  }
  const char *caller = qqrout();

  float a = za, e = ze, first = zor;
  double len = static_cast<double>(nl) - 1.0;
  int bx = nx, by = ny;
  if (ilog != 0 && iv.cbar_log_expand != 0) {
    newzsc(a, e, first, iv.cbar_log_expand);
    const double span = static_cast<double>(e) - a;
    if (span != 0.0 && std::isfinite(span)) {
      len = (static_cast<double>(ze) - za) * nl / span - 1.0;
      // The boxes keep za at its place on the widened axis.
      const int d = nintqq(static_cast<float>((static_cast<double>(za) - a) * (nl - 1.0) / span));
      if (ihor == 0)
        by = clamp_to_int(static_cast<long long>(ny) - d);
      else
        bx = clamp_to_int(static_cast<long long>(nx) + d);
    }
  }

  const int saved = iv.cur_color;
  if (iv.cbar_width >= 1) {
    if (ihor == 0)
      vertical_boxes(bx, by, len, static_cast<int>(nc));
    else
      horizontal_boxes(bx, by, len, static_cast<int>(nc));
  }
  qqcolr(saved);

  // The Z axis's settings are drawn from the X or Y slot.
  const int slot = ihor == 0 ? 2 : 1;
  int ax = nx, ay = ny;
  if (ihor == 0 && iside == 0) ax = clamp_to_int(static_cast<long long>(nx) + iv.cbar_width);
  if (ihor != 0 && iside == 1) ay = clamp_to_int(static_cast<long long>(ny) - iv.cbar_width);
  swapxy(slot, 3);
  daxis(a, e, first, zstp, nl, name, iside, ax, ay, ilog, slot);
  swapxy(slot, 3);
  qqsrout(caller);
}

extern "C" {

void zaxis(float a, float b, float org, float step, int nl, const char *name, int it, int ndir,
           int nx, int ny) {
  if (jqqlev(1, 3, "zaxis") != 0) return;
  zaxis_common(a, b, org, step, nl, name, it, ndir, nx, ny, 0);
}

void zaxlg(float a, float b, float org, float step, int nl, const char *name, int it, int ndir,
           int nx, int ny) {
  if (jqqlev(1, 3, "zaxlg") != 0) return;
  zaxis_common(a, b, org, step, nl, name, it, ndir, nx, ny, 1);
}

}  // extern "C"
