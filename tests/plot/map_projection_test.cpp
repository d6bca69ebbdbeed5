// Map projections: every projection's plot coordinates against the
// textbook formulas written out here, the scaling that fits a map into
// its axis rectangle, the range checks, and the edge cases (poles, the
// antimeridian, points that are no numbers).
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/records.h"
#include "plot/map.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::OpenedTest;
using veltest::StdoutCapture;

namespace {

constexpr double kPi = 3.14159265358979323846;
double rad(double d) { return d * kPi / 180.0; }

struct XY {
  double x, y;
};

// Textbook forms of the projections, radians in, projected units out.
XY aitoff(double l, double p) {
  const double a = std::acos(std::cos(p) * std::cos(l / 2));
  const double sinc = a == 0 ? 1 : std::sin(a) / a;
  return {2 * std::cos(p) * std::sin(l / 2) / sinc, std::sin(p) / sinc};
}
XY hammer(double l, double p) {
  const double d = std::sqrt(1 + std::cos(p) * std::cos(l / 2));
  return {2 * std::sqrt(2.0) * std::cos(p) * std::sin(l / 2) / d, std::sqrt(2.0) * std::sin(p) / d};
}
XY winkel(double l, double p) {
  const XY a = aitoff(l, p);
  return {(a.x + l * std::cos(rad(40))) / 2, (a.y + p) / 2};
}

// A cone: its constant n and the radius rho of a latitude (radians).
struct ConeForm {
  std::function<double(double)> rho;
  double n;
};
ConeForm lambert_conformal(double f1, double f2) {
  const auto t = [](double f) { return std::tan(kPi / 4 + f / 2); };
  const double n = f1 == f2 ? std::sin(f1)
                            : std::log(std::cos(f1) / std::cos(f2)) / std::log(t(f2) / t(f1));
  const double big_f = std::cos(f1) * std::pow(t(f1), n) / n;
  return {[=](double f) { return big_f / std::pow(t(f), n); }, n};
}
ConeForm albers(double f1, double f2) {
  const double n = (std::sin(f1) + std::sin(f2)) / 2;
  const double c = std::cos(f1) * std::cos(f1) + 2 * n * std::sin(f1);
  return {[=](double f) { return std::sqrt(c - 2 * n * std::sin(f)) / n; }, n};
}
// Equidistant: meridians keep their length; the cone touches between the
// two parallels as the library defines it.
ConeForm equidistant(double f1, double f2) {
  const double p1 = kPi / 2 - f1, p2 = kPi / 2 - f2;
  const double d0 = (p1 + p2) / 2, d1 = (p2 - p1) / 2;
  const double n = std::sin(d1) * std::cos(d0) / d1;
  const double b1 = std::tan(d0) * d1 / std::tan(d1);
  return {[=](double f) { return b1 + (kPi / 2 - f) - d0; }, n};
}

// The axis rectangle of the map just opened.
struct Axes {
  double x0, y0, w, h, cx, cy;
};
Axes axes() {
  const VelIvray &iv = g_ivray;
  return {double(iv.axis_pos_x),
          double(iv.axis_pos_y),
          double(iv.axis_len_x),
          double(iv.axis_len_y),
          iv.axis_pos_x + iv.axis_len_x / 2.0,
          iv.axis_pos_y - iv.axis_len_y / 2.0};
}

// Expected plot coordinates of (lon, lat) on the map of a case.
using Expect = std::function<XY(const Axes &, double lon, double lat)>;

struct ProjCase {
  const char *key;
  float xa, xe, ya, ye;
  Expect expect;
};

// Cylinders: y(ya) on the lower axis end, y(ye) on the upper.
Expect cylinder(std::function<XY(double, double)> f, float xm, float ya, float ye) {
  return [=](const Axes &a, double lon, double lat) {
    const double y1 = f(0, rad(ya)).y, y2 = f(0, rad(ye)).y;
    const double fac = (a.h - 1) / (y2 - y1);
    const XY p = f(rad(lon - xm), rad(lat));
    return XY{a.cx + fac * p.x, a.y0 - fac * (p.y - y1)};
  };
}

// Pseudo-cylinders: y = 0 in the middle of the axis.
Expect pseudo(std::function<XY(double, double)> f, float xm, float ya, float ye) {
  return [=](const Axes &a, double lon, double lat) {
    const double fac = (a.h - 1) / (f(0, rad(ye)).y - f(0, rad(ya)).y);
    const XY p = f(rad(lon - xm), rad(lat));
    return XY{a.cx + fac * p.x, a.cy - fac * p.y};
  };
}

Expect conic(ConeForm c, float xm, float ya, float ye) {
  return [=](const Axes &a, double lon, double lat) {
    const double r1 = c.rho(rad(ya)), r2 = c.rho(rad(ye));
    const double fac = (a.h - 1) / std::fabs(r2 - r1), y0 = (r1 + r2) / 2;
    const double r = c.rho(rad(lat)), t = c.n * rad(lon - xm);
    return XY{a.cx + fac * r * std::sin(t), a.cy - fac * (y0 - r * std::cos(t))};
  };
}

// Azimuthal: direction by the azimuth from north, radius by the distance.
Expect azimuthal(std::function<double(double)> radius, double lon0, double lat0,
                 std::function<double(const Axes &)> fac) {
  return [=](const Axes &a, double lon, double lat) {
    const double f0 = rad(lat0), f = rad(lat), dl = rad(lon - lon0);
    const double c = std::acos(std::sin(f0) * std::sin(f) + std::cos(f0) * std::cos(f) * std::cos(dl));
    const double az = std::atan2(std::sin(dl) * std::cos(f),
                                 std::cos(f0) * std::sin(f) - std::sin(f0) * std::cos(f) * std::cos(dl));
    const double r = fac(a) * radius(c);
    return XY{a.cx + r * std::sin(az), a.cy - r * std::cos(az)};
  };
}

double gnomonic(double c) { return std::tan(c); }
double orthographic(double c) { return std::sin(c); }
double stereographic(double c) { return 2 * std::tan(c / 2); }
double equidistant_az(double c) { return c; }
double equal_area_az(double c) { return 2 * std::sin(c / 2); }

// A map of 60 degrees of latitude: the half range fills half the height.
std::function<double(const Axes &)> half_range(std::function<double(double)> radius) {
  return [=](const Axes &a) { return (a.h - 1) / (2 * radius(rad(30))); };
}

XY plot(float lon, float lat) {
  float x = 0, y = 0;
  pos2pt(lon, lat, &x, &y);
  return {x, y};
}

class MapProjection : public OpenedTest {
 protected:
  // Opens a map without axes: only the scaling is looked at.
  void open(const char *key, float xa, float xe, float ya, float ye) {
    g_ivray.no_graf_axes = 1;
    projct(key);
    grafmp(xa, xe, xa, (xe - xa) / 4, ya, ye, ya, (ye - ya) / 4);
    ASSERT_EQ(g_ivray.level, 2) << key;
  }
};

TEST_F(MapProjection, EveryProjectionAgainstItsFormula) {
  auto mercator = [](double l, double p) { return XY{l, std::log(std::tan(kPi / 4 + p / 2))}; };
  auto equal_area = [](double l, double p) { return XY{l, std::sin(p)}; };
  auto degrees = [](double l, double p) { return XY{l * 180 / kPi, p * 180 / kPi}; };
  auto sinusoidal = [](double l, double p) { return XY{l * std::cos(p), p}; };
  auto globe_fac = [](std::function<double(double)> radius) {
    return [=](const Axes &a) { return (std::fmin(a.w, a.h) - 1) / (2 * radius(rad(90))); };
  };
  const double f1 = rad(22.5), f2 = rad(47.5);  // parallels of a 10..60 cone
  const ProjCase cases[] = {
      {"MERC", -180, 180, -80, 80, cylinder(mercator, 0, -80, 80)},
      {"EQUA", -30, 90, -60, 70, cylinder(equal_area, 30, -60, 70)},
      {"EXAC", -180, 180, -90, 90, cylinder(degrees, 0, -90, 90)},
      {"UTM", -10, 30, 20, 60, cylinder(degrees, 10, 20, 60)},
      {"AITO", -180, 180, -90, 90, pseudo(aitoff, 0, -90, 90)},
      {"HAMM", -180, 180, -90, 90, pseudo(hammer, 0, -90, 90)},
      {"WINK", -180, 180, -90, 90, pseudo(winkel, 0, -90, 90)},
      {"SANS", -180, 180, -90, 90, pseudo(sinusoidal, 0, -90, 90)},
      {"MOLL", -180, 180, -90, 90, pseudo(degrees, 0, -90, 90)},
      {"AITO", -60, 120, -60, 60, pseudo(aitoff, 30, -60, 60)},
      {"CONF", -40, 40, 10, 60, conic(lambert_conformal(f1, f2), 0, 10, 60)},
      {"ALBE", -40, 40, 10, 60, conic(albers(f1, f2), 0, 10, 60)},
      {"CONI", -40, 40, 10, 60, conic(equidistant(f1, f2), 0, 10, 60)},
      {"POLY", -40, 40, 10, 60,
       conic({[](double f) { return kPi / 2 - f; }, 1.0}, 0, 10, 60)},
      {"CONF", 0, 80, 10, 60, conic(lambert_conformal(f1, f2), 40, 10, 60)},
      {"GNOM", -30, 30, 20, 80, azimuthal(gnomonic, 0, 50, half_range(gnomonic))},
      {"ORTH", -30, 30, 20, 80, azimuthal(orthographic, 0, 50, half_range(orthographic))},
      {"STER", -30, 30, 20, 80, azimuthal(stereographic, 0, 50, half_range(stereographic))},
      {"AZIM", 10, 70, -30, 30, azimuthal(equidistant_az, 40, 0, half_range(equidistant_az))},
      {"LAMB", -30, 30, 20, 80, azimuthal(equal_area_az, 0, 50, half_range(equal_area_az))},
      {"ORTH", -180, 180, -90, 90, azimuthal(orthographic, 0, 0, globe_fac(orthographic))},
      {"LAMB", -180, 180, -90, 90, azimuthal(equal_area_az, 0, 0, globe_fac(equal_area_az))},
  };
  for (const ProjCase &c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.xa) + ".." + std::to_string(c.xe));
    g_ivray.level = 1;
    g_xvray.map_pole_lon = g_xvray.map_pole_lat = 0;
    open(c.key, c.xa, c.xe, c.ya, c.ye);
    const Axes a = axes();
    for (int i = 0; i <= 4; ++i) {
      for (int j = 0; j <= 4; ++j) {
        const float lon = c.xa + i * (c.xe - c.xa) / 4, lat = c.ya + j * (c.ye - c.ya) / 4;
        const XY want = c.expect(a, lon, lat);
        const XY got = plot(lon, lat);
        EXPECT_NEAR(got.x, want.x, 0.02) << lon << ", " << lat;
        EXPECT_NEAR(got.y, want.y, 0.02) << lon << ", " << lat;
      }
    }
  }
}

