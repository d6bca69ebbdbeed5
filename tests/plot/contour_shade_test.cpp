// Shaded contours: bands of the colour scale between contour levels, by
// cells and by polygons, read back from the raster device.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/raster_fixture.h"
#include "plot/colour.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::RasterTest;
using veltest::StdoutCapture;
using veltest::warning;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Grid {
  std::vector<float> x, y, z;
  int nx() const { return static_cast<int>(x.size()); }
  int ny() const { return static_cast<int>(y.size()); }
};

Grid make_grid(float a, float b, int n, const std::function<float(float, float)> &f) {
  Grid g;
  for (int i = 0; i < n; ++i) g.x.push_back(a + (b - a) * static_cast<float>(i) / (n - 1));
  g.y = g.x;
  for (float x : g.x)
    for (float y : g.y) g.z.push_back(f(x, y));
  return g;
}

// Longitudes of the whole earth and latitudes from -80 to 80, every 5
// degrees, without values yet.
Grid globe_grid() {
  Grid g;
  for (int k = 0; k <= 72; ++k) g.x.push_back(-180.f + 5.f * static_cast<float>(k));
  for (int k = 0; k <= 32; ++k) g.y.push_back(-80.f + 5.f * static_cast<float>(k));
  return g;
}

std::vector<float> levels(int from, int to) {
  std::vector<float> v;
  for (int k = from; k <= to; ++k) v.push_back(static_cast<float>(k));
  return v;
}

// The default raster device, whose pixels are larger than the 2 plot units
// between the lines of the solid pattern; an axis system of X and Y from
// a to b on a square of 1801 plot units.
class ContourShade : public RasterTest {
 protected:
  void open_axes(float a, float b) {
    StdoutCapture quiet;
    open();
    quiet.stop();
    axspos(500, 1950);
    axslen(1801, 1801);
    g_ivray.no_graf_axes = 1;
    graf(a, b, a, 1.f, a, b, a, 1.f);
    ASSERT_EQ(g_ivray.level, 2);
  }
  // The colour of the pixel under a user point.
  int at(float x, float y) {
    const double s = g_xvray.dev_scale;
    return px(static_cast<int>(xposn(x) * s + 0.5), static_cast<int>(yposn(y) * s + 0.5));
  }
  // A map of the whole earth in a projection, without axes or frame; a
  // program may centre it (mappol) before grafmp.
  void open_map(const char *projection) {
    {
      StdoutCapture quiet;
      open();
    }
    g_ivray.no_graf_axes = 1;
    g_ivray.frame_thick = 0;
    projct(projection);
  }
  // The colour of the pixel under a map point.
  int map_at(float lon, float lat) {
    float x, y;
    pos2pt(lon, lat, &x, &y);
    const double s = g_xvray.dev_scale;
    return px(static_cast<int>((x + g_ivray.origin_x) * s + 0.5),
              static_cast<int>((y + g_ivray.origin_y) * s + 0.5));
  }
  void shade(const Grid &g, const std::vector<float> &lev, const char *method) {
    shdmod(method, "CONT");
    conshd(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), lev.data(),
           static_cast<int>(lev.size()));
  }
};

// z = x: every band lies between its two levels.
TEST_F(ContourShade, BandsOfARampLieBetweenTheirLevels) {
  open_axes(0.f, 10.f);
  const Grid g = make_grid(0.f, 10.f, 11, [](float x, float) { return x; });
  const std::vector<float> lev = {0.5f, 2.5f, 4.5f, 6.5f, 8.5f};
  shade(g, lev, "CELL");
  for (int k = 0; k < 40; ++k) {
    const float x = 0.125f + 0.25f * static_cast<float>(k);
    // Away from the level lines by a pixel or two.
    bool near = false;
    for (float l : lev) near = near || std::fabs(x - l) < 0.1f;
    if (near) continue;
    int cls = 0;
    while (cls < 5 && x > lev[static_cast<size_t>(cls)]) ++cls;
    const int expected = cls == 0 ? 0 : nzposn(lev[static_cast<size_t>(cls - 1)]);
    for (float y : {1.3f, 5.1f, 8.7f}) EXPECT_EQ(at(x, y), expected) << x << "," << y;
  }
}

