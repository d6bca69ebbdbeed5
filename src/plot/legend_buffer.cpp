// Starting a legend: the dimensions of the program's text buffer and the
// legend's own defaults, which the legend options then change.
#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

void legini(char *cbuf, int nlin, int nmaxln) {
  if (chkini("legini") != 0) return;
  const int bad = jqqval(nlin, 1, 30) + jqqval(nmaxln, 1, 80);
  if (bad != 0) return;
  if (cbuf) cbuf[0] = '\0';
  VelIvray &iv = g_ivray;
  iv.leg_nlines = nlin;
  iv.leg_linelen = nmaxln;
  iv.leg_initialised = 1;
  iv.leg_maxchars = 0;
  iv.leg_max_w = 0;
  iv.leg_max_h = 0;
  iv.leg_auto_pos = 1;
  iv.legpat_used = 0;
  iv.leg_width_given = 0;
  VelXvray &xv = g_xvray;
  xv.leg_line_len = 4.0f;
  xv.leg_margin = 0.5f;
  xv.leg_line_sep = 1.0f;
  qqcopy(g_legend.leg_title, "Legende", kPieLabelLen);
  for (int i = 0; i < 30; ++i) g_legend.leg_explicit[i] = ' ';
  g_legend.leg_explicit[30] = '\0';
}
