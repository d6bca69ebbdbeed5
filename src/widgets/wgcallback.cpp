// The program's callbacks, the message box over a running dialog and the
// help box of a window's menu bar.
#include <Xm/MessageB.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

char *chelp = nullptr;

long long ievent = 0;

void qqdevent() {
  XEvent event;
  XtAppNextEvent(app_context, &event);
  ++ievent;
  XtDispatchEvent(&event);
}

// A callback that selects in its own list (swglis notifies) would call
// itself without end: while a widget's callback runs, an event of that
// widget that no event loop brought in the meantime (the program's own
// setter inside the callback) stores its value but does not call the
// callback again. The user's own actions in a nested dialog still do.
void qqdcall(int index) {
  Record &r = widgts[index];
  if (!r.callback || (r.calling && r.call_event == ievent)) return;
  const Callback routine = r.callback;
  const intptr_t data = r.data;
  const std::uint8_t was_calling = r.calling;
  const long long was_event = r.call_event;
  r.calling = 1;
  r.call_event = ievent;
  int id = index + 1;
  if (ilang == 1)
    reinterpret_cast<void (*)(int, intptr_t)>(routine)(id, data);
  else  // Fortran programs take the identifier by reference.
    reinterpret_cast<void (*)(int *, intptr_t)>(routine)(&id, data);
  widgts[index].calling = was_calling;
  widgts[index].call_event = was_event;
}

void qqdacb(const int *id, Callback routine, const intptr_t *data) {
  if (iwgini != 1) {
    std::printf(">>>> No call to WGINI before in SWGCB!\n");
    return;
  }
  const int i = qqdidx(*id);
  if (qqdcid(i, "SWGCB")) return;
  switch (widgts[i].type) {
    case kTop:
    case kBase:
      std::printf(">>>> Callbacks cannot be defined for Parent widgets\n");
      return;
    case kLabel:
      std::printf(">>>> Callbacks cannot be defined for Label widgets\n");
      return;
    case kScale:
      std::printf(">>>> Callbacks cannot be defined for Scale widgets\n");
      return;
    case kBoxToggle:  // a radio box's toggle is no widget of the program's
      std::printf("<<<< Not allowed widget ID in SWGCB!\n");
      return;
    default:
      break;
  }
  widgts[i].callback = routine;
  widgts[i].data = *data;
}

char *qqdnln(const char *text) {
  const char *t = text_or_empty(text);
  const std::size_t n = std::strlen(t);
  char *copy = static_cast<char *>(std::malloc(n + 1));
  if (!copy) return nullptr;
  for (std::size_t k = 0; k <= n; ++k) copy[k] = t[k] == inewln && t[k] != '\0' ? '\n' : t[k];
  return copy;
}

void qqdhlp(const char *text) {
  char *copy = qqdnln(text);
  if (!copy) {
    std::printf(">>>> Not enough memory in SWGHLP\n");
    return;
  }
  std::free(chelp);
  chelp = copy;
}

namespace {

// An XmMessageDialog "helpbox" in parent: the title, Close and the text,
// no Cancel and Help; modeless, gone once closed.
void help_box(Widget parent, const char *text) {
  nargs = 0;
  qqdarg(XmNtitle, reinterpret_cast<XtArgVal>(ctitle[0] != '\0' ? ctitle : " "));
  XmString close = qqdstr("Close");
  XmString message = qqdstr(text);
  qqdarg(XmNokLabelString, reinterpret_cast<XtArgVal>(close));
  qqdarg(XmNmessageString, reinterpret_cast<XtArgVal>(message));
  qqdfarg();
  Widget box = XmCreateMessageDialog(parent, const_cast<char *>("helpbox"), args, static_cast<Cardinal>(nargs));
  XmStringFree(close);
  XmStringFree(message);
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  // Closing it (Close or the window manager) releases it.
  XtAddCallback(box, XmNunmapCallback, [](Widget b, XtPointer, XtPointer) { XtDestroyWidget(XtParent(b)); },
                nullptr);
  XtManageChild(box);
}

}  // namespace

void qqdmsg(const char *text) {
  if (qqdcip(0, "MSGBOX")) return;
  const char *t = text_or_empty(text);
  if (ixwin == 0) {
    std::printf("%s\n", t);
    return;
  }
  help_box(wid[ipidx[0]], t);
}

void qqdcb3(Widget w, XtPointer, XtPointer) { help_box(w, chelp ? chelp : ""); }

}  // namespace wg

using namespace wg;

void swgcb(int id, void (*routine)(int, intptr_t), intptr_t data) {
  qqdacb(&id, reinterpret_cast<Callback>(routine), &data);
}

void msgbox(const char *cstr) {
  if (jqqnul(cstr, "msgbox") == 0) qqdmsg(cstr);
}

void swghlp(const char *cstr) {
  if (jqqnul(cstr, "swghlp") == 0) qqdhlp(cstr);
}
