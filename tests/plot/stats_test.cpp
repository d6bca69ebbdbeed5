// Calculations that draw nothing: histog against hand-counted bins, the
// moments of moment, and the points of bezier.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// NaN and the infinities separate values histog skips from values it counts.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class Stats : public VelkorTest {};

// Expected bins for one input: ascending distinct values and their counts, both as floats because
// histog returns floats.
struct HistogCase {
  const char *what;
  std::vector<float> data;
  std::vector<float> values;  // distinct values, counted by hand
  std::vector<float> counts;
};

// Each case needs sorted distinct values with their counts, no output on stdout, NaN skipped but
// ±infinity counted, and the input array left as it was.
TEST_F(Stats, HistogCountsDistinctValues) {
  const HistogCase cases[] = {
      {"three values", {3, 1, 3, 2, 3}, {1, 2, 3}, {1, 1, 3}},
      {"one value", {4.5f}, {4.5f}, {1}},
      {"all equal", {-2, -2, -2, -2}, {-2}, {4}},
      {"negative and fractions",
       {0.5f, -1.25f, 0.5f, 7, -1.25f, 0.5f, 100, -3},
       {-3, -1.25f, 0.5f, 7, 100},
       {1, 2, 3, 1, 1}},
      {"no numbers are not counted, infinities are",
       {2, kNaN, 1, kInf, 2, -kInf, kNaN, kInf},
       {-kInf, 1, 2, kInf},
       {1, 1, 2, 2}},
      {"nothing but no numbers", {kNaN, kNaN}, {}, {}},
      {"only infinities", {kInf, -kInf, kInf}, {-kInf, kInf}, {1, 2}},
  };
  for (const HistogCase &c : cases) {
    const int n = static_cast<int>(c.data.size());
    const std::vector<float> before = c.data;
    // One slot more than n, prefilled with 99, so any write past the n-th result shows up in
    // xh[n].
    std::vector<float> xh(n + 1, 99.0f), yh(n + 1, 99.0f);
    int nh = -1;
    StdoutCapture out;
    histog(c.data.data(), n, xh.data(), yh.data(), &nh);
    EXPECT_EQ(out.stop(), "") << c.what;
    ASSERT_EQ(nh, static_cast<int>(c.values.size())) << c.what;
    for (int i = 0; i < nh; ++i) {
      EXPECT_EQ(xh[i], c.values[i]) << c.what << " " << i;
      EXPECT_EQ(yh[i], c.counts[i]) << c.what << " " << i;
    }
    EXPECT_EQ(xh[n], 99.0f) << c.what;  // nothing beyond n values
    for (int i = 0; i < n; ++i)         // the data stay as they were
      EXPECT_TRUE(std::isnan(before[i]) ? std::isnan(c.data[i]) : c.data[i] == before[i]);
  }
}

// 200000 values on 37 levels from -9 to 9 in steps of 0.5. A plain counting table kept alongside
// gives the expected counts.
TEST_F(Stats, HistogOfALargeSampleMatchesACountingTable) {
  const int n = 200000;
  std::vector<float> x(n), xh(n), yh(n);
  std::vector<int> table(37, 0);
  unsigned s = 12345;
  for (int i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps, so s stays reproducible. If (s >> 8) % 37 is 0, then v is -18 and
    // x is -9.
    s = s * 1103515245u + 12345u;
    const int v = static_cast<int>((s >> 8) % 37) - 18;
    x[i] = static_cast<float>(v) * 0.5f;
    ++table[v + 18];
  }
  int nh = 0;
  histog(x.data(), n, xh.data(), yh.data(), &nh);
  // At this sample size every one of the 37 levels occurs, so bin k holds level (k - 18) * 0.5.
  ASSERT_EQ(nh, 37);
  for (int k = 0; k < 37; ++k) {
    EXPECT_EQ(xh[k], static_cast<float>(k - 18) * 0.5f);
    EXPECT_EQ(yh[k], static_cast<float>(table[k]));
  }
}

