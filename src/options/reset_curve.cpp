// Restore functions of the curve, bar, pie and legend keys, with the
// default attribute cycles of successive curves.
#include "core/records.h"
#include "devices/colour.h"
#include "options/reset.h"

namespace {

// Step i = 1..30 of the line-style and colour cycles takes the i-th of the
// first eight styles or named colours in turn.
int step_of_eight(int i) { return i % 8 == 0 ? 8 : i % 8; }

}  // namespace

void restore_polc() { g_ivray.curve_mode = 0; }

void restore_splm() {
  g_ivray.spline_order = 3;
  g_ivray.spline_points = 200;
}

void restore_thkc() { g_ivray.curve_thick = 1; }
void restore_gapc() { g_ivray.curve_gap = 0; }
void restore_noch() { g_ivray.check_scale = 1; }
void restore_chnc() { g_ivray.chg_curve_attr = 0; }

void restore_linc() {
  for (int i = 1; i <= 30; ++i) g_cycles.line_type_cycle[i - 1] = step_of_eight(i) - 1;
}

void restore_clrc() { default_color_cycle(); }

void restore_patc() {
  for (int i = 1; i <= 30; ++i) g_cycles.pattern_cycle[i - 1] = i % 18 == 0 ? 17 : i % 18 - 1;
}

void restore_noar() { g_ivray.area_outline = 1; }
void restore_circ() { g_xvray.circ_step = 10.0f; }
void restore_barw() { g_xvray.bar_width = 0.75f; }
void restore_barg() { g_ivray.bar_groups = 1; }
void restore_barp() { g_ivray.bar_center = g_ivray.bar_base = 0; }
void restore_bart() { g_ivray.bar_type = 0; }
void restore_piee() { g_ivray.pie_explode = 0; }
void restore_chnp() { g_ivray.pie_chg_attr = 2; }
void restore_piel() { g_labels.pie_lab_left[0] = g_labels.pie_lab_right[0] = '\0'; }

void restore_piev() {
  g_ivray.pie_vec_len = 2301;
  g_ivray.pie_vec_mode = 0;
}

void restore_legc() { g_ivray.leg_text_color = 0; }
void restore_mixl() { g_ivray.mixleg_on = 0; }
