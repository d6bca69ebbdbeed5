// Levels, checks and the numbered warnings, byte for byte.
#include <string>

#include "core/checks.h"
#include "core/records.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// Checks the first-call set-up of the global records and the exact text of numbered warnings. Each
// LineCase runs one call under StdoutCapture; the test compares the output and requires warn_count
// to rise by exactly one. Other tests cover text set by qqserr, silence when msg_unit is 0, and
// level checks that switch messages back on at level 0. The range checks of jqqval, keyword lookup
// in jqqind and axis selection in gaxsop are covered too. Tests that change a field such as
// msg_unit or level call qqfirst before changing it.
class Warnings : public VelkorTest {};

TEST_F(Warnings, FirstCallSetsLevelZeroDefaults) {
  // Before any library call the message stream is still null.
  EXPECT_EQ(g_control.msg_file, nullptr);
  float a[1] = {1.0f};
  sortr1(a, 1, "A");  // any level check runs the first-call set-up
  // Unit 6 maps both the message and the error file to stdout; the page is 2969 by 2099 with
  // format DA4L.
  EXPECT_EQ(g_ivray.msg_unit, 6);
  EXPECT_EQ(g_control.msg_file, stdout);
  EXPECT_EQ(g_control.err_file, stdout);
  EXPECT_EQ(g_ivray.page_w, 2969);
  EXPECT_EQ(g_ivray.page_h, 2099);
  EXPECT_STREQ(g_control.page_fmt, "DA4L");
  EXPECT_EQ(g_xvray.plot_scale, 1.0f);
  EXPECT_EQ(g_ivray.x11_store, 1);
  EXPECT_EQ(g_ivray.little_endian, 1);  // the test machines are little-endian
  EXPECT_EQ(g_ivray.device, 0);
}

struct LineCase {
  const char *what;
  void (*call)();
  const char *expected;
};

// Each entry is a lambda without captures, so it converts to the plain function pointer call.
const LineCase kLines[] = {
    {"sortr1 bad order",
     [] {
       float a[2] = {2, 1};
       sortr1(a, 2, "X");
     },
     " <<<< Warning   2: Incorrect parameter in sortr1!   (X)\n"},
    {"level check at level 0",
     [] { jqqlev(1, 3, "curve"); },
     " <<<< Warning   3: Incorrect level in curve!   (   0)\n"},
    {"chkini at level 0",
     [] { chkini("height"); },
     " <<<< Warning   3: Incorrect level in height!   (   0)\n"},
    {"warnin(0)",
     [] {
       jqqlev(0, 3, "demo");
       // Numbers with no text of their own make errmes report the number first, then print the
       // warning line with a blank text.
       warnin(0);
     },
     "<<<< Incorrect parameter in errmes! (   0)\n <<<< Warning   0:   in demo!\n"},
    {"warnin(59)",
     [] {
       jqqlev(0, 3, "demo");
       warnin(59);
     },
     "<<<< Incorrect parameter in errmes! (  59)\n <<<< Warning  59:   in demo!\n"},
    {"warnin(101) after qqserr",
     [] {
       jqqlev(0, 3, "zbfini");
       std::string text = "z-buffer is already in use";
       qqserr(text.c_str());
       // The expected line still shows the original text, so qqserr must keep its own copy rather
       // than the caller's pointer.
       text.assign(text.size(), '#');  // the caller's buffer may change
       warnin(101);
     },
     " <<<< Warning 101: z-buffer is already in use in zbfini!\n"},
    {"jqqval without upper bound",
     [] {
       jqqlev(0, 3, "demo");
       // A max of 0 below the min of 1 means there is no upper bound, and 0 still fails against
       // the minimum.
       jqqval(0, 1, 0);
     },
     " <<<< Warning   2: Incorrect parameter in demo!   (   0)\n"},
    {"jqqind bad keyword",
     [] {
       jqqlev(0, 3, "axstyp");
       // ln matches neither LIN nor LOG, and the warning shows the keyword as given.
       jqqind("LIN +LOG ", 2, "ln");
     },
     " <<<< Warning   2: Incorrect parameter in axstyp!   (ln)\n"},
    {"last name wins",
     [] {
       jqqlev(0, 3, "first");
       jqqlev(0, 3, "second");
       // The warning names the routine from the latest jqqlev.
       warnin(36);
     },
     " <<<< Warning  36: File error in second!\n"},
};

TEST_F(Warnings, LinesByteForByte) {
  for (const LineCase &c : kLines) {
    SCOPED_TRACE(c.what);
    // Each line must raise warn_count by exactly one, whatever text it prints.
    const int before = g_ivray.warn_count;
    StdoutCapture capture;
    c.call();
    EXPECT_EQ(capture.stop(), c.expected);
    EXPECT_EQ(g_ivray.warn_count, before + 1);
  }
}

TEST_F(Warnings, TextIsBlankBeforeAnyQqserr) {
  jqqlev(0, 3, "demo");
  StdoutCapture capture;
  // Without a qqserr call the text part of warning 101 is blank.
  warnin(101);
  EXPECT_EQ(capture.stop(), " <<<< Warning 101:   in demo!\n");
}

