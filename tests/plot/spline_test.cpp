// Splines through curve points as spline returns them: interpolation of
// the given points, the ends, the point limits, the parametric mode and
// the logarithmic X axis.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "plot/spline.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::OpenedTest;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class Spline : public OpenedTest {
 protected:
  void SetUp() override {
    OpenedTest::SetUp();
    polcrv("SPLI");
  }

  // spline of the points with room for intervals + 1 results and a guard
  // value behind them; returns the warnings printed.
  std::string run(const std::vector<float> &x, const std::vector<float> &y) {
    const int room = g_ivray.spline_points + 1;
    xs.assign(room + 1, 7777.0f);
    ys.assign(room + 1, 7777.0f);
    m = -5;
    StdoutCapture out;
    spline(x.data(), y.data(), static_cast<int>(x.size()), xs.data(), ys.data(), &m);
    return out.stop();
  }

  std::vector<float> xs, ys;
  int m = 0;
};

std::vector<float> ramp(int n, float start, float step) {
  std::vector<float> v(n);
  for (int i = 0; i < n; ++i) v[i] = start + step * static_cast<float>(i);
  return v;
}

// With as many intervals as data intervals, the spline points of SPLI are
// the data abscissae, so they must return the data values.
TEST_F(Spline, PassesThroughTheGivenPoints) {
  const std::vector<float> x = ramp(9, 0.0f, 1.0f);
  std::vector<float> y(9);
  for (int i = 0; i < 9; ++i) y[i] = std::sin(0.7f * x[i]) * 10.0f + x[i] * x[i] / 4.0f;
  for (int order : {2, 3, 4, 5}) {
    splmod(order, 8);
    ASSERT_EQ(run(x, y), "") << "order " << order;
    ASSERT_EQ(m, 9);
    for (int i = 0; i < 9; ++i) {
      EXPECT_FLOAT_EQ(xs[i], x[i]) << "order " << order << " point " << i;
      EXPECT_NEAR(ys[i], y[i], 2e-4f) << "order " << order << " point " << i;
    }
    EXPECT_EQ(xs[9], 7777.0f);  // nothing written behind the room the program gave
  }
}

TEST_F(Spline, EndsAreTheDataPointsExactly) {
  const std::vector<float> x = {0.1f, 0.7f, 1.3f, 2.9f, 3.3f, 5.05f};
  const std::vector<float> y = {3.3f, -1.1f, 2.7f, 0.123f, 9.9f, -4.4f};
  splmod(3, 37);
  ASSERT_EQ(run(x, y), "");
  ASSERT_EQ(m, 38);
  EXPECT_EQ(xs[0], x[0]);
  EXPECT_EQ(ys[0], y[0]);
  EXPECT_EQ(xs[37], x[5]);
  EXPECT_EQ(ys[37], y[5]);
  EXPECT_EQ(xs[38], 7777.0f);
  // Evenly spaced in between.
  for (int i = 1; i < 37; ++i) EXPECT_NEAR(xs[i] - xs[i - 1], (5.05f - 0.1f) / 37.0f, 1e-5f);
}

TEST_F(Spline, StraightLineIsReproduced) {
  const std::vector<float> x = {0.0f, 1.0f, 2.5f, 3.0f, 4.5f, 7.0f, 8.0f};
  std::vector<float> y;
  for (float v : x) y.push_back(2.0f * v - 3.0f);
  for (const char *mode : {"SPLI", "PSPL"}) {
    polcrv(mode);
    ASSERT_EQ(run(x, y), "") << mode;
    ASSERT_EQ(m, 201);
    for (int i = 0; i < m; ++i) EXPECT_NEAR(ys[i], 2.0f * xs[i] - 3.0f, 2e-4f) << mode << " " << i;
  }
}

// The points a parametric spline gives lie on the circle through the data.
TEST_F(Spline, ParametricSplineFollowsACircle) {
  polcrv("PSPL");
  std::vector<float> x, y;
  for (int i = 0; i <= 24; ++i) {
    const double a = 2.0 * M_PI * i / 24.0;
    x.push_back(static_cast<float>(100.0 * std::cos(a)));
    y.push_back(static_cast<float>(100.0 * std::sin(a)));
  }
  splmod(3, 100);
  ASSERT_EQ(run(x, y), "");
  ASSERT_EQ(m, 101);
  for (int i = 0; i < m; ++i) EXPECT_NEAR(std::hypot(xs[i], ys[i]), 100.0, 0.05) << i;
}

struct LimitCase {
  int order;
  int n;
  bool accepted;
};

// n·(2k - 1) may not exceed 1000, and n must reach the order k.
TEST_F(Spline, PointLimitsOfTheWorkArea) {
  const LimitCase cases[] = {{3, 142, true}, {3, 143, false}, {3, 3, false}, {3, 4, true},
                             {2, 200, true}, {2, 201, false}, {10, 47, true}, {10, 48, false},
                             {10, 10, false}, {10, 11, true}};
  for (const LimitCase &c : cases) {
    splmod(c.order, 50);
    const std::vector<float> x = ramp(c.n, 0.0f, 1.0f);
    std::vector<float> y(c.n);
    for (int i = 0; i < c.n; ++i) y[i] = static_cast<float>(i % 5);
    const std::string out = run(x, y);
    if (c.accepted) {
      EXPECT_EQ(out, "") << c.order << " " << c.n;
      EXPECT_EQ(m, 51);
    } else {
      char want[128];
      std::snprintf(want, sizeof want,
                    " <<<< Warning  31: Incorrect number of points for spline interpolation in "
                    "spline!   (%4d)\n",
                    c.n);
      EXPECT_EQ(out, want);
      EXPECT_EQ(m, -5);  // nothing returned
      EXPECT_EQ(xs[0], 7777.0f);
    }
  }
}

