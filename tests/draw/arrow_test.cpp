// Arrows as they reach the GKSKOR metafile: the shaft, the head forms and
// positions of the arrow code, and its digit checks.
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
