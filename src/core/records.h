// The nine global records that hold the whole library state.
//
// Each record is one exported object of zero-filled static storage, shared by
// every source unit of the core, drawing and plotting layers and written
// directly by them. Tables inside the records are addressed from 1 by the
// routines that use them. String fields are one longer than their longest
// text and always terminated.
//
// Fields are grouped by the topic that owns them; a topic adds its fields in
// its own section, with the default beside each field.
#pragma once

#include <cstdio>

#include "velkor.h"

// Capacities of the fixed string fields (characters, without the terminator).
constexpr int kNameLen = 60;      // file names, axis names, title lines
constexpr int kFmtLen = 4;        // page-format and file-format names
constexpr int kUserLabelLen = 16; // user axis labels
constexpr int kPieLabelLen = 20;  // pie label parts, legend title

struct VelIvray {
  // --- core ---
  int device;          // device code of the run; 0 = none chosen yet
  int page_w, page_h;  // page size in plot units minus 1 (2969, 2099)
  int level;           // phase 0..3
  int warn_count;      // warnings since velini, also while messages are off
  int vector_count;    // move/draw calls of the output dispatch since velini
  int msg_unit;        // 0 off, 6 standard output, 17 warning file, 1 unit()
  int outfile_state;   // 0 default name, 1 named by setfil, 2 kept for later runs
  int plotfile_state;  // 0 open, 1 closed by velfin, -1 printed or deleted
  int outbuf_reclen;   // record length of the output line buffer (80)
  int outbuf_fill;     // characters held in the output line buffer
  int cur_color;       // current colour index 0..255
  int little_endian;   // 1 when the host stores the low byte first
  int metafl_called;   // 1 once metafl has chosen a device
  int errfile_named;   // 1 once errfil has named the warning file

  // --- device, page, window, file and message options (level-0 settings) ---
  int x11_store;       // 1
  int screen_mode;     // 0
  int file_mode;       // 0
  int win_mode;        // 0
  int hwpage_set;      // 0
  int hworig_set;      // 0
  int scale_mode;      // 0
  int page_orient;     // 0
  int color_mode;      // 0
  int user_vlt;        // 0
  int err_device;      // 0
  int win_app;         // 0

  // --- life cycle, output dispatch and device options ---
  int meta_last_cmd;   // GKSKOR command written last (3 move, 2 draw); 0 at load and after velfin
  int hwpage_w, hwpage_h;  // hardware page size for PostScript in plot units (hwpage)
  int hworig_x, hworig_y;  // picture origin on the PostScript page (hworig)
  int win_x, win_y;    // screen window position in pixels (window)
  int win_w, win_h;    // screen window or raster size in pixels (window, winsiz, drivers)
  int win_keep;        // velfin and the X11 windows: 0 FULL, 1 NOER, 2 NONE; 0 (resall)
  int cur_window;      // X11 window slot 1..5 of the run
  int bits_per_pixel;  // X11 screen depth, filled by the window driver
  int poly_count;      // points in the pen's polyline buffer; 0 at velini
  int pen_resume;      // 1 = the last flushed point waits in slot 0, so that a draw goes on from it; 0 at velini
  int origin_x, origin_y;  // plot origin added by the pen and by dbox; 0
  int clip_x1, clip_y1, clip_x2, clip_y2;  // clipping window; the page (resall)
  int hwfont_sys;      // screen hardware-font selector; 0 at velini
  int axis_len_x_def, axis_len_y_def;  // default axis lengths from the page (defvar)
  int axis_pos_x_def, axis_pos_y_def;  // default axis position from the page (defvar)

  // --- line styles and line attributes ---
  int line_type;       // built-in style 0..7 last chosen by lintyp; 0
  int dash_count;      // elements of the dash pattern 1..10; 1 = solid
  int dash_index;      // current element of the dash walk, 1..dash_count; 1
  int dash_pen_up;     // 0 the current element is drawn, 1 it is a gap; 0

  // --- defaults: axis system options ---
  int axends_x, axends_y, axends_z;  // end labels: 0 NONE .. 6 LAST; 0
  int log_ticks;       // minor ticks of log axes: 0 AUTO, 1 FULL; 0

