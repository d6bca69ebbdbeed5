// The map pen, map curves and the map axis system as they reach a GKSKOR
// file, read back with the test's own metafile reader.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/records.h"
#include "plot/map.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::StdoutCapture;

namespace {

class MapPen : public veltest::VelkorTest {};

// A map without axes or frame, so that only the test's own lines are drawn.
void open_map(const char *key, float xa, float xe, float ya, float ye) {
  g_ivray.no_graf_axes = 1;
  g_ivray.frame_thick = 0;
  projct(key);
  grafmp(xa, xe, xa, (xe - xa) / 2, ya, ye, ya, (ye - ya) / 2);
}

veltest::Step at(char kind, float lon, float lat) {
  float x, y;
  pos2pt(lon, lat, &x, &y);
  return {kind, x + g_ivray.origin_x, y + g_ivray.origin_y};
}

TEST_F(MapPen, InterpolatedSegmentsTakeWholeDegreeSteps) {
  std::vector<veltest::Step> want;
  const auto ops = veltest::gks_vectors([&] {
    open_map("MERC", -180, 180, -80, 80);
    movemp(0.0f, 10.0f);
    drawmp(3.7f, 10.0f);  // three equal steps, then the end point itself
    mapmod("STRA");
    drawmp(10.0f, 50.0f);  // one straight draw
    want = {at('M', 0, 10), at('D', 3.7f / 3, 10), at('D', 2 * 3.7f / 3, 10),
            at('D', 3.7f, 10), at('D', 3.7f, 10), at('D', 10, 50)};
  });
  // The zero-length draw to the end point may be merged by the output.
  std::vector<GksOp> got;
  for (const GksOp &op : ops)
    if (got.empty() || op.kind != GksOp::kDraw || op.x != got.back().x || op.y != got.back().y)
      got.push_back(op);
  want.erase(want.begin() + 4);
  EXPECT_TRUE(veltest::same_path(got, want, 2e-3));
}

// A segment of absurd length is drawn in a bounded number of steps; a
// point that is no number lifts the pen and the line goes on after it.
TEST_F(MapPen, HugeAndNonFiniteSegmentsEnd) {
  std::vector<veltest::Step> want;
  const auto ops = veltest::gks_vectors([&] {
    open_map("HAMM", -180, 180, -90, 90);
    movemp(0.0f, 0.0f);
    drawmp(1e30f, 0.0f);
    drawmp(NAN, 10.0f);
    drawmp(10.0f, 10.0f);
    drawmp(10.5f, 10.0f);
    want = {at('M', 10, 10), at('D', 10.5f, 10)};
  });
  ASSERT_GE(ops.size(), 2u);
  const std::vector<GksOp> tail(ops.end() - 2, ops.end());
  EXPECT_TRUE(veltest::same_path(tail, want, 2e-3));
}

TEST_F(MapPen, TheGlobeCutsLinesAtTheVisibleRadius) {
  std::vector<veltest::Step> want;
  const auto ops = veltest::gks_vectors([&] {
    mappol(0.0f, 0.0f);
    mapsph(30.0f);
    mapmod("STRA");
    open_map("AZIM", -180, 180, -90, 90);
    movemp(0.0f, 0.0f);
    drawmp(60.0f, 0.0f);  // leaves the globe: cut at 30 degrees
    drawmp(90.0f, 0.0f);  // both ends beyond: nothing
    drawmp(10.0f, 0.0f);  // comes back: starts on the rim
    // A cut segment starts with a move to its first point.
    want = {at('M', 0, 0), at('M', 0, 0), at('D', 30, 0), at('M', 30, 0), at('D', 10, 0)};
  });
  EXPECT_TRUE(veltest::same_path(ops, want, 2e-3));
}

// On a regional gnomonic map the horizon lies at infinity. A line that
// runs over it ends far out in its own direction, so the grid has no chord
// through the axis rectangle.
TEST_F(MapPen, LinesOverTheGnomonicHorizonStayOffTheMap) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const auto grid = veltest::gks_vectors([&] {
    open_map("GNOM", 60, 140, -10, 50);
    x1 = g_ivray.axclip_x1, y1 = g_ivray.axclip_y1, x2 = g_ivray.axclip_x2, y2 = g_ivray.axclip_y2;
    gridmp(1, 1);
  });
  // Every drawn piece of grid is short: a meridian or parallel is drawn
  // in steps of one degree, and none of them spans the map.
  ASSERT_GT(grid.size(), 100u);
  for (size_t k = 1; k < grid.size(); ++k) {
    if (grid[k].kind != GksOp::kDraw) continue;
    EXPECT_LT(std::hypot(grid[k].x - grid[k - 1].x, grid[k].y - grid[k - 1].y), (x2 - x1 + y2 - y1) / 4.0)
        << grid[k - 1].x << "," << grid[k - 1].y << " -> " << grid[k].x << "," << grid[k].y;
  }
}

