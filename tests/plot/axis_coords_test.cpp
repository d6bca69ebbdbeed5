// Conversion between user and plot coordinates of the current axis system.
#include <cmath>

#include "core/records.h"
#include "plot/axis.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;

namespace {

class AxisCoords : public veltest::OpenedTest {};

TEST_F(AxisCoords, LogarithmicAxisTakesExponents) {
  g_ivray.axis_scale_x = 1;
  graf(-1, 3, -1, 1, 0, 5, 0, 1);  // 0.1 to 1000
  ASSERT_EQ(g_ivray.level, 2);
  EXPECT_EQ(nxposn(0.1f), 494);
  EXPECT_EQ(nxposn(1.f), 989);  // a quarter of the axis: 494 + 1979 / 4
  EXPECT_EQ(nxposn(1000.f), 2473);
  EXPECT_FLOAT_EQ(g_xvray.ax_x_umin, 0.1f);
  EXPECT_FLOAT_EQ(g_xvray.ax_x_umax, 1000.f);
  EXPECT_NEAR(xinvrs(989), 1.0f, 0.01f);
  EXPECT_NEAR(xinvrs(2473), 1000.f, 0.01f);
}

TEST_F(AxisCoords, ReversedAxis) {
  graf(10, 0, 10, -2, 5, 0, 5, -1);
  ASSERT_EQ(g_ivray.level, 2);
  EXPECT_LT(g_xvray.ax_x_fac, 0.f);
  EXPECT_EQ(g_xvray.ax_x_umin, 0.f);
  EXPECT_EQ(g_xvray.ax_x_umax, 10.f);
  EXPECT_EQ(nxposn(10.f), 494);
  EXPECT_EQ(nxposn(0.f), 2473);
  EXPECT_EQ(nyposn(5.f), 1799);
  EXPECT_EQ(nyposn(0.f), 400);
}

TEST_F(AxisCoords, TrfrelLimitsAndMarksPointsWithoutAPlace) {
  g_ivray.axis_scale_y = 1;
  graf(0, 10, 0, 2, 0, 2, 0, 1);  // Y 1 to 100
  float x[] = {2, 1e30f, -1e30f, NAN, 5, 5, 5};
  float y[] = {10, 1, 1, 1, INFINITY, 0, -1};
  trfrel(x, y, 7);
  EXPECT_FLOAT_EQ(x[0], 889.8f);
  EXPECT_FLOAT_EQ(y[0], 1099.5f);
  EXPECT_EQ(x[1], 1.0e6f);
  EXPECT_EQ(x[2], -1.0e6f);
  // Non-finite values and the logarithm of a negative value have no place:
  // NaN, where the pen lifts.
  EXPECT_TRUE(std::isnan(x[3]));
  EXPECT_TRUE(std::isnan(y[4]));
  EXPECT_FLOAT_EQ(x[4], 1483.5f);
  EXPECT_EQ(y[5], 1.0e6f);  // log of 0: far below the axis
  EXPECT_TRUE(std::isnan(y[6]));

  // neglog places values <= 0 at its exponent.
  g_ivray.neg_log = 1;
  g_xvray.neglog_exp = 0.f;
  float x2[] = {5, 5};
  float y2[] = {0, -3};
  trfrel(x2, y2, 2);
  EXPECT_FLOAT_EQ(y2[0], 1799.f);
  EXPECT_FLOAT_EQ(y2[1], 1799.f);
}

TEST_F(AxisCoords, RoundedPositionsStayInRange) {
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  EXPECT_EQ(nxposn(1e30f), 1000000);
  EXPECT_EQ(nxposn(-1e30f), -1000000);
  EXPECT_EQ(nxposn(INFINITY), 1000000);
  EXPECT_EQ(nxposn(-INFINITY), -1000000);
  EXPECT_EQ(nxposn(NAN), -1000000);
  EXPECT_EQ(nyposn(INFINITY), -1000000);  // far above the axis
  EXPECT_EQ(nyposn(NAN), -1000000);
  // Rounding adds 0.5 and truncates toward zero.
  EXPECT_EQ(nxposn(-2.5f), 0);  // -0.75 + 0.5
  EXPECT_EQ(nxposn(-2.51f), -2);  // -2.73 + 0.5
}

TEST_F(AxisCoords, InverseConversion) {
  StdoutCapture out;
  EXPECT_EQ(xinvrs(890), 0.f);  // level 1
  EXPECT_EQ(yinvrs(400), 0.f);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in xinvrs!   (   1)\n"
            " <<<< Warning   3: Incorrect level in yinvrs!   (   1)\n");
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  EXPECT_NEAR(xinvrs(890), 2.0f, 0.002f);
  EXPECT_FLOAT_EQ(xinvrs(494), 0.f);
  EXPECT_FLOAT_EQ(yinvrs(400), 5.f);
  EXPECT_FLOAT_EQ(yinvrs(1799), 0.f);
}

}  // namespace
