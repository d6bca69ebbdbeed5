// Restore functions of the 3-D, surface, colour-plot and contour keys.
#include "core/records.h"
#include "draw/pen.h"
#include "options/reset.h"
#include "output/dispatch.h"

void restore_axis() { g_xvray.box3_x = g_xvray.box3_y = g_xvray.box3_z = 2.0f; }
void restore_view() { g_ivray.view_mode = 0; }
void restore_flab() { g_ivray.label_3d = 1; }

void restore_nohi() {
  // As in restore_clpw, pending lines go out before the hidden-line switch changes, so they are
  // handled under the setting they were drawn with.
  qqstate();
  g_ivray.no_hide = 0;
}

void restore_shls() {
  qqstate();
  g_ivray.shield_surf = 0;
  g_ivray.hidline_active = 0;
}

void restore_surv() { g_ivray.surf_visible = 0; }
void restore_surc() { g_ivray.surf_clr_set = 0; }
void restore_surs() { g_ivray.surf_size_set = 0; }

void restore_mdfm() {
  // Both window sizes return to 2 and the weighting power to 2.0, the values that mdfmat(2, 2,
  // 2.0) would store.
  g_ivray.mat_win_x = g_ivray.mat_win_y = 2;
  g_xvray.idw_power = 2.0f;
}

// Besides the 1 by 1 point size, auto_res is cleared, so this key also does what restore_autr
// does.
void restore_setr() {
  g_ivray.point_size_x = g_ivray.point_size_y = 1;
  g_ivray.auto_res = 0;
}

void restore_autr() { g_ivray.auto_res = 0; }
void restore_noba() { g_ivray.cbar_on = 1; }
void restore_widb() { g_ivray.cbar_width = 85; }
void restore_vkxb() { g_ivray.cbar_shift_x = 0; }
void restore_vkyb() { g_ivray.cbar_shift_y = 0; }
void restore_expz() { g_ivray.cbar_log_expand = 0; }
void restore_nobg() { g_ivray.no_background = 0; }
void restore_zsca() { g_ivray.zscale_set = 0; }
void restore_cong() { g_xvray.clab_gap = 0.5f; }

void restore_conm() {
  g_xvray.clab_space = 0.5f;
  g_xvray.clab_curv = 1.5f;
}