// Known points: the central meridian in the middle, the latitude range on
// the axis ends, the parallels of a cone.
TEST_F(MapProjection, KnownPointsOfTheScaling) {
  open("MERC", -180, 180, -80, 80);
  const Axes a = axes();
  EXPECT_NEAR(plot(0, -80).x, a.cx, 1e-3);
  EXPECT_NEAR(plot(0, -80).y, a.y0, 1e-2);
  EXPECT_NEAR(plot(77, 80).y, a.y0 - a.h + 1, 1e-2);
  EXPECT_NEAR(plot(0, 0).y, a.y0 - (a.h - 1) / 2, 1e-2);  // symmetric range

  g_ivray.level = 1;
  open("CONI", -20, 20, 10, 60);
  EXPECT_FLOAT_EQ(g_xvray.map_par1, (90.0f - 22.5f) * 0.0174532924f);
  EXPECT_FLOAT_EQ(g_xvray.map_par2, (90.0f - 47.5f) * 0.0174532924f);
  EXPECT_EQ(g_ivray.mapref_state, 2);  // two parallels, computed
  EXPECT_NEAR(plot(0, 10).y - plot(0, 60).y, a.h - 1, 1e-2);

  // Parallels given by mapref replace the derived ones, and one parallel
  // gives the cone that touches it.
  g_ivray.level = 1;
  mapref(45.0f, 45.0f);
  open("CONF", -20, 20, 10, 60);
  EXPECT_EQ(g_ivray.mapref_state, 1);
  const XY want = conic(lambert_conformal(rad(45), rad(45)), 0, 10, 60)(axes(), 15, 30);
  EXPECT_NEAR(plot(15, 30).x, want.x, 0.02);
  EXPECT_NEAR(plot(15, 30).y, want.y, 0.02);
}

