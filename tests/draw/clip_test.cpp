// Clipping against the window and the circle, read back from the GKSKOR
// metafile, and the clipping helpers.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/records.h"
#include "core/simd.h"
#include "draw/clip.h"
#include "draw/pen.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::gks_run;
using veltest::gks_vectors;
using veltest::GksOp;
using veltest::same_path;
using veltest::Step;
using veltest::kInf;
using veltest::kNaN;
using veltest::VelkorTest;

namespace {

class Clip : public VelkorTest {};

// chkval codes each axis 1 below the window, 2 inside and 3 above, and returns how many axes are
// outside; edges count as inside, NaN codes as below, +inf as above and -inf as below.
TEST_F(Clip, RegionCodesAndCuts) {
  struct Code {
    float x, y;
    int cx, cy, n;
  };
  const Code codes[] = {
      {5, 5, 2, 2, 0},   {-1, 5, 1, 2, 1},   {11, 5, 3, 2, 1}, {5, -1, 2, 1, 1},
      {5, 11, 2, 3, 1},  {-1, 11, 1, 3, 2},  {0, 10, 2, 2, 0},  {10, 0, 2, 2, 0},
      {kNaN, 5, 1, 2, 1}, {5, kNaN, 2, 1, 1}, {kInf, -kInf, 3, 1, 2},
  };
  for (const Code &c : codes) {
    int cx = 0, cy = 0;
    EXPECT_EQ(chkval(c.x, c.y, cx, cy, 0, 0, 10, 10), c.n) << c.x << " " << c.y;
    EXPECT_EQ(cx, c.cx) << c.x;
    EXPECT_EQ(cy, c.cy) << c.y;
  }

  // eps is set before the cut helpers because they read it from the fields.
  g_xvray.eps = 1.0e-35f;
  // xcut gives x where the segment meets the given y: (0, 0) to (10, 20) reaches y 5 at x 2.5.
  // ycut gives y at the given x: 10 at x 5.
  EXPECT_FLOAT_EQ(xcut(0, 0, 10, 20, 5), 2.5f);
  EXPECT_FLOAT_EQ(xcut(3, 7, 9, 7, 100), 3.0f);  // flat: x1
  EXPECT_FLOAT_EQ(ycut(0, 0, 10, 20, 5), 10.0f);
  EXPECT_FLOAT_EQ(ycut(4, 1, 4, 9, 100), 1.0f);  // vertical: y1
  // Far ends: the products stay finite.
  EXPECT_FLOAT_EQ(ycut(-1e30f, 0.0f, 1e30f, 3e38f, 0.0f), 1.5e38f);
  // A product such as 1e30 * 3e38 is beyond float range, yet both cuts must return the finite
  // midpoint 1.5e38.
  EXPECT_FLOAT_EQ(xcut(0.0f, -1e30f, 3e38f, 1e30f, 0.0f), 1.5e38f);
}

TEST_F(Clip, CircleCrossings) {
  // The first two arguments are the x and y semi-axes of an ellipse centred on the origin; the
  // return value counts the crossings written to xs and ys.
  double xs[2], ys[2];
  // A horizontal secant through the centre, and one above it.
  ASSERT_EQ(cutcrc(5, 5, -10, 0, 10, 0, xs, ys), 2);
  // The crossing with the larger x comes first.
  EXPECT_DOUBLE_EQ(xs[0], 5.0);
  EXPECT_DOUBLE_EQ(xs[1], -5.0);
  EXPECT_DOUBLE_EQ(ys[0], 0.0);
  ASSERT_EQ(cutcrc(5, 5, -10, 3, 10, 3, xs, ys), 2);
  // At y 3 the circle of radius 5 has x = +-4, the 3-4-5 triangle.
  EXPECT_NEAR(xs[0], 4.0, 1e-12);
  EXPECT_NEAR(ys[1], 3.0, 1e-12);
  // Tangent, miss, and a vertical line (|dx| < 0.1) through an ellipse.
  EXPECT_EQ(cutcrc(5, 5, -10, 5, 10, 5, xs, ys), 1);
  EXPECT_EQ(cutcrc(5, 5, -10, 6, 10, 6, xs, ys), 0);
  // With |dx| below 0.1 the line is taken as vertical at x1, so the crossing x is exactly 0 and y
  // is +-2, the y semi-axis.
  ASSERT_EQ(cutcrc(4, 2, 0, -9, 0.05, 9, xs, ys), 2);
  EXPECT_DOUBLE_EQ(xs[0], 0.0);
  EXPECT_DOUBLE_EQ(ys[0], 2.0);
  EXPECT_DOUBLE_EQ(ys[1], -2.0);
  EXPECT_EQ(cutcrc(4, 2, 5, -9, 5.05, 9, xs, ys), 0);
  // A diagonal: y = x crosses the unit circle at +-sqrt(1/2).
  ASSERT_EQ(cutcrc(1, 1, -2, -2, 2, 2, xs, ys), 2);
  // The first crossing is the positive one, (sqrt(1/2), sqrt(1/2)).
  EXPECT_NEAR(xs[0], std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(ys[0], std::sqrt(0.5), 1e-12);
}

// clpwin(1000, 500, 500, 500): x 1000..1499, y 500..999.
void set_window() {
  // Both corners are inclusive, so a point on x 1499 or y 999 is inside.
  g_ivray.clip_mode = 1;
  g_ivray.clip_x1 = 1000;
  g_ivray.clip_y1 = 500;
  g_ivray.clip_x2 = 1499;
  g_ivray.clip_y2 = 999;
}

struct SegmentCase {
  const char *what;
  float x1, y1, x2, y2;
  std::vector<Step> want;
};

// Each segment on its own polyline.
void expect_segments(const std::vector<SegmentCase> &cases, void (*setup)()) {
  // Each case runs in a child process that prints "ok" or a description of what it drew; the
  // parent compares that text, labelled with the case name.
  for (const SegmentCase &c : cases) {
    const auto r = veltest::run_in_child([&] {
      const auto v = gks_vectors([&] {
        setup();
        xmove(c.x1, c.y1);
        xdraw(c.x2, c.y2);
      });
      std::printf("%s", same_path(v, c.want, 2e-3) ? "ok" : describe(v).c_str());
    });
    EXPECT_EQ(r.output, "ok") << c.what;
  }
}

TEST_F(Clip, Rectangle) {
  // Cuts keep the segment's direction. Right to left, (1600, 800) to (900, 600) has slope 200 /
  // 700, so it leaves the right edge at 800 - 101 * 2 / 7 = 771.1429 and the left edge at 800 -
  // 600 * 2 / 7 = 628.5714. A zero-length segment inside gives a move and a draw to the same
  // point, and outside gives nothing.
  expect_segments(
      {
          {"inside", 1100, 600, 1200, 700, {{'M', 1100, 600}, {'D', 1200, 700}}},
          {"on the left edge", 1000, 500, 1000, 999, {{'M', 1000, 500}, {'D', 1000, 999}}},
          {"on the bottom edge", 1499, 999, 1000, 999, {{'M', 1499, 999}, {'D', 1000, 999}}},
          {"left to right", 900, 700, 1600, 700, {{'M', 1000, 700}, {'D', 1499, 700}}},
          {"right to left", 1600, 800, 900, 600, {{'M', 1499, 771.1429}, {'D', 1000, 628.5714}}},
          {"top to bottom", 1200, 0, 1200, 2000, {{'M', 1200, 500}, {'D', 1200, 999}}},
          {"inside to outside", 1200, 700, 1200, 2000, {{'M', 1200, 700}, {'D', 1200, 999}}},
          {"through a corner", 900, 400, 1600, 1100, {{'M', 1000, 500}, {'D', 1499, 999}}},
          {"outside a corner", 900, 550, 1050, 400, {}},
          {"left of the window", 500, 0, 999, 2000, {}},
          {"huge ends", -1e6f, 750, 1e6f, 750, {{'M', 1000, 750}, {'D', 1499, 750}}},
          {"zero length inside", 1200, 700, 1200, 700, {{'M', 1200, 700}, {'D', 1200, 700}}},
          {"zero length outside", 900, 700, 900, 700, {}},
      },
      set_window);
}

// The run of leading points inside the window, at every register width:
// one point off the window (or on its edges, which are inside, or NaN) at
// each position of runs of every length up to two wide steps and a tail.
TEST_F(Clip, RunInsideWindowStopsAtTheFirstPointOutside) {
  // qqclprun reads the window from the fields, so the window is set once before any level is
  // tried.
  set_window();
  const struct {
    float x, y;
    bool inside;
  } probes[] = {
      {1000.f, 700.f, true},  {1499.f, 700.f, true},  {1200.f, 500.f, true},   {1200.f, 999.f, true},
      {999.9f, 700.f, false}, {1499.1f, 700.f, false}, {1200.f, 499.9f, false}, {1200.f, 999.1f, false},
      {kNaN, 700.f, false},   {1200.f, kNaN, false},   {kInf, 700.f, false},    {-1e30f, -1e30f, false},
  };
  for (const SimdLevel level : {kSimdNone, kSimdSse2, kSimdAvx2, kSimdAvx512}) {
    // The level is only a cap; reading qqsimd back shows whether this processor reaches it.
    qqsimdcap(level);
    if (qqsimd() != level) continue;  // a width this processor lacks
    // Runs of up to 35 points cover two full steps of the widest registers plus a tail, with the
    // probe at every position.
    for (int n = 1; n <= 35; ++n) {
      for (int at = 0; at < n; ++at) {
        for (const auto &p : probes) {
          // Every point but the probe sits inside the window, so the expected count is n when the
          // probe is inside and its position otherwise.
          std::vector<float> x(static_cast<size_t>(n), 1250.f), y(static_cast<size_t>(n), 750.f);
          x[at] = p.x;
          y[at] = p.y;
          EXPECT_EQ(qqclprun(x.data(), y.data(), n), p.inside ? n : at)
              << "level " << level << ", " << n << " points, (" << p.x << ", " << p.y << ") at " << at;
        }
      }
    }
  }
  // The cap is set back to the widest level so that later tests use it.
  qqsimdcap(kSimdAvx512);
}

void set_circle() {
  // A circle of radius 300 centred on (1000, 1000).
  g_ivray.clip_circle = 1;
  g_xvray.clip_cx = 1000;
  g_xvray.clip_cy = 1000;
  g_xvray.clip_r = 300;
}

void set_azimuthal_circle() {
  set_circle();
  // The circle with these projection settings keeps a segment that enters from outside and stops
  // at the centre, but draws nothing for a secant that crosses the circle twice.
  g_ivray.projection = 33;
  g_ivray.map_special = 1;
}

TEST_F(Clip, Circle) {
  // A secant comes out from the crossing with the larger coordinate, 1300, to 700, in either
  // direction. The short segment ends 0.05 inside the circle and still draws nothing; the tangent
  // at y 700 draws nothing.
  expect_segments(
      {
          {"inside up to the circle", 1000, 700, 1000, 1000, {{'M', 1000, 700}, {'D', 1000, 1000}}},
          {"short, not inside", 1300.01f, 1000, 1299.95f, 1000, {}},
          {"secant", 600, 1000, 1400, 1000, {{'M', 1300, 1000}, {'D', 700, 1000}}},
          {"secant backwards", 1400, 1000, 600, 1000, {{'M', 1300, 1000}, {'D', 700, 1000}}},
          {"vertical secant", 1000, 600, 1000, 1400, {{'M', 1000, 1300}, {'D', 1000, 700}}},
          {"tangent", 600, 700, 1400, 700, {}},
          {"crossings beyond the ends", 600, 1000, 650, 1000, {}},
          {"miss", 600, 600, 1400, 600, {}},
      },
      set_circle);
  expect_segments({{"azimuthal map, secant", 600, 1000, 1400, 1000, {}},
                   {"azimuthal map, entering", 600, 1000, 1000, 1000, {{'M', 700, 1000},
                                                                      {'D', 1000, 1000}}}},
                  set_azimuthal_circle);
}

TEST_F(Clip, CircleBisectsToWithinATenth) {
  const auto v = gks_vectors([] {
    set_circle();
    xmove(500, 1000);  // outside, enters at x 700
    xdraw(1000, 1000);
    xdraw(1000, 1500);  // leaves at y 1300
    xdraw(1000, 1600);
  });
  // The last xdraw from (1000, 1300) on to 1600 stays outside the circle and adds no operation.
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].kind, GksOp::kMove);
  // Crossings are found by bisection, so they lie within 0.1 of the circle, while the other
  // coordinate stays exact.
  EXPECT_NEAR(v[0].x, 700, 0.1);
  EXPECT_NEAR(v[0].y, 1000, 1e-3);
  EXPECT_EQ(v[1].kind, GksOp::kDraw);
  EXPECT_NEAR(v[1].x, 1000, 1e-3);
  EXPECT_NEAR(v[2].y, 1300, 0.1);
  EXPECT_NEAR(v[2].x, 1000, 1e-3);
}

