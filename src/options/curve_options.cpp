// Options of curves: interpolation, symbols, thickness, gaps, splines, the
// automatic change of attributes from curve to curve and the cycles it steps
// through; the area outline, the circle step and the getters of the current
// attributes. A wrong level is reported and the value stored all the same.
#include <climits>

#include "core/checks.h"
#include "core/records.h"
#include "velkor.h"

void nochek() {
  chkini("nochek");
  g_ivray.check_scale = 0;
}

void polcrv(const char *keyword) {
  chkini("polcrv");
  store_keyword(g_ivray.curve_mode, "LINE+STEP+BARS+SPLI+PSPL+STEM+STAI", 7, keyword);
}

void splmod(int k, int n) {
  chkini("splmod");
  // Both values are checked before either is stored.
  const int bad = jqqval(k, 2, 10) + jqqval(n, 5, 30000);
  if (bad != 0) return;
  g_ivray.spline_order = k;
  g_ivray.spline_points = n;
}

void incmrk(int n) {
  chkini("incmrk");
  g_ivray.mark_incr = n;
}

void marker(int n) {
  chkini("marker");
  if (jqqval(n, 0, 21) == 0) g_ivray.symbol_no = n;
}

void thkcrv(int n) {
  chkini("thkcrv");
  if (jqqval(n, 1, 10000) == 0) g_ivray.curve_thick = n;
}

void gapcrv(float x) {
  chkini("gapcrv");
  g_xvray.crv_xgap = x;
  g_ivray.curve_gap = 1;
}

void chncrv(const char *keyword) {
  chkini("chncrv");
  store_keyword(g_ivray.chg_curve_attr, "NONE+COLO+LINE+BOTH", 4, keyword);
}

void inccrv(int n) {
  chkini("inccrv");
  if (jqqval(n, 1, 32000) == 0) g_ivray.curve_incr = n;
}

// --- attribute cycles of successive curves, bars and pie segments ---

void lincyc(int i, int n) {
  chkini("lincyc");
  // The style is looked at only when the index is good.
  if (jqqval(i, 1, 30) != 0 || jqqval(n, 0, 7) != 0) return;
  g_cycles.line_type_cycle[i - 1] = n;
}

void clrcyc(int i, int n) {
  chkini("clrcyc");
  const int bad = jqqval(i, 1, 30) + jqqval(n, g_ivray.color_min, g_ivray.color_max);
  if (bad != 0) return;
  g_cycles.color_cycle[i - 1] = n;
}

void patcyc(int i, int n) {
  chkini("patcyc");
  // Compared as unsigned, so that a negative pattern fails too; the index is
  // tested only after a good pattern.
  if (static_cast<unsigned>(n) > 180000u) {
    warnin(2);
    return;
  }
  if (jqqval(i, 1, 30) != 0) return;
  g_cycles.pattern_cycle[i - 1] = n;
}

// --- areas and circles ---

void noarln() {
  chkini("noarln");
  g_ivray.area_outline = 0;
}

void circsp(int n) {
  chkini("circsp");
  if (jqqval(n, 1, 10000) == 0) g_xvray.circ_step = static_cast<float>(n);
}

// --- current attributes ---

int getclr() {
  chkini("getclr");
  return g_ivray.cur_color;
}

// PostScript runs keep the width negated (the device draws it itself); the
// program gets the width it set.
int getlin() {
  chkini("getlin");
  const int w = g_ivray.line_width;
  return w < 0 && w != INT_MIN ? -w : w;
}

int gettyp() {
  chkini("gettyp");
  return g_ivray.line_type;
}

int getpat() {
  chkini("getpat");
  return g_cycles.cur_pattern;
}
