// The restore functions of the reset keys.
//
// One function per key of reset (named after the key) puts the fields of
// its option routine back to their defaults. resall calls them in its fixed
// order and reset finds them through one table of the 128 keys, so the
// defaults of a single key and those of a whole run cannot differ. Keys
// that name one routine twice share a function. None of them checks the
// level or names a routine for warnings.
#pragma once

// The restore function of a four-character key ("ALL " for ALL), or null
// when the key is not one of the 128.
using RestoreFn = void (*)();
RestoreFn qqrkey(const char *key4);

// Device, window, message, colour, included-file, pattern and shielding
// keys.
void restore_wind();  // WIND, WINS
void restore_winm();
void restore_unit();
void restore_colo();  // COLO, SETC
void restore_colr();
void restore_filb();
void restore_filc();
void restore_shdp();
void restore_shie();

// Axis system keys.
void restore_axsp();
void restore_axsl();
void restore_ax3l();
void restore_orig();
void restore_cent();
void restore_nogr();
void restore_setg();
void restore_noli();
void restore_axen();
void restore_fram();
void restore_grac();
void restore_scal();
void restore_sets();
void restore_negl();
void restore_logt();
void restore_tick();
void restore_ticl();
void restore_ticp();
void restore_axcl();
void restore_clpw();  // CLPB, CLPW

// Axis label, number and axis name keys.
void restore_labe();
void restore_bard();
void restore_digi();
void restore_inta();
void restore_labd();
void restore_labp();
void restore_labt();
void restore_labj();
void restore_labc();
void restore_rgtl();
void restore_myla();
void restore_timo();
void restore_numf();
void restore_numo();
void restore_name();
void restore_namd();
void restore_hnam();
void restore_rvyn();

// Curve, bar, pie and legend keys.
void restore_polc();
void restore_splm();
void restore_thkc();
void restore_gapc();
void restore_noch();
void restore_chnc();
void restore_linc();
void restore_clrc();
void restore_patc();
void restore_noar();
void restore_circ();
void restore_barw();
void restore_barg();
void restore_barp();
void restore_bart();
void restore_piee();
void restore_chnp();
void restore_piel();
void restore_piev();
void restore_legc();
void restore_mixl();

// Title, text and symbol keys.
void restore_titl();
void restore_lftt();
void restore_htit();
void restore_vkyt();
void restore_lins();
void restore_frme();
void restore_chaa();
void restore_chaw();
void restore_chas();
void restore_fixs();
void restore_iang();
void restore_basa();
void restore_mixa();
void restore_newm();  // NEWM, SETM
void restore_setb();
void restore_sete();
void restore_smxa();
void restore_eush();
void restore_shdc();
void restore_chab();
void restore_symr();
void restore_heig();
void restore_angl();

// 3-D, surface, colour-plot and contour keys.
void restore_axis();
void restore_view();
void restore_flab();
void restore_nohi();
void restore_shls();
void restore_surv();
void restore_surc();
void restore_surs();
void restore_mdfm();
void restore_setr();
void restore_autr();
void restore_noba();
void restore_widb();
void restore_vkxb();
void restore_vkyb();
void restore_expz();
void restore_nobg();
void restore_zsca();
void restore_cong();
void restore_conm();

// Map and logo keys.
void restore_proj();
void restore_mapp();
void restore_mapr();
void restore_maps();
void restore_mapm();
void restore_clpm();  // CLPM, NOCL
void restore_zolc();
void restore_zols();
void restore_zola();
void restore_colz();
void restore_nofi();
