// Plot symbols read back from the GKSKOR metafile: their paths, rotation,
// filling, the page report and the checks of symbol and rlsymb.
#include <cmath>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/symbol.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::gks_vectors;
using veltest::GksOp;
using veltest::same_path;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Symbols : public VelkorTest {};
class OpenedSymbols : public veltest::OpenedTest {};

TEST_F(Symbols, SquareAtSize100) {
  const auto v = gks_vectors([] {
    g_ivray.symbol_size = 100;
    symbol(0, 500, 500);
  });
  EXPECT_TRUE(same_path(
      v, {{'M', 450, 450}, {'D', 450, 550}, {'D', 550, 550}, {'D', 550, 450}, {'D', 450, 450}}));
}

TEST_F(Symbols, StrokesAreSeparateLines) {
  const auto plus = gks_vectors([] {
    g_ivray.symbol_size = 100;
    symbol(3, 500, 500);
  });
  EXPECT_TRUE(same_path(plus, {{'M', 450, 500}, {'D', 550, 500}, {'M', 500, 450}, {'D', 500, 550}}));

  // The circle: one closed polygon of 16 sides around the centre, with the
  // page offset added.
  const auto circle = gks_vectors([] {
    g_ivray.symbol_size = 100;
    g_ivray.origin_x = 100;
    symbol(15, 400, 500);
  });
  ASSERT_EQ(circle.size(), 17u);
  EXPECT_EQ(circle[0].kind, GksOp::kMove);
  EXPECT_NEAR(circle[0].x, 549, 1e-3);
  EXPECT_NEAR(circle[0].y, 491, 1e-3);
  for (const GksOp &op : circle) {
    EXPECT_NEAR(std::hypot(op.x - 500, op.y - 500), 49.8, 0.2);
  }
  EXPECT_NEAR(circle[16].x, circle[0].x, 1e-3);
  EXPECT_NEAR(circle[16].y, circle[0].y, 1e-3);
}

TEST_F(Symbols, RotationTurnsCounterClockwise) {
  const double r = 50.0 * std::sqrt(2.0);
  const auto square = gks_vectors([] {
    g_ivray.symbol_size = 100;
    g_xvray.sym_rot = 45.0f;
    symbol(0, 500, 500);
  });
  // The corner up-left of the centre turns to the left, on the page.
  EXPECT_TRUE(same_path(square, {{'M', 500 - r, 500},
                                 {'D', 500, 500 + r},
                                 {'D', 500 + r, 500},
                                 {'D', 500, 500 - r},
                                 {'D', 500 - r, 500}},
                        2e-3));
  const auto diamond = gks_vectors([] {
    g_ivray.symbol_size = 100;
    g_xvray.sym_rot = 45.0f;
    symbol(5, 500, 500);
  });
  const double h = 50.0 / std::sqrt(2.0);
  EXPECT_TRUE(same_path(diamond, {{'M', 500 - h, 500 - h},
                                  {'D', 500 + h, 500 - h},
                                  {'D', 500 + h, 500 + h},
                                  {'D', 500 - h, 500 + h},
                                  {'D', 500 - h, 500 - h}},
                        2e-3));
}

TEST_F(Symbols, FilledSquareIsItsOutlineAndHorizontalSpans) {
  const auto v = gks_vectors([] {
    g_ivray.symbol_size = 100;
    symbol(16, 500, 500);
  });
  ASSERT_GE(v.size(), 5u);
  std::vector<veltest::Step> want = {
      {'M', 450, 450}, {'D', 450, 550}, {'D', 550, 550}, {'D', 550, 450}, {'D', 450, 450}};
  // Scan lines on the grid of 0.75 from 450 up to the last below 550, each
  // one span across the square, alternating in direction; the fill's first
  // line, at 449.25, has no span and runs left to right.
  for (int k = 0; 450 + 0.75 * k < 550; ++k) {
    const double y = 450 + 0.75 * k;
    const bool right = k % 2 == 1;
    want.push_back({'M', right ? 450.0 : 550.0, y});
    want.push_back({'D', right ? 550.0 : 450.0, y});
  }
  EXPECT_TRUE(same_path(v, want, 2e-3));
}

