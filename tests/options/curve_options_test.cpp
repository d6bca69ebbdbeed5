// Options of curves, the attribute cycles, the getters of the current
// attributes and the shading pattern: stored values, range checks and the
// warning texts.
#include <cstdio>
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

// Cases run in order on one state. polcrv maps "stai" to 6 and SPLINE to 3; markers run from 0 to
// 21; thkcrv refuses 0 but takes 10000; chncrv maps BOTH to 3 and "colour" to 1; inccrv accepts up
// to 32000; incmrk stores a negative step without a warning.
TEST_F(CurveOptions, StoreAndCheck) {
  auto mode = [] { return g_ivray.curve_mode; };
  auto marker_no = [] { return g_ivray.symbol_no; };
  auto thick = [] { return g_ivray.curve_thick; };
  auto change = [] { return g_ivray.chg_curve_attr; };
  auto incr = [] { return g_ivray.curve_incr; };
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
  for (const OptionCase &c : cases) {
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.warning) << c.what;
    EXPECT_EQ(c.field(), c.want) << c.what;
  }
}

TEST_F(CurveOptions, GapcrvSwitchesGapsOn) {
  // Switches the gaps on and stores the gap value in the same call.
  gapcrv(1.5f);
  EXPECT_EQ(g_ivray.curve_gap, 1);
  EXPECT_EQ(g_xvray.crv_xgap, 1.5f);
}

// At level 0 both calls warn and still store, and STEM is stored as mode 5.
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

// Cycle index n names entry n - 1 of the array.
struct CycleCase {
  const char *what;
  std::function<void()> call;
  const int *entry;     // the cycle entry the call names (or would name)
  int want;             // that entry afterwards
  const char *warning;  // what is printed
};

// The index is tested first for the line-style cycle, both values for the
// colour cycle, and the pattern before the index for the pattern cycle.
TEST_F(CurveOptions, CycleEntries) {
  const int *lines = g_cycles.line_type_cycle;
  const int *colours = g_cycles.color_cycle;
  const int *patterns = g_cycles.pattern_cycle;
  // lincyc(0, 9) reports only the index, and lincyc(3, 8) reports the bad type while leaving entry
  // 3 unchanged. clrcyc reports the bad index and the bad colour in one call. The want values
  // colours[29] and colours[1] are read when the table is built, before any call, so they mean
  // "unchanged". patcyc checks the pattern first and warns about it without a value; only with a
  // valid pattern does an index of 0 get reported.
  const CycleCase cases[] = {
      {"lincyc 30, 0", [] { lincyc(30, 0); }, &lines[29], 0, ""},
      {"lincyc 31, 2", [] { lincyc(31, 2); }, &lines[29], 0,
       " <<<< Warning   2: Incorrect parameter in lincyc!   (  31)\n"},
      {"lincyc 3, 8", [] { lincyc(3, 8); }, &lines[2], 2,
       " <<<< Warning   2: Incorrect parameter in lincyc!   (   8)\n"},
      {"lincyc 0, 9", [] { lincyc(0, 9); }, &lines[0], 0,
       " <<<< Warning   2: Incorrect parameter in lincyc!   (   0)\n"},
      {"clrcyc 1, 255", [] { clrcyc(1, 255); }, &colours[0], 255, ""},
      {"clrcyc 31, 300", [] { clrcyc(31, 300); }, &colours[29], colours[29],
       " <<<< Warning   2: Incorrect parameter in clrcyc!   (  31)\n"
       " <<<< Warning   2: Incorrect parameter in clrcyc!   ( 300)\n"},
      {"clrcyc 2, -1", [] { clrcyc(2, -1); }, &colours[1], colours[1],
       " <<<< Warning   2: Incorrect parameter in clrcyc!   (  -1)\n"},
      {"patcyc 30, 180000", [] { patcyc(30, 180000); }, &patterns[29], 180000, ""},
      {"patcyc 5, -1", [] { patcyc(5, -1); }, &patterns[4], 4,
       " <<<< Warning   2: Incorrect parameter in patcyc!\n"},
      {"patcyc 0, 180001", [] { patcyc(0, 180001); }, &patterns[0], 0,
       " <<<< Warning   2: Incorrect parameter in patcyc!\n"},
      {"patcyc 0, 5", [] { patcyc(0, 5); }, &patterns[0], 0,
       " <<<< Warning   2: Incorrect parameter in patcyc!   (   0)\n"},
  };
  for (const CycleCase &c : cases) {
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.warning) << c.what;
    EXPECT_EQ(*c.entry, c.want) << c.what;
  }
}

