// One-shot dialogs: a message, a yes/no question, a file, an item of a list
// or a text, each in a window of its own with its own event loop, outside
// the building of a dialog session. Closing the window through the window
// manager or with Escape answers as Cancel (No): the default stays.
// A callback of a running session may show one while another waits; each
// window has its own loop and answer, so that answering one never ends
// another.
#include <Xm/DialogS.h>
#include <Xm/FileSB.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/Protocols.h>
#include <Xm/SelectioB.h>
#include <Xm/TextF.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

namespace {

constexpr int kFileLen = 60;   // result of dwgfil
constexpr int kFileAnswer = 99;  // terminal answer of dwgfil

char cfil[kFileLen + 1];
char ctxt[kTextLen + 1];

// The loop of one window: whether it has ended, and what its buttons
// answered (dwgbut: 1 Yes; the others: 1 when OK gave a text).
struct Loop {
  Widget app = nullptr;  // the window's application shell
  bool done = false;
  int answer = 0;
  char text[std::max({kFileLen, kTextLen, kItemLen}) + 1] = {};
};

// The windows waiting, the innermost last.
std::vector<Loop> loops;

// The loop of the window that holds w; none for an event that arrives
// after its window was answered.
Loop *loop_of(Widget w) {
  while (w && XtParent(w)) w = XtParent(w);
  for (Loop &l : loops)
    if (l.app == w) return &l;
  return nullptr;
}

// Refused while a session is being built; 0 when the dialog may run.
int refused(const char *routine) {
  if (iwgusr != 1) return 0;
  std::printf(">>>> %s cannot be used between WGINI and WGFIN!\n", routine);
  return 1;
}

// The display for the current dialog mode; true in X mode.
bool x_mode() {
  const int before_window = 0;
  qqdixt(&iwgmod, &before_window);
  return ixwin == 1;
}

// Text of a compound string the toolkit made, whatever its tag.
void copy_xmstring(char *dst, XmString s, int max) {
  char *text = s ? static_cast<char *>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT,
                                                        nullptr, 0, XmOUTPUT_ALL))
                 : nullptr;
  qqcopy(dst, text ? text : "", max);
  XtFree(text);
}

// The window's loop ends with answer, and text when given.
void finish(Widget w, int answer, XmString text = nullptr, int max = 0) {
  Loop *l = loop_of(w);
  if (!l) return;
  l->answer = answer;
  if (text) copy_xmstring(l->text, text, max);
  l->done = true;
}

void end_loop(Widget w, XtPointer, XtPointer) {
  if (Loop *l = loop_of(w)) l->done = true;
}

void answer(Widget w, XtPointer yes, XtPointer) { finish(w, yes ? 1 : 0); }

// Another client destroyed the dialog's window: the loop ends as Cancel.
void window_gone(Widget w, XtPointer, XEvent *ev, Boolean *) {
  if (ev->type == DestroyNotify && ev->xdestroywindow.window == XtWindow(w)) end_loop(w, nullptr, nullptr);
}

void file_ok(Widget w, XtPointer, XtPointer call) {
  finish(w, 1, static_cast<XmFileSelectionBoxCallbackStruct *>(call)->value, kFileLen);
}

void choice_ok(Widget w, XtPointer, XtPointer call) {
  finish(w, 1, static_cast<XmSelectionBoxCallbackStruct *>(call)->value, kItemLen);
}

void text_ok(Widget w, XtPointer, XtPointer call) {
  finish(w, 1, static_cast<XmSelectionBoxCallbackStruct *>(call)->value, kTextLen);
}

// The application shell of a one-shot dialog and its dialog shell at
// (x, y); the window manager's close, or another client destroying the
// window, ends the loop like Cancel.
struct Window {
  Widget app = nullptr;
  Widget shell = nullptr;
};