  // --- defaults: curve, bar, pie and legend options ---
  int curve_mode;      // 0 LINE, 1 STEP, 2 BARS, 3 SPLI, 4 PSPL, 5 STEM, 6 STAI; 0
  int spline_order;    // 2..10; 3
  int spline_points;   // 5..30000; 200
  int mark_incr;       // 0 line only; n > 0 symbol at every n-th point; n < 0 symbols only; 0
  int curve_thick;     // thickness of curves; 1
  int curve_gap;       // 1 = a curve breaks where X grows by more than crv_xgap; 0
  int chg_curve_attr;  // 0 NONE, 1 COLO, 2 LINE, 3 BOTH; 0
  int curve_incr;      // curves per attribute change; 1
  int area_outline;    // 1 = shaded areas get an outline; 1
  int bar_groups;      // bars in a group 1..30; 1
  int bar_center, bar_base;  // bars centred on the ticks; based on the axis; 0, 0
  int bar_type;        // 0 VERT, 1 HORI; 0
  int pie_explode;     // 1 = pie segments drawn apart; 0
  int pie_chg_attr;    // 0 NONE, 1 COLO, 2 PATT, 3 BOTH; 2
  int pie_vec_len;     // pie label vectors 0..9999; 2301
  int pie_vec_mode;    // 0 BROK, 1 STRA, 2 NONE; 0
  int leg_text_color;  // 1 = legend texts in the colours of their curves; 0
  int mixleg_on;       // 1 = legend texts use the mixed alphabets; 0

  // --- defaults: axis label, number and axis name options ---
  int exp_label_x, exp_label_y, exp_label_z;     // 1 = labels as exponents; 0
  int label_pos_x, label_pos_y, label_pos_z;     // 0 TICK, 1 CENT, 2 SHIF; 0
  int label_just_x, label_just_y, label_just_z;  // 0 AUTO .. 4 INWA; 0
  int labels_right;    // 1 = labels right-justified (rgtlab); 0
  int mylab_count_x, mylab_count_y, mylab_count_z;  // highest user label number; 0
  int time_opt;        // 1 = time labels with colons; 0
  int name_just_x, name_just_y, name_just_z;     // 0 CENT, 1 LEFT, 2 RIGH; 0
  int yname_rev;       // 1 = the Y axis name reversed; 0
  int num_format;      // 0 FLOA, 1 EXP, 2 FEXP, 3 LOG; 0
  int bar_labels;      // 0 NONE .. 6 POSI; 0
  int bar_lab_pos;     // position code of bar labels; 0
  int bar_digits;      // decimals of bar labels; 1
  int bar_lab_color;   // -1 = current colour; -1
  int pie_lab_mode;    // 0 NONE, 1 PERC, 2 DATA, 3 BOTH; 1
  int pie_lab_pos;     // 0 INTE, 1 EXTE, 2 ALIG; 0
  int pie_lab_just;    // 0 CENT .. 5 INWA; 0
  int pct_digits, data_digits;  // decimals of pie percentages and data; 1, 1
  int pie_lab_color;   // -1
  int con_lab_mode;    // contour labels: 0 none, 1 labels; 0
  int con_lab_cont;    // 1 = contour labels are the text of conlab; 0
  int con_digits;      // decimals of contour labels; 1
  int con_lab_color;   // -1

  // --- defaults: title, text and symbol options ---
  int title_just;      // 0 CENT, 1 LEFT, 2 RIGH; 0
  int text_just;       // texts of messag: 0 LEFT, 1 CENT, 2 RIGH; 0
  int msg_frame;       // frame around texts of messag, 0 none; 0
  int fixed_spacing;   // 1 = characters set at fix_space; 0
  int base_alpha;      // base alphabet slot 1 STAN .. 6 RUSS; 1 (cur_alpha follows it)
  int mixalf_on;       // 1 = the control characters act inside texts; 0
  int smxalf_on;       // 1 = a shift alphabet is defined; 0
  int eu_shift;        // 1 = escape characters for national characters defined; 0
  int shd_chars;       // 1 = outline characters filled; 0
  int char_box;        // 1 = a box around each character; 0
  int symbol_size;     // size of plot symbols; 36
  int text_angle;      // text angle in degrees (angle); 0

  // --- defaults: 3-D, surface, colour-plot and contour options ---
  int view_mode;       // viewpoint: 0 default, 1 ABS, 2 USER, 3 ANGL; 0
  int view_focus_mode; // focus: 0 box centre, 1 ABS, 2 USER; 0
  int clip3d_mode;     // 0 WORL, 1 EYE; 0
  int label_3d;        // 1 = end labels of box axes chosen by the view; 1
  int no_hide;         // 1 = no hidden-line elimination for surfaces; 0
  int shield_surf;     // 1 = lines after a surface are still tested; 0
  int surf_visible;    // 0 BOTH, 1 TOP, 2 BOTT; 0
  int surf_mesh;       // 0 OFF, 1 ON, 2 ONLY; 0
  int surf_clr_top, surf_clr_bot;  // side colours of surfaces (surclr)
  int surf_clr_set;    // 1 = side colours given; 0
  int surf_size_set;   // 1 = the data grid range of matrix surfaces given; 0
  int shd_surf_mode;   // 0 FLAT, 1 SMOO; 0
  int shd_cont_mode;   // 0 CELL, 1 POLY; 0
  int mat_win_x, mat_win_y;    // gridding window half-widths in cells; 2, 2
  int point_size_x, point_size_y;  // point size of colour plots; 1, 1
  int auto_res;        // 1 = point size from auto_res_nx, auto_res_ny; 0
  int auto_res_nx, auto_res_ny;
  int cbar_shift_y;    // vertical shift of the colour bar; 0
  int cbar_log_expand; // 0 NONE, 1 FIRS, 2 BOTH; 0
  int no_background;   // 1 = colour points without background; 0
  int zscale_set;      // 1 = the Z range of colour shading given; 0

