// Text fields, labelled text fields and file-name fields with the level's
// "File" menu and its file selector.
#include <Xm/CascadeB.h>
#include <Xm/DialogS.h>
#include <Xm/FileSB.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

namespace {

// The text field of record index, its arguments begun; Return calls the
// program's callback.
Widget text_field(int index, bool font) {
  // Appends to the arguments the caller has begun. The field starts out showing the record's text
  // buffer.
  qqdarg(XmNvalue, reinterpret_cast<XtArgVal>(widgts[index].text));
  if (font) qqdfarg();
  Widget w = qqdmake(index, "TextField", xmTextFieldWidgetClass);
  // Return in the field passes the record index to qqdcb14 as client data.
  XtAddCallback(w, XmNactivateCallback, qqdcb14, qqdcli(index));
  return w;
}

// The file record behind a file selector's or menu entry's client data.
int file_record(XtPointer client) {
  const intptr_t i = reinterpret_cast<intptr_t>(client);
  // A slot reused for another type, or one without a text buffer or widget, gives -1, so a stale
  // menu entry or selector does nothing.
  if (i < 0 || i >= nwid || widgts[i].type != kFile || !widgts[i].text || !wid[i]) return -1;
  return static_cast<int>(i);
}

// Text of a compound string the toolkit made, whatever its tag.
void copy_xmstring(char *dst, XmString s, int max) {
  // A null string gives an empty text. XtFree does nothing with null.
  char *text = s ? static_cast<char *>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT,
                                                        nullptr, 0, XmOUTPUT_ALL))
                 : nullptr;
  qqcopy(dst, text ? text : "", max);
  XtFree(text);
}

// Cancel destroys the dialog shell, which takes the box with it.
void qqdcb8(Widget box, XtPointer, XtPointer) { XtDestroyWidget(XtParent(box)); }

// OK stores the chosen file and the mask shown, so the next selector opens with that mask. It then
// updates the field with the cursor at its end.
void qqdcb7(Widget box, XtPointer client, XtPointer call) {
  const int i = file_record(client);
  if (i >= 0) {
    const auto *cbs = static_cast<XmFileSelectionBoxCallbackStruct *>(call);
    Record &r = widgts[i];
    copy_xmstring(r.text, cbs->value, kTextLen);
    copy_xmstring(r.mask, cbs->mask, kMaskLen);
    XmTextFieldSetString(wid[i], r.text);
    XmTextFieldSetInsertionPosition(wid[i], static_cast<XmTextPosition>(std::strlen(r.text)));
  }
  // The dialog is destroyed even for an unknown record. The program's callback runs only after the
  // dialog is gone.
  XtDestroyWidget(XtParent(box));
  if (i >= 0) qqdcall(i);
}

// The file selector of a file field; it does not stop the level's loop.
void qqdcb6(Widget, XtPointer client, XtPointer) {
  const int i = file_record(client);
  if (i < 0) return;
  const Record &r = widgts[i];
  // The dialog is parented to the window of the record's level; an out-of-range level falls back
  // to the current one.
  const int level = r.level >= 1 && r.level <= nlevel ? r.level : nlevel;
  // args is shared by every creator, so each widget's list starts from zero.
  nargs = 0;
  qqdarg(XmNx, 300);
  qqdarg(XmNy, 300);
  qqdarg(XmNtitle, reinterpret_cast<XtArgVal>(ctitle));
  Widget shell = XmCreateDialogShell(app[level - 1], const_cast<char *>("FileSelect_popup"), args,
                                     static_cast<Cardinal>(nargs));
  XmString mask = qqdstr(r.mask);
  nargs = 0;
  qqdarg(XmNdirMask, reinterpret_cast<XtArgVal>(mask));
  qqdarg(XmNdefaultPosition, False);
  qqdarg(XmNborderWidth, 1);
  qqdfarg();
  Widget box = XmCreateFileSelectionBox(shell, const_cast<char *>("FileSelect"), args,
                                        static_cast<Cardinal>(nargs));
  XmStringFree(mask);
  // OK gets the same client data, so qqdcb7 resolves the same record.
  XtAddCallback(box, XmNokCallback, qqdcb7, client);
  XtAddCallback(box, XmNcancelCallback, qqdcb8, nullptr);
  XtManageChild(box);
}

}  // namespace

// The ID is index + 1, or -1 on failure. In terminal mode the text is asked for on standard input
// and no widget is made.
void qqdtxt(int *id, const int *ip, const char *cstr) {
  const int i = qqdleaf(*ip, kText, "WGTXT", kTextLen + 1);
  *id = i < 0 ? -1 : i + 1;
  if (i < 0) return;
  Record &r = widgts[i];
  qqcopy(r.text, cstr, kTextLen);
  if (ixwin == 0) {
    qqdask(r.text, kTextLen, kAnswerLen, nullptr);
    return;
  }
  // The height is 9 quarters of nhchar, divided first: nhchar 18 gives 4 × 9 = 36.
  qqdplace(i, 9 * (nhchar / 4));
  text_field(i, true);
}

