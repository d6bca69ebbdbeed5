// Wide lines: the outlines that the stroker draws around the centre line,
// checked as coordinates read back from the GKSKOR metafile.
#include <cmath>
#include <vector>

#include "core/records.h"
#include "draw/pen.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::gks_vectors;
using veltest::GksOp;
using veltest::same_path;
using veltest::Step;
using veltest::VelkorTest;

namespace {

class Stroke : public VelkorTest {};

constexpr int kNone = 0, kRound = 1, kLong = 2;  // caps
constexpr int kSharp = 0, kTrunc = 2;            // joins

struct Attr {
  int width, cap, join;
  float miter;
};

// Draws the polyline with the attributes and returns what follows its
// centre line (every point lies inside the page).
std::vector<GksOp> outline(const Attr &a, const std::vector<std::pair<float, float>> &pts) {
  std::vector<GksOp> v = gks_vectors([&] {
    g_ivray.line_width = a.width;
    g_ivray.line_cap = a.cap;
    g_ivray.line_join = a.join;
    g_xvray.miter_limit = a.miter;
    xmove(pts[0].first, pts[0].second);
    for (size_t i = 1; i < pts.size(); ++i) xdraw(pts[i].first, pts[i].second);
    qqstrk();
  });
  EXPECT_GE(v.size(), pts.size());
  if (v.size() < pts.size()) return {};
  return std::vector<GksOp>(v.begin() + static_cast<long>(pts.size()), v.end());
}

// The rectangle C1 C2 C3 C4 C1 of one pass around a two-point line.
std::vector<Step> rect(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  return {{'M', x1, y1}, {'D', x2, y2}, {'D', x3, y3}, {'D', x4, y4}, {'D', x1, y1}};
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(Stroke, TwoPointLinesGetOneRectanglePerPass) {
  struct Case {
    const char *what;
    Attr attr;
    float x0, y0, x1, y1;
    std::vector<Step> want;
  };
  const std::vector<Case> cases = {
      {"w 1: no outline", {1, kLong, kTrunc, 2}, 100, 200, 300, 200, {}},
      {"w 2, LONG: offset 1, one unit past each end",
       {2, kLong, kTrunc, 2}, 100, 200, 300, 200,
       rect(99, 199, 301, 199, 301, 201, 99, 201)},
      {"w 2, NONE: ends at the end points",
       {2, kNone, kTrunc, 2}, 100, 200, 300, 200,
       rect(100, 199, 300, 199, 300, 201, 100, 201)},
      {"w 3: offset 1.5", {3, kNone, kTrunc, 2}, 100, 200, 300, 200,
       rect(100, 198.5, 300, 198.5, 300, 201.5, 100, 201.5)},
      {"w 4: offset 2", {4, kLong, kTrunc, 2}, 100, 200, 300, 200,
       rect(98, 198, 302, 198, 302, 202, 98, 202)},
      {"w 5: offsets 1.5 and 2.5", {5, kNone, kTrunc, 2}, 100, 200, 300, 200,
       rect(100, 198.5, 300, 198.5, 300, 201.5, 100, 201.5) +
           rect(100, 197.5, 300, 197.5, 300, 202.5, 100, 202.5)},
      {"w 10: offsets 1.5, 3 and 5", {10, kNone, kTrunc, 2}, 100, 200, 300, 200,
       rect(100, 198.5, 300, 198.5, 300, 201.5, 100, 201.5) +
           rect(100, 197, 300, 197, 300, 203, 100, 203) +
           rect(100, 195, 300, 195, 300, 205, 100, 205)},
      // Downwards on the page the left side is +x.
      {"w 2, LONG, downwards", {2, kLong, kTrunc, 2}, 100, 200, 100, 400,
       rect(101, 199, 101, 401, 99, 401, 99, 199)},
      // A diagonal up to the right: direction 45 degrees, s = c = 1/sqrt 2.
      {"w 4, NONE, diagonal", {4, kNone, kTrunc, 2}, 100, 300, 200, 200,
       rect(98.5858, 298.5858, 198.5858, 198.5858, 201.4142, 201.4142, 101.4142, 301.4142)},
      // Round caps below offset 7.5/pi have no fan.
      {"w 4, ROUN: no fan at offset 2", {4, kRound, kTrunc, 2}, 100, 200, 300, 200,
       rect(100, 198, 300, 198, 300, 202, 100, 202)},
      // A line of zero length is a dot: its direction is taken as up.
      {"w 2, LONG, zero length", {2, kLong, kTrunc, 2}, 100, 200, 100, 200,
       rect(99, 201, 99, 199, 101, 199, 101, 201)},
  };
  for (const Case &c : cases) {
    const auto r = veltest::run_in_child([&] {
      const auto o = outline(c.attr, {{c.x0, c.y0}, {c.x1, c.y1}});
      std::printf("%s", same_path(o, c.want) ? "ok" : describe(o).c_str());
    });
    EXPECT_EQ(r.output, "ok") << c.what;
  }
}

TEST_F(Stroke, RoundCapsAreFans) {
  // w 6: passes at 1.5 (trunc(1.5 pi / 2.5) = 1: no fan) and at 3, whose
  // caps have trunc(3 pi / 2.5) = 3 fan points, 45 degrees apart.
  const double q = 3.0 / std::sqrt(2.0);
  const auto o = outline({6, kRound, kTrunc, 2}, {{100, 200}, {300, 200}});
  EXPECT_TRUE(same_path(o, rect(100, 198.5, 300, 198.5, 300, 201.5, 100, 201.5) +
                               std::vector<Step>{{'M', 100, 197},
                                                 {'D', 300, 197},
                                                 {'D', 300 + q, 200 - q},
                                                 {'D', 303, 200},
                                                 {'D', 300 + q, 200 + q},
                                                 {'D', 300, 203},
                                                 {'D', 100, 203},
                                                 {'D', 100 - q, 200 + q},
                                                 {'D', 97, 200},
                                                 {'D', 100 - q, 200 - q},
                                                 {'D', 100, 197}}));
}

TEST_F(Stroke, ZeroLengthRoundCappedLineIsAWholeDot) {
  // line(x, y, x, y) with round caps is the usual way to draw a dot: the two
  // fans must close round the point, one above it and one below.
  const auto o = outline({20, kRound, kTrunc, 2}, {{500, 400}, {500, 400}});
  ASSERT_FALSE(o.empty());
  double top = 400.0, bottom = 400.0;
  for (const GksOp &op : o) {
    top = std::fmin(top, op.y);
    bottom = std::fmax(bottom, op.y);
  }
  EXPECT_NEAR(top, 390.0, 0.5);
  EXPECT_NEAR(bottom, 410.0, 0.5);
}

TEST_F(Stroke, RightAngleIsMitredSharpAngleBevelled) {
  // East, then up the page.
  const auto mitre = outline({2, kNone, kSharp, 2}, {{100, 500}, {300, 500}, {300, 300}});
  EXPECT_TRUE(same_path(mitre, {{'M', 100, 499},
                                {'D', 299, 499},
                                {'D', 299, 300},
                                {'D', 301, 300},
                                {'D', 301, 501},
                                {'D', 100, 501},
                                {'D', 100, 499}}));
  // The same corner with TRUN: bevels on both sides.
  const auto bevel = outline({2, kNone, kTrunc, 2}, {{100, 500}, {300, 500}, {300, 300}});
  EXPECT_TRUE(same_path(bevel, {{'M', 100, 499},
                                {'D', 300, 499},
                                {'D', 299, 500},
                                {'D', 299, 300},
                                {'D', 301, 300},
                                {'D', 301, 500},
                                {'D', 300, 501},
                                {'D', 100, 501},
                                {'D', 100, 499}}));

  // A straight corner (no turn) with SHAR: the offset lines are parallel,
  // the outline goes on along the next offset segment, no spike.
  const auto straight = outline({2, kNone, kSharp, 2}, {{100, 500}, {200, 500}, {300, 500}});
  EXPECT_TRUE(same_path(straight, {{'M', 100, 499},
                                   {'D', 200, 499},
                                   {'D', 300, 499},
                                   {'D', 300, 501},
                                   {'D', 200, 501},
                                   {'D', 100, 501},
                                   {'D', 100, 499}}));

  // East, then back at 150 degrees: a 30-degree corner, ratio 1/sin 15
  // (3.86). Bevelled under the limit 2; mitred under the limit 4, the miter
  // points 1/sin 15 from the vertex: inside the turn on the forward (left)
  // side, outside it on the backward side.
  const double c30 = std::sqrt(3.0) / 2.0;
  const float x2 = static_cast<float>(300.0 - 200.0 * c30);
  const std::vector<std::pair<float, float>> sharp = {{100, 500}, {300, 500}, {x2, 400}};
  const auto o2 = outline({2, kNone, kSharp, 2}, sharp);
  ASSERT_GE(o2.size(), 4u);
  EXPECT_TRUE(same_path({o2[0], o2[1], o2[2], o2[3]},
                        {{'M', 100, 499}, {'D', 300, 499}, {'D', 299.5, 500 + c30},
                         {'D', x2 - 0.5, 400 + c30}}));
  const auto o4 = outline({2, kNone, kSharp, 4}, sharp);
  const double reach = 2.0 + std::sqrt(3.0);  // tan 75 degrees
  EXPECT_TRUE(same_path(o4, {{'M', 100, 499},
                             {'D', 300 - reach, 499},
                             {'D', x2 - 0.5, 400 + c30},
                             {'D', x2 + 0.5, 400 - c30},
                             {'D', 300 + reach, 501},
                             {'D', 100, 501},
                             {'D', 100, 499}}));
}

int count_moves(const std::vector<GksOp> &ops) {
  int n = 0;
  for (const GksOp &op : ops) n += op.kind == GksOp::kMove;
  return n;
}

TEST_F(Stroke, NearlyClosedPolylinesAreLoops) {
  // A square whose last point stops 0.4 short of the first: two closed
  // loops, no caps (nothing beyond the square).
  const auto closed =
      outline({2, kLong, kSharp, 2}, {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100.4f}});
  EXPECT_EQ(count_moves(closed), 2);
  ASSERT_EQ(closed.size(), 10u);
  EXPECT_TRUE(same_path({closed.begin(), closed.begin() + 5},
                        {{'M', 99, 99}, {'D', 301, 99}, {'D', 301, 301}, {'D', 99, 301},
                         {'D', 99, 99}}));
  for (const GksOp &op : closed) {
    EXPECT_GE(op.x, 99 - 1e-3);
    EXPECT_GE(op.y, 99 - 1e-3);
  }
  // 0.5 short: open, one path with LONG caps reaching one unit beyond the ends.
  const auto open =
      outline({2, kLong, kSharp, 2}, {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100.5f}});
  EXPECT_EQ(count_moves(open), 1);
  EXPECT_TRUE(same_path({open[0]}, {{'M', 99, 99}}));
  bool reaches_cap = false;
  for (const GksOp &op : open) reaches_cap = reaches_cap || std::fabs(op.y - 99.5) < 1e-3;
  EXPECT_TRUE(reaches_cap);
}

