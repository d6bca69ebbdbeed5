// Legend entries recorded by the plotting routines as they start an item.
#include <algorithm>
#include <cmath>

#include "core/records.h"
#include "draw/shield_engine.h"
#include "draw/shield_regions.h"
#include "plot/legend.h"

namespace {

// Before the first entry the place the legend will take is shielded, so
// that the items that follow leave it free: the upper right corner inside
// the axis system, or the position given by legpos.
void shield_legend() {
  const VelIvray &iv = g_ivray;
  // Nothing measured yet (no legend line stored): nothing to keep free.
  if (iv.leg_max_w <= 0 || iv.leg_max_h <= 0) return;
  const double m = static_cast<double>(g_xvray.leg_margin) * iv.text_height;
  int x = iv.leg_pos_x, y = iv.leg_pos_y;
  if (iv.leg_auto_pos != 0) {
    x = static_cast<int>(std::clamp(std::trunc(iv.axis_end_x - iv.leg_max_w - m), -2.0e9, 2.0e9));
    y = static_cast<int>(std::clamp(std::trunc(iv.axis_top_y + m), -2.0e9, 2.0e9));
  }
  g_ivray.auto_shield = kOwnLegend;
  qqslrec(x, y, iv.leg_max_w, iv.leg_max_h);
  g_ivray.auto_shield = kOwnUser;
}

}  // namespace

void slegnd(int i) {
  VelIvray &iv = g_ivray;
  if (i == 1 && g_control.shld_auto[kOwnLegend - 1] == 1) shield_legend();
  // Entries given explicitly by legpat stay as they are.
  if (iv.legpat_used == 1) return;
  if (i >= 1 && i <= 30) {
    VelLegend &leg = g_legend;
    const int e = i - 1;
    leg.leg_line_type[e] = iv.mark_incr < 0 ? -1 : iv.line_type;
    leg.leg_symbol[e] = iv.mark_incr != 0 ? iv.symbol_no : -1;
    leg.leg_thickness[e] = iv.curve_thick;
    leg.leg_color[e] = iv.cur_color;
    leg.leg_pattern[e] = iv.leg_item_kind == 1 ? g_cycles.cur_pattern : -1;
  }
  if (iv.leg_curve_count < i) iv.leg_curve_count = i;
}
