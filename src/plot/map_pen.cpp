// The map pen: lines between map points, drawn straight on the page or
// interpolated along the projection, and cut at the visible radius of an
// azimuthal globe.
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
      azipos(a2, c2, x, y);
      strtqq(static_cast<float>(x), static_cast<float>(y));
    }
    return;
  }
  const bool in1 = c1 <= r, in2 = c2 <= r;
  if (!in1 && !in2) return;
  if (in1 && in2) {
    azipos(a2, c2, x, y);
    connqq(static_cast<float>(x), static_cast<float>(y));
    return;
  }
  if (!in1) c1 = r;
  if (!in2) c2 = r;
  azipos(a1, c1, x, y);
  strtqq(static_cast<float>(x), static_cast<float>(y));
  azipos(a2, c2, x, y);
  connqq(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

void movemp(float lon, float lat) {
  set_last(lon, lat);
  pen_to(lon, lat, false);
}

void pjdraw(float lon, float lat) {
  if (map_azimuthal(g_ivray.projection)) {
    azimuthal_draw(lon, lat);
    return;
  }
  set_last(lon, lat);
  pen_to(lon, lat, true);
}

void drawmp(float lon, float lat) {
  if (g_ivray.projection == 0 || g_ivray.map_conn_mode == 0) {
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
