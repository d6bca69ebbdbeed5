// Options of the next axis system: placement and size, style, the sides
// that carry axes, scaling, ticks and the colours of the axis parts. They
// only store values; graf and the axis drawing read them.
//
// The routines that place or size the next axis system (axspos, axsorg,
// axslen, ax3len, origin, setgrf, setscl) are refused inside an open axis
// system. The others report a wrong level and store all the same.
#include <cmath>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

namespace {

// Stores the colour n into the parts (0 line, 1 ticks, 2 labels, 3 name,
// 4 all four) of one axis.
void set_axis_colour(int (&colours)[4], int part, int n) {
  if (part == 4) {
    for (int &c : colours) c = n;
  } else {
    colours[part] = n;
  }
}

}  // namespace

// ---- placement and size ----

void axspos(int nx, int ny) {
  if (jqqlev(1, 1, "axspos")) return;
  if (jqqval(nx, 0, g_ivray.page_w) || jqqval(ny, 0, g_ivray.page_h)) return;
  g_ivray.axis_pos_x = nx;
  g_ivray.axis_pos_y = ny;
  g_ivray.axis_pos_mode = 0;
}

void axsorg(int nx, int ny) {
  if (jqqlev(1, 1, "axsorg")) return;
  // Both are checked, so that both can be reported.
  const int bad = jqqval(nx, 0, g_ivray.page_w) + jqqval(ny, 0, g_ivray.page_h);
  if (bad != 0) return;
  g_ivray.axis_org_x = nx;
  g_ivray.axis_org_y = ny;
  g_ivray.axis_pos_mode = 1;
}

void axslen(int nx, int ny) {
  if (jqqlev(1, 1, "axslen")) return;
  if (jqqval(nx, 2, g_ivray.page_w) || jqqval(ny, 2, g_ivray.page_h)) return;
  g_ivray.axis_len_x = nx;
  g_ivray.axis_len_y = ny;
}

void ax3len(int nx, int ny, int nz) {
  if (jqqlev(1, 1, "ax3len")) return;
  if (jqqval(nz, 2, g_ivray.page_h)) return;
  // The Z length holds even when axslen refuses the other two.
  g_ivray.axis_len_z = nz;
  axslen(nx, ny);
}

void origin(int nx, int ny) {
  if (jqqlev(1, 1, "origin")) return;
  g_ivray.origin_x = nx;
  g_ivray.origin_y = ny;
}

void center() {
  chkini("center");
  // A request already made or carried out stays as it is.
  if (g_ivray.center_mode == 0) g_ivray.center_mode = 1;
}

// ---- style and sides ----

void axstyp(const char *keyword) {
  chkini("axstyp");
  store_keyword(g_ivray.axis_style, "RECT+CROS", 2, keyword);
}

void ax2grf() {
  chkini("ax2grf");
  g_ivray.ax2grf_on = 1;
}

void nograf() {
  chkini("nograf");
  g_ivray.no_graf_axes = 1;
}

void setgrf(const char *c1, const char *c2, const char *c3, const char *c4) {
  if (jqqlev(1, 1, "setgrf") || jqqptrs(c1, c2, c3, c4) != 0) return;
  // Each side by itself: a bad keyword leaves only its own side alone.
  const char *keys[4] = {c1, c2, c3, c4};
  int *sides[4] = {&g_control.grf_side_bot, &g_control.grf_side_left, &g_control.grf_side_top,
                   &g_control.grf_side_right};
  for (int i = 0; i < 4; ++i) {
    store_keyword(*sides[i], "NONE+LINE+TICK+LABE+NAME", 5, keys[i]);
  }
}

void noline(const char *selector) {
  chkini("noline");
  gaxsop(selector, 0, g_ivray.axis_line_x, g_ivray.axis_line_y, g_ivray.axis_line_z);
}

void axends(const char *keyword, const char *selector) {
  chkini("axends");
  const int k = jqqind("NONE+NOFI+NOLA+NOEN+ENDS+FIRS+LAST", 7, keyword);
  if (k != 0) gaxsop(selector, k - 1, g_ivray.axends_x, g_ivray.axends_y, g_ivray.axends_z);
}

void frame(int n) {
  chkini("frame");
  g_ivray.frame_thick = n;
}

void grace(int n) {
  chkini("grace");
  g_ivray.grace_margin = n;
}

// ---- scaling ----

void axsscl(const char *keyword, const char *selector) {
  chkini("axsscl");
  const int k = jqqind("LIN +LOG ", 2, keyword);
  if (k != 0)
    gaxsop(selector, k - 1, g_ivray.axis_scale_x, g_ivray.axis_scale_y, g_ivray.axis_scale_z);
}

