// Options of legends: text colours, mixed alphabets, title, position,
// layout and explicit entry attributes. The options of an open legend
// (legini) report a wrong level and store all the same; without an open
// legend they store nothing.
#include "options/legend_options.h"

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

int chkleg() {
  if (g_ivray.leg_initialised == 1) return 0;
  warnin(15);
  return 1;
}

void legclr() {
  chkini("legclr");
  g_ivray.leg_text_color = 1;
}

void mixleg() {
  chkini("mixleg");
  g_ivray.mixleg_on = 1;
}

void legtit(const char *text) {
  chkini("legtit");
  if (chkleg() != 0 || jqqptr(text) != 0) return;
  qqcopy(g_legend.leg_title, text, kPieLabelLen);
}

void legpos(int nx, int ny) {
  chkini("legpos");
  if (chkleg() != 0) return;
  g_ivray.leg_pos_x = nx;
  g_ivray.leg_pos_y = ny;
  g_ivray.leg_auto_pos = 0;
}

void legopt(float x1, float x2, float x3) {
  chkini("legopt");
  if (chkleg() != 0) return;
  // Written as acceptance, so that NaN is refused.
  if (!(x1 >= 0.0f && x2 > 0.0f && x3 > 0.0f)) {
    warnin(2);
    return;
  }
  g_xvray.leg_line_len = x1;
  g_xvray.leg_margin = x2;
  g_xvray.leg_line_sep = x3;
}

void legpat(int ilt, int ith, int isym, int iclr, int ipat, int ilin) {
  chkini("legpat");
  if (chkleg() != 0) return;
  // Every value is checked, so that each one out of range is reported; the
  // pattern is the program's own (-1 = no pattern box).
  int bad = jqqval(ilt, -1, 7);
  bad += jqqval(ith, 1, 0);
  bad += jqqval(isym, -1, 21);
  bad += jqqval(iclr, -1, 255);
  bad += jqqval(ilin, 1, 30);
  if (bad != 0) return;
  VelLegend &leg = g_legend;
  const int e = ilin - 1;
  leg.leg_line_type[e] = ilt;
  leg.leg_thickness[e] = ith;
  leg.leg_symbol[e] = isym;
  leg.leg_color[e] = iclr == -1 ? g_ivray.cur_color : iclr;
  leg.leg_pattern[e] = ipat;
  leg.leg_explicit[e] = '1';
  g_ivray.legpat_used = 1;
}
