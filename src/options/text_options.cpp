// Options of titles, text geometry, alphabets, control characters and
// symbols. They only store values; the text and title routines read them.
// A wrong level is reported and the value stored all the same.
#include <cmath>
#include <numbers>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

namespace {

double tan_degrees(double deg) { return std::tan(deg * (std::numbers::pi / 180.0)); }

// jqqind returns the 1-based position of the keyword in this list, or 0; basalf searches only the
// first six entries and smxalf all seven.
constexpr const char *kAlphabets = "STAN+GREE+MATH+ITAL+SCRI+RUSS+INST";

}  // namespace

void titlin(const char *text, int n) {
  chkini("titlin");
  if (jqqptr(text) != 0) return;
  // Compared without abs() so that no value of n can overflow.
  if (n < -4 || n > 4 || n == 0) {
    warni1(2, n);
    return;
  }
  // For n in -4..4 without 0 this gives a line index 0..3; the sign only sets title_ul, e.g. n =
  // -3 writes line index 2 and stores '1'.
  const int i = (n < 0 ? -n : n) - 1;
  char *dst = g_titles.title_line[i];
  const char *src = text_or_empty(text);
  int len = 0;
  // At most kNameLen characters are copied and then terminated, so each title line must hold
  // kNameLen + 1 characters, and longer text is cut.
  while (len < kNameLen && src[len] != '\0') {
    dst[len] = src[len];
    ++len;
  }
  dst[len] = '\0';
  g_titles.title_ul[i] = n < 0 ? '1' : '0';
}

void titjus(const char *keyword) {
  chkini("titjus");
  store_keyword(g_ivray.title_just, "CENT+LEFT+RIGH", 3, keyword);
}

void lfttit() {
  chkini("lfttit");
  g_ivray.title_just = 1;
}

void titpos(const char *keyword) {
  chkini("titpos");
  store_keyword(g_ivray.title_pos, "ABOV+BELO", 2, keyword);
}

void htitle(int n) {
  chkini("htitle");
  if (jqqval(n, 1, 10000) == 0) g_ivray.title_height = n;
}

void vkytit(int n) {
  chkini("vkytit");
  g_ivray.title_shift = n;
}

void linesp(float x) {
  chkini("linesp");
  g_xvray.line_space = x;
}

void txtjus(const char *keyword) {
  chkini("txtjus");
  store_keyword(g_ivray.text_just, "LEFT+CENT+RIGH", 3, keyword);
}

void frmess(int n) {
  chkini("frmess");
  g_ivray.msg_frame = n;
}

// The float checks are written so that a NaN fails them.
void chaang(float x) {
  chkini("chaang");
  if (!(x >= -60.0f && x <= 60.0f)) {
    warnin(2);
    return;
  }
  // The slant is stored as a tangent: x = 45 stores 1.0, and x = -60 stores about -1.732.
  g_xvray.char_slant = static_cast<float>(tan_degrees(x));
}

void chawth(float x) {
  chkini("chawth");
  if (!(x > 0.0f && x < 2.0f)) {
    warnin(2);
    return;
  }
  g_xvray.char_width = x;
}

void chaspc(float x) {
  chkini("chaspc");
  g_xvray.char_space = x;
}

void fixspc(float x) {
  chkini("fixspc");
  if (!(x > 0.0f)) {
    warnin(2);
    return;
  }
  g_ivray.fixed_spacing = 1;
  g_xvray.fix_space = x;
}

void iangle(int n) {
  chkini("iangle");
  // tan(90 - n) is the cotangent of n: n = 45 stores 1.0, and n = 15 stores about 3.732, the value
  // restore_iang puts back.
  if (jqqval(n, 1, 45) == 0) g_xvray.italic_cot = static_cast<float>(tan_degrees(90.0 - n));
}

void basalf(const char *keyword) {
  chkini("basalf");
  const int k = jqqind(kAlphabets, 6, keyword);
  // A known keyword sets both the base and the current alphabet; an unknown one changes neither.
  if (k != 0) g_ivray.base_alpha = g_ivray.cur_alpha = k;
}

void mixalf() {
  chkini("mixalf");
  g_ivray.mixalf_on = 1;
}