TEST_F(MapProjection, CyliIsTheLinearSystemOfGraf) {
  open("CYLI", -180, 180, -90, 90);
  const float lons[] = {-180, -33.3f, 0, 90, 180};
  const float lats[] = {-90, -10, 0, 45.5f, 90};
  float got[5][2];
  for (int i = 0; i < 5; ++i) pos2pt(lons[i], lats[i], &got[i][0], &got[i][1]);
  endgrf();
  graf(-180, 180, -180, 90, -90, 90, -90, 45);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(got[i][0], xposn(lons[i]));
    EXPECT_EQ(got[i][1], yposn(lats[i]));
    // and back through the inverse of the linear system
    EXPECT_NEAR(xinvrs(nxposn(lons[i])), lons[i], 0.2);
    EXPECT_NEAR(yinvrs(nyposn(lats[i])), lats[i], 0.2);
  }
}

TEST_F(MapProjection, PolesAntimeridianAndNonFinitePoints) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  open("MERC", -180, 180, -85, 85);
  // (89.99 as a float is a little less than 89.99)
  EXPECT_NEAR(plot(10, 90).y, plot(10, 89.99f).y, 0.1);
  EXPECT_NEAR(plot(10, -90).y, plot(10, -89.99f).y, 0.1);
  EXPECT_TRUE(std::isnan(plot(nan, 0).x));
  EXPECT_TRUE(std::isnan(plot(0, inf).y));
  EXPECT_EQ(plot(1e30f, 0).x, 1e6f);  // limited to the plot range

  // One turn brings a meridian onto the cone.
  g_ivray.level = 1;
  open("ALBE", -40, 40, 10, 60);
  EXPECT_NEAR(plot(200, 30).x, plot(-160, 30).x, 1e-3);
  EXPECT_NEAR(plot(-190, 30).y, plot(170, 30).y, 1e-3);
  EXPECT_TRUE(std::isnan(x2dpos(-inf, 30)));

  // A globe around the north pole: the central meridian points down, 90
  // degrees east of it to the right; the antipode of a centre on the
  // equator has no direction but a place.
  g_ivray.level = 1;
  mappol(0.0f, 90.0f);
  open("AZIM", -180, 180, -90, 90);
  const Axes a = axes();
  const double r90 = (std::fmin(a.w, a.h) - 1) / 2;  // the equator on a 90-degree globe
  EXPECT_NEAR(plot(0, 0).x, a.cx, 1e-2);
  EXPECT_NEAR(plot(0, 0).y, a.cy + r90, 1e-2);
  EXPECT_NEAR(plot(90, 0).x, a.cx + r90, 1e-2);
  EXPECT_NEAR(plot(90, 90).x, a.cx, 1e-2);
  g_ivray.level = 1;
  mappol(0.0f, -90.0f);
  open("AZIM", -180, 180, -90, 90);
  EXPECT_NEAR(plot(0, 0).y, a.cy - r90, 1e-2);  // the south pole: central meridian up
  EXPECT_NEAR(plot(90, 0).x, a.cx + r90, 1e-2);
  g_ivray.level = 1;
  mappol(0.0f, 0.0f);
  open("ORTH", -180, 180, -90, 90);
  EXPECT_TRUE(std::isfinite(plot(180, 0).x) && std::isfinite(plot(180, 0).y));
}

