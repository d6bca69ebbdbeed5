// Contour lines traced over grids and read back from the GKSKOR metafile:
// fields whose level lines are known (planes, circles), saddle cells,
// values at the level, cells that are no numbers, degenerate grids,
// conmat's grid, the checks and the legend entry.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "contour_support.h"
#include "core/records.h"
#include "plot/plot_support.h"
#include "support/fixture.h"
#include "velkor.h"

using contest::Grid;
using contest::make_grid;
using contest::plot_y;
using contest::steps;
using veltest::Polyline;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class Contour : public veltest::VelkorTest {};

std::vector<Polyline> draw(const Grid &g, float level, std::string *printed = nullptr) {
  return contest::contour_lines(
      [&] { contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), level); }, printed);
}

// On a plane every crossing, also those on the half-diagonals, lies on the
// level line exactly, however the grid is spaced or ordered; the line is
// drawn once from border to border.
TEST_F(Contour, PlaneGivesItsStraightLineOnAnyGrid) {
  struct Case {
    const char *name;
    std::vector<float> x, y;
  };
  const Case cases[] = {
      {"equidistant", steps(500, 1500, 10), steps(0, 1000, 8)},
      {"uneven", {500, 520, 700, 710, 1000, 1400, 1500}, {0, 30, 400, 410, 990, 1000}},
      {"decreasing x", steps(1500, 500, 9), steps(0, 1000, 5)},
      {"decreasing y", steps(500, 1500, 6), steps(1000, 0, 7)},
  };
  // 2x + y = 2400 runs from (700, 1000) to (1200, 0).
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Grid g = make_grid(c.x, c.y, [](float x, float y) { return 2.0f * x + y; });
    const auto lines = draw(g, 2400.0f);
    ASSERT_EQ(lines.size(), 1u);
    const Polyline &l = lines[0];
    ASSERT_GE(l.size(), 3u);
    for (const auto &p : l) EXPECT_NEAR(2.0 * p.x + (1600.0 - p.y), 2400.0, 0.01);
    // From one border to the other, whichever end it starts at.
    const double ya = 1600.0 - l.front().y, yb = 1600.0 - l.back().y;
    EXPECT_NEAR(std::fmin(ya, yb), 0.0, 0.01);
    EXPECT_NEAR(std::fmax(ya, yb), 1000.0, 0.01);
  }
}

// A peak in the middle: one closed line, found inside the grid, closed by
// repeating its first point and close to the circle everywhere.
TEST_F(Contour, PeakGivesOneClosedCircle) {
  const Grid g = make_grid(steps(500, 1500, 40), steps(0, 1000, 40), [](float x, float y) {
    const float dx = x - 1000.0f, dy = y - 500.0f;
    return -(dx * dx + dy * dy);
  });
  const auto lines = draw(g, -300.0f * 300.0f);
  ASSERT_EQ(lines.size(), 1u);
  const Polyline &l = lines[0];
  ASSERT_GT(l.size(), 100u);
  EXPECT_NEAR(l.front().x, l.back().x, 1e-3);
  EXPECT_NEAR(l.front().y, l.back().y, 1e-3);
  for (const auto &p : l) EXPECT_NEAR(std::hypot(p.x - 1000.0, p.y - plot_y(500.0)), 300.0, 1.0);
}

// Lines that end on the border are drawn once each, from their starting end.
TEST_F(Contour, BorderLinesAreDrawnOnce) {
  // A valley along x = 1000: the level 100 cuts it in two vertical lines.
  const Grid g = make_grid(steps(500, 1500, 10), steps(0, 1000, 10),
                           [](float x, float) { return std::fabs(x - 1000.0f); });
  const auto lines = draw(g, 250.0f);
  ASSERT_EQ(lines.size(), 2u);
  for (const Polyline &l : lines) {
    const double x = l.front().x;
    EXPECT_TRUE(std::fabs(x - 750.0) < 1e-3 || std::fabs(x - 1250.0) < 1e-3) << x;
    for (const auto &p : l) EXPECT_NEAR(p.x, x, 1e-3);
  }
}

