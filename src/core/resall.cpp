// The defaults of a run, restored by velini.
//
// So far this holds the defaults the life cycle and the output dispatch
// depend on: the constants, the warning stream of the run, the clipping
// window, the page offset of CGM pages, the window keep mode and the
// default colour. The option families add theirs here.
#include "core/resall.h"

#include <cstdio>

#include "core/records.h"
#include "devices/image.h"
#include "plot/axis.h"
#include "velkor.h"

namespace {

// The axis system: placement and size from the page, what graf draws on
// each side, the per-axis settings it reads, the automatic scaling switches,
// the axis names and titles, and no clipping window saved.
void axis_system_defaults() {
  VelIvray &iv = g_ivray;
  iv.axis_pos_x = iv.axis_pos_x_def;
  iv.axis_pos_y = iv.axis_pos_y_def;
  iv.axis_len_x = iv.axis_len_x_def;
  iv.axis_len_y = iv.axis_len_y_def;
  iv.axis_len_z = iv.axis_len_y_def;
  iv.axis_pos_mode = 0;
  iv.axis_style = 0;
  iv.center_mode = 0;
  iv.ax2grf_on = 0;
  iv.no_graf_axes = 0;
  iv.frame_thick = 1;
  iv.grace_margin = -1;
  iv.check_scale = 1;
  iv.neg_log = 0;
  iv.time_lab_form = 0;
  iv.axis_scale_x = iv.axis_scale_y = iv.axis_scale_z = 0;
  iv.axis_line_x = iv.axis_line_y = iv.axis_line_z = 1;
  iv.ticks_x = iv.ticks_y = iv.ticks_z = 2;
  iv.tick_pos_x = iv.tick_pos_y = iv.tick_pos_z = 0;
  iv.tick_len_major = 24;
  iv.tick_len_minor = 16;
  iv.label_type_x = iv.label_type_y = iv.label_type_z = 1;
  iv.label_mode_x = iv.label_mode_y = iv.label_mode_z = 0;
  iv.log_label_x = iv.log_label_y = iv.log_label_z = 2;
  iv.digits_x = iv.digits_y = iv.digits_z = 1;
  iv.label_dist_x = iv.label_dist_y = iv.label_dist_z = 24;
  iv.label_orient_x = iv.label_orient_y = iv.label_orient_z = 0;
  iv.name_dist_x = iv.name_dist_y = iv.name_dist_z = 30;
  iv.name_height = 36;
  iv.text_height = 36;
  iv.title_pos = 0;
  iv.title_height = 0;
  iv.title_shift = 0;
  g_xvray.line_space = 1.5f;
  iv.cbar_on = 1;
  iv.cbar_graf = 0;
  iv.cbar_width = 85;
  iv.cbar_shift_x = 0;
  iv.curve_count = 1;
  iv.bar_count = iv.shdcrv_count = iv.contour_count = iv.leg_curve_count = 0;

  VelControl &c = g_control;
  c.grf_side_bot = 4;
  c.grf_side_right = 2;
  c.grf_side_top = 2;
  c.grf_side_left = 4;

  g_scales.scl_set_x = g_scales.scl_set_y = g_scales.scl_set_z = 0;

  VelTitles &t = g_titles;
  t.axname_x[0] = t.axname_y[0] = t.axname_z[0] = '\0';
  for (auto &line : t.title_line) line[0] = '\0';

  sclpax_reset();
}

}  // namespace

void resall() {
  g_xvray.pi = 3.14159274f;
  g_xvray.deg2rad = 0.0174532924f;
  g_xvray.eps = 1.0e-35f;

  // Colour table: the reversed grey scale on black-and-white PostScript, the
  // rainbow elsewhere; setvlt also selects the table's default colour.
  g_ivray.cur_color = 0;
  setvlt(g_ivray.device == 501 ? "rgrey" : "rainbo");

  // Warnings go to the warning stream velini chose.
  g_control.msg_file = g_control.err_file;
  g_ivray.msg_unit = g_control.err_file == stdout ? 6 : 17;

  g_ivray.clip_x1 = 0;
  g_ivray.clip_y1 = 0;
  g_ivray.clip_x2 = g_ivray.page_w;
  g_ivray.clip_y2 = g_ivray.page_h;
  g_ivray.origin_x = 0;
  g_ivray.origin_y = 0;
  g_xvray.cgm_page_off = 0.0f;
  g_ivray.win_keep = 0;

  // Pen pipeline, clipping and line attributes.
  g_ivray.clip_mode = 0;
  g_ivray.clip_circle = 0;
  g_ivray.trf2d_init = 0;
  g_ivray.move_pending = 0;
  g_xvray.thk_offset = 0.0f;
  g_ivray.line_width = 1;
  g_ivray.line_cap = 2;
  g_ivray.line_join = 2;
  g_xvray.miter_limit = 2.0f;
  g_ivray.projection = 0;
  g_ivray.map_special = 0;
  g_ivray.map_clip_mode = 0;
  axis_system_defaults();
  resatt();

  // Pixel access off (ended properly if a program left it open); the TIFF
  // origin and window of wtiff.
  pixel_access_close();
  g_ivray.tif_org_x = 0;
  g_ivray.tif_org_y = 0;
  g_ivray.tif_win_set = 0;

  // Last: every run starts with the fixed-pitch font.
  velalf();
}

void resatt() {
  g_ivray.curves_same_attr = 1;
  g_ivray.attr_cycle_idx = 1;
  g_ivray.leg_pending = 1;
  g_ivray.symbol_no = 0;
}