  // --- defaults: map, logo and transformation options ---
  int mapref_state;    // -1 = standard parallels given by mapref; 0
  int map_base;        // 0 VELK, 1 GSHL, 2 GSHI, 3 GSHH, 4 GSHF; 0
  int map_level;       // 0 ALL, 1 LAND, 2 LAKE; 0
  int map_conn_mode;   // 0 STRA, 1 INTE; 1
  int logo_auto_pos;   // 1 = logo placed by zolbpl's corner; 1
  int logo_x, logo_y;  // logo position (zolpos)
  int logo_size;       // 300
  int logo_clr1, logo_clr2;  // logo colours (zolclr)
  int logo_clr_set;    // 1 = logo colours given; 0
  int logo_fill;       // 1 = the logo is filled; 1

  // --- defaults: included metafiles ---
  int filbox_on;       // 1 = incfil draws into the filbox box; 0
  int filbox_x, filbox_y, filbox_w, filbox_h;  // that box, plot units
  int filclr_mode;     // 0 ALL colours of the file, 1 NONE; 0

  // --- defaults: internal state restored at every run ---
  int char_italic;     // 1 = the current character is sheared italic; 0
  int hidline_active;  // 1 = visible segments go to the hidden-line filter; 0
  int hid_mode;        // hidden-line filter: 1 test and add to the horizons, 0 test
                       // only, 2 add only and draw nothing; 0
  int hid_cur_side;    // side colour set last by the filter: 1 above, 2 below, 0 none; 0
  int hid_line_color;  // line colour a surface started with; 0
  int con_lab_active;  // 1 while contour labels are written; 0
  int azi_clip;        // clipping state of azimuthal maps; 0
  int map_lab_form;    // label form of map axes; 0
  int shield_count;    // shielding regions in the table; 0 = shielding inactive
  int shield_index;    // words of the shielding table in use; 0
  int shield_count2;   // regions owned by the program; 0
  int auto_shield;     // owner code of a region being registered; 0
  int pat_angle, pat_type, pat_density, pat_cross;  // shading pattern digits; 0 (shdpat(0))

  // --- fonts ---
  int font_set;        // loaded font: 1 velalf, 3 complx, 4 simplx, 5 duplx,
                       // 6 triplx, 7 gothic, 11 helve, 12 helves, 13 helvet,
                       // 14 serif; 1 after the defaults
  int font_kind;       // 0 the stroke and outline fonts, 1 a PostScript font; 0
  int font_tab_n;      // alphabet slots registered so far
  int font_tab_xy;     // points registered so far
  int font_tab_k;      // index words registered so far
  int font_char_w;     // width of the blank in font units; 6
  int alpha_loaded;    // slot whose parameters are loaded; 0 forces a reload
  int alpha_param;     // the loaded slot's alph_kind_off
  int alpha_param2;    // offset added to every start word; always 0

  // --- text writer state read by the fonts (owned by the text topics) ---
  int text_height;     // character height in plot units; 36
  int cur_alpha;       // current alphabet slot 1..6
  int msg_fixed_sp;    // 1 = fixed character spacing for the current text

  // --- colour table ---
  int color_table;     // predefined table last chosen: 0 SMAL, 1 RAIN, 2 SPEC,
                       // 3 GREY, 4 RRAI, 5 RSPE, 6 RGRE, 7 VGA (set by setvlt)
  int color_min;       // lowest colour index colour options accept: 0
  int color_max;       // highest: 255; 9 for SMAL, 15 for VGA
  int cbar_color_lo;   // colour range of colour plots (colran): color_min + 1
  int cbar_color_hi;   // color_max - 1

