// Options of axis labels, numbers and axis names, and of the labels of bar
// graphs, pie charts and contour lines (chosen by the object words BAR, PIE
// and CON in place of an axis selector). They only store values; the axis,
// bar, pie, contour and number routines read them. A wrong level is
// reported and the value stored all the same, except by numode.
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

namespace {

// What a selector argument names: one of the object words, compared
// exactly with its first three characters in upper case, or else axes.
enum class Target { kAxes, kBar, kPie, kCon, kDat, kPer };

Target target_of(const char *selector) {
  char key[4] = "";
  for (int i = 0; i < 3 && selector && selector[i] != '\0'; ++i)
    key[i] = upper_ascii(selector[i]);
  static constexpr struct {
    const char *word;
    Target target;
  } kWords[] = {{"BAR", Target::kBar}, {"CON", Target::kCon}, {"PIE", Target::kPie},
                {"DAT", Target::kDat}, {"PER", Target::kPer}};
  for (const auto &w : kWords)
    if (std::strcmp(key, w.word) == 0) return w.target;
  return Target::kAxes;
}

// Axis label types in the order of their keywords (label_type = position - 1).
constexpr const char *kAxisLabels =
    "NONE+FLOA+EXP +LOG +CLOG+ELOG+MAP +DMAP+LMAP+TIME+HOUR+SECO+MYLA+FEXP";
enum LabelType { kNone, kFloa, kExp, kLog, kClog, kElog, kMap, kDmap, kLmap, kTime, kHour,
                 kSeco, kMyla, kFexp, kLabelTypes };

// The label type and the fields derived from it, for one axis.
void set_label_type(int type, int &label_type, int &mode, int &exp_label, int &log_label) {
  label_type = type;
  mode = 0;
  exp_label = type == kExp || type == kClog ? 1 : 0;
  log_label = type == kLog || type == kClog ? 1 : type == kElog ? 3 : 2;
  if (type == kMap || type == kDmap || type == kLmap) mode = 2;
  if (type == kTime || type == kHour || type == kSeco) mode = 1;
}

void set_axis_digits(int n, const char *selector) {
  VelIvray &iv = g_ivray;
  gaxsop(selector, n, iv.digits_x, iv.digits_y, iv.digits_z);
}

void store_digits(int n, const char *selector) {
  VelIvray &iv = g_ivray;
  switch (target_of(selector)) {
    case Target::kBar: iv.bar_digits = n; break;
    case Target::kCon: iv.con_digits = n; break;
    case Target::kPie: iv.pct_digits = iv.data_digits = n; break;
    case Target::kDat: iv.data_digits = n; break;
    case Target::kPer: iv.pct_digits = n; break;
    case Target::kAxes: set_axis_digits(n, selector); break;
  }
}

// User label n (1..20) of one axis.
void store_user_label(const char *text, int n, char (&labels)[20][kUserLabelLen + 1],
                      int &count) {
  char *slot = labels[n - 1];
  if (trmlen(slot) > 0) warni1(6, n);
  qqcopy(slot, text_or_empty(text), kUserLabelLen);
  if (n > count) count = n;
}

// One character of the number mode from a keyword of its list; a keyword
// not in the list leaves the character.
void number_mode_char(const char *list, const char *chars, const char *keyword, char &c) {
  const int n = static_cast<int>(std::strlen(chars));
  const int k = jqqind(list, n, keyword);
  if (k != 0) c = chars[k - 1];
}

// The X, Y and Z values of a getter, into the caller's variables given.
void put_triple(int *nx, int *ny, int *nz, int x, int y, int z) {
  *nx = x;
  *ny = y;
  *nz = z;
}

// Names of the label types for getlab; EXP reads EXPO, MYLA USER.
constexpr const char *kLabelNames[kLabelTypes] = {"NONE", "FLOA", "EXPO", "LOG",  "CLOG",
                                                  "ELOG", "MAP",  "DMAP", "LMAP", "TIME",
                                                  "HOUR", "SECO", "USER", "FEXP"};

void copy_label_name(int type, char *buf) {
  if (!buf) return;
  // A type no routine stores is drawn as a plain number.
  const char *src = type >= 0 && type < kLabelTypes ? kLabelNames[type] : "FLOA";
  std::memcpy(buf, src, std::strlen(src) + 1);
}

}  // namespace

