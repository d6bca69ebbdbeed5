// Conversions between RGB and HSV.
#include <cmath>
#include <limits>
#include <string>

#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// Checks the two colour-space converters, rgbhsv and hsvrgb, against each other and against fixed
// values. Each test feeds one direction's output into the other or compares with fixed numbers:
// hue is in degrees 0..360, and saturation, value and RGB components are in 0..1. Invalid input
// must print one warning line and leave all three outputs untouched. Inputs only barely past a
// bound are tolerated, and the results stay inside the unit range.
class ColourHsv : public VelkorTest {};

// Walks a 9x9x9 lattice of RGB values 0, 1/8, ..., 1, so greys, primaries and mixed colours all
// make a round trip through rgbhsv and back.
TEST_F(ColourHsv, RoundTripOverAGrid) {
  const int steps = 8;
  for (int i = 0; i <= steps; ++i)
    for (int j = 0; j <= steps; ++j)
      for (int k = 0; k <= steps; ++k) {
        const float r = float(i) / steps, g = float(j) / steps, b = float(k) / steps;
        // Presetting to -1 makes an output that rgbhsv never writes fail the range checks below.
        float h = -1, s = -1, v = -1;
        rgbhsv(r, g, b, &h, &s, &v);
        // ASSERT rather than EXPECT stops the test at the first out-of-range hue or saturation,
        // before hsvrgb is fed that value.
        ASSERT_GE(h, 0.0f);
        ASSERT_LE(h, 360.0f);
        ASSERT_GE(s, 0.0f);
        ASSERT_LE(s, 1.0f);
        float r2 = -1, g2 = -1, b2 = -1;
        hsvrgb(h, s, v, &r2, &g2, &b2);
        // The streamed text names the failing grid point, which the nested loops otherwise leave
        // untraceable.
        EXPECT_NEAR(r2, r, 1e-5f) << r << " " << g << " " << b;
        EXPECT_NEAR(g2, g, 1e-5f) << r << " " << g << " " << b;
        EXPECT_NEAR(b2, b, 1e-5f) << r << " " << g << " " << b;
      }
}

// Hues 5, 15, ..., 355 and saturations 0.25 and 1 keep every colour off the grey axis, where
// KnownValues shows hue collapsing to 0 and so cannot survive a round trip.
TEST_F(ColourHsv, HsvToRgbAndBackKeepsHueOffTheGreyAxis) {
  for (int hue = 5; hue < 360; hue += 10) {
    for (float s : {0.25f, 1.0f}) {
      for (float v : {0.5f, 1.0f}) {
        float r, g, b, h2, s2, v2;
        hsvrgb(float(hue), s, v, &r, &g, &b);
        rgbhsv(r, g, b, &h2, &s2, &v2);
        EXPECT_NEAR(h2, hue, 2e-3f) << hue << " " << s << " " << v;
        EXPECT_NEAR(s2, s, 1e-5f);
        EXPECT_NEAR(v2, v, 1e-6f);
      }
    }
  }
}

// Pure red comes out as hue 360, not 0, while grey and black give hue 0 and saturation 0.
TEST_F(ColourHsv, KnownValues) {
  struct Case {
    float r, g, b, h, s, v;
  };
  const Case cases[] = {
      {1, 0, 0, 360, 1, 1},       // red: 5 + bc with bc = 1
      {0, 1, 0, 120, 1, 1},     {0, 0, 1, 240, 1, 1},    {0.5f, 0.5f, 0.5f, 0, 0, 0.5f},
      {0, 0, 0, 0, 0, 0},       {1, 1, 0, 60, 1, 1},     {1, 0.5f, 0, 30, 1, 1},
      {1, 0, 0.5f, 330, 1, 1},  {0, 1, 1, 180, 1, 1},    {1, 0, 1, 300, 1, 1},
  };
  for (const Case &c : cases) {
    float h, s, v;
    rgbhsv(c.r, c.g, c.b, &h, &s, &v);
    EXPECT_FLOAT_EQ(h, c.h) << c.r << " " << c.g << " " << c.b;
    EXPECT_FLOAT_EQ(s, c.s);
    EXPECT_FLOAT_EQ(v, c.v);
  }
  float r, g, b;
  // The converse at the top of the hue range: hue 360 maps back to exactly pure red.
  hsvrgb(360, 1, 1, &r, &g, &b);
  EXPECT_EQ(r, 1.0f);
  EXPECT_EQ(g, 0.0f);
  EXPECT_EQ(b, 0.0f);
}

// Outputs are preset to 7 and must still be 7, so a refused call writes nothing, and each refusal
// prints exactly one warning line naming the routine.
TEST_F(ColourHsv, OutOfRangeWarnsAndReturnsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    bool to_rgb;
    float a, b, c;
    const char *line;
  };
  const char *hsv_line = " <<<< Warning   2: Incorrect parameter in hsvrgb!\n";
  const char *rgb_line = " <<<< Warning   2: Incorrect parameter in rgbhsv!\n";
  // Each case lies beyond the tolerance that the next test accepts: 400 and -0.01 for hue, 1.01
  // and -0.01 for the unit values, and NaN in any slot.
  const Case cases[] = {
      {true, 400, 1, 1, hsv_line},      {true, -0.01f, 1, 1, hsv_line},
      {true, 10, 1.01f, 1, hsv_line},   {true, 10, 1, -0.01f, hsv_line},
      {true, nan, 1, 1, hsv_line},      {true, 10, nan, 1, hsv_line},
      {false, 1.01f, 0, 0, rgb_line},   {false, 0, -0.01f, 0, rgb_line},
      {false, 0, 0, nan, rgb_line},
  };
  for (const Case &c : cases) {
    float x = 7, y = 7, z = 7;
    // A fresh capture per case makes stop() return only this call's output.
    StdoutCapture out;
    if (c.to_rgb)
      hsvrgb(c.a, c.b, c.c, &x, &y, &z);
    else
      rgbhsv(c.a, c.b, c.c, &x, &y, &z);
    EXPECT_EQ(out.stop(), c.line) << c.a << " " << c.b << " " << c.c;
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(y, 7.0f);
    EXPECT_EQ(z, 7.0f);
  }
}

TEST_F(ColourHsv, ToleranceNeverLeavesTheUnitRange) {
  // Values just inside the tolerance are accepted; results stay in 0..1.
  float r, g, b;
  hsvrgb(-0.0001f, 1.0001f, 1.0001f, &r, &g, &b);
  for (float c : {r, g, b}) {
    EXPECT_GE(c, 0.0f);
    EXPECT_LE(c, 1.0f);
  }
  // Hue just above 360 behaves like 360 and gives pure red exactly, as in KnownValues.
  hsvrgb(360.0001f, 1.0001f, 1.0001f, &r, &g, &b);
  EXPECT_EQ(r, 1.0f);
  EXPECT_EQ(g, 0.0f);
  EXPECT_EQ(b, 0.0f);
  float h, s, v;
  // Slightly negative components are accepted and yield saturation and value of exactly 0 rather
  // than a small negative number.
  rgbhsv(-0.00005f, -0.0001f, -0.0001f, &h, &s, &v);
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(v, 0.0f);
  rgbhsv(1.0001f, 0.5f, 0.0f, &h, &s, &v);
  EXPECT_LE(v, 1.0f);
  EXPECT_LE(s, 1.0f);
}

}  // namespace
