// The window queries a program may call on any device: the current window's
// number, whether a display can be reached, the screen's depth, and the
// identifiers it exchanges with the window driver (getxid, setxid). They
// live in libvelf90 itself, so that they answer as without a display when
// the window module cannot be loaded (the driver's parts, qqwchk, qqwxid
// and qqwext, reach the module through xmodule/forward.cpp).
#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/x11.h"
#include "velkor.h"

int winid() {
  chkini("winid");
  return g_ivray.cur_window;
}

const char *getdsp() {
  static char text[5];
  int ok = 0;
  qqwchk(&ok);
  qqcopy(text, ok == 1 ? "XWIN" : "NOXW", 4);
  return text;
}

int getxid(const char *kind) {
  chkini("getxid");
  const int k = jqqind("WIND+SCRE+PIXM", 3, kind);
  if (k == 0) return -1;
  int which = k - 1, id = -1;
  qqwxid(&which, &id);
  return id;
}

void setxid(int id, const char *kind) {
  if (jqqlev(0, 0, "setxid") != 0) return;
  const int k = jqqind("WIND+PIXM", 2, kind);
  if (k == 0) return;
  int which = k;
  qqwext(&which, &id);
}

int getbpp() {
  chkini("getbpp");
  return g_ivray.device <= 100 ? g_ivray.bits_per_pixel : 8;
}
