// Restore functions of the map and logo keys.
#include "core/records.h"
#include "options/reset.h"

// Each function in this file only stores a fixed value, with no level check and no call into the
// output funnel, so it can run at any level.
void restore_proj() { g_ivray.projection = 0; }

void restore_mapp() {
  g_xvray.map_pole_lon = 0.0f;
  g_xvray.map_pole_lat = 0.0f;
}

void restore_mapr() { g_ivray.mapref_state = 0; }
void restore_maps() { g_xvray.map_sph_rad = 1.5707964f; }
void restore_mapm() { g_ivray.map_conn_mode = 1; }
void restore_clpm() { g_ivray.map_clip_mode = 0; }
void restore_zolc() { g_ivray.logo_auto_pos = 1; }
void restore_zols() { g_ivray.logo_size = 300; }
void restore_zola() { g_xvray.logo_angle = 0.0f; }
void restore_colz() { g_ivray.logo_clr_set = 0; }
void restore_nofi() { g_ivray.logo_fill = 1; }
