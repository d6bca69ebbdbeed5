// Options of bar graphs and pie charts: bar width, groups, placement and
// direction; exploded segments, attribute changes, label texts and label
// vectors. A wrong level is reported and the value stored all the same.
#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

void barwth(float x) {
  chkini("barwth");
  g_xvray.bar_width = x;
}

void bargrp(int n, float x) {
  chkini("bargrp");
  if (jqqval(n, 1, 30) != 0) return;
  g_ivray.bar_groups = n;
  g_xvray.bar_grp_gap = x;
}

void barpos(const char *keyword) {
  chkini("barpos");
  const int k = jqqind("NONE+TICK+AXIS+BOTH", 4, keyword);
  if (k == 0) return;
  // NONE, TICK, AXIS, BOTH: bit 0 centres on the ticks, bit 1 bases on the axis.
  g_ivray.bar_center = (k - 1) & 1;
  g_ivray.bar_base = (k - 1) >> 1;
}

void bartyp(const char *keyword) {
  chkini("bartyp");
  store_keyword(g_ivray.bar_type, "VERT+HORI", 2, keyword);
}

void pieexp() {
  chkini("pieexp");
  g_ivray.pie_explode = 1;
}

void chnpie(const char *keyword) {
  chkini("chnpie");
  store_keyword(g_ivray.pie_chg_attr, "NONE+COLO+PATT+BOTH", 4, keyword);
}

void pielab(const char *text, const char *keyword) {
  chkini("pielab");
  if (jqqptr(text) != 0) return;
  const int k = jqqind("LEFT+RIGH", 2, keyword);
  if (k == 0) return;
  char *dst = k == 1 ? g_labels.pie_lab_left : g_labels.pie_lab_right;
  qqcopy(dst, text, kPieLabelLen);
}

void pievec(int n, const char *keyword) {
  chkini("pievec");
  if (jqqptr(keyword) != 0) return;
  // The length and the form are checked and stored independently.
  if (jqqval(n, 0, 9999) == 0) g_ivray.pie_vec_len = n;
  store_keyword(g_ivray.pie_vec_mode, "BROK+STRA+NONE", 3, keyword);
}