  // --- text writer state (per text; set at the start of each text) ---
  int msg_height;      // text height at the start of the text
  int msg_color;       // colour at the start of the text
  int msg_in_shift;    // 1 between a shift character and its end character
  int msg_ret_alpha;   // alphabet to return to at the end of a shift
  int msg_last;        // -1 at the start of a text; 1 when the previous mapped
                       // character fell back to slot 1, else 0
  int msg_busy;        // 1 while a text is only measured: nothing is drawn

  // --- pen pipeline, line attributes and clipping ---
  int move_pending;        // 1 = strtqq deferred its move to the next connqq (offset lines), 0
  int trf2d_init;          // 1 = the affine transformation of plot coordinates is in force, 0
  int line_width;          // plot units, 1; above 1 drawn as outlines; negated on PostScript
  int line_cap;            // 0 NONE, 1 ROUN, 2 LONG; 2
  int line_join;           // 0 SHAR, 1 ROUN, 2 TRUN; 2
  int clip_mode;           // 0 page, 1 window of clpwin, 2 the axis system; 0
  int clip_circle;         // 1 = clip against the circle instead of the window, 0
  int projection;          // map projection code; 30..39 azimuthal; 0
  int map_special;         // 1 = an azimuthal map drops segments with both ends outside, 0
  int map_scaling;         // 1 = the 2-D scaling was fitted to the projection by grafmp,
                           // 0 = it is a plain system's (graf); 0
  int map_clip_mode;       // clipping of map plots: 0 AUTO, 1 NONE, 2 CIRC, 3 RECT; 0

  // --- 2-D axis system ---
  // Placement and size of the next (or current) axis system, plot units.
  int axis_pos_x, axis_pos_y;    // lower-left corner; axis_pos_x_def, axis_pos_y_def
  int axis_len_x, axis_len_y;    // axis lengths; axis_len_x_def, axis_len_y_def
  int axis_len_z;                // Z axis length; axis_len_y_def
  int axis_org_x, axis_org_y;    // plot position of the user origin of a crossed system
  int axis_pos_mode;             // 0 placed by its corner, 1 by its origin; 0
  int axis_style;                // 0 RECT, 1 CROS; 0
  int axis_end_x, axis_top_y;    // right end and top of the axis rectangle (setclp)
  // Clipping box of the axis system, page coordinates (origin included).
  int axclip_x1, axclip_y1;      // upper-left
  int axclip_x2, axclip_y2;      // lower-right
  int grf3d_2d;                  // 1 = the axis system lies in a plane of a 3-D box; 0
  int plane_ended;               // 1 = endgrf stopped drawing on a plane that grffin
                                 // has still to close, until the next axis system; 0
  int center_mode;               // 0 off, 1 requested, 2 done; 0
  int ax2grf_on;                 // 1 = no upper X and right Y axis; 0
  int no_graf_axes;              // non-zero = scale and clip, draw no axes; 0
  int frame_thick;               // frame around the axis rectangle, 0 none; 1
  int grace_margin;              // clipping margin, -1 = about one pixel on screens; -1
  int check_scale;               // 1 = list points outside the axis scaling; 1
  int neg_log;                   // 1 = values <= 0 on log axes go to neglog_exp; 0
  int time_lab_form;             // form of time labels chosen by the scaling; 0
  // Per-axis settings, X, Y, Z.
  int axis_scale_x, axis_scale_y, axis_scale_z;    // 0 LIN, 1 LOG; 0
  int axis_line_x, axis_line_y, axis_line_z;       // 1 = axis line drawn; 1
  int ticks_x, ticks_y, ticks_z;                   // ticks between two labels; 2
  int tick_pos_x, tick_pos_y, tick_pos_z;          // 0 LABE, 1 REVE, 2 CENT; 0
  int tick_len_major, tick_len_minor;              // tick lengths; 24, 16
  int label_type_x, label_type_y, label_type_z;    // 0 NONE, 1 FLOA, ... 13 FEXP; 1
  int label_mode_x, label_mode_y, label_mode_z;    // 0 numbers, 1 time, 2 geographic; 0
  int log_label_x, log_label_y, log_label_z;       // 1 powers of ten, 2 values, 3 exponents; 2
  int digits_x, digits_y, digits_z;                // label decimals, -1 integers; 1
  int label_dist_x, label_dist_y, label_dist_z;    // labels to ticks; 24
  int label_orient_x, label_orient_y, label_orient_z;  // 0 HORI, 1 VERT; 0
  int name_dist_x, name_dist_y, name_dist_z;       // axis name to labels; 30
  int name_height;                                 // height of axis names; 36
  // Titles and colour bar, as far as the centring needs them.
  int title_pos;                 // 0 above, 1 below the axis system; 0
  int title_height;              // 0 = the current text height; 0
  int title_shift;               // vertical shift of the title block; 0
  int cbar_on;                   // 1 = colour systems draw a colour bar; 1
  int cbar_graf;                 // 1 while the axis system is a colour system; 0
  int cbar_width;                // width of the colour bar; 85
  int cbar_dist;                 // distance of the colour bar from the axis area
  int cbar_shift_x;              // horizontal shift of the colour bar; 0
  // Counters that endgrf closes.
  int curve_count;               // 1
  int leg_curve_count, bar_count, contour_count, shdcrv_count;  // 0
  int graf3d_active;             // 1 inside a 3-D axis system; 0