Window open_window(int x, int y) {
  Window win;
  win.app = XtAppCreateShell(ctitle, "velkor", applicationShellWidgetClass, display, nullptr, 0);
  loops.push_back(Loop{win.app});
  const int after_shell = 1;
  qqdixt(&iwgmod, &after_shell);
  nargs = 0;
  qqdarg(XmNx, x);
  qqdarg(XmNy, y);
  qqdarg(XmNtitle, reinterpret_cast<XtArgVal>(ctitle));
  qqdarg(XmNdeleteResponse, XmDO_NOTHING);
  win.shell = XmCreateDialogShell(win.app, const_cast<char *>("dialog_popup"), args, static_cast<Cardinal>(nargs));
  const Atom close = XmInternAtom(display, const_cast<char *>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(win.shell, close, end_loop, nullptr);
  XtAddEventHandler(win.shell, StructureNotifyMask, False, window_gone, nullptr);
  return win;
}

// Shows box and takes the events until the window's loop ends; returns
// the loop. A box that leaves the screen in any other way (Escape unmanages
// it, also where its Cancel button was removed) ends the loop as Cancel
// does, so that the program never waits for a window that is gone.
Loop run_window(const Window &win, Widget box) {
  XtAddCallback(box, XmNunmapCallback, end_loop, nullptr);
  XtManageChild(box);
  const auto ended = [&] {
    const Loop *l = loop_of(win.app);
    return !l || l->done;
  };
  while (!ended()) qqdevent();
  Loop result;
  const auto at = std::find_if(loops.begin(), loops.end(), [&](const Loop &l) { return l.app == win.app; });
  if (at != loops.end()) {
    result = *at;
    loops.erase(at);
  }
  XtDestroyWidget(win.app);
  XFlush(display);
  return result;
}

// Arguments every box starts with.
void box_args() {
  nargs = 0;
  qqdarg(XmNdefaultPosition, False);
  qqdfarg();
}

// A message box "Message" with text; the OK label when yes is given, the
// Cancel button labelled no or removed.
Loop message_box(const char *text, const char *yes, const char *no) {
  char *lines = qqdnln(text);
  const Window win = open_window(400, 450);
  box_args();
  XmString message = qqdstr(lines ? lines : text_or_empty(text));
  XmString ok = yes ? qqdstr(yes) : nullptr;
  XmString cancel = no ? qqdstr(no) : nullptr;
  qqdarg(XmNmessageString, reinterpret_cast<XtArgVal>(message));
  if (ok) qqdarg(XmNokLabelString, reinterpret_cast<XtArgVal>(ok));
  if (cancel) qqdarg(XmNcancelLabelString, reinterpret_cast<XtArgVal>(cancel));
  Widget box = XmCreateMessageBox(win.shell, const_cast<char *>("Message"), args, static_cast<Cardinal>(nargs));
  XmStringFree(message);
  if (ok) XmStringFree(ok);
  if (cancel) XmStringFree(cancel);
  std::free(lines);
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  if (no) {
    XtAddCallback(box, XmNokCallback, answer, reinterpret_cast<XtPointer>(1));
    XtAddCallback(box, XmNcancelCallback, answer, nullptr);
  } else {
    XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
    XtAddCallback(box, XmNokCallback, end_loop, nullptr);
  }
  return run_window(win, box);
}

// Terminal prompt of dwgfil and dwgtxt: the title, then the default.
void ask_text(const char *title, char *text, int max, int answer_len) {
  std::printf("\n%s\n", title);
  qqdask(text, max, answer_len, nullptr);
}

}  // namespace

void qqddms(const char *cstr) {
  if (refused("DWGMSG")) return;
  if (!x_mode()) {
    char *lines = qqdnln(cstr);
    std::printf("%s\n", lines ? lines : text_or_empty(cstr));
    std::free(lines);
    return;
  }
  message_box(cstr, nullptr, nullptr);
}

void qqddbt(const char *cstr, int *ival) {
  *ival = 0;
  if (refused("DWGBUT")) return;
  if (!x_mode()) {
    char *lines = qqdnln(cstr);
    // At the end of input the answer is No.
    *ival = qqdyes(lines ? lines : text_or_empty(cstr), 0);
    std::free(lines);
    return;
  }
  *ival = message_box(cstr, "Yes", "No").answer;
}

const char *qqddfl(const char *clab, const char *cfile, const char *cmask) {
  qqcopy(cfil, text_or_empty(cfile), kFileLen);
  if (refused("DWGFIL")) return cfil;
  const char *title = text_or_empty(clab);
  if (!x_mode()) {
    ask_text(title, cfil, kFileLen, kFileAnswer);
    return cfil;
  }
  const Window win = open_window(300, 300);
  box_args();
  char pattern[kMaskLen + 1];
  qqdmsk(pattern, cmask);
  XmString mask = qqdstr(pattern);
  XmString label = qqdstr(title);
  qqdarg(XmNdirMask, reinterpret_cast<XtArgVal>(mask));
  qqdarg(XmNselectionLabelString, reinterpret_cast<XtArgVal>(label));
  qqdarg(XmNborderWidth, 1);
  Widget box = XmCreateFileSelectionBox(win.shell, const_cast<char *>("FileSelect"), args,
                                        static_cast<Cardinal>(nargs));
  XmStringFree(mask);
  XmStringFree(label);
  XtAddCallback(box, XmNokCallback, file_ok, nullptr);
  XtAddCallback(box, XmNcancelCallback, end_loop, nullptr);
  char fallback[kFileLen + 1];
  qqcopy(fallback, cfil, kFileLen);
  const Loop done = run_window(win, box);
  // The result is placed after the loop: a dialog shown meanwhile used the
  // same place.
  qqcopy(cfil, done.answer ? done.text : fallback, kFileLen);
  return cfil;
}

