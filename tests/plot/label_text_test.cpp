// Axis label texts, the choice of end labels, the label count and the
// exchange of axis settings.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "core/records.h"
#include "plot/axis_fields.h"
#include "plot/axisdraw.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::VelkorTest;

namespace {

class LabelText : public VelkorTest {
 protected:
  void SetUp() override {
    VelkorTest::SetUp();
    // The expected texts below use '[' to open a raised exponent and '$' to close it, as in
    // "10[2$" for ten squared.
    g_control.mix_exp = '[';
    g_control.mix_res = '$';
    for (int axis = 1; axis <= 3; ++axis) {
      // Assignments through this const AxisFields reach the axis settings that glabxy reads, which
      // is what every test below depends on.
      const AxisFields f = axfields(axis);
      f.label_type = 1;
      f.log_label = 2;
      f.digits = 1;
    }
  }
};

// Sets the label type of axis 1 X, 2 Y or 3 Z as labels() does.
void set_type(int axis, int type, int digits) {
  const AxisFields f = axfields(axis);
  f.label_type = type;
  f.digits = digits;
  // Types 9 to 11 are times of day (mode 1) and 6 to 8 degrees (mode 2); e.g. type 9 gives mode 1,
  // log_label 2, exp_label 0.
  f.label_mode = (type >= 9 && type <= 11) ? 1 : (type >= 6 && type <= 8) ? 2 : 0;
  f.log_label = (type == 3 || type == 4) ? 1 : type == 5 ? 3 : 2;
  f.exp_label = (type == 2 || type == 4) ? 1 : 0;
}

std::string text(float v, int i, int scale, int axis) {
  // Seeded with "stale" so that a case expecting "" shows glabxy clears the buffer rather than
  // leaving it.
  std::string buf = "stale";
  glabxy(v, i, scale, axis, buf);
  return buf;
}

TEST_F(LabelText, NumbersPowersAndExponents) {
  struct Case {
    int type, digits, scale;
    float v;
    const char *text;
  };
  // Scale 1 means a logarithmic axis, where the value is an exponent: {2, 1, 1, 3.0f} labels 10^3
  // = 1000 as "1.0*10[3$".
  const Case cases[] = {
      {1, 1, 0, 2.0f, "2.0"},          // FLOA
      {1, -1, 0, 2.0f, "2"},           // intax
      {1, 0, 0, -4.0f, " -4"},
      {1, 1, 1, 2.0f, "100.0"},        // a logarithmic axis labels the value
      {5, -1, 1, 2.0f, "2"},           // ELOG: the exponent itself
      {3, -1, 1, 2.0f, "10[2$"},       // LOG: ten with a raised exponent
      {4, -1, 1, -1.0f, "10[-1$"},     // CLOG
      {2, 1, 0, 2500.0f, "2.5*10[3$"}, // EXP
      {2, 1, 1, 3.0f, "1.0*10[3$"},
      {13, 2, 0, 0.000123f, "1.23E-4"},// FEXP
  };
  for (const Case &c : cases) {
    set_type(1, c.type, c.digits);
    EXPECT_EQ(text(c.v, 0, c.scale, 1), c.text) << c.type << " " << c.v;
  }
}

TEST_F(LabelText, TimesOfDay) {
  struct Case {
    int type, opt;
    float v;
    const char *text;
  };
  // Hours are also rounded then taken modulo 24: type 10 at 84600 s is 23.5 h, rounded to 24,
  // shown as "0".
  const Case cases[] = {
      {9, 1, 3600.0f, "01:00"},   {9, 0, 3600.0f, "0100"},
      {9, 1, 86399.0f, "00:00"},  // minutes rounded, hours modulo 24
      {9, 0, 86399.0f, "0000"},   {9, 1, -3600.0f, "23:00"},
      {9, 1, 5429.6f, "01:31"},   {11, 1, 3661.0f, "01:01:01"},
      {11, 0, 86399.0f, "235959"}, {10, 0, 7200.0f, "2"},
      {10, 0, 36000.0f, "10"},    {10, 0, 84600.0f, "0"},
      {9, 1, 1e30f, "03:44"},     {9, 1, -1e30f, "20:16"},
      {9, 1, std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case &c : cases) {
    set_type(1, c.type, 1);
    g_ivray.time_opt = c.opt;
    EXPECT_EQ(text(c.v, 0, 0, 1), c.text) << c.type << " " << c.v;
  }
  // On a logarithmic axis the time is ten to the value: 10^3 seconds.
  set_type(2, 9, 1);
  g_ivray.time_opt = 1;
  // 1000 seconds is 16.7 minutes, rounded to 17.
  EXPECT_EQ(text(3.0f, 0, 1, 2), "00:17");
}

TEST_F(LabelText, Degrees) {
  struct Case {
    int type, axis, digits;
    float v;
    const char *text;
  };
  // Type 6 appends E or W on X and N or S on Y and Z, type 8 the same letters in lower case, type
  // 7 keeps the sign and pads with two blanks.
  const Case cases[] = {
      {6, 1, -1, 30.0f, "30[o$ E"},  {6, 1, -1, -30.0f, "30[o$ W"}, {6, 1, -1, 0.0f, "0[o$"},
      {6, 2, -1, 30.0f, "30[o$ N"},  {6, 3, -1, -45.0f, "45[o$ S"}, {8, 1, 1, -7.5f, "7.5[o$ w"},
      {8, 2, -1, 10.0f, "10[o$ n"},  {7, 1, -1, -30.0f, "-30[o$  "},
      {6, 1, -1, 0.0005f, "0[o$"},   // within a thousandth of 0: no letter
  };
  for (const Case &c : cases) {
    set_type(c.axis, c.type, c.digits);
    EXPECT_EQ(text(c.v, 0, 0, c.axis), c.text) << c.type << " " << c.v;
  }
}

TEST_F(LabelText, UserLabels) {
  set_type(1, 12, 1);
  // Type 12 takes the label text from the axis's own slots, indexed by the label number i, not by
  // the value.
  std::strcpy(g_labels.mylab_x[0], "Jan");
  std::strcpy(g_labels.mylab_x[1], "Feb");
  g_ivray.mylab_count_x = 2;
  EXPECT_EQ(text(0.0f, 0, 0, 1), "Jan");
  EXPECT_EQ(text(0.0f, 1, 0, 1), "Feb");
  EXPECT_EQ(text(0.0f, 2, 0, 1), "");   // past the count
  EXPECT_EQ(text(0.0f, -1, 0, 1), "");
  g_ivray.mylab_count_x = -2;            // reversed order: the same slots
  EXPECT_EQ(text(0.0f, 1, 0, 1), "Feb");
  g_ivray.mylab_count_x = INT_MIN;       // no slot past the twentieth
  EXPECT_EQ(text(0.0f, 25, 0, 1), "");
}

TEST_F(LabelText, EndLabels) {
  struct Case {
    int n, kind, first, last, inc;
  };
  // Labels 0, 2, 4, 6 are the indices 0..3.
  const Case cases[] = {{3, 0, 0, 3, 1}, {3, 1, 1, 3, 1}, {3, 2, 0, 2, 1}, {3, 3, 1, 2, 1},
                        {3, 4, 0, 3, 3}, {3, 5, 0, 0, 1}, {3, 6, 3, 3, 1},
                        {0, 4, 0, 0, 1}};  // ENDS with a single label: once
  // n is the last label index, so n = 3 means four labels; kind 4 shows only the two ends by
  // stepping 3 from 0 to 3.
  for (const Case &c : cases) {
    // Seeded with -9 so that an output endpar leaves unwritten fails the check.
    int first = -9, last = -9, inc = -9;
    endpar(c.n, c.kind, first, last, inc);
    EXPECT_EQ(first, c.first) << c.kind;
    EXPECT_EQ(last, c.last) << c.kind;
    EXPECT_EQ(inc, c.inc) << c.kind;
  }
}

TEST_F(LabelText, LabelCount) {
  int n = -1;
  // n receives the last label index, (10 - 0) / 2 = 5; the result is 0 when accepted, -1 for a
  // step of the wrong sign, 1 when refused.
  EXPECT_EQ(labcnt(10.0f, 0.0f, 2.0f, n), 0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(labcnt(0.0f, 10.0f, -2.0f, n), 0);  // a reversed axis
  EXPECT_EQ(n, 5);
  EXPECT_EQ(labcnt(10.0f, 0.0f, -2.0f, n), -1);  // wrong sign: no labels
  EXPECT_EQ(labcnt(1e30f, 0.0f, 1e-30f, n), 1);  // absurd: refused
  EXPECT_EQ(labcnt(10.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), n), 1);
  // 5000 / 0.5 gives index 10000, the largest accepted; 5000.5 / 0.5 gives 10001 and is refused.
  EXPECT_EQ(labcnt(5000.0f, 0.0f, 0.5f, n), 0);  // labels 0..10000 still pass
  EXPECT_EQ(n, 10000);
  EXPECT_EQ(labcnt(5000.5f, 0.0f, 0.5f, n), 1);
}

TEST_F(LabelText, SwapxyExchangesEverySettingAndBack) {
  const AxisFields x = axfields(1), z = axfields(3);
  int *xs[] = {&x.line, &x.ticks, &x.tick_pos, &x.label_type, &x.label_mode, &x.log_label,
               &x.exp_label, &x.digits, &x.label_dist, &x.label_pos, &x.label_orient,
               &x.label_just, &x.axends, &x.mylab_count, &x.name_dist, &x.name_just, &x.scale};
  int *zs[] = {&z.line, &z.ticks, &z.tick_pos, &z.label_type, &z.label_mode, &z.log_label,
               &z.exp_label, &z.digits, &z.label_dist, &z.label_pos, &z.label_orient,
               &z.label_just, &z.axends, &z.mylab_count, &z.name_dist, &z.name_just, &z.scale};
  const int nfields = static_cast<int>(std::size(xs));
  // Every field gets a value distinct per axis and per field, so one left unswapped or swapped
  // into the wrong field shows.
  for (int k = 0; k < nfields; ++k) {
    *xs[k] = 100 + k;
    *zs[k] = 200 + k;
  }
  // The label counts are overwritten here, so the loops skip them and check them apart.
  x.mylab_count = 3;
  z.mylab_count = -1;
  std::strcpy(x.mylab[2], "x3");
  std::strcpy(z.mylab[0], "z1");
  for (int k = 0; k < 4; ++k) {
    x.colors[k] = k;
    z.colors[k] = 10 + k;
  }
  // The slot texts and colours travel with the counts: X's third label and Z's first change axes.
  swapxy(3, 1);
  for (int k = 0; k < nfields; ++k) {
    if (xs[k] == &x.mylab_count) continue;
    EXPECT_EQ(*xs[k], 200 + k) << k;
    EXPECT_EQ(*zs[k], 100 + k) << k;
  }
  EXPECT_EQ(x.mylab_count, -1);
  EXPECT_EQ(z.mylab_count, 3);
  EXPECT_STREQ(z.mylab[2], "x3");
  EXPECT_STREQ(x.mylab[0], "z1");
  EXPECT_EQ(x.colors[3], 13);
  swapxy(1, 3);
  for (int k = 0; k < nfields; ++k) {
    if (xs[k] != &x.mylab_count) {
      EXPECT_EQ(*xs[k], 100 + k) << k;
    }
  }
  EXPECT_STREQ(x.mylab[2], "x3");
  EXPECT_EQ(z.colors[0], 10);

  // Other pairs change nothing.
  swapxy(2, 2);
  swapxy(1, 4);
  EXPECT_EQ(x.digits, 107);
}

}  // namespace
