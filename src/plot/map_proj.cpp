// The map projections: cylindrical, pseudo-cylindrical, conic and
// azimuthal, each a formula of the longitude difference to the central
// meridian (or the longitude, for azimuthal maps) and the latitude.
#include <cmath>

#include "core/records.h"
#include "plot/map.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double rad(double degrees) { return degrees * static_cast<double>(g_xvray.deg2rad); }

// Argument of acos kept within -1..1 against rounding; the direction of a
// point that has none (0/0) counts as 1.
double clamp1(double v) {
  if (std::isnan(v)) return 1.0;
  return v < -1.0 ? -1.0 : v > 1.0 ? 1.0 : v;
}

enum Projection {
  kCyli = 0, kMerc = 1, kEqua = 6,
  kMoll = 10, kAito = 11, kHamm = 12, kWink = 13, kSans = 14, kElli = 15,
  kConf = 20, kAlbe = 21, kPoly = 22, kConi = 23,
  kGnom = 30, kOrth = 31, kSter = 32, kAzim = 33, kLamb = 34,
};

void cylprj(int p, double dlon, double lat, double &x, double &y) {
  switch (p) {
    case kCyli:
      x = rad(dlon);
      y = rad(lat);
      return;
    case kMerc: {
      // The poles lie at infinity: 90 degrees is drawn as 89.99.
      double phi = lat;
      if (phi == 90.0) phi = 89.99;
      if (phi == -90.0) phi = -89.99;
      x = rad(dlon);
      y = std::log(std::tan(rad(phi / 2.0 + 45.0)));
      return;
    }
    case kEqua:
      x = rad(dlon);
      y = std::sin(rad(lat));
      return;
    default:
      // No formula: longitude and latitude in degrees, both linear.
      x = dlon;
      y = lat;
      return;
  }
}

void ellprj(int p, double dlon, double lat, double &x, double &y) {
  const double l = rad(dlon), ph = rad(lat);
  switch (p) {
    case kAito:
    case kHamm:
    case kWink: {
      const double d = std::acos(clamp1(std::cos(ph) * std::cos(l / 2.0)));
      double alpha = d == 0.0 ? 0.0 : std::acos(clamp1(std::sin(ph) / std::sin(d)));
      if (dlon < 0.0) alpha = -alpha;
      if (p == kAito) {
        x = 2.0 * d * std::sin(alpha);
        y = d * std::cos(alpha);
      } else if (p == kHamm) {
        x = 4.0 * std::sin(d / 2.0) * std::sin(alpha);
        y = 2.0 * std::sin(d / 2.0) * std::cos(alpha);
      } else {
        x = (2.0 * d * std::sin(alpha) + 0.7660444 * l) / 2.0;
        y = (d * std::cos(alpha) + ph) / 2.0;
      }
      return;
    }
    case kSans:
      x = l * std::cos(ph);
      y = ph;
      return;
    default:  // MOLL, ELLI: no formula
      x = dlon;
      y = lat;
      return;
  }
}

// The constants of the cone, from the two polar distances of the standard
// parallels; computed at the first conic projection of an axis system.
struct Cone {
  double a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
};
Cone cone;

void cone_constants() {
  const double p1 = g_xvray.map_par1, p2 = g_xvray.map_par2;
  Cone k;
  if (p1 == p2) {
    k.a1 = std::cos(p1);
    k.b1 = std::tan(p1);
    k.a2 = std::cos(p1 / 2.0) * std::cos(p1 / 2.0);
    k.b2 = 2.0 / std::cos(p1 / 2.0);
    // A parallel on the pole: the cone is the plane touching the pole,
    // where tan p1 / tan(p1/2) tends to 2.
    k.b3 = p1 > 0.0 ? std::tan(p1) / std::pow(std::tan(p1 / 2.0), k.a1) : 2.0;
    g_ivray.mapref_state = 1;
  } else {
    const double d0 = (p1 + p2) / 2.0, d1 = (p2 - p1) / 2.0;
    k.a1 = std::sin(d1) * std::cos(d0) / d1;
    k.b1 = std::tan(d0) * d1 / std::tan(d1);
    const double n = (std::cos(p1) + std::cos(p2)) / 2.0;
    k.a2 = n;
    const double s1 = std::sin(p1 / 2.0), s2 = std::sin(p2 / 2.0);
    k.b2 = 4.0 * s1 * s1 * s2 * s2 / (n * n);
    if (p1 > 0.0 && p2 > 0.0) {
      k.a3 = (std::log10(std::sin(p2)) - std::log10(std::sin(p1))) /
             (std::log10(std::tan(p2 / 2.0)) - std::log10(std::tan(p1 / 2.0)));
      k.b3 = std::sin(p2) / (k.a3 * std::pow(std::tan(p2 / 2.0), k.a3));
    } else {
      // A parallel on (or a hair beyond) the pole: the logarithms of both
      // sides grow without bound alike, and the cone becomes the plane
      // touching the pole, whatever the other parallel.
      k.a3 = 1.0;
      k.b3 = p2 > 0.0 ? std::sin(p2) / std::tan(p2 / 2.0) : 2.0;
    }
    g_ivray.mapref_state = 2;
  }
  cone = k;
}