void labels(const char *keyword, const char *selector) {
  chkini("labels");
  if (jqqptr(keyword) != 0) return;  // nothing changes, not even con_lab_cont
  VelIvray &iv = g_ivray;
  switch (target_of(selector)) {
    case Target::kBar: {
      store_keyword(iv.bar_labels, "NONE+SECO+FIRS+MAXI+MINI+DELT+POSI", 7, keyword);
      return;
    }
    case Target::kPie: {
      store_keyword(iv.pie_lab_mode, "NONE+PERC+DATA+BOTH", 4, keyword);
      return;
    }
    case Target::kCon: {
      // CONL is stored as labels (1) whose contents are the conlab texts;
      // the contents flag is cleared even when the keyword is refused.
      store_keyword(iv.con_lab_mode, "NONE+FLOA+CONL", 3, keyword);
      iv.con_lab_cont = 0;
      if (iv.con_lab_mode == 2) {
        iv.con_lab_mode = 1;
        iv.con_lab_cont = 1;
      }
      return;
    }
    default: break;
  }
  const int k = jqqind(kAxisLabels, kLabelTypes, keyword);
  if (k == 0) return;
  const unsigned axes = qqaxes(selector);
  const int type = k - 1;
  if (axes & 1u)
    set_label_type(type, iv.label_type_x, iv.label_mode_x, iv.exp_label_x, iv.log_label_x);
  if (axes & 2u)
    set_label_type(type, iv.label_type_y, iv.label_mode_y, iv.exp_label_y, iv.log_label_y);
  if (axes & 4u)
    set_label_type(type, iv.label_type_z, iv.label_mode_z, iv.exp_label_z, iv.log_label_z);
}

void labdig(int n, const char *selector) {
  chkini("labdig");
  if (jqqval(n, -1, 100) == 0) store_digits(n, selector);
}

// The second name of labdig.
void digits(int n, const char *selector) { labdig(n, selector); }

void intax() {
  chkini("intax");
  set_axis_digits(-1, "XYZ");
}

void labdis(int n, const char *selector) {
  chkini("labdis");
  VelIvray &iv = g_ivray;
  if (target_of(selector) == Target::kCon) {
    if (jqqval(n, 1, 10000) == 0) g_xvray.clab_dist = static_cast<float>(n);
    return;
  }
  gaxsop(selector, n, iv.label_dist_x, iv.label_dist_y, iv.label_dist_z);
}

void labpos(const char *keyword, const char *selector) {
  chkini("labpos");
  VelIvray &iv = g_ivray;
  switch (target_of(selector)) {
    case Target::kBar: {
      // Position codes of bar labels, by keyword.
      static constexpr int kBarCodes[] = {0, 22, 12, 21, 21, 23, 23, 32};
      const int k = jqqind("AUTO+INSI+OUTS+LEFT+ABOV+RIGH+BELO+CENT", 8, keyword);
      if (k != 0) iv.bar_lab_pos = kBarCodes[k - 1];
      return;
    }
    case Target::kPie: {
      store_keyword(iv.pie_lab_pos, "INTE+EXTE+ALIG", 3, keyword);
      return;
    }
    default: {
      const int k = jqqind("TICK+CENT+SHIF", 3, keyword);
      if (k != 0) gaxsop(selector, k - 1, iv.label_pos_x, iv.label_pos_y, iv.label_pos_z);
      return;
    }
  }
}

void labtyp(const char *keyword, const char *selector) {
  chkini("labtyp");
  VelIvray &iv = g_ivray;
  if (target_of(selector) == Target::kPie) {
    store_keyword(iv.pie_lab_just, "CENT+LEFT+RIGH+TYPS+OUTW+INWA", 6, keyword);
    return;
  }
  const int k = jqqind("HORI+VERT", 2, keyword);
  if (k != 0) gaxsop(selector, k - 1, iv.label_orient_x, iv.label_orient_y, iv.label_orient_z);
}

void labjus(const char *keyword, const char *selector) {
  chkini("labjus");
  VelIvray &iv = g_ivray;
  const int k = jqqind("AUTO+LEFT+RIGH+OUTW+INWA", 5, keyword);
  if (k != 0) gaxsop(selector, k - 1, iv.label_just_x, iv.label_just_y, iv.label_just_z);
}

