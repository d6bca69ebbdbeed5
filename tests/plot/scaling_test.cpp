// Automatic scaling from the data ranges of setscl, for linear, time and
// logarithmic axes, and the selectors of setscl.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/records.h"
#include "plot/axis.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::run_in_child;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Scaling : public VelkorTest {};

// Opens the level with its start-up text swallowed, so that captured output holds only the
// warnings a test expects.
void quiet_velini() {
  StdoutCapture quiet;
  velini();
  quiet.stop();
}

// One setscl run: data goes to setscl, setup changes the axis records first, and the remaining
// fields are the expected printed result.
struct ScaleCase {
  const char *what;
  std::vector<float> data;
  const char *selector;  // "X" or "Y": the axis whose scaling is printed
  void (*setup)();
  // Expected lower end, upper end, first label and label step of the printed axis.
  float a, e, org, step;
  int digits, time_form;
  // Exact warning text expected before the values line; empty when the run prints none.
  const char *warnings;
};

void none() {}
// A shorter X axis fits fewer labels: "1 to 2" then steps by 0.5 instead of 0.2.
void short_x() { g_ivray.axis_len_x = 700; }
void x_len_1000() { g_ivray.axis_len_x = 1000; }
// With label mode 1 the cases expect steps in whole seconds, minutes or hours, e.g. 0..18000 steps
// by 3600.
void time_x() { g_ivray.label_mode_x = 1; }
// Scale 1 makes the expected limits exponents of ten: 0.1..1000 becomes -1..3.
void log_x() { g_ivray.axis_scale_x = 1; }

// Adjacent literals join, so a case can expect W23 W24 as one string.
#define W23 " <<<< Warning  23: Non positive minimum for log scaling (set to 0.1) in graf!\n"
#define W24 " <<<< Warning  24: Non positive maximum for log scaling (set to 1.0) in graf!\n"

// Data order does not matter ("0.2 to 0.9" is given as 0.9, 0.2, 0.5), and NaN and infinities are
// left out: {NaN, 2, inf, 8, -inf} scales as 2..8.
const ScaleCase kCases[] = {
    {"3 to 47", {3, 47, 20}, "X", none, 3, 47, 10, 10, -1, 0, ""},
    {"0.2 to 0.9", {0.9f, 0.2f, 0.5f}, "X", none, 0.2f, 0.9f, 0.2f, 0.1f, 1, 0, ""},
    {"1 to 2", {1, 2}, "X", none, 1, 2, 1, 0.2f, 1, 0, ""},
    {"1 to 2 on a short axis", {1, 2}, "X", short_x, 1, 2, 1, 0.5f, 1, 0, ""},
    {"0 to 100 on Y", {0, 100}, "Y", none, 0, 100, 0, 20, -1, 0, ""},
    {"0 to 1000", {0, 1000}, "X", none, 0, 1000, 0, 200, -1, 0, ""},
    {"0 to 9", {0, 9}, "X", none, 0, 9, 0, 1, -1, 0, ""},
    {"0 to 9 on a short axis", {0, 9}, "X", x_len_1000, 0, 9, 0, 2, -1, 0, ""},
    {"0 to 25", {0, 25}, "X", none, 0, 25, 0, 5, -1, 0, ""},
    {"-7.5 to 12", {12, -7.5f}, "X", none, -7.5f, 12, -6, 2, -1, 0, ""},
    {"equal values", {5, 5, 5}, "X", none, 4, 6, 4, 0.5f, 1, 0,
     " <<<< Warning  25: Minimum equal maximum (added -1 and +1) in setscl!\n"},
    {"values that are no numbers", {NAN, 2, INFINITY, 8, -INFINITY}, "X", none, 2, 8, 2, 1, -1,
     0, ""},
    // Time axes: seconds.
    {"90 seconds", {0, 90}, "X", time_x, 0, 90, 0, 20, 1, 2, ""},
    {"7 seconds", {0, 7}, "X", time_x, 0, 7, 0, 1, 1, 2, ""},
    {"5 hours", {0, 18000}, "X", time_x, 0, 18000, 0, 3600, 1, 0, ""},
    {"15 hours", {0, 54000}, "X", time_x, 0, 54000, 0, 7200, 1, 0, ""},
    {"30 hours", {0, 108000}, "X", time_x, 0, 108000, 0, 14400, 1, 0, ""},
    {"5 minutes", {0, 300}, "X", time_x, 0, 300, 0, 60, 1, 0, ""},
    {"10 minutes", {0, 600}, "X", time_x, 0, 600, 0, 120, 1, 0, ""},
    {"20 minutes", {0, 1200}, "X", time_x, 0, 1200, 0, 300, 1, 0, ""},
    {"40 minutes", {0, 2400}, "X", time_x, 0, 2400, 0, 600, 1, 0, ""},
    {"150 minutes", {0, 9000}, "X", time_x, 0, 9000, 0, 1800, 1, 0, ""},
    {"90 hours", {0, 324000}, "X", time_x, 0, 324000, 0, 86400, 1, 0, ""},
    {"first label off the step", {100, 5000}, "X", time_x, 100, 5000, 900, 900, 1, 0, ""},
    {"negative start", {-100, 5000}, "X", time_x, -100, 5000, 900, 900, 1, 0, ""},
    {"317 years", {0, 1e10f}, "X", time_x, 0, 1e10f, 0, 1.728e9f, 1, 0, ""},
    // Logarithmic axes: exponents.
    {"log 0.1 to 1000", {0.1f, 1000}, "X", log_x, -1, 3, -1, 1, -1, 0, ""},
    {"log from 0", {0, 100}, "X", log_x, -1, 2, -1, 1, -1, 0, W23},
    {"log below 0", {-5, -1}, "X", log_x, -1, 0, -1, 0.2f, 1, 0,
     W23 W24},
};