TEST_F(Stroke, ZeroLengthSegmentsDoNotTurnTheOutline) {
  const Attr a{10, kRound, kSharp, 2};
  const std::vector<GksOp> plain = outline(a, {{100, 500}, {300, 500}, {500, 300}});
  const std::vector<GksOp> doubled =
      outline(a, {{100, 500}, {100, 500}, {300, 500}, {300, 500}, {300, 500}, {500, 300}});
  ASSERT_EQ(plain.size(), doubled.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(plain[i].kind, doubled[i].kind);
    EXPECT_NEAR(plain[i].x, doubled[i].x, 1e-3);
    EXPECT_NEAR(plain[i].y, doubled[i].y, 1e-3);
  }
}

// Distance from a point to the polyline.
double distance_to(const std::vector<std::pair<float, float>> &pts, double x, double y) {
  double best = 1e30;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const double ax = pts[i].first, ay = pts[i].second;
    const double dx = pts[i + 1].first - ax, dy = pts[i + 1].second - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    best = std::fmin(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return best;
}

TEST_F(Stroke, SteepNearlyStraightLinesGiveNoSpikes) {
  // Steep segments turning by tiny angles: every outline point stays within
  // the miter reach (limit times half the width) of the line.
  const std::vector<std::vector<std::pair<float, float>>> lines = {
      {{1000.0f, 100.0f}, {1000.0001f, 1000.0f}, {1000.0003f, 2000.0f}, {1000.0f, 2090.0f}},
      {{500.0f, 2000.0f}, {500.001f, 1000.0f}, {500.0f, 10.0f}},
      {{200.0f, 200.0f}, {1200.0f, 200.0001f}, {2200.0f, 200.0f}, {2900.0f, 200.0003f}},
  };
  for (const auto &pts : lines) {
    for (const int join : {kSharp, kTrunc}) {
      const auto r = veltest::run_in_child([&] {
        const auto o = outline({10, kLong, join, 2}, pts);
        double worst = 0;
        for (const GksOp &op : o) worst = std::fmax(worst, distance_to(pts, op.x, op.y));
        std::printf("%d %.4f", static_cast<int>(o.size()), worst);
      });
      int n = 0;
      double worst = 1e30;
      ASSERT_EQ(std::sscanf(r.output.c_str(), "%d %lf", &n, &worst), 2) << r.output;
      EXPECT_GT(n, 0);
      EXPECT_LE(worst, 5.0 * std::sqrt(2.0) + 1e-3);  // the LONG cap corners
    }
  }
}

TEST_F(Stroke, NegativeWidthDrawsNoOutlines) {
  // A PostScript device stores linwid negated: its interpreter strokes.
  const auto o = outline({-10, kLong, kTrunc, 2}, {{100, 200}, {300, 200}, {300, 400}});
  EXPECT_TRUE(o.empty());
}

TEST_F(Stroke, SeamOfTheBufferGetsCaps) {
  // 101 points: flushed at 100 as two polylines, each with its own caps.
  const auto v = gks_vectors([] {
    g_ivray.line_width = 2;
    g_ivray.line_cap = kLong;
    g_ivray.line_join = kTrunc;
    xmove(100, 500);
    for (int i = 1; i <= 100; ++i) xdraw(100.0f + 10.0f * static_cast<float>(i), 500);
  });
  // Centre 0..99 (100), its outline, the seam move, centre 99..100, outline.
  int moves = count_moves(v);
  EXPECT_EQ(moves, 4);
  // The first outline ends its forward side one unit past point 99 (x 1091).
  bool cap_at_seam = false;
  for (const GksOp &op : v) cap_at_seam = cap_at_seam || std::fabs(op.x - 1091) < 1e-3;
  EXPECT_TRUE(cap_at_seam);
}

}  // namespace
