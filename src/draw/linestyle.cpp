// Line styles (the built-in dash patterns, the program's own pattern) and
// the line attributes width, cap, join and miter limit.
//
// The attributes are stored for the thick-line stroker; a device that draws
// wide lines itself (PostScript) gets the width stored negated (no
// emulation) and every attribute sent through the funnel.
#include "draw/linestyle.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/pen.h"
#include "output/dispatch.h"
#include "velkor.h"

namespace {

constexpr int kMaxElements = 10;

// The built-in styles 0..7 (solid, dot, dash, chndsh, chndot, dashm, dotl,
// dashl): dash and gap lengths in plot units.
struct Style {
  int n;
  int seg[4];
};
constexpr Style kStyles[8] = {
    {1, {1}},     {2, {1, 10}}, {2, {10, 10}}, {4, {30, 15, 10, 15}},
    {4, {1, 15, 15, 15}}, {2, {20, 15}}, {2, {1, 20}}, {2, {30, 20}},
};

// The device draws wide lines and the line attributes itself.
bool device_lines() { return qqdcap(kCapWideLines); }

// The device width that linwid and lnmlt work with: 2 |line_width|, or 5
// when that is at most 4.
int ps_width_units() {
  const long long v = 2LL * std::llabs(static_cast<long long>(g_ivray.line_width));
  return v <= 4 ? 5 : static_cast<int>(v);
}

// The miter limit for the device: the ratio of miter length to line width,
// at least 1, which is what miter_limit holds (the stroker reads it the
// same way), so it is sent as that ratio.
void ps_miter(float x) {
  const double v = x > 99999.0f ? 99999.0 : static_cast<double>(x);
  dlnatt(LineAttr::kMiter, v);
}

void set_type(const char *name, int code) {
  chkini(name);
  qqltyp(code);
}

}  // namespace

void qqmyln(const int *seg, int n) {
  if (n < 1) n = 1;
  if (n > kMaxElements) n = kMaxElements;
  for (int k = 0; k < n; ++k) g_control.mylin_seg[k] = seg[k] < 1 ? 1 : seg[k];
  g_ivray.dash_count = n;
  inityp();
}

void qqltyp(int code) {
  const Style &style = kStyles[code < 0 || code > 7 ? 0 : code];
  g_ivray.line_type = code;
  qqmyln(style.seg, style.n);
}

void inityp() {
  g_ivray.dash_pen_up = 0;
  g_ivray.dash_index = 1;
  g_xvray.dash_rest = static_cast<float>(g_control.mylin_seg[0]);
}

void qqlatt() {
  g_ivray.line_width = 1;
  g_ivray.line_cap = 2;
  g_ivray.line_join = 2;
  g_xvray.miter_limit = 2.0f;
}

void qqlatp() {
  if (!device_lines()) return;
  dlnatt(LineAttr::kDefaults, 0.0);
}

// ---- user routines ----

void solid() { set_type("solid", 0); }
void dot() { set_type("dot", 1); }
void dash() { set_type("dash", 2); }
void chndsh() { set_type("chndsh", 3); }
void chndot() { set_type("chndot", 4); }
void dashm() { set_type("dashm", 5); }
void dotl() { set_type("dotl", 6); }
void dashl() { set_type("dashl", 7); }

void lintyp(int n) {
  chkini("lintyp");
  if (jqqval(n, 0, 7) != 0) return;
  qqltyp(n);
}

void myline(const int *values, int n) {
  chkini("myline");
  if (jqqval(n, 1, kMaxElements) != 0) return;
  if (!values) {
    warnin(2);
    return;
  }
  for (int k = 0; k < n; ++k) {
    if (values[k] < 1) {
      warni1(2, values[k]);
      return;
    }
  }
  qqmyln(values, n);
}

void linwid(int n) {
  chkini("linwid");
  if (jqqval(n, 1, 32000) != 0) return;
  qqstate();
  if (!device_lines()) {
    g_ivray.line_width = n;
    return;
  }
  g_ivray.line_width = -n;
  dlnatt(LineAttr::kWidth, ps_width_units());
  if (g_ivray.line_join == 0) ps_miter(g_xvray.miter_limit);
}

void penwid(float x) {
  chkini("penwid");
  if (!(x > 0.0f && x <= 32000.0f)) {
    warnin(2);
    return;
  }
  qqstate();
  const int w = nintqq(x);
  if (!device_lines()) {
    g_ivray.line_width = w == 0 ? 1 : w;
    return;
  }
  g_ivray.line_width = w == 0 ? -1 : -w;
  const double v = x <= 1.0f ? 5.0 * static_cast<double>(x) : 2.0 * static_cast<double>(x);
  dlnatt(LineAttr::kPenWidth, v);
  if (g_ivray.line_join == 0) ps_miter(g_xvray.miter_limit);
}

void lncap(const char *cap) {
  chkini("lncap");
  qqstate();  // lines still in the pen keep the cap they were drawn with
  store_keyword(g_ivray.line_cap, "NONE+ROUN+LONG", 3, cap);
  if (device_lines()) dlnatt(LineAttr::kCap, g_ivray.line_cap);
}

void lnjoin(const char *join) {
  chkini("lnjoin");
  qqstate();
  store_keyword(g_ivray.line_join, "SHAR+ROUN+TRUN", 3, join);
  if (!device_lines()) return;
  dlnatt(LineAttr::kJoin, g_ivray.line_join);
  if (g_ivray.line_join == 0) ps_miter(g_xvray.miter_limit);
}

void lnmlt(float x) {
  chkini("lnmlt");
  if (!(x >= 1.0f)) {
    warnin(2);
    return;
  }
  qqstate();
  if (device_lines()) ps_miter(x);
  g_xvray.miter_limit = x;
}