  // --- curve attribute cycles ---
  int curves_same_attr;          // curves drawn with the current attributes; 1 (resatt)
  int attr_cycle_idx;            // entry of the attribute cycles for the next curve; 1 (resatt)
  int leg_pending;               // 1 = the next curve is recorded for the legend; 1 (resatt)
  int symbol_no;                 // current symbol number; 0 (resatt)

  // --- virtual raster device, pixel access and TIFF placement ---
  int image_state;     // 1 between imgini and imgfin; 0 (velini)
  int tif_org_x, tif_org_y;  // where wtiff puts the image's first column and row (tiforg); 0 (velini)
  int tif_win_set;     // 1 once tifwin chose the part of the image wtiff loads; 0 (velini)
  int tif_win_x, tif_win_y, tif_win_w, tif_win_h;  // that part (tifwin)

  // --- curves and legend recording ---
  int leg_item_kind;   // item being recorded for the legend: 0 a line, 1 an area; 0
  int legpat_used;     // 1 = legpat gave the legend entries explicitly; 0 (legini)
  int leg_max_w, leg_max_h;  // largest legend size measured so far (leglin); 0 (legini)
  int leg_auto_pos;    // 1 = legend placed by legend's corner, 0 = at leg_pos_x/y; 1 (legini)
  int leg_pos_x, leg_pos_y;  // upper-left corner of the legend given by legpos

  // --- shading pattern ---
  int pat_lines;       // pattern types 2..4: scan lines drawn in a group
  int pat_step;        // pattern types 2..4: scan lines left out after a group
  int pat_st_269;      // hatching: 0 = the span routine is in a drawn group, 1 = in a gap
  int pat_st_270;      // hatching: lines counted in the current group
  int pat_st_271;      // hatching: lines counted in the current gap
  int pat_st_272;      // hatching: angle of the direction being hatched, degrees

  // --- legend options (set by legini, changed by the legend option routines) ---
  int leg_initialised; // 1 once legini started a legend; 0
  int leg_nlines;      // lines of the legend buffer 1..30 (legini)
  int leg_linelen;     // characters per legend line 1..80 (legini)
  int leg_maxchars;    // width of the widest legend text, plot units; 0 (legini)
  int leg_width_given; // 1 = the title is wider than the lines; 0 (legini)

  // --- contours ---
  int con_collect;     // 1 while shaded contours collect the traced lines instead of drawing; 0
  int con_work_state;  // point count of conpts, or of the lines collected for shaded contours; 0

  // --- 3-D axis system, view and 3-D pen ---
  int pt3d_outside;    // 3-D pen: coordinates outside the box (WORL), 1 outside the
                       // view volume (EYE); 0
  int pen3_placed;     // 1 = the pen pipeline stands at the projection of the 3-D pen; 0

  // --- map axis system ---
  int map_half;        // 1 = conic map of the southern hemisphere; set by grafmp

  // --- z-buffer ---
  int zbuf_active;     // 1 between zbfini and zbffin (velfin ends it); 0
};

struct VelXvray {
  // --- core ---
  float dev_scale;     // device units per plot unit, computed at velini
  float plot_scale;    // scale factor of the whole plot (sclfac), 1.0
  float cgm_page_off;  // X offset of the current GKSKOR/CGM page, 0.0
  float pi;            // 3.14159274
  float deg2rad;       // 0.0174532924
  float eps;           // 1.0e-35

  // --- life cycle ---
  float plot_scale_set;  // the factor the program set; PostScript runs change plot_scale

  // --- line styles and line attributes ---
  float dash_rest;     // length still to go in the current dash element

  // --- defaults: curve, bar, pie and legend options ---
  float crv_xgap;      // X growth that breaks a curve (gapcrv)
  float circ_step;     // step of circle approximations, plot units; 10.0
  float bar_width;     // above 0 a fraction of the bar distance, else plot units; 0.75
  float bar_grp_gap;   // gap between the bars of a group; set only by bargrp

  // --- defaults: axis label, number and axis name options ---
  float clab_dist;     // distance of contour labels along a line; 500.0

