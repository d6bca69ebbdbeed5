// The map pen: lines between map points, drawn straight on the page or
// interpolated along the projection, and cut at the visible radius of an
// azimuthal globe.
#include <algorithm>
#include <cmath>

#include "core/records.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "plot/map.h"

namespace {

// Most interpolation steps of one segment; a longer segment (thousands of
// degrees) is drawn with this many.
constexpr double kMaxSteps = 10000.0;

void set_last(float lon, float lat) {
  g_xvray.map_last_lon = lon;
  g_xvray.map_last_lat = lat;
}

void pen_to(double lon, double lat, bool draw) {
  double x, y;
  map_point(lon, lat, x, y);
  if (draw)
    connqq(static_cast<float>(x), static_cast<float>(y));
  else
    strtqq(static_cast<float>(x), static_cast<float>(y));
}

// One draw on an azimuthal map from the last point of the map pen. A point
// beyond the visible radius is brought back onto it in its own direction.
void azimuthal_draw(float lon, float lat) {
  double a1, c1, a2, c2;
  azipxy(g_xvray.map_last_lon, g_xvray.map_last_lat, a1, c1);
  azipxy(lon, lat, a2, c2);
  set_last(lon, lat);
  const double r = g_xvray.map_sph_rad;
  double x, y;
  if (!std::isfinite(a2) || !std::isfinite(c2)) {
    connqq(NAN, NAN);  // the pen lifts
    return;
  }
  if (!std::isfinite(a1) || !std::isfinite(c1)) {
    // No previous point: the line starts here when the point is visible.
    if (c2 <= r) {
      map_pen_pos(a2, c2, x, y);
      strtqq(static_cast<float>(x), static_cast<float>(y));
    }
    return;
  }
  const bool in1 = c1 <= r, in2 = c2 <= r;
  if (!in1 && !in2) return;
  if (in1 && in2) {
    map_pen_pos(a2, c2, x, y);
    connqq(static_cast<float>(x), static_cast<float>(y));
    return;
  }
  if (!in1) c1 = r;
  if (!in2) c2 = r;
  map_pen_pos(a1, c1, x, y);
  strtqq(static_cast<float>(x), static_cast<float>(y));
  map_pen_pos(a2, c2, x, y);
  connqq(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

// Page position of a point of the map pen on an azimuthal map. A gnomonic
// map reaches its horizon only at infinity, and the visible radius may lie
// on it or, as 90 degrees in single precision does, a hair beyond it, where
// the tangent changes sign and would put the point on the opposite side of
// the map: such a point lies at the edge of the plot range in its own
// direction.
void map_pen_pos(double a, double c, double &x, double &y) {
  constexpr int kGnomonic = 30;
  constexpr double kHalfPi = 1.57079632679489661923;
  constexpr double kFar = 1.0e6;
  if (g_ivray.projection != kGnomonic || c < kHalfPi) {
    azipos(a, c, x, y);
    return;
  }
  x = std::clamp(g_xvray.ax_x_org + kFar * std::cos(a), -kFar, kFar);
  y = std::clamp(g_xvray.ax_y_org - kFar * std::sin(a), -kFar, kFar);
}

void movemp(float lon, float lat) {
  set_last(lon, lat);
  pen_to(lon, lat, false);
}

void pjdraw(float lon, float lat) {
  if (map_azimuthal(map_projection())) {
    azimuthal_draw(lon, lat);
    return;
  }
  set_last(lon, lat);
  pen_to(lon, lat, true);
}

void drawmp(float lon, float lat) {
  if (map_projection() == 0 || g_ivray.map_conn_mode == 0) {
    pjdraw(lon, lat);
    return;
  }
  // Interpolated: one step per whole degree of the segment's length.
  const double lon0 = g_xvray.map_last_lon, lat0 = g_xvray.map_last_lat;
  const double dlon = lon - lon0, dlat = lat - lat0;
  const double dist = std::sqrt(dlon * dlon + dlat * dlat);
  const int n = std::isfinite(dist) ? static_cast<int>(std::fmin(dist, kMaxSteps)) : 0;
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    pjdraw(static_cast<float>(lon0 + t * dlon), static_cast<float>(lat0 + t * dlat));
  }
  pjdraw(lon, lat);
  set_last(lon, lat);
}
