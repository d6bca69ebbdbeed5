// Pulldown menus of the menu bar and their entries.
#include <Xm/CascadeB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>

#include <cstdio>

#include "core/checks.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

namespace {

// Checks of wgpop and wgapp: an open session, a parent of the given type
// that is still shown, room in the table; 0 when they pass.
int menu_check(int parent, int type, const char *routine, const char *bad_parent) {
  // iwgini is 1 only after WGINI began a session.
  if (iwgini != 1) {
    std::printf(">>>> No call to WGINI before in %s!\n", routine);
    return 1;
  }
  // A menu goes on a top container, an entry on a menu record; a parent that is not live or has
  // another type is refused.
  if (!qqdlive(parent) || widgts[parent].type != type) {
    std::printf("%s\n", bad_parent);
    return 1;
  }
  if (nwid >= kMaxWidgets) {
    std::printf(">>>> Too many widgets in %s!\n", routine);
    return 1;
  }
  return 0;
}

}  // namespace

void qqdpup(int *id, const int *ip, const char *clab) {
  const int parent = qqdidx(*ip);
  *id = -1;
  // On any failed check the ID stays -1 and no record is taken.
  if (menu_check(parent, kTop, "WGPOP", ">>>> Not allowed ID in WGPOP!")) return;
  const int i = qqdnew(kPopup, parent);
  *id = i + 1;
  // Without X only the record is kept, and entries can still be added to it.
  if (ixwin == 0) return;
  Widget bar = menu_bar[nlevel - 1];
  Widget pane = XmCreatePulldownMenu(bar, const_cast<char *>("menu_pane"), nullptr, 0);
  nargs = 0;
  // The cascade button's subMenuId ties it to the pulldown pane, so the button opens the pane.
  qqdarg(XmNsubMenuId, reinterpret_cast<XtArgVal>(pane));
  qqdfarg();
  Widget cascade =
      XmCreateCascadeButton(bar, const_cast<char *>(clab ? clab : ""), args, static_cast<Cardinal>(nargs));
  XtManageChild(cascade);
  // The record keeps the pane and not the cascade button, so that qqdapp creates its entries
  // inside the pane.
  wid[i] = pane;
}

void qqdapp(int *id, const int *ip, const char *clab) {
  const int parent = qqdidx(*ip);
  *id = -1;
  if (menu_check(parent, kPopup, "WGAPP", ">>>> Parent must be in Popup widget WGAPP!")) return;
  const int i = qqdnew(kEntry, parent);
  *id = i + 1;
  if (ixwin == 0) return;
  nargs = 0;
  qqdfarg();
  Widget entry =
      XmCreatePushButton(wid[parent], const_cast<char *>(clab ? clab : ""), args, static_cast<Cardinal>(nargs));
  XtManageChild(entry);
  wid[i] = entry;
  // qqdcli(i) identifies this entry to qqdcb14 when it is activated.
  XtAddCallback(entry, XmNactivateCallback, qqdcb14, qqdcli(i));
}

}  // namespace wg

int wgpop(int ip, const char *clab) {
  // A null label returns -1; the checks inside qqdpup can also leave -1.
  if (jqqnul(clab, "wgpop") != 0) return -1;
  int id;
  wg::qqdpup(&id, &ip, clab);
  return id;
}

int wgapp(int ip, const char *clab) {
  if (jqqnul(clab, "wgapp") != 0) return -1;
  int id;
  wg::qqdapp(&id, &ip, clab);
  return id;
}