void conprj(int p, double dlon, double lat, double &theta, double &rho) {
  if (g_ivray.mapref_state == 0) cone_constants();
  const bool one = g_ivray.mapref_state == 1;
  const double l = rad(dlon);
  double pd = poldis(static_cast<float>(lat));
  switch (p) {
    case kConf: {
      if (pd >= 180.0) pd = 179.99;
      // A latitude a hair beyond the pole (ranges may end at 90.1) lies on it.
      if (pd < 0.0) pd = 0.0;
      const double n = one ? cone.a1 : cone.a3;
      theta = n * l;
      rho = cone.b3 * std::pow(std::tan(rad(pd) / 2.0), n);
      return;
    }
    case kAlbe: {
      const double s = std::sin(rad(pd) / 2.0);
      theta = cone.a2 * l;
      rho = one ? cone.b2 * s : std::sqrt(cone.b2 + 4.0 * s * s / cone.a2);
      return;
    }
    case kConi: {
      theta = cone.a1 * l;
      const double p1 = g_xvray.map_par1, p2 = g_xvray.map_par2;
      rho = cone.b1 + rad(pd) - (one ? p1 : (p1 + p2) / 2.0);
      return;
    }
    default:  // POLY: no formula
      theta = l;
      rho = rad(pd);
      return;
  }
}

}  // namespace

void map_cone_reset() { g_ivray.mapref_state = 0; }

float poldis(float lat) { return g_ivray.map_half == 1 ? lat + 90.0f : 90.0f - lat; }

void azipxy(double lon, double lat, double &a, double &c) {
  const double plon = g_xvray.map_pole_lon, plat = g_xvray.map_pole_lat;
  if (plat == 90.0) {
    c = rad(90.0 - lat);
    a = rad(lon - 90.0 - plon);
    return;
  }
  if (plat == -90.0) {
    c = rad(lat + 90.0);
    a = -rad(lon - 90.0 - plon);
    return;
  }
  const double p0 = rad(plat), ph = rad(lat);
  c = std::acos(clamp1(std::cos(rad(std::fabs(plon - lon))) * std::cos(ph) * std::cos(p0) +
                       std::sin(ph) * std::sin(p0)));
  if (c == 0.0) {
    a = rad(lon - 90.0);
    return;
  }
  double az = std::acos(clamp1((std::sin(ph) - std::sin(p0) * std::cos(c)) /
                               (std::cos(p0) * std::sin(c))));
  // Points east of the centre turn clockwise from north. The side is
  // decided on the longitude's own turn: one given beyond -180..180 (data
  // in 0..360) is taken back into it first, so that 350 lies west of
  // Greenwich as -10 does.
  const double l = lon > 180.0 || lon < -180.0 ? std::remainder(lon, 360.0) : lon;
  const double d = l - plon;
  const bool west = plon >= 0.0 ? (d >= -180.0 && d <= 0.0) : (d <= 0.0 || d >= 180.0);
  if (!west) az = -az;
  a = kPi / 2.0 + az;
}

bool map_hidden(double lon, double lat) {
  if (!map_azimuthal(map_projection())) return false;
  double a, c;
  azipxy(lon, lat, a, c);
  return !(c <= g_xvray.map_sph_rad);
}

bool map_behind_globe(double lon, double lat) {
  if (!map_azimuthal(map_projection())) return false;
  double a, c;
  azipxy(lon, lat, a, c);
  return std::isfinite(a) && std::isfinite(c) && c > map_globe_radius();
}

double aziprj(double c) {
  switch (g_ivray.projection) {
    case kGnom: return std::tan(c);
    case kOrth: return std::sin(c);
    case kSter: return 2.0 * std::tan(c / 2.0);
    case kLamb: return 2.0 * std::sin(c / 2.0);
    case kAzim:
    default: return c;
  }
}

void map_project(int projection, double x, double lat, double &px, double &py) {
  if (map_cylindrical(projection)) {
    cylprj(projection, x, lat, px, py);
  } else if (map_pseudo_cylindrical(projection)) {
    ellprj(projection, x, lat, px, py);
  } else if (map_conic(projection)) {
    conprj(projection, x, lat, px, py);
  } else {
    double c;
    azipxy(x, lat, px, c);
    py = aziprj(c);
  }
}

void pktprj(float &x, float &y) {
  double px, py;
  map_project(g_ivray.projection, x, y, px, py);
  x = static_cast<float>(px);
  y = static_cast<float>(py);
}