void qqdltxt(int *id, const int *ip, const char *clab, const char *cstr, const int *iper) {
  const char *label = clab ? clab : "";
  const int i = qqdleaf(*ip, kText, "WGLTXT", kTextLen + 1);
  *id = i < 0 ? -1 : i + 1;
  if (i < 0) return;
  Record &r = widgts[i];
  qqcopy(r.text, cstr, kTextLen);
  if (ixwin == 0) {
    qqdask(r.text, kTextLen, kAnswerLen, label);
    return;
  }
  // One row: the label on the left, the field taking iper per cent of the
  // row at its right end.
  Record &p = widgts[r.parent];
  // In a form the row is placed from the parent's origin. Otherwise it is placed at the parent's
  // current position, after that position has been advanced past earlier widgets.
  const bool form = p.layout == kForm;
  int x, y;
  long long row;
  if (form) {
    qqdorg(r.parent, x, y);
    x += nxpos;
    y += nypos;
    row = nwidth;
  } else {
    // Like every other widget, the row goes below a container made
    // before it, not over it.
    qqdadv(r.parent, i, false);
    x = p.geom[kGcx];
    y = p.geom[kGcy];
    row = p.geom[kGw];
  }
  // The left edge adds nxmrg[0] and the top adds nxmrg[1].
  const long long left = static_cast<long long>(x) + nxmrg[0];
  const long long top = static_cast<long long>(y) + nxmrg[1];
  // With row 400 and iper 60, the field is 240 wide and the label 160. The field starts at left +
  // 160, so it ends at the row's right end. Both widths round down, so iper 33 with row 10 gives 3
  // and 6, which leaves a gap of 1.
  const long long field_w = *iper * row / 100;
  const long long label_w = (100LL - *iper) * row / 100;
  const int q = nhchar / 4;

  nargs = 0;
  // Positions are clamped to the 16-bit range and widths to 0 to 32767 before they reach the
  // toolkit.
  qqdarg(XmNx, qqdxy(static_cast<int>(std::clamp(left, -32768LL, 32767LL))));
  qqdarg(XmNy, qqdxy(static_cast<int>(std::clamp(top, -32768LL, 32767LL))));
  qqdarg(XmNwidth, qqddim(static_cast<int>(std::clamp(label_w, 0LL, 32767LL))));
  // Heights are set only outside a form: 5 quarters of nhchar for the label and 9 quarters for the
  // field.
  if (!form) qqdarg(XmNheight, qqddim(5 * q));
  XmString s = qqdstr(label);
  qqdarg(XmNlabelString, reinterpret_cast<XtArgVal>(s));
  qqdarg(XmNalignment, XmALIGNMENT_BEGINNING);
  qqdfarg();
  XtCreateManagedWidget("Label", xmLabelWidgetClass, wid[r.parent], args, static_cast<Cardinal>(nargs));
  XmStringFree(s);

  nargs = 0;
  qqdarg(XmNx, qqdxy(static_cast<int>(std::clamp(left + row - field_w, -32768LL, 32767LL))));
  qqdarg(XmNy, qqdxy(static_cast<int>(std::clamp(top, -32768LL, 32767LL))));
  qqdarg(XmNwidth, qqddim(static_cast<int>(std::clamp(field_w, 0LL, 32767LL))));
  if (!form) qqdarg(XmNheight, qqddim(9 * q));
  text_field(i, true);
}

void qqdfil(int *id, const int *ip, const char *clab, const char *cfil, const char *cmask) {
  // Needs both a text and a mask buffer, so the selector can remember its mask.
  const int i = qqdleaf(*ip, kFile, "WGFIL", kTextLen + 1, kMaskLen + 1);
  *id = i < 0 ? -1 : i + 1;
  if (i < 0) return;
  Record &r = widgts[i];
  qqcopy(r.text, cfil, kTextLen);
  qqdmsk(r.mask, cmask);
  if (ixwin == 0) {
    qqdask(r.text, kTextLen, kAnswerLen, nullptr);
    return;
  }
  const int level = nlevel;
  // Each level gets one File menu, made with the first file field. Later fields add entries to the
  // stored pane.
  if (!ifilop[level - 1]) {
    Widget pane = XmCreatePulldownMenu(menu_bar[level - 1], const_cast<char *>("menu_pane"), nullptr, 0);
    nargs = 0;
    qqdarg(XmNsubMenuId, reinterpret_cast<XtArgVal>(pane));
    qqdfarg();
    Widget cascade = XmCreateCascadeButton(menu_bar[level - 1], const_cast<char *>("File"), args,
                                           static_cast<Cardinal>(nargs));
    XtManageChild(cascade);
    menu_pane[level - 1] = pane;
    ifilop[level - 1] = 1;
  }
  nargs = 0;
  qqdfarg();
  // The entry is named by the label. Activating it opens the selector for this record.
  Widget entry = XmCreatePushButton(menu_pane[level - 1], const_cast<char *>(clab ? clab : ""), args,
                                    static_cast<Cardinal>(nargs));
  XtManageChild(entry);
  XtAddCallback(entry, XmNactivateCallback, qqdcb6, qqdcli(i));

  qqdplace(i, 9 * (nhchar / 4));
  text_field(i, false);
}

}  // namespace wg

using namespace wg;

// A null string is refused before any widget is made. The result is the ID, or -1.
int wgtxt(int ip, const char *cstr) {
  if (jqqnul(cstr, "wgtxt") != 0) return -1;
  int id;
  qqdtxt(&id, &ip, cstr);
  return id;
}

int wgltxt(int ip, const char *clab, const char *cstr, int iper) {
  // Every string argument is checked for null.
  if (jqqnuls("wgltxt", clab, cstr) != 0) return -1;
  int id;
  qqdltxt(&id, &ip, clab, cstr, &iper);
  return id;
}

int wgfil(int ip, const char *clab, const char *cfil, const char *cmask) {
  if (jqqnuls("wgfil", clab, cfil, cmask) != 0) return -1;
  int id;
  qqdfil(&id, &ip, clab, cfil, cmask);
  return id;
}
