// Colour plots: the colour scale (nzposn, colray), the colour bar beside a
// colour axis system and by itself, colour points and matrices, read back
// from the raster device pixel by pixel.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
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

// A raster page at one pixel per plot unit, the axis rectangle from plot
// (500, 1600) to (1500, 600) and the colour bar 100 units to its right.
class Colour : public RasterTest {
 protected:
  void open_page() {
    metafl("VIRT");
    winsiz(2970, 2100);
    StdoutCapture quiet;
    velini();
    quiet.stop();
    ASSERT_EQ(g_xvray.dev_scale, 1.0f);
    axspos(500, 1600);
    axslen(1001, 1001);
    ax3len(1001, 1001, 1001);
    vkxbar(100);
  }
  // graf3 with X 0..10, Y 0..10 and the Z range given.
  void open_colour(float za, float ze, float zor, float zstp) {
    open_page();
    graf3(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f, za, ze, zor, zstp);
    ASSERT_EQ(g_ivray.level, 3);
  }
  // The colours met on column x from row y1 up to row y2, one per run.
  std::vector<int> runs_up(int x, int y1, int y2) {
    std::vector<int> out;
    for (int y = y1; y >= y2; --y) {
      const int c = px(x, y);
      if (out.empty() || out.back() != c) out.push_back(c);
    }
    return out;
  }
  std::vector<int> runs_right(int y, int x1, int x2) {
    std::vector<int> out;
    for (int x = x1; x <= x2; ++x) {
      const int c = px(x, y);
      if (out.empty() || out.back() != c) out.push_back(c);
    }
    return out;
  }
};

std::vector<int> ramp(int lo, int hi) {
  std::vector<int> v;
  for (int c = lo; c <= hi; ++c) v.push_back(c);
  return v;
}

// --- the colour scale ---

TEST_F(Colour, ScaleEdgeCases) {
  open_colour(0.f, 1.f, 0.f, 0.5f);
  ASSERT_EQ(g_ivray.cbar_color_lo, 1);
  ASSERT_EQ(g_ivray.cbar_color_hi, 254);
  const float z[] = {0.f, 1.f, 0.5f, -0.1f, 1.1f, kNaN, 0.999999f, 1e-7f};
  int ncol[8] = {};
  colray(z, ncol, 8);
  const std::vector<int> expected = {1, 254, 128, 0, 255, 0, 254, 1};
  EXPECT_EQ(std::vector<int>(ncol, ncol + 8), expected);

  // A descending range exchanges the colours outside it.
  setzpa(1.f, 0.f);
  EXPECT_EQ(nzposn(-0.1f), 255);
  EXPECT_EQ(nzposn(1.1f), 0);
  EXPECT_EQ(nzposn(1.f), 1);
  EXPECT_EQ(nzposn(0.f), 254);
  EXPECT_EQ(nzposn(kNaN), 0);

  // Equal limits: below gives the highest colour, above the lowest, the
  // limit itself a colour of the range.
  setzpa(2.f, 2.f);
  EXPECT_EQ(nzposn(1.f), 255);
  EXPECT_EQ(nzposn(3.f), 0);
  EXPECT_EQ(nzposn(2.f), 1);

  // Infinite values are outside the range; huge ones too.
  setzpa(0.f, 1.f);
  EXPECT_EQ(nzposn(std::numeric_limits<float>::infinity()), 255);
  EXPECT_EQ(nzposn(-std::numeric_limits<float>::infinity()), 0);
  endgrf();
}

TEST_F(Colour, ScaleFollowsTheColourRange) {
  open_page();
  colran(10, 19);
  setzpa(0.f, 10.f);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(nzposn(k + 0.5f), 10 + k) << k;
  EXPECT_EQ(nzposn(10.f), 19);
  // Outside the Z range: the ends of the whole table, not of the range.
  EXPECT_EQ(nzposn(-0.5f), 0);
  EXPECT_EQ(nzposn(10.5f), 255);
  // A range given backwards by colran stays inside the colour table.
  colran(200, 100);
  setzpa(0.f, 10.f);
  for (float z : {0.f, 2.5f, 5.f, 10.f}) {
    const int c = nzposn(z);
    EXPECT_TRUE(c >= 0 && c <= 255) << z << " " << c;
  }
}