void setmix(const char *c, const char *keyword) {
  chkini("setmix");
  if (jqqptr(c) != 0) return;
  const int k = jqqind("EXP +IND +RES +LEG ", 4, keyword);
  if (k == 0) return;
  // The slot order matches the keyword list, so k = 2 (IND) stores into mix_ind; only the first
  // character of c is kept.
  char *const slots[] = {&g_control.mix_exp, &g_control.mix_ind, &g_control.mix_res,
                         &g_control.mix_leg};
  *slots[k - 1] = c[0];
}

void newmix() {
  chkini("newmix");
  g_control.mix_exp = '^';
  g_control.mix_ind = '_';
  // The legend character is not touched here, unlike in restore_newm, which sets all four.
  g_control.mix_res = '%';
}

void setbas(float x) {
  chkini("setbas");
  g_xvray.exp_shift = x;
}

void setexp(float x) {
  chkini("setexp");
  g_xvray.exp_size = x;
}

void smxalf(const char *keyword, const char *c1, const char *c2, int n) {
  chkini("smxalf");
  if (jqqptrs(c1, c2) != 0 || jqqval(n, 1, 6) != 0) return;
  const int k = jqqind(kAlphabets, 7, keyword);
  if (k == 0) return;
  // Mixing in the base alphabet itself is refused with warning 19.
  if (k == g_ivray.base_alpha) {
    warnin(19);
    return;
  }
  g_ivray.smxalf_on = 1;
  g_fonts.mix_alph[n - 1] = k;
  g_fonts.mix_start[n - 1] = c1[0];
  g_fonts.mix_end[n - 1] = c2[0];
}

void eushft(const char *keyword, const char *c) {
  chkini("eushft");
  if (jqqptrs(keyword, c) != 0) return;
  // chars refers to the shared g_fonts.shift_char array itself; the clearing below runs before the
  // keyword is looked up, so it happens even when the keyword proves unknown.
  char(&chars)[7] = g_fonts.shift_char;
  // The first definition after velini or reset forgets earlier ones.
  if (g_ivray.eu_shift != 1)
    for (char &e : chars) e = '\0';
  // The keyword position k selects chars[k - 1], so the seven keywords own the seven slots in list
  // order.
  const int k = jqqind("GERM+DANI+SPAN+FREN+ACUT+GRAV+CIRC", 7, keyword);
  if (k == 0) return;
  const char ch = c[0];
  // A character already taken by another keyword is refused with warning 57; giving the same
  // keyword a new character, or its old one again, is allowed.
  for (int i = 0; i < 7; ++i) {
    if (i != k - 1 && chars[i] == ch) {
      warnin(57);
      return;
    }
  }
  chars[k - 1] = ch;
  // Setting eu_shift to 1 makes later calls keep the definitions made so far, until restore_eush
  // clears it.
  g_ivray.eu_shift = 1;
}

// Takes effect at any level: no level check.
void shdcha() {
  qqsrout("shdcha");
  g_ivray.shd_chars = 1;
}

void chabox() {
  chkini("chabox");
  g_ivray.char_box = 1;
}

void hsymbl(int n) {
  chkini("hsymbl");
  if (jqqval(n, 1, 10000) == 0) g_ivray.symbol_size = n;
}

void symrot(float x) {
  chkini("symrot");
  g_xvray.sym_rot = x;
}

int getang() {
  chkini("getang");
  return g_ivray.text_angle;
}

int gethgt() {
  chkini("gethgt");
  return g_ivray.text_height;
}

void getsym(int *nsym, int *nsize) {
  chkini("getsym");
  if (jqqptrs(nsym, nsize) != 0) return;
  *nsym = g_ivray.symbol_no;
  *nsize = g_ivray.symbol_size;
}

int getcen() {
  chkini("getcen");
  return g_ivray.title_just;
}

void getvk(int *nytit, int *nxbar, int *nybar) {
  chkini("getvk");
  if (jqqptrs(nytit, nxbar, nybar) != 0) return;
  *nytit = g_ivray.title_shift;
  *nxbar = g_ivray.cbar_shift_x;
  *nybar = g_ivray.cbar_shift_y;
}
