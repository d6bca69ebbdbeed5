// Map axes, the map grid and the logo as they reach the GKSKOR file or the
// raster device.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/util.h"
#include "devices/raster_fixture.h"
#include "draw/text.h"
#include "plot/map.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::StdoutCapture;

namespace {

class MapGrid : public veltest::VelkorTest {};

// Position of a map point on the page.
std::pair<double, double> page_of(float lon, float lat) {
  float x, y;
  pos2pt(lon, lat, &x, &y);
  return {x + g_ivray.origin_x, y + g_ivray.origin_y};
}

// True when the draws contain pts as consecutive points, in order.
bool has_run(const std::vector<GksOp> &all, const std::vector<std::pair<double, double>> &pts,
             double tol) {
  // A full polyline buffer goes on with a move to its last point.
  std::vector<GksOp> ops;
  for (const GksOp &op : all) {
    if (op.kind == GksOp::kMove && !ops.empty() && std::fabs(op.x - ops.back().x) < 1e-6 &&
        std::fabs(op.y - ops.back().y) < 1e-6)
      continue;
    ops.push_back(op);
  }
  const auto near = [&](const GksOp &op, const std::pair<double, double> &p) {
    return std::fabs(op.x - p.first) <= tol && std::fabs(op.y - p.second) <= tol;
  };
  for (size_t i = 0; i + pts.size() <= ops.size(); ++i) {
    size_t k = 0;
    while (k < pts.size() && near(ops[i + k], pts[k])) ++k;
    if (k == pts.size()) return true;
  }
  return false;
}

// On a whole-globe map every meridian runs through the 181 whole degrees of
// latitude, every parallel through the 361 whole degrees of longitude.
TEST_F(MapGrid, MeridiansThroughEveryWholeDegree) {
  std::vector<std::pair<double, double>> meridian, parallel;
  const auto ops = veltest::gks_vectors([&] {
    g_ivray.frame_thick = 0;
    projct("HAMM");
    grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
    gridmp(1, 1);
    for (int lat = -90; lat <= 90; ++lat) meridian.push_back(page_of(60, lat));
    for (int lon = -180; lon <= 180; ++lon) parallel.push_back(page_of(lon, 30));
  });
  EXPECT_EQ(meridian.size(), 181u);
  // The ends at the poles and the date line lie on the clipping edge; the
  // whole degrees between them follow one another.
  meridian = {meridian.begin() + 1, meridian.end() - 1};
  // The whole globe is wider than the axis rectangle: the middle of the
  // parallel stays inside.
  parallel = {parallel.begin() + 120, parallel.end() - 120};
  EXPECT_TRUE(has_run(ops, meridian, 2e-3));
  EXPECT_TRUE(has_run(ops, parallel, 2e-3));
  // Seven meridians (-180 to 180 by 60) and seven parallels (-90 to 90 by 30).
  size_t moves = 0;
  for (const GksOp &op : ops) moves += op.kind == GksOp::kMove;
  EXPECT_GE(moves, 14u);
}

// A map grid in a plain axis system after a globe spans that system's
// axes, as in a program that drew no map before, not the globe's range.
TEST_F(MapGrid, PlainSystemAfterAGlobeKeepsItsOwnGridRange) {
  const auto plain = [] {
    g_ivray.frame_thick = 0;
    g_ivray.no_graf_axes = 1;
    graf(0, 1000, 0, 200, 0, 500, 0, 100);
    gridmp(1, 1);
    endgrf();
  };
  const auto want = veltest::gks_vectors(plain);
  ASSERT_GE(want.size(), 14u);  // the inner meridians and parallels at least
  const auto got = veltest::gks_vectors([&] {
    g_ivray.frame_thick = 0;
    projct("MOLL");
    grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
    endgrf();
    plain();
  });
  EXPECT_TRUE(veltest::ends_with(got, want));
}

// A decimal label step, held as a float, puts the last label a hair beyond
// the end of the range; the grid closes there as it does at the near end.
TEST_F(MapGrid, DecimalStepsReachTheFarEnd) {
  struct Case {
    float xa, xe, xstp, ya, ye, ystp;
    int grid;
  };
  for (const Case &c : {Case{10, 10.4f, 0.1f, 40, 40.8f, 0.2f, 1},
                        Case{10, 11.2f, 0.3f, 40, 42.8f, 0.7f, 1},
                        Case{10, 10.4f, 0.1f, 40, 40.8f, 0.2f, 3}}) {
    std::pair<double, double> low, high;
    const auto ops = veltest::gks_vectors([&] {
      g_ivray.frame_thick = 0;
      noline("XY");
      projct("MERC");
      grafmp(c.xa, c.xe, c.xa, c.xstp, c.ya, c.ye, c.ya, c.ystp);
      gridmp(c.grid, c.grid);
      low = page_of(c.xa, c.ya);
      high = page_of(c.xe, c.ye);
    });
    // A meridian (vertical) or parallel (horizontal) drawn across the map.
    const auto stroke_at = [&](bool vertical, double at) {
      double drawn = 0.0;
      for (size_t i = 1; i < ops.size(); ++i) {
        const GksOp &a = ops[i - 1], &b = ops[i];
        if (b.kind != GksOp::kDraw) continue;
        const double off = vertical ? std::fabs(a.x - at) + std::fabs(b.x - at)
                                    : std::fabs(a.y - at) + std::fabs(b.y - at);
        if (off < 0.1) drawn += vertical ? std::fabs(a.y - b.y) : std::fabs(a.x - b.x);
      }
      const double span = vertical ? low.second - high.second : high.first - low.first;
      return drawn > 0.9 * span;
    };
    const std::string at = "step " + std::to_string(c.xstp) + " grid " + std::to_string(c.grid);
    // Lines on the edge of the axis rectangle fall to the clipping; lines
    // inside it are drawn at both ends alike.
    const bool west = stroke_at(true, low.first), south = stroke_at(false, low.second);
    EXPECT_TRUE(west || south) << at;
    EXPECT_EQ(stroke_at(true, high.first), west) << at << ": eastern meridian";
    EXPECT_EQ(stroke_at(false, high.second), south) << at << ": northern parallel";
  }
}

// On a conic map the ticks of the lower axis stand where the meridians
// cross it; a meridian that leaves through a side gets no tick.
TEST_F(MapGrid, TicksAtTheCrossingsOfAConicMap) {
  std::vector<int> want;
  int ny = 0;
  std::vector<GksOp> ticks;
  const auto ops = veltest::gks_vectors([&] {
    g_ivray.frame_thick = 0;
    labels("NONE", "XY");
    projct("CONI");
    grafmp(-40, 40, -40, 20, 30, 70, 30, 10);
    ny = g_ivray.axis_pos_y;
    for (int lon = -40; lon <= 40; lon += 20) {
      int x;
      if (xcutmp(static_cast<float>(lon), ny, &x) == 1) want.push_back(x);
    }
  });
  // The outer meridians leave the rectangle through its sides.
  EXPECT_GE(want.size(), 2u);
  EXPECT_LT(want.size(), 5u);
  // Vertical strokes leaving the lower axis line: the ticks.
  std::vector<int> got;
  for (size_t i = 1; i < ops.size(); ++i) {
    const GksOp &a = ops[i - 1], &b = ops[i];
    if (b.kind != GksOp::kDraw || std::fabs(a.x - b.x) > 1e-3) continue;
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    if (std::fabs(top - ny) < 1e-3 && bottom > ny && bottom - top < 100)
      got.push_back(static_cast<int>(std::lround(a.x)));
  }
  std::sort(got.begin(), got.end());
  got.erase(std::unique(got.begin(), got.end()), got.end());
  for (int x : want) EXPECT_NE(std::find(got.begin(), got.end(), x), got.end()) << x;
}

// Crossings of meridians and parallels, and values that have none.
TEST_F(MapGrid, Crossings) {
  StdoutCapture quiet;
  velini();
  g_ivray.frame_thick = 0;
  projct("MERC");
  grafmp(-180, 180, -180, 60, -80, 80, -80, 20);
  const VelIvray &iv = g_ivray;
  int x = -1, y = -1;
  ASSERT_EQ(xcutmp(0, iv.axis_pos_y, &x), 1);
  EXPECT_NEAR(x, iv.axis_pos_x + (iv.axis_len_x - 1) / 2.0, 1.0);
  EXPECT_EQ(xcutmp(200, iv.axis_pos_y, &x), 0);  // beyond the axis
  ASSERT_EQ(ycutmp(0, iv.axis_pos_x, &y), 1);
  EXPECT_NEAR(y, std::lround(page_of(0, 0).second - iv.origin_y), 1.0);
  EXPECT_EQ(ycutmp(85, iv.axis_pos_x, &y), 0);  // above the axis top
  velfin();

  // Pseudo-cylindrical: the walk along a meridian finds the row.
  velini();
  projct("AITO");
  grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
  const int row = nintqq(page_of(0, 45).second - iv.origin_y);
  ASSERT_EQ(xcutmp(30, row, &x), 1);
  double xp, yp;
  map_point(30, 45, xp, yp);
  EXPECT_LT(std::fabs(x - xp), 15.0);  // within a degree's step of the point
  velfin();
}

// On a regional gnomonic or orthographic map the far side of the globe
// projects onto the visible side. A label sits where the drawn parallel or
// meridian crosses the axis: never on a line of another value, into which
// the hidden part of its own line falls.
TEST_F(MapGrid, CrossingsLieOnTheVisibleLine) {
  StdoutCapture quiet;
  const VelIvray &iv = g_ivray;
  // Distance from a page point to the visible part of a line, sampled at
  // tenths of a degree.
  const auto off_line = [](bool parallel, double v, double px, double py) {
    double best = 1e30;
    for (int k = -1800; k <= 1800; ++k) {
      const double t = parallel ? k / 10.0 : k / 20.0;
      const double lon = parallel ? t : v, lat = parallel ? v : t;
      if (map_hidden(lon, lat)) continue;
      double x, y;
      map_point(lon, lat, x, y);
      best = std::min(best, std::hypot(x - px, y - py));
    }
    return best;
  };
  for (const char *projection : {"GNOM", "ORTH"}) {
    velini();
    projct(projection);
    grafmp(60, 140, 60, 10, -10, 50, -10, 10);
    int labelled = 0;
    for (int lat = -10; lat <= 50; lat += 10) {
      int y = 0;
      if (ycutmp(static_cast<float>(lat), iv.axis_pos_x, &y) != 1) continue;
      ++labelled;
      EXPECT_LT(off_line(true, lat, iv.axis_pos_x, y), 3.0) << projection << " parallel " << lat;
    }
    for (int lon = 60; lon <= 140; lon += 10) {
      int x = 0;
      if (xcutmp(static_cast<float>(lon), iv.axis_pos_y, &x) != 1) continue;
      ++labelled;
      EXPECT_LT(off_line(false, lon, x, iv.axis_pos_y), 3.0) << projection << " meridian " << lon;
    }
    EXPECT_GE(labelled, 8) << projection;
    velfin();
  }
}

// On the cylindrical projections the lowest and highest latitude of the
// range fall on the ends of the latitude axis, so both get their tick and
// label; rounding in the scaling must not push them off the axis.
TEST_F(MapGrid, LatitudeEndsOnCylindricalMaps) {
  std::vector<std::string> missed;
  {
    StdoutCapture quiet;
    for (const char *p : {"MERC", "EQUA", "EXAC", "CORR", "UTM ", "OBLI"}) {
      for (const float lo : {-80.0f, -85.0f, -33.3f}) {
        velini();
        projct(p);
        grafmp(-180, 180, -180, 60, lo, 80, lo, 20);
        const VelIvray &iv = g_ivray;
        const std::string at = std::string(p) + " " + std::to_string(lo);
        int y = -1;
        if (ycutmp(lo, iv.axis_pos_x, &y) != 1 || y != iv.axis_pos_y) missed.push_back(at + " low");
        y = -1;
        if (ycutmp(80, iv.axis_pos_x, &y) != 1 || y != iv.axis_top_y) missed.push_back(at + " high");
        velfin();
      }
    }
  }
  EXPECT_TRUE(missed.empty()) << ::testing::PrintToString(missed);
}

// The labels of a projected axis stand centred on their crossings below the
// axis line: every stroke of the label text lies in one label box.
TEST_F(MapGrid, LabelsCentredOnTheirCrossings) {
  struct Box {
    double x1, y1, x2, y2;
  };
  std::vector<Box> boxes;
  std::vector<GksOp> ops = veltest::gks_vectors([&] {
    g_ivray.frame_thick = 0;
    ticks(0, "XY");
    projct("MERC");
    grafmp(-180, 180, -180, 90, -60, 60, -60, 30);
    const VelIvray &iv = g_ivray;
    const int ny = iv.axis_pos_y;
    for (int lon = -180; lon <= 180; lon += 90) {
      int x;
      if (xcutmp(static_cast<float>(lon), ny, &x) != 1) continue;
      const int w = nlmess(lon == 0 ? "0" : std::to_string(std::abs(lon)).c_str());
      const double p = ny + iv.label_dist_x;
      boxes.push_back({x - w - 5.0, p - 5.0, x + w + 5.0, p + iv.text_height + 15.0});
    }
  });
  // The outermost meridians fall on the axis ends, within rounding.
  ASSERT_GE(boxes.size(), 3u);
  std::vector<int> hits(boxes.size(), 0);
  for (const GksOp &op : ops) {
    for (size_t k = 0; k < boxes.size(); ++k) {
      const Box &b = boxes[k];
      if (op.x + 0 >= b.x1 + g_ivray.origin_x && op.x <= b.x2 + g_ivray.origin_x &&
          op.y >= b.y1 && op.y <= b.y2)
        ++hits[k];
    }
  }
  for (size_t k = 0; k < boxes.size(); ++k) EXPECT_GT(hits[k], 0) << "label " << k;
}

class Logo : public veltest::RasterTest {};

TEST_F(Logo, LowerLeftCornerAndWarnings) {
  metafl("VIRT");
  winsiz(2970, 2100);
  {
    StdoutCapture quiet;
    velini();
  }
  zolbpl(1);
  sendbf();
  const auto pts = set_pixels();
  ASSERT_FALSE(pts.empty());
  int x1 = 99999, y1 = 99999, x2 = -1, y2 = -1;
  for (const auto &p : pts) {
    x1 = std::min(x1, p.first);
    y1 = std::min(y1, p.second);
    x2 = std::max(x2, p.first);
    y2 = std::max(y2, p.second);
  }
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(y2, g_ivray.page_h);
  EXPECT_LE(x2, 300);
  EXPECT_GE(y1, g_ivray.page_h - 300);
  const size_t filled = pts.size();

  erase();
  nofill();
  zolbpl(1);
  sendbf();
  EXPECT_LT(set_pixels().size(), filled);  // the background stays, the body is open

  StdoutCapture out;
  zolbpl(5);
  EXPECT_EQ(out.stop(), " <<<< Warning   2: Incorrect parameter in zolbpl!   (   5)\n");

  // Placed by zolpos, the corner argument is not looked at.
  erase();
  zolpos(1000, 800);
  zolbpl(1);
  sendbf();
  const auto placed_first = set_pixels();
  ASSERT_FALSE(placed_first.empty());
  erase();
  StdoutCapture placed;
  zolbpl(5);
  sendbf();
  EXPECT_EQ(placed.stop(), "");
  EXPECT_EQ(set_pixels(), placed_first);
}

// Turned by 45 degrees the emblem keeps its centre.
TEST_F(Logo, TurnsAboutItsCentre) {
  metafl("VIRT");
  winsiz(2970, 2100);
  {
    StdoutCapture quiet;
    velini();
  }
  zolpos(1000, 800);
  zolang(45);
  zolbpl(3);
  sendbf();
  const auto pts = set_pixels();
  ASSERT_FALSE(pts.empty());
  double sx = 0, sy = 0;
  int x1 = 99999, x2 = -1;
  for (const auto &p : pts) {
    x1 = std::min(x1, p.first);
    x2 = std::max(x2, p.first);
  }
  sx = (x1 + x2) / 2.0;
  int y1 = 99999, y2 = -1;
  for (const auto &p : pts) {
    y1 = std::min(y1, p.second);
    y2 = std::max(y2, p.second);
  }
  sy = (y1 + y2) / 2.0;
  EXPECT_NEAR(sx, 1150, 4);
  EXPECT_NEAR(sy, 950, 4);
  EXPECT_GT(x2 - x1, 380);  // the square's diagonal lies across
}

// At any angle the emblem's scan lines stay within the fill's 20 crossings:
// no warning, and the turned emblem covers as many pixels as the upright one.
TEST_F(Logo, FillsCompletelyAtEveryAngle) {
  metafl("VIRT");
  winsiz(2970, 2100);
  {
    StdoutCapture quiet;
    velini();
  }
  zolpos(1000, 800);
  zolbpl(1);
  sendbf();
  const double upright = static_cast<double>(set_pixels().size());
  ASSERT_GT(upright, 40000.0);  // scan lines two units apart
  for (float a : {30.f, 45.f, 90.f, 135.f, 200.f, 315.f}) {
    erase();
    zolang(a);
    StdoutCapture out;
    zolbpl(1);
    EXPECT_EQ(out.stop(), "") << a;
    sendbf();
    EXPECT_NEAR(static_cast<double>(set_pixels().size()), upright, 0.03 * upright) << a;
  }
}

}  // namespace