// One saddle cell: the upper corners (lower left, upper right) are joined
// when the mean of the cell is above the level and separated otherwise.
TEST_F(Contour, SaddleCellFollowsTheCentre) {
  const Grid g{{500, 1500}, {0, 1000}, {1, 0, 0, 1}};  // mean 0.5
  struct Case {
    float level;
    std::vector<Polyline> want;  // user coordinates
  };
  const Case cases[] = {
      // Centre at or below: each upper corner cut off by itself.
      {0.6f, {{{1500, 600}, {1100, 600}, {1100, 1000}}, {{500, 400}, {900, 400}, {900, 0}}}},
      // Centre above: the lower corners cut off, the upper ones joined.
      {0.4f, {{{1500, 400}, {1100, 400}, {1100, 0}}, {{500, 600}, {900, 600}, {900, 1000}}}},
      // The mean itself counts as at or below.
      {0.5f, {{{1500, 500}, {1000, 500}, {1000, 1000}}, {{500, 500}, {1000, 500}, {1000, 0}}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.level);
    const auto lines = draw(g, c.level);
    ASSERT_EQ(lines.size(), c.want.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      ASSERT_EQ(lines[k].size(), c.want[k].size());
      for (size_t m = 0; m < lines[k].size(); ++m) {
        EXPECT_NEAR(lines[k][m].x, c.want[k][m].x, 1e-3);
        EXPECT_NEAR(lines[k][m].y, plot_y(c.want[k][m].y), 1e-3);
      }
    }
  }
}

// Nothing to draw: the grid on one side of the level, values equal to the
// level (at or below), levels that are no numbers or infinite. The call
// still records its legend entry.
TEST_F(Contour, NoLineStillRecordsTheLegendEntry) {
  const Grid g = make_grid(steps(500, 1500, 4), steps(0, 1000, 4),
                           [](float x, float) { return x < 1000.0f ? 0.0f : 1.0f; });
  const float levels[] = {1.0f, 5.0f, -1.0f, kNaN, std::numeric_limits<float>::infinity()};
  for (float level : levels) {
    SCOPED_TRACE(level);
    int count = 0, recorded = 0;
    const auto lines = contest::contour_lines([&] {
      contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), level);
      count = g_ivray.contour_count;
      recorded = g_ivray.leg_curve_count;
    });
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(count, 1);
    EXPECT_EQ(recorded, 1);
  }
  // Just below the upper value the line appears.
  EXPECT_EQ(draw(g, 0.999f).size(), 1u);
}

// Values and coordinates that are no numbers lift the pen: what is drawn
// stays on the level line, and the tracing ends.
TEST_F(Contour, CellsWithoutNumbersLeaveGaps) {
  Grid g = make_grid(steps(500, 1500, 8), steps(0, 1000, 8), [](float x, float) { return x; });
  g.z[3 * 9 + 4] = kNaN;
  g.z[4 * 9 + 6] = std::numeric_limits<float>::infinity();
  g.y[2] = kNaN;
  const auto lines = draw(g, 930.0f);
  ASSERT_GE(lines.size(), 2u);
  size_t n = 0;
  for (const Polyline &l : lines)
    for (const auto &p : l) {
      EXPECT_NEAR(p.x, 930.0, 1e-3);
      ++n;
    }
  EXPECT_GT(n, 4u);
}

// Grids one point wide: every crossing is a line of one point; nothing is
// drawn between them.
TEST_F(Contour, GridOnePointWide) {
  struct Case {
    Grid g;
    size_t lines;
  };
  const Case cases[] = {
      {{{1000}, {0, 250, 500, 750}, {0, 2, 0, 2}}, 3},
      {{{500, 750, 1000, 1250}, {500}, {0, 2, 0, 2}}, 3},
      {{{1000}, {500}, {2}}, 0},
  };
  for (const Case &c : cases) {
    const auto lines = draw(c.g, 1.0f);
    EXPECT_EQ(lines.size(), c.lines);
    for (const Polyline &l : lines) EXPECT_EQ(l.size(), 1u);
  }
}

