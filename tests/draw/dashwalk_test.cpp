// The dash walk and the parallel offset of the draw entry, read back as
// coordinates from the GKSKOR metafile.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/records.h"
#include "draw/linestyle.h"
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

class DashWalk : public VelkorTest {};

using Interval = std::pair<double, double>;

// The drawn pieces of a horizontal line as X intervals: every draw from the
// point before it. Draws of zero length (a dash that would begin exactly at
// the end of a line) are left out.
std::vector<Interval> drawn_x(const std::vector<GksOp> &ops) {
  std::vector<Interval> out;
  for (size_t i = 1; i < ops.size(); ++i) {
    if (ops[i].kind != GksOp::kDraw) continue;
    const double a = ops[i - 1].x, b = ops[i].x;
    if (std::fabs(b - a) < 1e-3) continue;
    if (!out.empty() && std::fabs(out.back().second - a) < 1e-3)
      out.back().second = b;  // one dash drawn in several pieces
    else
      out.emplace_back(a, b);
  }
  return out;
}

::testing::AssertionResult same_intervals(const std::vector<Interval> &got, const std::vector<Interval> &want,
                                          double tol = 2e-3) {
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < got.size(); ++i)
    same = std::fabs(got[i].first - want[i].first) <= tol && std::fabs(got[i].second - want[i].second) <= tol;
  if (same) return ::testing::AssertionSuccess();
  auto text = [](const std::vector<Interval> &v) {
    std::string s;
    char buf[64];
    for (const Interval &i : v) {
      std::snprintf(buf, sizeof buf, "[%.3f, %.3f] ", i.first, i.second);
      s += buf;
    }
    return s;
  };
  return ::testing::AssertionFailure() << "\n  got:  " << text(got) << "\n  want: " << text(want);
}

// dash() over a line of 1000 units: 10 drawn, 10 left, from the start.
TEST_F(DashWalk, DashOverAThousandUnits) {
  std::vector<Interval> want;
  for (int k = 0; k < 50; ++k) want.emplace_back(100 + 20 * k, 100 + 20 * k + 10);
  const auto ops = gks_vectors([] {
    dash();
    line(100, 500, 1100, 500);
  });
  EXPECT_TRUE(same_intervals(drawn_x(ops), want));
  // The boundary at the end of the line was taken: a new dash is due.
  EXPECT_EQ(g_ivray.dash_index, 1);
  EXPECT_EQ(g_ivray.dash_pen_up, 0);
  EXPECT_EQ(g_xvray.dash_rest, 10.0f);
}

// An odd pattern swaps dash and gap on every pass: (30, 10, 5) draws 30,
// leaves 10, draws 5, leaves 30, draws 10, leaves 5, and so on.
TEST_F(DashWalk, OddPatternSwapsRoles) {
  const std::vector<Interval> want = {{0, 30}, {40, 45}, {75, 85}, {90, 120}, {130, 135}, {165, 175}, {180, 200}};
  for (int pieces : {1, 7, 200}) {
    const auto ops = gks_vectors([pieces] {
      const int v[3] = {30, 10, 5};
      myline(v, 3);
      strtpt(0.0f, 300.0f);
      for (int i = 1; i <= pieces; ++i) connpt(200.0f * static_cast<float>(i) / static_cast<float>(pieces), 300.0f);
    });
    EXPECT_TRUE(same_intervals(drawn_x(ops), want)) << pieces << " pieces";
  }
}

// The walk carries over from segment to segment: (10, 10) over segments of
// 3, 4 and 5 units draws 10 units and leaves 2 units of the gap behind.
TEST_F(DashWalk, StateCarriesAcrossSegments) {
  const auto ops = gks_vectors([] {
    dash();
    strtpt(100.0f, 100.0f);
    connpt(103.0f, 100.0f);
    connpt(107.0f, 100.0f);
    connpt(112.0f, 100.0f);
  });
  EXPECT_TRUE(same_intervals(drawn_x(ops), {{100, 110}}));
  EXPECT_EQ(g_xvray.dash_rest, 8.0f);
  EXPECT_EQ(g_ivray.dash_pen_up, 1);
  EXPECT_EQ(g_ivray.dash_index, 2);
}

// A new line does not restart the pattern; inityp and the style routines
// do. A zero-length segment leaves the walk where it was.
TEST_F(DashWalk, StateCarriesAcrossLines) {
  const auto ops = gks_vectors([] {
    dash();
    line(0, 100, 15, 100);         // draws 0..10, 5 units into the gap
    line(100, 100, 130, 100);      // 5 more gap, then 105..115, 125..130
    connpt(130.0f, 100.0f);        // nothing moves on
    inityp();
    line(200, 100, 215, 100);      // a full dash again: 200..210
  });
  EXPECT_TRUE(same_intervals(drawn_x(ops), {{0, 10}, {105, 115}, {125, 130}, {200, 210}}));
}

