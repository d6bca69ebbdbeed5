// Areas as they reach the GKSKOR metafile: hatch directions, spacing and
// groups of the standard patterns measured from the written coordinates,
// the outline, the line style afterwards and the checks of areaf and
// rlarea.
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/area.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::StdoutCapture;

namespace {

class Area : public veltest::VelkorTest {};

struct Segment {
  double x1, y1, x2, y2;
};

// The drawn segments of a run: each move followed by its draws.
std::vector<Segment> segments(const std::vector<GksOp> &ops) {
  std::vector<Segment> out;
  for (size_t i = 1; i < ops.size(); ++i)
    if (ops[i].kind == GksOp::kDraw)
      out.push_back({ops[i - 1].x, ops[i - 1].y, ops[i].x, ops[i].y});
  return out;
}

// Direction on the page in whole degrees 0..179 (counter-clockwise, Y down).
int direction(const Segment &s) {
  double a = std::atan2(-(s.y2 - s.y1), s.x2 - s.x1) * 180.0 / M_PI;
  if (a < 0) a += 180.0;
  const int d = static_cast<int>(std::lround(a)) % 180;
  return d;
}

// Offset of a segment across the hatch direction a: the Y of its scan line
// in the turned frame.
double offset(const Segment &s, int a) {
  const double r = a * M_PI / 180.0;
  return std::sin(r) * s.x1 + std::cos(r) * s.y1;
}

// The hatch of a 600 x 600 square at (1000, 700) without outline.
std::vector<Segment> hatch(int pattern) {
  return segments(veltest::gks_vectors([&] {
    g_ivray.area_outline = 0;
    shdpat(pattern);
    const int nx[4] = {1000, 1599, 1599, 1000}, ny[4] = {700, 700, 1299, 1299};
    areaf(nx, ny, 4);
  }));
}

struct Geometry {
  double step;
  int lines, gap;  // drawn lines per group and left-out lines after it
};

Geometry geometry(int type, int d) {
  switch (type) {
    case 2: return {20.0, 2, d};
    case 3: return {15.0, 3, d};
    case 4: return {1.0, 8, 5 * d + 4};
    default: return {5.0 * d + 1.9999, 1, 0};
  }
}

TEST_F(Area, StandardPatternsDirectionsSpacingAndGroups) {
  const int codes[18] = {0,     45150, 150450, 135150, 45450, 45151, 135210, 45451, 30140,
                         45211, 151,   45310,  70470,  45311, 451,   45210,  100,   550};
  for (int n = 1; n <= 17; ++n) {
    const int code = codes[n];
    const int angle = code / 1000, type = code % 1000 / 100, d = code % 100 / 10, cross = code % 2;
    const int second = angle <= 89 ? angle + 90 : 180 - angle;
    const std::vector<Segment> segs = hatch(n);
    ASSERT_FALSE(segs.empty()) << "pattern " << n;

    // Lines per direction, numbered by their scan line.
    std::map<int, std::set<long>> lines;
    for (const Segment &s : segs) {
      const int dir = direction(s);
      const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
      if (len < 0.5) continue;  // dots of the dotted type have no direction
      ASSERT_TRUE(dir == angle || (cross == 1 && dir == second))
          << "pattern " << n << " direction " << dir;
      const Geometry g = geometry(type, d);
      const double k = offset(s, dir) / g.step;
      EXPECT_NEAR(k, std::round(k), 0.01) << "pattern " << n << ": lines on the step grid";
      lines[dir].insert(std::lround(k));
    }
    EXPECT_EQ(lines.size(), cross == 1 && second != angle ? 2u : 1u) << "pattern " << n;

    const Geometry g = geometry(type, d);
    for (const auto &[dir, ks] : lines) {
      // Runs of neighbouring lines: full groups inside, gaps between them.
      std::vector<long> k(ks.begin(), ks.end());
      std::vector<int> runs;
      std::vector<long> gaps;
      int run = 1;
      for (size_t i = 1; i < k.size(); ++i) {
        if (k[i] == k[i - 1] + 1) {
          ++run;
        } else {
          runs.push_back(run);
          gaps.push_back(k[i] - k[i - 1] - 1);
          run = 1;
        }
      }
      runs.push_back(run);
      if (g.gap == 0) {
        EXPECT_EQ(runs.size(), 1u) << "pattern " << n << ": every line is drawn";
        EXPECT_GT(k.size(), 600 / g.step - 3) << "pattern " << n;
        continue;
      }
      ASSERT_GE(runs.size(), 3u) << "pattern " << n;
      for (size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_EQ(runs[i], g.lines) << "pattern " << n << " group " << i;
      for (long gap : gaps) EXPECT_EQ(gap, g.gap) << "pattern " << n;
    }
  }
}

TEST_F(Area, CrossedDirections) {
  struct Case {
    int angle;
    std::set<int> want;
  };
  const Case cases[] = {{45, {45, 135}}, {120, {120, 60}}, {90, {90}}, {0, {0, 90}}};
  for (const Case &c : cases) {
    std::set<int> got;
    for (const Segment &s : segments(veltest::gks_vectors([&] {
           g_ivray.area_outline = 0;
           mypat(c.angle, 1, 5, 1);
           const int nx[4] = {1000, 1300, 1300, 1000}, ny[4] = {700, 700, 1000, 1000};
           areaf(nx, ny, 4);
         })))
      got.insert(direction(s));
    EXPECT_EQ(got, c.want) << "angle " << c.angle;
  }
}

TEST_F(Area, GapOfNoLinesSkipsNone) {
  // mypat(45, 2, 0, 0): pairs of lines 20 apart with no gap: every line.
  const std::vector<Segment> segs = segments(veltest::gks_vectors([] {
    g_ivray.area_outline = 0;
    mypat(0, 2, 0, 0);
    const int nx[4] = {1000, 1300, 1300, 1000}, ny[4] = {700, 700, 999, 999};
    areaf(nx, ny, 4);
  }));
  std::set<long> ks;
  for (const Segment &s : segs) ks.insert(std::lround(s.y1 / 20.0));
  EXPECT_EQ(ks.size(), 15u);  // 700, 720, ..., 980
  EXPECT_EQ(*ks.rbegin() - *ks.begin(), 14);
}

// Groups of lines count from the polygon's own first line, also where a
// transformation enlarges the picture and the polygon begins above the
// page: pairs of lines 20 apart with gaps of 3 lines, drawn twice as large.
// The polygon begins at -1057, so its first line is -1040 and line m is
// drawn when (m + 1040) / 20 mod 5 is 0 or 1.
TEST_F(Area, GroupsCountFromThePolygonUnderAnEnlargement) {
  for (const float scale : {1.0f, 2.0f}) {
    const std::vector<Segment> segs = segments(veltest::gks_vectors([scale] {
      g_ivray.area_outline = 0;
      mypat(0, 2, 3, 0);
      if (scale != 1.0f) trfscl(scale, scale);
      const int nx[4] = {100, 1000, 1000, 100}, ny[4] = {-1057, -1057, 1000, 1000};
      areaf(nx, ny, 4);
    }));
    std::set<long> lines;
    for (const Segment &s : segs) lines.insert(std::lround(s.y1 / scale / 20.0));
    ASSERT_GT(lines.size(), 10u) << "scale " << scale;
    for (const long k : lines) EXPECT_LT((k + 52) % 5, 2) << "line " << k * 20 << ", scale " << scale;
  }
}

TEST_F(Area, OutlineOnlyForTheEmptyPattern) {
  const auto ops = veltest::gks_vectors([] {
    shdpat(0);
    const int nx[3] = {100, 200, 150}, ny[3] = {100, 100, 200};
    areaf(nx, ny, 3);
  });
  EXPECT_TRUE(veltest::same_path(ops, {{'M', 100, 100}, {'D', 200, 100}, {'D', 150, 200}, {'D', 100, 100}}));
}

TEST_F(Area, SolidLineStyleAfterShadingAndCallerPointsKept) {
  veltest::gks_run([] {
    lintyp(2);
    shdpat(17);  // dotted lines
    float x[4] = {100, 400, 400, 100}, y[4] = {100, 100, 400, 400};
    const std::vector<float> x0(x, x + 4), y0(y, y + 4);
    dareaf(x, y, 4);
    EXPECT_EQ(std::vector<float>(x, x + 4), x0);
    EXPECT_EQ(std::vector<float>(y, y + 4), y0);
    EXPECT_EQ(g_ivray.line_type, 0);
    EXPECT_EQ(g_ivray.dash_count, 1);
  });
}

TEST_F(Area, CountChecks) {
  StdoutCapture out;
  velini();
  const int nx[2] = {1, 2};
  areaf(nx, nx, 2);
  areaf(nullptr, nx, 5);
  graf(0, 10, 0, 2, 0, 10, 0, 2);
  float x[2001] = {};
  rlarea(x, x, 1);
  rlarea(x, x, 2001);
  x[3] = NAN;
  rlarea(x, x, 5);
  endgrf();
  velfin();
  const std::string text = out.stop();
  EXPECT_NE(text.find(" <<<< Warning   2: Incorrect parameter in areaf!   (   2)\n"), std::string::npos) << text;
  // A missing array, not the count, is the fault: no count is named.
  EXPECT_NE(text.find(" <<<< Warning   2: Incorrect parameter in areaf!\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" <<<< Warning   2: Incorrect parameter in rlarea!   (   1)\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" <<<< Warning   2: Incorrect parameter in rlarea!   (2001)\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" <<<< Warning   2: Incorrect parameter in rlarea!   (   4)\n"), std::string::npos) << text;
}

TEST_F(Area, HugePolygonIsBoundedByThePage) {
  // Bands one unit apart over a polygon a million times the page: only
  // the lines the page can show are drawn.
  const auto segs = segments(veltest::gks_vectors([] {
    g_ivray.area_outline = 0;
    shdpat(4);
    const int nx[4] = {-2000000000, 2000000000, 2000000000, -2000000000};
    const int ny[4] = {-2000000000, -2000000000, 2000000000, 2000000000};
    areaf(nx, ny, 4);
  }));
  EXPECT_GT(segs.size(), 100u);
  EXPECT_LT(segs.size(), 6000u);
}

}  // namespace
