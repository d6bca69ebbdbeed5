// A surface of a matrix over an equidistant grid, with lines interpolated
// between the grid lines. With hidden lines the sub-lines of constant X and
// the rungs between them are drawn interval by interval from the front, so
// that the mesh hides itself correctly; otherwise the lines of constant X
// and of constant Y are drawn in two passes.
#include <cstdlib>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "plot/surface.h"
#include "velkor.h"

namespace {

struct Grid {
  const float *z;
  int ny;
  double x0, dx, y0, dy;
  double X(int i) const { return x0 + i * dx; }
  double Y(int j) const { return y0 + j * dy; }
  double Z(int i, int j) const { return z[static_cast<size_t>(i) * ny + j]; }
};

double lerp(double a, double b, double t) { return (1.0 - t) * a + t * b; }

void put(SurfPen &pen, bool first, double x, double y, double z) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  if (first)
    pen.move(fx, fy, fz);
  else
    pen.draw(fx, fy, fz);
}

// A line of constant X at weight K between the X lines l and l2, along the
// Y lines oy with u points per Y interval (u = 1: the grid lines only).
void line_along_y(SurfPen &pen, const Grid &g, double x, int l, int l2, double K,
                  const std::vector<int> &oy, int u) {
  auto zk = [&](int j) { return lerp(g.Z(l, j), g.Z(l2, j), K); };
  put(pen, true, x, g.Y(oy[0]), zk(oy[0]));
  for (size_t b = 0; b + 1 < oy.size(); ++b) {
    const int j = oy[b], j2 = oy[b + 1];
    const double dys = (g.Y(j2) - g.Y(j)) / u;
    for (int i = 1; i <= u; ++i) {
      const double U = static_cast<double>(i) / u;
      put(pen, false, x, g.Y(j) + i * dys, lerp(zk(j), zk(j2), U));
    }
  }
}

// A line of constant Y at weight U between the Y lines j and j2, through
// the X lines ox.
void line_along_x(SurfPen &pen, const Grid &g, double y, int j, int j2, double U,
                  const std::vector<int> &ox) {
  for (size_t a = 0; a < ox.size(); ++a)
    put(pen, a == 0, g.X(ox[a]), y, lerp(g.Z(ox[a], j), g.Z(ox[a], j2), U));
}

// Hidden lines: per X interval and sub-line, the line along Y and the rungs
// to the next sub-line; the last X line at the end.
void combined(const Grid &g, const std::vector<int> &ox, const std::vector<int> &oy, int h,
              int u) {
  SurfPen pen;
  surf_horizon();
  for (size_t a = 0; a + 1 < ox.size(); ++a) {
    const int l = ox[a], l2 = ox[a + 1];
    const double dxs = (g.X(l2) - g.X(l)) / h;
    for (int e = 1; e <= h; ++e) {
      const double K = static_cast<double>(e - 1) / h, K2 = static_cast<double>(e) / h;
      const double x = g.X(l) + (e - 1) * dxs, x2 = g.X(l) + e * dxs;
      line_along_y(pen, g, x, l, l2, K, oy, u);
      auto zk = [&](int j, double k) { return lerp(g.Z(l, j), g.Z(l2, j), k); };
      for (size_t b = 0; b + 1 < oy.size(); ++b) {
        const int j = oy[b], j2 = oy[b + 1];
        const double dys = (g.Y(j2) - g.Y(j)) / u;
        for (int i = 0; i < u; ++i) {
          const double U = static_cast<double>(i) / u;
          const double y = g.Y(j) + i * dys;
          put(pen, true, x, y, lerp(zk(j, K), zk(j2, K), U));
          put(pen, false, x2, y, lerp(zk(j, K2), zk(j2, K2), U));
        }
      }
      const int jl = oy.back();
      put(pen, true, x, g.Y(jl), zk(jl, K));
      put(pen, false, x2, g.Y(jl), zk(jl, K2));
    }
  }
  const int last = ox.back();
  line_along_y(pen, g, g.X(last), last, last, 0.0, oy, u);
}

// Without hidden lines (or without one of the directions): the lines of
// constant X, then those of constant Y, each pass on an empty horizon.
void two_passes(const Grid &g, const std::vector<int> &ox, const std::vector<int> &oy, int h,
                int u) {
  SurfPen pen;
  if (h > 0) {
    surf_horizon();
    for (size_t a = 0; a + 1 < ox.size(); ++a) {
      const int l = ox[a], l2 = ox[a + 1];
      const double dxs = (g.X(l2) - g.X(l)) / h;
      for (int e = 0; e < h; ++e)
        line_along_y(pen, g, g.X(l) + e * dxs, l, l2, static_cast<double>(e) / h, oy, 1);
    }
    line_along_y(pen, g, g.X(ox.back()), ox.back(), ox.back(), 0.0, oy, 1);
  }
  if (u > 0) {
    surf_horizon();
    for (size_t b = 0; b + 1 < oy.size(); ++b) {
      const int j = oy[b], j2 = oy[b + 1];
      const double dys = (g.Y(j2) - g.Y(j)) / u;
      for (int e = 0; e < u; ++e)
        line_along_x(pen, g, g.Y(j) + e * dys, j, j2, static_cast<double>(e) / u, ox);
    }
    line_along_x(pen, g, g.Y(oy.back()), oy.back(), oy.back(), 0.0, ox);
  }
}

// A negative count selects every |count|-th grid line without
// interpolated lines: the step, and a count of 1.
void selection(int &count, int &step) {
  step = 1;
  if (count < 0) {
    const long long s = -static_cast<long long>(count);
    step = s > 0x7fffffff ? 0x7fffffff : static_cast<int>(s);
    count = 1;
  }
}

}  // namespace

void surmat(const float *z, int nx, int ny, int ixp, int iyp) {
  if (surf_check("surmat")) return;
  if (nx < 2 || ny < 2 || !z) {
    warnin(2);
    return;
  }
  if (ixp == 0 && iyp == 0) return;
  int xstep, ystep;
  selection(ixp, xstep);
  selection(iyp, ystep);
  const SurfRange r = surf_range(true);
  const Grid g{z, ny, r.xmin, (static_cast<double>(r.xmax) - r.xmin) / (nx - 1),
               r.ymin, (static_cast<double>(r.ymax) - r.ymin) / (ny - 1)};
  std::vector<int> ox, oy;
  try {
    ox = surf_order(nx, xstep, g_xvray.view_x < 0.0f);
    oy = surf_order(ny, ystep, g_xvray.view_y < 0.0f);
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }
  // The number of points drawn, in 64 bits: a count beyond reason is
  // refused rather than drawn for hours.
  const double lines_x = static_cast<double>(ox.size()) * ixp + 1.0;
  const double lines_y = static_cast<double>(oy.size()) * iyp + 1.0;
  if (!(3.0 * lines_x * lines_y <= kMaxSurfPoints)) {
    warnin(2);
    return;
  }
  surf_begin(1);
  if (g_ivray.hidline_active == 1 && ixp > 0 && iyp > 0)
    combined(g, ox, oy, ixp, iyp);
  else
    two_passes(g, ox, oy, ixp, iyp);
  surf_end();
  qqsrout("surmat");
}