struct WarningCase {
  const char *name;
  int nx, ny;
  bool log_x;
  std::string warning;
};

TEST_F(Contour, RefusedGrids) {
  std::vector<float> big(129000, 1.0f);
  std::vector<float> x = {-1, 1, 2}, y = {1, 2, 3};
  const WarningCase cases[] = {
      {"too many points", 129, 1000, false,
       " <<<< Warning  30: Incorrect number of points in contur!   (129000)\n"},
      {"product beyond int", 100000, 100000, false,
       " <<<< Warning  30: Incorrect number of points in contur!   (2147483647)\n"},
      {"no points", 0, 3, false, " <<<< Warning   2: Incorrect parameter in contur!   (   0)\n"},
      {"negative counts", -2, -3, false,
       " <<<< Warning   2: Incorrect parameter in contur!   (  -3)\n"},
      {"log axis", 3, 3, true, " <<<< Warning  27: Non positive values for log scaling in contur!\n"},
  };
  for (const WarningCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::string printed;
    const auto lines = contest::contour_lines(
        [&] { contur(x.data(), c.nx, y.data(), c.ny, big.data(), 0.5f); }, &printed, c.log_x);
    EXPECT_EQ(printed, c.warning);
    EXPECT_TRUE(lines.empty());
  }
  // Outside an axis system.
  veltest::StdoutCapture out;
  velini();
  contur(x.data(), 3, y.data(), 3, big.data(), 0.5f);
  conmat(big.data(), 3, 3, 0.5f);
  concrv(x.data(), y.data(), 3, 0.5f);
  velfin();
  const std::string text = out.stop();
  for (const char *name : {"contur", "conmat", "concrv"})
    EXPECT_NE(text.find(std::string(" <<<< Warning   3: Incorrect level in ") + name + "!   (   1)\n"),
              std::string::npos)
        << name;
}

// conmat spans the axis limits, on a logarithmic axis from 10 to the power
// of the limits with equidistant values (1, 50.5, 100), or the range of
// sursze; too small a matrix is refused.
TEST_F(Contour, ConmatGrid) {
  const float z[] = {0, 0, 1, 1, 2, 2};  // 3 by 2, growing along X
  // Linear: X 500..1500, the level 0.5 halfway between the first two columns.
  auto lines = contest::contour_lines([&] { conmat(z, 3, 2, 0.5f); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].front().x, 750.0, 1e-3);
  // Logarithmic X from 10^0 to 10^2: columns at 1, 50.5, 100.
  lines = contest::contour_lines([&] { conmat(z, 3, 2, 0.5f); }, nullptr, true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].front().x, 500.0 + 500.0 * std::log10(25.75), 1e-2);
  // The sursze range.
  lines = contest::contour_lines([&] {
    g_ivray.surf_size_set = 1;
    g_xvray.surf_xmin = 600.f;
    g_xvray.surf_xmax = 800.f;
    g_xvray.surf_ymin = 100.f;
    g_xvray.surf_ymax = 200.f;
    conmat(z, 3, 2, 1.5f);
  });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].front().x, 750.0, 1e-3);
  EXPECT_NEAR(lines[0].front().y, plot_y(100.0), 1e-3);
  EXPECT_NEAR(lines[0].back().y, plot_y(200.0), 1e-3);

  std::string printed;
  lines = contest::contour_lines([&] { conmat(z, 1, 6, 0.5f); }, &printed);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(printed, " <<<< Warning   2: Incorrect parameter in conmat!   (   1)\n");
}

