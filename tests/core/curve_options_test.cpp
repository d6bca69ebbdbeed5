// Options of curves and the shading pattern: stored values, range checks
// and the warning texts.
#include <functional>
#include <string>

#include "core/records.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::OpenedTest;

namespace {

class CurveOptions : public OpenedTest {};

struct OptionCase {
  const char *what;
  std::function<void()> call;
  std::function<int()> field;
  int want;             // the field afterwards
  const char *warning;  // what is printed
};

TEST_F(CurveOptions, StoreAndCheck) {
  auto mode = [] { return g_ivray.curve_mode; };
  auto marker_no = [] { return g_ivray.symbol_no; };
  auto thick = [] { return g_ivray.curve_thick; };
  auto change = [] { return g_ivray.chg_curve_attr; };
  auto incr = [] { return g_ivray.curve_incr; };
  // All cases run in one fixture and in this order, so a refused value must leave the previous
  // case's value. For example, marker 22 expects the 21 set before it. Lower case and keywords
  // longer than four letters are accepted, as in "stai" and "colour".
  const OptionCase cases[] = {
      {"polcrv STAI", [] { polcrv("stai"); }, mode, 6, ""},
      {"polcrv bad keyword", [] { polcrv("CURV"); }, mode, 6,
       " <<<< Warning   2: Incorrect parameter in polcrv!   (CURV)\n"},
      {"polcrv SPLINE", [] { polcrv("SPLINE"); }, mode, 3, ""},
      {"marker 21", [] { marker(21); }, marker_no, 21, ""},
      {"marker 22", [] { marker(22); }, marker_no, 21,
       " <<<< Warning   2: Incorrect parameter in marker!   (  22)\n"},
      {"marker -1", [] { marker(-1); }, marker_no, 21,
       " <<<< Warning   2: Incorrect parameter in marker!   (  -1)\n"},
      {"thkcrv 10000", [] { thkcrv(10000); }, thick, 10000, ""},
      {"thkcrv 0", [] { thkcrv(0); }, thick, 10000,
       " <<<< Warning   2: Incorrect parameter in thkcrv!   (   0)\n"},
      {"chncrv BOTH", [] { chncrv("BOTH"); }, change, 3, ""},
      {"chncrv COLO", [] { chncrv("colour"); }, change, 1, ""},
      {"chncrv bad", [] { chncrv("ALL"); }, change, 1,
       " <<<< Warning   2: Incorrect parameter in chncrv!   (ALL)\n"},
      {"inccrv 32000", [] { inccrv(32000); }, incr, 32000, ""},
      {"inccrv 32001", [] { inccrv(32001); }, incr, 32000,
       " <<<< Warning   2: Incorrect parameter in inccrv!   (32001)\n"},
      {"incmrk -3", [] { incmrk(-3); }, [] { return g_ivray.mark_incr; }, -3, ""},
  };
  // A new capture per case compares each case's output alone.
  for (const OptionCase &c : cases) {
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.warning) << c.what;
    EXPECT_EQ(c.field(), c.want) << c.what;
  }
}

TEST_F(CurveOptions, GapcrvSwitchesGapsOn) {
  gapcrv(1.5f);
  EXPECT_EQ(g_ivray.curve_gap, 1);
  EXPECT_EQ(g_xvray.crv_xgap, 1.5f);
}

// Runs without the fixture. Each routine warns about the level, yet the value is still stored.
TEST(CurveOptionsLevel, StoredAtLevelZeroAfterTheWarning) {
  StdoutCapture out;
  inccrv(3);
  polcrv("STEM");
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in inccrv!   (   0)\n"
            " <<<< Warning   3: Incorrect level in polcrv!   (   0)\n");
  EXPECT_EQ(g_ivray.curve_incr, 3);
  EXPECT_EQ(g_ivray.curve_mode, 5);
}

struct PatternCase {
  int n;
  int angle, type, density, cross;
  int current;
  const char *warning;
};

// A refused code keeps the current pattern. After -1, both the fields and the current pattern stay
// as the 45951 case left them.
TEST_F(CurveOptions, ShdpatDecodesPatternCodes) {
  const PatternCase cases[] = {
      {2, 150, 4, 5, 0, 2, ""},
      {45451, 45, 4, 5, 1, 45451, ""},
      {16, 0, 1, 0, 0, 16, ""},
      // Type digit 9: mypat refuses the digits, the number is kept.
      {45951, 0, 1, 0, 0, 45951,
       " <<<< Warning   2: Incorrect parameter in mypat!   (   9)\n"},
      {-1, 0, 1, 0, 0, 45951, " <<<< Warning   2: Incorrect parameter in shdpat!   (  -1)\n"},
  };
  for (const PatternCase &c : cases) {
    StdoutCapture out;
    shdpat(c.n);
    EXPECT_EQ(out.stop(), c.warning) << c.n;
    EXPECT_EQ(g_ivray.pat_angle, c.angle) << c.n;
    EXPECT_EQ(g_ivray.pat_type, c.type) << c.n;
    EXPECT_EQ(g_ivray.pat_density, c.density) << c.n;
    EXPECT_EQ(g_ivray.pat_cross, c.cross) << c.n;
    EXPECT_EQ(g_cycles.cur_pattern, c.current) << c.n;
  }
}

TEST_F(CurveOptions, MypatReportsEveryValueOutOfRange) {
  StdoutCapture out;
  // Every value out of range is reported, one line each. The order is the routine's checking
  // order, not the argument order: the fourth argument, 2, comes second.
  mypat(180, 6, 10, 2);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   2: Incorrect parameter in mypat!   ( 180)\n"
            " <<<< Warning   2: Incorrect parameter in mypat!   (   2)\n"
            " <<<< Warning   2: Incorrect parameter in mypat!   (   6)\n"
            " <<<< Warning   2: Incorrect parameter in mypat!   (  10)\n");
  mypat(45, 2, 1, 0);
  // The accepted values written as digits, 45 2 1 0, give the current pattern 45210.
  EXPECT_EQ(g_cycles.cur_pattern, 45210);
  EXPECT_EQ(g_xvray.hatch_step, 20.0f);
  EXPECT_EQ(g_ivray.pat_lines, 2);
  EXPECT_EQ(g_ivray.pat_step, 1);
}

}  // namespace