TEST_F(Clip, CircleKeepsPointsOnThePage) {
  const auto v = gks_vectors([] {
    set_circle();
    // Moved to x 100, the circle reaches x -200, left of the page; the visible path is cut at x 0
    // and starts again with a move where it comes back.
    g_xvray.clip_cx = 100;  // the circle reaches past the left page edge
    xmove(50, 1000);
    xdraw(-100, 1000);
    xdraw(-100, 1100);
    xdraw(80, 1100);
  });
  EXPECT_TRUE(same_path(v, {{'M', 50, 1000}, {'D', 0, 1000}, {'M', 0, 1100}, {'D', 80, 1100}}));
  // The circle flag is set again for the direct jqqclp calls, which return 1 for x below 0 or NaN
  // and 0 for x 0 itself.
  g_ivray.clip_circle = 1;
  EXPECT_EQ(jqqclp(-1.0f, 1000.0f), 1);
  EXPECT_EQ(jqqclp(kNaN, 1000.0f), 1);
  EXPECT_EQ(jqqclp(0.0f, 1000.0f), 0);
}

// Segments with one end far outside the circle are cut on the circle, not
// at a midpoint that the halvings left far outside it.
TEST_F(Clip, CircleCutsFarSegmentsOnTheCircle) {
  const struct {
    const char *what;
    float x1, y1, x2, y2;
    std::vector<Step> want;
  } cases[] = {
      {"entering from far left", -1e30f, 1000, 1000, 1000, {{'M', 700, 1000}, {'D', 1000, 1000}}},
      {"entering from far below", 1000, 3e38f, 1000, 1000, {{'M', 1000, 1300}, {'D', 1000, 1000}}},
      {"leaving far right", 1000, 1000, 1e7f, 1000, {{'M', 1000, 1000}, {'D', 1300, 1000}}},
      {"leaving far up, slanting", 1000, 1000, 1000.5f, -1e6f, {{'M', 1000, 1000}, {'D', 1000.00015, 700}}},
  };
  for (const auto &c : cases) {
    const auto v = gks_vectors([&] {
      set_circle();
      xmove(c.x1, c.y1);
      xdraw(c.x2, c.y2);
    });
    EXPECT_TRUE(same_path(v, c.want, 2e-3)) << c.what;
  }
}

