// Options of the 3-D axis box and its view, of surfaces and of the gridding
// of scattered points. They only store values; the 3-D axis system and the
// surface routines read them. A wrong level is reported and the value
// stored all the same.
#include <cmath>
#include <numbers>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

namespace {

// Degrees times pi / div, computed in double and stored as a float.
float scaled_angle(float a, double div) {
  return static_cast<float>(static_cast<double>(a) * std::numbers::pi / div);
}

}  // namespace

// The float checks are written so that a NaN fails them.
void axis3d(float x, float y, float z) {
  chkini("axis3d");
  if (!(x > 0.0f && y > 0.0f && z > 0.0f)) {
    warnin(2);
    return;
  }
  g_xvray.box3_x = x;
  g_xvray.box3_y = y;
  g_xvray.box3_z = z;
}

// The form is the keyword's position itself: 0 stays free for the default.
void view3d(float x, float y, float z, const char *keyword) {
  chkini("view3d");
  const int k = jqqind("ABS +USER+ANGL", 3, keyword);
  if (k == 0) return;
  g_xvray.view_x = x;
  g_xvray.view_y = y;
  g_xvray.view_z = z;
  g_ivray.view_mode = k;
}

void vfoc3d(float x, float y, float z, const char *keyword) {
  chkini("vfoc3d");
  const int k = jqqind("ABS +USER", 2, keyword);
  if (k == 0) return;
  g_xvray.focus_x = x;
  g_xvray.focus_y = y;
  g_xvray.focus_z = z;
  g_ivray.view_focus_mode = k;
}

void vup3d(float a) {
  chkini("vup3d");
  g_xvray.view_up = scaled_angle(a, 180.0);
}

void vang3d(float a) {
  chkini("vang3d");
  if (!(a > 0.0f && a < 180.0f)) {
    warnin(2);
    return;
  }
  g_xvray.view_half_ang = scaled_angle(a, 360.0);
}

// A bad front distance is reported and the back distance still handled; the
// back distance is compared with the front argument, stored or not.
void vclp3d(float front, float back) {
  chkini("vclp3d");
  if (front > 0.0f) {
    g_xvray.vclip_front = front;
  } else {
    warnin(2);
  }
  if (std::isnan(back)) {
    warnin(2);  // neither a distance nor the request for no back plane
  } else if (back <= 0.0f) {
    g_xvray.vclip_back = -1.0f;  // no back plane
  } else if (!(back >= front)) {
    warnin(2);  // also when the front is no number
  } else {
    g_xvray.vclip_back = back;
  }
}

void clip3d(const char *keyword) {
  chkini("clip3d");
  store_keyword(g_ivray.clip3d_mode, "WORL+EYE ", 2, keyword);
}

void flab3d() {
  chkini("flab3d");
  g_ivray.label_3d = 0;
}

void nohide() {
  chkini("nohide");
  g_ivray.no_hide = 1;
}

void shlsur() {
  chkini("shlsur");
  g_ivray.shield_surf = 1;
}

void survis(const char *keyword) {
  chkini("survis");
  store_keyword(g_ivray.surf_visible, "BOTH+TOP +BOTT", 3, keyword);
}

void surmsh(const char *keyword) {
  chkini("surmsh");
  store_keyword(g_ivray.surf_mesh, "OFF +ON  +ONLY", 3, keyword);
}

// Both colours are checked, so that both faults are reported.
void surclr(int ctop, int cbot) {
  chkini("surclr");
  const int bad_top = jqqval(ctop, -1, 255);
  const int bad_bot = jqqval(cbot, -1, 255);
  if (bad_top || bad_bot) return;
  g_ivray.surf_clr_top = ctop;
  g_ivray.surf_clr_bot = cbot;
  g_ivray.surf_clr_set = 1;
}

void sursze(float xa, float xe, float ya, float ye) {
  chkini("sursze");
  // Written as acceptance, so that a NaN limit is refused too.
  auto differ = [](float a, float b) { return a < b || a > b; };
  if (!(differ(xa, xe) && differ(ya, ye))) {
    warnin(10);
    return;
  }
  g_xvray.surf_xmin = xa;
  g_xvray.surf_xmax = xe;
  g_xvray.surf_ymin = ya;
  g_xvray.surf_ymax = ye;
  g_ivray.surf_size_set = 1;
}

// The object is looked up first; an unknown object ends the call.
void shdmod(const char *option, const char *object) {
  chkini("shdmod");
  const int obj = jqqind("SURF+CONT", 2, object);
  if (obj == 1)
    store_keyword(g_ivray.shd_surf_mode, "FLAT+SMOO", 2, option);
  else if (obj == 2)
    store_keyword(g_ivray.shd_cont_mode, "CELL+POLY", 2, option);
}

void mdfmat(int nx, int ny, float w) {
  chkini("mdfmat");
  if (!(nx > 0 && ny > 0 && w > 0.0f)) {
    warnin(2);
    return;
  }
  g_ivray.mat_win_x = nx;
  g_ivray.mat_win_y = ny;
  g_xvray.idw_power = w;
}
