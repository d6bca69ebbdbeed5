// Legend entries recorded by the plotting routines as they start an item.
#include "core/records.h"
#include "plot/legend.h"

void slegnd(int i) {
  VelIvray &iv = g_ivray;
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
