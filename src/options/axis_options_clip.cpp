// The clipping window of the page: the whole page, the axis system or a
// window of the program's choice.
#include <algorithm>

#include "core/checks.h"
#include "core/records.h"
#include "draw/pen.h"
#include "options/reset.h"
#include "output/dispatch.h"
#include "plot/axis.h"
#include "velkor.h"

void clpbor(const char *keyword) {
  chkini("clpbor");
  if (jqqptr(keyword) != 0) return;  // a missing keyword changes nothing
  // An earlier clpbor("AXIS") gives back the window it saved, so that no
  // axis window outlives its axis system.
  sclpax_release();
  g_ivray.clip_mode = 0;
  const int k = jqqind("PAGE+AXIS", 2, keyword);
  if (k == 1) {
    restore_clpw();  // the whole page, no circle
  } else if (k == 2) {
    sclpax(0);
    g_ivray.clip_mode = 2;  // held until endgrf
  }
}

void clpwin(int nx, int ny, int nw, int nh) {
  if (jqqlev(1, 3, "clpwin")) return;
  VelIvray &iv = g_ivray;
  if (nx < 0 || ny < 0) {
    warni1(2, std::min(nx, ny));
    return;
  }
  if (nw <= 0 || nh <= 0) {
    warni1(2, std::min(nw, nh));
    return;
  }
  const long long x2 = static_cast<long long>(nx) + nw - 1;
  const long long y2 = static_cast<long long>(ny) + nh - 1;
  if (x2 > iv.page_w || y2 > iv.page_h) {
    warnin(2);
    return;
  }
  sclpax_release();
  qqstate();  // pending lines are clipped as they were drawn
  iv.clip_mode = 1;
  iv.clip_x1 = nx;
  iv.clip_y1 = ny;
  iv.clip_x2 = static_cast<int>(x2);
  iv.clip_y2 = static_cast<int>(y2);
}
