// Conversion between user and plot coordinates of the current axis system.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/records.h"
#include "core/simd.h"
#include "plot/axis.h"
#include "plot/linear_coords.h"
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

// The bulk conversion of trfrel takes the same bits at every register width,
// for every tail length, for values at and beyond the plot limits, and for
// arrays that are the same or overlap. The page points made in one pass are
// trfrel's plus the offset, added in float (so -0 plus 0 is +0).
TEST_F(AxisCoords, TrfrelGivesTheSameBitsAtEveryWidth) {
  graf(-3.f, 7.f, -3.f, 2.f, -1.f, 4.f, -1.f, 1.f);
  ASSERT_EQ(g_ivray.level, 2);
  const float tiny = std::numeric_limits<float>::denorm_min(), big = std::numeric_limits<float>::max();
  const float values[] = {2.5f,   NAN,  -0.f,    1e30f, -1e30f, INFINITY, -INFINITY, tiny,  big,    -big,
                          3.25f,  0.f,  4.f,     -3.f,  7.f,    1e4f,     -2.1e3f,   6.9f,  -NAN,   1.f,
                          -0.75f, 5e3f, -5e3f,   0.1f,  9.99f,  3.f,      -1.f,      2.f,   1e-3f,  6.f};
  constexpr int kCount = sizeof values / sizeof *values;
  const auto bits = [](const std::vector<float> &v) {
    std::vector<uint32_t> b(v.size());
    std::memcpy(b.data(), v.data(), v.size() * sizeof(float));
    return b;
  };
  const SimdLevel levels[] = {kSimdNone, kSimdSse2, kSimdAvx2, kSimdAvx512};
  for (const float fac : {g_xvray.ax_x_fac, INFINITY}) {
    g_xvray.ax_x_fac = fac;  // an endless factor makes 0 * inf: a NaN of the scaling itself
    for (int n = 1; n <= kCount; ++n) {
      std::vector<float> want_x, want_y, want_same, want_shifted;
      for (const SimdLevel level : levels) {
        qqsimdcap(level);
        if (qqsimd() != level) continue;  // a width this processor lacks
        std::vector<float> x(values, values + n), y(values, values + n);
        std::reverse(y.begin(), y.end());
        trfrel(x.data(), y.data(), n);
        // One array for both coordinates, and Y one element behind X.
        std::vector<float> same(values, values + n), shifted(values, values + std::min(n + 1, kCount));
        trfrel(same.data(), same.data(), n);
        if (static_cast<int>(shifted.size()) > n) trfrel(shifted.data(), shifted.data() + 1, n);
        for (const float offset : {0.f, 130.f, -70.5f}) {
          std::vector<float> u(values, values + n), v(values, values + n), page_x(n), page_y(n);
          std::reverse(v.begin(), v.end());
          linear_to_page(u.data(), v.data(), page_x.data(), page_y.data(), n, offset, -offset);
          for (int i = 0; i < n; ++i) {
            u[i] = x[i] + offset;
            v[i] = y[i] + -offset;
          }
          EXPECT_EQ(bits(page_x), bits(u)) << "level " << level << ", " << n << " points, offset " << offset;
          EXPECT_EQ(bits(page_y), bits(v)) << "level " << level << ", " << n << " points, offset " << offset;
        }
        if (level == kSimdNone) {
          want_x = x, want_y = y, want_same = same, want_shifted = shifted;
          continue;
        }
        EXPECT_EQ(bits(x), bits(want_x)) << "level " << level << ", " << n << " points";
        EXPECT_EQ(bits(y), bits(want_y)) << "level " << level << ", " << n << " points";
        EXPECT_EQ(bits(same), bits(want_same)) << "level " << level << ", " << n << " points";
        EXPECT_EQ(bits(shifted), bits(want_shifted)) << "level " << level << ", " << n << " points";
      }
      qqsimdcap(kSimdAvx512);
    }
  }
}

// The page points of the finite run: as many as lead with both coordinates
// finite numbers, each with linear_to_page's bits, at every width, for a
// point that is none (in X or in Y) at every place of runs that end in
// every tail of the wide steps, and for runs without one.
TEST_F(AxisCoords, FiniteRunStopsAtThePointThatIsNoNumber) {
  graf(-3.f, 7.f, -3.f, 2.f, -1.f, 4.f, -1.f, 1.f);
  ASSERT_EQ(g_ivray.level, 2);
  const float bad[] = {NAN, INFINITY, -INFINITY};
  for (const SimdLevel level : {kSimdNone, kSimdSse2, kSimdAvx2, kSimdAvx512}) {
    qqsimdcap(level);
    if (qqsimd() != level) continue;  // a width this processor lacks
    for (int n = 1; n <= 40; ++n) {
      std::vector<float> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        x[i] = -2.5f + 0.23f * static_cast<float>(i);
        y[i] = 1.5f - 0.11f * static_cast<float>(i);
      }
      for (int at = -1; at < n; ++at) {
        for (const int axis : {0, 1}) {
          for (const float b : bad) {
            std::vector<float> u = x, v = y;
            if (at >= 0) (axis == 0 ? u : v)[at] = b;
            std::vector<float> want_x(n), want_y(n), got_x(n, 0.f), got_y(n, 0.f);
            linear_to_page(u.data(), v.data(), want_x.data(), want_y.data(), n, 130.f, -70.5f);
            const int k = linear_to_page_finite(u.data(), v.data(), got_x.data(), got_y.data(), n, 130.f, -70.5f);
            ASSERT_EQ(k, at < 0 ? n : at) << "level " << level << ", " << n << " points, bad at " << at;
            for (int i = 0; i < k; ++i) {
              EXPECT_EQ(std::memcmp(&got_x[i], &want_x[i], sizeof(float)), 0) << "level " << level << ", X " << i;
              EXPECT_EQ(std::memcmp(&got_y[i], &want_y[i], sizeof(float)), 0) << "level " << level << ", Y " << i;
            }
          }
        }
      }
    }
  }
  qqsimdcap(kSimdAvx512);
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
