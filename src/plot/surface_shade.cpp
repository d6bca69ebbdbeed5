// surshd: a matrix surface shaded by height on the colour scale. FLAT
// fills each cell in one colour from the back to the front; SMOOTH hands
// two triangles per cell, coloured at each corner, to the z-buffer.
#include <cstddef>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "draw/area.h"
#include "output/dispatch.h"
#include "plot/axis.h"
#include "plot/colour.h"
#include "plot/shade3d.h"
#include "plot/surface.h"
#include "velkor.h"

namespace {

// A grid node as a box point with its colour; ok is false when the node
// has no place (no number, or <= 0 on a logarithmic axis).
// Back to front: the reverse of the mesh surfaces' order towards the eye.
bool ascending(const float *v, int n, float lo, float hi, float view) {
  const double c = (static_cast<double>(v[0]) - v[n - 1]) / (static_cast<double>(lo) - hi);
  return !((view < 0.0f && c > 0.0) || (view > 0.0f && c < 0.0));
}

struct Grid {
  const float *x, *y, *z;
  int ny;
  float zv(int i, int j) const { return z[static_cast<size_t>(i) * static_cast<size_t>(ny) + j]; }
  ShadeCorner node(int i, int j) const {
    ShadeCorner n{};
    const float v = zv(i, j);
    n.uz = v;
    n.ok = surf_point(x[i], y[j], v, n.x, n.y, n.z);
    n.colour = n.ok ? nzposn(v) : 0;
    return n;
  }
};


void smooth_cells(const Grid &g, const std::vector<int> &ox, const std::vector<int> &oy) {
  for (size_t a = 0; a + 1 < ox.size(); ++a) {
    for (size_t b = 0; b + 1 < oy.size(); ++b) {
      const int i = ox[a], i2 = ox[a + 1], j = oy[b], j2 = oy[b + 1];
      const ShadeCorner p00 = g.node(i, j), p10 = g.node(i2, j), p11 = g.node(i2, j2),
                 p01 = g.node(i, j2);
      shade_triangle(p00, p10, p11);
      shade_triangle(p00, p01, p11);
    }
  }
}

void flat_cells(const Grid &g, const std::vector<int> &ox, const std::vector<int> &oy) {
  for (size_t a = 0; a + 1 < ox.size(); ++a) {
    for (size_t b = 0; b + 1 < oy.size(); ++b) {
      const int i = ox[a], i2 = ox[a + 1], j = oy[b], j2 = oy[b + 1];
      const ShadeCorner p[4] = {g.node(i, j), g.node(i2, j), g.node(i2, j2), g.node(i, j2)};
      if (!p[0].ok || !p[1].ok || !p[2].ok || !p[3].ok) continue;
      const float mean = (g.zv(i, j) + g.zv(i2, j) + g.zv(i2, j2) + g.zv(i, j2)) / 4.0f;
      const float x[4] = {p[0].x, p[1].x, p[2].x, p[3].x};
      const float y[4] = {p[0].y, p[1].y, p[2].y, p[3].y};
      const float z[4] = {p[0].z, p[1].z, p[2].z, p[3].z};
      qqsq3d(x, y, z, nzposn(mean));
    }
  }
}

// The grid lines into the z-buffer: the first X line of the order, the
// last Y line, and two edges of every cell.
void smooth_mesh(const Grid &g, const std::vector<int> &ox, const std::vector<int> &oy,
                 int colour) {
  for (size_t b = 0; b + 1 < oy.size(); ++b)
    shade_segment(g.node(ox[0], oy[b]), g.node(ox[0], oy[b + 1]), colour);
  for (size_t a = 0; a + 1 < ox.size(); ++a)
    shade_segment(g.node(ox[a], oy.back()), g.node(ox[a + 1], oy.back()), colour);
  for (size_t a = 0; a + 1 < ox.size(); ++a) {
    for (size_t b = 0; b + 1 < oy.size(); ++b) {
      const int i = ox[a], i2 = ox[a + 1], j = oy[b], j2 = oy[b + 1];
      const ShadeCorner p10 = g.node(i2, j);
      shade_segment(g.node(i, j), p10, colour);
      shade_segment(p10, g.node(i2, j2), colour);
    }
  }
}

}  // namespace

void shade_triangle(const ShadeCorner &a, const ShadeCorner &b, const ShadeCorner &c) {
  if (!a.ok || !b.ok || !c.ok) return;
  const float x[3] = {a.x, b.x, c.x}, y[3] = {a.y, b.y, c.y}, z[3] = {a.z, b.z, c.z};
  const int ic[3] = {a.colour, b.colour, c.colour};
  qqtr3d(x, y, z, ic);
}

void shade_segment(const ShadeCorner &a, const ShadeCorner &b, int colour) {
  if (a.ok && b.ok) qqln3d(a.x, a.y, a.z, b.x, b.y, b.z, colour);
}

int shade_check(const char *name) {
  if (surf_check(name) != 0) return 1;
  if (g_ivray.shd_surf_mode == 1 && !qqdcap(kCapWindow) && !qqdcap(kCapRaster)) {
    warnin(40);
    return 1;
  }
  return 0;
}

void shade_scale() {
  const VelXvray &xv = g_xvray;
  if (g_ivray.zscale_set == 1)
    setzpa(xv.zsc_min, xv.zsc_max);
  else
    setzpa(xv.ax3_z_lo, xv.ax3_z_hi);
}

ShadeSaved shade_save() {
  const ShadeSaved saved{g_ivray.cur_color, save_pattern()};
  qqshdp(16);
  return saved;
}

void surshd(const float *x, int nx, const float *y, int ny, const float *z) {
  if (shade_check("surshd") != 0) return;
  if (nx <= 1 || ny <= 1 || !x || !y || !z) {
    warnin(2);
    return;
  }
  const VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const bool smooth = iv.shd_surf_mode == 1;
  shade_scale();
  const ShadeSaved saved = shade_save();
  sclpax(0);

  std::vector<int> ox, oy;
  try {
    ox = surf_order(nx, 1, ascending(x, nx, xv.ax3_x_lo, xv.ax3_x_hi, xv.view_x));
    oy = surf_order(ny, 1, ascending(y, ny, xv.ax3_y_lo, xv.ax3_y_hi, xv.view_y));
  } catch (const std::bad_alloc &) {
    warnin(53);
    sclpax(1);
    restore_pattern(saved.pattern);
    return;
  }
  const Grid g{x, y, z, ny};

  if (smooth) {
    const int status = zbfini();
    qqsrout("surshd");
    if (status != 0) {
      sclpax(1);
      restore_pattern(saved.pattern);
      return;
    }
    smooth_cells(g, ox, oy);
  } else if (iv.surf_mesh != 2) {
    flat_cells(g, ox, oy);
  }
  qqcolr(saved.colour);

  if (iv.surf_mesh != 0) {
    if (smooth)
      smooth_mesh(g, ox, oy, saved.colour);
    else
      surfce(x, nx, y, ny, z);
    qqsrout("surshd");
  }
  if (smooth) {
    zbffin();
    qqsrout("surshd");
  }
  sclpax(1);
  restore_pattern(saved.pattern);
}