int qqddls(const char *clab, const char *clis, const int *ilis) {
  const char *list = text_or_empty(clis);
  const int n = qqdnls(list);
  const bool in_range = *ilis >= 1 && *ilis <= n;
  if (refused("DWGLIS")) return in_range ? *ilis : 1;
  if (!in_range) std::printf("<<<< Selected list element out of range in DWGLIS!\n");
  const int sel = in_range ? *ilis : 1;
  const char *title = text_or_empty(clab);
  if (!x_mode()) return qqdopt(title, list, sel);

  const Window win = open_window(300, 300);
  box_args();
  const int shown = std::min(n, kListShown);
  static XmString ListItems[kListShown];
  char item[kItemLen + 1];
  const char *at = list;
  XmString preselected = nullptr;
  for (int k = 0; k < shown; ++k) {
    at = at ? qqditm(at, inewln, item, kItemLen) : nullptr;
    ListItems[k] = qqdstr(item);
    if (k + 1 == sel) preselected = qqdstr(item);
  }
  XmString label = qqdstr(title);
  qqdarg(XmNlistItems, reinterpret_cast<XtArgVal>(ListItems));
  qqdarg(XmNlistItemCount, shown);
  qqdarg(XmNselectionLabelString, reinterpret_cast<XtArgVal>(label));
  if (preselected) qqdarg(XmNtextString, reinterpret_cast<XtArgVal>(preselected));
  Widget box = XmCreateSelectionBox(win.shell, const_cast<char *>("List"), args, static_cast<Cardinal>(nargs));
  for (int k = 0; k < shown; ++k) XmStringFree(ListItems[k]);
  XmStringFree(label);
  if (preselected) XmStringFree(preselected);
  for (unsigned char child : {XmDIALOG_APPLY_BUTTON, XmDIALOG_HELP_BUTTON, XmDIALOG_CANCEL_BUTTON})
    XtUnmanageChild(XmSelectionBoxGetChild(box, child));
  XtVaSetValues(XmSelectionBoxGetChild(box, XmDIALOG_TEXT), XmNeditable, False, nullptr);
  // The list shows the preselected item chosen too, so that the arrow keys
  // move on from it.
  if (sel <= shown) XmListSelectPos(XmSelectionBoxGetChild(box, XmDIALOG_LIST), sel, False);
  XtAddCallback(box, XmNokCallback, choice_ok, nullptr);
  const Loop done = run_window(win, box);
  // Closed through the window manager: the preselected item.
  if (!done.answer) return sel;
  at = list;
  for (int k = 1; at; ++k) {
    at = qqditm(at, inewln, item, kItemLen);
    if (std::strcmp(item, done.text) == 0) return k;
  }
  std::printf(">>>> Value doesn't match list elements in DWGLIS!\n");
  return *ilis;
}

const char *qqddtx(const char *clab, const char *cstr) {
  qqcopy(ctxt, text_or_empty(cstr), kTextLen);
  if (refused("DWGTXT")) return ctxt;
  const char *prompt = text_or_empty(clab);
  if (!x_mode()) {
    ask_text(prompt, ctxt, kTextLen, kAnswerLen);
    return ctxt;
  }
  const Window win = open_window(400, 450);
  box_args();
  XmString text = qqdstr(ctxt);
  XmString label = qqdstr(prompt);
  qqdarg(XmNdialogType, XmDIALOG_PROMPT);
  qqdarg(XmNtextString, reinterpret_cast<XtArgVal>(text));
  qqdarg(XmNselectionLabelString, reinterpret_cast<XtArgVal>(label));
  Widget box = XmCreateSelectionBox(win.shell, const_cast<char *>("List"), args, static_cast<Cardinal>(nargs));
  XmStringFree(text);
  XmStringFree(label);
  XtUnmanageChild(XmSelectionBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  XtUnmanageChild(XmSelectionBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  XtAddCallback(box, XmNokCallback, text_ok, nullptr);
  char fallback[kTextLen + 1];
  qqcopy(fallback, ctxt, kTextLen);
  const Loop done = run_window(win, box);
  qqcopy(ctxt, done.answer ? done.text : fallback, kTextLen);
  return ctxt;
}

}  // namespace wg

using namespace wg;

void dwgmsg(const char *cstr) {
  if (jqqnul(cstr, "dwgmsg") == 0) qqddms(cstr);
}

int dwgbut(const char *cstr, int ival) {
  (void)ival;  // the question has no default answer
  if (jqqnul(cstr, "dwgbut") != 0) return 0;
  int answer;
  qqddbt(cstr, &answer);
  return answer;
}

const char *dwgfil(const char *clab, const char *cfil, const char *cmask) {
  if (jqqnuls("dwgfil", clab, cfil, cmask) != 0) return "";
  return qqddfl(clab, cfil, cmask);
}

int dwglis(const char *clab, const char *clis, int ilis) {
  if (jqqnuls("dwglis", clab, clis) != 0) return ilis;
  return qqddls(clab, clis, &ilis);
}

const char *dwgtxt(const char *clab, const char *cstr) {
  if (jqqnuls("dwgtxt", clab, cstr) != 0) return "";
  return qqddtx(clab, cstr);
}