// A dashed line through many short pieces, longer than the 100 points of the
// polyline buffer, shows the same pattern as one segment.
TEST_F(DashWalk, StateCarriesAcrossFlushes) {
  std::vector<Interval> want;
  for (int k = 0; k < 30; ++k) want.emplace_back(50 + 50 * k, 50 + 50 * k + 30);
  const auto ops = gks_vectors([] {
    dashl();
    strtpt(50.0f, 700.0f);
    for (int i = 1; i <= 1500; ++i) connpt(50.0f + static_cast<float>(i), 700.0f);
  });
  EXPECT_TRUE(same_intervals(drawn_x(ops), want));
}

// Far-away points are not walked step by step: the part outside a box round
// the clipping area only moves the phase on, so the visible dashes lie where
// a full walk puts them.
TEST_F(DashWalk, FarPointsKeepThePhase) {
  std::vector<Interval> want;  // the dashes of the page width, the last one cut at 2969
  for (int k = 0; k <= 148; ++k) want.emplace_back(20 * k, std::fmin(20 * k + 10, 2969));
  for (float far : {-10000.0f, -1.0e7f, -1.0e20f}) {
    const auto ops = gks_vectors([far] {
      dash();
      // 0 lies a whole number of patterns after far, so a dash starts there.
      const double periods = std::floor(-static_cast<double>(far) / 20.0);
      strtpt(static_cast<float>(-20.0 * periods), 1000.0f);
      connpt(1.0e20f, 1000.0f);
    });
    std::vector<Interval> got = drawn_x(ops);
    // Clipping leaves only the page.
    std::vector<Interval> visible;
    for (const Interval &i : got) {
      const double a = std::fmax(i.first, 0.0), b = std::fmin(i.second, 2969.0);
      if (b > a) visible.emplace_back(a, b);
    }
    if (std::fabs(far) < 1e6f) {
      EXPECT_TRUE(same_intervals(visible, want)) << far;
    } else {
      // Beyond float precision only the spacing of the dashes is defined.
      ASSERT_GE(visible.size(), 140u) << far;
      for (size_t k = 1; k + 1 < visible.size(); ++k) EXPECT_NEAR(visible[k].second - visible[k].first, 10.0, 1e-3);
    }
  }
}

// Non-finite points lift the pen; the walk keeps its place and the line
// starts again at the next good point.
TEST_F(DashWalk, NonFinitePointsLiftThePen) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const auto ops = gks_vectors([nan, inf] {
    dash();
    strtpt(100.0f, 100.0f);
    connpt(115.0f, 100.0f);   // 100..110, 5 into the gap
    connpt(nan, 100.0f);
    connpt(200.0f, inf);
    connpt(300.0f, 100.0f);   // starts here
    connpt(320.0f, 100.0f);   // 5 gap, 305..315, 5 gap
  });
  EXPECT_TRUE(same_intervals(drawn_x(ops), {{100, 110}, {305, 315}}));
}

// With a transformation in force the box is taken back through it, so the
// whole transformed line is walked.
TEST_F(DashWalk, TransformedLinesAreWalkedWhole) {
  const auto ops = gks_vectors([] {
    g_ivray.trf2d_init = 1;
    g_scales.trf_a11 = 0.1f;
    g_scales.trf_a22 = 1.0f;
    g_scales.trf_a12 = g_scales.trf_a13 = g_scales.trf_a21 = g_scales.trf_a23 = 0.0f;
    dash();
    line(0, 100, 20000, 100);
  });
  const auto got = drawn_x(ops);
  ASSERT_EQ(got.size(), 1000u);
  EXPECT_NEAR(got.back().first, 1998.0, 1e-3);
  EXPECT_NEAR(got.back().second, 1999.0, 1e-3);
}

// The parallel offset shifts every segment to its left as seen on the page
// and joins the shifted segments; the first point waits for the direction.
TEST_F(DashWalk, ParallelOffset) {
  const auto ops = gks_vectors([] {
    g_xvray.thk_offset = 2.0f;
    line(0, 100, 100, 100);
    connpt(100.0f, 200.0f);
    g_xvray.thk_offset = 0.0f;
  });
  EXPECT_TRUE(same_path(ops, {{'M', 0, 98}, {'D', 100, 98}, {'D', 102, 100}, {'D', 102, 200}}));
}

// An offset dashed line: the pattern is walked along the shifted segment.
TEST_F(DashWalk, OffsetDashes) {
  const auto ops = gks_vectors([] {
    g_xvray.thk_offset = -3.0f;
    dash();
    line(0, 100, 40, 100);
    g_xvray.thk_offset = 0.0f;
  });
  EXPECT_TRUE(same_path(ops, {{'M', 0, 103}, {'D', 10, 103}, {'M', 20, 103}, {'D', 30, 103}, {'M', 40, 103}, {'D', 40, 103}}));
}

