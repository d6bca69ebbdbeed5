// A surface over arbitrary grid lines: a mesh of the lines of constant X
// and the rungs between them, drawn from the front to the back so that the
// hidden-line filter can hide what lies behind; or, in curve mode BARS, a
// 3-D bar at every grid point.
#include <cmath>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "plot/surface.h"
#include "velkor.h"

namespace {

constexpr int kBars = 2;

// The drawing order of one direction of the grid: ascending when the eye
// is on the side where the grid starts.
bool ascending(const float *v, int n, float lo, float hi, float view) {
  const double c = (static_cast<double>(v[0]) - v[n - 1]) / (static_cast<double>(lo) - hi);
  return (view < 0.0f && c > 0.0) || (view > 0.0f && c < 0.0);
}

void mesh(const float *x, const float *y, const float *z, int ny, const std::vector<int> &ox,
          const std::vector<int> &oy) {
  SurfPen pen;
  auto zv = [&](int i, int j) { return z[static_cast<size_t>(i) * ny + j]; };
  for (size_t a = 0; a < ox.size(); ++a) {
    const int i = ox[a];
    pen.move(x[i], y[oy[0]], zv(i, oy[0]));
    for (size_t b = 1; b < oy.size(); ++b) pen.draw(x[i], y[oy[b]], zv(i, oy[b]));
    if (a + 1 == ox.size()) break;
    const int i2 = ox[a + 1];
    for (const int j : oy) {
      pen.move(x[i], y[j], zv(i, j));
      pen.draw(x[i2], y[j], zv(i2, j));
    }
  }
}

// The edges of one bar seen from its corner D, nearest to the eye: the top
// A-B-C-D-A, down to E, along the bottom E-F-G, up to C; then F-D.
void bar_edges(float xl, float xr, float yl, float yr, float z, float base) {
  SurfPen pen;
  pen.move(xr, yl, z);
  pen.draw(xr, yr, z);
  pen.draw(xl, yr, z);
  pen.draw(xl, yl, z);
  pen.draw(xr, yl, z);
  pen.draw(xr, yl, base);
  pen.draw(xl, yl, base);
  pen.draw(xl, yr, base);
  pen.draw(xl, yr, z);
  pen.move(xl, yl, base);
  pen.draw(xl, yl, z);
}

void bars(const float *x, const float *y, const float *z, int ny, const std::vector<int> &ox,
          const std::vector<int> &oy, bool x_up, bool y_up) {
  const VelXvray &xv = g_xvray;
  const float sx = x_up ? 1.0f : -1.0f;
  const float sy = y_up ? 1.0f : -1.0f;
  const float hx = xv.bar_width * sx * (x[1] - x[0]) / 2.0f;
  const float hy = xv.bar_width * sy * (y[1] - y[0]) / 2.0f;
  float base = xv.ax3_z_lo;
  if (g_ivray.axis_scale_z != 0) base = static_cast<float>(std::pow(10.0, static_cast<double>(base)));
  for (const int i : ox) {
    for (const int j : oy) {
      const float v = z[static_cast<size_t>(i) * ny + j];
      if (!(v >= xv.ax3_z_umin)) continue;  // below the Z axis, or no number
      const float xl = x[i] - hx, xr = x[i] + hx, yl = y[j] - hy, yr = y[j] + hy;
      // Drawn where nothing in front hides it, then entered into the
      // horizons, so that the bar's own edges do not hide each other.
      surf_mode(0);
      bar_edges(xl, xr, yl, yr, v, base);
      if (g_ivray.hidline_active == 1) {
        surf_mode(2);
        bar_edges(xl, xr, yl, yr, v, base);
      }
    }
  }
}

}  // namespace

void surfce(const float *x, int nx, const float *y, int ny, const float *z) {
  if (surf_check("surfce")) return;
  if (nx <= 1 || ny <= 1 || !x || !y || !z) {
    warnin(2);
    return;
  }
  const VelXvray &xv = g_xvray;
  const bool x_up = ascending(x, nx, xv.ax3_x_lo, xv.ax3_x_hi, xv.view_x);
  const bool y_up = ascending(y, ny, xv.ax3_y_lo, xv.ax3_y_hi, xv.view_y);
  std::vector<int> ox, oy;
  try {
    ox = surf_order(nx, 1, x_up);
    oy = surf_order(ny, 1, y_up);
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }

  const bool as_bars = g_ivray.curve_mode == kBars;
  surf_begin(as_bars ? 0 : 1);
  surf_horizon();
  if (as_bars)
    bars(x, y, z, ny, ox, oy, x_up, y_up);
  else
    mesh(x, y, z, ny, ox, oy);
  surf_end();
  qqsrout("surfce");
}
