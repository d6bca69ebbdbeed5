// X11 window driver: connection, windows and their geometry and titles, the
// polyline buffer, fills, erasing, showing the picture and the waits for a
// mouse click.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "devices/x11.h"
#include "devices/x11_descriptors.h"
#include "devices/x11_errors.h"
#include "devices/x11_state.h"

X11Driver g_x11;

namespace {

X11Driver &d = g_x11;

// A pixel size as X accepts it: at least 1, at most the 16-bit range.
int pixel_size(double v) {
  if (!(v >= 1.0)) return 1;
  if (v > 32767.0) return 32767;
  return static_cast<int>(v);
}

// A window position as X accepts it (16-bit signed).
int pixel_pos(long v) { return static_cast<int>(std::clamp(v, -32768L, 32767L)); }

int slot_of_device(int device) { return device == 80 ? 0 : device - 75; }

// True while a slot holds the program's own window: the driver then neither
// names windows nor waits for clicks in it.
bool program_window_in_use() {
  for (int s = 0; s < kX11Slots; ++s)
    if (d.iopnwn[s] == 2) return true;
  return false;
}

// Size of a program-given window or pixmap as the server reports it; false
// when the identifier is not a drawable of this display, or one of another
// depth than the screen's (a bitmap, an input-only window), which cannot
// take the picture.
bool drawable_size(Drawable id, int &w, int &h) {
  Window root;
  int x, y;
  unsigned width = 0, height = 0, border, depth = 0;
  X11ErrorTrap trap(d.idspid);
  const Status ok = XGetGeometry(d.idspid, id, &root, &x, &y, &width, &height, &border, &depth);
  if (trap.failed() || !ok || static_cast<int>(depth) != d.ndepth) return false;
  w = pixel_size(width);
  h = pixel_size(height);
  return true;
}

// True when the identifier names a window of this display (a pixmap, for
// instance, is a drawable but no window).
bool is_window(Window id) {
  XWindowAttributes attr;
  X11ErrorTrap trap(d.idspid);
  const Status ok = XGetWindowAttributes(d.idspid, id, &attr);
  return !trap.failed() && ok;
}

// The slot whose driver window or pixmap an X error names, or -1.
int slot_of_resource(XID id) {
  for (int s = 0; s < kX11Slots; ++s) {
    if (d.iopnwn[s] == 1 && d.iwid[s] == id) return s;
    if (d.ownpix[s] && d.ipid[s] == id) return s;
  }
  return -1;
}

// Errors about the driver's windows and pixmaps: another client destroyed
// them while requests were on their way. The window or pixmap counts as
// gone, and the run goes on without it.
bool claim_error(Display *dpy, const XErrorEvent *error) {
  if (dpy != d.idspid || !x11_resource_error(error)) return false;
  const int s = slot_of_resource(error->resourceid);
  if (s < 0) return false;
  if (d.iwid[s] == error->resourceid) d.gone[s] = 1;
  if (d.ownpix[s] && d.ipid[s] == error->resourceid) d.pixmap_gone[s] = 1;
  return true;
}

// Unmaps and destroys the window of a slot and frees its pixmap, as far as the
// driver created them; the slot is then closed. A window or pixmap another
// client destroyed is not touched; and the errors of one it destroys
// meanwhile arrive before the slot forgets it.
void close_slot(int s) {
  if (d.iopnwn[s] == 0) return;
  const bool window = d.iopnwn[s] == 1 && !d.gone[s];
  const bool pixmap = d.ownpix[s] && !d.pixmap_gone[s];
  if (window) XUnmapWindow(d.idspid, d.iwid[s]);
  if (pixmap) XFreePixmap(d.idspid, d.ipid[s]);
  if (window) XDestroyWindow(d.idspid, d.iwid[s]);
  if (d.iopnwn[s] == 1 || pixmap) XSync(d.idspid, False);
  d.iopnwn[s] = 0;
  d.ownpix[s] = 0;
  d.gone[s] = 0;
  d.pixmap_gone[s] = 0;
  d.iwid[s] = 0;
  d.ipid[s] = 0;
}

// A program may hand back, through getxid and setxid, the window or backing
// pixmap that the driver made in an earlier run and left open: from then on
// it is the program's, so replacing the old slot must not destroy what the
// new window is about to draw into. A window may come back as the backing
// pixmap too.
void adopt_program_drawables(bool window, bool pixmap) {
  for (int t = 0; t < kX11Slots; ++t) {
    if (window && d.iopnwn[t] == 1 && d.iwid[t] == d.nwext) d.iopnwn[t] = 2;
    if (pixmap && d.iopnwn[t] == 1 && d.iwid[t] == d.npext) d.iopnwn[t] = 2;
    if (pixmap && d.ownpix[t] == 1 && d.ipid[t] == d.npext) d.ownpix[t] = 0;
  }
}

void make_current(int s) {
  d.iwold = d.iwin;
  d.iwin = s;
  d.iwinid = d.iwid[s];
  d.ipixid = d.ipid[s];
  d.nxwind = d.nxwnd[s];
  d.nywind = d.nywnd[s];
  d.nwwind = d.nwwnd[s];
  d.nhwind = d.nhwnd[s];
}

// Copies the pixmap of a slot to its window (neither of them gone).
void copy_slot(int s) {
  if (d.gone[s] || d.pixmap_gone[s]) return;
  XCopyArea(d.idspid, d.ipid[s], d.iwid[s], d.igraid, 0, 0, d.nwwnd[s], d.nhwnd[s], 0, 0);
}

// Waits for the first Expose of the window of slot s (not for a window that
// is gone).
void wait_expose(int s) {
  XEvent ev;
  while (!d.gone[s]) {
    XNextEvent(d.idspid, &ev);
    x11_note_event(ev);
    if (ev.type == Expose && ev.xexpose.window == d.iwid[s]) return;
  }
}

// The window manager asks to close one of the driver's windows. The windows
// take part in its close protocol, so that the close box does not cut the
// program's connection (and with it the rest of the run).
bool close_request(const XEvent &ev) {
  if (ev.type != ClientMessage || ev.xclient.message_type != d.wm_protocols ||
      ev.xclient.format != 32 || static_cast<Atom>(ev.xclient.data.l[0]) != d.wm_delete)
    return false;
  for (int s = 0; s < kX11Slots; ++s)
    if (d.iopnwn[s] == 1 && d.iwid[s] == ev.xclient.window) return true;
  return false;
}

// Waits for mouse button 2 or 3 in any of the driver's windows; button 1 is
// ignored, and a close request from the window manager, or a window of the
// driver destroyed by another client, ends the wait as the button would (a
// current window already gone has nothing to wait in). In pixmap mode an
// exposed window gets its picture back: only the current window, or the
// window of any slot when any_slot is set.
void wait_button(bool any_slot) {
  // The user reads what the program printed while the window waits.
  std::fflush(stdout);
  while (!d.gone[d.iwin]) {
    XEvent ev;
    XNextEvent(d.idspid, &ev);
    if (x11_note_event(ev)) return;
    if (ev.type == ButtonPress) {
      if (ev.xbutton.button == Button2 || ev.xbutton.button == Button3) return;
    } else if (close_request(ev)) {
      return;
    } else if (ev.type == Expose && d.ix11 == 0 && ev.xexpose.count == 0) {
      for (int s = 0; s < kX11Slots; ++s) {
        if (d.iopnwn[s] == 0 || d.iwid[s] != ev.xexpose.window) continue;
        if (any_slot || s == d.iwin) copy_slot(s);
      }
    }
  }
}

// The title a window returns to after a prompt.
void restore_title(int s) {
  if (s < 0 || d.iopnwn[s] != 1 || d.gone[s]) return;
  if (d.ititwn[s])
    XStoreName(d.idspid, d.iwid[s], d.ctitwn[s]);
  else
    x11_title(s, "");
}

void flush_lines() {
  int zero = 0, op = 999;
  qqwdrw(&zero, &zero, &op);
}

}  // namespace