TEST_F(Spline, CountBelowOneGivesTheSplineWarning) {
  const float x[1] = {1.0f}, y[1] = {2.0f};
  float xo[1] = {0.0f}, yo[1] = {0.0f};
  for (int n : {0, -3}) {
    StdoutCapture out;
    spline(x, y, n, xo, yo, &m);
    char want[128];
    std::snprintf(want, sizeof want,
                  " <<<< Warning  31: Incorrect number of points for spline interpolation in "
                  "spline!   (%4d)\n",
                  n);
    EXPECT_EQ(out.stop(), want);
  }
}

TEST_F(Spline, EqualXValuesAreRefusedBySpliOnly) {
  const std::vector<float> x = {0.0f, 1.0f, 1.0f, 2.0f, 3.0f};
  const std::vector<float> y = {0.0f, 1.0f, 2.0f, 1.0f, 0.0f};
  EXPECT_EQ(run(x, y),
            " <<<< Warning  32: No increasing x coordinates for spline interpolation in spline!\n");
  EXPECT_EQ(m, -5);
  polcrv("PSPL");
  EXPECT_EQ(run(x, y), "");
  EXPECT_EQ(m, 201);
}

TEST_F(Spline, DecreasingXIsRefused) {
  EXPECT_EQ(run({3.0f, 2.0f, 1.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f, 1.0f, 0.0f}),
            " <<<< Warning  32: No increasing x coordinates for spline interpolation in spline!\n");
}

// Two equal points in a row give a parameter step of zero: singular.
TEST_F(Spline, RepeatedPointIsSingularInPspl) {
  polcrv("PSPL");
  EXPECT_EQ(run({0.0f, 1.0f, 1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 1.0f, 0.0f, 1.0f}),
            " <<<< Warning  38: Singular matrix in spline!\n");
  EXPECT_EQ(m, -5);
}

TEST_F(Spline, LogarithmicXAxisSpacesPointsByTheLogarithm) {
  g_ivray.axis_scale_x = 1;
  splmod(3, 6);
  ASSERT_EQ(run({1.0f, 10.0f, 100.0f, 1000.0f}, {0.0f, 1.0f, 2.0f, 3.0f}), "");
  ASSERT_EQ(m, 7);
  const double want[7] = {1.0, std::pow(10.0, 0.5), 10.0, std::pow(10.0, 1.5), 100.0,
                          std::pow(10.0, 2.5), 1000.0};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(xs[i], want[i], want[i] * 1e-6) << i;
  // The fit is in x, not in its logarithm: no negative values from a
  // logarithmic Y either (returned as they are).
  EXPECT_NEAR(ys[2], 1.0f, 1e-5f);
}

// The program's arrays are read only; points that are no numbers are left
// out of the fit.
TEST_F(Spline, PointsThatAreNoNumbersAreLeftOut) {
  const std::vector<float> x = {0.0f, 1.0f, kNaN, 2.0f, 3.0f, 4.0f};
  const std::vector<float> y = {0.0f, 1.0f, 5.0f, 4.0f, 9.0f, 16.0f};
  const std::vector<float> x0 = x, y0 = y;
  splmod(3, 8);
  ASSERT_EQ(run(x, y), "");
  ASSERT_EQ(m, 9);
  for (int i = 0; i <= 4; ++i) {
    EXPECT_FLOAT_EQ(xs[2 * i], static_cast<float>(i));
    EXPECT_NEAR(ys[2 * i], static_cast<float>(i * i), 1e-4f);
  }
  for (size_t i = 0; i < x.size(); ++i) {
    EXPECT_TRUE(std::isnan(x0[i]) ? std::isnan(x[i]) : x[i] == x0[i]);
    EXPECT_EQ(y[i], y0[i]);
  }
}

TEST_F(Spline, SplmodChecksBothValues) {
  StdoutCapture out;
  splmod(1, 4);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   2: Incorrect parameter in splmod!   (   1)\n"
            " <<<< Warning   2: Incorrect parameter in splmod!   (   4)\n");
  EXPECT_EQ(g_ivray.spline_order, 3);
  EXPECT_EQ(g_ivray.spline_points, 200);
  splmod(10, 30000);
  EXPECT_EQ(g_ivray.spline_order, 10);
  EXPECT_EQ(g_ivray.spline_points, 30000);
}

// The knots of the not-a-knot end condition.
TEST(SplineKnots, NotAKnot) {
  const float tau[6] = {0.0f, 1.0f, 2.0f, 4.0f, 7.0f, 8.0f};
  float t[12];
  ASSERT_EQ(spnak(tau, 6, 4, t), 10);  // cubic: interior knots tau[2], tau[3]
  const float cubic[10] = {0, 0, 0, 0, 2, 4, 8 + 1e-7f, 8 + 1e-7f, 8 + 1e-7f, 8 + 1e-7f};
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(t[i], cubic[i]) << i;
  ASSERT_EQ(spnak(tau, 6, 3, t), 9);  // quadratic: midpoints
  const float quadratic[9] = {0, 0, 0, 1.5f, 3.0f, 5.5f, 8, 8, 8};
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(t[i], quadratic[i]) << i;
}

}  // namespace