std::string values(float a, float e, float org, float step, int digits, int time_form) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.9g %.9g %.9g %.9g %d %d\n", a, e, org, step, digits,
                time_form);
  return buf;
}

TEST_F(Scaling, SetsclRangesGiveTheAutomaticScaling) {
  for (const ScaleCase &c : kCases) {
    // Each case runs in a child process, so the globals its setup and velini change do not reach
    // the next case; only the child's output comes back.
    const auto r = run_in_child([&c] {
      quiet_velini();
      c.setup();
      setscl(c.data.data(), static_cast<int>(c.data.size()), c.selector);
      // The scaling given to graf is replaced.
      graf(0, 1, 0, 1, 0, 1, 0, 1);
      const VelXvray &v = g_xvray;
      // The selector's first character picks which axis's fields are printed.
      const bool x = c.selector[0] == 'X';
      std::fputs(values(x ? v.ax_x_lo : v.ax_y_lo, x ? v.ax_x_hi : v.ax_y_hi,
                        x ? v.ax_x_lab0 : v.ax_y_lab0, x ? v.ax_x_step : v.ax_y_step,
                        x ? g_ivray.digits_x : g_ivray.digits_y, g_ivray.time_lab_form)
                     .c_str(),
                 stdout);
    });
    EXPECT_EQ(r.output,
              std::string(c.warnings) + values(c.a, c.e, c.org, c.step, c.digits, c.time_form))
        << c.what;
  }
}

TEST_F(Scaling, LogarithmicRangeKeepsTheDataInUserUnits) {
  quiet_velini();
  g_ivray.axis_scale_x = 1;
  const float data[] = {0, 100};
  setscl(data, 2, "X");
  // Captures graf's output so it does not reach the test log.
  StdoutCapture out;
  graf(0, 1, 0, 1, 0, 1, 0, 1);
  out.stop();
  EXPECT_EQ(g_ivray.log_label_x, 1);  // labels as powers of ten
  EXPECT_FLOAT_EQ(g_scales.scl_min_x, 0.1f);
  EXPECT_FLOAT_EQ(g_xvray.ax_x_umin, 0.1f);
  EXPECT_FLOAT_EQ(g_xvray.ax_x_umax, 100.f);
  // Pins the plot positions of the two ends of the data range, 0.1 and 100.
  EXPECT_EQ(nxposn(0.1f), 494);
  EXPECT_EQ(nxposn(100.f), 2473);
}

