// Labels, toggle buttons, push buttons, command buttons, OK and Quit.
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/ToggleB.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

namespace {

// Indexed by the align argument of labelled, so only 0 (beginning), 1 (centre) and 2 (end) are
// valid there.
constexpr unsigned char kAlign[3] = {XmALIGNMENT_BEGINNING, XmALIGNMENT_CENTER, XmALIGNMENT_END};

// Creates the Motif widget of a leaf with a label text.
// align < 0 keeps the toolkit's alignment; set >= 0 sets a toggle button.
Widget labelled(int index, int height, const char *label, const char *name, WidgetClass cls,
                int align = -1, int set = -1) {
  // Creates a leaf in a fixed order: place it, build the label string, collect the resources,
  // close the argument list, then create the widget. The XmString is freed only after qqdmake,
  // because the argument list refers to it until then.
  qqdplace(index, height);
  XmString s = qqdstr(label);
  qqdarg(XmNlabelString, reinterpret_cast<XtArgVal>(s));
  if (align >= 0) qqdarg(XmNalignment, kAlign[align]);
  if (set >= 0) qqdarg(XmNset, set ? XmSET : XmUNSET);
  qqdfarg();
  Widget w = qqdmake(index, name, cls);
  XmStringFree(s);
  return w;
}

// A toggle's value change: ival is stored as 0 or 1 before qqdcall, so the program's callback
// already sees the new state.
void qqdcb4(Widget w, XtPointer client, XtPointer call) {
  const int i = qqdwho(w, client, kToggle);
  if (i < 0) return;
  widgts[i].ival = static_cast<XmToggleButtonCallbackStruct *>(call)->set ? 1 : 0;
  qqdcall(i);
}

// Output still buffered in the program is flushed first, so that it appears before anything the
// command prints.
void run_command(Widget w, XtPointer client, XtPointer) {
  const int i = qqdwho(w, client, kCommand);
  if (i < 0 || !widgts[i].text) return;
  std::fflush(nullptr);
  // The dialog waits until the command has finished.
  (void)!std::system(widgts[i].text);
}

}  // namespace

// Activation of a push button, a menu entry, or Return in a text or file
// field: the program's callback.
void qqdcb14(Widget w, XtPointer client, XtPointer) {
  // The first of the types whose record matches the widget gets its callback; the types are tried
  // in this order.
  static constexpr int kTypes[] = {kPush, kEntry, kText, kFile};
  for (int type : kTypes) {
    const int i = qqdwho(w, client, type);
    if (i >= 0) {
      qqdcall(i);
      return;
    }
  }
}

void qqdlab(int *id, const int *ip, const char *clab) {
  const char *text = clab ? clab : "";
  // Identifiers are the record index plus one, and -1 when no leaf could be made.
  const int i = qqdleaf(*ip, kLabel, "WGLAB");
  *id = i < 0 ? -1 : i + 1;
  if (i < 0) return;
  // Without a window the label is only printed.
  if (ixwin == 0) {
    std::printf("\n%s\n", text);
    return;
  }
  // Heights come in quarters of nhchar, truncated. For example, nhchar 22 gives q = 5, so an empty
  // label gets 15 and a label with text gets 25.
  const int q = nhchar / 4;
  labelled(i, trmlen(text) == 0 ? 3 * q : 5 * q, text, "Label", xmLabelWidgetClass, ilabjs);
}

void qqdbut(int *id, const int *ip, const char *clab, const int *ival) {
  const char *text = clab ? clab : "";
  const int i = qqdleaf(*ip, kToggle, "WGBUT");
  *id = i < 0 ? -1 : i + 1;
  if (i < 0) return;
  Record &r = widgts[i];
  // Any nonzero value counts as set. Without a window, qqdyes decides the final value from the
  // text and this start value.
  r.ival = *ival != 0 ? 1 : 0;
  if (ixwin == 0) {
    r.ival = qqdyes(text, r.ival);
    return;
  }
  Widget w = labelled(i, 6 * (nhchar / 4), text, "Toggle", xmToggleButtonWidgetClass, ibutjs, r.ival);
  XtAddCallback(w, XmNvalueChangedCallback, qqdcb4, qqdcli(i));
}

void qqdpbut(int *id, const int *ip, const char *clab) {
  const int i = qqdleaf(*ip, kPush, "WGPBUT");
  *id = i < 0 ? -1 : i + 1;
  if (i < 0 || ixwin == 0) return;
  Widget w = labelled(i, 7 * (nhchar / 4), clab, "PBUTTON", xmPushButtonWidgetClass);
  XtAddCallback(w, XmNactivateCallback, qqdcb14, qqdcli(i));
}

void qqdcmd(int *id, const int *ip, const char *clab, const char *ccmd) {
  // The command is kept whole: a shortened command would run something else.
  const char *command = ccmd ? ccmd : "";
  // The leaf reserves strlen + 1 bytes, so the strcpy below fits the command together with its
  // terminating zero.
  const int i = qqdleaf(*ip, kCommand, "WGCMD", std::strlen(command) + 1);
  *id = i < 0 ? -1 : i + 1;
  if (i < 0) return;
  std::strcpy(widgts[i].text, command);
  if (ixwin == 0) return;
  Widget w = labelled(i, 0, clab, "PBUTTON", xmPushButtonWidgetClass);
  XtAddCallback(w, XmNactivateCallback, run_command, qqdcli(i));
}

void qqdok(int *id, const int *ip) {
  const int i = qqdleaf(*ip, kOk, "WGOK");
  *id = i < 0 ? -1 : i + 1;
  if (i < 0 || ixwin == 0) return;
  Widget w = labelled(i, 7 * (nhchar / 4), "OK", "OK", xmPushButtonWidgetClass);
  // The current nlevel travels to qqdcb2 as client data, widened through intptr_t to fit a
  // pointer.
  XtAddCallback(w, XmNactivateCallback, qqdcb2, reinterpret_cast<XtPointer>(static_cast<intptr_t>(nlevel)));
}

void qqdquit(int *id, const int *ip) {
  const int i = qqdleaf(*ip, kQuit, "WGQUIT");
  *id = i < 0 ? -1 : i + 1;
  if (i < 0 || ixwin == 0) return;
  Widget w = labelled(i, 7 * (nhchar / 4), "Quit", "QUIT", xmPushButtonWidgetClass);
  XtAddCallback(w, XmNactivateCallback, qqdcb1, nullptr);
}

}  // namespace wg

using namespace wg;

// The C entry points check their strings with jqqnuls, then pass every argument by address to the
// shared qqd routines.
int wglab(int ip, const char *clab) {
  if (jqqnuls("wglab", clab) != 0) return -1;
  int id;
  qqdlab(&id, &ip, clab);
  return id;
}

int wgbut(int ip, const char *clab, int ival) {
  if (jqqnuls("wgbut", clab) != 0) return -1;
  int id;
  qqdbut(&id, &ip, clab, &ival);
  return id;
}

int wgpbut(int ip, const char *clab) {
  if (jqqnuls("wgpbut", clab) != 0) return -1;
  int id;
  qqdpbut(&id, &ip, clab);
  return id;
}

int wgcmd(int ip, const char *clab, const char *ccmd) {
  if (jqqnuls("wgcmd", clab, ccmd) != 0) return -1;
  int id;
  qqdcmd(&id, &ip, clab, ccmd);
  return id;
}

// OK and Quit take no string, so they have no null check.
int wgok(int ip) {
  int id;
  qqdok(&id, &ip);
  return id;
}

int wgquit(int ip) {
  int id;
  qqdquit(&id, &ip);
  return id;
}
