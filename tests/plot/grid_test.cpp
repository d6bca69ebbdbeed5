// Grids, lines and axes through the origin, the frame and the stand-alone
// axes, as segments of the metafile.
#include <cstdlib>
#include <string>
#include <vector>

#include "plot/plot_support.h"

using veltest::gks_vectors;
using veltest::in_axes;
using veltest::open_plain_axes;
using veltest::same_ops;
using veltest::Segment;
using veltest::segments;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Grid : public VelkorTest {};

// One segment per X value, each from y1 to y2.
std::vector<Segment> vertical_lines(std::initializer_list<long> xs, long y1, long y2) {
  std::vector<Segment> v;
  for (long x : xs) v.push_back({x, y1, x, y2});
  return v;
}
// One segment per Y value, each from x1 to x2.
std::vector<Segment> horizontal_lines(std::initializer_list<long> ys, long x1, long x2) {
  std::vector<Segment> v;
  for (long y : ys) v.push_back({x1, y, x2, y});
  return v;
}
// Joins b onto a and sorts the result, so expected lists come out in one fixed order whatever
// order they were built in.
std::vector<Segment> sorted(std::vector<Segment> a, const std::vector<Segment> &b = {}) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

TEST_F(Grid, LinesAtLabelsAndBetweenThem) {
  // Labels every 2 units on both axes, on the axis ends.
  EXPECT_EQ(segments(in_axes([] { grid(1, 1); })),
            sorted(vertical_lines({500, 700, 900, 1100, 1300, 1500}, 600, 1600),
                   horizontal_lines({600, 800, 1000, 1200, 1400, 1600}, 500, 1500)));
  EXPECT_EQ(segments(in_axes([] { grid(2, 0); })),
            sorted(vertical_lines({500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500},
                                  600, 1600)));
}

TEST_F(Grid, HorizontalLinesSpanAWideRectangle) {
  // 1001 wide, 501 high: every line crosses the whole rectangle.
  const auto got = segments(gks_vectors([] {
    g_ivray.axis_pos_x = 500;
    g_ivray.axis_pos_y = 1100;
    g_ivray.axis_len_x = 1001;
    g_ivray.axis_len_y = 501;
    g_ivray.no_graf_axes = 1;
    graf(0.f, 10.f, 0.f, 5.f, 0.f, 10.f, 0.f, 5.f);
    grid(1, 1);
    endgrf();
  }));
  EXPECT_EQ(got, sorted(vertical_lines({500, 1000, 1500}, 600, 1100),
                        horizontal_lines({600, 850, 1100}, 500, 1500)));
}

// The negative X count warns, yet the valid Y count still draws its six horizontal lines, with no
// vertical ones.
TEST_F(Grid, NegativeCountWarnsAndDrawsTheOtherDirection) {
  std::string text;
  const auto got = in_axes([&] {
    StdoutCapture out;
    grid(-1, 1);
    text = out.stop();
  });
  EXPECT_NE(text.find("Incorrect parameter"), std::string::npos) << text;
  EXPECT_EQ(segments(got), horizontal_lines({600, 800, 1000, 1200, 1400, 1600}, 500, 1500));
}

// Draws body in an axis system X xa..xe, Y ya..ye (steps 2) on the plain
// rectangle.
std::vector<Segment> origin_run(float xa, float xe, float ya, float ye, void (*body)()) {
  return segments(gks_vectors([&] {
    open_plain_axes(xa, xe, 2.f, ya, ye, 2.f);
    body();
    endgrf();
  }));
}

