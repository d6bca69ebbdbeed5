// Options of curves: interpolation, symbols, thickness, gaps, splines and
// the automatic change of attributes from curve to curve. A wrong level is
// reported and the value stored all the same.
#include "core/checks.h"
#include "core/records.h"
#include "velkor.h"

void nochek() {
  chkini("nochek");
  g_ivray.check_scale = 0;
}

void polcrv(const char *keyword) {
  chkini("polcrv");
  const int k = jqqind("LINE+STEP+BARS+SPLI+PSPL+STEM+STAI", 7, keyword ? keyword : "");
  if (k != 0) g_ivray.curve_mode = k - 1;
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
  const int k = jqqind("NONE+COLO+LINE+BOTH", 4, keyword ? keyword : "");
  if (k != 0) g_ivray.chg_curve_attr = k - 1;
}

void inccrv(int n) {
  chkini("inccrv");
  if (jqqval(n, 1, 32000) == 0) g_ivray.curve_incr = n;
}
