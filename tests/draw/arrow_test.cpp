// Arrows as they reach the GKSKOR metafile: the shaft, the head forms and
// positions of the arrow code, and its digit checks.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::same_path;
using veltest::Step;
using veltest::StdoutCapture;

namespace {

class Arrow : public veltest::VelkorTest {};

std::vector<GksOp> arrow_run(int ivec, std::string *printed = nullptr) {
  return veltest::gks_vectors([&] {
    StdoutCapture out;
    vector(1000, 1000, 1200, 1000, ivec);
    const std::string text = out.stop();
    if (printed) *printed = text;
  });
}

TEST_F(Arrow, ShaftAndHeads) {
  // Head 50 long; half base (1.5 / 4.5) * 50 for width digit 1.
  const double h = 1.5 / 4.5 * 50.0;
  const std::vector<Step> shaft = {{'M', 1000, 1000}, {'D', 1200, 1000}};
  struct Case {
    int ivec;
    std::vector<Step> want;
  };
  const Case cases[] = {
      {1410, shaft},
      {1421, {{'M', 1000, 1000}, {'D', 1200, 1000}, {'M', 1150, 1000 - h}, {'D', 1200, 1000},
              {'D', 1150, 1000 + h}}},
      {1431, {{'M', 1000, 1000}, {'D', 1200, 1000}, {'M', 1150, 1000 - h}, {'D', 1200, 1000},
              {'D', 1150, 1000 + h}, {'D', 1150, 1000 - h}}},
      // Form 1: the shaft between the bases of two outward heads.
      {1412, {{'M', 1050, 1000}, {'D', 1150, 1000}, {'M', 1150, 1000 - h}, {'D', 1200, 1000},
              {'D', 1150, 1000 + h}, {'D', 1150, 1000 - h}, {'M', 1050, 1000 - h},
              {'D', 1000, 1000}, {'D', 1050, 1000 + h}, {'D', 1050, 1000 - h}}},
  };
  for (const Case &c : cases) EXPECT_TRUE(same_path(arrow_run(c.ivec), c.want)) << c.ivec;
}

TEST_F(Arrow, FilledHeadAndBadDigits) {
  // A filled head adds its spans after the outline.
  EXPECT_GT(arrow_run(1401).size(), 40u);
  std::string printed;
  const auto ops = arrow_run(1451, &printed);
  EXPECT_EQ(printed, " <<<< Warning   2: Incorrect parameter in vector!   (   5)\n");
  EXPECT_TRUE(same_path(ops, {{'M', 1000, 1000}, {'D', 1200, 1000}}));
  arrow_run(1424, &printed);
  EXPECT_EQ(printed, " <<<< Warning   2: Incorrect parameter in vector!   (   4)\n");
}

}  // namespace

