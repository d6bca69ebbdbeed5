// Restore functions of the window, message, colour, included-file,
// shading-pattern and shielding keys.
#include <cstdio>

#include "core/records.h"
#include "draw/area.h"
#include "draw/pen.h"
#include "options/reset.h"
#include "output/dispatch.h"

void restore_wind() { g_ivray.win_mode = 0; }
void restore_winm() { g_ivray.win_keep = 0; }

// The warning stream of the run: the warning file velini opened, or
// standard output. While the library is closed there is no run, and
// warnings go to standard output.
void restore_unit() {
  FILE *stream = g_ivray.level > 0 && g_control.err_file ? g_control.err_file : stdout;
  g_control.msg_file = stream;
  g_ivray.msg_unit = stream == stdout ? 6 : 17;
}

void restore_colo() { qqcolr(g_ivray.color_table == 0 ? 1 : g_ivray.color_max); }

void restore_colr() {
  g_ivray.cbar_color_lo = g_ivray.color_min;
  g_ivray.cbar_color_hi = g_ivray.color_max;
}

void restore_filb() { g_ivray.filbox_on = 0; }
void restore_filc() { g_ivray.filclr_mode = 0; }

void restore_shdp() { qqshdp(0); }

void restore_shie() {
  qqstate();
  g_ivray.shield_count = 0;
  g_ivray.shield_index = 0;
  g_ivray.shield_count2 = 0;
  g_ivray.auto_shield = 0;
  for (int &on : g_control.shld_auto) on = 0;
}
