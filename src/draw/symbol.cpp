// Plot symbols: 22 markers made of a few polylines on a grid of hundredths
// of the symbol size, centred on the marked point; symbols 16 to 21 are
// also filled.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/pen.h"
#include "draw/scanfill.h"
#include "draw/shield_engine.h"
#include "draw/shield_regions.h"
#include "draw/symbol.h"
#include "velkor.h"

namespace {

struct Pt {
  int8_t u, v;  // hundredths of the symbol size; x right, y down
};

constexpr Pt kSquare[] = {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}, {-50, -50}};
constexpr Pt kOctagon[] = {{-20, -50}, {-50, -20}, {-50, 20}, {-20, 50}, {20, 50},
                           {50, 20},   {50, -20},  {20, -50}, {-20, -50}};
constexpr Pt kTriangle[] = {{0, -50}, {50, 50}, {-50, 50}, {0, -50}};
constexpr Pt kTriangleDown[] = {{-50, -50}, {0, 50}, {50, -50}, {-50, -50}};
constexpr Pt kDiamond[] = {{0, -50}, {50, 0}, {0, 50}, {-50, 0}, {0, -50}};
constexpr Pt kHorizontal[] = {{-50, 0}, {50, 0}};
constexpr Pt kVertical[] = {{0, -50}, {0, 50}};
constexpr Pt kDiagonal1[] = {{-50, -50}, {50, 50}};
constexpr Pt kDiagonal2[] = {{50, -50}, {-50, 50}};
constexpr Pt kCircle[] = {{49, -9},  {42, -27}, {27, -42}, {9, -49},  {-9, -49}, {-27, -42},
                          {-42, -27}, {-49, -9}, {-49, 9},  {-42, 27}, {-27, 42}, {-9, 49},
                          {9, 49},   {27, 42},  {42, 27},  {49, 9},   {49, -9}};

using Stroke = std::span<const Pt>;

struct Symbol {
  Stroke strokes[4];
  int count;
  bool filled;
};

constexpr Symbol kSymbols[kSymbolCount] = {
    {{kSquare}, 1, false},                                      // 0
    {{kOctagon}, 1, false},                                     // 1
    {{kTriangle}, 1, false},                                    // 2
    {{kHorizontal, kVertical}, 2, false},                       // 3 plus
    {{kDiagonal1, kDiagonal2}, 2, false},                       // 4 cross
    {{kDiamond}, 1, false},                                     // 5
    {{kTriangleDown}, 1, false},                                // 6
    {{kSquare, kDiagonal1, kDiagonal2}, 3, false},              // 7
    {{kHorizontal, kVertical, kDiagonal1, kDiagonal2}, 4, false},  // 8 star
    {{kDiamond, kHorizontal, kVertical}, 3, false},             // 9
    {{kOctagon, kHorizontal, kVertical}, 3, false},             // 10
    {{kTriangleDown, kTriangle}, 2, false},                     // 11
    {{kSquare, kHorizontal, kVertical}, 3, false},              // 12
    {{kOctagon, kDiagonal1, kDiagonal2}, 3, false},             // 13
    {{kSquare, kTriangle}, 2, false},                           // 14
    {{kCircle}, 1, false},                                      // 15
    {{kSquare}, 1, true},                                       // 16
    {{kOctagon}, 1, true},                                      // 17
    {{kTriangle}, 1, true},                                     // 18
    {{kDiamond}, 1, true},                                      // 19
    {{kTriangleDown}, 1, true},                                 // 20
    {{kCircle}, 1, true},                                       // 21
};

// Storage of the fill: the longest stroke has 17 points.
constexpr int kFillLinks = 24;  // vertex order
constexpr int kFillCuts = 4;    // crossings of one scan line
constexpr int kFillLinks2 = 8;  // crossing order
constexpr float kFillStep = 0.75f;

