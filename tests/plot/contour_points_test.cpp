// conpts: the lines of a level returned in the program's arrays, equal to
// what contur draws, at any level of the library, within the capacities.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "contour_support.h"
#include "support/fixture.h"
#include "velkor.h"

using contest::Grid;
using contest::make_grid;
using contest::steps;

namespace {

class ContourPoints : public veltest::VelkorTest {};

struct Result {
  std::vector<float> x, y;
  std::vector<int> len;
  int nlin = -7;
  std::string printed;
};

// conpts with capacities maxpts and maxlin; the arrays hold two guard
// entries more, preset to -99.
Result points(const Grid &g, float level, int maxpts, int maxlin) {
  Result r;
  r.x.assign(maxpts + 2, -99.f);
  r.y.assign(maxpts + 2, -99.f);
  r.len.assign(maxlin + 2, -99);
  veltest::StdoutCapture out;
  conpts(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), level, r.x.data(), r.y.data(), maxpts,
         r.len.data(), maxlin, &r.nlin);
  r.printed = out.stop();
  return r;
}

// The two lines around a ring, one cut by the border and one closed, taken
// before velini (without a warning), are the lines contur draws, point for
// point.
TEST_F(ContourPoints, SameLinesAsContur) {
  const Grid g = make_grid(steps(500, 1500, 30), steps(0, 1000, 30), [](float x, float y) {
    const float dx = x - 700.0f, dy = y - 500.0f;
    const float r = std::sqrt(dx * dx + dy * dy);
    return std::fabs(r - 250.0f) + 0.0002f * x;
  });
  const float level = 100.0f;
  const Result r = points(g, level, 2000, 20);
  EXPECT_EQ(r.printed, "");
  ASSERT_EQ(r.nlin, 2);

  const auto drawn = contest::contour_lines(
      [&] { contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), level); });
  ASSERT_EQ(drawn.size(), static_cast<size_t>(r.nlin));
  int k = 0;
  for (int line = 0; line < r.nlin; ++line) {
    ASSERT_EQ(drawn[line].size(), static_cast<size_t>(r.len[line]));
    for (const auto &p : drawn[line]) {
      EXPECT_NEAR(p.x, r.x[k], 1e-3);
      EXPECT_NEAR(p.y, contest::plot_y(r.y[k]), 1e-3);
      ++k;
    }
  }
  EXPECT_EQ(r.x[k], -99.f);
}

// In a map axis system the lines go through the projection: what contur
// draws is conpts's points converted with pos2pt.
TEST_F(ContourPoints, MapAxisSystem) {
  const Grid g = make_grid(steps(-60, 60, 24), steps(-40, 40, 16),
                           [](float lon, float lat) { return lon * lon + 2.0f * lat * lat; });
  const Result r = points(g, 900.0f, 2000, 20);
  ASSERT_EQ(r.nlin, 1);
  std::vector<veltest::Pt> want;
  const auto ops = veltest::gks_vectors([&] {
    g_ivray.no_graf_axes = 1;
    g_ivray.frame_thick = 0;
    projct("LAMB");
    grafmp(-60, 60, -60, 30, -40, 40, -40, 20);
    for (int k = 0; k < r.len[0]; ++k) {
      float px, py;
      pos2pt(r.x[k], r.y[k], &px, &py);
      want.push_back({px + g_ivray.origin_x, py + g_ivray.origin_y});
    }
    contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), 900.0f);
    endgrf();
  });
  std::vector<veltest::Pt> got;
  for (const auto &op : ops)
    if (got.empty() || op.kind == veltest::GksOp::kDraw) got.push_back({op.x, op.y});
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, 1e-3) << k;
    EXPECT_NEAR(got[k].y, want[k].y, 1e-3) << k;
  }
}

// A column of three one-point lines at y 0.5, 2.5 (right border, upwards)
// and 1.5 (left border, downwards).
const Grid kThreeLines{{0}, {0, 1, 2, 3}, {0, 2, 0, 2}};