TEST_F(Clip, SteepSecantMeetsTheCircle) {
  const auto v = gks_vectors([] {
    set_circle();
    xmove(1000.0f, -500000.0f);
    xdraw(1000.25f, 500000.0f);
  });
  ASSERT_EQ(v.size(), 2u);
  for (const GksOp &op : v) {
    EXPECT_NEAR(std::hypot(op.x - 1000.0, op.y - 1000.0), 300.0, 1e-2);
    EXPECT_NEAR(op.x, 1000.125, 1e-3);
  }
  // x grows with y along this line, so the crossing with the larger x is also the one with the
  // larger y.
  EXPECT_GT(v[0].y, v[1].y);  // from the crossing with the larger X
}

// The visible part of a segment in exact arithmetic (Liang-Barsky).
bool reference_clip(double x1, double y1, double x2, double y2, double &ax, double &ay,
                    double &bx, double &by) {
  // The edges are those of set_window. p = 0 means the segment is parallel to an edge and is
  // dropped if it lies outside it; edges with p < 0 raise the entry parameter t0, edges with p > 0
  // lower the exit parameter t1, and t0 > t1 means nothing is visible.
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - 1000.0, 1499.0 - x1, y1 - 500.0, 999.0 - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  ax = x1 + t0 * dx;
  ay = y1 + t0 * dy;
  bx = x1 + t1 * dx;
  by = y1 + t1 * dy;
  return true;
}

