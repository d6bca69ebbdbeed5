// Widgets that offer a choice: scales, lists and radio boxes, and the
// variants swgtyp chooses for them.
#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/ScrolledW.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

// List style from qqdtyp, where AUTO, SCRO and NOSC give 0, 1 and 2; qqdlis scrolls a list when
// this is 1, or when it is 0 and the list has more than 8 items.
int ilistp = 0;
// Radio box style from qqdtyp: 0 stacks the toggles, 1 sets them side by side, which qqdbox also
// uses to count the box once in the layout.
int iboxtp = 0;
// Scale orientation: qqdtyp maps VERT to 1 and HORI to 0, so the initial 0 makes scales
// horizontal.
int iscltp = 0;

namespace {

constexpr int kMaxDecimals = 9;  // beyond this no scale value fits an int

// List selection: the item's number, then the program's callback.
void qqdcb5(Widget w, XtPointer client, XtPointer call) {
  // A negative index drops the event: nothing is stored and no callback runs.
  const int i = qqdwho(w, client, kList);
  if (i < 0) return;
  // Motif counts item_position from 1, so ival keeps the same 1..n numbering that preselect gives.
  widgts[i].ival = static_cast<XmListCallbackStruct *>(call)->item_position;
  qqdcall(i);
}

// A radio toggle became set: its number goes to the box, and the box's
// callback is called with the box's ID.
void qqdcb9(Widget w, XtPointer client, XtPointer call) {
  const int k = qqdwho(w, client, kBoxToggle);
  // An unset toggle also reports a value change when another toggle of the radio box gets set;
  // only the set one goes on, so each choice calls the box once.
  if (k < 0 || !static_cast<XmToggleButtonCallbackStruct *>(call)->set) return;
  const int box = widgts[k].parent;
  // The toggles take the records right after their box, so k - box is the toggle's position: a box
  // at 10 and its third toggle at 13 give 3.
  widgts[box].ival = k - box;
  qqdcall(box);
}

// A preselected item outside 1..n gives the message and item 1.
int preselect(int isel, int n, const char *message) {
  // With isel 0 and n 5 the message is printed and 1 returned; with n 0 every isel fails and 1 is
  // returned.
  if (isel >= 1 && isel <= n) return isel;
  std::printf("%s\n", message);
  return 1;
}

// A list's Motif widget in its container, scrolled or not; returns the
// widget that the layout accounts for.
Widget make_list(int index, const char *list, int n, int isel, bool scrolled) {
  const int pi = widgts[index].parent;
  Record &p = widgts[pi];
  const bool form = p.layout == kForm;
  Widget parent = wid[pi];
  Widget frame = nullptr;
  if (scrolled) {
    // The argument list starts over for the scrolled window, which gets the position and size
    // instead of the list.
    nargs = 0;
    if (form) {
      int x, y;
      qqdorg(pi, x, y);
      qqdarg(XmNx, qqdxy(x + nxpos));
      qqdarg(XmNy, qqdxy(y + nypos));
      qqdarg(XmNwidth, qqddim(nwidth));
      qqdarg(XmNheight, qqddim(nheight));
    } else {
      // Like every other widget, a list goes below a container made before it.
      qqdadv(pi, index, false);
      // The window is inset from the container's cursor: with nwchar 9 it moves 3 right and is 6
      // narrower; its height is 12 lines less a third of a line.
      qqdarg(XmNx, qqdxy(p.geom[kGcx] + nwchar / 3));
      qqdarg(XmNy, qqdxy(p.geom[kGcy]));
      qqdarg(XmNwidth, qqddim(p.geom[kGw] - nwchar * 3 / 4));
      qqdarg(XmNheight, qqddim(12 * nhchar - nhchar / 3));
    }
    qqdarg(XmNscrollingPolicy, XmAUTOMATIC);
    qqdarg(XmNscrollBarDisplayPolicy, XmSTATIC);
    qqdarg(XmNborderWidth, 1);
    frame = XtCreateManagedWidget("swindow", xmScrolledWindowWidgetClass, parent, args,
                                  static_cast<Cardinal>(nargs));
    parent = frame;
    // The list's own arguments start over; outside a form it takes the container's full width
    // inside the window.
    nargs = 0;
    if (!form) qqdarg(XmNwidth, qqddim(p.geom[kGw]));
  } else {
    // Unscrolled, qqdplace sets position and width; height 0 leaves the height to the list.
    qqdplace(index, 0);
  }

  // The items shown, at most kListShown, each cut at kItemLen characters.
  const int shown = std::min(n, kListShown);
  static XmString ListItems[kListShown];
  char item[kItemLen + 1];
  const char *at = list;
  for (int k = 0; k < shown; ++k) {
    at = at ? qqditm(at, inewln, item, kItemLen) : nullptr;
    ListItems[k] = qqdstr(item);
  }
  qqdarg(XmNitems, reinterpret_cast<XtArgVal>(ListItems));
  qqdarg(XmNitemCount, shown);
  // The visible count equals the item count, so an unscrolled list shows every item without
  // scrolling.
  qqdarg(XmNvisibleItemCount, shown);
  qqdarg(XmNselectionPolicy, XmBROWSE_SELECT);
  // Only a shown item can be preselected; isel is at least 1, coming from preselect.
  if (isel <= shown) {
    qqdarg(XmNselectedItems, reinterpret_cast<XtArgVal>(&ListItems[isel - 1]));
    qqdarg(XmNselectedItemCount, 1);
  }
  qqdfarg();
  Widget w = XtCreateManagedWidget("List", xmListWidgetClass, parent, args, static_cast<Cardinal>(nargs));
  for (int k = 0; k < shown; ++k) XmStringFree(ListItems[k]);
  wid[index] = w;
  // qqdcli(index) lets qqdwho find this record again when a selection arrives.
  XtAddCallback(w, XmNbrowseSelectionCallback, qqdcb5, qqdcli(index));
  if (frame) {
    Widget bars[2] = {nullptr, nullptr};
    // The window's scroll bars join the tab groups so that the keyboard reaches them.
    XtVaGetValues(frame, XmNhorizontalScrollBar, &bars[0], XmNverticalScrollBar, &bars[1], nullptr);
    for (Widget b : bars)
      if (b) XmAddTabGroup(b);
  }
  // The scrolled window is returned when there is one, so that qqdspos measures its height instead
  // of the list's.
  return frame ? frame : w;
}

}  // namespace