// A thick dashed contour is the same dashes side by side: every pass takes
// up the dash pattern where the first pass took it up, for a line of
// contur and one of concrv, and a pattern whose period does not divide the
// line's length.
TEST_F(Contour, ThickDashedLineRepeatsTheDashesOfItsFirstPass) {
  const Grid g = make_grid(steps(500, 1500, 4), steps(0, 1000, 4), [](float, float y) { return y; });
  const std::vector<std::function<void()>> lines = {
      [&] { contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), 450.f); },
      [] {
        const float x[] = {500.f, 1500.f}, y[] = {450.f, 450.f};
        concrv(x, y, 2, 1.f);
      }};
  for (size_t c = 0; c < lines.size(); ++c) {
    SCOPED_TRACE(c == 0 ? "contur" : "concrv");
    // The x ends of the dashes of each pass, by the pass's offset from the line.
    const auto dashes = [&](int thick) {
      std::map<long, std::vector<std::pair<double, double>>> pass;
      for (const Polyline &l : contest::contour_lines([&] {
             const int pattern[] = {37, 23};
             myline(pattern, 2);
             thkcrv(thick);
             lines[c]();
           }))
        pass[std::lround(l.front().y - plot_y(450))].push_back({l.front().x, l.back().x});
      return pass;
    };
    const auto one = dashes(1), three = dashes(3);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(three.size(), 3u);
    const auto &first = one.begin()->second;
    ASSERT_GT(first.size(), 10u);
    for (const auto &[offset, pieces] : three) {
      ASSERT_EQ(pieces.size(), first.size()) << "offset " << offset;
      for (size_t k = 0; k < pieces.size(); ++k) {
        EXPECT_NEAR(pieces[k].first, first[k].first, 1e-3) << "offset " << offset << " dash " << k;
        EXPECT_NEAR(pieces[k].second, first[k].second, 1e-3) << "offset " << offset << " dash " << k;
      }
    }
  }
}

// Each contour records the next legend entry as a line without symbol, and
// the symbol setting of the program comes back.
TEST_F(Contour, LegendEntryPerCall) {
  const Grid g = make_grid(steps(500, 1500, 4), steps(0, 1000, 4), [](float x, float) { return x; });
  contest::contour_lines([&] {
    incmrk(2);
    setclr(3);
    contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), 700.f);
    setclr(4);
    const float x[] = {600, 700}, y[] = {100, 200};
    concrv(x, y, 2, 1.f);
    EXPECT_EQ(g_ivray.contour_count, 2);
    EXPECT_EQ(g_ivray.leg_curve_count, 2);
    EXPECT_EQ(g_legend.leg_color[0], 3);
    EXPECT_EQ(g_legend.leg_color[1], 4);
    EXPECT_EQ(g_legend.leg_symbol[0], -1);
    EXPECT_EQ(g_legend.leg_line_type[1], g_ivray.line_type);
    EXPECT_EQ(g_ivray.mark_incr, 2);
  });
}

