// Line styles (the built-in dash patterns, the program's own pattern) and
// the line attributes width, cap, join and miter limit.
//
// The attributes are stored for the thick-line stroker; PostScript draws
// wide lines itself, so there the width is stored negated (no emulation)
// and every attribute is written to the output as a graphics-state command.
#include "draw/linestyle.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/checks.h"
#include "core/fmtnum.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/postscript.h"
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

bool postscript() { return g_ivray.device > 500 && g_ivray.device <= 600; }

// A graphics-state command for PostScript. The pending path is ended first
// so that it is stroked with the attributes it was made with.
void ps_command(const std::string &text) {
  drwpsc(0.0f, 0.0f, 999);
  qpsbuf(text.c_str(), static_cast<int>(text.size()));
}

// The device width that linwid and lnmlt work with: 2 |line_width|, or 5
// when that is at most 4.
int ps_width_units() {
  const long long v = 2LL * std::llabs(static_cast<long long>(g_ivray.line_width));
  return v <= 4 ? 5 : static_cast<int>(v);
}

// The miter limit for PostScript: setmiterlimit takes the ratio of miter
// length to line width, at least 1, which is what miter_limit holds (the
// stroker reads it the same way), so it is written as that ratio.
void ps_miter(float x) {
  const double v = x > 99999.0f ? 99999.0 : static_cast<double>(x);
  ps_command(qqfmtf(v, 12, 4) + " setmiterlimit ");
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
  if (!postscript()) return;
  ps_command("5 cm setlinewidth 2 setlinecap 2 setlinejoin ");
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
  qqstrk();
  if (!postscript()) {
    g_ivray.line_width = n;
    return;
  }
  g_ivray.line_width = -n;
  char text[32];
  std::snprintf(text, sizeof text, "%5d cm setlinewidth ", ps_width_units());
  ps_command(text);
  if (g_ivray.line_join == 0) ps_miter(g_xvray.miter_limit);
}

void penwid(float x) {
  chkini("penwid");
  if (!(x > 0.0f && x <= 32000.0f)) {
    warnin(2);
    return;
  }
  qqstrk();
  const int w = nintqq(x);
  if (!postscript()) {
    g_ivray.line_width = w == 0 ? 1 : w;
    return;
  }
  g_ivray.line_width = w == 0 ? -1 : -w;
  const double v = x <= 1.0f ? 5.0 * static_cast<double>(x) : 2.0 * static_cast<double>(x);
  ps_command(qqfmtf(v, 8, 2) + " cm setlinewidth ");
  if (g_ivray.line_join == 0) ps_miter(g_xvray.miter_limit);
}

void lncap(const char *cap) {
  chkini("lncap");
  const int k = jqqind("NONE+ROUN+LONG", 3, cap ? cap : "");
  if (k != 0) g_ivray.line_cap = k - 1;
  qqstrk();
  if (postscript()) ps_command(std::to_string(g_ivray.line_cap) + " setlinecap ");
}

void lnjoin(const char *join) {
  chkini("lnjoin");
  const int k = jqqind("SHAR+ROUN+TRUN", 3, join ? join : "");
  if (k != 0) g_ivray.line_join = k - 1;
  qqstrk();
  if (!postscript()) return;
  ps_command(std::to_string(g_ivray.line_join) + " setlinejoin ");
  if (g_ivray.line_join == 0) ps_miter(g_xvray.miter_limit);
}

void lnmlt(float x) {
  chkini("lnmlt");
  if (!(x >= 1.0f)) {
    warnin(2);
    return;
  }
  qqstrk();
  if (postscript()) ps_miter(x);
  g_xvray.miter_limit = x;
}