struct RandomSegment {
  float x1, y1, x2, y2;
};

std::vector<RandomSegment> random_segments(int n) {
  // A fixed seed keeps the segments the same on every run.
  std::mt19937 rng(20261214);
  std::uniform_int_distribution<int> kind(0, 99);
  std::uniform_real_distribution<float> far(-1e6f, 1e6f);
  std::uniform_real_distribution<float> nearx(700.0f, 1800.0f);
  std::uniform_real_distribution<float> neary(200.0f, 1300.0f);
  std::uniform_int_distribution<int> pick(0, 1);
  const float edges_x[2] = {1000.0f, 1499.0f};
  const float edges_y[2] = {500.0f, 999.0f};
  const float specials[3] = {kNaN, kInf, -kInf};
  // Each coordinate is drawn as far at random within +-1e6 (25 in 100), near the window (45),
  // exactly on an edge (15), exactly +-1e6 (12), or NaN or an infinity (3).
  auto coordinate = [&](bool is_x) {
    const int k = kind(rng);
    if (k < 25) return far(rng);
    if (k < 70) return is_x ? nearx(rng) : neary(rng);
    if (k < 85) return is_x ? edges_x[pick(rng)] : edges_y[pick(rng)];
    if (k < 97) return pick(rng) ? 1e6f : -1e6f;
    return specials[kind(rng) % 3];
  };
  std::uniform_real_distribution<float> inx(1000.0f, 1499.0f);
  std::uniform_real_distribution<float> iny(500.0f, 999.0f);
  std::vector<RandomSegment> s;
  for (int i = 0; i < n; ++i) {
    RandomSegment seg{coordinate(true), coordinate(false), coordinate(true), coordinate(false)};
    // A further draw makes about one segment in ten wholly inside and about one in twenty of zero
    // length.
    if (kind(rng) < 10) seg = {inx(rng), iny(rng), inx(rng), iny(rng)};  // wholly inside
    if (kind(rng) < 5) {  // zero length
      seg.x2 = seg.x1;
      seg.y2 = seg.y1;
    }
    s.push_back(seg);
  }
  return s;
}