// The colours a cycle accepts are those of the loaded colour table.
TEST_F(CurveOptions, ColourCycleFollowsTheTable) {
  // After loading the SMAL table, 9 is accepted and 10 is refused.
  setvlt("SMAL");
  StdoutCapture out;
  clrcyc(4, 10);
  clrcyc(4, 9);
  EXPECT_EQ(out.stop(), " <<<< Warning   2: Incorrect parameter in clrcyc!   (  10)\n");
  EXPECT_EQ(g_cycles.color_cycle[3], 9);
}

TEST_F(CurveOptions, AreaOutlineAndCircleStep) {
  noarln();
  EXPECT_EQ(g_ivray.area_outline, 0);
  // Stored as a float; 10001 is refused and the step stays 1.
  circsp(1);
  EXPECT_EQ(g_xvray.circ_step, 1.0f);
  StdoutCapture out;
  circsp(10001);
  EXPECT_EQ(out.stop(), " <<<< Warning   2: Incorrect parameter in circsp!   (10001)\n");
  EXPECT_EQ(g_xvray.circ_step, 1.0f);
}

TEST_F(CurveOptions, GettersReturnTheCurrentAttributes) {
  setclr(5);
  linwid(3);
  lintyp(4);
  shdpat(7);
  EXPECT_EQ(getclr(), 5);
  EXPECT_EQ(getlin(), 3);
  EXPECT_EQ(gettyp(), 4);
  EXPECT_EQ(getpat(), 7);
}

// PostScript keeps the width negated internally; the program gets the
// width it set.
TEST(CurveOptionsPostScript, GetlinGivesTheWidthSet) {
  // The block runs in a child process; the test checks the exit status and looks for the printed
  // line in the child's output.
  veltest::ChildResult r = veltest::run_in_child([] {
    metafl("POST");
    velini();
    linwid(6);
    std::printf("width %d\n", getlin());
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find("width 6\n"), std::string::npos) << r.output;
}

TEST(CurveOptionsLevel, GettersAnswerAtLevelZero) {
  StdoutCapture out;
  // At level 0 the getter warns but still returns the current pattern.
  const int pattern = getpat();
  EXPECT_EQ(out.stop(), " <<<< Warning   3: Incorrect level in getpat!   (   0)\n");
  EXPECT_EQ(pattern, g_cycles.cur_pattern);
}

struct PatternCase {
  int n;
  int angle, type, density, cross;
  int current;
  const char *warning;
};

TEST_F(CurveOptions, ShdpatDecodesPatternCodes) {
  // A code of five digits or more reads as angle * 1000 + type * 100 + density * 10 + cross, so
  // 45451 gives angle 45, type 4, density 5 and cross 1. Codes 2 and 16 set the fields shown. For
  // 45951 and -1 the decoded fields keep the values left by 16, and only 45951 becomes the current
  // number.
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
  // Every bad value is reported, in the order angle, cross, type, density.
  mypat(180, 6, 10, 2);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   2: Incorrect parameter in mypat!   ( 180)\n"
            " <<<< Warning   2: Incorrect parameter in mypat!   (   2)\n"
            " <<<< Warning   2: Incorrect parameter in mypat!   (   6)\n"
            " <<<< Warning   2: Incorrect parameter in mypat!   (  10)\n");
  mypat(45, 2, 1, 0);
  // The stored number follows the same layout: 45 * 1000 + 2 * 100 + 1 * 10 + 0 = 45210.
  EXPECT_EQ(g_cycles.cur_pattern, 45210);
  EXPECT_EQ(g_xvray.hatch_step, 20.0f);
  EXPECT_EQ(g_ivray.pat_lines, 2);
  EXPECT_EQ(g_ivray.pat_step, 1);
}

// The reset of the pattern selects pattern 0 without naming shdpat or mypat.
TEST(CurveOptionsLevel, ResetOfThePatternWarnsOnlyForReset) {
  {
    // The level-0 warning of shdpat is captured and dropped, so only the reset warning is
    // compared.
    StdoutCapture quiet;
    shdpat(45451);
  }
  StdoutCapture out;
  reset("SHDP");
  EXPECT_EQ(out.stop(), " <<<< Warning   3: Incorrect level in reset!   (   0)\n");
  EXPECT_EQ(g_cycles.cur_pattern, 0);
  EXPECT_EQ(g_ivray.pat_type, 0);
  EXPECT_EQ(g_ivray.pat_cross, 0);
  EXPECT_EQ(g_xvray.hatch_step, 1.0f);  // the empty pattern keeps the geometry
}

}  // namespace