TEST_F(MapProjection, GlobeAndRegionalAzimuthalMaps) {
  mappol(20.0f, 40.0f);
  mapsph(60.0f);
  open("AZIM", -180, 180, -90, 90);
  const Axes a = axes();
  const double m = std::fmin(a.w, a.h);
  EXPECT_EQ(g_ivray.map_special, 1);
  EXPECT_FLOAT_EQ(g_xvray.clip_r, float(m / 2 + g_ivray.grace_margin));
  EXPECT_NEAR(g_xvray.clip_cx, a.cx + g_ivray.origin_x, 1e-3);
  // The visible radius of 60 degrees fills the circle.
  EXPECT_NEAR(g_xvray.ax_y_fac * rad(60), (m - 1) / 2, 1e-2);
  EXPECT_NEAR(plot(20, 40).x, a.cx, 1e-3);  // the mappol centre
  EXPECT_EQ(g_xvray.map_pole_lon, 20.0f);

  // 60 degrees of latitude: centred on the middle of the ranges, no circle.
  g_ivray.level = 1;
  open("AZIM", 0, 60, 0, 60);
  EXPECT_EQ(g_ivray.map_special, 0);
  EXPECT_EQ(g_xvray.map_pole_lon, 30.0f);
  EXPECT_EQ(g_xvray.map_pole_lat, 30.0f);
  EXPECT_NEAR(plot(30, 30).y, axes().cy, 1e-3);
}