void fill_stroke(const float *x, const float *y, int n) {
  int32_t link[kFillLinks];
  float cut[kFillCuts];
  int32_t link2[kFillLinks2];
  gkwfa(n, x, y, kFillStep, kFillLinks, link, kFillCuts, cut, kFillLinks2, link2, xline);
}

// The shielding region of a symbol: a square 1.2 times the symbol size,
// centred on it and turned with it (about the centre, so that a turned
// square still covers the symbol).
void shield_symbol(int nx, int ny) {
  const int s = g_ivray.symbol_size;
  const int h = static_cast<int>(0.6 * s), w = static_cast<int>(1.2 * s);
  const double rot = g_xvray.sym_rot;
  long long cx = static_cast<long long>(nx) - h, cy = static_cast<long long>(ny) - h;
  if (rot != 0.0) {
    const double a = rot * static_cast<double>(g_xvray.deg2rad);
    const double ca = std::cos(a), sa = std::sin(a);
    cx = nx + std::llround(-h * ca - h * sa);
    cy = ny + std::llround(h * sa - h * ca);
  }
  // Far-off corners stay far off; the table refuses them with a warning.
  cx = std::clamp<long long>(cx, INT32_MIN, INT32_MAX);
  cy = std::clamp<long long>(cy, INT32_MIN, INT32_MAX);
  g_ivray.auto_shield = kOwnSymbol;
  qqslrct(static_cast<int>(cx), static_cast<int>(cy), w, w, g_xvray.sym_rot);
  g_ivray.auto_shield = kOwnUser;
}

// Checks the symbol number; warning 2 for one outside 0..21.
bool bad_symbol(int n) { return jqqval(n, 0, kSymbolCount - 1) != 0; }

}  // namespace

void dsymbl(int n, int nx, int ny) {
  if (n < 0 || n >= kSymbolCount) return;
  const VelIvray &iv = g_ivray;
  const double px = static_cast<double>(nx) + iv.origin_x;
  const double py = static_cast<double>(ny) + iv.origin_y;
  const double f = iv.symbol_size / 100.0;
  const double rot = g_xvray.sym_rot;
  const bool turned = rot != 0.0;
  const double a = rot * static_cast<double>(g_xvray.deg2rad);
  const double sa = turned ? std::sin(a) : 0.0, ca = turned ? std::cos(a) : 1.0;
  const Symbol &sym = kSymbols[n];
  for (int s = 0; s < sym.count; ++s) {
    const Stroke stroke = sym.strokes[s];
    float x[std::size(kCircle)], y[std::size(kCircle)];
    int k = 0;
    for (const Pt &p : stroke) {
      const double u = f * p.u, v = f * p.v;
      // Counter-clockwise on the page, whose Y grows downwards.
      x[k] = static_cast<float>(px + (turned ? u * ca + v * sa : u));
      y[k] = static_cast<float>(py + (turned ? -u * sa + v * ca : v));
      if (k == 0)
        xmove(x[k], y[k]);
      else
        xdraw(x[k], y[k]);
      ++k;
    }
    if (sym.filled) fill_stroke(x, y, k);
  }
  if (g_control.shld_auto[kOwnSymbol - 1] == 1) shield_symbol(nx, ny);
}

void symbol(int n, int nx, int ny) {
  if (jqqlev(1, 3, "symbol")) return;
  if (bad_symbol(n)) return;
  VelIvray &iv = g_ivray;
  const long long ax = static_cast<long long>(nx) + iv.origin_x;
  const long long ay = static_cast<long long>(ny) + iv.origin_y;
  if (ax < 0 || ax > iv.page_w || ay < 0 || ay > iv.page_h) {
    ++iv.warn_count;
    if (iv.msg_unit != 0 && g_control.msg_file)
      std::fprintf(g_control.msg_file, " >>>> (%d/%d) out of page in symbol!\n", nx, ny);
  }
  dsymbl(n, nx, ny);
}
