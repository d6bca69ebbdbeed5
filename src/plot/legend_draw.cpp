// Drawing the legend: its place at a page or axis-system corner or at the
// position given by legpos, the frame, the title, a sample of each entry's
// line, symbol or fill pattern, and the texts from the program's buffer.
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/checks.h"
#include "options/legend_options.h"
#include "core/records.h"
#include "draw/frame.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "draw/shield_engine.h"
#include "draw/shield_regions.h"
#include "draw/symbol.h"
#include "draw/text.h"
#include "plot/axis.h"
#include "plot/curve_attr.h"
#include "plot/legend.h"
#include "velkor.h"

namespace {

// Warns about legend lines without an entry; drawing goes on.
void check_entries() {
  const VelIvray &iv = g_ivray;
  if (iv.legpat_used == 1) {
    for (int i = 1; i <= iv.leg_nlines; ++i)
      if (g_legend.leg_explicit[i - 1] != '1') {
        qqserr("Undefined legend line");
        warni1(105, i);
      }
  } else if (iv.leg_curve_count < iv.leg_nlines) {
    warni1(42, iv.leg_nlines - iv.leg_curve_count);
  }
}

// Upper-left corner of a legend w by h at corner ncor (1..8) of the page
// or the axis system; false for a corner out of range.
bool corner(int ncor, int w, int h, int &x, int &y) {
  const VelIvray &iv = g_ivray;
  const double m = g_xvray.leg_margin * iv.text_height;
  const double left = m - iv.origin_x, top = m - iv.origin_y;
  const double right = static_cast<double>(iv.page_w) - iv.origin_x - w - m;
  const double bottom = static_cast<double>(iv.page_h) - iv.origin_y - h - m;
  const double ax_left = iv.axis_pos_x + m, ax_right = iv.axis_end_x - w - m;
  const double ax_below = iv.axis_pos_y - h - m, ax_top = iv.axis_top_y + m;
  double px = 0.0, py = 0.0;
  switch (ncor) {
    case 1: px = left; py = bottom; break;
    case 2: px = right; py = bottom; break;
    case 3: px = right; py = top; break;
    case 4: px = left; py = top; break;
    case 5: px = ax_left; py = ax_below; break;
    case 6: px = ax_right; py = ax_below; break;
    case 7: px = ax_right; py = ax_top; break;
    case 8: px = ax_left; py = ax_top; break;
    default: return false;
  }
  x = trunc_place(px);
  y = trunc_place(py);
  return true;
}

// The samples of the entries, from x to x2, the centre line of entry 1 at
// yc; s moves the symbols left when no entry has a line.
void draw_samples(const char *cbuf, int x, int y, int s) {
  VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const VelLegend &leg = g_legend;
  const int h = iv.text_height;
  const double l = xv.line_space * h;
  const int saved_color = iv.cur_color, saved_type = iv.line_type;
  const int saved_pattern = g_cycles.cur_pattern, saved_size = iv.symbol_size;
  iv.symbol_size = trunc_place(0.8 * h);
  const int x2 = trunc_place(xv.leg_line_len * h + x);
  int yc = y + h / 2;
  for (int i = 1; i <= iv.leg_nlines; ++i) {
    const int e = i - 1;
    const bool shown = iv.legpat_used != 1 || leg.leg_explicit[e] == '1';
    if (shown) {
      setclr(leg.leg_color[e]);
      if (leg.leg_pattern[e] == -1) {
        if (leg.leg_line_type[e] >= 0) {
          qqltyp(leg.leg_line_type[e]);
          for (int p = 1; p <= leg.leg_thickness[e]; ++p) {
            g_xvray.thk_offset = curve_pass_offset(p);
            inityp();
            lineqq(x, yc, x2, yc);
          }
          g_xvray.thk_offset = 0.0f;
        }
        // Midway along the sample line, in 64 bits: both ends may lie near
        // the largest plot position.
        if (leg.leg_symbol[e] >= 0)
          dsymbl(leg.leg_symbol[e], clamp_to_int((static_cast<long long>(x) + x2) / 2 - s), yc);
      } else {
        shdpat(leg.leg_pattern[e]);
        qqltyp(0);
        const int top = yc - h / 2;
        const int bx[4] = {x, x2, x2, x};
        const int by[4] = {top, top, top + h - 1, top + h - 1};
        areaf(bx, by, 4);
      }
    }
    yc = trunc_place(l + (legend_sublines(cbuf, i) - 1) * xv.leg_line_sep * l + yc);
  }
  setclr(saved_color);
  qqltyp(saved_type);
  shdpat(saved_pattern);
  iv.symbol_size = saved_size;
}

// The texts: each entry's sub-lines from (xt, yt) down.
void draw_texts(const char *cbuf, int xt, int yt) {
  const VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const int h = iv.text_height;
  const double l = xv.line_space * h;
  const int saved_color = iv.cur_color;
  for (int i = 1; i <= iv.leg_nlines; ++i) {
    if (iv.leg_text_color == 1) setclr(g_legend.leg_color[i - 1]);
    const int c = legend_sublines(cbuf, i);
    int ys = yt;
    for (int k = 1; k <= c; ++k) {
      if (k > 1) ys = trunc_place(xv.leg_line_sep * l + ys);
      const std::string text = legend_subline(cbuf, i, k);
      if (trmlen(text.c_str()) > 0) dtext(text.c_str(), xt, ys, 0, h);
    }
    yt = trunc_place(l + ys);
  }
  if (iv.leg_text_color == 1) setclr(saved_color);
}

}  // namespace