// ndez 2 gives 100; 0 or less gives 1; more than 9 gives 1e9.
double qqdsf(int ndez) { return ndez > 0 ? std::pow(10.0, std::min(ndez, kMaxDecimals)) : 1.0; }

int qqdsv(double value, int ndez) {
  // Example: value 1.236 with ndez 2 rounds 123.6 to 124.
  const double v = std::round(value * qqdsf(ndez));
  // Too large values give INT_MAX or -INT_MAX; NaN fails both tests and gives -INT_MAX.
  if (!(v >= -INT_MAX && v <= INT_MAX)) return v > 0 ? INT_MAX : -INT_MAX;
  return static_cast<int>(v);
}

void qqdscl(int *id, const int *ip, const char *clab, const float *xmin, const float *xmax, const float *xval,
            const int *ndez) {
  *id = -1;
  if (qqdcip(qqdidx(*ip), "WGSCL")) return;
  // Written negated so that a NaN value is rejected too.
  if (!(*xval >= *xmin && *xval <= *xmax)) {
    std::printf("<<<< Value is out of range in WGSCL!\n");
    return;
  }
  const int i = qqdnew(kScale, qqdidx(*ip));
  Record &r = widgts[i];
  r.xval = *xval;
  r.ival2 = std::clamp(*ndez, 0, kMaxDecimals);
  *id = i + 1;
  const char *title = text_or_empty(clab);
  // Without X the number is asked for at the terminal and the record keeps it.
  if (ixwin == 0) {
    qqdnum(title, *xmin, *xmax, &r.xval);
    return;
  }
  const int lo = qqdsv(*xmin, r.ival2);
  // The toolkit wants a maximum above the minimum.
  const int hi = std::max(qqdsv(*xmax, r.ival2), lo == INT_MAX ? lo : lo + 1);
  const bool vertical = iscltp == 1;
  // A vertical scale is ndchar * nwchar / 2 high, saturated by qqdsat; a horizontal one two lines.
  qqdplace(i, vertical ? qqdsat(static_cast<long long>(ndchar) * nwchar / 2) : 2 * nhchar);
  qqdarg(XmNdecimalPoints, r.ival2);
  qqdarg(XmNmaximum, hi);
  qqdarg(XmNminimum, lo);
  qqdarg(XmNorientation, vertical ? XmVERTICAL : XmHORIZONTAL);
  // Clamped because hi can lie above the scaled xmax.
  qqdarg(XmNvalue, std::clamp(qqdsv(*xval, r.ival2), lo, hi));
  qqdarg(XmNshowValue, True);
  XmString s = qqdstr(title);
  qqdarg(XmNtitleString, reinterpret_cast<XtArgVal>(s));
  qqdfarg();
  qqdmake(i, "scale", xmScaleWidgetClass);
  XmStringFree(s);
}

