// The dialog session: opening a level with its window, showing it and
// running its event loop until OK, and the OK and Quit actions.
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/MainW.h>
#include <Xm/PushB.h>
#include <Xm/CascadeB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/TextF.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

namespace {

XtPointer level_data(int level) { return reinterpret_cast<XtPointer>(static_cast<intptr_t>(level)); }

// A push button or cascade button of the menu bar, named and labelled name.
Widget menu_button(Widget parent, const char *name, bool cascade) {
  nargs = 0;
  qqdfarg();
  Widget b = cascade ? XmCreateCascadeButton(parent, const_cast<char *>(name), args, nargs)
                     : XmCreatePushButton(parent, const_cast<char *>(name), args, nargs);
  XtManageChild(b);
  return b;
}

// Another client destroyed the window of an open level: the program ends as
// with the window manager's close (and Quit). The window of a finished
// level, which Xt destroys once the callback that ran it returns, is gone
// with nothing lost.
void window_gone(Widget w, XtPointer, XEvent *ev, Boolean *) {
  if (ev->type != DestroyNotify || ev->xdestroywindow.window != XtWindow(w)) return;
  for (int l = 0; l < nlevel; ++l)
    if (app[l] == w) qqdcb1(w, nullptr, nullptr);
}

// The level's window: shell, main window with its menu bar, and the frame
// holding the form of the top container (record index top).
void make_window(int level, int top, int x, int y) {
  nargs = 0;
  qqdarg(XmNx, qqdxy(x));
  qqdarg(XmNy, qqdxy(y));
  if (isizop) {
    qqdarg(XmNwidth, qqddim(nwidth));
    qqdarg(XmNheight, qqddim(nheight));
  }
  Widget shell = XtAppCreateShell(ctitle, "velkor", applicationShellWidgetClass, display, args,
                                  static_cast<Cardinal>(nargs));
  app[level - 1] = shell;
  XtAddEventHandler(shell, StructureNotifyMask, False, window_gone, nullptr);
  const int after_shell = 1;
  qqdixt(&iwgmod, &after_shell);

  Widget main = XmCreateMainWindow(shell, const_cast<char *>("main"), nullptr, 0);
  Widget bar = XmCreateMenuBar(main, const_cast<char *>("menu_bar"), nullptr, 0);
  menu_bar[level - 1] = bar;
  if (iok_pop || iquit_pop) {
    Widget pane = XmCreatePulldownMenu(bar, const_cast<char *>("menu_pane"), nullptr, 0);
    if (iok_pop) XtAddCallback(menu_button(pane, "OK", false), XmNactivateCallback, qqdcb2, level_data(level));
    if (iquit_pop) XtAddCallback(menu_button(pane, "Quit", false), XmNactivateCallback, qqdcb1, nullptr);
    Widget exit_button = menu_button(bar, "Exit", true);
    XtVaSetValues(exit_button, XmNsubMenuId, pane, nullptr);
  }
  if (ihelp_pop) {
    Widget help = menu_button(bar, "Help", true);
    XtAddCallback(help, XmNactivateCallback, qqdcb3, level_data(level));
    XtVaSetValues(bar, XmNmenuHelpWidget, help, nullptr);
  }
  XtManageChild(bar);

  nargs = 0;
  qqdarg(XmNmarginWidth, 2);
  qqdarg(XmNmarginHeight, 2);
  qqdarg(XmNshadowThickness, 1);
  qqdarg(XmNshadowType, XmSHADOW_OUT);
  Widget frame = XmCreateFrame(main, const_cast<char *>("Frame"), args, static_cast<Cardinal>(nargs));
  // The form keeps the size the layout gives it.
  nargs = 0;
  qqdarg(XmNresizePolicy, XmRESIZE_NONE);
  Widget form = XmCreateForm(frame, const_cast<char *>("Form"), args, static_cast<Cardinal>(nargs));
  XtManageChild(form);
  XtManageChild(frame);
  XtVaSetValues(main, XmNmenuBar, bar, XmNworkWindow, frame, nullptr);
  XtManageChild(main);
  wid[top] = form;
}

}  // namespace