void labclr(int n, const char *object) {
  chkini("labclr");
  if (jqqval(n, -1, 255) != 0) return;
  int *const fields[] = {&g_ivray.bar_lab_color, &g_ivray.pie_lab_color, &g_ivray.con_lab_color};
  const int k = jqqind("BAR +PIE +CON ", 3, object);
  if (k != 0) *fields[k - 1] = n;
}

void rgtlab() {
  chkini("rgtlab");
  g_ivray.labels_right = 1;
}

void mylab(const char *text, int n, const char *selector) {
  chkini("mylab");
  if (jqqval(n, 1, 20) != 0 || jqqptr(text) != 0) return;
  const unsigned axes = qqaxes(selector);
  VelIvray &iv = g_ivray;
  VelLabels &lb = g_labels;
  if (axes & 1u) store_user_label(text, n, lb.mylab_x, iv.mylab_count_x);
  if (axes & 2u) store_user_label(text, n, lb.mylab_y, iv.mylab_count_y);
  if (axes & 4u) store_user_label(text, n, lb.mylab_z, iv.mylab_count_z);
}

void timopt() {
  chkini("timopt");
  g_ivray.time_opt = 1;
}

void numfmt(const char *keyword) {
  chkini("numfmt");
  store_keyword(g_ivray.num_format, "FLOA+EXP +FEXP+LOG ", 4, keyword);
}

void numode(const char *cdec, const char *cgrp, const char *csgn, const char *cfix) {
  if (jqqlev(1, 3, "numode") || jqqptrs(cdec, cgrp, csgn, cfix) != 0) return;
  char(&mode)[5] = g_control.num_mode;
  number_mode_char("POIN+COMM", ".,", cdec, mode[0]);
  number_mode_char("NONE+SPAC+POIN+COMM", "0 .,", cgrp, mode[1]);
  number_mode_char("NONE+SPAC+PLUS", "0 +", csgn, mode[2]);
  number_mode_char("NOEQ+EQUA", "01", cfix, mode[3]);
}

void name(const char *text, const char *selector) {
  chkini("name");
  if (jqqptr(text) != 0) return;
  const unsigned axes = qqaxes(selector);
  VelTitles &t = g_titles;
  if (axes & 1u) qqcopy(t.axname_x, text_or_empty(text), kNameLen);
  if (axes & 2u) qqcopy(t.axname_y, text_or_empty(text), kNameLen);
  if (axes & 4u) qqcopy(t.axname_z, text_or_empty(text), kNameLen);
}

void namdis(int n, const char *selector) {
  chkini("namdis");
  VelIvray &iv = g_ivray;
  gaxsop(selector, n, iv.name_dist_x, iv.name_dist_y, iv.name_dist_z);
}

void namjus(const char *keyword, const char *selector) {
  chkini("namjus");
  VelIvray &iv = g_ivray;
  const int k = jqqind("CENT+LEFT+RIGH", 3, keyword);
  if (k != 0) gaxsop(selector, k - 1, iv.name_just_x, iv.name_just_y, iv.name_just_z);
}

void hname(int n) {
  chkini("hname");
  if (jqqval(n, 1, 10000) == 0) g_ivray.name_height = n;
}

void rvynam() {
  chkini("rvynam");
  g_ivray.yname_rev = 1;
}

void getdig(int *nx, int *ny, int *nz) {
  chkini("getdig");
  if (jqqptrs(nx, ny, nz) != 0) return;
  put_triple(nx, ny, nz, g_ivray.digits_x, g_ivray.digits_y, g_ivray.digits_z);
}

void getsp1(int *nx, int *ny, int *nz) {
  chkini("getsp1");
  if (jqqptrs(nx, ny, nz) != 0) return;
  put_triple(nx, ny, nz, g_ivray.label_dist_x, g_ivray.label_dist_y, g_ivray.label_dist_z);
}

void getsp2(int *nx, int *ny, int *nz) {
  chkini("getsp2");
  if (jqqptrs(nx, ny, nz) != 0) return;
  put_triple(nx, ny, nz, g_ivray.name_dist_x, g_ivray.name_dist_y, g_ivray.name_dist_z);
}

// No level check: the label types may be read at any time.
void getlab(char *cx, char *cy, char *cz) {
  if (jqqnuls("getlab", cx, cy, cz) != 0) return;
  copy_label_name(g_ivray.label_type_x, cx);
  copy_label_name(g_ivray.label_type_y, cy);
  copy_label_name(g_ivray.label_type_z, cz);
}