void qqdlis(int *id, const int *ip, const char *clis, const int *isel) {
  *id = -1;
  const char *list = text_or_empty(clis);
  if (qqdcip(qqdidx(*ip), "WGLIS")) return;
  const int i = qqdnew(kList, qqdidx(*ip));
  *id = i + 1;
  Record &r = widgts[i];
  const int n = qqdnls(list);
  r.ival = preselect(*isel, n, "<<<< Selected list element out of range in WGLIS!");
  // ival2 keeps how many items the list shows.
  r.ival2 = std::min(n, kListShown);
  if (ixwin == 0) {
    r.ival = qqdopt(nullptr, list, r.ival);
    return;
  }
  // With ilistp 0 a list of 12 items is scrolled and one of 8 is not; ilistp 2 never scrolls.
  const bool scrolled = ilistp == 1 || (ilistp == 0 && n > 8);
  const int pi = r.parent;
  Widget w = make_list(i, list, n, r.ival, scrolled);
  qqdspos(&pi, &w);
  Record &p = widgts[pi];
  // The extra n_vspace keeps room below a list in the window's extent and, in a VERT container,
  // moves the cursor down by it as well.
  nymax = std::max(nymax, p.geom[kGcy] + n_vspace);
  if (p.layout == kVert) p.geom[kGcy] += n_vspace;
}