void qqdini(int *id, const char *copt, const int *lang) {
  *id = -1;
  const int j = jwgind("VERT+HORI+FORM", 3, copt, "WGINI");
  if (j == 0) return;
  const bool nested = iwgini == 1;
  if (nested) {
    if (nlevel >= kMaxLevels) {
      std::printf(">>>> Too many nested widgets!\n");
      return;
    }
    // Nested sessions start after the records of the level that runs them;
    // a level whose window is not shown yet keeps all of its records.
    // The new level's top container needs a slot of its own.
    if ((irun[nlevel - 1] ? nwids[nlevel - 1] : nwid) >= kMaxWidgets) {
      std::printf(">>>> Too many widgets in WGINI!\n");
      return;
    }
    // A level whose window is not shown yet keeps its extent for the size
    // its window gets once the nested level is done.
    if (!irun[nlevel - 1]) {
      nwids[nlevel - 1] = nwid;
      nxmaxs[nlevel - 1] = nxmax;
      nymaxs[nlevel - 1] = nymax;
    }
    qqdfree(nwids[nlevel - 1]);
    nwid = nwids[nlevel - 1];
    ++nlevel;
  } else {
    if (iwgini == 2) qqdfree(0);
    nwid = 0;
    nlevel = 1;
  }
  ilang = *lang;

  static constexpr Layout kLayouts[3] = {kVert, kHori, kForm};
  const int top = qqdnew(kTop, 0);
  Record &r = widgts[top];
  r.layout = kLayouts[j - 1];
  ipidx[nlevel - 1] = top;
  ifilop[nlevel - 1] = 0;
  ilp[nlevel - 1] = 0;
  irun[nlevel - 1] = 0;
  *id = top + 1;

  // A nested level keeps the mode of the session that runs it.
  if (!nested) {
    const int before_window = 0;
    qqdixt(&iwgmod, &before_window);
  }
  iwgini = 1;
  iwgusr = 1;
  if (ixwin == 0) return;

  int *g = r.geom;
  if (iposop) {
    g[kGx] = nxpos;
    g[kGy] = nypos;
  } else if (nlevel == 1) {
    g[kGx] = g[kGy] = 0;
  } else {
    const int *pg = widgts[ipidx[nlevel - 2]].geom;
    g[kGx] = static_cast<int>(pg[kGx] + static_cast<long long>(nxmaxs[nlevel - 2]) * 3 / 4);
    g[kGy] = static_cast<int>(pg[kGy] + static_cast<long long>(nymaxs[nlevel - 2]) * 2 / 3);
  }
  r.fixed = isizop ? 1 : 0;
  nxmax = nymax = 0;
  make_window(nlevel, top, g[kGx], g[kGy]);
  g[kGw] = qqdsat(isizop ? static_cast<long long>(nwidth) - 2LL * n_left : static_cast<long long>(ndchar) * nwchar);
  g[kGh] = 0;
  g[kGcx] = r.layout == kForm ? 0 : n_left;
  g[kGcy] = r.layout == kForm ? 0 : n_top;
}

void qqdfin(int *n) {
  // Only a level that is being built can be shown; a second wgfin of a
  // level whose loop runs would destroy its window twice.
  if (iwgini != 1 || nlevel < 1 || irun[nlevel - 1]) {
    std::printf(">>>> No call to WGINI before in WGFIN!\n");
    *n = -1;
    return;
  }
  const int level = nlevel;
  nwids[level - 1] = nwid;
  if (ixwin == 1) {
    const int top = ipidx[level - 1];
    const Record &t = widgts[top];
    if (!t.fixed) {
      if (t.layout != kForm) {
        nxmax += n_left;
        nymax += n_top;
      }
      XtVaSetValues(wid[top], XmNwidth, qqddim(nxmax), XmNheight, qqddim(nymax), nullptr);
    }
    nxmaxs[level - 1] = nxmax;
    nymaxs[level - 1] = nymax;
    XtRealizeWidget(app[level - 1]);
    irun[level - 1] = 1;
    while (!ilp[level - 1]) qqdevent();
    irun[level - 1] = 0;
    nlevel = level - 1;
    // The records whose widgets go with the window keep their values but
    // no widget: a later level with the same number, opened before the
    // outer window is shown, does not take them for its own.
    for (int i = 0; i < nwid; ++i) {
      for (Widget w = wid[i]; w; w = XtParent(w)) {
        if (w != app[level - 1]) continue;
        wid[i] = nullptr;
        widgts[i].level = kGone;
        break;
      }
    }
    // Inside a callback Xt destroys the window only when the callback
    // returns; taken off the screen now, a finished nested dialog does not
    // linger while the callback goes on.
    XtUnmapWidget(app[level - 1]);
    XtDestroyWidget(app[level - 1]);
    app[level - 1] = nullptr;
    XFlush(display);
    iposop = 0;
    isizop = 0;
    if (nlevel > 0) {
      nxmax = nxmaxs[nlevel - 1];
      nymax = nymaxs[nlevel - 1];
      iwgusr = 2;
      *n = nwid;
      return;
    }
  }
  iwgini = 2;
  iwgusr = 2;
  *n = nwid;
}

void qqdcb2(Widget, XtPointer level, XtPointer) {
  for (int i = 0; i < nwid; ++i) {
    Record &r = widgts[i];
    if (r.level > nlevel || !wid[i]) continue;
    if ((r.type == kText || r.type == kFile) && r.text) {
      char *s = XmTextFieldGetString(wid[i]);
      qqcopy(r.text, s, kTextLen);
      XtFree(s);
    } else if (r.type == kScale) {
      int v = 0;
      XmScaleGetValue(wid[i], &v);
      r.xval = static_cast<float>(v / std::pow(10.0, r.ival2 > 0 ? r.ival2 : 0));
    }
  }
  const int from = static_cast<int>(reinterpret_cast<intptr_t>(level));
  for (int l = from < 1 ? 1 : from; l <= nlevel; ++l) ilp[l - 1] = 1;
}

void qqdcb1(Widget, XtPointer, XtPointer) { std::exit(0); }

}  // namespace wg

int wgini(const char *copt) {
  if (jqqnul(copt, "wgini") != 0) return -1;
  int id;
  const int lang = 1;
  wg::qqdini(&id, copt, &lang);
  return id;
}

int wgfin(void) {
  int n;
  wg::qqdfin(&n);
  return n;
}
