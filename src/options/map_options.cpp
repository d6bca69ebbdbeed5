// Options of maps and of the logo: the projection and its parameters, the
// outline data base, how map lines connect and are clipped, and the place,
// size, angle, colours and filling of the logo.
//
// The projection routines place the next map axis system and store nothing
// at a wrong level; the others report a wrong level and store all the same.
#include "core/checks.h"
#include "core/records.h"
#include "velkor.h"

namespace {

// Projection keywords in list order and the code each stores: 0..9
// cylindrical, 10..19 pseudo-cylindrical, 20..29 conic, 30..39 azimuthal.
constexpr const char kProjections[] =
    "CYLI+MERC+EXAC+CORR+UTM +OBLI+EQUA+MOLL+AITO+HAMM+WINK+"
    "SANS+ELLI+CONF+ALBE+POLY+CONI+GNOM+ORTH+STER+AZIM+LAMB";
constexpr int kProjectionCodes[] = {0,  1,  2,  3,  4,  5,  6,  10, 11, 12, 13,
                                    14, 15, 20, 21, 22, 23, 30, 31, 32, 33, 34};
constexpr int kProjectionCount = sizeof kProjectionCodes / sizeof kProjectionCodes[0];

// Looks a keyword up in a list of n entries: the entry number from 0, or -1
// after warning 2.
int keyword_index(const char *list, int n, const char *keyword) {
  return jqqind(list, n, keyword) - 1;
}

}  // namespace

void projct(const char *keyword) {
  if (jqqlev(1, 1, "projct") != 0) return;
  const int k = keyword_index(kProjections, kProjectionCount, keyword);
  if (k >= 0) g_ivray.projection = kProjectionCodes[k];
}

void mappol(float xpol, float ypol) {
  if (jqqlev(1, 1, "mappol") != 0) return;
  // Written as acceptance tests, so that a value that is no number fails.
  if (!(xpol >= -180.1f && xpol <= 180.1f && ypol >= -90.1f && ypol <= 90.1f)) {
    warnin(2);
    return;
  }
  g_xvray.map_pole_lon = xpol;
  g_xvray.map_pole_lat = ypol;
}

void mapref(float ylower, float yupper) {
  if (jqqlev(1, 1, "mapref") != 0) return;
  // The two parallels must not lie on both sides of the equator.
  const bool one_side = !(ylower < -0.1f && yupper > 0.1f);
  if (!(ylower >= -90.1f && yupper <= 90.1f && one_side)) {
    warnin(2);
    return;
  }
  g_xvray.map_par1 = ylower;
  g_xvray.map_par2 = yupper;
  g_ivray.mapref_state = -1;
}

void mapsph(float x) {
  if (jqqlev(1, 1, "mapsph") != 0) return;
  if (!(x > 0.0f && x <= 90.0f)) {
    warnin(2);
    return;
  }
  g_xvray.map_sph_rad = x * g_xvray.deg2rad;
}

void mapbas(const char *keyword) {
  chkini("mapbas");
  store_keyword(g_ivray.map_base, "VELK+GSHL+GSHI+GSHH+GSHF", 5, keyword);
}

void maplev(const char *keyword) {
  chkini("maplev");
  store_keyword(g_ivray.map_level, "ALL +LAND+LAKE", 3, keyword);
}

void mapmod(const char *keyword) {
  chkini("mapmod");
  const int k = keyword_index("STRA+INTE+GREA", 3, keyword);
  if (k < 0) return;
  // Great circles are named in the list but not offered.
  if (k > 1) {
    warnc1(2, keyword);
    return;
  }
  g_ivray.map_conn_mode = k;
}

void clpmod(const char *keyword) {
  chkini("clpmod");
  store_keyword(g_ivray.map_clip_mode, "AUTO+NONE+CIRC+RECT", 4, keyword);
}

void noclip() {
  chkini("noclip");
  g_ivray.map_clip_mode = 1;
}

namespace {

// zolpos and zolcor, zolclr and colzol are two names of one routine each;
// warnings name the one the program called.
void logo_position(const char *name, int nx, int ny) {
  chkini(name);
  g_ivray.logo_x = nx;
  g_ivray.logo_y = ny;
  g_ivray.logo_auto_pos = 0;
}

void logo_colours(const char *name, int ic1, int ic2) {
  chkini(name);
  // Both colours are tested, each with its own warning.
  const int lo = g_ivray.color_min, hi = g_ivray.color_max;
  const int bad = jqqval(ic1, lo, hi) + jqqval(ic2, lo, hi);
  if (bad != 0) return;
  g_ivray.logo_clr1 = ic1;
  g_ivray.logo_clr2 = ic2;
  g_ivray.logo_clr_set = 1;
}

}  // namespace

void zolpos(int nx, int ny) { logo_position("zolpos", nx, ny); }
void zolcor(int nx, int ny) { logo_position("zolcor", nx, ny); }

void zolsiz(int n) {
  chkini("zolsiz");
  if (jqqval(n, 1, 10000) == 0) g_ivray.logo_size = n;
}

void zolang(float x) {
  chkini("zolang");
  g_xvray.logo_angle = x;
}

void zolclr(int ic1, int ic2) { logo_colours("zolclr", ic1, ic2); }
void colzol(int ic1, int ic2) { logo_colours("colzol", ic1, ic2); }

void nofill() {
  chkini("nofill");
  g_ivray.logo_fill = 0;
}