void qqdbox(int *id, const int *ip, const char *clis, const int *isel) {
  *id = -1;
  const char *list = text_or_empty(clis);
  const int pi = qqdidx(*ip);
  if (qqdcip(pi, "WGBOX")) return;
  const int n = qqdnls(list);
  // In X mode every item takes a slot of its own after the box.
  if (ixwin == 1 && n > kMaxWidgets - nwid - 1) {
    std::printf(">>>> Too many widgets in WGBOX!\n");
    return;
  }
  const int i = qqdnew(kBox, pi);
  *id = i + 1;
  Record &r = widgts[i];
  r.ival = preselect(*isel, n, "<<<< Selected element out of range in WGBOX!");
  r.ival2 = n;
  if (ixwin == 0) {
    r.ival = qqdopt(nullptr, list, r.ival);
    return;
  }
  qqdplace(i, 0);
  if (iboxtp == 1) qqdarg(XmNorientation, XmHORIZONTAL);
  // The box is managed only after its toggles are added.
  Widget box = XmCreateRadioBox(wid[pi], const_cast<char *>("RadioBox"), args, static_cast<Cardinal>(nargs));
  wid[i] = box;
  char item[kItemLen + 1];
  const char *at = list;
  const int sel = r.ival;
  for (int k = 1; k <= n; ++k) {
    at = at ? qqditm(at, inewln, item, kItemLen) : nullptr;
    const int slot = qqdnew(kBoxToggle, i);
    XmString s = qqdstr(item);
    nargs = 0;
    qqdarg(XmNlabelString, reinterpret_cast<XtArgVal>(s));
    qqdarg(XmNset, k == sel ? XmSET : XmUNSET);
    qqdfarg();
    Widget t = XtCreateManagedWidget("Toggle", xmToggleButtonWidgetClass, box, args, static_cast<Cardinal>(nargs));
    XmStringFree(s);
    wid[slot] = t;
    XtAddCallback(t, XmNvalueChangedCallback, qqdcb9, qqdcli(slot));
  }
  XtManageChild(box);

  // Layout: a horizontal box counts once, with its first toggle; a vertical
  // one counts every toggle but carries each margin only once.
  Record &p = widgts[pi];
  // A horizontal box is measured once, by its first toggle; a vertical one passes each toggle to
  // qqdspos.
  const int last = iboxtp == 1 ? 1 : n;
  for (int k = 1; k <= last; ++k) {
    qqdspos(&pi, &wid[i + k]);
    if (last == 1) break;
    const bool first = k == 1, final = k == last;
    if (p.layout == kVert)
      p.geom[kGcy] = qqdsat(p.geom[kGcy] - (first ? 0LL : nxmrg[1]) - (final ? 0LL : nxmrg[3]));
    else if (p.layout == kHori)
      p.geom[kGcx] = qqdsat(p.geom[kGcx] - (first ? 0LL : nxmrg[0]) - (final ? 0LL : nxmrg[2]));
  }
}

void qqdtyp(const char *copt, const char *cwidget) {
  char kind[4] = "";
  // At most 3 characters, upper-cased, so "lis" and "Listing" both select LIS.
  qqcopy(kind, text_or_empty(cwidget), 3);
  upstr(kind);
  if (std::strcmp(kind, "LIS") == 0) {
    const int j = jwgind("AUTO+SCRO+NOSC", 3, copt, "SWGTYP");
    // jwgind returns 0 for an option it does not know, and the style stays.
    if (j > 0) ilistp = j - 1;
  } else if (std::strcmp(kind, "BOX") == 0) {
    const int j = jwgind("VERT+HORI", 2, copt, "SWGTYP");
    if (j > 0) iboxtp = j - 1;
  } else if (std::strcmp(kind, "SCA") == 0) {
    const int j = jwgind("VERT+HORI", 2, copt, "SWGTYP");
    // VERT (1) gives 1, HORI (2) gives 0.
    if (j > 0) iscltp = j == 1 ? 1 : 0;
  } else {
    std::printf(">>>> Warning: Not allowed parameter in SWGTYP! (%s)\n", text_or_empty(cwidget));
  }
}

}  // namespace wg

using namespace wg;

int wgscl(int ip, const char *clab, float xmin, float xmax, float xval, int ndez) {
  // A null label returns -1 before anything is made.
  if (jqqnul(clab, "wgscl") != 0) return -1;
  int id;
  qqdscl(&id, &ip, clab, &xmin, &xmax, &xval, &ndez);
  return id;
}

int wglis(int ip, const char *clis, int isel) {
  if (jqqnul(clis, "wglis") != 0) return -1;
  int id;
  qqdlis(&id, &ip, clis, &isel);
  return id;
}

int wgbox(int ip, const char *clis, int isel) {
  if (jqqnul(clis, "wgbox") != 0) return -1;
  int id;
  qqdbox(&id, &ip, clis, &isel);
  return id;
}

void swgtyp(const char *copt, const char *cwidget) {
  if (jqqnuls("swgtyp", copt, cwidget) == 0) qqdtyp(copt, cwidget);
}