// Readings rounded to whole numbers give -0 and +0 mixed; the bin of zero
// shows the one that the Shell sort of sortr1 leaves first, as histog
// sorts with it.
TEST_F(Stats, HistogZeroBinTakesTheSignSortr1Leaves) {
  // -0 and +0 compare equal, so each case gives a single zero bin, and only its sign bit is in
  // question.
  const std::vector<std::vector<float>> cases = {
      {0.0f, -0.0f},
      {-0.0f, 0.0f},
      {0.0f, -0.0f, 1.0f, 0.0f, -0.0f, 1.0f},
      {1.0f, 0.0f, 0.0f, -0.0f, -1.0f, -0.0f, 0.0f, 2.0f, 0.0f},
      {-0.0f, -0.0f, 0.0f, 3.0f, 0.0f, 0.0f, -0.0f},
  };
  for (const std::vector<float> &c : cases) {
    const int n = static_cast<int>(c.size());
    std::vector<float> sorted = c, xh(n), yh(n);
    // A copy sorted by sortr1 in ascending order ("A") gives the reference order the bins are
    // compared to.
    sortr1(sorted.data(), n, "A");
    int nh = 0;
    histog(c.data(), n, xh.data(), yh.data(), &nh);
    int k = 0;
    // Each run of equal values in the sorted copy is one bin: its sign must match the run's first
    // element, and its count must equal the run length. k equals nh at the end only if no bin is
    // missing or extra.
    for (int i = 0; i < n; ++k) {
      ASSERT_LT(k, nh);
      EXPECT_EQ(std::signbit(xh[k]), std::signbit(sorted[i])) << "case of " << n << ", bin " << k;
      int j = i;
      while (j < n && sorted[j] == sorted[i]) ++j;
      EXPECT_EQ(yh[k], static_cast<float>(j - i));
      i = j;
    }
    EXPECT_EQ(k, nh);
  }
  // Worked by hand: the one gap-1 pass swaps the equal pair.
  const float pair[2] = {0.0f, -0.0f};
  float xh[2], yh[2];
  int nh = 0;
  // For {0, -0} the single bin must be -0, holding both values.
  histog(pair, 2, xh, yh, &nh);
  ASSERT_EQ(nh, 1);
  EXPECT_TRUE(std::signbit(xh[0]));
  EXPECT_EQ(yh[0], 2.0f);
}

// A count of zero or below gives warning 2 with that count, and nh and xh keep the values they had
// before.
TEST_F(Stats, HistogRefusesACountBelowOne) {
  float x[1] = {1}, xh[1] = {5}, yh[1] = {5};
  int nh = 7;
  StdoutCapture out;
  histog(x, 0, xh, yh, &nh);
  histog(x, -4, xh, yh, &nh);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   2: Incorrect parameter in histog!   (   0)\n"
            " <<<< Warning   2: Incorrect parameter in histog!   (  -4)\n");
  EXPECT_EQ(nh, 7);
  EXPECT_EQ(xh[0], 5.0f);
}

struct MomentCase {
  const char *key;
  double want;
};

// Hand values: mean 2.5, variance 5/3 with divisor n - 1, and s ≈ 1.291. The standardised first
// point is -1.5 / 1.291 ≈ -1.162. The cubed and fourth powers are averaged over n, and the fourth
// has 3 subtracted.
TEST_F(Stats, MomentsOfOneToFour) {
  const float x[4] = {1, 2, 3, 4};
  const double m = 2.5, s = std::sqrt(5.0 / 3.0);
  double third = 0, fourth = 0;
  for (float v : x) {
    third += std::pow((v - m) / s, 3);
    fourth += std::pow((v - m) / s, 4);
  }
  const MomentCase cases[] = {{"MEAN", 2.5},         {"aver", 1.0},
                              {"VARIANCE", 5.0 / 3}, {"STAN", s},
                              {"THIR", third / 4},   {"FOUR", fourth / 4 - 3}};
  StdoutCapture out;
  for (const MomentCase &c : cases) EXPECT_NEAR(moment(x, 4, c.key), c.want, 1e-6) << c.key;
  EXPECT_EQ(out.stop(), "");
}