void x11_close_slot(int s) { close_slot(s); }

bool x11_note_event(const XEvent &ev) {
  if (ev.type != DestroyNotify) return false;
  for (int s = 0; s < kX11Slots; ++s) {
    if (d.iopnwn[s] != 1 || d.iwid[s] != ev.xdestroywindow.window) continue;
    d.gone[s] = 1;
    return true;
  }
  return false;
}

bool x11_drawable_gone() {
  const int s = d.iwin;
  return (d.gone[s] && d.ipixid == d.iwinid) || (d.pixmap_gone[s] && d.ipixid == d.ipid[s]);
}
void x11_make_current(int s) { make_current(s); }
bool x11_program_window() { return program_window_in_use(); }

X11Geometry x11_geometry(int device, int page_w, int page_h, int win_mode, int win_x,
                         int win_y, int win_w, int win_h, int nxr, int nyr) {
  X11Geometry g{win_x, win_y, win_w, win_h};
  const double wd = page_w, hd = page_h;
  if (win_mode != 0) {
    g.w = std::min(g.w, nxr - 22);
    g.h = std::min(g.h, nyr - 42);
  } else if (page_h < page_w) {
    const int w = device == 80 ? nxr - 22 : 2 * nxr / 3;
    g.w = w;
    g.h = pixel_size(w / (wd / hd) + 0.5);
  } else {
    const int h = device == 80 ? nyr - 42 : 2 * nyr / 3;
    g.h = h;
    g.w = page_h > 0 ? pixel_size(wd / hd * h + 0.5) : h;
  }
  g.w = pixel_size(g.w);
  g.h = pixel_size(g.h);
  if (win_mode != 1) {
    long x = 11, y = 31;
    switch (device) {
      case 75: case 76: case 80: x = static_cast<long>(nxr) - g.w - 11; break;
      case 79: x = (static_cast<long>(nxr) - g.w) / 2; break;
      default: x = 11; break;
    }
    switch (device) {
      case 75: case 78: case 80: y = static_cast<long>(nyr) - g.h - 11; break;
      case 79: y = (static_cast<long>(nyr) - g.h) / 2 + 10; break;
      default: y = 31; break;
    }
    g.x = pixel_pos(std::max(x, 0L));
    g.y = pixel_pos(std::max(y, 0L));
  } else {
    g.x = pixel_pos(g.x);
    g.y = pixel_pos(g.y);
  }
  return g;
}