TEST_F(MapPen, GlobeFrameIsACircleOfHalfTheShorterAxis) {
  double cx = 0, cy = 0, r0 = 0;
  const auto ops = veltest::gks_vectors([&] {
    g_ivray.no_graf_axes = 0;
    projct("ORTH");
    grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
    cx = std::round(g_xvray.ax_x_org);
    cy = std::round(g_xvray.ax_y_org);
    r0 = std::min(g_ivray.axis_len_x, g_ivray.axis_len_y) / 2;
  });
  ASSERT_GT(ops.size(), 20u);
  EXPECT_EQ(ops.front().kind, GksOp::kMove);
  for (const GksOp &op : ops) EXPECT_NEAR(std::hypot(op.x - cx, op.y - cy), r0, 2e-3);
}

TEST_F(MapPen, CurvesOnAGlobeAreClippedAtTheCircle) {
  double cx = 0, cy = 0, r = 0;
  const auto ops = veltest::gks_vectors([&] {
    mapmod("STRA");
    open_map("ORTH", -180, 180, -90, 90);
    cx = g_xvray.clip_cx;
    cy = g_xvray.clip_cy;
    r = g_xvray.clip_r;
    const float lon[] = {-60, 0, 60, 89, 60};
    const float lat[] = {-60, 0, 60, 0, -60};
    curvmp(lon, lat, 5);
  });
  ASSERT_FALSE(ops.empty());
  for (const GksOp &op : ops) EXPECT_LE(std::hypot(op.x - cx, op.y - cy), r + 1e-2);
}

// A station behind the globe gets no symbol: on an orthographic globe its
// projection would fall on the visible side, among the stations in front.
TEST_F(MapPen, SymbolsBehindTheGlobeAreNotDrawn) {
  for (const char *projection : {"ORTH", "GNOM"}) {
    SCOPED_TRACE(projection);
    veltest::Step front{}, behind{};
    const auto ops = veltest::gks_vectors([&] {
      open_map(projection, -180, 180, -90, 90);
      incmrk(-1);
      marker(3);
      const float lon[] = {40, 170};
      const float lat[] = {20, -5};
      curvmp(lon, lat, 2);
      front = at('M', 40, 20);
      behind = at('M', 170, -5);
    });
    const auto near = [&](const veltest::Step &p) {
      int n = 0;
      for (const GksOp &op : ops)
        if (std::hypot(op.x - p.x, op.y - p.y) < 30.0) ++n;
      return n;
    };
    EXPECT_GT(near(front), 0);
    EXPECT_EQ(near(behind), 0);
  }
}

