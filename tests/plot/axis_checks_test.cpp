// Points outside the axis scaling and data unfit for logarithmic axes.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <string>

#include "core/records.h"
#include "plot/axis.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class AxisChecks : public VelkorTest {
 protected:
  // Swallows the output of velini and graf, so each test's capture holds only the lines of its own
  // calls.
  void SetUp() override {
    VelkorTest::SetUp();
    StdoutCapture quiet;
    velini();
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 5.f, 0.f, 1.f);
    quiet.stop();
  }
};

// The pairs (5,2), (10,5) and (0,0) lie inside or on the 0..10 by 0..5 scaling; the other seven,
// the NaN among them, each give one line of kLines in order.
const float kX[] = {5, -1, 2e-7f, 1.5e7f, 3, NAN, 10, 0, -1e-6f, 11};
const float kY[] = {2, 1, 6, 3, -2.5e-7f, 1, 5, 0, 2, -1e-6f};
const char kLines[] =
    " <<<< (-1.000000 / 1.000000) out of axis scaling!\n"
    " <<<< (  2.0000e-07 / 6.000000) out of axis scaling!\n"
    " <<<< (  1.5000e+07 / 3.000000) out of axis scaling!\n"
    " <<<< (3.000000 / -2.5000e-07) out of axis scaling!\n"
    " <<<< (nan / 1.000000) out of axis scaling!\n"
    " <<<< ( -1.0000e-06 / 2.000000) out of axis scaling!\n"
    " <<<< (11.000000 / -1.0000e-06) out of axis scaling!\n";

TEST_F(AxisChecks, OutOfScalingLines) {
  StdoutCapture out;
  chkscl(kX, kY, 10);
  EXPECT_EQ(out.stop(), kLines);
  EXPECT_EQ(g_ivray.warn_count, 0);  // not a warning
}

// A program that sets a locale with a decimal comma gets the same lines.
TEST_F(AxisChecks, OutOfScalingLinesIgnoreTheLocale) {
  // Builds a German locale into the fixture's directory; the test is skipped where localedef
  // cannot.
  const std::string build = "localedef -i de_DE -f ISO-8859-1 '" + dir_ + "/de_DE' >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE";
  setenv("LOCPATH", dir_.c_str(), 1);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE"), nullptr);
  // The probe proves printf now writes a decimal comma, so an unchanged report shows chkscl
  // formats without LC_NUMERIC.
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5");
  StdoutCapture out;
  chkscl(kX, kY, 10);
  EXPECT_EQ(out.stop(), kLines);
  // Puts the C locale back so later tests in the process print with a point.
  std::setlocale(LC_NUMERIC, "C");
}

TEST_F(AxisChecks, NochekAndMessagesOffSilenceTheReport) {
  StdoutCapture out;
  // Silenced calls still return ckpkt2's codes; a zero message unit prints nothing even with
  // checking on again.
  nochek();
  chkscl(kX, kY, 10);
  EXPECT_EQ(ckpkt2(11, 2), 1);
  g_ivray.check_scale = 1;
  g_ivray.msg_unit = 0;
  chkscl(kX, kY, 10);
  EXPECT_EQ(ckpkt2(5, 6), 2);
  EXPECT_EQ(out.stop(), "");
}

TEST_F(AxisChecks, SinglePointCheck) {
  StdoutCapture out;
  // Returns 0 inside, 1 for X outside (NaN too), 2 for Y outside; its lines print both coordinates
  // in exponent form.
  EXPECT_EQ(ckpkt2(5, 2), 0);
  EXPECT_EQ(ckpkt2(11, 6), 1);
  EXPECT_EQ(ckpkt2(5, -6), 2);
  EXPECT_EQ(ckpkt2(NAN, 2), 1);
  EXPECT_EQ(out.stop(),
            " <<<< (  1.1000e+01 /  6.0000e+00) out of axis scaling!\n"
            " <<<< (  5.0000e+00 / -6.0000e+00) out of axis scaling!\n"
            " <<<< (         nan /  2.0000e+00) out of axis scaling!\n");
}

TEST_F(AxisChecks, LogarithmicDataChecks) {
  const float good[] = {1, 2};
  const float bad[] = {1, 0, -1};
  StdoutCapture out;
  EXPECT_EQ(jqqlog(bad, bad, 3), 0);  // linear axes take anything
  // From here both axes are logarithmic, so values <= 0 fail, while NaN counts as a gap.
  g_ivray.axis_scale_x = g_ivray.axis_scale_y = 1;
  EXPECT_EQ(jqqlog(good, good, 2), 0);
  EXPECT_EQ(jqqlog(bad, good, 2), 1);
  EXPECT_EQ(jqqlog(bad, bad, 2), 2);
  const float nan[] = {NAN, 2};  // a gap in the data, no value <= 0
  EXPECT_EQ(jqqlgx(nan, 2, 1), 0);
  const float minus_inf[] = {-INFINITY};
  EXPECT_EQ(jqqlgx(minus_inf, 1, 1), 1);
  // neg_log lets values <= 0 through again.
  g_ivray.neg_log = 1;
  EXPECT_EQ(jqqlog(bad, bad, 3), 0);
  const std::string w27 = " <<<< Warning  27: Non positive values for log scaling in graf!\n";
  EXPECT_EQ(out.stop(), w27 + w27 + w27 + w27);
}

}  // namespace