  // --- defaults: title, text and symbol options ---
  float char_slant;    // tangent of the character slant; 0.0
  float char_width;    // width factor of stroke characters; 1.0
  float char_space;    // extra spacing, in character heights; 0.0
  float fix_space;     // fixed spacing (fixspc)
  float italic_cot;    // cotangent of the italic angle; 3.732
  float exp_shift;     // shift of exponents and indices; 0.6
  float exp_size;      // size of exponents and indices; 0.8
  float sym_rot;       // rotation of plot symbols, degrees; 0.0
  float txt_sin, txt_cos;  // sine and cosine of text_angle; 0.0, 1.0

  // --- defaults: 3-D, surface, colour-plot and contour options ---
  float box3_x, box3_y, box3_z;  // 3-D box lengths; 2.0 each
  float view_x, view_y, view_z;  // viewpoint (view3d)
  float focus_x, focus_y, focus_z;  // focus point (vfoc3d)
  float view_up;       // rotation of the up direction, radians; 0.0
  float view_half_ang; // half the view angle, radians; 0.24497869
  float vclip_front, vclip_back;  // 1.0, -1.0 (no back clipping)
  float surf_xmin, surf_xmax, surf_ymin, surf_ymax;  // data grid range (sursze)
  float idw_power;     // inverse-distance weighting exponent; 2.0
  float zsc_min, zsc_max;  // Z range of colour shading (zscale)
  float clab_maxang;   // contour labels: largest change of direction, degrees; 5.0
  float clab_gap;      // free space beside a contour label, character heights; 0.5
  float clab_space;    // gap before and after a label, fraction of its length; 0.5
  float clab_curv;     // largest path to chord ratio of a labelled stretch; 1.5

  // --- defaults: map, logo and transformation options ---
  float map_pole_lon, map_pole_lat;  // centre of azimuthal projections; 0.0, 0.0
  float map_par1, map_par2;  // standard parallels (mapref)
  float map_sph_rad;   // visible radius of azimuthal projections; 1.5707964
  float logo_angle;    // degrees; 0.0

  // --- fonts ---
  float fix_cell;      // cell factor of fixed spacing; 1.4
  float font_xscale;   // plot units per font unit across, loaded by salfpa
  float font_yscale;   // plot units per font unit upwards, loaded by salfpa
  float char_gap;      // gap after each character, loaded by salfpa

  // --- text writer state read by the fonts (owned by the text topics) ---
  float char_width_w;  // working width factor of the current text
  float char_space_w;  // working extra spacing of the current text

  // --- text writer state (per text) ---
  float txt_x, txt_y;    // text position: left end of the baseline of the next
                         // character, page coordinates (origin included)
  float txt_x0, txt_y0;  // start of the text
  float txt_shift;       // baseline shift (exponents, instructions), upwards
  float txt_shift2;      // baseline offset of the instruction alphabet, upwards
  float fix_space_w;     // working fixed-spacing factor of the current text
  float char_slant_w;    // working slant of the current text
  float hatch_sin, hatch_cos;  // rotation of the fill being drawn (characters, hatching)

  // --- pen pipeline, line attributes and clipping ---
  float pen_x, pen_y;      // pen position in page coordinates, origin included
  float thk_offset;        // parallel offset of the line being drawn, 0.0
  float miter_limit;       // miter limit of SHAR joins, 2.0
  float clip_cx, clip_cy;  // centre of the clipping circle, page coordinates
  float clip_r;            // radius of the clipping circle (the circle line is inside)

  // --- 2-D axis system ---
  // Scaling of the current axis system (exponents on logarithmic axes).
  float ax_x_lo, ax_x_hi;        // X at the left and right end of the X axis
  float ax_x_lab0, ax_x_step;    // first X label and label step
  float ax_y_lo, ax_y_hi;        // Y at the bottom and top end of the Y axis
  float ax_y_lab0, ax_y_step;    // first Y label and label step
  float ax_x_umin, ax_x_umax;    // X axis range in user values, ascending
  float ax_y_umin, ax_y_umax;    // Y axis range in user values, ascending
  float ax_x_fac, ax_y_fac;      // plot units per axis unit; negative when reversed
  float ax_x_org, ax_y_org;      // plot X of the axis start, plot Y of its bottom
  float ax_z_lo, ax_z_hi;        // Z limits of a colour system
  float ax_z_lab0, ax_z_step;    // first Z label and Z label step
  // Colour scale (setzpa): user Z range, ascending, and colours per Z unit.
  float ax_z_umin, ax_z_umax;
  float ax_z_colfac;
  float neglog_exp;              // exponent for values <= 0 on log axes (neglog)
  float line_space;              // text line spacing in character heights; 1.5

