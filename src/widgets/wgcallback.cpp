// Calling the program's callbacks, and the help box of a window's menu bar.
#include <Xm/MessageB.h>

#include "widgets/wgstate.h"

namespace wg {

char *chelp = nullptr;

void qqdcall(int index) {
  const Record &r = widgts[index];
  if (!r.callback) return;
  int id = index + 1;
  if (ilang == 1)
    reinterpret_cast<void (*)(int, int)>(r.callback)(id, r.data);
  else  // Fortran programs take the identifier by reference.
    reinterpret_cast<void (*)(int *, int)>(r.callback)(&id, r.data);
}

void qqdcb3(Widget w, XtPointer, XtPointer) {
  nargs = 0;
  qqdarg(XmNtitle, reinterpret_cast<XtArgVal>(ctitle[0] != '\0' ? ctitle : " "));
  XmString close = qqdstr("Close");
  XmString text = qqdstr(chelp ? chelp : "");
  qqdarg(XmNokLabelString, reinterpret_cast<XtArgVal>(close));
  qqdarg(XmNmessageString, reinterpret_cast<XtArgVal>(text));
  qqdfarg();
  Widget box = XmCreateMessageDialog(w, const_cast<char *>("helpbox"), args, static_cast<Cardinal>(nargs));
  XmStringFree(close);
  XmStringFree(text);
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  XtManageChild(box);
}

}  // namespace wg
