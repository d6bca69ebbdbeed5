// The output dispatch: moves and draws, rectangle fills, colours, erasing,
// buffer pushes and new pages for every device family.
//
// Device code ranges: up to 100 X11 windows; 101-200 the Tektronix family
// (101 and 103 on standard output, 151 file, 161 LN03); 201-300 GKSKOR (201)
// and CGM (211); 301-400 Kyocera; 401-500 HPGL; 501-600 PostScript; 601-700
// the virtual raster device; 701 the Java applet.
#include "output/dispatch.h"

#include <climits>
#include <cstdarg>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/cgm.h"
#include "devices/gkskor.h"
#include "devices/outbuf.h"
#include "devices/postscript.h"
#include "devices/raster.h"
#include "devices/x11.h"
#include "draw/pen.h"
#include "velkor.h"

namespace {

struct DevPoint {
  int x, y;
};

// What each integer format can hold.
constexpr int kScreenMax = 32767;        // X11 protocol coordinates
constexpr int kTekMax = 1023;            // Tektronix 4010 addresses
constexpr int kLn03Max = 4095;           // Tektronix 4014 12-bit addresses
constexpr int kKyoMax = 9999;            // "%4d" fields
constexpr int kHpglMax = 99999999;       // "%8d" fields
constexpr int kRasterMax = INT_MAX / 2;  // raster and applet pixels
constexpr double kCgmMax = 65534.0;      // nint(v) - 32767 must fit 16 bits
constexpr int kPsMin = INT_MIN, kPsMax = INT_MAX;  // 32-bit; "%5d" is a minimum width

// Last device point of the virtual device and the Java applet: each draw
// is a line from it. Not reset between runs.
DevPoint last_point = {0, 0};

// The nine 8 x 8 fill patterns of the Tektronix family and Kyocera
// printers, one byte per row, the most significant bit at the left.
constexpr unsigned char kFillPattern[9][8] = {
    {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00, 0x20, 0x00, 0x00, 0x04, 0x00},
    {0x80, 0x08, 0x00, 0x00, 0x40, 0x04, 0x00, 0x00},
    {0x80, 0x10, 0x02, 0x00, 0x20, 0x00, 0x08, 0x01},
    {0x80, 0x10, 0x02, 0x40, 0x08, 0x01, 0x20, 0x04},
    {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

double ds() { return g_xvray.dev_scale; }
double pw() { return g_ivray.page_w; }
double ph() { return g_ivray.page_h; }
bool landscape() { return g_ivray.page_h < g_ivray.page_w; }
// PostScript turns a landscape page unless the orientation is fixed (2).
bool ps_turned() { return landscape() && g_ivray.page_orient != 2; }

double clampd(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}

// X11 windows, the virtual raster device and the Java applet: Y down.
DevPoint pixel_point(double x, double y, int hi) {
  if (g_ivray.page_orient == 1) return {qqdrnd(y * ds(), -hi - 1, hi), qqdrnd((pw() - x) * ds(), -hi - 1, hi)};
  return {qqdrnd(x * ds(), -hi - 1, hi), qqdrnd(y * ds(), -hi - 1, hi)};
}

// Tektronix terminals and files (101, 103, 151) and HPGL 401: Y up.
DevPoint tek_point(double x, double y, int hi) {
  if (g_ivray.page_orient == 1) return {qqdrnd(y * ds(), 0, hi), qqdrnd(x * ds(), 0, hi)};
  return {qqdrnd(x * ds(), 0, hi), qqdrnd((ph() - y) * ds(), 0, hi)};
}

void put(const std::string &text) { qqsbuf(text.data(), static_cast<int>(text.size())); }

std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *fmt, ...) {
  char text[160];
  va_list args;
  va_start(args, fmt);
  const int n = std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  if (n < 0) return std::string();
  return std::string(text, static_cast<size_t>(n) < sizeof text ? static_cast<size_t>(n) : sizeof text - 1);
}

// The applet source is written straight to its file, one statement a line.
void java_line(const std::string &text) { qqwrit(text.data(), text.size()); }

// HPGL pen commands carry no blanks ("PD123,45;").
std::string without_blanks(const std::string &text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

void hpgl_point(DevPoint p, int cmd) {
  put(without_blanks(format("%s%8d,%8d;", cmd == 3 ? "PU" : "PD", p.x, p.y)));
}

int mod_nonneg(int v, int m) {
  const int r = v % m;
  return r < 0 ? r + m : r;
}

// GKSKOR, CGM and HPGL fill a box with a zig-zag of horizontal lines 1.4
// plot units apart, as one continuous polyline in the box's colour.
void hatch_box(int x1, int y1, int x2, int y2, int colour) {
  setclr(colour);
  const float fx1 = static_cast<float>(x1), fx2 = static_cast<float>(x2);
  const float fy1 = static_cast<float>(y1), fy2 = static_cast<float>(y2);
  xjdraw(fx1, fy1, 3);
  xjdraw(fx2, fy1, 2);
  // Driven by a count, so that no float rounding can keep the walk going.
  const long long lines = static_cast<long long>((static_cast<double>(y2) - y1) / 1.4) + 1;
  for (long long k = 1; k <= lines; ++k) {
    const float yy = fy1 + 1.4f * static_cast<float>(k);
    if (!(yy <= fy2)) break;
    if (k % 2 == 1) {
      xjdraw(fx2, yy, 2);
      xjdraw(fx1, yy, 2);
    } else {
      xjdraw(fx1, yy, 2);
      xjdraw(fx2, yy, 2);
    }
  }
}

// Tektronix family: plots the set bits of fill pattern k over the device
// rectangle in point plot mode.
void tek_fill(int x1, int y1, int x2, int y2, int k) {
  const int hi = g_ivray.device == 161 ? kLn03Max : kTekMax;
  int a, b, c, d;
  if (g_ivray.device == 161 && g_ivray.page_w < g_ivray.page_h) {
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
  put(std::string(1, '\x1c'));
  const unsigned char *pattern = kFillPattern[k - 1];
  for (int yy = b; yy <= d; ++yy) {
    const unsigned row = pattern[(yy - b) % 8];
    for (int xx = a; xx <= c; ++xx) {
      if (!(row & (0x80u >> ((xx - a) % 8)))) continue;
      // Tektronix encoder: dtdraw(xx, yy, 2) (dtdr12 on the LN03) plots it.
      ++g_ivray.vector_count;
    }
  }
  put(std::string(1, '\x1f'));
  g_control.tek_state[0] = 29;
}

void kyocera_fill(int x1, int y1, int x2, int y2, int k) {
  const int ax = qqdrnd(x1 * ds(), 0, kKyoMax), ay = qqdrnd(y1 * ds(), 0, kKyoMax);
  const int bx = qqdrnd(x2 * ds(), 0, kKyoMax), by = qqdrnd(y2 * ds(), 0, kKyoMax);
  const unsigned char *p = kFillPattern[k - 1];
  put(format("MAP %4d,%4d; ", ax, ay));
  put(format("FPAT %3d,%3d,%3d,%3d,%3d,%3d,%3d,%3d; ", p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]));
  put(format("BLK %4d,%4d;", bx - ax + 1, by - ay + 1));
}

void postscript_fill(int x1, int y1, int x2, int y2, int colour) {
  int r, g, b;
  gbyt03(g_cycles.color_table_rgb[mod_nonneg(colour, 256)], r, g, b);
  int ax, ay, bx, by;
  if (ps_turned()) {
    ax = qqdrnd(y1 * ds(), kPsMin, kPsMax);
    ay = qqdrnd(x1 * ds(), kPsMin, kPsMax);
    bx = qqdrnd(y2 * ds(), kPsMin, kPsMax);
    by = qqdrnd(x2 * ds(), kPsMin, kPsMax);
  } else {
    ax = qqdrnd(x1 * ds(), kPsMin, kPsMax);
    ay = qqdrnd((ph() - y1) * ds(), kPsMin, kPsMax);
    bx = qqdrnd(x2 * ds(), kPsMin, kPsMax);
    by = qqdrnd((ph() - y2) * ds(), kPsMin, kPsMax);
  }
  const std::string text = format("%5d %5d %5d %5d %3d %3d %3d e ", ax, ay, bx, by, r, g, b);
  qpsbuf(text.c_str(), static_cast<int>(text.size()));
}

// Corners of a box on the pixel devices, in device order.
void pixel_box(int x1, int y1, int x2, int y2, DevPoint &p, DevPoint &q) {
  if (g_ivray.page_orient == 1) {
    p = {qqdrnd(y1 * ds(), -kRasterMax, kRasterMax), qqdrnd((pw() - x2) * ds(), -kRasterMax, kRasterMax)};
    q = {qqdrnd(y2 * ds(), -kRasterMax, kRasterMax), qqdrnd((pw() - x1) * ds(), -kRasterMax, kRasterMax)};
  } else {
    p = {qqdrnd(x1 * ds(), -kRasterMax, kRasterMax), qqdrnd(y1 * ds(), -kRasterMax, kRasterMax)};
    q = {qqdrnd(x2 * ds(), -kRasterMax, kRasterMax), qqdrnd(y2 * ds(), -kRasterMax, kRasterMax)};
  }
}

}  // namespace

int qqdrnd(double v, int lo, int hi) {
  const double r = std::trunc(v + 0.5);
  if (!(r >= lo)) return lo;
  if (r > hi) return hi;
  return static_cast<int>(r);
}

int qqcidx(int n) { return n == -1 ? g_ivray.cur_color : mod_nonneg(n, 256); }

void xjdraw(float x, float y, int cmd) {
  if (g_ivray.level == 0) return;  // nothing is open to draw on
  ++g_ivray.vector_count;
  const int dev = g_ivray.device;
  const double xd = x, yd = y;
  if (dev <= 100) {
    DevPoint p = pixel_point(xd, yd, kScreenMax);
    qqwdrw(&p.x, &p.y, &cmd);
  } else if (dev <= 200) {
    if (dev == 161) {
      const DevPoint p = landscape() ? DevPoint{qqdrnd(xd * ds(), 0, kLn03Max), qqdrnd((ph() - yd) * ds(), 0, kLn03Max)}
                                     : DevPoint{qqdrnd(yd * ds(), 0, kLn03Max), qqdrnd(xd * ds(), 0, kLn03Max)};
      (void)p;  // Tektronix encoder: dtdr12(p.x, p.y, cmd)
    } else {
      const DevPoint p = tek_point(xd, yd, kTekMax);
      (void)p;  // Tektronix encoder: dtdraw(p.x, p.y, cmd)
    }
  } else if (dev == 201) {
    gksdrw(x, y, cmd);
  } else if (dev <= 300) {
    double cx, cy;
    if (g_ivray.page_orient == 1) {
      cx = (yd + g_xvray.cgm_page_off) * ds();
      cy = xd * ds();
    } else {
      cx = (xd + g_xvray.cgm_page_off) * ds();
      cy = (ph() - yd) * ds();
    }
    cx = clampd(cx, 0.0, kCgmMax);
    cy = clampd(cy, 0.0, kCgmMax);
    drwcgm(static_cast<float>(cx), static_cast<float>(cy), cmd);
  } else if (dev <= 400) {
    const int px = qqdrnd(xd * ds(), 0, kKyoMax), py = qqdrnd(yd * ds(), 0, kKyoMax);
    put(cmd == 3 ? "MAP " : "DAP ");
    put(format("%4d,", px));
    put(format("%4d;", py));
  } else if (dev == 401) {
    hpgl_point(tek_point(xd, yd, kHpglMax), cmd);
  } else if (dev <= 500) {
    const DevPoint p = landscape() ? DevPoint{qqdrnd(xd * ds(), 0, kHpglMax), qqdrnd((ph() - yd) * ds(), 0, kHpglMax)}
                                   : DevPoint{qqdrnd((ph() - yd) * ds(), 0, kHpglMax), qqdrnd((pw() - xd) * ds(), 0, kHpglMax)};
    hpgl_point(p, cmd);
  } else if (dev <= 600) {
    double px, py;
    if (ps_turned()) {
      px = yd * ds();
      py = xd * ds();
    } else {
      px = xd * ds();
      py = (ph() - yd) * ds();
    }
    px = clampd(px, kPsMin, kPsMax);
    py = clampd(py, kPsMin, kPsMax);
    drwpsc(static_cast<float>(px), static_cast<float>(py), cmd);
  } else if (dev <= 700) {
    DevPoint p = pixel_point(xd, yd, kRasterMax);
    if (cmd != 3) qqvlin(&last_point.x, &last_point.y, &p.x, &p.y);
    last_point = p;
  } else if (dev == 701) {
    const DevPoint p = pixel_point(xd, yd, kRasterMax);
    if (cmd != 3) java_line(format("  g.drawLine (%d,%d,%d,%d);\n", last_point.x, last_point.y, p.x, p.y));
    last_point = p;
  }
}

void dbox(int x1, int y1, int x2, int y2, int colour) {
  if (g_ivray.level == 0) return;
  // Reversed corners fill the same box; sums in 64 bits cannot overflow.
  int64_t ax = x1 < x2 ? x1 : x2, bx = x1 < x2 ? x2 : x1;
  int64_t ay = y1 < y2 ? y1 : y2, by = y1 < y2 ? y2 : y1;
  ax += g_ivray.origin_x;
  bx += g_ivray.origin_x;
  ay += g_ivray.origin_y;
  by += g_ivray.origin_y;
  if (ax < g_ivray.clip_x1) ax = g_ivray.clip_x1;
  if (ay < g_ivray.clip_y1) ay = g_ivray.clip_y1;
  if (bx > g_ivray.clip_x2) bx = g_ivray.clip_x2;
  if (by > g_ivray.clip_y2) by = g_ivray.clip_y2;
  if (ax > bx || ay > by) return;
  // Within the clipping window the values fit an int again.
  const int cx1 = static_cast<int>(ax), cy1 = static_cast<int>(ay);
  const int cx2 = static_cast<int>(bx), cy2 = static_cast<int>(by);

  const int dev = g_ivray.device;
  if (dev <= 100) {
    qqstrk();
    DevPoint p, q;
    pixel_box(cx1, cy1, cx2, cy2, p, q);
    int w = q.x - p.x + 1, h = q.y - p.y + 1;
    qqwfll(&p.x, &p.y, &w, &h, &colour);
  } else if (dev <= 200) {
    const int k = mod_nonneg(colour, 10);
    if (k != 0) tek_fill(cx1, cy1, cx2, cy2, k);
  } else if (dev <= 300 || (dev > 400 && dev <= 500)) {
    hatch_box(cx1, cy1, cx2, cy2, colour);
  } else if (dev <= 400) {
    const int k = mod_nonneg(colour, 10);
    if (k != 0) kyocera_fill(cx1, cy1, cx2, cy2, k);
  } else if (dev <= 600) {
    postscript_fill(cx1, cy1, cx2, cy2, colour);
  } else if (dev <= 700) {
    qqstrk();
    DevPoint p, q;
    pixel_box(cx1, cy1, cx2, cy2, p, q);
    int c = qqcidx(colour);
    qqvfll(&p.x, &p.y, &q.x, &q.y, &c);
  } else if (dev == 701) {
    qqstrk();
    DevPoint p, q;
    pixel_box(cx1, cy1, cx2, cy2, p, q);
    qqsclr(colour);
    java_line(format("  g.fillRect (%d,%d,%d,%d);\n", p.x, p.y, q.x - p.x + 1, q.y - p.y + 1));
  }
}

void qqsclr(int n) {
  n = qqcidx(n);
  const bool changed = n != g_ivray.cur_color;
  const int dev = g_ivray.device;
  if (dev <= 100) {
    qqwclr(&n);
  } else if (dev == 201) {
    if (changed) gksclr(n);
  } else if (dev > 200 && dev <= 300) {
    if (changed) {
      drwcgm(0.0f, 0.0f, 999);
      const char element[4] = {0x50, static_cast<char>(0x81), static_cast<char>(n), 0};
      qqsbuf(element, 4);
    }
  } else if (dev > 400 && dev <= 500) {
    if (changed) put(without_blanks(format("SP%5d;", n)));
  } else if (dev > 500 && dev <= 600) {
    drwpsc(0.0f, 0.0f, 999);
    int r, g, b;
    gbyt03(g_cycles.color_table_rgb[n], r, g, b);
    const std::string text = format("%3d %3d %3d f ", r, g, b);
    qpsbuf(text.c_str(), static_cast<int>(text.size()));
  } else if (dev > 600 && dev <= 700) {
    qqvclr(&n);
  } else if (dev == 701) {
    int r, g, b;
    gbyt03(g_cycles.color_table_rgb[n], r, g, b);
    java_line(format("  g.setColor (new Color (%d,%d,%d));\n", r, g, b));
  }
  g_ivray.cur_color = n;
}

void setclr(int n) {
  if (jqqlev(1, 3, "setclr") != 0) return;
  if (jqqval(n, 0, 255) != 0) return;
  qqcolr(n);
}

void qqcolr(int n) {
  if (g_ivray.level == 0) {
    g_ivray.cur_color = n;
    return;
  }
  qqstrk();  // pending lines keep their colour
  qqsclr(n);
}

void erase() {
  if (jqqlev(1, 3, "erase") != 0) return;
  qqstrk();
  const int dev = g_ivray.device;
  if (dev <= 100) {
    int background = 0;
    qqwclr(&background);
    qqwers();
    qqwclr(&g_ivray.cur_color);
  } else if (dev <= 200) {
    put("\x1c\x1b\x0c");  // FS, ESC, FF: clear the screen
  } else if (dev > 600 && dev <= 700) {
    qqvers();
  } else if (dev == 701) {
    java_line(format("  g.clearRect (0,0,%d,%d);\n", g_ivray.win_w, g_ivray.win_h));
  }
}

void sendbf() {
  if (jqqlev(1, 3, "sendbf") != 0) return;
  qqstrk();
  const int dev = g_ivray.device;
  if (dev <= 100) {
    qqwsbf();
  } else if (dev <= 150) {
    if (g_ivray.outbuf_fill > 0) qqbftk();
    if (g_control.meta_file) std::fflush(g_control.meta_file);
  }
}

void newpag() {
  if (jqqlev(1, 1, "newpag") != 0) return;
  qqstrk();
  const int dev = g_ivray.device;
  if (dev <= 100) {
    qqwnpg();  // waits for the user
    erase();
  } else if (dev <= 150) {
    erase();
  } else if (dev > 200 && dev <= 300 && dev != 201) {
    // CGM pages lie side by side. A page whose far edge would leave the
    // 16-bit VDC range is refused like one beyond 327 cm.
    const double width = g_ivray.page_orient == 1 ? g_ivray.page_h : g_ivray.page_w;
    const double next = static_cast<double>(g_xvray.cgm_page_off) + width + 100.0;
    if (next > 32700.0 || !((next + width) * ds() <= kCgmMax)) {
      warnin(39);
    } else {
      g_xvray.cgm_page_off = static_cast<float>(next);
    }
  } else if (dev > 300 && dev <= 400) {
    put("PAGE;");
  } else if (dev > 500 && dev <= 600) {
    drwpsc(0.0f, 0.0f, 999);
    qpsbuf("copypage ", 9);
    if (dev == 502 && g_ivray.screen_mode != 2) {
      // Colour PostScript paints the new page with colour 0: the box that
      // recfll(0, 0, page_w + 1, page_h + 1, 0) fills.
      dbox(0, 0, g_ivray.page_w, g_ivray.page_h, 0);
    } else {
      qpsbuf("erasepage ", 10);
    }
    setclr(g_ivray.cur_color);
  }
}

void shwvlt() {
  if (g_ivray.device <= 100) {
    qqwvlt(&g_ivray.color_table, g_cycles.color_table_rgb);
  }
}

void qpsbuf(const char *text, int n) {
  if (!text || n <= 0) return;
  int start = 0;
  for (int i = 0; i < n && text[i] != '\0'; ++i) {
    if (text[i] != ' ') continue;
    const int len = i - start + 1;  // the token with its blank
    if (len > 1) {
      if (g_ivray.outbuf_fill + len > g_ivray.outbuf_reclen) qqbfnl();
      qqsbuf(text + start, len);
    }
    start = i + 1;
  }
}

void cmap() {}

void sendok() {}

int qqdisk(char *name, int size) {
  if (name && size > 0) qqcopy(name, "SYS$VEL1", size - 1);
  return 0;
}