extern "C" void legend(const char *cbuf, int ncor) {
  if (jqqlev(2, 3, "legend") != 0) return;
  if (chkleg() != 0) return;
  if (!cbuf) {
    warnin(2);
    return;
  }
  check_entries();
  VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const int h = iv.text_height;
  const double l = xv.line_space * h;
  const bool samples = std::fabs(xv.leg_line_len) > 0.001f;

  // Symbols move left by a little when no entry has a line to centre on.
  int s = trunc_place((xv.leg_line_len - 0.8) * h / 4.0);
  for (int i = 1; i <= iv.leg_nlines; ++i)
    if (g_legend.leg_line_type[i - 1] >= 0) s = 0;

  const int bh = legend_height(cbuf);
  const int bw = legend_width(cbuf);
  int x = 0, y = 0;
  if (iv.leg_auto_pos == 0) {
    x = iv.leg_pos_x;
    y = iv.leg_pos_y;
  } else if (!corner(ncor, bw, bh, x, y)) {
    warni1(2, ncor);
    return;
  }

  // The legend's own regions go, so that it draws itself.
  if (g_control.shld_auto[kOwnLegend - 1] == 1) qqshown(kOwnLegend, kShieldDelete);

  // Sums with the frame thickness in 64 bits: a frame of any thickness
  // only moves the legend far off the page.
  const long long t = iv.frame_thick;
  if (t > 0)
    dframe(clamp_to_int(x + t - 1), clamp_to_int(y + t - 1), clamp_to_int(bw - 2 * t),
           clamp_to_int(bh - 2 * t), iv.frame_thick, 0.0f);
  if (t < 0) dframe(x, y, bw, bh, iv.frame_thick, 0.0f);

  y = trunc_place(xv.leg_margin * l + y);
  if (t > 0) y = clamp_to_int(y + t);
  if (trmlen(g_legend.leg_title) > 0) {
    dtext(g_legend.leg_title,
          clamp_to_int((static_cast<long long>(bw) - nlmess(g_legend.leg_title)) / 2 + x), y, 0, h);
    y = trunc_place(1.5 * l + y);
  }

  if (iv.leg_width_given == 1) {
    const int c = trunc_place((xv.leg_line_len + 1.0) * h + iv.leg_maxchars);
    x = clamp_to_int(x + (static_cast<long long>(bw) - c) / 2);
  } else {
    x = trunc_place(xv.leg_margin * l + x);
    if (t > 0) x = clamp_to_int(x + t);
  }

  if (samples) draw_samples(cbuf, x, y, s);
  int xt = trunc_place(xv.leg_line_len * h + x - s);
  if (samples) xt += h;
  draw_texts(cbuf, xt, y);
  qqsrout("legend");
}