// For -5..5 the origin maps to (1000, 1100). A zero on a range edge gives no line for that
// direction, and a range without zero gives none at all.
TEST_F(Grid, LinesThroughTheOrigin) {
  struct Case {
    const char *name;
    float xa, xe, ya, ye;
    void (*body)();
    std::vector<Segment> want;
  };
  const Case cases[] = {
      {"both", -5, 5, -5, 5, axgit, {{500, 1100, 1500, 1100}, {1000, 600, 1000, 1600}}},
      {"horizontal only", -5, 5, -5, 5, xaxgit, {{500, 1100, 1500, 1100}}},
      {"vertical only", -5, 5, -5, 5, yaxgit, {{1000, 600, 1000, 1600}}},
      // Zero on the edge of the X range: no vertical line.
      {"zero on the X edge", 0, 10, -5, 5, axgit, {{500, 1100, 1500, 1100}}},
      {"no zero at all", 1, 11, 1, 11, axgit, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(origin_run(c.xa, c.xe, c.ya, c.ye, c.body), c.want);
  }
}

TEST_F(Grid, CrossDrawsAxesWithoutLabels) {
  // An X axis through the origin is the stand-alone axis without labels.
  const auto got = origin_run(-5, 5, -5, 5, [] {
    xcross();
    // Checked inside the body, after xcross has turned its labels off and back on.
    EXPECT_EQ(g_ivray.label_type_x, 1);  // labels back on afterwards
  });
  const auto want = origin_run(-5, 5, -5, 5, [] {
    labels("NONE", "X");
    // The reference is an unlabelled 1001-long X axis through Y 1100, which is where zero lies.
    xaxis(-5.f, 5.f, -5.f, 2.f, 1001, "", 0, 500, 1100);
  });
  EXPECT_EQ(got, want);
  EXPECT_GT(got.size(), 5u);  // line and ticks
  const auto y = origin_run(-5, 5, -5, 5, ycross);
  const auto ywant = origin_run(-5, 5, -5, 5, [] {
    labels("NONE", "Y");
    yaxis(-5.f, 5.f, -5.f, 2.f, 1001, "", 0, 1000, 1600);
  });
  EXPECT_EQ(y, ywant);
  // cross must draw exactly the union of both single crosses, in sorted order.
  EXPECT_EQ(origin_run(-5, 5, -5, 5, cross), sorted(got, y));
  // With the origin at the corner of 0..10, cross draws nothing.
  EXPECT_TRUE(origin_run(0, 10, 0, 10, cross).empty());
}

TEST_F(Grid, FrameAroundTheAxisRectangle) {
  const std::vector<Segment> rect = {
      {500, 600, 500, 1600}, {500, 600, 1500, 600}, {500, 1600, 1500, 1600}, {1500, 600, 1500, 1600}};
  // box2d draws the four edges of the rectangle; after frame(0) it draws nothing.
  EXPECT_EQ(segments(in_axes(box2d)), rect);
  EXPECT_TRUE(segments(in_axes([] {
                frame(0);
                box2d();
              })).empty());
}

// The stand-alone axis draws its 1000-long line from X 300 to 1299. The open scaling still maps 5
// to 1000 both before and after it.
TEST_F(Grid, StandAloneAxisLeavesTheScalingAlone) {
  int before = 0, after = 0;
  const auto got = segments(in_axes([&] {
    before = nxposn(5.f);
    xaxis(0.f, 10.f, 0.f, 2.f, 1000, "Time", 0, 300, 1500);
    after = nxposn(5.f);
  }));
  EXPECT_EQ(before, 1000);
  EXPECT_EQ(after, 1000);
  const Segment axis_line{300, 1500, 1299, 1500};
  EXPECT_NE(std::find(got.begin(), got.end(), axis_line), got.end());
}

TEST_F(Grid, StandAloneAxisRefusesEqualLimits) {
  std::string text;
  const auto got = gks_vectors([&] {
    StdoutCapture out;
    // Called with no axis system open; the equal limits alone stop it from drawing anything.
    yaxlg(1.f, 1.f, 1.f, 1.f, 1000, "", 0, 300, 1500);
    text = out.stop();
  });
  EXPECT_TRUE(got.empty());
  EXPECT_NE(text.find("Begin and end of scaling are equal"), std::string::npos) << text;
}

TEST_F(Grid, WrongLevelWarns) {
  // Each routine is called at level 1, between velini and velfin, and must warn about the level.
  for (void (*f)() : {axgit, cross, title}) {
    StdoutCapture out;
    velini();
    f();
    velfin();
    EXPECT_NE(out.stop().find("Incorrect level"), std::string::npos);
  }
}

}  // namespace

namespace {

TEST_F(Grid, PolarGridCirclesAndRadialLines) {
  // X -5..5 step 1: circles of radii 100..500 around (1000, 1100) and four
  // radial lines of 500.
  const auto got = origin_run(-5, 5, -5, 5, [] {
    // A step of 1 on an axis where one unit is 100 spaces the circles 100 apart.
    g_xvray.ax_x_step = 1.f;
    grdpol(0, 4);
  });
  // The ends are truncated toward zero, so they may lie a unit short.
  const std::vector<Segment> want_lines = {{500, 1100, 1000, 1100}, {1000, 600, 1000, 1100},
                                           {1000, 1100, 1000, 1600}, {1000, 1100, 1500, 1100}};
  ASSERT_EQ(got.size(), 4u);
  for (const Segment &w : want_lines) {
    // Ends may be off by one in either coordinate, and a line may be drawn in either direction.
    const bool found = std::any_of(got.begin(), got.end(), [&](const Segment &g) {
      const auto near = [](long a, long b) { return std::abs(a - b) <= 1; };
      return (near(g[0], w[0]) && near(g[1], w[1]) && near(g[2], w[2]) && near(g[3], w[3])) ||
             (near(g[0], w[2]) && near(g[1], w[3]) && near(g[2], w[0]) && near(g[3], w[1]));
    });
    EXPECT_TRUE(found) << w[0] << " " << w[1] << " " << w[2] << " " << w[3];
  }
  const auto circles = origin_run(-5, 5, -5, 5, [] {
    g_xvray.ax_x_step = 1.f;
    grdpol(1, 0);
  });
  const auto want = origin_run(-5, 5, -5, 5, [] {
    for (int r = 100; r <= 500; r += 100) circle(1000, 1100, r);
  });
  // A non-empty reference keeps the comparison from passing on two empty results.
  EXPECT_FALSE(want.empty());
  EXPECT_EQ(circles, want);
}

TEST_F(Grid, PolarGridNeedsLinearAxesAndTheOrigin) {
  std::string text;
  // Baseline for the 1..11 system with an empty body: whatever the open and close alone draw.
  const auto got = origin_run(1, 11, 1, 11, [] {});
  const auto none = segments(gks_vectors([&] {
    open_plain_axes(1, 11, 2.f, 1, 11, 2.f);
    StdoutCapture out;
    grdpol(1, 4);
    text = out.stop();
    endgrf();
  }));
  // Without zero in the ranges, grdpol only warns and adds no segments to the baseline.
  EXPECT_EQ(none, got);
  EXPECT_NE(text.find("No origin found in axis system scaling"), std::string::npos) << text;
}

}  // namespace