bool inside_window(double x, double y, double tol) {
  return x >= 1000 - tol && x <= 1499 + tol && y >= 500 - tol && y <= 999 + tol;
}

TEST_F(Clip, RandomSegmentsStayInsideTheWindow) {
  const int n = 10000;
  const std::vector<RandomSegment> segs = random_segments(n);
  // Each segment is preceded by a colour change, so its output can be told
  // from the next one's.
  const auto ops = gks_run([&] {
    set_window();
    for (int i = 0; i < n; ++i) {
      // The colour alternates between 1 and 2, so every segment starts with a colour operation
      // that separates its output.
      qqsclr(1 + i % 2);
      xmove(segs[i].x1, segs[i].y1);
      xdraw(segs[i].x2, segs[i].y2);
      qqstrk();
    }
  });
  // The run's default colour comes first; then one group per segment.
  std::vector<std::vector<GksOp>> out;
  bool started = false;
  for (const GksOp &op : ops) {
    // Operations before the first colour 1 are skipped; after it, each colour operation opens the
    // group of the next segment and end operations are left out.
    started = started || (op.kind == GksOp::kColour && op.colour == 1);
    if (!started) continue;
    if (op.kind == GksOp::kColour) {
      out.emplace_back();
    } else if (op.kind != GksOp::kEnd && !out.empty()) {
      out.back().push_back(op);
    }
  }
  // Exactly one group per segment, so group i belongs to segment i.
  ASSERT_EQ(static_cast<int>(out.size()), n);

  const double tol = 1e-3;  // the metafile's resolution
  int inside = 0, crossing = 0, missing = 0, special = 0;
  for (int i = 0; i < n; ++i) {
    const RandomSegment &s = segs[i];
    const std::vector<GksOp> &o = out[i];
    SCOPED_TRACE(testing::Message() << "segment " << i << ": (" << s.x1 << ", " << s.y1
                                    << ") -> (" << s.x2 << ", " << s.y2 << ") gives "
                                    << describe(o));
    // Every output point lies in the window within the metafile's resolution, whatever the case.
    for (const GksOp &op : o) ASSERT_TRUE(inside_window(op.x, op.y, tol));

    const bool finite = std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) &&
                        std::isfinite(s.y2);
    if (!finite) {
      ++special;
      // Nothing, or a lone move to a finite end inside.
      ASSERT_LE(o.size(), 1u);
      if (!o.empty()) {
        ASSERT_EQ(o[0].kind, GksOp::kMove);
      }
      continue;
    }
    double ax, ay, bx, by;
    const bool visible = reference_clip(s.x1, s.y1, s.x2, s.y2, ax, ay, bx, by);
    const bool whole = inside_window(s.x1, s.y1, 0) && inside_window(s.x2, s.y2, 0);
    if (whole) {
      ++inside;
      ASSERT_TRUE(same_path(o, {{'M', s.x1, s.y1}, {'D', s.x2, s.y2}}, tol));
    } else if (visible && std::hypot(bx - ax, by - ay) > 0.01) {
      ++crossing;
      ASSERT_TRUE(same_path(o, {{'M', ax, ay}, {'D', bx, by}}, 2e-3));
    } else if (!visible) {
      ++missing;
      ASSERT_TRUE(o.empty());
    } else {
      // Touching an edge or a corner: at most a piece of no length.
      ASSERT_TRUE(o.empty() || (o.size() == 2 && std::hypot(o[1].x - o[0].x, o[1].y - o[0].y) <= 0.01));
    }
  }
  // The mix covers every kind of segment.
  std::printf("inside %d, crossing %d, outside %d, not finite %d\n", inside, crossing, missing,
              special);
  // Thresholds make sure the random mix has produced every class in number.
  EXPECT_GT(inside, 500);
  EXPECT_GT(crossing, 1000);
  EXPECT_GT(missing, 1000);
  EXPECT_GT(special, 100);
}

TEST_F(Clip, ThickRandomPolylinesStayInsideTheWindow) {
  const std::vector<RandomSegment> segs = random_segments(3000);
  const auto v = gks_vectors([&] {
    set_window();
    g_ivray.line_width = 10;
    // Each step of three segments builds one four-point polyline from segment ends, 1000 polylines
    // in all, cycling the caps and joins through 0, 1 and 2 with width 10.
    for (size_t i = 0; i + 2 < segs.size(); i += 3) {
      g_ivray.line_cap = static_cast<int>(i % 3);
      g_ivray.line_join = static_cast<int>((i / 3) % 3);
      g_xvray.miter_limit = 2.0f;
      xmove(segs[i].x1, segs[i].y1);
      xdraw(segs[i].x2, segs[i].y2);
      xdraw(segs[i + 1].x1, segs[i + 1].y1);
      xdraw(segs[i + 2].x2, segs[i + 2].y2);
    }
  });
  EXPECT_GT(v.size(), 3000u);
  // Even with width 10, every vertex of the outlines stays inside the window within 1e-3.
  for (const GksOp &op : v) ASSERT_TRUE(inside_window(op.x, op.y, 1e-3)) << op.x << " " << op.y;
}

}  // namespace