namespace {

// Every form and position: the heads' tips and base corners for an arrow
// pointing up and to the right.
TEST_F(Arrow, EveryFormAndPosition) {
  const double x1 = 1000, y1 = 1000, x2 = 1300, y2 = 600;  // length 500
  const double ca = 0.6, sa = 0.8, s = 30.0, h = 2.5 / 4.5 * s;  // ivec 2 1 L P
  const auto at = [&](double t) { return std::pair<double, double>{x1 + t * ca, y1 - t * sa}; };
  // A head with the tip and the base centre: corner, tip, corner (, corner).
  const auto head = [&](std::pair<double, double> tip, std::pair<double, double> base, int form) {
    std::vector<Step> v = {{'M', base.first - h * sa, base.second - h * ca},
                           {'D', tip.first, tip.second},
                           {'D', base.first + h * sa, base.second + h * ca}};
    if (form != 2) v.push_back({'D', base.first - h * sa, base.second - h * ca});
    return v;
  };
  for (int form = 1; form <= 3; ++form) {
    for (int pos = 1; pos <= 3; ++pos) {
      std::vector<Step> want;
      if (form == 1) {
        const auto a = at(pos > 1 ? s : 0.0), b = at(500 - s);
        want = {{'M', a.first, a.second}, {'D', b.first, b.second}};
      } else {
        want = {{'M', x1, y1}, {'D', x2, y2}};
      }
      for (const Step &st : head({x2, y2}, at(500 - s), form)) want.push_back(st);
      if (pos == 2)
        for (const Step &st : head({x1, y1}, at(s), form)) want.push_back(st);
      if (pos == 3)
        for (const Step &st : head(at(s), {x1, y1}, form)) want.push_back(st);
      const int ivec = 2200 + form * 10 + pos;
      const auto ops = veltest::gks_vectors([&] { vector(1000, 1000, 1300, 600, ivec); });
      EXPECT_TRUE(same_path(ops, want, 2e-3)) << ivec;
    }
  }
}

TEST_F(Arrow, FilledHeadCoversItsTriangle) {
  // Form 0: the spans of the filled head lie inside the head's triangle
  // and reach its tip and base.
  const auto ops = arrow_run(1401);
  double xmin = 1e9, xmax = -1e9;
  for (size_t i = 6; i < ops.size(); ++i) {
    xmin = std::min(xmin, ops[i].x);
    xmax = std::max(xmax, ops[i].x);
    const double half = (1200 - ops[i].x) / 50.0 * (1.5 / 4.5 * 50.0);
    EXPECT_LE(std::fabs(ops[i].y - 1000), half + 0.76) << i;
  }
  EXPECT_NEAR(xmin, 1150, 1.0);
  EXPECT_NEAR(xmax, 1200, 1.0);
}

TEST_F(Arrow, VerticalAndHugeHeads) {
  // Pointing down the page: the direction is -pi/2 and the head lies above
  // the end point.
  const auto ops = veltest::gks_vectors([] { vector(500, 500, 500, 900, 1421); });
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_NEAR(ops[2].y, 850, 1e-2);
  EXPECT_NEAR(ops[3].y, 900, 1e-2);
  // A width digit far beyond the page: the head is cut to the page.
  const auto wide = veltest::gks_vectors([] { vector(500, 500, 900, 500, 2000000901); });
  for (const GksOp &op : wide) EXPECT_LE(std::fabs(op.y - 500), 3700.0);
}

TEST_F(Arrow, FieldOfArrows) {
  std::string printed;
  std::vector<Step> want;
  const auto ops = veltest::gks_vectors([&] {
    graf(0, 10, 0, 2, 0, 10, 0, 2);
    const float xa[2] = {1, 5}, ya[2] = {1, 5}, xb[2] = {3, 8}, yb[2] = {1, 9};
    StdoutCapture out;
    field(xa, ya, xb, yb, 0, 1421);
    printed = out.stop();
    field(xa, ya, xb, yb, 2, 1410);
    rlvec(2, 2, 4, 4, 1410);
    // The shafts between the rounded plot points.
    const float ux[3][2] = {{1, 3}, {5, 8}, {2, 4}}, uy[3][2] = {{1, 1}, {5, 9}, {2, 4}};
    for (int i = 0; i < 3; ++i) {
      float x[2] = {ux[i][0], ux[i][1]}, y[2] = {uy[i][0], uy[i][1]};
      trfrel(x, y, 2);
      want.push_back({'M', std::round(x[0]) + g_ivray.origin_x, std::round(y[0]) + g_ivray.origin_y});
      want.push_back({'D', std::round(x[1]) + g_ivray.origin_x, std::round(y[1]) + g_ivray.origin_y});
    }
    endgrf();
  });
  EXPECT_EQ(printed, " <<<< Warning   2: Incorrect parameter in field!\n");
  ASSERT_GE(ops.size(), 6u);
  EXPECT_TRUE(same_path(std::vector<GksOp>(ops.end() - 6, ops.end()), want));
}

}  // namespace