void x11_title(int s, const char *suffix) {
  if (s < 0 || s >= kX11Slots || d.iopnwn[s] != 1 || d.gone[s]) return;
  char title[96];
  std::snprintf(title, sizeof title, "VELKOR %d%s", s + 1, suffix);
  XStoreName(d.idspid, d.iwid[s], title);
}

// Waits for the end of a copy into the window: NoExpose when everything could
// be copied, or the last GraphicsExpose (count 0) when parts of the source
// could not (a window given as the pixmap that is covered or not mapped).
void x11_wait_noexpose(Window win) {
  XEvent ev;
  for (;;) {
    // A window destroyed by another client, or one whose pixmap another
    // client freed, gets no copy to wait for.
    const int s = d.iwin;
    if (s >= 0 && d.iwid[s] == win && (d.gone[s] || d.pixmap_gone[s])) return;
    XNextEvent(d.idspid, &ev);
    x11_note_event(ev);
    if (ev.type == NoExpose && ev.xnoexpose.drawable == win) return;
    if (ev.type == GraphicsExpose && ev.xgraphicsexpose.drawable == win &&
        ev.xgraphicsexpose.count == 0)
      return;
  }
}

void x11_show() {
  if (d.ix11 == 0) {
    copy_slot(d.iwin);
    XSync(d.idspid, False);
    if (d.iopnwn[d.iwin] != 2) x11_wait_noexpose(d.iwinid);
  } else {
    XSync(d.idspid, False);
  }
}

void qqwini(int *device, int *page_w, int *page_h, int *win_mode, int *win_x, int *win_y,
            int *win_w, int *win_h, int *depth, int *color_mode, int *x11_store,
            int *screen_mode) {
  d.iclrmd = *color_mode;
  d.ix11 = *x11_store;
  d.irev = *screen_mode;
  d.iwin1 = *device == 80 ? 1 : *device - 74;
  if (d.iopnds == 0) {
    Display *dpy = x11_open_display([] { return XOpenDisplay(nullptr); });
    if (!dpy) {
      std::fputs(" <<<< X-Window display cannot be opened!\n", stdout);
      std::fputs("        **** STOP in VELINI ****\n", stdout);
      std::fflush(stdout);
      std::exit(1);
    }
    d.idspid = dpy;
    d.iscrid = XDefaultScreenOfDisplay(dpy);
    d.iscrnr = XDefaultScreen(dpy);
    d.igraid = XDefaultGC(dpy, d.iscrnr);
    d.nxr = XWidthOfScreen(d.iscrid);
    d.nyr = XHeightOfScreen(d.iscrid);
    d.ndepth = XDefaultDepthOfScreen(d.iscrid);
    d.visual = XDefaultVisualOfScreen(d.iscrid);
    d.wm_protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    d.wm_delete = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    x11_claim_errors(claim_error);
  }
  *depth = d.ndepth;
  qqwopn(device, page_w, page_h, win_mode, win_x, win_y, win_w, win_h);
  d.iopnds = 1;
}