TEST_F(MapPen, ThickCurvePassesAtOffsetsZeroOneMinusOne) {
  double y0 = 0;
  std::string warnings;
  const auto ops = veltest::gks_vectors([&] {
    open_map("CYLI", 0, 20, 0, 20);
    thkcrv(3);
    const float lon[] = {2, 18};
    const float lat[] = {10, 10};
    y0 = y2dpos(2, 10);
    curvmp(lon, lat, 2);
    polcrv("STEP");
    thkcrv(1);
    StdoutCapture out;
    curvmp(lon, lat, 2);
    warnings = out.stop();
  });
  std::multiset<long> rows;
  for (const GksOp &op : ops) rows.insert(std::lround(op.y - y0));
  EXPECT_EQ(rows, (std::multiset<long>{-1, -1, 0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(warnings, " <<<< Warning  14: Linear interpolation must be used in curvmp!\n");
}

// Map curves take their colours from the cycle and record their legend
// entries as curve does, one step per curve.
TEST_F(MapPen, MapCurvesFollowTheAttributeCycle) {
  const float lon[2] = {10, 20}, lat[2] = {40, 50};
  int before = -1;
  const auto ops = veltest::gks_run([&] {
    open_map("HAMM", -180, 180, -90, 90);
    before = g_ivray.cur_color;
    g_cycles.color_cycle[0] = 50;
    g_cycles.color_cycle[1] = 60;
    chncrv("COLO");
    curvmp(lon, lat, 2);
    curvmp(lon, lat, 2);
    EXPECT_EQ(g_legend.leg_color[0], 50);
    EXPECT_EQ(g_legend.leg_color[1], 60);
  });
  std::vector<int> colours;
  for (const GksOp &op : ops)
    if (op.kind == GksOp::kColour) colours.push_back(op.colour);
  ASSERT_GE(colours.size(), 4u);
  const std::vector<int> last(colours.end() - 4, colours.end());
  EXPECT_EQ(last, (std::vector<int>{50, before, 60, before}));
}

// Map curves and symbols drawn in a plain axis system after a globe follow
// that system's scaling: nothing of them counts as behind the old globe.
TEST_F(MapPen, MapCurvesInAPlainSystemAfterAGlobe) {
  const auto plain = [] {
    g_ivray.axis_pos_x = 500;
    g_ivray.axis_pos_y = 1600;
    g_ivray.axis_len_x = 1001;
    g_ivray.axis_len_y = 1001;
    g_ivray.no_graf_axes = 1;
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
    const float x[] = {1, 4, 9}, y[] = {2, 8, 5};
    incmrk(1);
    curvmp(x, y, 3);
    endgrf();
  };
  const auto want = veltest::gks_vectors(plain);
  ASSERT_GT(want.size(), 3u);
  const auto got = veltest::gks_vectors([&] {
    mappol(180.f, 0.f);  // the plain system's points lie on the far side
    open_map("ORTH", -180, 180, -90, 90);
    endgrf();
    plain();
  });
  ASSERT_GE(got.size(), want.size());
  const std::vector<GksOp> tail(got.end() - static_cast<long>(want.size()), got.end());
  ASSERT_EQ(tail.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(tail[i].kind, want[i].kind) << i;
    EXPECT_NEAR(tail[i].x, want[i].x, 1e-3) << i;
    EXPECT_NEAR(tail[i].y, want[i].y, 1e-3) << i;
  }
}

// Axes of a plain longitude-latitude map are graf's.
TEST_F(MapPen, CyliMapDrawsTheAxesOfGraf) {
  const auto draw = [](bool map) {
    return veltest::gks_run([map] {
      if (map) {
        grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
      } else {
        graf(-180, 180, -180, 60, -90, 90, -90, 30);
      }
    });
  };
  const auto with_map = draw(true);
  const auto with_graf = draw(false);
  ASSERT_EQ(with_map.size(), with_graf.size());
  for (size_t i = 0; i < with_map.size(); ++i) {
    EXPECT_EQ(with_map[i].kind, with_graf[i].kind) << i;
    EXPECT_EQ(with_map[i].X, with_graf[i].X) << i;
    EXPECT_EQ(with_map[i].Y, with_graf[i].Y) << i;
  }
}

}  // namespace