// On a globe the contour lines stop at the visible radius as the map pen
// does: a line behind the globe draws nothing, and a line that runs over
// the horizon ends on the circle. The projection alone would put the
// hidden part onto the visible side (the orthographic radius sin c falls
// again beyond 90 degrees), mirrored at the horizon.
TEST_F(Contour, LinesBehindAGlobeAreHidden) {
  const Grid meridians = make_grid(steps(-180, 180, 36), steps(-80, 80, 16), [](float lon, float) { return lon; });
  const Grid parallels = make_grid(steps(-180, 180, 72), steps(-80, 80, 16), [](float, float lat) { return lat; });
  std::vector<float> eq_lon = steps(-180, 180, 72), eq_lat(eq_lon.size(), 0.0f);
  struct Case {
    const char *name;
    float centre_lat;
    std::function<void()> body;
    bool drawn;     // some part lies in front
    bool labelled;  // labels in the gaps reach half a text height off the line
  };
  const Case cases[] = {
      {"meridian behind", 0.0f,
       [&] { contur(meridians.x.data(), meridians.nx(), meridians.y.data(), meridians.ny(), meridians.z.data(), 150.0f); },
       false, false},
      {"equator over the horizon", 45.0f,
       [&] { contur(parallels.x.data(), parallels.nx(), parallels.y.data(), parallels.ny(), parallels.z.data(), 0.0f); },
       true, false},
      {"equator by concrv", 45.0f, [&] { concrv(eq_lon.data(), eq_lat.data(), static_cast<int>(eq_lon.size()), 0.0f); },
       true, false},
      {"labelled equator", 45.0f,
       [&] {
         labels("FLOA", "CONTOUR");
         contur(parallels.x.data(), parallels.nx(), parallels.y.data(), parallels.ny(), parallels.z.data(), 0.0f);
       },
       true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    float cx = 0, cy = 0, nx = 0, ny = 0;
    const auto ops = veltest::gks_vectors([&] {
      g_ivray.no_graf_axes = 1;
      g_ivray.frame_thick = 0;
      projct("ORTH");
      mappol(0.0f, c.centre_lat);
      grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
      pos2pt(0.0f, c.centre_lat, &cx, &cy);
      pos2pt(0.0f, c.centre_lat - 90.0f, &nx, &ny);  // on the horizon
      c.body();
      endgrf();
    });
    const double radius = std::hypot(nx - cx, ny - cy);
    ASSERT_GT(radius, 100.0);
    if (!c.drawn) {
      EXPECT_TRUE(ops.empty()) << veltest::describe(ops);
      continue;
    }
    ASSERT_FALSE(ops.empty());
    // The visible half of the equator lies below the centre; its hidden
    // half would come back above it.
    const double text = c.labelled ? g_ivray.text_height : 0.0;
    for (const auto &op : ops) {
      EXPECT_GE(op.y, cy - 1.0 - text) << op.x << " " << op.y;
      EXPECT_LE(std::hypot(op.x - cx, op.y - cy), radius + 1.0 + text);
    }
    if (c.labelled) continue;
    // The line runs from rim to rim.
    const auto lines = veltest::polylines(ops);
    EXPECT_NEAR(std::hypot(lines.front().front().x - cx, lines.front().front().y - cy), radius, 1.0);
    EXPECT_NEAR(std::hypot(lines.back().back().x - cx, lines.back().back().y - cy), radius, 1.0);
  }
}

// A map earlier in the run leaves its projection chosen for the next map;
// contours, their shading and map points in a plain axis system still
// follow that system's own scaling, as in a run without the map.
TEST_F(Contour, PlainAxesAfterAMapKeepTheirScaling) {
  const Grid g = make_grid(steps(500, 1500, 20), steps(0, 1000, 20), [](float x, float y) {
    const float dx = x - 1000.0f, dy = y - 500.0f;
    return -(dx * dx + dy * dy);
  });
  const float lev[] = {-300.0f * 300.0f, -200.0f * 200.0f, -100.0f * 100.0f};
  const auto plain = [&] {
    contest::open_axes();
    contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), lev[1]);
    conshd(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), lev, 3);
    float xp = 0, yp = 0;
    pos2pt(700.0f, 300.0f, &xp, &yp);
    EXPECT_FLOAT_EQ(xp, 700.0f);
    EXPECT_FLOAT_EQ(yp, 1300.0f);
    EXPECT_FLOAT_EQ(y2dpos(700.0f, 300.0f), 1300.0f);
    endgrf();
  };
  const auto want = veltest::gks_vectors(plain);
  ASSERT_GT(want.size(), 100u);
  // Cylindrical, pseudo-cylindrical (its own outline), conic, azimuthal.
  for (const char *proj : {"MERC", "AITO", "CONF", "LAMB", "ORTH"}) {
    SCOPED_TRACE(proj);
    const auto got = veltest::gks_vectors([&] {
      projct(proj);
      g_ivray.no_graf_axes = 1;
      grafmp(-10.0f, 30.0f, -10.0f, 10.0f, 35.0f, 60.0f, 35.0f, 5.0f);
      ASSERT_EQ(g_ivray.level, 2);
      endgrf();
      plain();
    });
    // The map itself draws at most its outline, before the plain system.
    ASSERT_GE(got.size(), want.size());
    EXPECT_TRUE(veltest::same_ops({got.end() - static_cast<long>(want.size()), got.end()}, want));
  }
}

}  // namespace