TEST_F(Colour, LevelsOnColourBoundariesTakeTheColourAbove) {
  // Levels at steps that are not exact in binary lie on the boundaries of
  // the colour intervals: each takes the colour that starts there, so that
  // the bands of shaded contours get distinct colours.
  open_page();
  struct Case {
    float zmin, zmax;
    double step;
    int lo, hi, logarithmic;
  };
  const Case cases[] = {{0.f, 1.f, 0.1, 1, 10, 0},
                        {-1.f, 1.f, 0.2, 1, 10, 0},
                        {0.f, 1.f, 0.05, 1, 20, 0},
                        {0.f, 0.3f, 0.03, 11, 20, 0},
                        {-3.f, 0.f, 0.3, 1, 10, 1}};
  for (const Case &c : cases) {
    g_ivray.axis_scale_z = c.logarithmic;
    colran(c.lo, c.hi);
    setzpa(c.zmin, c.zmax);
    const int n = c.hi - c.lo + 1;
    for (int k = 0; k <= n; ++k) {
      // The level as a program writes it: k steps from the start.
      const float level = static_cast<float>(c.zmin + k * c.step);
      const float z = c.logarithmic ? std::pow(10.f, level) : level;
      EXPECT_EQ(nzposn(z), std::min(c.lo + k, c.hi)) << c.zmin << " by " << c.step << ", " << z;
    }
  }
}

TEST_F(Colour, LogarithmicScale) {
  open_page();
  g_ivray.axis_scale_z = 1;
  colran(1, 3);
  setzpa(0.f, 3.f);  // 1 .. 1000
  EXPECT_FLOAT_EQ(g_xvray.ax_z_umin, 1.f);
  EXPECT_FLOAT_EQ(g_xvray.ax_z_umax, 1000.f);
  EXPECT_EQ(nzposn(5.f), 1);
  EXPECT_EQ(nzposn(50.f), 2);
  EXPECT_EQ(nzposn(500.f), 3);
  EXPECT_EQ(nzposn(0.5f), 0);
  EXPECT_EQ(nzposn(-5.f), 0);
}

TEST_F(Colour, WideningOfLogarithmicRanges) {
  struct Case {
    float a, e;
    int mode;
    float a2, e2;
  };
  const Case cases[] = {
      {0.3f, 2.7f, 2, 0.f, 3.f},   {0.3f, 2.7f, 1, 0.f, 2.7f},  {0.3f, 2.7f, 0, 0.3f, 2.7f},
      {2.7f, 0.3f, 2, 3.f, 0.f},   {-1.5f, 1.5f, 2, -2.f, 2.f}, {-1.f, 2.f, 2, -2.f, 3.f},
  };
  for (const Case &c : cases) {
    float a = c.a, e = c.e, first = 99.f;
    newzsc(a, e, first, c.mode);
    EXPECT_EQ(a, c.a2) << c.a << " " << c.e << " " << c.mode;
    EXPECT_EQ(e, c.e2) << c.a << " " << c.e << " " << c.mode;
    EXPECT_EQ(first, c.mode == 0 ? 99.f : c.a2);
  }
}

TEST_F(Colour, PointSize) {
  open_page();  // a raster device: one more unit than on a window
  int nw = 0, nh = 0;
  gautrs(nw, nh, 3, 2, 100, 1000);
  EXPECT_EQ(nw, 51);
  EXPECT_EQ(nh, 1000);
  g_ivray.device = 75;  // an X11 window
  gautrs(nw, nh, 3, 10001, 100, 2);
  EXPECT_EQ(nw, 50);
  EXPECT_EQ(nh, 1);
  g_ivray.device = 603;
}

// --- colour points and matrices ---

TEST_F(Colour, PointCoversItsRectangle) {
  open_colour(0.f, 10.f, 0.f, 2.f);
  setres(4, 3);
  const float x = 5.f, y = 5.f, z = 7.f;
  curve3(&x, &y, &z, 1);
  const int cx = nxposn(x), cy = nyposn(y);
  const int c = nzposn(z);
  std::vector<std::pair<int, int>> expected;
  for (int yy = cy - 1; yy <= cy + 1; ++yy)
    for (int xx = cx - 1; xx <= cx + 2; ++xx) expected.emplace_back(xx, yy);
  std::vector<std::pair<int, int>> got;
  for (int yy = cy - 5; yy <= cy + 5; ++yy)
    for (int xx = cx - 5; xx <= cx + 5; ++xx)
      if (px(xx, yy) == c) got.emplace_back(xx, yy);
  EXPECT_EQ(got, expected);
}