// On constant data, n = 1 and the key MEDI are refused, and THIR and FOUR warn about the zero
// variance. STAN returns 0 without a warning, and each refused call returns 0.
TEST_F(Stats, MomentWarnings) {
  const float x[3] = {2, 2, 2};
  StdoutCapture out;
  EXPECT_EQ(moment(x, 1, "MEAN"), 0.0f);
  EXPECT_EQ(moment(x, 3, "MEDI"), 0.0f);
  EXPECT_EQ(moment(x, 3, "THIR"), 0.0f);
  EXPECT_EQ(moment(x, 3, "FOUR"), 0.0f);
  EXPECT_EQ(moment(x, 3, "STAN"), 0.0f);  // a zero deviation is a result
  EXPECT_EQ(out.stop(),
            " <<<< Warning 101: n must be greater than 1 in moment!\n"
            " <<<< Warning   2: Incorrect parameter in moment!   (MEDI)\n"
            " <<<< Warning 101: Variance = 0. Value cannot be calculated in moment!\n"
            " <<<< Warning 101: Variance = 0. Value cannot be calculated in moment!\n");
}

// Two output points give exactly the first and last control points. Eleven points are compared
// with the cubic Bernstein form at t = i/10.
TEST_F(Stats, BezierEndsAndDeCasteljauPoints) {
  const float xp[3] = {0, 50, 100}, yp[3] = {0, 100, 0};
  float xs[2], ys[2];
  bezier(xp, yp, 3, xs, ys, 2);
  EXPECT_EQ(xs[0], 0.0f);
  EXPECT_EQ(ys[0], 0.0f);
  EXPECT_EQ(xs[1], 100.0f);
  EXPECT_EQ(ys[1], 0.0f);

  // A cubic against the Bernstein form.
  const float cx[4] = {0, 10, 40, 30}, cy[4] = {0, 30, 30, -5};
  float bx[11] = {}, by[11] = {};
  bezier(cx, cy, 4, bx, by, 11);
  for (int i = 0; i <= 10; ++i) {
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = (0 + 30 + 120 + 30) / 8 = 22.5.
    const double t = i / 10.0, u = 1 - t;
    const double wx = u * u * u * cx[0] + 3 * u * u * t * cx[1] + 3 * u * t * t * cx[2] +
                      t * t * t * cx[3];
    const double wy = u * u * u * cy[0] + 3 * u * u * t * cy[1] + 3 * u * t * t * cy[2] +
                      t * t * t * cy[3];
    EXPECT_NEAR(bx[i], wx, 1e-4) << i;
    EXPECT_NEAR(by[i], wy, 1e-4) << i;
  }
}

// With the output arrays being the control arrays, the middle point must still be ((0 + 2·50 +
// 100) / 4, (0 + 2·100 + 0) / 4) = (50, 50), so the controls are not overwritten before they are
// used.
TEST_F(Stats, BezierMayWriteOverItsControlPoints) {
  float x[3] = {0, 50, 100}, y[3] = {0, 100, 0};
  bezier(x, y, 3, x, y, 3);
  EXPECT_EQ(x[0], 0.0f);
  EXPECT_FLOAT_EQ(x[1], 50.0f);
  EXPECT_FLOAT_EQ(y[1], 50.0f);
  EXPECT_EQ(x[2], 100.0f);
  EXPECT_EQ(y[2], 0.0f);
}

// Control counts 1 and 22 and output counts 1 and 32001 each give warning 2 with that value, and
// xs keeps its 9s.
TEST_F(Stats, BezierCountsOutOfRange) {
  float xp[22] = {}, yp[22] = {}, xs[4] = {9, 9, 9, 9}, ys[4] = {};
  StdoutCapture out;
  bezier(xp, yp, 1, xs, ys, 4);
  bezier(xp, yp, 22, xs, ys, 4);
  bezier(xp, yp, 3, xs, ys, 1);
  bezier(xp, yp, 3, xs, ys, 32001);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   2: Incorrect parameter in bezier!   (   1)\n"
            " <<<< Warning   2: Incorrect parameter in bezier!   (  22)\n"
            " <<<< Warning   2: Incorrect parameter in bezier!   (   1)\n"
            " <<<< Warning   2: Incorrect parameter in bezier!   (32001)\n");
  EXPECT_EQ(xs[0], 9.0f);
}

}  // namespace
