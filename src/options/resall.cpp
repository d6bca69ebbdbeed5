// The defaults of a run: resall restores every option, velini calls it as
// its last step and reset("ALL") on demand; resatt restarts the attribute
// cycles of successive curves.
//
// The steps come in a fixed order: the colour table before the cycles that
// copy its named colours, the font last. Each option group is restored by
// the function of its reset key (options/reset.h), so a single reset and a
// whole one store the same defaults. The level-0 settings (device, page,
// files, window geometry, scale and orientation) are not touched.
#include "options/resall.h"

#include <cstdio>

#include "core/records.h"
#include "devices/colour.h"
#include "devices/image.h"
#include "draw/font.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "options/reset.h"
#include "output/dispatch.h"
#include "plot/axis.h"
#include "plot/axisdraw.h"
#include "velkor.h"

namespace {

void constants() {
  g_xvray.pi = 3.14159274f;
  g_xvray.deg2rad = 0.0174532924f;
  g_xvray.eps = 1.0e-35f;
}

void solid_pattern() {
  static constexpr int kSolid[1] = {1};
  qqmyln(kSolid, 1);
  g_ivray.line_type = 0;
}

// setvlt("rgrey") on grey-scale paper, setvlt("rainbo") elsewhere: the table,
// its named colours and colour range, and its default colour.
void colour_table() {
  g_ivray.cur_color = 0;
  qqsvlt(qqdcap(kCapGreyPaper) ? kVltRgre : kVltRain);
}

// Step 5: placement, ticks, point size, colour bar shift, clipping window,
// gridding window, map pole, pie label texts, axis lengths, everything per
// axis, axis names, scaling switches and the 3-D box.
void axis_options() {
  restore_orig();
  restore_axsp();
  restore_ticl();
  restore_setr();
  restore_vkxb();
  restore_vkyb();
  restore_clpw();
  sclpax_reset();  // no clipping window of an axis system is saved
  rvline_reset();  // the first tick of a run is drawn from its start
  restore_mdfm();
  restore_mapp();
  restore_piel();
  restore_ax3l();
  restore_tick();
  restore_inta();
  restore_labe();
  restore_labd();
  restore_noli();
  restore_scal();
  restore_namd();
  restore_axen();
  restore_ticp();
  restore_labp();
  restore_labt();
  restore_labj();
  g_ivray.name_just_x = g_ivray.name_just_y = g_ivray.name_just_z = 0;
  restore_name();
  restore_sets();
  restore_axis();
}

// Step 6: font, text height, exponents, titles, colour bar, logo, title
// lines and user labels, control characters, time labels.
void text_options() {
  g_ivray.font_set = 1;
  g_ivray.font_kind = 0;
  restore_heig();
  g_xvray.exp_shift = 0.6f;
  g_xvray.exp_size = 0.8f;
  g_ivray.title_pos = 0;
  restore_htit();
  restore_vkyt();
  restore_noba();
  restore_widb();
  restore_expz();
  restore_zolc();
  restore_zols();
  restore_titl();
  restore_myla();
  restore_newm();
  restore_timo();
}

// Step 7: text angle, clipping margin, frame, symbols, markers, curves.
void curve_options() {
  restore_angl();
  restore_grac();
  restore_fram();
  g_ivray.symbol_size = 36;
  g_ivray.mark_incr = 0;
  restore_polc();
  restore_thkc();
  restore_chnc();
  g_ivray.curve_incr = 1;
  restore_noch();
}

// Step 9: the attribute cycles of successive curves.
void cycles() {
  restore_linc();
  restore_clrc();
  restore_patc();
}

// Step 10, first part: alphabets, bars, the shading pattern, areas,
// characters, pies, hidden lines, surfaces, maps, axis sides, contours.
void drawing_options() {
  g_ivray.char_italic = 0;
  restore_iang();
  restore_basa();
  restore_mixa();
  restore_smxa();
  g_ivray.cbar_graf = 0;
  restore_barw();
  restore_shdp();
  restore_noar();
  restore_chab();
  restore_barg();
  bars_group_reset();  // the first bars of a run start a group
  restore_barp();
  restore_bard();
  restore_piee();
  restore_chnp();
  restore_piev();
  g_ivray.hidline_active = 0;
  g_ivray.hid_mode = 0;
  g_ivray.hid_cur_side = 0;
  restore_nohi();
  restore_shls();
  restore_surv();
  restore_surc();
  restore_surs();
  restore_proj();
  restore_mapr();
  restore_mapm();
  restore_clpm();
  restore_setg();
  restore_cong();
  restore_conm();
  g_xvray.clab_maxang = 5.0f;
  g_ivray.con_lab_active = 0;
}

// Step 10, second part: page offset, 3-D view, character geometry, number
// format, transformation, surfaces, logo, legend, colours, shielding and
// everything that follows in the list down to the map base.
void view_options() {
  g_xvray.cgm_page_off = 0.0f;
  restore_view();
  g_ivray.view_focus_mode = 0;
  restore_flab();
  restore_chaw();
  restore_chas();
  restore_chaa();
  restore_numo();
  restore_shdc();
  restore_fixs();
  restore_symr();
  restore_nofi();
  restore_zola();
  g_ivray.trf2d_init = 0;
  restore_autr();
  restore_zsca();
  restore_colz();
  restore_legc();
  restore_mixl();
  restore_axcl();
  restore_numf();
  restore_shie();
  restore_frme();
  restore_circ();
  restore_splm();
  restore_eush();
  restore_bart();
  restore_nobg();
  restore_maps();
  restore_logt();
  restore_negl();
  restore_digi();
  restore_labc();
  qqlatt();
  restore_lftt();
  g_ivray.text_just = 0;
  pixel_access_close();  // pixel access off, ended properly if a program left it open
  restore_filb();
  restore_filc();
  restore_winm();
  g_ivray.tif_org_x = g_ivray.tif_org_y = 0;
  g_ivray.tif_win_set = 0;
  restore_gapc();
  g_ivray.shd_surf_mode = 0;
  g_ivray.shd_cont_mode = 0;
  g_ivray.surf_mesh = 0;
  g_ivray.axis_style = 0;
  g_xvray.view_up = 0.0f;
  g_xvray.view_half_ang = 0.24497869f;
  g_xvray.vclip_front = 1.0f;
  g_xvray.vclip_back = -1.0f;
  g_ivray.clip3d_mode = 0;
  g_ivray.map_base = 0;
  g_ivray.map_level = 0;
}

// Options without a step of their own in the list, and the internal state
// of the plotting routines that every run starts from.
void run_state() {
  restore_cent();
  restore_nogr();
  restore_rgtl();
  restore_rvyn();
  restore_hnam();
  g_ivray.ax2grf_on = 0;
  g_ivray.curve_count = 1;
  g_ivray.bar_count = g_ivray.shdcrv_count = g_ivray.contour_count = g_ivray.leg_curve_count = 0;
  g_ivray.time_lab_form = 0;
  g_ivray.azi_clip = 0;
  g_ivray.map_lab_form = 0;
  g_ivray.map_special = 0;
  g_ivray.map_scaling = 0;
  g_xvray.thk_offset = 0.0f;
  g_ivray.move_pending = 0;
}

}  // namespace

void resall() {
  qqstate();  // what is pending is drawn as it was set
  constants();
  solid_pattern();
  colour_table();
  restore_lins();
  restore_unit();
  axis_options();
  text_options();
  curve_options();
  resatt();
  cycles();
  drawing_options();
  view_options();
  run_state();
  load_default_font();  // velalf(): the fixed-pitch font, last
}

void resatt() {
  g_ivray.curves_same_attr = 1;
  g_ivray.attr_cycle_idx = 1;
  g_ivray.leg_pending = 1;
  g_ivray.symbol_no = 0;
}
