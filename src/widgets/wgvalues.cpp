// Reading and changing the values of a dialog's widgets. The values live
// in the widget records and stay readable after wgfin, until the next
// outermost wgini reuses the table.
#include <Xm/List.h>
#include <Xm/Scale.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

namespace {

// The record index behind a getter's ID, or -1 after the getter's message.
int getter(int id, int type, const char *routine) {
  if (iwgini == 0) {
    std::printf("<<<< Not call to WGINI before %s!\n", routine);
    return -1;
  }
  const int i = qqdidx(id);
  if (i < 0 || i >= nwid || widgts[i].type != type) {
    std::printf("<<<< Not allowed ID in %s!\n", routine);
    return -1;
  }
  return i;
}

// The record index behind a setter's ID, or -1 after the setter's message.
int setter(int id, int type, const char *routine) {
  if (iwgini != 1) {
    std::printf("<<<< %s must be used between WGINI and WGFIN!\n", routine);
    return -1;
  }
  const int i = qqdidx(id);
  if (i < 0 || i >= nwid || widgts[i].type != type) {
    std::printf("<<<< Not allowed ID in %s!\n", routine);
    return -1;
  }
  return i;
}

// The widget of record index while its window exists (X mode).
Widget shown(int index) { return ixwin == 1 && iwgini == 1 && qqdlive(index) ? wid[index] : nullptr; }

// A text or file field's text as the user left it, into its record.
void take_text(int index) {
  Widget w = shown(index);
  if (!w || !widgts[index].text) return;
  char *s = XmTextFieldGetString(w);
  qqcopy(widgts[index].text, s, kTextLen);
  XtFree(s);
}

void copy_text(int id, int type, const char *routine, char *cstr) {
  if (!cstr) return;
  cstr[0] = '\0';
  const int i = getter(id, type, routine);
  if (i < 0) return;
  take_text(i);
  // The caller's buffer holds the record's text (kTextLen + 1 bytes).
  qqcopy(cstr, text_or_empty(widgts[i].text), kTextLen);
}

void set_text(int id, int type, const char *routine, const char *cstr) {
  const int i = setter(id, type, routine);
  if (i < 0) return;
  if (Widget w = shown(i)) XmTextFieldSetString(w, const_cast<char *>(text_or_empty(cstr)));
}

}  // namespace

}  // namespace wg

using namespace wg;

int gwgbut(int id) {
  const int i = getter(id, kToggle, "GWGBUT");
  return i < 0 ? -1 : widgts[i].ival;
}

int gwglis(int id) {
  const int i = getter(id, kList, "GWGLIS");
  return i < 0 ? -1 : widgts[i].ival;
}

int gwgbox(int id) {
  const int i = getter(id, kBox, "GWGBOX");
  return i < 0 ? -1 : widgts[i].ival;
}

float gwgscl(int id) {
  const int i = getter(id, kScale, "GWGSCL");
  if (i < 0) return -1.0f;
  Record &r = widgts[i];
  if (Widget w = shown(i)) {
    int v = 0;
    XmScaleGetValue(w, &v);
    r.xval = static_cast<float>(v / qqdsf(r.ival2));
  }
  return r.xval;
}

void gwgtxt(int id, char *cstr) {
  if (jqqnul(cstr, "gwgtxt") == 0) copy_text(id, kText, "GWGTXT", cstr);
}

void gwgfil(int id, char *cfil) {
  if (jqqnul(cfil, "gwgfil") == 0) copy_text(id, kFile, "GWGFIL", cfil);
}

void swgbut(int id, int ival) {
  const int i = setter(id, kToggle, "SWGBUT");
  if (i < 0) return;
  // Only the user's own toggling changes the record.
  if (Widget w = shown(i)) XmToggleButtonSetState(w, ival != 0, False);
}

void swglis(int id, int isel) {
  const int i = setter(id, kList, "SWGLIS");
  if (i < 0) return;
  Widget w = shown(i);
  if (!w) return;
  // Position 0 would select the last item: only the items shown count.
  if (isel < 1 || isel > widgts[i].ival2) {
    std::printf("<<<< Not allowed value in SWGLIS!\n");
    return;
  }
  // With notification: the record and the program's callback follow.
  XmListSelectPos(w, isel, True);
}

void swgbox(int id, int isel) {
  const int i = setter(id, kBox, "SWGBOX");
  if (i < 0) return;
  if (isel < 1 || isel > widgts[i].ival2) {
    std::printf("<<<< Not allowed value in SWGBOX!\n");
    return;
  }
  if (!shown(i)) return;
  for (int k = 1; k <= widgts[i].ival2; ++k) XmToggleButtonSetState(wid[i + k], k == isel, False);
}

void swgscl(int id, float xval) {
  const int i = setter(id, kScale, "SWGSCL");
  if (i < 0) return;
  Widget w = shown(i);
  if (!w) return;
  if (!(xval == xval)) {
    std::printf("<<<< Not allowed value in SWGSCL!\n");
    return;
  }
  // The toolkit refuses a value outside the scale: it is clamped to it.
  int lo = 0, hi = 0;
  XtVaGetValues(w, XmNminimum, &lo, XmNmaximum, &hi, nullptr);
  XmScaleSetValue(w, std::clamp(qqdsv(xval, widgts[i].ival2), lo, hi));
}

void swgtxt(int id, const char *cstr) {
  if (jqqnul(cstr, "swgtxt") == 0) set_text(id, kText, "SWGTXT", cstr);
}

void swgfil(int id, const char *cfil) {
  if (jqqnul(cfil, "swgfil") == 0) set_text(id, kFile, "SWGFIL", cfil);
}