TEST_F(ContourPoints, CapacitiesAreNeverPassed) {
  struct Case {
    const char *name;
    int maxpts, maxlin;
    int nlin;
    std::vector<int> len;
    std::vector<float> y;
    std::string printed;
  };
  const std::string lines = " <<<< Warning 101: Overflow - Too many contour lines in conpts!\n";
  const std::string pts = " <<<< Warning 101: Overflow - Too many contour points in conpts!\n";
  const Case cases[] = {
      {"room for all", 3, 3, 3, {1, 1, 1}, {0.5f, 2.5f, 1.5f}, ""},
      {"two lines: the third goes on in the second", 3, 2, 2, {1, 2}, {0.5f, 2.5f, 1.5f}, lines},
      {"one line: warned at each further line", 3, 1, 1, {3}, {0.5f, 2.5f, 1.5f}, lines + lines},
      {"two points: warned once", 2, 3, 3, {1, 1, 0}, {0.5f, 2.5f}, pts},
      {"one point", 1, 3, 3, {1, 0, 0}, {0.5f}, pts},
      {"no line entry: nothing stored", 3, 0, 0, {}, {}, lines + lines + lines},
      {"no room at all", 0, 0, 0, {}, {}, lines + pts + lines + lines},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = points(kThreeLines, 1.0f, c.maxpts, c.maxlin);
    EXPECT_EQ(r.printed, c.printed);
    ASSERT_EQ(r.nlin, c.nlin);
    for (int k = 0; k < c.nlin; ++k) EXPECT_EQ(r.len[k], c.len[k]) << k;
    for (size_t k = 0; k < c.y.size(); ++k) {
      EXPECT_FLOAT_EQ(r.y[k], c.y[k]) << k;
      EXPECT_FLOAT_EQ(r.x[k], 0.0f) << k;
    }
    // Nothing beyond what was stored.
    for (size_t k = c.y.size(); k < r.y.size(); ++k) EXPECT_EQ(r.y[k], -99.f) << k;
    for (size_t k = c.nlin; k < r.len.size(); ++k) EXPECT_EQ(r.len[k], -99) << k;
  }
}

// Two long lines (more points than the tracer hands on at once), cut by the
// point capacity before, at and after the boundaries of those runs: the
// points that fit are the first ones of the full result, the line lengths
// count only them, and the overflow is reported once.
TEST_F(ContourPoints, CapacityCutsLongLines) {
  const Grid g = make_grid(steps(0, 10, 120), steps(0, 10, 120), [](float x, float y) {
    return std::fabs(std::hypot(x - 5.0f, y - 5.0f) - 2.5f) + 0.001f * x;
  });
  const float level = 1.0f;
  const Result full = points(g, level, 20000, 10);
  ASSERT_EQ(full.nlin, 2);
  const int total = full.len[0] + full.len[1];
  ASSERT_GT(full.len[0], 600);
  const std::string pts = " <<<< Warning 101: Overflow - Too many contour points in conpts!\n";
  for (int cut : {1, 2, 255, 256, 257, 258, 511, 512, 513, full.len[0] - 1, full.len[0],
                  full.len[0] + 1, full.len[0] + 300, total - 1, total}) {
    SCOPED_TRACE(cut);
    const Result r = points(g, level, cut, 10);
    EXPECT_EQ(r.printed, cut < total ? pts : "");
    ASSERT_EQ(r.nlin, 2);
    EXPECT_EQ(r.len[0], std::min(cut, full.len[0]));
    EXPECT_EQ(r.len[1], std::max(0, std::min(cut, total) - full.len[0]));
    for (int k = 0; k < cut; ++k) {
      ASSERT_EQ(r.x[k], full.x[k]) << k;
      ASSERT_EQ(r.y[k], full.y[k]) << k;
    }
    EXPECT_EQ(r.x[cut], -99.f);
    EXPECT_EQ(r.y[cut], -99.f);
  }
}