// Longitudes beyond -180..180 (data in 0..360) lie where the same
// meridian within -180..180 lies, on every side of the centre.
TEST_F(MapProjection, AzimuthalLongitudesOfAnotherTurn) {
  struct Case {
    float pole_lon, pole_lat, lon, same;
  };
  for (const Case &c : {Case{0, 45, 350, -10}, Case{0, 45, -350, 10}, Case{120, -20, 400, 40},
                        Case{-100, 30, -300, 60}, Case{-100, 30, 250, -110}}) {
    g_ivray.level = 1;
    mappol(c.pole_lon, c.pole_lat);
    open("AZIM", -180, 180, -90, 90);
    for (float lat : {-30.0f, 10.0f, 50.0f}) {
      EXPECT_NEAR(plot(c.lon, lat).x, plot(c.same, lat).x, 1e-2) << c.pole_lon << " " << c.lon << " " << lat;
      EXPECT_NEAR(plot(c.lon, lat).y, plot(c.same, lat).y, 1e-2) << c.pole_lon << " " << c.lon << " " << lat;
    }
  }
}

TEST_F(MapProjection, SouthernConeIsNorthUp) {
  open("CONF", -40, 40, -60, -10);
  EXPECT_EQ(g_ivray.map_half, 1);
  const Axes a = axes();
  EXPECT_NEAR(plot(0, -60).y, a.cy + (a.h - 1) / 2, 1e-2);  // south at the bottom
  EXPECT_NEAR(plot(0, -10).y, a.cy - (a.h - 1) / 2, 1e-2);
  EXPECT_GT(plot(30, -30).x, plot(0, -30).x);  // east to the right
}

