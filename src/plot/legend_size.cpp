// The size of the legend box: the widest text, the samples, the margins,
// the title and the frame.
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/checks.h"
#include "options/legend_options.h"
#include "core/records.h"
#include "core/util.h"
#include "plot/axis.h"
#include "plot/legend.h"
#include "velkor.h"

int legend_width(const char *cbuf) {
  VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const double h = iv.text_height;
  const double l = xv.line_space * h;
  int widest = 0;
  for (int i = 1; i <= iv.leg_nlines; ++i) {
    const int c = legend_sublines(cbuf, i);
    for (int k = 1; k <= c; ++k) {
      const std::string s = legend_subline(cbuf, i, k);
      if (s.empty()) continue;
      const int w = nlmess(s.c_str());
      if (w > widest) widest = w;
    }
  }
  iv.leg_maxchars = widest;
  double w = std::trunc(2.0 * xv.leg_margin * l + widest);
  if (std::fabs(xv.leg_line_len) > 0.001f) w += std::trunc((xv.leg_line_len + 1.0) * h);
  // A title wider than the contents sets the width; the contents are then
  // centred under it.
  const int tw = nlmess(g_legend.leg_title);
  iv.leg_width_given = tw > w ? 1 : 0;
  if (iv.leg_width_given == 1) w = std::trunc(2.0 * xv.leg_margin * l + tw);
  if (iv.frame_thick > 0) w += 2.0 * iv.frame_thick;
  return trunc_place(w);  // layout factors far too large saturate
}

int legend_height(const char *cbuf) {
  const VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const double h = iv.text_height;
  const double l = xv.line_space * h;
  double p = 0.0;
  for (int i = 1; i <= iv.leg_nlines; ++i) p += xv.leg_line_sep * (legend_sublines(cbuf, i) - 1) * l;
  double v = p + h + (2.0 * xv.leg_margin + iv.leg_nlines - 1) * l;
  if (iv.frame_thick > 0) v += 2.0 * iv.frame_thick;
  if (trmlen(g_legend.leg_title) > 0) v += 1.5 * l;
  return trunc_place(v + 0.5);
}

extern "C" {

int nxlegn(const char *cbuf) {
  chkini("nxlegn");
  if (chkleg() != 0) return 0;
  if (!cbuf) {
    warnin(2);
    return 0;
  }
  return legend_width(cbuf);
}

int nylegn(const char *cbuf) {
  chkini("nylegn");
  if (chkleg() != 0) return 0;
  if (!cbuf) {
    warnin(2);
    return 0;
  }
  return legend_height(cbuf);
}

}  // extern "C"
