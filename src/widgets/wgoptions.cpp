// Options that shape later dialog windows and widgets.
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

int iwgmod = 0;
int ndchar = 20;
int iposop = 0, nxpos = 0, nypos = 0;
int isizop = 0, nwidth = 0, nheight = 0;
int nxmrg[4] = {0, 0, 0, 0};
char ctitle[kTitleLen + 1] = "";
int iok_pop = 1, iquit_pop = 1, ihelp_pop = 1;
char inewln = '|';
int ilabjs = 0, ibutjs = 0;

namespace {

// Setting iposop makes qqdini place the next window at nxpos, nypos; qqdfin clears the flag once
// that level's window is closed.
void qqdpos(const int *nx, const int *ny) {
  nxpos = *nx;
  nypos = *ny;
  iposop = 1;
}

void qqdsiz(const int *nw, const int *nh) {
  nwidth = *nw;
  nheight = *nh;
  isizop = 1;
}

void qqdoff(const int *ival, const int *idx) {
  // An index outside 0..3 is ignored without a message, so swgoff with a wrong index leaves every
  // margin unchanged.
  if (*idx >= 0 && *idx <= 3) nxmrg[*idx] = *ival;
}

// A null title is stored as empty, and longer titles are cut at kTitleLen characters.
void qqdtit(const char *title) { qqcopy(ctitle, title ? title : "", kTitleLen); }

void qqdwth(const int *n) {
  // A width below 1 is refused and the previous default width is kept.
  if (*n < 1) {
    std::printf(">>>> Non positive parameter in SWGWTH!\n");
    return;
  }
  ndchar = *n;
}

void qqdpop(const char *copt) {
  const int i = jwgind("NOOK+NOQU+NOHE+OK  +QUIT+HELP", 6, copt, "SWGPOP");
  if (i == 0) return;
  // Entries 1..3 clear a flag and entries 4..6 set it. For example, "NOQU" gives i = 2, so (2-1)%3
  // = 1 and iquit_pop becomes 0, while "HELP" gives i = 6, so ihelp_pop becomes 1.
  int *const flags[3] = {&iok_pop, &iquit_pop, &ihelp_pop};
  *flags[(i - 1) % 3] = i > 3 ? 1 : 0;
}

void qqdjus(const char *copt, const char *cwidget) {
  char kind[4] = "";
  // kind holds at most three characters, so "LABEL" or "button" also match once upper-cased.
  qqcopy(kind, cwidget ? cwidget : "", 3);
  upstr(kind);
  int *target = nullptr;
  if (std::strcmp(kind, "LAB") == 0)
    target = &ilabjs;
  else if (std::strcmp(kind, "BUT") == 0)
    target = &ibutjs;
  if (!target) {
    std::printf(">>>> Warning: Not allowed parameter in SWGJUS! (%s)\n", cwidget ? cwidget : "");
    return;
  }
  const int i = jwgind("LEFT+CENT+RIGH", 3, copt, "SWGJUS");
  if (i > 0) *target = i - 1;
}

}  // namespace

}  // namespace wg

using namespace wg;

void swgpos(int nx, int ny) { qqdpos(&nx, &ny); }

void swgsiz(int nw, int nh) { qqdsiz(&nw, &nh); }

void swgwin(int nx, int ny, int nw, int nh) {
  qqdpos(&nx, &ny);
  qqdsiz(&nw, &nh);
}

void swgmrg(int ival, const char *copt) {
  if (jqqnul(copt, "swgmrg") != 0) return;
  // The order left, top, right, bottom gives the nxmrg index i-1, so "BOTT" becomes index 3.
  const int i = jwgind("LEFT+TOP +RIGH+BOTT", 4, copt, "SWGMRG");
  if (i == 0) return;
  const int idx = i - 1;
  qqdoff(&ival, &idx);
}

void swgoff(int ival, int idx) { qqdoff(&ival, &idx); }

void swgmod(const char *copt) {
  if (jqqnul(copt, "swgmod") != 0) return;
  const int i = jwgind("AUTO+XWIN+ASCI", 3, copt, "SWGMOD");
  if (i > 0) iwgmod = i - 1;
}

void swgtit(const char *title) {
  if (jqqnul(title, "swgtit") == 0) qqdtit(title);
}

// The name is the font pattern of windows made later; "DEFAULT" brings
// back the built-in pattern.
void swgfnt(const char *font) {
  if (jqqnul(font, "swgfnt") != 0) return;
  char name[kFontLen + 1];
  qqcopy(name, font, kFontLen);
  // trmlen drops trailing blanks, so a name of only blanks gives n = 0 and brings back the default
  // pattern.
  const int n = trmlen(name);
  name[n] = '\0';
  char upper[kFontLen + 1];
  qqcopy(upper, name, kFontLen);
  // The upper-case copy makes the "DEFAULT" check case-insensitive, while cfont keeps the name as
  // given.
  upstr(upper);
  if (n == 0 || std::strcmp(upper, "DEFAULT") == 0)
    qqcopy(cfont, kDefaultFont, kFontLen);
  else
    qqcopy(cfont, name, kFontLen);
}

void swgwth(int nchars) { qqdwth(&nchars); }

void swgpop(const char *copt) {
  if (jqqnul(copt, "swgpop") == 0) qqdpop(copt);
}

void swgjus(const char *copt, const char *cwidget) {
  if (jqqnuls("swgjus", copt, cwidget) == 0) qqdjus(copt, cwidget);
}