  // --- curves and legend recording ---
  float leg_margin;    // space between legend frame and contents, line heights; 0.5 (legini)

  // --- shading pattern ---
  float hatch_step;    // distance of the hatch scan lines, plot units

  // --- legend options (set by legini and legopt) ---
  float leg_line_len;  // length of the curve samples, character heights, 0 = none; 4.0
  float leg_line_sep;  // spacing of the sub-lines of one entry, line heights; 1.0

  // --- 3-D axis system, view and 3-D pen ---
  float ax3_x_lo, ax3_x_hi, ax3_y_lo, ax3_y_hi, ax3_z_lo, ax3_z_hi;  // axis limits
                       // (exponents on logarithmic axes), set by graf3d
  float ax3_x_lab0, ax3_x_step;  // first label and label step of each axis
  float ax3_y_lab0, ax3_y_step;
  float ax3_z_lab0, ax3_z_step;
  float ax3_x_umin, ax3_x_umax;  // user range inside each axis, ascending
  float ax3_y_umin, ax3_y_umax;
  float ax3_z_umin, ax3_z_umax;
  float p3_cx, p3_cy;  // plot coordinates of the centre of the projection
  float p3_scale;      // plot units per unit of X / W and Y / W
  float pen3_x, pen3_y, pen3_z, pen3_w;  // the 3-D pen: a box point (WORL) or
                                         // homogeneous coordinates (EYE)

  // --- map axis system ---
  float map_con_y0;    // middle of the projected y range of a conic map; set by grafmp
  float map_last_lon, map_last_lat;  // last point of the map pen, degrees

  // --- contour pen ---
  float con_prev_angle;  // direction of the last segment the labelled contour pen
                         // walked, degrees; carried from line to line, 0 at the
                         // start of every run
};

struct VelControl {
  // --- core ---
  FILE *msg_file;                // warnings, messages, end-of-run protocol
  FILE *meta_file;               // output stream of the file and terminal devices
  FILE *err_file;                // the warning file when used, else stdout
  char meta_name[kNameLen + 1];  // name of the output file
  char err_name[kNameLen + 1];   // name of the warning file
  char page_fmt[kFmtLen + 1];    // page format name, "DA4L"
  char file_fmt[kFmtLen + 1];    // output format keyword, "GKSK" by default
  char tek_state[6];             // Tektronix mode character and address bytes
  int win_open[5];               // 1 where window slot 1..5 is open

  // --- line styles ---
  int mylin_seg[10];   // dash pattern, element k at index k - 1: dash, gap, ...; {1}

  // --- defaults: options held as characters and small tables ---
  char mix_exp, mix_ind, mix_res, mix_leg;  // text control characters; '[', ']', '$', '/'
  char num_mode[5];    // decimal, group, sign and equal-width characters; ".000"
  int axclr_x[4], axclr_y[4], axclr_z[4];  // colours of line, ticks, labels, name; -1
  int shld_auto[5];    // automatic shielding per owner 1..5 (MESS SYMB BARS PIE LEGE); 0
  short shld_tab[1000];  // shielding regions as 16-bit records, back to back; words in
                         // use: g_ivray.shield_index

  // --- 2-D axis system ---
  // What graf draws on each side: 0 NONE, 1 LINE, 2 TICK, 3 LABE, 4 NAME.
  int grf_side_bot, grf_side_right, grf_side_top, grf_side_left;  // 4, 2, 2, 4
};

struct VelFonts {
  int reserved;  // the text topics add their fields here

  // --- defaults: mixed alphabets and national characters ---
  int mix_alph[6];     // shift alphabets 1..6: alphabet 1..7, 0 none; 0
  char mix_start[6], mix_end[6];  // characters that switch to and back from them
  char shift_char[7];  // escape characters GERM DANI SPAN FREN ACUT GRAV CIRC

  // --- fonts: the six alphabet slots (1 STAN, 2 GREE, 3 MATH, 4 ITAL,
  // 5 SCRI, 6 RUSS), element i - 1 for slot i; set by the font routines ---
  int alph_nchar[6];     // character positions served (k = code - 31)
  int alph_direct[6];    // 1 = positions are glyph numbers (slot 1 only)
  int alph_width[6];     // nominal character width in font units
  int alph_height[6];    // nominal capital height in font units
  float alph_space[6];   // default extra spacing, fraction of the height
  int alph_kind_off[6];  // index words registered before the slot's own
                         // index table; 0 when it shares slot 1's
  int alph_xy_off[6];    // points registered before the slot's own points

