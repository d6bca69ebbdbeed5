// Shapes in user coordinates: positions and sizes converted through the
// axis system, and the checks that stop them.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::StdoutCapture;

namespace {

class UserShapes : public veltest::VelkorTest {};

// Runs body inside an axis system of 0..10 in both directions drawn without
// axes, so that only the shapes reach the file.
std::vector<GksOp> in_axes(const std::function<void()> &body) {
  return veltest::gks_vectors([&] {
    setgrf("NONE", "NONE", "NONE", "NONE");
    graf(0, 10, 0, 2, 0, 10, 0, 2);
    body();
    endgrf();
  });
}

// The plot point of a user point, rounded.
veltest::Step at(char kind, float x, float y) {
  float px[1] = {x}, py[1] = {y};
  trfrel(px, py, 1);
  return {kind, std::round(px[0]) + g_ivray.origin_x, std::round(py[0]) + g_ivray.origin_y};
}

TEST_F(UserShapes, RectangleFromItsUpperLeftCorner) {
  std::vector<veltest::Step> want;
  const auto ops = in_axes([&] {
    rlrec(2, 8, 4, 3);  // corners (2, 8) and (6, 5)
    const veltest::Step a = at('M', 2, 8), b = at('D', 6, 5);
    // The far corner is corner + size - 1.
    want = {a, {'D', b.x - 1, a.y}, {'D', b.x - 1, b.y - 1}, {'D', a.x, b.y - 1}, {'D', a.x, a.y}};
  });
  EXPECT_TRUE(veltest::same_path(ops, want, 2e-3));
}

TEST_F(UserShapes, CircleRadiusInXUnits) {
  double r = 0, cx = 0, cy = 0;
  const auto ops = in_axes([&] {
    rlcirc(5, 5, 2);
    const veltest::Step c = at('M', 5, 5), e = at('M', 7, 5);
    r = e.x - c.x;
    cx = c.x;
    cy = c.y;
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
    c = at('M', 5, 5);
  });
  ASSERT_FALSE(ops.empty());
  for (const GksOp &op : ops) {
    EXPECT_LE(std::fabs(op.x - c.x), 5.0);
    EXPECT_LE(std::fabs(op.y - c.y), 5.0);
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

}  // namespace