// A conformal cone whose standard parallel lies on a pole, or whose range
// ends a hair beyond it, is the plane touching the pole: meridians straight
// from the pole at their own longitude, radius 2 tan(p/2) of the polar
// distance p (the stereographic polar map).
TEST_F(MapProjection, ConformalConeOnThePole) {
  struct Case {
    float ref1, ref2;  // mapref, or 0, 0 for the parallels of the range
    float ya, ye;
    ConeForm cone;
  };
  const ConeForm polar = {[](double f) { return std::tan((kPi / 2 - f) / 2); }, 1.0};
  const Case cases[] = {
      {90, 90, 50, 85, polar},
      {60, 90, 50, 85, polar},
      {90, 60, 50, 85, polar},
      {-90, -60, -85, -50, polar},
      // the pole itself ends the range; the parallels are those of 50..90.05
      {0, 0, 50, 90.05f, lambert_conformal(rad(50 + 40.05 / 4), rad(50 + 3 * 40.05 / 4))},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.ref1) + " " + std::to_string(c.ref2) + " " + std::to_string(c.ye));
    g_ivray.level = 1;
    if (c.ref1 != 0 || c.ref2 != 0) mapref(c.ref1, c.ref2);
    open("CONF", -40, 40, c.ya, c.ye);
    ASSERT_TRUE(std::isfinite(g_xvray.ax_y_fac));
    const Axes a = axes();
    // A southern cone is the northern one mirrored, turned north up.
    const bool south = c.ya < 0;
    const float lo = south ? -c.ye : c.ya, hi = std::fmin(south ? -c.ya : c.ye, 90.0f);
    const Expect north = conic(c.cone, 0, lo, hi);
    for (float lon : {-40.0f, 0.0f, 25.0f}) {
      for (float lat : {lo, (lo + hi) / 2, hi}) {
        XY w = north(a, lon, lat);
        if (south) w.y = 2 * a.cy - w.y;
        const XY got = plot(lon, south ? -lat : lat);
        EXPECT_NEAR(got.x, w.x, 0.05) << lon << ", " << lat;
        EXPECT_NEAR(got.y, w.y, 0.05) << lon << ", " << lat;
      }
    }
  }
}

struct RangeCase {
  const char *key;
  float xa, xe, ya, ye;
  bool refused;
};

TEST_F(MapProjection, RangeChecks) {
  const RangeCase cases[] = {
      {"CYLI", -540.1f, 540.1f, -180.1f, 180.1f, false},
      {"CYLI", -540.2f, 0, -10, 10, true},
      {"MERC", -180, 180, -85.1f, 85.1f, false},
      {"MERC", -180, 180, -86, 80, true},
      {"EQUA", -180, 180, -90.1f, 90.1f, false},
      {"HAMM", -180.1f, 180.1f, -90, 90, false},
      {"HAMM", -190, 170, -90, 90, true},
      {"CONF", -40, 40, -10, 20, true},   // across the equator
      {"CONF", -40, 40, -60, -0.05f, false},
      {"ALBE", -40, 40, 10, 95, true},
      {"AZIM", -400, 400, -200, 200, false},  // a globe has no limits
      {"AZIM", -100, 90, 0, 60, true},        // wider than 180.1
      {"AZIM", 0, 60, 70, 130, true},         // middle latitude 100
      {"CYLI", 10, 10, 0, 60, true},          // not increasing
      {"CYLI", 10, 20, 60, 0, true},
  };
  for (const RangeCase &c : cases) {
    g_ivray.level = 1;
    g_ivray.no_graf_axes = 1;
    projct(c.key);
    StdoutCapture out;
    grafmp(c.xa, c.xe, c.xa, c.xe - c.xa, c.ya, c.ye, c.ya, c.ye - c.ya);
    const std::string text = out.stop();
    const std::string refusal = " <<<< Warning   2: Incorrect parameter in grafmp!\n";
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.xa) + " " + std::to_string(c.ya));
    EXPECT_EQ(g_ivray.level, c.refused ? 1 : 2);
    EXPECT_EQ(text.find(refusal) != std::string::npos, c.refused) << text;
  }
}

TEST_F(MapProjection, WrongLevelAndNoNumbers) {
  open("CYLI", 0, 10, 0, 10);
  StdoutCapture out;
  grafmp(0, 10, 0, 5, 0, 10, 0, 5);
  float nothing[1] = {0};
  curvmp(nothing, nothing, 0);
  endgrf();
  curvmp(nothing, nothing, 1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  grafmp(0, nan, 0, 5, 0, 10, 0, 5);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in grafmp!   (   2)\n"
            " <<<< Warning   2: Incorrect parameter in curvmp!   (   0)\n"
            " <<<< Warning   3: Incorrect level in curvmp!   (   1)\n"
            " <<<< Warning   2: Incorrect parameter in grafmp!\n"
            " <<<< Warning   2: Incorrect parameter in grafmp!\n");  // map range, then axis
  EXPECT_EQ(g_ivray.level, 1);
}

}  // namespace
