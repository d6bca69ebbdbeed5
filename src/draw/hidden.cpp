// The hidden-line filter. For every page column it keeps the lowest page Y
// drawn so far (imkbot, the upper horizon) and the highest (imktop, the
// lower horizon); a point is visible when it lies above the one or below
// the other. Lines must come front to back, as the surface routines draw
// them.
#include "draw/hidden.h"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/checks.h"
#include "output/dispatch.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/pen.h"
#include "draw/shield_engine.h"
#include "velkor.h"

namespace {

// 32-bit horizons, so that pages of any height fit. The empty marks lie
// beyond every row a point can have, so an empty column shows everything.
constexpr int32_t kTopEmpty = INT32_MIN;
constexpr int32_t kBotEmpty = INT32_MAX;
std::vector<int32_t> imktop;
std::vector<int32_t> imkbot;
bool horizons = false;

// The raster position: set by a move, advanced by a draw.
int ixstrt = 0;
int iystrt = 0;

// Positions are kept within this many plot units, so that a line through
// the filter has a bounded number of raster points.
constexpr double kLimit = 1.0e6;

int raster(float v) {
  double d = static_cast<double>(v) + 0.5;
  if (d > kLimit) d = kLimit;
  if (d < -kLimit) d = -kLimit;
  return static_cast<int>(std::trunc(d));
}

// Creates the horizons for the current page, larger when the page has
// grown since they were made; false when the memory cannot be had. No
// raster position lies beyond kLimit, so a wider page needs no more
// columns than that.
bool make_horizons() {
  const long long page_w = std::min<long long>(g_ivray.page_w, static_cast<long long>(kLimit));
  const size_t want = static_cast<size_t>(page_w > 0 ? page_w : 0) + 1;
  if (horizons && imktop.size() >= want) return true;
  try {
    imktop.resize(want);
    imkbot.resize(want);
  } catch (const std::bad_alloc &) {
    imktop.clear();
    imkbot.clear();
    imktop.shrink_to_fit();
    imkbot.shrink_to_fit();
    horizons = false;
    return false;
  }
  horizons = true;
  return true;
}

bool in_columns(int x) { return x >= 0 && static_cast<size_t>(x) < imktop.size(); }

// Adds a point to its column's horizons. Columns beyond the horizons keep
// nothing.
void record(int x, int y) {
  if (!in_columns(x)) return;
  const size_t c = static_cast<size_t>(x);
  if (y > imktop[c]) imktop[c] = y;
  if (y < imkbot[c]) imkbot[c] = y;
}

// Visibility of a raster point against the horizons. Columns beyond the
// horizons have nothing in front of them.
bool visible(int x, int y, bool &below, bool &above) {
  const int vis = g_ivray.surf_visible;
  below = vis != 1;
  above = vis != 2;
  if (in_columns(x)) {
    const size_t c = static_cast<size_t>(x);
    below = below && y > imktop[c];
    above = above && y < imkbot[c];
  }
  return below || above;
}

// The side colour a visible point asks for: 1 above the upper horizon
// (also in an empty column, where both sides are seen), 2 below the lower
// one; 0 when side colours are off or the colour is already that side's.
int side_change(bool below, bool above) {
  if (g_ivray.surf_clr_set != 1) return 0;
  const int want = above ? 1 : below ? 2 : 0;
  return want == g_ivray.hid_cur_side ? 0 : want;
}

void set_side(int side) {
  VelIvray &iv = g_ivray;
  const int c = side == 2 ? iv.surf_clr_bot : iv.surf_clr_top;
  qqsclr(c == -1 ? iv.hid_line_color : c);
  iv.hid_cur_side = side;
}

void out(int x, int y, int code) { qqbldr(static_cast<float>(x), static_cast<float>(y), code); }

// Bresenham's walk from the raster position to (x1, y1): each column is
// entered into the horizons as the line leaves it (the end point is left
// to the next segment, which starts there), and the visible runs go on to
// qqbldr.
void draw_to(int x1, int y1) {
  const int mode = g_ivray.hid_mode;
  const bool update = mode != 0;
  const bool test = mode != 2;
  int x = ixstrt, y = iystrt;
  const long long dx = std::llabs(static_cast<long long>(x1) - x);
  const long long dy = std::llabs(static_cast<long long>(y1) - y);
  const int sx = x1 < x ? -1 : 1;
  const int sy = y1 < y ? -1 : 1;
  const bool x_major = dx >= dy;
  const long long n = x_major ? dx : dy;
  long long e = x_major ? 2 * dy - dx : 2 * dx - dy;

  int px = x, py = y;   // the previous raster point
  bool shown = false;   // the run state: the last point was visible
  long long pen_i = 0;  // the point of the walk where the output pen stands
  for (long long i = 0; i <= n; ++i) {
    if (i > 0) {
      if (x_major) {
        if (update) record(x, y);
        if (e >= 0) {
          y += sy;
          e += 2 * dy - 2 * dx;
        } else {
          e += 2 * dy;
        }
        x += sx;
      } else {
        if (e >= 0) {
          if (update) record(x, y);
          x += sx;
          e += 2 * dx - 2 * dy;
        } else {
          e += 2 * dx;
        }
        y += sy;
      }
    }
    if (!test) continue;
    bool below, above;
    const bool vis = visible(x, y, below, above);
    const int side = vis ? side_change(below, above) : 0;
    if (side != 0) {
      // The run so far keeps the colour it was seen with.
      if (i > 0 && shown && pen_i < i - 1) {
        out(px, py, 2);
        pen_i = i - 1;
      }
      set_side(side);
    }
    if (i == 0) {
      shown = vis;  // the pen already stands at the start
    } else if (shown && !vis) {
      out(px, py, 2);
      shown = false;
    } else if (!shown && vis) {
      out(x, y, 3);
      pen_i = i;
      shown = true;
    }
    px = x;
    py = y;
  }
  if (test) out(x1, y1, shown ? 2 : 3);
  ixstrt = x1;
  iystrt = y1;
}

}  // namespace

void dhline(float x, float y, int code) {
  if (code == 0) {
    if (!make_horizons()) {
      warnin(53);
      return;
    }
    std::fill(imktop.begin(), imktop.end(), kTopEmpty);
    std::fill(imkbot.begin(), imkbot.end(), kBotEmpty);
    return;
  }
  // A position that is no number moves nothing and draws nothing.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (code == 3) {
    ixstrt = raster(x);
    iystrt = raster(y);
    // The pen stands at the start: a run visible from there is drawn, and
    // cut at the shielding regions, from this point.
    qqblpen(static_cast<float>(ixstrt), static_cast<float>(iystrt));
  } else if (code == 2) {
    if (!horizons) return;
    draw_to(raster(x), raster(y));
  }
}

long long qqhcols() { return horizons ? static_cast<long long>(imktop.size()) : 0; }

void hidlin(const char *copt) {
  chkini("hidlin");
  const int k = jqqind("ON  +OFF ", 2, text_or_empty(copt));
  if (k == 0) return;
  qqstrk();
  VelIvray &iv = g_ivray;
  if (k == 1) {
    iv.hidline_active = 1;
    dhline(0.0f, 0.0f, 0);
    iv.hid_mode = 1;
  } else {
    iv.hidline_active = 0;
    iv.hid_mode = 0;
  }
}