// A range that collapses to one value after the logarithm ends with the
// warnings of graf, it does not hang.
TEST_F(Scaling, EmptyLogarithmicSpanFailsGraf) {
  quiet_velini();
  g_ivray.axis_scale_x = 1;
  // Equal data make setscl widen the range by -1 and +1; the expected graf warnings follow.
  const float data[] = {1e30f, 1e30f};
  StdoutCapture out;
  setscl(data, 2, "X");
  graf(0, 1, 0, 1, 0, 1, 0, 1);
  EXPECT_EQ(out.stop(),
            " <<<< Warning  25: Minimum equal maximum (added -1 and +1) in setscl!\n"
            " <<<< Warning  10: Begin and end of scaling are equal in graf!\n"
            " <<<< Warning  50: Incorrect sign for step in graf!\n");
  // Level 1 after graf means no axis system was opened.
  EXPECT_EQ(g_ivray.level, 1);
}

// The sum packs the three flags as X = 1, Y = 2, Z = 4: "xz" gives 1 + 4 = 5. Selectors are
// matched without regard to case.
TEST_F(Scaling, SetsclSelectors) {
  quiet_velini();
  const float data[] = {1, 2};
  setscl(data, 2, "xz");
  EXPECT_EQ(g_scales.scl_set_x + 2 * g_scales.scl_set_y + 4 * g_scales.scl_set_z, 5);
  EXPECT_EQ(g_scales.scl_min_z, 1.f);
  EXPECT_EQ(g_scales.scl_max_z, 2.f);
  // Resets only X, so Z alone remains: 4.
  setscl(data, 2, "XRESET");
  EXPECT_EQ(g_scales.scl_set_x + 2 * g_scales.scl_set_y + 4 * g_scales.scl_set_z, 4);
  setscl(data, 2, "yaxis");  // Y only, although an X follows
  EXPECT_EQ(g_scales.scl_set_x + 2 * g_scales.scl_set_y + 4 * g_scales.scl_set_z, 6);
  // An unknown selector changes no flag.
  setscl(data, 2, "Q");
  EXPECT_EQ(g_scales.scl_set_x + 2 * g_scales.scl_set_y + 4 * g_scales.scl_set_z, 6);
  // "res" with no axis letter clears every flag.
  setscl(data, 2, "res");
  EXPECT_EQ(g_scales.scl_set_x + 2 * g_scales.scl_set_y + 4 * g_scales.scl_set_z, 0);
  setscl(data, 2, "zaxis");  // Z only, although an X follows
  EXPECT_EQ(g_scales.scl_set_x + 2 * g_scales.scl_set_y + 4 * g_scales.scl_set_z, 4);
}

// The order of calls matters: before velini (level 0), an empty array, data without a finite
// value, and inside an axis system (level 2).
TEST_F(Scaling, SetsclRefusals) {
  const float data[] = {1, 2};
  const float none_finite[] = {NAN, INFINITY};
  StdoutCapture out;
  setscl(data, 2, "X");  // level 0
  quiet_velini();
  setscl(data, 0, "X");
  setscl(none_finite, 2, "X");
  graf(0, 1, 0, 1, 0, 1, 0, 1);
  setscl(data, 2, "X");  // inside an axis system
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in setscl!   (   0)\n"
            " <<<< Warning   2: Incorrect parameter in setscl!   (   0)\n"
            " <<<< Warning   2: Incorrect parameter in setscl!\n"
            " <<<< Warning   3: Incorrect level in setscl!   (   2)\n");
  // None of the refused calls set the X scaling.
  EXPECT_EQ(g_scales.scl_set_x, 0);
}

}  // namespace