TEST_F(Colour, RowsColumnsAndBackground) {
  open_colour(0.f, 10.f, 0.f, 2.f);
  setres(1, 1);
  const float xs[] = {1.f, 2.f, 3.f}, zs[] = {2.f, 4.f, 6.f};
  curvx3(xs, 8.f, zs, 3);
  curvy3(9.f, xs, zs, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(px(nxposn(xs[i]), nyposn(8.f)), nzposn(zs[i]));
    EXPECT_EQ(px(nxposn(9.f), nyposn(xs[i])), nzposn(zs[i]));
  }
  // Without background, points of colour 0 are left out: the point below
  // the range would overwrite the one drawn before it.
  const float x = 5.f, y = 5.f, z1 = 5.f, z2 = -1.f;
  curve3(&x, &y, &z1, 1);
  nobgd();
  curve3(&x, &y, &z2, 1);
  EXPECT_EQ(px(nxposn(x), nyposn(y)), nzposn(z1));
  // Points outside the axis scaling are skipped with a line each.
  const float out_x = 11.f;
  StdoutCapture out;
  curve3(&out_x, &y, &z1, 1);
  EXPECT_EQ(out.stop(), " <<<< (  1.1000e+01 /  5.0000e+00) out of axis scaling!\n");
}

TEST_F(Colour, MatrixNodesHaveTheirColours) {
  open_colour(0.f, 12.f, 0.f, 2.f);
  setres(3, 3);
  // 4 by 3 nodes over X 1..9 and Y 1..9, inside the axis frame: node
  // (i, k) at x = 1 + 8 i / 3, y = 1 + 4 k.
  sursze(1.f, 9.f, 1.f, 9.f);
  const int nx = 4, ny = 3;
  std::vector<float> z;
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < ny; ++k) z.push_back(static_cast<float>(i * 3 + k) + 0.25f);
  z[1 * ny + 1] = kNaN;  // the lowest colour, and only at its own node
  crvmat(z.data(), nx, ny, 1, 1);
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < ny; ++k) {
      const float x = 1.f + 8.f * static_cast<float>(i) / 3.f, y = 1.f + 4.f * static_cast<float>(k);
      EXPECT_EQ(px(nxposn(x), nyposn(y)), nzposn(z[i * ny + k])) << i << "," << k;
    }
  EXPECT_EQ(px(nxposn(1.f + 8.f / 3.f), nyposn(5.f)), 0);
}

TEST_F(Colour, MatrixRefinementIsBilinear) {
  open_colour(0.f, 4.f, 0.f, 1.f);
  setres(1, 1);
  sursze(1.f, 9.f, 1.f, 9.f);
  const float z[] = {0.f, 2.f, 2.f, 4.f};  // 2 (x - 1) / 8 + 2 (y - 1) / 8
  crvmat(z, 2, 2, 4, 4);
  for (int a = 0; a <= 4; ++a)
    for (int b = 0; b <= 4; ++b) {
      const float x = 1.f + 2.f * a, y = 1.f + 2.f * b;
      EXPECT_EQ(px(nxposn(x), nyposn(y)), nzposn(0.5f * a + 0.5f * b)) << a << "," << b;
    }
  // One point per refined node and nothing else.
  int points = 0;
  for (int yy = nyposn(9.5f); yy <= nyposn(0.5f); ++yy)
    for (int xx = nxposn(0.5f); xx <= nxposn(9.5f); ++xx) points += px(xx, yy) != 0;
  EXPECT_EQ(points, 25);
}

TEST_F(Colour, OnePointPerElementWithoutRefinement) {
  open_colour(0.f, 1.f, 0.f, 0.5f);
  setres(1, 1);
  sursze(1.f, 9.f, 1.f, 9.f);
  std::vector<float> z(7 * 5, 0.5f);
  crvmat(z.data(), 7, 5, 1, 1);
  int points = 0;
  for (int yy = nyposn(9.5f); yy <= nyposn(0.5f); ++yy)
    for (int xx = nxposn(0.5f); xx <= nxposn(9.5f); ++xx) points += px(xx, yy) == nzposn(0.5f);
  EXPECT_EQ(points, 35);
}

