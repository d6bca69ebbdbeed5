// State of the X11 window driver (one display connection per process),
// shared by the driver's source files and the window routines.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unordered_map>

constexpr int kX11Slots = 5;       // windows 1..5 live in slots 0..4
constexpr int kX11LinePoints = 50; // points per polyline request
constexpr int kX11TitleLen = 60;   // characters of a program's window title
constexpr std::size_t kX11KnownColours = 65536;  // true-colour pixels remembered

struct X11Driver {
  // Connection and screen.
  int iopnds = 0;            // 1 while the display connection is open
  Display *idspid = nullptr; // the connection
  Screen *iscrid = nullptr;  // default screen
  int iscrnr = 0;            // its number
  GC igraid = nullptr;       // the screen's default graphics context
  Visual *visual = nullptr;  // default visual
  int ndepth = 0;            // default depth in bits
  int nxr = 0, nyr = 0;      // screen size in pixels
  Colormap imapid = 0;       // colour map in use
  int iclrop = 0;            // 0 none, 1 default map, 2 own map, 3 true colour
  int ifc = 0;               // colour cells allocated: 129, 16 or 256
  unsigned long ipixls[256] = {};  // pixel of each colour cell
  // True colour: the colour each cell's pixel was allocated for (16-bit
  // red, green, blue packed), so that an unchanged entry of a reloaded
  // table costs no round trip to the server; -1 before the first.
  long long allocated[256] = {};
  // True colour: the pixel the server gave for each colour so far (same
  // packing), so that switching back to a table loaded before costs no
  // round trips either. Emptied when it grows past kX11KnownColours.
  std::unordered_map<long long, unsigned long> known_pixels;
  int nclrtb = -1;           // colour table last loaded (-1 none yet)
  int idxtype = 5;           // how image writes map a colour to a cell
  int iclrmd = 0;            // colour mode: 0 NONE, 1 FULL, 2 CONT
  int ix11 = 1;              // 0 backing pixmap, 1 draw into the window
  int irev = 0;              // 2 = reversed screen
  XImage *image = nullptr;   // image of the drawable for pixel access
  unsigned long drawpix = 0; // the current drawing pixel
  Atom wm_protocols = 0;     // the window manager's messages
  Atom wm_delete = 0;        // and its close request among them

  // Window slots.
  int iopnwn[kX11Slots] = {};      // 0 closed, 1 driver window, 2 program's window
  Window iwid[kX11Slots] = {};     // windows
  Drawable ipid[kX11Slots] = {};   // drawables drawn into
  int ownpix[kX11Slots] = {};      // 1 when ipid is a pixmap the driver created
  int gone[kX11Slots] = {};        // 1 when another client destroyed the driver's window
  int pixmap_gone[kX11Slots] = {}; // 1 when another client freed the driver's pixmap
  int nxwnd[kX11Slots] = {}, nywnd[kX11Slots] = {};
  int nwwnd[kX11Slots] = {}, nhwnd[kX11Slots] = {};
  int ititwn[kX11Slots] = {};      // 1 = the program set the title
  char ctitwn[kX11Slots][kX11TitleLen + 1] = {};
  int iwin = -1, iwold = -1;       // current and previous slot
  int iwin1 = 1;                   // number 1..5 of the main window
  Window iwinid = 0;               // window of the current slot
  Drawable ipixid = 0;             // drawable of the current slot
  int nxwind = 0, nywind = 0, nwwind = 0, nhwind = 0;

  // The program's own drawables (setxid).
  int iwext = 0;
  Window nwext = 0;
  int ipext = 0;
  Pixmap npext = 0;

  // Line buffer.
  XPoint points[kX11LinePoints] = {};
  int nray = 0;  // points held
  int iopt = 1;  // 1 after a move or a flush, 0 after a draw
};

extern X11Driver g_x11;

// Window geometry in pixels (position and size), chosen from the device
// code, the page size W x H, the window options and the screen size.
struct X11Geometry {
  int x, y, w, h;
};
X11Geometry x11_geometry(int device, int page_w, int page_h, int win_mode, int win_x,
                         int win_y, int win_w, int win_h, int nxr, int nyr);

// Shared pieces of the driver.
void x11_title(int slot, const char *suffix);     // "VELKOR %d" + suffix
void x11_show();                                   // copy, sync, wait (qqwsbf without the discard)
void x11_wait_noexpose(Window win);
unsigned long x11_image_pixel(int n);              // pixel that image writes use for colour n
void x11_colour_setup();                           // colour cells on the first window
void x11_close_slot(int slot);   // unmaps, frees and destroys what the driver made; slot closed
void x11_make_current(int slot); // the slot becomes current, the current one previous
bool x11_program_window();       // a slot holds the program's own window
// Notes a window of the driver that another client destroyed (a
// DestroyNotify); true when ev was one.
bool x11_note_event(const XEvent &ev);
// True while the current drawable is a window or pixmap that is gone: nothing
// is drawn.
bool x11_drawable_gone();

// Colour index of a pixel read from an image (the inverse of the cell
// mapping); built from the current cells, used for many pixels.
class X11PixelColours {
 public:
  X11PixelColours();
  int colour(unsigned long p) const;

 private:
  // Open-addressed table from pixel to the first cell holding it.
  static constexpr unsigned kSlots = 512;
  unsigned long pixel_[kSlots];
  int cell_[kSlots];  // -1 for an empty slot
  unsigned slot_of(unsigned long p) const;
};

// Runs Xlib calls on program-given drawables and images with a temporary
// error handler: an X protocol error is recorded instead of ending the process.
class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display *dpy);
  ~X11ErrorTrap();
  // Synchronises and reports whether an error occurred since construction.
  bool failed();

 private:
  Display *dpy_;
  int (*previous_)(Display *, XErrorEvent *);
};
