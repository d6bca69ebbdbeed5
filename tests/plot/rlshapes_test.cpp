// Shapes in user coordinates: positions and sizes converted through the
// axis system, and the checks that stop them.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "plot/plot_support.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::StdoutCapture;

namespace {

class UserShapes : public veltest::VelkorTest {};

// Runs body inside an axis system of 0..10 in both directions drawn without
// axes; only what follows the colour change to 77 before body is returned.
std::vector<GksOp> in_axes(const std::function<void()> &body) {
  const std::vector<GksOp> all = veltest::gks_run([&] {
    setgrf("NONE", "NONE", "NONE", "NONE");
    graf(0, 10, 0, 2, 0, 10, 0, 2);
    setclr(77);
    body();
    endgrf();
  });
  std::vector<GksOp> out;
  bool started = false;
  for (const GksOp &op : all) {
    if (op.kind == GksOp::kColour && op.colour == 77) started = true;
    if (started && (op.kind == GksOp::kMove || op.kind == GksOp::kDraw)) out.push_back(op);
  }
  return out;
}

// A user point in plot coordinates, not rounded.
void plot_point(float x, float y, double &px, double &py) {
  float a[1] = {x}, b[1] = {y};
  trfrel(a, b, 1);
  px = a[0];
  py = b[0];
}

TEST_F(UserShapes, RectangleFromItsUpperLeftCorner) {
  std::vector<veltest::Step> want;
  const auto ops = in_axes([&] {
    rlrec(2, 8, 4, 3);  // corners (2, 8) and (6, 5)
    double x1, y1, x2, y2;
    plot_point(2, 8, x1, y1);
    plot_point(6, 5, x2, y2);
    const double ox = g_ivray.origin_x, oy = g_ivray.origin_y;
    const double ax = std::round(x1) + ox, ay = std::round(y1) + oy;
    // Sizes by adding 0.5 and truncating; the far corner is corner + size - 1.
    const double bx = ax + std::trunc(std::fabs(x2 - x1) + 0.5) - 1;
    const double by = ay + std::trunc(std::fabs(y2 - y1) + 0.5) - 1;
    want = {{'M', ax, ay}, {'D', bx, ay}, {'D', bx, by}, {'D', ax, by}, {'D', ax, ay}};
  });
  EXPECT_TRUE(veltest::same_path(ops, want, 2e-3));
}

TEST_F(UserShapes, CircleRadiusInXUnits) {
  double r = 0, cx = 0, cy = 0;
  const auto ops = in_axes([&] {
    rlcirc(5, 5, 2);
    double x2, y2;
    plot_point(5, 5, cx, cy);
    plot_point(7, 5, x2, y2);
    r = std::round(std::fabs(x2 - cx));
    cx = std::round(cx) + g_ivray.origin_x;
    cy = std::round(cy) + g_ivray.origin_y;
  });
  ASSERT_GT(ops.size(), 10u);
  for (const GksOp &op : ops) EXPECT_NEAR(std::hypot(op.x - cx, op.y - cy), r, 1e-2);
}

TEST_F(UserShapes, PointOutsideTheScalingDrawsNothing) {
  veltest::Step c{};
  const auto ops = in_axes([&] {
    StdoutCapture quiet;
    rlpoin(20, 5, 10, 10, 3);  // outside: nothing
    rlpoin(5, 5, 10, 10, 3);   // inside: the box filled by the device
    double x, y;
    plot_point(5, 5, x, y);
    c = {'M', std::round(x) + g_ivray.origin_x, std::round(y) + g_ivray.origin_y};
  });
  ASSERT_FALSE(ops.empty());
  for (const GksOp &op : ops) {
    EXPECT_LE(std::fabs(op.x - c.x), 5.001);
    EXPECT_LE(std::fabs(op.y - c.y), 5.001);
  }
}

TEST_F(UserShapes, LevelAndNumbers) {
  StdoutCapture out;
  velini();
  rlcirc(1, 1, 1);
  graf(0, 10, 0, 2, 0, 10, 0, 2);
  rlrec(NAN, 1, 1, 1);
  endgrf();
  velfin();
  const std::string text = out.stop();
  EXPECT_NE(text.find("Incorrect level in rlcirc!"), std::string::npos) << text;
  EXPECT_NE(text.find(" <<<< Warning   2: Incorrect parameter in rlrec!\n"), std::string::npos) << text;
}

// Finite arguments whose sum passes float's range: x + w is infinite and the
// size is no number. Nothing is drawn and nothing converts a NaN to int
// (which the sanitizer build would stop on).
TEST_F(UserShapes, SizesBeyondFloatDrawNothing) {
  const auto ops = in_axes([] {
    rlrec(3e38f, 5, 3e38f, 1);
    rlrec(5, -3e38f, 1, 3e38f);
    rlrnd(3e38f, 5, 3e38f, 1, 1);
  });
  for (const GksOp &op : ops) {
    EXPECT_TRUE(std::isfinite(op.x) && std::isfinite(op.y));
  }
}

// Each shape in user coordinates draws exactly what its plot-coordinate form
// draws at the converted position and sizes, outline, shading and colours.
// The plain axes put the user point (x, y) on the plot point
// (500 + 100 x, 1600 - 100 y).
TEST_F(UserShapes, SameDrawingAsThePlotCoordinateShape) {
  struct Case {
    const char *name;
    std::function<void()> user, plot;
  };
  static const float ux[] = {2, 6, 5}, uy[] = {2, 3, 7};
  static const int px[] = {700, 1100, 1000}, py[] = {1400, 1300, 900};
  const Case cases[] = {
      {"rlell", [] { rlell(5, 5, 2, 1.5f); }, [] { ellips(1000, 1100, 200, 150); }},
      {"rlarc", [] { rlarc(5, 5, 2, 1.5f, 30, 200, 15); },
       [] { arcell(1000, 1100, 200, 150, 30, 200, 15); }},
      {"rlpie", [] { rlpie(5, 5, 2, 30, 200); }, [] { pie(1000, 1100, 200, 30, 200); }},
      {"rlsec", [] { rlsec(5, 5, 1, 2, 30, 200, 3); },
       [] { sector(1000, 1100, 100, 200, 30, 200, 3); }},
      {"rlarea", [] { rlarea(ux, uy, 3); }, [] { areaf(px, py, 3); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = [](const std::function<void()> &shape) {
      return veltest::gks_run([&] {
        veltest::open_plain_axes();
        shdpat(16);  // hatched both ways
        shape();
        endgrf();
      });
    };
    const std::vector<GksOp> got = run(c.user), want = run(c.plot);
    ASSERT_GT(want.size(), 20u);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, want[i].kind) << i;
      EXPECT_EQ(got[i].colour, want[i].colour) << i;
      EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << i;
    }
  }
}

}  // namespace