// The second name of axsscl.
void scale(const char *keyword, const char *selector) { axsscl(keyword, selector); }

void setscl(const float *ray, int n, const char *selector) {
  if (jqqlev(1, 1, "setscl") || jqqptr(selector) != 0) return;
  char key[4] = "";
  for (int i = 0; i < 3 && selector[i] != '\0'; ++i)
    key[i] = upper_ascii(selector[i]);

  VelScales &sc = g_scales;
  if (std::strcmp(key, "XRE") == 0 || std::strcmp(key, "YRE") == 0 ||
      std::strcmp(key, "ZRE") == 0) {
    int &set = key[0] == 'X' ? sc.scl_set_x : key[0] == 'Y' ? sc.scl_set_y : sc.scl_set_z;
    set = 0;
    return;
  }
  if (std::strcmp(key, "RES") == 0) {
    sc.scl_set_x = sc.scl_set_y = sc.scl_set_z = 0;
    return;
  }

  // The data range; values that are no finite number have no place on an
  // axis and are passed over.
  if (n < 1) {
    warni1(2, n);
    return;
  }
  if (jqqptr(ray) != 0) return;
  bool found = false;
  float lo = 0.0f, hi = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float v = ray[i];
    if (!std::isfinite(v)) continue;
    if (!found || v < lo) lo = v;
    if (!found || v > hi) hi = v;
    found = true;
  }
  if (!found) {
    warnin(2);
    return;
  }
  if (std::fabs(static_cast<double>(hi) - lo) < 1.0e-35) {
    warnin(25);
    lo -= 1.0f;
    hi += 1.0f;
  }

  unsigned axes;
  if (std::strcmp(key, "XAX") == 0) {
    axes = 1u;
  } else if (std::strcmp(key, "YAX") == 0) {
    axes = 2u;
  } else if (std::strcmp(key, "ZAX") == 0) {
    axes = 4u;
  } else {
    axes = qqaxes(key);
  }
  if (axes & 1u) {
    sc.scl_min_x = lo;
    sc.scl_max_x = hi;
    sc.scl_set_x = 1;
  }
  if (axes & 2u) {
    sc.scl_min_y = lo;
    sc.scl_max_y = hi;
    sc.scl_set_y = 1;
  }
  if (axes & 4u) {
    sc.scl_min_z = lo;
    sc.scl_max_z = hi;
    sc.scl_set_z = 1;
  }
}

void neglog(float x) {
  chkini("neglog");
  // An infinite value would give no exponent to plot at.
  if (!(x > 0.0f && std::isfinite(x))) {
    warnin(2);
    return;
  }
  g_xvray.neglog_exp = std::log10(x);
  g_ivray.neg_log = 1;
}

void logtic(const char *keyword) {
  chkini("logtic");
  store_keyword(g_ivray.log_ticks, "AUTO+FULL", 2, keyword);
}

// ---- ticks and colours ----

void ticks(int n, const char *selector) {
  chkini("ticks");
  if (jqqval(n, 0, 1000) == 0) gaxsop(selector, n, g_ivray.ticks_x, g_ivray.ticks_y, g_ivray.ticks_z);
}

void ticlen(int nmaj, int nmin) {
  chkini("ticlen");
  // Both are checked, so that both can be reported.
  const int bad = jqqval(nmaj, 1, 10000) + jqqval(nmin, 1, 10000);
  if (bad != 0) return;
  g_ivray.tick_len_major = nmaj;
  g_ivray.tick_len_minor = nmin;
}

void ticpos(const char *keyword, const char *selector) {
  chkini("ticpos");
  const int k = jqqind("LABE+REVE+CENT", 3, keyword);
  if (k != 0) gaxsop(selector, k - 1, g_ivray.tick_pos_x, g_ivray.tick_pos_y, g_ivray.tick_pos_z);
}

void axclrs(int n, const char *keyword, const char *selector) {
  chkini("axclrs");
  const int k = jqqind("LINE+TICK+LABE+NAME+ALL ", 5, keyword);
  if (k == 0 || jqqval(n, -1, 255) != 0) return;
  const unsigned axes = qqaxes(selector);
  if (axes & 1u) set_axis_colour(g_control.axclr_x, k - 1, n);
  if (axes & 2u) set_axis_colour(g_control.axclr_y, k - 1, n);
  if (axes & 4u) set_axis_colour(g_control.axclr_z, k - 1, n);
}