TEST_F(Warnings, MessagesOffStillCount) {
  qqfirst();
  g_ivray.msg_unit = 0;
  StdoutCapture capture;
  // With msg_unit 0 nothing is printed, yet each of the three warnings is counted.
  warnin(2);
  warni1(3, 5);
  warnc1(2, "x");
  EXPECT_EQ(capture.stop(), "");
  EXPECT_EQ(g_ivray.warn_count, 3);
}

TEST_F(Warnings, FailedCheckAtLevelZeroSwitchesMessagesOn) {
  qqfirst();
  g_ivray.msg_unit = 0;
  StdoutCapture capture;
  // At level 0 a failed check prints even though messages were off, and it sets msg_unit back to
  // 6.
  EXPECT_EQ(jqqlev(1, 3, "graf"), 1);
  EXPECT_EQ(capture.stop(), " <<<< Warning   3: Incorrect level in graf!   (   0)\n");
  EXPECT_EQ(g_ivray.msg_unit, 6);
}

TEST_F(Warnings, LevelCheckWithinRangePasses) {
  qqfirst();
  g_ivray.level = 2;
  StdoutCapture capture;
  // jqqlev(min, max, name) passes when the level lies in min..max: 2 in 2..3 passes, and 2 against
  // 3..3 fails and returns 1.
  EXPECT_EQ(jqqlev(2, 3, "curve"), 0);
  EXPECT_EQ(chkini("color"), 0);
  EXPECT_EQ(jqqlev(3, 3, "surfce"), 1);
  EXPECT_EQ(capture.stop(), " <<<< Warning   3: Incorrect level in surfce!   (   2)\n");
  // Above level 0 a failure leaves the message switch alone.
  g_ivray.msg_unit = 0;
  EXPECT_EQ(jqqlev(1, 1, "graf"), 1);
  EXPECT_EQ(g_ivray.msg_unit, 0);
}

TEST_F(Warnings, NoWarningOnANullStream) {
  // Before any level check the message stream does not exist yet.
  StdoutCapture capture;
  warnin(2);
  EXPECT_EQ(capture.stop(), "");
}

TEST_F(Warnings, RangeCheck) {
  qqfirst();
  g_ivray.msg_unit = 0;
  struct Case {
    int value, min, max, result;
  };
  // A max below the min means no upper bound, so 5 passes against 1..0 and 0 fails. Bounds are
  // inclusive, so 3 in 1..3 and 7 in 7..7 pass.
  const Case cases[] = {{5, 1, 0, 0}, {0, 1, 0, 1}, {1, 1, 3, 0}, {3, 1, 3, 0},
                        {4, 1, 3, 1}, {-1, 0, 10, 1}, {7, 7, 7, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(jqqval(c.value, c.min, c.max), c.result) << c.value << " " << c.min << " " << c.max;
}

TEST_F(Warnings, KeywordLookup) {
  qqfirst();
  g_ivray.msg_unit = 0;
  struct Case {
    const char *list;
    int n;
    const char *keyword;
    int result;
  };
  // Lists hold n entries of four characters joined by '+'. Case is ignored, and an entry may match
  // a longer keyword (logarithmic finds LOG, green finds GREE). An exact entry takes precedence
  // (only finds ONLY, not ON). The result is the 1-based entry number, or 0 when nothing matches.
  const Case cases[] = {
      {"LIN +LOG ", 2, "log", 2},
      {"LIN +LOG ", 2, "logarithmic", 2},
      {"LIN +LOG ", 2, "LIN", 1},
      {"LIN +LOG ", 2, "ln", 0},
      {"LIN +LOG ", 2, "", 0},
      {"CGM +PS  +GKSL", 3, "cgm", 1},
      {"CGM +PS  +GKSL", 3, "ps", 2},
      {"CGM +PS  +GKSL", 3, "gksl", 3},
      {"LIN +LOG ", 5, "xxxx", 0},  // a count past the list's end reads nothing more
      {"LIN", 1, "lin", 1},          // a short last entry matches blank-padded
      {"OFF +ON  +ONLY", 3, "only", 3},  // an exact entry wins over a shorter word
      {"OFF +ON  +ONLY", 3, "on", 2},
      {"WHIT+RED +GREE", 3, "green", 3},
  };
  for (const Case &c : cases)
    EXPECT_EQ(jqqind(c.list, c.n, c.keyword), c.result) << c.list << " / " << c.keyword;
}

TEST_F(Warnings, AxisSelector) {
  struct Case {
    const char *selector;
    int x, y, z;
  };
  // X, Y and Z in any case select their axes, but a selector holding any other letter selects
  // none, even aaaZ.
  const Case cases[] = {{"X", 9, 0, 0},   {"yz", 0, 9, 9}, {"XYZ", 9, 9, 9},
                        {"abc", 0, 0, 0}, {"aaaZ", 0, 0, 0}, {"", 0, 0, 0}};
  for (const Case &c : cases) {
    int fx = 0, fy = 0, fz = 0;
    gaxsop(c.selector, 9, fx, fy, fz);
    EXPECT_EQ(fx, c.x) << c.selector;
    EXPECT_EQ(fy, c.y) << c.selector;
    EXPECT_EQ(fz, c.z) << c.selector;
  }
  float a = 0, b = 0, c = 0;
  // The float form works the same way: zx sets the first and third outputs and leaves the second
  // at 0.
  gaxsop("zx", 2.5f, a, b, c);
  EXPECT_EQ(a, 2.5f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 2.5f);
}

}  // namespace