// On a logarithmic Z axis the levels are values and the colour scale is
// kept in exponents: a ramp from 1 to 1000 shades its bands from the first
// colour of the scale up, each band in the colour of its lower level, as the
// colour bar of graf3 shows them. A zscale range is taken as it is given.
TEST_F(ContourShade, LogarithmicZScaleSpansTheLevels) {
  const Grid g = make_grid(0.f, 3.f, 13, [](float x, float) { return std::pow(10.f, x); });
  const std::vector<float> lev = {1.f, 10.f, 100.f, 1000.f};
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "zscale" : "levels");
    open_axes(0.f, 3.f);
    axsscl("LOG", "Z");
    if (given) zscale(0.f, 3.f);
    shade(g, lev, "CELL");
    EXPECT_EQ(g_xvray.ax_z_lo, 0.f);
    EXPECT_EQ(g_xvray.ax_z_hi, 3.f);
    const int lo = g_ivray.cbar_color_lo, hi = g_ivray.cbar_color_hi;
    EXPECT_EQ(nzposn(1.f), lo);
    EXPECT_EQ(nzposn(1000.f), hi);
    for (int k = 0; k < 3; ++k) {
      const int c = nzposn(lev[static_cast<size_t>(k)]);
      EXPECT_EQ(c, lo + (hi - lo + 1) * k / 3);
      EXPECT_EQ(at(static_cast<float>(k) + 0.5f, 1.5f), c) << "band " << k;
    }
    StdoutCapture quiet;
    velfin();
  }
}

// Levels at or below 0 have no place on a logarithmic Z scale: the colour
// range runs from the smallest positive level to the greatest, and the
// bands above it keep the colours they have without those levels.
TEST_F(ContourShade, LogarithmicZScaleLeavesOutLevelsAtOrBelowZero) {
  const Grid g = make_grid(0.f, 3.f, 13, [](float x, float) { return std::pow(10.f, x); });
  open_axes(0.f, 3.f);
  axsscl("LOG", "Z");
  shade(g, {-1.f, 0.f, 1.f, 10.f, 100.f, 1000.f}, "CELL");
  EXPECT_EQ(g_xvray.ax_z_lo, 0.f);
  EXPECT_EQ(g_xvray.ax_z_hi, 3.f);
  const int lo = g_ivray.cbar_color_lo, hi = g_ivray.cbar_color_hi;
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(at(static_cast<float>(k) + 0.5f, 1.5f), lo + (hi - lo + 1) * k / 3) << "band " << k;
  StdoutCapture quiet;
  velfin();
}