TEST_F(Symbols, FilledCircleSpansStayInside) {
  const auto v = gks_vectors([] {
    g_ivray.symbol_size = 200;
    symbol(21, 1000, 1000);
  });
  ASSERT_GT(v.size(), 17u);
  int spans = 0;
  for (size_t i = 17; i + 1 < v.size(); i += 2) {
    ASSERT_EQ(v[i].kind, GksOp::kMove);
    ASSERT_EQ(v[i + 1].kind, GksOp::kDraw);
    EXPECT_NEAR(v[i].y, v[i + 1].y, 1e-4);
    const double grid = v[i].y / 0.75;
    EXPECT_NEAR(grid, std::round(grid), 1e-3);
    EXPECT_LE(std::hypot(v[i].x - 1000, v[i].y - 1000), 99.87);
    EXPECT_LE(std::hypot(v[i + 1].x - 1000, v[i + 1].y - 1000), 99.87);
    ++spans;
  }
  // One span per grid line from y = 902 (the flat top) to below 1098.
  EXPECT_EQ(spans, 261);
}

TEST_F(OpenedSymbols, OutOfPageIsReported) {
  g_ivray.symbol_size = 20;
  StdoutCapture out;
  symbol(0, -5, 500);
  symbol(0, 100, 2100);
  symbol(0, 2969, 2099);  // the last point of the page is on it
  EXPECT_EQ(out.stop(),
            " >>>> (-5/500) out of page in symbol!\n"
            " >>>> (100/2100) out of page in symbol!\n");
  EXPECT_EQ(g_ivray.warn_count, 2);
}

TEST_F(Symbols, OffPageSymbolIsDrawnClipped) {
  std::string out;
  const auto v = gks_vectors([&] {
    g_ivray.symbol_size = 20;
    StdoutCapture capture;
    symbol(0, -5, 500);
    out = capture.stop();
  });
  EXPECT_EQ(out, " >>>> (-5/500) out of page in symbol!\n");
  // The square from x -15 to 5 is cut at the page edge.
  EXPECT_TRUE(same_path(v, {{'M', 0, 510}, {'D', 5, 510}, {'D', 5, 490}, {'D', 0, 490}}));
}

TEST_F(OpenedSymbols, NumberOutsideTheTableDrawsNothing) {
  StdoutCapture out;
  symbol(22, 500, 500);
  symbol(-1, 500, 500);
  rlsymb(0, 1.0f, 1.0f);  // no axis system
  graf(0.f, 10.f, 0.f, 2.f, 0.f, 5.f, 0.f, 1.f);
  rlsymb(22, 1.0f, 1.0f);
  endgrf();
  EXPECT_EQ(out.stop(),
            " <<<< Warning   2: Incorrect parameter in symbol!   (  22)\n"
            " <<<< Warning   2: Incorrect parameter in symbol!   (  -1)\n"
            " <<<< Warning   3: Incorrect level in rlsymb!   (   1)\n"
            " <<<< Warning   2: Incorrect parameter in rlsymb!   (  22)\n");
}

TEST_F(Symbols, RlsymbDrawsAtTheUserPointInsideTheAxisSystem) {
  auto plot = [](void (*draw)()) {
    return gks_vectors([draw] {
      g_ivray.no_graf_axes = 1;
      g_ivray.symbol_size = 40;
      graf(0.f, 10.f, 0.f, 2.f, 0.f, 5.f, 0.f, 1.f);
      draw();
      endgrf();
    });
  };
  // nxposn(2) = 890, nyposn(1) = 1519.
  const auto user = plot([] { rlsymb(4, 2.0f, 1.0f); });
  const auto plotpt = plot([] { symbol(4, 890, 1519); });
  EXPECT_TRUE(same_path(user, {{'M', 870, 1499}, {'D', 910, 1539}, {'M', 910, 1499},
                               {'D', 870, 1539}}));
  EXPECT_EQ(veltest::describe(user), veltest::describe(plotpt));

  // At the axis corner the symbol is clipped to the axis system.
  const auto corner = plot([] { rlsymb(0, 0.0f, 0.0f); });
  for (const GksOp &op : corner) {
    EXPECT_GE(op.x, 494 - 1e-3);
    EXPECT_LE(op.y, 1799 + 1e-3);
  }
  // A point with no place on a logarithmic axis draws nothing.
  const auto logx = gks_vectors([] {
    g_ivray.no_graf_axes = 1;
    g_ivray.axis_scale_x = 1;
    StdoutCapture out;
    graf(0.f, 3.f, 0.f, 1.f, 0.f, 5.f, 0.f, 1.f);
    rlsymb(0, -1.0f, 1.0f);
    EXPECT_EQ(out.stop(), " <<<< Warning  27: Non positive values for log scaling in rlsymb!\n");
    endgrf();
  });
  EXPECT_TRUE(logx.empty());
}

}  // namespace