// A negative point capacity, down to the most negative int, holds no point:
// the long lines are counted with no points, the overflow is reported once
// and the arrays stay as they were.
TEST_F(ContourPoints, NegativePointCapacity) {
  const Grid g = make_grid(steps(0, 10, 120), steps(0, 10, 120), [](float x, float y) {
    return std::fabs(std::hypot(x - 5.0f, y - 5.0f) - 2.5f) + 0.001f * x;
  });
  for (int maxpts : {-1, -1000, INT_MIN + 1, INT_MIN}) {
    SCOPED_TRACE(maxpts);
    std::vector<float> x(4000, -99.f), y(4000, -99.f);
    std::vector<int> len(4, -99);
    int nlin = -7;
    veltest::StdoutCapture out;
    conpts(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), 1.0f, x.data(), y.data(), maxpts, len.data(), 4,
           &nlin);
    EXPECT_EQ(out.stop(), " <<<< Warning 101: Overflow - Too many contour points in conpts!\n");
    ASSERT_EQ(nlin, 2);
    EXPECT_EQ(len[0], 0);
    EXPECT_EQ(len[1], 0);
    EXPECT_EQ(std::count(x.begin(), x.end(), -99.f), 4000);
    EXPECT_EQ(std::count(y.begin(), y.end(), -99.f), 4000);
  }
}

// A line that winds through nearly every cell of the grid, between two
// interlocking combs (open, from the bottom border to the top one) or
// around a serpentine inside the grid (closed), is one line however many
// crossings it has, and a closed one ends on its first point.
TEST_F(ContourPoints, WindingLineIsFollowedToItsEnd) {
  constexpr int n = 60;
  const std::vector<float> axis = steps(0, n - 1, n - 1);
  // Above: the odd rows and the right column; at or below: the even rows
  // and the left column.
  const Grid combs = make_grid(axis, axis, [](float x, float y) {
    if (x == n - 1) return 1.f;
    if (x == 0) return 0.f;
    return static_cast<int>(y) % 2 == 1 ? 1.f : 0.f;
  });
  // Above: the odd rows from column 2 to n - 3, joined at their right and
  // left ends in turn; the border and the even rows between are below.
  const Grid serpentine = make_grid(axis, axis, [](float x, float y) {
    const int i = static_cast<int>(x), j = static_cast<int>(y);
    if (i < 2 || i > n - 3 || j < 1 || j > n - 3) return 0.f;
    if (j % 2 == 1) return 1.f;
    return (j % 4 == 2 ? i == n - 3 : i == 2) ? 1.f : 0.f;
  });
  struct Case {
    const char *name;
    const Grid &g;
    float first_x, first_y, last_x, last_y;
  };
  const Case cases[] = {
      {"open", combs, n - 1.5f, 0.f, 0.5f, n - 1.f},
      {"closed", serpentine, 1.5f, 1.f, 1.5f, 1.f},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = points(c.g, 0.5f, 20 * n * n, 10);
    EXPECT_EQ(r.printed, "");
    ASSERT_EQ(r.nlin, 1);
    ASSERT_GT(r.len[0], 2 * n * n);
    const int last = r.len[0] - 1;
    EXPECT_FLOAT_EQ(r.x[0], c.first_x);
    EXPECT_FLOAT_EQ(r.y[0], c.first_y);
    EXPECT_FLOAT_EQ(r.x[last], c.last_x);
    EXPECT_FLOAT_EQ(r.y[last], c.last_y);
  }
}

// A refused grid leaves nlin as it was.
TEST_F(ContourPoints, RefusedGrid) {
  const Grid big{std::vector<float>(400, 1.f), std::vector<float>(321, 1.f),
                 std::vector<float>(400 * 321, 1.f)};
  Result r = points(big, 0.5f, 4, 4);
  EXPECT_EQ(r.printed, " <<<< Warning  30: Incorrect number of points in conpts!   (128400)\n");
  EXPECT_EQ(r.nlin, -7);
  const Grid none{{}, {1.f}, {}};
  r = points(none, 0.5f, 4, 4);
  EXPECT_EQ(r.printed, " <<<< Warning   2: Incorrect parameter in conpts!   (   0)\n");
  EXPECT_EQ(r.nlin, -7);
}

}  // namespace