// A cone around the middle: closed level lines, so both methods fill the
// same bands, and the highest level is painted last.
TEST_F(ContourShade, CellsAndPolygonsAgreeInsideTheBands) {
  const auto cone = [](float x, float y) { return 10.f - std::hypot(x, y); };
  const Grid g = make_grid(-10.f, 10.f, 41, cone);
  const std::vector<float> lev = levels(1, 9);
  std::vector<std::vector<int>> seen;
  for (const char *method : {"CELL", "POLY"}) {
    open_axes(-10.f, 10.f);
    shade(g, lev, method);
    std::vector<int> colours;
    for (int k = 1; k <= 8; ++k)
      for (int a = 0; a < 8; ++a) {
        const float r = 10.f - (static_cast<float>(k) + 0.5f);
        const float t = 0.3f + 0.785f * static_cast<float>(a);
        const int c = at(r * std::cos(t), r * std::sin(t));
        EXPECT_EQ(c, nzposn(static_cast<float>(k))) << method << " band " << k << " angle " << a;
        colours.push_back(c);
      }
    EXPECT_EQ(at(0.f, 0.f), nzposn(9.f)) << method;  // the top, above the last level
    EXPECT_EQ(at(-9.8f, -9.8f), 0) << method;        // a corner below the first level
    seen.push_back(colours);
    StdoutCapture quiet;
    velfin();
  }
  EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(ContourShade, GridsOnOneSideOfTheLevels) {
  const Grid low = make_grid(0.f, 10.f, 5, [](float, float) { return -1.f; });
  const Grid high = make_grid(0.f, 10.f, 5, [](float, float) { return 20.f; });
  const std::vector<float> lev = levels(1, 9);
  for (const char *method : {"CELL", "POLY"}) {
    open_axes(0.f, 10.f);
    shade(low, lev, method);
    EXPECT_TRUE(set_pixels().empty()) << method;
    shade(high, lev, method);
    // Above the last level: its colour by cells, no line to fill by polygons.
    EXPECT_EQ(at(5.f, 5.f), std::string(method) == "CELL" ? nzposn(9.f) : 0) << method;
    StdoutCapture quiet;
    velfin();
  }
}

// On a pseudo-cylindrical map a cell is filled as the polygon of its four
// projected corners, not as the box between two of them: the corner at
// (60, 30) lies further out than the one at (60, 60), and the cell's fill
// reaches it; beyond the cell nothing is filled.
TEST_F(ContourShade, CellsOnAProjectedMapArePolygons) {
  open_map("AITO");
  grafmp(-180.f, 180.f, -180.f, 60.f, -90.f, 90.f, -90.f, 30.f);
  const float x[2] = {0.f, 60.f}, y[2] = {30.f, 60.f}, z[4] = {5.f, 5.f, 5.f, 5.f}, lev[2] = {1.f, 9.f};
  conshd(x, 2, y, 2, z, lev, 2);
  float near_x, near_y, far_x, far_y;
  pos2pt(57.f, 32.f, &near_x, &near_y);
  pos2pt(60.f, 60.f, &far_x, &far_y);
  ASSERT_GT(near_x, far_x + 50.f);  // outside the box of the corners (0, 30) and (60, 60)
  EXPECT_EQ(map_at(57.f, 32.f), nzposn(1.f));
  EXPECT_EQ(map_at(30.f, 45.f), nzposn(1.f));
  EXPECT_EQ(map_at(63.f, 32.f), 0);
  EXPECT_EQ(map_at(30.f, 63.f), 0);
}

// On a globe only the visible side is shaded: the orthographic projection
// would put cells behind the globe onto its front (its radius sin c falls
// again beyond 90 degrees), mirrored at the horizon. A band wholly behind
// the globe shades nothing; a band over the horizon is cut at it; cells in
// front are filled as before. Both methods.
TEST_F(ContourShade, CellsBehindAGlobeStayHidden) {
  struct Case {
    const char *name;
    const char *method;
    float from, to;  // the band of longitudes shaded
    bool front;      // part of it lies in front
  };
  const Case cases[] = {
      {"cells behind", "CELL", 110.f, 180.f, false},
      {"cells over the horizon", "CELL", 70.f, 160.f, true},
      {"polygons behind", "POLY", 110.f, 170.f, false},
      {"polygons over the horizon", "POLY", 70.f, 160.f, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    open_map("ORTH");
    grafmp(-180.f, 180.f, -180.f, 90.f, -90.f, 90.f, -90.f, 30.f);
    // 5 inside the band (closed lines around it for POLY), 0 elsewhere.
    Grid g = globe_grid();
    for (float lon : g.x)
      for (float lat : g.y)
        g.z.push_back(lon > c.from && lon < c.to && lat > -60.f && lat < 60.f ? 5.f : 0.f);
    shade(g, {1.f, 9.f}, c.method);
    // Longitude 45 is where 135 lands when mirrored, 30 where 150 does.
    EXPECT_EQ(map_at(45.f, 0.f), 0);
    EXPECT_EQ(map_at(30.f, 20.f), 0);
    if (c.front) {
      EXPECT_EQ(map_at(80.f, 0.f), nzposn(1.f));
      EXPECT_EQ(map_at(85.f, 30.f), nzposn(1.f));
    } else {
      const auto all = pixels();
      EXPECT_EQ(std::count_if(all.begin(), all.end(), [](unsigned char v) { return v != 0; }), 0);
    }
    StdoutCapture quiet;
    velfin();
  }
}

// A line that winds around a pole closes on a globe where longitude -180
// meets 180. Where it reaches behind the globe, its visible part is filled
// on the side of the pole nearer the centre, as the whole line is when it
// lies in front: not the other side, nor nothing. One wholly behind the
// globe holds the far pole, and nothing of it is seen.
TEST_F(ContourShade, PolygonsAroundAPoleBehindAGlobe) {
  struct Case {
    const char *name;
    float level;
    bool filled;  // the points south of the level are filled
  };
  const Case cases[] = {{"over the horizon", -20.f, true}, {"wholly behind", 70.f, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    open_map("ORTH");
    mappol(0.f, -30.f);
    grafmp(-180.f, 180.f, -180.f, 90.f, -90.f, 90.f, -90.f, 30.f);
    // z = latitude: each level is a parallel; -20 lies behind the globe
    // near 180, 70 wholly.
    Grid g = globe_grid();
    for (size_t i = 0; i < g.x.size(); ++i)
      for (float lat : g.y) g.z.push_back(lat);
    shade(g, {c.level, 100.f}, "POLY");
    const int band = c.filled ? nzposn(c.level) : 0;
    ASSERT_TRUE(!c.filled || band != 0);
    EXPECT_EQ(map_at(0.f, -50.f), band);
    EXPECT_EQ(map_at(90.f, -40.f), band);
    EXPECT_EQ(map_at(-100.f, -60.f), band);
    EXPECT_EQ(map_at(0.f, 10.f), 0);
    EXPECT_EQ(map_at(60.f, -5.f), 0);
    StdoutCapture quiet;
    velfin();
  }
}

// Whole cells (boxes) between cells that a level cuts (polygons), at cell
// edges of every fraction of a plot unit: the two kinds of fill meet without
// a pixel left empty between them.
TEST_F(ContourShade, BoxesAndCutCellsMeetWithoutGaps) {
  open_axes(0.f, 10.f);
  Grid g;
  const int n = 80;
  for (int i = 0; i < n; ++i) g.x.push_back(10.f * static_cast<float>(i) / (n - 1));
  g.y = {0.f, 10.f};
  // Columns 0, 0, 2, 0, 0, 2, ...: every whole cell has cut cells on both sides.
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 2; ++k) g.z.push_back(i % 3 == 2 ? 2.f : 0.f);
  shade(g, {-1.f, 1.f}, "CELL");
  const double s = g_xvray.dev_scale;
  const int x1 = static_cast<int>(xposn(0.f) * s + 0.5) + 1, x2 = static_cast<int>(xposn(10.f) * s + 0.5) - 1;
  const int y1 = static_cast<int>(yposn(10.f) * s + 0.5) + 1, y2 = static_cast<int>(yposn(0.f) * s + 0.5) - 1;
  int empty = 0;
  for (int y = y1; y <= y2; y += 7)
    for (int x = x1; x <= x2; ++x) empty += px(x, y) == 0;
  EXPECT_EQ(empty, 0);
}

// One cell cut by the level 2 between classes 1 and 2, for corner patterns
// in every turn and both saddles: the part at each corner has the corner's
// band, and the middle has the band of the centre's mean, so a saddle joins
// the pair of corners on the centre's side.
TEST_F(ContourShade, CutCellPartsFollowCornersAndCentre) {
  open_axes(0.f, 10.f);
  const std::vector<float> lev = {1.f, 2.f, 3.f};
  // Corner values at (0,0), (10,0), (10,10), (0,10).
  const float cases[][4] = {
      {2.8f, 1.2f, 1.2f, 1.2f}, {1.2f, 2.8f, 1.2f, 1.2f}, {1.2f, 1.2f, 2.8f, 1.2f},
      {1.2f, 1.2f, 1.2f, 2.8f}, {1.2f, 2.8f, 2.8f, 2.8f}, {2.8f, 2.8f, 1.2f, 2.8f},
      {2.8f, 2.6f, 1.2f, 1.2f}, {1.2f, 2.8f, 2.8f, 1.4f},
      // One corner above with the centre above, three above with it below.
      {1.9f, 2.9f, 1.9f, 1.9f}, {1.05f, 2.05f, 2.05f, 2.05f},
      // Saddles, the centre's mean just above and just below the level.
      {2.95f, 1.2f, 2.95f, 1.2f}, {2.8f, 1.05f, 2.8f, 1.05f},
      {1.2f, 2.95f, 1.2f, 2.95f}, {1.05f, 2.8f, 1.05f, 2.8f}};
  const float near[][2] = {{0.3f, 0.3f}, {9.7f, 0.3f}, {9.7f, 9.7f}, {0.3f, 9.7f}};
  for (const auto &q : cases) {
    // Matrix order: (i, j) at i * ny + j.
    const Grid g{{0.f, 10.f}, {0.f, 10.f}, {q[0], q[3], q[1], q[2]}};
    shade(g, lev, "CELL");
    const int lower = nzposn(1.f), upper = nzposn(2.f);  // the scale of the levels
    const std::string which = std::to_string(q[0]) + " " + std::to_string(q[1]) + " " +
                              std::to_string(q[2]) + " " + std::to_string(q[3]);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(at(near[k][0], near[k][1]), q[k] > 2.f ? upper : lower) << which << " corner " << k;
    const float mean = (q[0] + q[1] + q[2] + q[3]) / 4.f;
    EXPECT_EQ(at(5.f, 5.f), mean > 2.f ? upper : lower) << which << " centre";
  }
}

TEST_F(ContourShade, CellsWithoutANumberStayEmpty) {
  open_axes(0.f, 10.f);
  Grid g = make_grid(0.f, 10.f, 11, [](float, float) { return 5.f; });
  g.z[5 * 11 + 5] = kNaN;  // the node at (5, 5)
  shade(g, levels(1, 9), "CELL");
  const int c = nzposn(4.f);
  EXPECT_EQ(at(4.5f, 4.5f), 0);
  EXPECT_EQ(at(5.5f, 5.5f), 0);
  EXPECT_EQ(at(4.5f, 5.5f), 0);
  EXPECT_EQ(at(5.5f, 4.5f), 0);
  EXPECT_EQ(at(3.5f, 4.5f), c);
  EXPECT_EQ(at(6.5f, 6.5f), c);
  // By polygons the line around the hole is not filled either.
  shdmod("POLY", "CONT");
  Grid peak = make_grid(0.f, 10.f, 11, [](float x, float y) { return 9.f - std::hypot(x - 5.f, y - 5.f); });
  const float lev = 8.5f;
  erase();
  conshd(peak.x.data(), 11, peak.y.data(), 11, peak.z.data(), &lev, 1);
  EXPECT_EQ(at(5.f, 5.f), nzposn(lev));
  peak.z[5 * 11 + 5] = kNaN;
  erase();
  conshd(peak.x.data(), 11, peak.y.data(), 11, peak.z.data(), &lev, 1);
  EXPECT_TRUE(set_pixels().empty());
}

// An infinite value has its class like any other: a node at +infinity
// among values above the last level leaves no hole in the band of the last
// level, and one at -infinity among values below the first level leaves
// its cells empty as theirs are.
TEST_F(ContourShade, InfiniteValuesHaveTheirClass) {
  open_axes(0.f, 10.f);
  Grid g = make_grid(0.f, 10.f, 11, [](float x, float) { return x < 5.5f ? 20.f : 0.f; });
  g.z[3 * 11 + 5] = std::numeric_limits<float>::infinity();   // the node at (3, 5)
  g.z[8 * 11 + 5] = -std::numeric_limits<float>::infinity();  // the node at (8, 5)
  shade(g, levels(1, 9), "CELL");
  const int top = nzposn(9.f);
  for (const float x : {2.5f, 3.5f})
    for (const float y : {4.5f, 5.5f}) {
      EXPECT_EQ(at(x, y), top) << x << " " << y;
      EXPECT_EQ(at(x + 5.f, y), 0) << x + 5.f << " " << y;
    }
}

TEST_F(ContourShade, ColourAndPatternAreKept) {
  open_axes(0.f, 10.f);
  setclr(7);
  shdpat(5);
  const Grid g = make_grid(0.f, 10.f, 11, [](float x, float y) { return x + y; });
  for (const char *method : {"CELL", "POLY"}) {
    shade(g, levels(2, 18), method);
    EXPECT_EQ(g_ivray.cur_color, 7) << method;
    EXPECT_EQ(g_cycles.cur_pattern, 5) << method;
    EXPECT_EQ(g_ivray.pat_angle, 45) << method;
    EXPECT_EQ(g_ivray.pat_cross, 1) << method;
  }
  EXPECT_EQ(g_ivray.con_collect, 0);
}

// A grid one point wide has no cell: both methods shade nothing and warn
// nothing, and the colour range is set from the levels all the same.
TEST_F(ContourShade, GridOnePointWide) {
  open_axes(0.f, 10.f);
  const std::vector<float> x = {5.f}, y = {2.f, 4.f, 6.f}, z = {1.f, 3.f, 1.f};
  const float lev[] = {2.f, 2.5f};
  for (const char *method : {"CELL", "POLY"}) {
    SCOPED_TRACE(method);
    g_xvray.ax_z_lo = g_xvray.ax_z_hi = 0.f;
    shdmod(method, "CONT");
    StdoutCapture out;
    conshd(x.data(), 1, y.data(), 3, z.data(), lev, 2);
    conshd(y.data(), 3, x.data(), 1, z.data(), lev, 2);
    EXPECT_EQ(out.stop(), "");
    EXPECT_TRUE(set_pixels().empty());
    EXPECT_EQ(g_xvray.ax_z_lo, 2.f);
    EXPECT_EQ(g_xvray.ax_z_hi, 2.5f);
  }
}

TEST_F(ContourShade, Refusals) {
  open_axes(0.f, 10.f);
  const Grid g = make_grid(0.f, 10.f, 3, [](float x, float) { return x; });
  const float same[] = {2.f, 2.f};
  StdoutCapture out;
  conshd(g.x.data(), 3, g.y.data(), 3, g.z.data(), same, 0);
  conshd(g.x.data(), 0, g.y.data(), 3, g.z.data(), same, 1);
  conshd(g.x.data(), 3, g.y.data(), 3, g.z.data(), nullptr, 1);
  conshd(g.x.data(), 3, g.y.data(), 3, g.z.data(), same, 2);  // CELL
  shdmod("POLY", "CONT");
  conshd(g.x.data(), 3, g.y.data(), 3, g.z.data(), same, 2);  // accepted
  std::vector<float> big(400);
  conshd(big.data(), 400, big.data(), 400, big.data(), same, 1);
  endgrf();
  conshd(g.x.data(), 3, g.y.data(), 3, g.z.data(), same, 1);
  EXPECT_EQ(out.stop(),
            std::string(" <<<< Warning   2: Incorrect parameter in conshd!   (   0)\n") +
                " <<<< Warning   2: Incorrect parameter in conshd!   (   0)\n" +
                warning(2, "Incorrect parameter", "conshd") +
                warning(101, "Levels must be in increasing order", "conshd") +
                " <<<< Warning  30: Incorrect number of points in conshd!   (160000)\n" +
                " <<<< Warning   3: Incorrect level in conshd!   (   1)\n");
}

}  // namespace
