// The Tektronix family: terminals on standard output (101, the VT340 103),
// Tektronix files (151) and the LN03 printer with 12-bit addresses (161).
//
// A vector is the mode character GS followed by address bytes: a move sends
// the whole address, a draw only the bytes that changed (the terminal keeps
// the others). Boxes are plotted point by point in point plot mode (FS).
#include "devices/tektronix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/files.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/fillcode.h"
#include "devices/outbuf.h"

namespace {

constexpr char kGS = 29;  // vectors
constexpr char kFS = 28;  // point plot mode
constexpr char kUS = 31;  // back to alpha mode
constexpr char kESC = 27;

// The 4010 address bytes of every coordinate 0..1023, built by dtdraw.
struct Tek4010Tables {
  char hiy[1024], loy[1024], hix[1024], lox[1024];
};
Tek4010Tables tables;

// Writes the bytes of one point in one piece (a line break never splits a
// point) and makes addr the last point.
void put_point(const char *addr, int count, int cmd) {
  char *state = g_control.tek_state;
  char out[6];
  int n = 0;
  if (cmd == 3) {
    out[n++] = state[0];
    std::memcpy(out + n, addr, static_cast<size_t>(count));
    n += count;
  } else if (count == 4) {
    // HiY, LoY, HiX, LoX: LoY must come before a new HiX.
    if (addr[0] != state[1]) out[n++] = addr[0];
    if (addr[1] != state[2] || addr[2] != state[3]) out[n++] = addr[1];
    if (addr[2] != state[3]) out[n++] = addr[2];
    out[n++] = addr[3];
  } else {
    // HiY, Extra, LoY, HiX, LoX: an Extra byte is only taken when a LoY
    // follows it.
    if (addr[0] != state[1]) out[n++] = addr[0];
    if (addr[1] != state[2]) out[n++] = addr[1];
    if (addr[2] != state[3] || addr[3] != state[4] || addr[1] != state[2]) out[n++] = addr[2];
    if (addr[3] != state[4]) out[n++] = addr[3];
    out[n++] = addr[4];
  }
  qqsbuf(out, n);
  std::memcpy(state + 1, addr, static_cast<size_t>(count));
}

}  // namespace

void dtdraw(int x, int y, int cmd) {
  if (cmd != 2 && cmd != 3) {
    for (int v = 0; v < 1024; ++v) {
      tables.hiy[v] = static_cast<char>(32 + v / 32);
      tables.loy[v] = static_cast<char>(96 + v % 32);
      tables.hix[v] = static_cast<char>(32 + v / 32);
      tables.lox[v] = static_cast<char>(64 + v % 32);
    }
    return;
  }
  x = std::clamp(x, 0, 1023);
  y = std::clamp(y, 0, 1023);
  const char addr[4] = {tables.hiy[y], tables.loy[y], tables.hix[x], tables.lox[x]};
  put_point(addr, 4, cmd);
}

void gtk12b(int x, int y, int &hix, int &lox, int &hiy, int &loy, int &extra) {
  x = std::clamp(x, 0, 4095);
  y = std::clamp(y, 0, 4095);
  hiy = 32 + (y >> 7);
  extra = 96 + 4 * (y & 3) + (x & 3);
  loy = 96 + ((y >> 2) & 31);
  hix = 32 + (x >> 7);
  lox = 64 + ((x >> 2) & 31);
}

void dtdr12(int x, int y, int cmd) {
  if (cmd != 2 && cmd != 3) return;
  int hix, lox, hiy, loy, extra;
  gtk12b(x, y, hix, lox, hiy, loy, extra);
  const char addr[5] = {static_cast<char>(hiy), static_cast<char>(extra), static_cast<char>(loy),
                        static_cast<char>(hix), static_cast<char>(lox)};
  put_point(addr, 5, cmd);
}