// On logarithmic axes the sursze range holds exponents, as the axis limits
// do; the automatic point size follows the grid's extent on the page.
TEST_F(Colour, AutomaticPointSizeOverAGivenRangeOnLogarithmicAxes) {
  open_page();
  axsscl("LOG", "XY");
  autres(3, 3);
  graf3(0.f, 1.f, 0.f, 0.5f, 0.f, 1.f, 0.f, 0.5f, 0.f, 1.f, 0.f, 0.5f);
  ASSERT_EQ(g_ivray.level, 3);
  sursze(0.f, 0.5f, 0.f, 0.5f);  // 10^0 .. 10^0.5: half of each axis
  const std::vector<float> z(9, 0.5f);
  crvmat(z.data(), 3, 3, 1, 1);
  // 501 units for 3 points: ceil(500 / 2), one more on the raster.
  EXPECT_EQ(g_ivray.point_size_x, 251);
  EXPECT_EQ(g_ivray.point_size_y, 251);
  const int c = nzposn(0.5f);
  EXPECT_EQ(px(nxposn(2.f), nyposn(2.f)), c);
  EXPECT_EQ(px(nxposn(8.f), nyposn(8.f)), 0);  // beyond the grid
}

// A refinement is refused when it would draw more points than a surface
// call may (2^31 - 1); before, crvmat(z, 2, 2, INT_MAX, INT_MAX) ran for
// ever. The largest refinement below the limit is still drawn.
TEST_F(Colour, RefinementBeyondThePointLimitIsRefused) {
  open_colour(0.f, 4.f, 0.f, 1.f);
  const float z[] = {0.f, 1.f, 2.f, 3.f};
  const auto r = veltest::run_in_child([&z] {
    alarm(30);
    crvmat(z, 2, 2, INT_MAX, INT_MAX);
    crvmat(z, 2, 2, 46340, 46340);  // 46341 squared points: one too many
    crvmat(z, 3, 2, 1, INT_MAX);    // (2 + 1) * (INT_MAX + 1) points
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, warning(2, "Incorrect parameter", "crvmat") +
                          warning(2, "Incorrect parameter", "crvmat") +
                          warning(2, "Incorrect parameter", "crvmat"));
}

TEST_F(Colour, Refusals) {
  open_page();
  const float v[] = {1.f};
  int c[1] = {-7};
  StdoutCapture out;
  curve3(v, v, v, 1);
  colray(v, c, 1);
  graf3(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 2.f, 2.f, 2.f, 1.f);
  EXPECT_EQ(g_ivray.level, 1);
  graf3(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
  crvmat(v, 1, 5, 1, 1);
  crvmat(v, 2, 2, 0, 1);
  crvmat(nullptr, 2, 2, 1, 1);
  curve3(nullptr, v, v, 1);
  endgrf();
  graf3d(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
  crvmat(v, 2, 2, 1, 1);
  curvx3(v, 0.f, v, 1);
  endgrf();
  EXPECT_EQ(out.stop(), std::string(" <<<< Warning   3: Incorrect level in curve3!   (   1)\n") +
                            " <<<< Warning   3: Incorrect level in colray!   (   1)\n" +
                            warning(10, "Begin and end of scaling are equal", "graf3") +
                            warning(50, "Incorrect sign for step", "graf3") +
                            warning(2, "Incorrect parameter", "crvmat") +
                            warning(2, "Incorrect parameter", "crvmat") +
                            warning(2, "Incorrect parameter", "crvmat") +
                            warning(2, "Incorrect parameter", "curve3") +
                            warning(35, "Confusion of graf3d and graf3", "crvmat") +
                            warning(35, "Confusion of graf3d and graf3", "curvx3"));
  EXPECT_EQ(c[0], -7);
}

// --- the colour bar ---

TEST_F(Colour, BarOf254ColoursBesideTheAxisSystem) {
  open_colour(0.f, 1.f, 0.f, 0.5f);
  const int nx = 500 + 1001 + 100;  // axis_pos_x + axis_len_x + shift
  const int ny = 1600;
  // Every colour of the range in order upwards, the last one at the top;
  // the boxes reach one row below the axis start and above its end.
  EXPECT_EQ(runs_up(nx + 42, ny + 1, ny - 1001), ramp(1, 254));
  EXPECT_EQ(px(nx + 42, ny + 2), 0);
  EXPECT_EQ(px(nx + 42, ny - 1002), 0);
  EXPECT_EQ(px(nx + 42, ny - 1001), 254);
  // The bar is cbar_width wide.
  EXPECT_EQ(runs_right(ny - 500, nx - 1, nx + 84), (std::vector<int>{0, px(nx, ny - 500)}));
  EXPECT_NE(px(nx + 84, ny - 500), 0);
  EXPECT_NE(px(nx + 85, ny - 500), px(nx, ny - 500));  // the axis line
  // Each box covers the rows of its share of the axis.
  for (int c = 1; c <= 254; ++c) {
    const double row = ny - (c - 0.5) * 1000.0 / 254.0;
    EXPECT_EQ(px(nx + 42, static_cast<int>(std::lround(row))), c) << c;
  }
}

TEST_F(Colour, NoBarWhenSwitchedOff) {
  open_page();
  nobar();
  graf3(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f, 0.f, 1.f, 0.f, 0.5f);
  EXPECT_EQ(g_ivray.level, 3);
  EXPECT_EQ(runs_up(1601 + 42, 1601, 599), (std::vector<int>{0}));
}

TEST_F(Colour, StandAloneBarsInEveryDirection) {
  open_page();
  colran(10, 13);
  widbar(20);
  // Vertical, axis on the right (side 0) and on the left (side 1).
  zaxis(0.f, 4.f, 0.f, 1.f, 401, "Z", 0, 0, 100, 1000);
  zaxis(0.f, 4.f, 0.f, 1.f, 401, "Z", 1, 0, 400, 1000);
  // Horizontal, axis below (side 0) and above (side 1).
  zaxis(0.f, 4.f, 0.f, 1.f, 401, "Z", 0, 1, 1000, 1000);
  zaxis(0.f, 4.f, 0.f, 1.f, 401, "Z", 1, 1, 1000, 1400);
  for (int x0 : {100, 400}) {
    EXPECT_EQ(runs_up(x0 + 10, 1001, 599), ramp(10, 13)) << x0;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(px(x0 + 10, 1000 - 50 - 100 * c), 10 + c);
  }
  for (int y0 : {1000, 1400}) {
    EXPECT_EQ(runs_right(y0 - 10, 999, 1401), ramp(10, 13)) << y0;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(px(1000 + 50 + 100 * c, y0 - 10), 10 + c);
  }
  // The axis line lies on the side the flag chooses.
  const int axis = px(100 + 20, 750);
  EXPECT_NE(axis, 0);
  EXPECT_EQ(px(400 + 20, 750), 0);
  EXPECT_EQ(px(400, 750), axis);
  EXPECT_EQ(px(100, 750), 12);
}

TEST_F(Colour, ExpandedLogarithmicBar) {
  open_page();
  colran(1, 4);
  widbar(80);  // wider than the ticks that reach into it
  expzlb("BOTH");
  // Exponents 0.3 .. 2.7 on an axis widened to 0 .. 3 of 301 units: the
  // boxes cover 0.3 .. 2.7 only, from row 1000 - 30 up to 1000 - 270.
  zaxlg(0.3f, 2.7f, 0.3f, 1.f, 301, "", 0, 0, 100, 1000);
  const std::vector<int> col = runs_up(110, 1000, 700);
  EXPECT_EQ(col, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  int first = -1, last = -1;
  for (int y = 1000; y >= 700; --y)
    if (px(110, y) != 0) {
      if (first < 0) first = y;
      last = y;
    }
  EXPECT_NEAR(first, 1000 - 30, 2);
  EXPECT_NEAR(last, 1000 - 270, 2);
}

TEST_F(Colour, EmptyColourRangeDrawsNoBar) {
  open_page();
  colran(20, 10);
  StdoutCapture out;
  zaxis(0.f, 4.f, 0.f, 1.f, 401, "Z", 0, 0, 100, 1000);
  EXPECT_EQ(out.stop(), warning(101, "Colour range is empty: no colour bar", "zaxis"));
  EXPECT_TRUE(set_pixels().empty());
}

TEST_F(Colour, StandAloneBarRefusals) {
  open_page();
  StdoutCapture out;
  zaxis(1.f, 1.f, 1.f, 1.f, 401, "Z", 0, 0, 100, 1000);
  zaxlg(0.f, 2.f, 0.f, 1.f, 1, "Z", 0, 0, 100, 1000);
  EXPECT_EQ(out.stop(), warning(10, "Begin and end of scaling are equal", "zaxis") +
                            warning(50, "Incorrect sign for step", "zaxis") +
                            warning(11, "Axis length < 2", "zaxlg"));
  EXPECT_TRUE(set_pixels().empty());
}

}  // namespace
