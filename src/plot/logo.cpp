// The library's emblem: a frame around a body of eight figures (a V, a
// hexagon, bars, an octagon, a wave and two squares), placed at a page
// corner or a given position, scaled, turned and shaded in two colours.
#include <cmath>
#include <cstdint>

#include "core/checks.h"
#include "core/records.h"
#include "draw/area.h"
#include "draw/pen.h"
#include "draw/scanfill.h"
#include "output/dispatch.h"
#include "velkor.h"

namespace {

constexpr int kPoints = 76;
constexpr int kGrid = 52;

// The emblem on a 52 x 52 grid, y downwards. Points 1 to 4: the frame;
// 5 to 7 return to its corner; 8 to 76: the body. Each figure is closed on
// its first point; the figures hang together by short bridges that run
// there and back along a tree (V - hexagon - bar - octagon - square, which
// carries the wave and the other square with the lower bar), so the even-odd
// fill leaves nothing of them, and the last point is the first again. Short
// bridges keep every straight line through the emblem below the 20
// crossings that its scan fill can hold, at any angle.
constexpr uint8_t kX[kPoints] = {
    0,  52, 52, 0,  0,  0,  0,                                   // frame
    27, 31, 26, 21, 14, 4,  8,  12, 14, 17, 20, 23, 27,          // V
    37, 39, 43, 45, 43, 39, 37,                                  // hexagon
    36, 47, 47, 36, 36,                                          // bar
    36, 36, 39, 43, 46, 46, 43, 39, 36,                          // octagon
    36, 41, 41, 36, 36,                                          // square
    29, 30, 25, 20, 15, 10, 5,  4,  9,  14, 19, 24, 29,          // wave
    36,                                                          // back
    43, 43, 48, 48, 43,                                          // square
    48, 48, 4,  4,  48,                                          // lower bar
    43, 36, 36, 36, 37, 27};                                     // back
constexpr uint8_t kY[kPoints] = {
    0,  0,  52, 52, 0,  0,  0,
    4,  4,  19, 34, 34, 4,  4,  4,  13, 22, 13, 4,  4,
    9,  6,  6,  9,  12, 12, 9,
    16, 16, 19, 19, 16,
    30, 26, 23, 23, 26, 30, 33, 33, 30,
    38, 38, 43, 43, 38,
    38, 41, 43, 41, 43, 41, 43, 40, 38, 40, 38, 40, 38,
    38,
    43, 38, 38, 43, 43,
    46, 48, 48, 46, 46,
    43, 38, 30, 16, 9,  4};

// The eight outlines: first point (1-based) and number of points.
constexpr int kOutlineStart[8] = {8, 21, 28, 33, 66, 47, 42, 61};
constexpr int kOutlineLen[8] = {12, 6, 4, 8, 4, 12, 4, 4};

constexpr int kBodyFirst = 8;  // 1-based

// Scan fill work storage of the emblem.
constexpr int kLinks = 90;
constexpr int kCuts = 20;
constexpr int kCutLinks = 30;
constexpr float kScanStep = 2.0f;

void scan_fill(const float *x, const float *y, int n) {
  int32_t link[kLinks];
  float cut[kCuts];
  int32_t link2[kCutLinks];
  gkwfa(n, x, y, kScanStep, kLinks, link, kCuts, cut, kCutLinks, link2, xline);
}

// Closed outline through page points (arealx adds the origin itself).
void outline(const float *x, const float *y, int n) {
  float px[kPoints], py[kPoints];
  const float ox = static_cast<float>(g_ivray.origin_x), oy = static_cast<float>(g_ivray.origin_y);
  for (int i = 0; i < n; ++i) {
    px[i] = x[i] - ox;
    py[i] = y[i] - oy;
  }
  arealx(px, py, n);
}

bool postscript_device() { return qqdcap(kCapGreyPaper); }

}  // namespace

void dzolb(int nx, int ny, int body, int background, int size, int fill, float angle) {
  // Page points: scaled from the grid, turned about the centre.
  const double s = static_cast<double>(size) / kGrid;
  const double cx = nx + size / 2.0, cy = ny + size / 2.0;
  const double a = static_cast<double>(angle) * g_xvray.deg2rad;
  const double ca = std::cos(a), sa = std::sin(a);
  float x[kPoints], y[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    const double u = nx + s * kX[i] - cx, v = ny + s * kY[i] - cy;
    x[i] = static_cast<float>(cx + u * ca + v * sa);
    y[i] = static_cast<float>(cy - u * sa + v * ca);
  }
  const int saved = g_ivray.cur_color;
  if (background != 0) {
    setclr(background);
    scan_fill(x, y, kPoints);
    outline(x, y, 4);
  }
  setclr(body);
  if (fill != 0) scan_fill(x + kBodyFirst - 1, y + kBodyFirst - 1, kPoints - kBodyFirst + 1);
  for (int k = 0; k < 8; ++k)
    outline(x + kOutlineStart[k] - 1, y + kOutlineStart[k] - 1, kOutlineLen[k]);
  setclr(saved);
}

void zolbpl(int corner) {
  if (jqqlev(1, 3, "zolbpl") != 0) return;
  const VelIvray &iv = g_ivray;
  if (iv.logo_auto_pos == 1 && !(corner >= 1 && corner <= 4)) {
    warni1(2, corner);
    return;
  }
  int body, background;
  if (iv.logo_clr_set == 1) {
    body = iv.logo_clr2;
    background = iv.logo_clr1;
  } else if (iv.color_table == 0) {  // SMAL
    body = 1;
    background = 0;
  } else if (postscript_device() && (iv.color_table == 3 || iv.color_table == 6)) {
    body = 255;
    background = 0;
  } else {
    body = g_cycles.named_colors[2];        // GREE
    background = g_cycles.named_colors[3];  // YELL
  }
  const long long sz = iv.logo_size;
  long long x, y;
  if (iv.logo_auto_pos == 1) {
    const long long right = iv.page_w - sz + 1, bottom = iv.page_h - sz + 1;
    x = corner == 2 || corner == 3 ? right : 0;
    y = corner == 1 || corner == 2 ? bottom : 0;
  } else {
    x = static_cast<long long>(iv.logo_x) + iv.origin_x;
    y = static_cast<long long>(iv.logo_y) + iv.origin_y;
  }
  dzolb(static_cast<int>(x), static_cast<int>(y), body, background, iv.logo_size, iv.logo_fill,
        g_xvray.logo_angle);
}
