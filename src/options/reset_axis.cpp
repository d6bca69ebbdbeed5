// Restore functions of the axis system keys and of the axis label, number
// and axis name keys. Per-axis options are restored on all three axes.
#include "core/records.h"
#include "draw/pen.h"
#include "options/reset.h"
#include "output/dispatch.h"

namespace {

// Stores v in all three axis values at once; the per-axis restore functions below use it for their
// X, Y and Z fields.
void triple(int &x, int &y, int &z, int v) { x = y = z = v; }

}  // namespace

// ---- axis system ----

void restore_axsp() {
  // Positions come back from the stored default fields rather than fixed numbers, so they follow
  // whatever the _def fields hold.
  g_ivray.axis_pos_x = g_ivray.axis_pos_x_def;
  g_ivray.axis_pos_y = g_ivray.axis_pos_y_def;
  g_ivray.axis_pos_mode = 0;
}

void restore_axsl() {
  g_ivray.axis_len_x = g_ivray.axis_len_x_def;
  g_ivray.axis_len_y = g_ivray.axis_len_y_def;
}

void restore_ax3l() {
  restore_axsl();
  // The Z length takes the Y-axis default; no Z default field is read here.
  g_ivray.axis_len_z = g_ivray.axis_len_y_def;
}

void restore_orig() { g_ivray.origin_x = g_ivray.origin_y = 0; }
void restore_cent() { g_ivray.center_mode = 0; }
void restore_nogr() { g_ivray.no_graf_axes = 0; }

void restore_setg() {
  g_control.grf_side_bot = 4;
  g_control.grf_side_left = 4;
  g_control.grf_side_top = 2;
  g_control.grf_side_right = 2;
}

void restore_noli() { triple(g_ivray.axis_line_x, g_ivray.axis_line_y, g_ivray.axis_line_z, 1); }
void restore_axen() { triple(g_ivray.axends_x, g_ivray.axends_y, g_ivray.axends_z, 0); }
void restore_fram() { g_ivray.frame_thick = 1; }
void restore_grac() { g_ivray.grace_margin = -1; }
void restore_scal() { triple(g_ivray.axis_scale_x, g_ivray.axis_scale_y, g_ivray.axis_scale_z, 0); }
void restore_sets() { triple(g_scales.scl_set_x, g_scales.scl_set_y, g_scales.scl_set_z, 0); }
void restore_negl() { g_ivray.neg_log = 0; }
void restore_logt() { g_ivray.log_ticks = 0; }
void restore_tick() { triple(g_ivray.ticks_x, g_ivray.ticks_y, g_ivray.ticks_z, 2); }

void restore_ticl() {
  g_ivray.tick_len_major = 24;
  g_ivray.tick_len_minor = 16;
}

void restore_ticp() { triple(g_ivray.tick_pos_x, g_ivray.tick_pos_y, g_ivray.tick_pos_z, 0); }

void restore_axcl() {
  // Each of the four entries of the three axis arrays becomes -1, in one chained assignment per
  // index.
  for (int i = 0; i < 4; ++i) g_control.axclr_x[i] = g_control.axclr_y[i] = g_control.axclr_z[i] = -1;
}

void restore_clpw() {
  qqstate();  // pending lines are clipped as they were drawn
  g_ivray.clip_mode = 0;
  g_ivray.clip_circle = 0;
  // The window returns to the whole page, from 0,0 to the current page size; dbox clamps its boxes
  // to these four values after adding the origin.
  g_ivray.clip_x1 = 0;
  g_ivray.clip_y1 = 0;
  g_ivray.clip_x2 = g_ivray.page_w;
  g_ivray.clip_y2 = g_ivray.page_h;
}

// ---- axis labels, numbers and axis names ----

void restore_labe() {
  triple(g_ivray.label_type_x, g_ivray.label_type_y, g_ivray.label_type_z, 1);
  triple(g_ivray.label_mode_x, g_ivray.label_mode_y, g_ivray.label_mode_z, 0);
  triple(g_ivray.exp_label_x, g_ivray.exp_label_y, g_ivray.exp_label_z, 0);
  triple(g_ivray.log_label_x, g_ivray.log_label_y, g_ivray.log_label_z, 2);
  // Restoring the label keys also clears the bar labels through restore_bard, so a change there
  // affects this key too.
  restore_bard();
  g_ivray.pie_lab_mode = 1;
  g_ivray.con_lab_mode = 0;
  g_ivray.con_lab_cont = 0;
}

void restore_bard() { g_ivray.bar_labels = 0; }

void restore_digi() {
  // The three per-axis digit counts come back through restore_inta, so this key covers the axis
  // digits as well as the bar, contour, percentage and data digits.
  restore_inta();
  g_ivray.bar_digits = 1;
  g_ivray.con_digits = 1;
  g_ivray.pct_digits = 1;
  g_ivray.data_digits = 1;
}

void restore_inta() { triple(g_ivray.digits_x, g_ivray.digits_y, g_ivray.digits_z, 1); }

void restore_labd() {
  triple(g_ivray.label_dist_x, g_ivray.label_dist_y, g_ivray.label_dist_z, 24);
  // The contour label distance is a float of its own, unlike the integer per-axis distances of 24.
  g_xvray.clab_dist = 500.0f;
}

void restore_labp() {
  triple(g_ivray.label_pos_x, g_ivray.label_pos_y, g_ivray.label_pos_z, 0);
  g_ivray.bar_lab_pos = 0;
  g_ivray.pie_lab_pos = 0;
}

void restore_labt() {
  triple(g_ivray.label_orient_x, g_ivray.label_orient_y, g_ivray.label_orient_z, 0);
  g_ivray.pie_lab_just = 0;
}

void restore_labj() { triple(g_ivray.label_just_x, g_ivray.label_just_y, g_ivray.label_just_z, 0); }

void restore_labc() { g_ivray.bar_lab_color = g_ivray.pie_lab_color = g_ivray.con_lab_color = -1; }

void restore_rgtl() { g_ivray.labels_right = 0; }

void restore_myla() {
  // Only the first character of each of the 20 slots per axis is cleared, which makes every slot
  // an empty string; the counts then record no labels.
  for (int i = 0; i < 20; ++i) g_labels.mylab_x[i][0] = g_labels.mylab_y[i][0] = g_labels.mylab_z[i][0] = '\0';
  triple(g_ivray.mylab_count_x, g_ivray.mylab_count_y, g_ivray.mylab_count_z, 0);
}

void restore_timo() { g_ivray.time_opt = 0; }
void restore_numf() { g_ivray.num_format = 0; }

void restore_numo() {
  // Four characters and a terminator are written, so num_mode needs room for at least five.
  g_control.num_mode[0] = '.';
  g_control.num_mode[1] = '0';
  g_control.num_mode[2] = '0';
  g_control.num_mode[3] = '0';
  g_control.num_mode[4] = '\0';
}

// Axis names become empty strings through their first character only; the rest of each buffer is
// left as it was.
void restore_name() { g_titles.axname_x[0] = g_titles.axname_y[0] = g_titles.axname_z[0] = '\0'; }
void restore_namd() { triple(g_ivray.name_dist_x, g_ivray.name_dist_y, g_ivray.name_dist_z, 30); }
void restore_hnam() { g_ivray.name_height = 36; }
void restore_rvyn() { g_ivray.yname_rev = 0; }
