// Options of colour plots (point size, colour bar, Z range of the colour
// shading) and of contour labels, with their getters. They only store
// values; the colour plots and contour routines read them.
#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

// Each value is checked by itself; the automatic point size is switched off
// whatever was accepted.
void setres(int nx, int ny) {
  chkini("setres");
  if (nx < 0) {
    warni1(1, nx);
  } else {
    g_ivray.point_size_x = nx;
  }
  if (ny < 0) {
    warni1(1, ny);
  } else {
    g_ivray.point_size_y = ny;
  }
  g_ivray.auto_res = 0;
}

// Only outside an axis system, where the point size is not yet in use.
void autres(int nx, int ny) {
  if (jqqlev(1, 1, "autres")) return;
  const int bad_x = jqqval(nx, 2, 10000);
  const int bad_y = jqqval(ny, 2, 10000);
  if (bad_x || bad_y) return;
  g_ivray.auto_res = 1;
  g_ivray.auto_res_nx = nx;
  g_ivray.auto_res_ny = ny;
}

void nobar() {
  chkini("nobar");
  g_ivray.cbar_on = 0;
}

void widbar(int n) {
  chkini("widbar");
  if (jqqval(n, 0, 10000) == 0) g_ivray.cbar_width = n;
}

void vkxbar(int n) {
  chkini("vkxbar");
  g_ivray.cbar_shift_x = n;
}

void vkybar(int n) {
  chkini("vkybar");
  g_ivray.cbar_shift_y = n;
}

void expzlb(const char *keyword) {
  chkini("expzlb");
  store_keyword(g_ivray.cbar_log_expand, "NONE+FIRS+BOTH", 3, keyword);
}

void nobgd() {
  chkini("nobgd");
  g_ivray.no_background = 1;
}

void zscale(float zmin, float zmax) {
  chkini("zscale");
  // Written as acceptance, so that a NaN limit is refused too.
  if (!(zmin < zmax || zmin > zmax)) {
    warnin(2);
    return;
  }
  g_xvray.zsc_min = zmin;
  g_xvray.zsc_max = zmax;
  g_ivray.zscale_set = 1;
}

void conlab(const char *text) {
  chkini("conlab");
  if (jqqptr(text) != 0) return;
  qqcopy(g_labels.CONLB, text_or_empty(text), static_cast<int>(sizeof g_labels.CONLB) - 1);
}

// The float checks are written so that a NaN fails them.
void conang(float x) {
  chkini("conang");
  if (!(x >= 0.0f && x <= 360.0f)) {
    warnin(2);
    return;
  }
  g_xvray.clab_maxang = x;
}

void congap(float x) {
  chkini("congap");
  if (!(x >= 0.0f)) {
    warnin(2);
    return;
  }
  g_xvray.clab_gap = x;
}

void conmod(float xfac, float xquot) {
  chkini("conmod");
  if (!(xfac >= 0.0f && xquot > 1.0f)) {
    warnin(2);
    return;
  }
  g_xvray.clab_space = xfac;
  g_xvray.clab_curv = xquot;
}

void getres(int *nx, int *ny) {
  chkini("getres");
  if (jqqptrs(nx, ny) != 0) return;
  *nx = g_ivray.point_size_x;
  *ny = g_ivray.point_size_y;
}

int getwid() {
  chkini("getwid");
  return g_ivray.cbar_width;
}