void qqwopn(int *device, int *page_w, int *page_h, int *win_mode, int *win_x, int *win_y,
            int *win_w, int *win_h) {
  if (!d.idspid) return;
  const int dev = *device;
  const int s = slot_of_device(dev);
  if (s < 0 || s >= kX11Slots) return;
  const bool first = d.iopnds == 0;

  // Lines still held belong to the window that was current.
  if (d.iwin >= 0 && d.iopnwn[d.iwin] != 0) flush_lines();
  d.nray = 0;
  d.iopt = 1;

  // Geometry.
  int pw = 0, ph = 0;
  const bool own_window = d.iwext == 1 && is_window(d.nwext) && drawable_size(d.nwext, pw, ph);
  X11Geometry g{0, 0, pw, ph};
  if (!own_window)
    g = x11_geometry(dev, *page_w, *page_h, *win_mode, *win_x, *win_y, *win_w, *win_h,
                     d.nxr, d.nyr);
  const bool own_pixmap = d.ix11 == 0 && d.ipext == 1 && drawable_size(d.npext, pw, ph);
  if (own_pixmap) g = X11Geometry{0, 0, pw, ph};
  *win_x = g.x;
  *win_y = g.y;
  *win_w = g.w;
  *win_h = g.h;

  // A window left open by an earlier run is replaced.
  adopt_program_drawables(own_window, own_pixmap);
  close_slot(s);

  if (first) {
    const bool reversed = d.irev == 2;
    d.ipixls[0] = reversed ? XWhitePixelOfScreen(d.iscrid) : XBlackPixelOfScreen(d.iscrid);
    d.ipixls[255] = reversed ? XBlackPixelOfScreen(d.iscrid) : XWhitePixelOfScreen(d.iscrid);
  }

  Window win;
  if (own_window) {
    win = d.nwext;
    d.iopnwn[s] = 2;
  } else {
    XSetWindowAttributes attr{};
    attr.background_pixel = d.ipixls[0];
    attr.backing_store = WhenMapped;
    // Structure events tell when another client destroys the window.
    attr.event_mask = ExposureMask | ButtonPressMask | StructureNotifyMask;
    win = XCreateWindow(d.idspid, XRootWindowOfScreen(d.iscrid), g.x, g.y, g.w, g.h, 0,
                        CopyFromParent, InputOutput, CopyFromParent,
                        CWBackPixel | CWBackingStore | CWEventMask, &attr);
    XSetWMProtocols(d.idspid, win, &d.wm_delete, 1);
    d.iopnwn[s] = 1;
  }
  d.ititwn[s] = 0;
  d.ctitwn[s][0] = '\0';
  d.iwid[s] = win;
  d.nxwnd[s] = g.x;
  d.nywnd[s] = g.y;
  d.nwwnd[s] = g.w;
  d.nhwnd[s] = g.h;

  // Titles: the window that was current loses its "Working".
  const int prev = d.iwin;
  if (!program_window_in_use()) {
    if (prev >= 0 && prev != s && d.iopnwn[prev] == 1 && !d.ititwn[prev]) x11_title(prev, "");
    x11_title(s, " / Working");
  }

  if (first) x11_colour_setup();
  if (d.iclrop == 2) {
    XInstallColormap(d.idspid, d.imapid);
    XSetWindowColormap(d.idspid, win, d.imapid);
  }

  // The drawable.
  if (d.ix11 == 1) {
    d.ipid[s] = win;
    XSetWindowBackground(d.idspid, win, d.ipixls[0]);
  } else if (own_pixmap) {
    d.ipid[s] = d.npext;
  } else {
    d.ipid[s] = XCreatePixmap(d.idspid, win, g.w, g.h, d.ndepth);
    d.ownpix[s] = 1;
  }
  XSetForeground(d.idspid, d.igraid, d.ipixls[0]);
  if (d.ix11 == 0 && !own_pixmap)
    XFillRectangle(d.idspid, d.ipid[s], d.igraid, 0, 0, g.w, g.h);
  XSetBackground(d.idspid, d.igraid, d.ipixls[0]);
  XSetForeground(d.idspid, d.igraid, d.ipixls[255]);
  d.drawpix = d.ipixls[255];

  make_current(s);

  if (d.iopnwn[s] == 1) {
    XMapWindow(d.idspid, win);
    wait_expose(s);
  }
  qqwque();
}

