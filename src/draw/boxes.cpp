// Rectangles: outlined and shaded rectangles with plain or rounded corners,
// and rectangles and points filled by the device in one colour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "core/checks.h"
#include "output/dispatch.h"
#include "core/records.h"
#include "draw/area.h"
#include "draw/shapes.h"
#include "velkor.h"

namespace {

constexpr int kMaxQuarterPoints = 400;

// A far corner nx + nw - 1 that fits an int.
int far_corner(int n, int w) {
  const int64_t v = static_cast<int64_t>(n) + w - 1;
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The plain rectangle through the area routines.
void plain_rectangle(int nx, int ny, int nw, int nh) {
  const float x1 = static_cast<float>(nx), y1 = static_cast<float>(ny);
  const float x2 = static_cast<float>(static_cast<double>(nx) + nw - 1.0);
  const float y2 = static_cast<float>(static_cast<double>(ny) + nh - 1.0);
  const float x[4] = {x1, x2, x2, x1};
  const float y[4] = {y1, y1, y2, y2};
  qqarea(x, y, 4);
}

// A device box in colour ncol; the colour in force before is set again.
void coloured_box(int x1, int y1, int x2, int y2, int ncol) {
  const int before = g_ivray.cur_color;
  dbox(x1, y1, x2, y2, ncol);
  qqcolr(before);
}

}  // namespace

void rectan(int nx, int ny, int nw, int nh) {
  if (jqqlev(1, 3, "rectan") != 0) return;
  qqrect(nx, ny, nw, nh);
}

void qqrect(int nx, int ny, int nw, int nh) {
  if (nw == 0 || nh == 0) {
    warnin(2);
    return;
  }
  plain_rectangle(nx, ny, nw, nh);
}

void rndrec(int nx, int ny, int nw, int nh, int iopt) {
  if (jqqlev(1, 3, "rndrec") != 0) return;
  qqrndr(nx, ny, nw, nh, iopt);
}

void qqrndr(int nx, int ny, int nw, int nh, int iopt) {
  int bad = jqqval(nw, 1, 32000);
  bad += jqqval(nh, 1, 32000);
  bad += jqqval(iopt, 0, 9);
  if (bad != 0) return;
  const double r = std::min(iopt * nh / 2.0 / 9.0, iopt * nw / 2.0 / 9.0);
  const double quarter = r * 1.5707963267948966 / g_xvray.circ_step;
  const int u = quarter >= 0.0 ? static_cast<int>(std::min(quarter, 1.0 * kMaxQuarterPoints)) : 0;
  if (iopt == 0 || u <= 3) {
    plain_rectangle(nx, ny, nw, nh);
    return;
  }
  std::vector<float> x, y;
  try {
    x.reserve(4 * static_cast<size_t>(u) + 40);
    y.reserve(4 * static_cast<size_t>(u) + 40);
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }
  const double pi = 3.14159265358979323846;
  const double xl = nx + r, xr = nx + nw - 1.0 - r;
  const double yt = ny + r, yb = ny + nh - 1.0 - r;
  // Corners in turn: centre and start angle; each quarter runs down by
  // pi / 2 in u counted steps and ends exactly at its end angle.
  const double corners[4][3] = {{xl, yt, pi}, {xr, yt, pi / 2}, {xr, yb, 0.0}, {xl, yb, -pi / 2}};
  for (const auto &c : corners) {
    for (int i = 0; i <= u; ++i) {
      const double t = i == u ? c[2] - pi / 2 : c[2] - i * (pi / 2) / u;
      x.push_back(static_cast<float>(c[0] + r * std::cos(t)));
      y.push_back(static_cast<float>(c[1] - r * std::sin(t)));
    }
  }
  x.push_back(x[0]);
  y.push_back(y[0]);
  qqarea(x.data(), y.data(), static_cast<int>(x.size()));
}

void recfll(int nx, int ny, int nw, int nh, int ncol) {
  if (jqqlev(1, 3, "recfll") != 0) return;
  if (nw == 0 || nh == 0) {
    warnin(2);
    return;
  }
  coloured_box(nx, ny, far_corner(nx, nw), far_corner(ny, nh), ncol);
}

void point(int nx, int ny, int nw, int nh, int ncol) {
  if (jqqlev(1, 3, "point") != 0) return;
  qqpoin(nx, ny, nw, nh, ncol);
}

void qqpoin(int nx, int ny, int nw, int nh, int ncol) {
  if (nw <= 0 || nh <= 0) {
    warnin(2);
    return;
  }
  const int64_t xr = static_cast<int64_t>(nx) + nw / 2;
  const int64_t yt = static_cast<int64_t>(ny) - nh / 2;
  auto fit = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  coloured_box(fit(xr - nw + 1), fit(yt), fit(xr), fit(yt + nh - 1), ncol);
}