namespace {

constexpr int kTekMax = 1023;   // Tektronix 4010 addresses
constexpr int kLn03Max = 4095;  // Tektronix 4014 12-bit addresses

bool ln03() { return g_ivray.device == 161; }
// The terminals on standard output (101, 103), not the files.
bool terminal() { return g_ivray.device <= 150; }

double ds() { return g_xvray.dev_scale; }
double ph() { return g_ivray.page_h; }

// Device X runs along the page's Y axis: the LN03 on a page that is not
// landscape, the other terminals on a page turned by pagmod. Lines and
// filled boxes follow this one rule, so a box lies where its lines go.
bool turned_page() {
  return ln03() ? !(g_ivray.page_h < g_ivray.page_w) : g_ivray.page_orient == 1;
}

void tek_open(int code) {
  const double pw = g_ivray.page_w;
  const bool land = ph() < pw;
  const double ps = g_xvray.plot_scale;
  double ex, ey;
  dev_extent(ex, ey);
  std::memset(g_control.tek_state, 0, sizeof g_control.tek_state);
  g_control.tek_state[0] = kGS;
  if (code == 161) {
    g_xvray.dev_scale = static_cast<float>(land ? std::min(4095.0 / pw, 3071.0 / ph()) : std::min(3071.0 / pw, 4095.0 / ph()));
    dev_cap_scale(land ? 4095.0 * ps / 2969.0 : 3071.0 * ps / 2099.0);
  } else {
    g_xvray.dev_scale = static_cast<float>(std::min(1023.0 / ex, 791.0 / ey));
    dev_cap_scale((ex > ey ? 1023.0 : 791.0) * ps / 2969.0);
  }
  if (code != 161) dtdraw(0, 0, 0);
  // The VT340 and the LN03 switch to Tektronix mode; the others clear the
  // screen.
  static const char kClear[] = {kESC, '\x0c'};
  static const char kTekMode[] = {kESC, '[', '?', '3', '8', 'h'};
  if (code == 103 || code == 161) {
    qqsbuf(kTekMode, sizeof kTekMode);
  } else {
    qqsbuf(kClear, sizeof kClear);
  }
}

void tek_point(double x, double y, int cmd);

// Pen to the plot point (0, 0), the upper left corner, and the Tektronix
// end. The terminals write no file.
int tek_close(int code) {
  tek_point(0.0, 0.0, 3);
  static const char kEnd[] = {kESC, '2'};
  static const char kTextMode[] = {kESC, '[', '?', '3', '8', 'l'};
  if (code == 161) {
    qqsbuf(kTextMode, sizeof kTextMode);
  } else if (code != 103) {
    qqsbuf(kEnd, sizeof kEnd);
  }
  return code == 101 || code == 103 ? 0 : 1;
}

// The VT340 waits for a key after the run (end of input counts as one).
void tek_finish(int code) {
  if (code != 103) return;
  std::fflush(stdout);
  (void)read_char(stdin);
  std::printf("\x1b[?38l\n");
}

void tek_point(double x, double y, int cmd) {
  const int hi = ln03() ? kLn03Max : kTekMax;
  const DevPoint p = turned_page() ? DevPoint{qqdrnd(y * ds(), 0, hi), qqdrnd(x * ds(), 0, hi)}
                                   : DevPoint{qqdrnd(x * ds(), 0, hi), qqdrnd((ph() - y) * ds(), 0, hi)};
  if (ln03()) {
    dtdr12(p.x, p.y, cmd);
  } else {
    dtdraw(p.x, p.y, cmd);
  }
}

// Plots the set bits of the fill pattern over the device rectangle in
// point plot mode.
void tek_fill(int x1, int y1, int x2, int y2, int colour) {
  const int k = fill_code(colour);
  if (k == 0) return;
  const int hi = ln03() ? kLn03Max : kTekMax;
  int a, b, c, d;
  if (turned_page()) {
    a = qqdrnd(y1 * ds(), 0, hi);
    b = qqdrnd(x1 * ds(), 0, hi);
    c = qqdrnd(y2 * ds(), 0, hi);
    d = qqdrnd(x2 * ds(), 0, hi);
  } else {
    a = qqdrnd(x1 * ds(), 0, hi);
    b = qqdrnd((ph() - y2) * ds(), 0, hi);
    c = qqdrnd(x2 * ds(), 0, hi);
    d = qqdrnd((ph() - y1) * ds(), 0, hi);
  }
  g_control.tek_state[0] = kFS;
  qqsbuf(&kFS, 1);
  const unsigned char *pattern = kFillPattern[k - 1];
  for (int yy = b; yy <= d; ++yy) {
    const unsigned row = pattern[(yy - b) % 8];
    for (int xx = a; xx <= c; ++xx) {
      if (!(row & (0x80u >> ((xx - a) % 8)))) continue;
      if (ln03()) {
        dtdr12(xx, yy, 2);
      } else {
        dtdraw(xx, yy, 2);
      }
      g_ivray.vector_count = add_saturated(g_ivray.vector_count, 1);
    }
  }
  qqsbuf(&kUS, 1);
  g_control.tek_state[0] = kGS;
}

void tek_erase() { dev_put("\x1c\x1b\x0c"); }  // FS, ESC, FF: clear the screen

void tek_flush() {
  if (!terminal()) return;
  if (g_ivray.outbuf_fill > 0) qqbftk();
  if (g_control.meta_file) std::fflush(g_control.meta_file);
}

int tek_new_page() { return terminal() ? kPageErase : 0; }

}  // namespace

// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kTektronixDevice = {
    "Tektronix", tek_open,  tek_close, tek_finish,   tek_point, tek_fill, nullptr,
    tek_erase,   tek_flush, tek_new_page, nullptr,   nullptr,   nullptr,  nullptr,
};