// A point given twice has no direction: the offset line goes on from the
// first as if it had been given once, wherever the repetition falls (at the
// start, at a corner, at the end), solid or dashed.
TEST_F(DashWalk, RepeatedPointAddsNothingToAnOffsetLine) {
  const std::vector<std::pair<float, float>> path = {
      {10.3f, 20.7f}, {133.9f, 171.1f}, {250.3f, 80.2f}, {390.6f, 95.4f}};
  for (float offset : {2.0f, -1.0f, 3.0f})
    for (bool dashed : {false, true})
      for (size_t repeat = 0; repeat < path.size(); ++repeat) {
        auto draw = [&](bool twice) {
          return gks_vectors([&] {
            if (dashed) dash();
            g_xvray.thk_offset = offset;
            for (size_t i = 0; i < path.size(); ++i) {
              const auto [x, y] = path[i];
              if (i == 0) strtpt(x, y);
              else connpt(x, y);
              if (twice && i == repeat) connpt(x, y);
            }
            g_xvray.thk_offset = 0.0f;
          });
        };
        SCOPED_TRACE("offset " + std::to_string(offset) + (dashed ? " dashed" : "") + ", point " +
                     std::to_string(repeat) + " twice");
        const auto once = draw(false), twice = draw(true);
        std::vector<Step> want;
        for (const GksOp &op : once) want.push_back({op.kind == GksOp::kMove ? 'M' : 'D', op.x, op.y});
        // The second run may end its polylines with draws of zero length.
        std::vector<GksOp> got;
        for (const GksOp &op : twice)
          if (got.empty() || op.kind == GksOp::kMove || std::fabs(op.x - got.back().x) > 1e-3 ||
              std::fabs(op.y - got.back().y) > 1e-3)
            got.push_back(op);
        EXPECT_TRUE(same_path(got, want));
      }
}

}  // namespace

// A rise of one denormal over 1000 units: the direction's sine underflows to
// zero, and the length must still be 1000, not infinite. Dashed as the flat
// line is, and the walk goes on afterwards.
TEST_F(DashWalk, ARiseTooSmallForTheSineKeepsTheLength) {
  const float rise = std::numeric_limits<float>::denorm_min();
  auto draw = [](float end_y) {
    return gks_vectors([end_y] {
      dash();
      strtpt(100.0f, 0.0f);
      connpt(1100.0f, end_y);
      connpt(1100.0f, 500.0f);
    });
  };
  const auto flat = draw(0.0f);
  const auto tilted = draw(rise);
  EXPECT_TRUE(same_intervals(drawn_x(tilted), drawn_x(flat)));
  EXPECT_EQ(tilted.size(), flat.size());
  EXPECT_TRUE(std::isfinite(g_xvray.dash_rest));
}

// A segment from float's largest value to a far point on the other side:
// the crossing of the near edge rounds to the very end of the segment.
// Only the page is walked all the same, dot by dot at the right spacing.
TEST_F(DashWalk, AnEndBeyondThePrecisionOfTheOtherIsStillCut) {
  const float huge = std::numeric_limits<float>::max();
  for (const auto &[from, to] : {std::pair{huge, -7.6e15f}, std::pair{-huge, 7.6e15f}}) {
    const auto ops = gks_vectors([from = from, to = to] {
      dot();
      strtpt(from, 10.0f);
      connpt(to, 360.0f);
    });
    std::vector<Interval> visible;
    for (const Interval &i : drawn_x(ops)) {
      const double a = std::fmax(std::fmin(i.first, i.second), 0.0), b = std::fmin(std::fmax(i.first, i.second), 2969.0);
      if (b > a) visible.emplace_back(a, b);
    }
    ASSERT_GE(visible.size(), 260u) << from;
    for (size_t k = 1; k + 1 < visible.size(); ++k) EXPECT_NEAR(visible[k].second - visible[k].first, 1.0, 1e-3);
    EXPECT_LT(ops.size(), 2000u) << from;
  }
}

// A window clipped to an axis system it does not meet (its first corner
// beyond its second) shows nothing: long dotted lines are not walked dot
// by dot through the far box, and nothing reaches the file.
TEST_F(DashWalk, AnEmptyWindowWalksNothing) {
  const auto ops = gks_vectors([] {
    veltest::set_clpwin(1000, 400, 500, 500);
    std::swap(g_ivray.clip_y1, g_ivray.clip_y2);  // 899 down to 400
    dot();
    strtpt(-1.0e6f, 500.0f);
    for (int k = 0; k < 40000; ++k) connpt(k % 2 == 0 ? 1.0e6f : -1.0e6f, 500.0f + k % 400);
  });
  EXPECT_TRUE(ops.empty()) << ops.size();
}

// Both ends far beyond the same edge, one near float's largest value: the
// entry into the box rounds onto the segment's end. Nothing of it is
// inside, and it is not walked dot by dot from the edge to its end.
TEST_F(DashWalk, ASegmentBeyondOneEdgeIsNotWalked) {
  for (const auto &[from, to] : {std::pair{1.0e38f, 2.2e12f}, std::pair{-1.0e38f, -9.9e18f}}) {
    const auto ops = gks_vectors([from = from, to = to] {
      dot();
      strtpt(10.0f, from);
      connpt(0.0f, to);
    });
    EXPECT_TRUE(ops.empty()) << from << " " << ops.size();
  }
}
