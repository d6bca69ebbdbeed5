// The defaults of a run, restored by velini.
//
// So far this holds the defaults the life cycle and the output dispatch
// depend on: the constants, the warning stream of the run, the clipping
// window, the page offset of CGM pages, the window keep mode and the
// default colour. The option families add theirs here.
#include "core/resall.h"

#include <cstdio>

#include "core/records.h"
#include "velkor.h"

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
  g_ivray.axis_scale_x = 0;
  g_ivray.axis_scale_y = 0;
  g_ivray.neg_log = 0;
  g_ivray.check_scale = 1;

  // Last: every run starts with the fixed-pitch font.
  velalf();
}
