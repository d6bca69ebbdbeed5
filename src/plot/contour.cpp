// Contour lines drawn into the current axis system: contur over a grid,
// conmat over an equidistant grid spanning the data range, and concrv for a
// line the program has computed itself. Each call records one legend entry
// and draws curve_thick parallel passes, labels only in the first.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "plot/axis.h"
#include "plot/contour.h"
#include "plot/legend.h"
#include "plot/surface.h"
#include "velkor.h"

namespace {

// Traces one level for contur and ends the pen.
void contu1(const ContourGrid &g) {
  contour_pen_level(g.level);
  contour_trace(g, contour_pen_sink);
  contu4(0.0f, 0.0f, kPenEnd);
}

// Feeds the points of concrv to the pen.
void contu0(const float *x, const float *y, int n, float zlev) {
  contour_pen_level(zlev);
  for (int i = 0; i < n; ++i) contu4(x[i], y[i], i == 0 ? kPenStart : kPenDraw);
  contu4(0.0f, 0.0f, kPenEnd);
}

// The bookkeeping around the passes of one contour: legend entry, clipping
// to the axis system, parallel offsets 0, 1, -1, 2, -2, ... and gaps
// without text after the first pass.
template <typename Pass>
void draw_passes(Pass pass) {
  VelIvray &iv = g_ivray;
  const int saved_mark = iv.mark_incr;
  iv.mark_incr = 0;  // the legend shows a line without symbols
  ++iv.contour_count;
  slegnd(iv.contour_count);
  sclpax(0);
  const int saved_mode = iv.con_lab_mode;
  // Every pass takes up the dash pattern where the first one took it up, so
  // that the passes lay the same dashes side by side.
  const int dash_index = iv.dash_index, dash_pen_up = iv.dash_pen_up;
  const float dash_rest = g_xvray.dash_rest;
  for (int k = 1; k <= iv.curve_thick; ++k) {
    g_xvray.thk_offset = k % 2 == 0 ? static_cast<float>(k / 2) : -static_cast<float>((k - 1) / 2);
    if (k >= 2) {
      if (saved_mode == 1) iv.con_lab_mode = 3;
      iv.dash_index = dash_index;
      iv.dash_pen_up = dash_pen_up;
      g_xvray.dash_rest = dash_rest;
    }
    pass();
  }
  g_xvray.thk_offset = 0.0f;
  sclpax(1);
  iv.con_lab_mode = saved_mode;
  const char *caller = qqrout();
  angle(0);
  qqsrout(caller);
  iv.mark_incr = saved_mark;
}

}  // namespace

int contour_grid_check(const float *x, int nx, const float *y, int ny, const float *z) {
  const long long n = static_cast<long long>(nx) * ny;
  if (n > kContourMaxPoints) {
    warni1(30, n > INT_MAX ? INT_MAX : static_cast<int>(n));
    return 1;
  }
  if (nx < 1 || ny < 1) {
    warni1(2, std::min(nx, ny));
    return 1;
  }
  if (!x || !y || !z) {
    warnin(2);
    return 1;
  }
  return 0;
}

extern "C" {

void contur(const float *x, int nx, const float *y, int ny, const float *z, float zlev) {
  if (jqqlev(2, 3, "contur") != 0) return;
  if (contour_grid_check(x, nx, y, ny, z) != 0) return;
  if (jqqlgx(x, nx, 1) + jqqlgx(y, ny, 2) != 0) return;
  g_ivray.con_collect = 0;
  g_ivray.leg_item_kind = 0;
  const ContourGrid g{x, nx, y, ny, z, zlev};
  draw_passes([&] { contu1(g); });
}

void conmat(const float *z, int nx, int ny, float zlev) {
  if (jqqlev(2, 3, "conmat") != 0) return;
  if (nx < 2 || ny < 2) {
    warni1(2, std::min(nx, ny));
    return;
  }
  // The grid is checked before its axes are allocated, so that a huge
  // count costs nothing and the warnings name conmat.
  const long long points = static_cast<long long>(nx) * ny;
  if (points > kContourMaxPoints) {
    warni1(30, points > INT_MAX ? INT_MAX : static_cast<int>(points));
    return;
  }
  if (!z) {
    warnin(2);
    return;
  }
  std::vector<float> grid;
  try {
    grid.resize(static_cast<std::size_t>(nx) + static_cast<std::size_t>(ny));
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }
  const SurfRange r = surf_range(false);
  const float xa = r.xmin, xe = r.xmax, ya = r.ymin, ye = r.ymax;
  float *x = grid.data();
  float *y = x + nx;
  for (int i = 0; i < nx; ++i)
    x[i] = xa + (xe - xa) * static_cast<float>(i) / static_cast<float>(nx - 1);
  for (int j = 0; j < ny; ++j)
    y[j] = ya + (ye - ya) * static_cast<float>(j) / static_cast<float>(ny - 1);
  contur(x, nx, y, ny, z, zlev);
}

void concrv(const float *x, const float *y, int n, float zlev) {
  if (jqqlev(2, 3, "concrv") != 0) return;
  if (n > 0 && (!x || !y)) {
    warnin(2);
    return;
  }
  if (jqqlog(x, y, n) != 0) return;
  draw_passes([&] { contu0(x, y, n, zlev); });
}

}  // extern "C"