void qqwdrw(int *x, int *y, int *op) {
  if (!d.idspid || d.iwin < 0) return;
  const short px = static_cast<short>(std::clamp(*x, -32768, 32767));
  const short py = static_cast<short>(std::clamp(*y, -32768, 32767));
  if (*op == 2) {
    if (d.nray > 0) {
      const XPoint &last = d.points[d.nray - 1];
      if (last.x != px || last.y != py) d.points[d.nray++] = XPoint{px, py};
    }
    d.iopt = 0;
    if (d.nray < kX11LinePoints) return;
  } else if (*op != 3 && *op != 999) {
    return;
  }
  if (x11_drawable_gone())
    ;  // a window destroyed by another client takes no drawing
  else if (d.nray >= 2)
    XDrawLines(d.idspid, d.ipixid, d.igraid, d.points, d.nray, CoordModeOrigin);
  else if (d.nray == 1 && d.iopt == 0)
    XDrawPoint(d.idspid, d.ipixid, d.igraid, d.points[0].x, d.points[0].y);
  if (*op == 999) {
    if (d.nray > 0) d.points[0] = d.points[d.nray - 1];
    d.nray = d.nray > 0 ? 1 : 0;
  } else {
    d.points[0] = XPoint{px, py};
    d.nray = 1;
  }
  d.iopt = 1;
}

void qqwfll(int *x, int *y, int *w, int *h, int *n) {
  if (!d.idspid || d.iwin < 0) return;
  // The fill has its own colour; the lines after it keep the current one.
  const unsigned long keep = d.drawpix;
  qqwclr(n);
  if (*w > 0 && *h > 0 && !x11_drawable_gone())
    XFillRectangle(d.idspid, d.ipixid, d.igraid, pixel_pos(*x), pixel_pos(*y),
                   pixel_size(*w), pixel_size(*h));
  d.drawpix = keep;
  XSetForeground(d.idspid, d.igraid, keep);
}

void qqwers() {
  if (!d.idspid || d.iwin < 0 || x11_drawable_gone()) return;
  XFillRectangle(d.idspid, d.ipixid, d.igraid, 0, 0, d.nwwind, d.nhwind);
  if (d.ix11 == 0) copy_slot(d.iwin);
  XSync(d.idspid, True);
}

void qqwque() {
  if (!d.idspid) return;
  XEvent ev;
  while (XPending(d.idspid)) {
    XNextEvent(d.idspid, &ev);
    x11_note_event(ev);
  }
}

void qqwsbf() {
  if (!d.idspid || d.iwin < 0) return;
  flush_lines();
  qqwque();
  x11_show();
}

void qqwnpg() {
  if (!d.idspid || d.iwin < 0) return;
  if (!program_window_in_use()) x11_title(d.iwin, " / Click MB2 or MB3 for next page ...");
  flush_lines();
  qqwque();
  x11_show();
  if (d.iopnwn[d.iwin] == 2) return;
  wait_button(false);
  restore_title(d.iwin);
}

void qqwfin(int *keep) {
  if (!d.idspid || d.iwin < 0) return;
  const bool program = d.iopnwn[d.iwin] == 2;
  if (!d.ititwn[d.iwin] && !program)
    x11_title(d.iwin, *keep == 2 ? "" : " / Click MB2 or MB3 to continue ...");
  int zero = 0, move = 3;
  qqwdrw(&zero, &zero, &move);
  flush_lines();
  qqwque();
  x11_show();
  if (*keep == 2 || program) return;
  wait_button(true);
  if (*keep != 0) return;
  for (int s = 0; s < kX11Slots; ++s) close_slot(s);
  if (d.image) {
    XDestroyImage(d.image);
    d.image = nullptr;
  }
  XCloseDisplay(d.idspid);
  d.idspid = nullptr;
  d.iwin = -1;
  d.iwold = -1;
  d.iopnds = 0;
  d.nray = 0;
  d.iopt = 1;
}

void qqwchk(int *result) {
  Display *dpy = x11_open_display([] { return XOpenDisplay(nullptr); });
  *result = dpy ? 1 : 0;
  if (dpy) XCloseDisplay(dpy);
}