  // --- text writer ---
  float txt_marks[20];   // positions stored by the instruction alphabet (1..20
                         // at index 0..19), distances from the text start
  float fill_x[200], fill_y[200];  // outline of the filled character being drawn,
                                   // page coordinates, all contours chained

  // --- PostScript fonts (read by the text writer) ---
  char font_name[41];    // the selected PostScript font, "-German" appended
  short ps_width[146];   // widths of codes 32..177 in 1/140 of the font size
};

struct VelCycles {
  int reserved;  // the colour and curve topics add their fields here

  // --- colour table ---
  int color_table_rgb[256];  // the colour table, entry packed R*65536 + G*256 + B
  int named_colors[9];       // indexes of WHIT RED GREE YELL BLUE ORAN CYAN MAGE
                             // BLAC, set by setvlt from the loaded table
  int color_cycle[30];       // colour of curve attribute step 1..30 (entry i - 1):
                             // the first eight named colours in turn

  // --- defaults: curve attribute cycles and the current pattern ---
  int line_type_cycle[30];  // line style of attribute step 1..30 (entry i - 1); 0..7 in turn
  int pattern_cycle[30];    // shading pattern of step 1..30; 0..17 in turn
  int cur_pattern;          // current shading pattern (shdpat, mypat); 0
};

struct VelLabels {
  int reserved;  // the label topics add their fields here

  // --- defaults: pie label texts and user axis labels ---
  char pie_lab_left[kPieLabelLen + 1];   // text before pie labels; empty
  char pie_lab_right[kPieLabelLen + 1];  // text after pie labels; empty
  char mylab_x[20][kUserLabelLen + 1];   // user labels 1..20 at index 0..19; empty
  char mylab_y[20][kUserLabelLen + 1];
  char mylab_z[20][kUserLabelLen + 1];

  // --- 3-D, surface, colour-plot and contour options ---
  char CONLB[21];  // text of contour labels (conlab), up to 20 characters; empty
                   // at the start of the process, kept by velini and reset
};

struct VelLegend {
  int reserved;  // the legend topic adds its fields here

  // --- legend entries 1..30 (element i - 1), recorded by slegnd or given by legpat ---
  int leg_line_type[30];  // line style, -1 = no line
  int leg_color[30];      // colour
  int leg_pattern[30];    // fill pattern; -1 = a line item, else a filled box
  int leg_thickness[30];  // parallel passes of the sample line
  int leg_symbol[30];     // symbol, -1 = none

  // --- legend options ---
  char leg_title[kPieLabelLen + 1];  // legend title; "Legende" (legini)
  char leg_explicit[31];  // entry i - 1 is '1' when legpat defined entry i; blanks (legini)
};

struct VelScales {
  int reserved;  // the scaling and 3-D topics add their fields here

  // --- 2-D affine transformation of plot coordinates ---
  // x' = a11 x + a12 y + a13, y' = a21 x + a22 y + a23; the identity once set up
  float trf_a11, trf_a12, trf_a13;
  float trf_a21, trf_a22, trf_a23;

  // --- automatic scaling ---
  int scl_set_x, scl_set_y, scl_set_z;  // 1 = setscl gave the data range; 0
  float scl_min_x, scl_max_x;           // data ranges of setscl
  float scl_min_y, scl_max_y;
  float scl_min_z, scl_max_z;

  // --- 3-D view ---
  // The view matrix of graf3d, view_mat[r][c] for rows X, Y, Z, W and
  // columns x, y, z, 1: (X, Y, Z, W) = view_mat * (x, y, z, 1).
  float view_mat[4][4];
  // The open axis plane (grfini): its first point P1 and the edge vectors
  // P2 - P1 and P3 - P2, box coordinates.
  float plane3d_x1, plane3d_y1, plane3d_z1;
  float plane3d_x2, plane3d_y2, plane3d_z2;
  float plane3d_x3, plane3d_y3, plane3d_z3;
};

struct VelTitles {
  int reserved;  // the title topic adds its fields here

  // --- axis names and titles ---
  char axname_x[kNameLen + 1];          // axis names; empty
  char axname_y[kNameLen + 1];
  char axname_z[kNameLen + 1];
  char title_line[4][kNameLen + 1];     // title lines 1..4 at index 0..3; empty
  char title_ul[4];                     // per title line '1' underlined, '0' not (titlin)
};

extern "C" {
extern VELAPI VelIvray g_ivray;
extern VELAPI VelXvray g_xvray;
extern VELAPI VelControl g_control;
extern VELAPI VelFonts g_fonts;
extern VELAPI VelCycles g_cycles;
extern VELAPI VelLabels g_labels;
extern VELAPI VelLegend g_legend;
extern VELAPI VelScales g_scales;
extern VELAPI VelTitles g_titles;
}
