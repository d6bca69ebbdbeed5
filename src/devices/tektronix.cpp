// The Tektronix family: terminals on standard output (101, the VT340 103),
// Tektronix files (151) and the LN03 printer with 12-bit addresses (161).
//
// What stands today: the device scale, the terminal state of the line
// buffer, the point plot fill with its count, erasing, sendbf and the
// VT340's wait for a key. The address encoder (dtdraw, dtdr12), the
// terminal start and the Tektronix end are still to come; the points they
// will encode are computed where they will be written.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/fillcode.h"
#include "devices/outbuf.h"

namespace {

constexpr int kTekMax = 1023;   // Tektronix 4010 addresses
constexpr int kLn03Max = 4095;  // Tektronix 4014 12-bit addresses

bool ln03() { return g_ivray.device == 161; }
// The terminals on standard output (101, 103), not the files.
bool terminal() { return g_ivray.device <= 150; }

double ds() { return g_xvray.dev_scale; }
double ph() { return g_ivray.page_h; }

void tek_open(int code) {
  const double pw = g_ivray.page_w;
  const bool land = ph() < pw;
  const double ps = g_xvray.plot_scale;
  double ex, ey;
  dev_extent(ex, ey);
  g_control.tek_state[0] = 29;
  // Tektronix encoder: reset here, then the terminal start (LN03 start on 161).
  if (code == 161) {
    g_xvray.dev_scale = static_cast<float>(land ? std::min(4095.0 / pw, 3071.0 / ph()) : std::min(3071.0 / pw, 4095.0 / ph()));
    dev_cap_scale(land ? 4095.0 * ps / 2969.0 : 3071.0 * ps / 2099.0);
  } else {
    g_xvray.dev_scale = static_cast<float>(std::min(1023.0 / ex, 791.0 / ey));
    dev_cap_scale((ex > ey ? 1023.0 : 791.0) * ps / 2969.0);
  }
}

// Pen to (0, 0) and the Tektronix end. The terminals write no file.
int tek_close(int code) { return code == 101 || code == 103 ? 0 : 1; }

// The VT340 waits for a key after the run (end of input counts as one).
void tek_finish(int code) {
  if (code != 103) return;
  std::fflush(stdout);
  (void)std::getchar();
  std::printf("\x1b[?38l\n");
}

void tek_point(double x, double y, int cmd) {
  (void)cmd;
  if (ln03()) {
    const bool land = g_ivray.page_h < g_ivray.page_w;
    const DevPoint p = land ? DevPoint{qqdrnd(x * ds(), 0, kLn03Max), qqdrnd((ph() - y) * ds(), 0, kLn03Max)}
                            : DevPoint{qqdrnd(y * ds(), 0, kLn03Max), qqdrnd(x * ds(), 0, kLn03Max)};
    (void)p;  // Tektronix encoder: dtdr12(p.x, p.y, cmd)
  } else {
    const DevPoint p = g_ivray.page_orient == 1 ? DevPoint{qqdrnd(y * ds(), 0, kTekMax), qqdrnd(x * ds(), 0, kTekMax)}
                                                : DevPoint{qqdrnd(x * ds(), 0, kTekMax), qqdrnd((ph() - y) * ds(), 0, kTekMax)};
    (void)p;  // Tektronix encoder: dtdraw(p.x, p.y, cmd)
  }
}

// Plots the set bits of the fill pattern over the device rectangle in
// point plot mode.
void tek_fill(int x1, int y1, int x2, int y2, int colour) {
  const int k = fill_code(colour);
  if (k == 0) return;
  const int hi = ln03() ? kLn03Max : kTekMax;
  int a, b, c, d;
  if (ln03() && g_ivray.page_w < g_ivray.page_h) {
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
  g_control.tek_state[0] = 28;
  dev_put(std::string(1, '\x1c'));
  const unsigned char *pattern = kFillPattern[k - 1];
  for (int yy = b; yy <= d; ++yy) {
    const unsigned row = pattern[(yy - b) % 8];
    for (int xx = a; xx <= c; ++xx) {
      if (!(row & (0x80u >> ((xx - a) % 8)))) continue;
      // Tektronix encoder: dtdraw(xx, yy, 2) (dtdr12 on the LN03) plots it.
      ++g_ivray.vector_count;
    }
  }
  dev_put(std::string(1, '\x1f'));
  g_control.tek_state[0] = 29;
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
