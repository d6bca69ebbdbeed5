// Extra X11 windows beside the main window (opnwin, selwin, clswin), window
// titles, and the driver's side of the identifiers a program exchanges with
// it (qqwxid, qqwext; the user routines are in devices/window_ids.cpp).
//
// Window n (1..5) lives in driver slot n - 1 and opens as if the device code
// were n + 74. The main window is number device - 74, or 1 for XWND (80).
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/x11.h"
#include "devices/x11_state.h"
#include "velkor.h"

namespace {

X11Driver &d = g_x11;

int main_window() { return g_ivray.device == 80 ? 1 : g_ivray.device - 74; }

// Warning 101..103 with the window number in its text.
void window_warning(int n, const char *format, int number) {
  char text[64];
  std::snprintf(text, sizeof text, format, number);
  qqserr(text);
  warnin(n);
}

// The checks of opnwin, selwin and clswin: level, window number, device.
bool window_call(const char *name, int n) {
  if (jqqlev(1, 3, name) != 0) return false;
  if (jqqval(n, 1, 5) != 0) return false;
  if (!qqdcap(kCapWindow)) {
    warnin(56);
    return false;
  }
  return true;
}

// A window change: pending strokes are drawn and the picture shown in the
// window that was current; the drawing colour carries over.
template <typename Change>
void change_window(Change change) {
  const int colour = g_ivray.cur_color;
  dev_state();
  qqwsbf();
  change();
  // The colour selected again in the new window.
  dev_state();
  qqsclr(colour);
}

}  // namespace

// ---- driver operations ----

void qqwsel(int *n) {
  const int s = *n - 1;
  if (!d.idspid || s < 0 || s >= kX11Slots || d.iopnwn[s] == 0) return;
  // The line buffer belongs to the window that was current.
  if (d.iwin >= 0 && d.iopnwn[d.iwin] != 0) {
    int zero = 0, flush = 999;
    qqwdrw(&zero, &zero, &flush);
  }
  d.nray = 0;
  d.iopt = 1;
  x11_make_current(s);
  const int prev = d.iwold;
  if (x11_program_window() || (prev >= 0 && d.ititwn[prev])) return;
  x11_title(prev, "");
  if (!d.ititwn[s]) x11_title(s, " / Working");
}

void qqwcls(int *n) {
  const int s = *n - 1;
  if (!d.idspid || s < 0 || s >= kX11Slots) return;
  int main = d.iwin1;
  qqwsel(&main);
  x11_close_slot(s);  // the program's window and pixmap stay
  d.ititwn[s] = 0;
  d.ctitwn[s][0] = '\0';
  XSync(d.idspid, False);
  qqwque();
}

void qqwtit(const char *title) {
  if (!d.idspid || d.iwin < 0) return;
  const int s = d.iwin;
  qqcopy(d.ctitwn[s], title, kX11TitleLen);
  d.ititwn[s] = 1;
  if (d.iopnwn[s] == 1) XStoreName(d.idspid, d.iwid[s], title);  // the program's window keeps its name
  XFlush(d.idspid);
}

void qqwxid(int *kind, int *id) {
  *id = -1;
  if (d.iopnds == 0 || !d.idspid) return;
  if (*kind == 0) *id = static_cast<int>(d.iwinid);
  if (*kind == 2) *id = static_cast<int>(d.ipixid);
}

void qqwext(int *kind, int *id) {
  if (*kind == 1) {
    d.nwext = static_cast<Window>(static_cast<unsigned>(*id));
    d.iwext = 1;
  } else if (*kind == 2) {
    d.npext = static_cast<Pixmap>(static_cast<unsigned>(*id));
    d.ipext = 1;
  } else {
    d.iwext = 0;
    d.ipext = 0;
  }
}

// ---- user-level routines ----

void opnwin(int n) {
  if (!window_call("opnwin", n)) return;
  if (g_ivray.device == n + 74 || g_control.win_open[n - 1] == 1) {
    window_warning(101, "Window %d is already open", n);
    return;
  }
  change_window([n] {
    // The page as it stands (a turned page is not turned for extra
    // windows); window and winsiz apply to them too.
    int code = n + 74, pw = g_ivray.page_w, ph = g_ivray.page_h;
    qqwopn(&code, &pw, &ph, &g_ivray.win_mode, &g_ivray.win_x, &g_ivray.win_y, &g_ivray.win_w,
           &g_ivray.win_h);
    g_ivray.cur_window = n;
    g_control.win_open[n - 1] = 1;
  });
}

void clswin(int n) {
  if (!window_call("clswin", n)) return;
  if (n == main_window()) {
    window_warning(102, "Window %d cannot be closed", n);
    return;
  }
  if (g_control.win_open[n - 1] != 1) {
    window_warning(103, "Window %d is not open", n);
    return;
  }
  change_window([n] {
    int w = n;
    qqwcls(&w);
    g_ivray.cur_window = g_ivray.device - 74 > 5 ? 1 : g_ivray.device - 74;
    g_control.win_open[n - 1] = 0;
  });
}

void selwin(int n) {
  if (!window_call("selwin", n)) return;
  if (g_control.win_open[n - 1] != 1) {
    window_warning(103, "Window %d is not open", n);
    return;
  }
  change_window([n] {
    int w = n;
    qqwsel(&w);
    g_ivray.cur_window = n;
  });
}

void wintit(const char *title) {
  if (jqqlev(1, 3, "wintit") != 0) return;
  if (!qqdcap(kCapWindow)) {
    warnin(56);
    return;
  }
  if (!title) {
    warnin(2);
    return;
  }
  qqwtit(title);
}
