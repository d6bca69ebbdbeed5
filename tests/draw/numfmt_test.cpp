// Numbers as texts: fcha and flen, the integer helpers, the power-of-ten
// forms and the number mode.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "core/records.h"
#include "draw/numfmt.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::VelkorTest;

namespace {

class NumberText : public VelkorTest {
 protected:
  void SetUp() override {
    VelkorTest::SetUp();
    g_control.mix_exp = '[';
    g_control.mix_res = '$';
  }
};

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string fcha_text(float x, int ndig) {
  char buf[512];
  std::memset(buf, 'x', sizeof buf);
  const int n = fcha(x, ndig, buf);
  EXPECT_EQ(n, static_cast<int>(std::strlen(buf))) << x << " " << ndig;
  EXPECT_EQ(n, flen(x, ndig)) << x << " " << ndig;
  return buf;
}

TEST_F(NumberText, FchaTable) {
  struct Case {
    float x;
    int ndig;
    const char *text;
  };
  const Case cases[] = {
      {12.0f, 0, " 12"},        // one blank wider than the digits
      {12.0f, -1, "12"},
      {-12.0f, 0, " -12"},
      {9.996f, 2, "10.00"},     // rounding adds a digit
      {-0.004f, 2, "-0.00"},    // the sign stays on a value rounded to zero
      {-0.0f, 2, "0.00"},       // negative zero has no sign
      {1234.5f, 2, "1234.50"},
      {2.5f, -1, "3"},          // integers: halves away from zero
      {-2.5f, -1, "-3"},
      {0.5f, -1, "1"},
      {-0.3f, -1, "0"},         // rounded to zero: no sign
      {3.0f, -4, "3   "},       // left-aligned in at least 4 characters
      {-31415.0f, -3, "-31415"},
      {0.125f, 2, "0.12"},      // an exact tie goes to the even digit, as printf
      {1e38f, -1, "99999996802856924650656260769173209088"},
      {kInf, 2, "Inf"},
      {-kInf, -1, "-Inf"},
      {kNaN, 0, "NaN"},
  };
  for (const Case &c : cases) EXPECT_EQ(fcha_text(c.x, c.ndig), c.text) << c.x << " " << c.ndig;
}

TEST_F(NumberText, HundredDecimalsAndBeyond) {
  const std::string t = fcha_text(0.1f, 100);
  ASSERT_EQ(t.size(), 102u);
  EXPECT_EQ(t.substr(0, 29), "0.100000001490116119384765625");
  EXPECT_EQ(t.find_first_not_of('0', 29), std::string::npos);
  // More decimals than 100 are taken as 100, fewer than -100 as -100.
  EXPECT_EQ(fcha_text(-3.4e38f, 500).size(), 1u + 39u + 1u + 100u);
  EXPECT_EQ(fcha_text(12.0f, INT_MIN), "12" + std::string(98, ' '));
  EXPECT_EQ(flen(1.0f, INT_MAX), 102);
}

// flen and fcha agree, and the decimals match printf in the C locale, on a
// sweep of values around the decades where rounding adds a digit.
TEST_F(NumberText, LengthAgreesWithTextAndPrintf) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> mant(1.0f, 10.0f);
  std::uniform_int_distribution<int> expo(-12, 12);
  std::uniform_int_distribution<int> digs(-1, 12);
  for (int i = 0; i < 20000; ++i) {
    float x = mant(rng) * std::pow(10.0f, static_cast<float>(expo(rng)));
    if (i % 3 == 0) x = -x;
    if (i % 5 == 0) x = std::nextafter(std::pow(10.0f, static_cast<float>(expo(rng))), 0.0f);
    if (i % 7 == 0) x = 9.995f + static_cast<float>(i % 11) * 1e-6f;
    const int nd = digs(rng);
    const std::string t = fcha_text(x, nd);
    if (nd > 0) {
      char ref[256];
      std::snprintf(ref, sizeof ref, "%.*f", nd, static_cast<double>(x));
      EXPECT_EQ(t, ref) << x << " " << nd;
    }
  }
}

TEST_F(NumberText, IntegerHelpers) {
  struct Case {
    int n;
    const char *text;
  };
  const Case cases[] = {{0, "0"},
                        {-5, "-5"},
                        {123456789, "123456789"},
                        {INT_MAX, "2147483647"},
                        {INT_MIN, "-2147483648"}};
  for (const Case &c : cases) {
    char buf[16];
    EXPECT_EQ(intcha(c.n, buf), static_cast<int>(std::strlen(c.text)));
    EXPECT_STREQ(buf, c.text);
    EXPECT_EQ(intlen(c.n), static_cast<int>(std::strlen(c.text))) << c.n;
  }
}

TEST_F(NumberText, PowerOfTenForms) {
  struct Case {
    double v;
    int digits, mode;
    const char *text;
  };
  const Case cases[] = {
      {2500.0, 1, 1, "2.5*10[3$"},
      {2500.0, 1, 2, "2.5E3"},
      {0.000123, 2, 1, "1.23*10[-4$"},
      {0.000123, 2, 2, "1.23E-4"},
      {-2500.0, 1, 2, "-2.5E3"},
      {0.0, 1, 2, "0.0E0"},
      {1.0, 0, 2, " 1E0"},
      {99960.0, 2, 2, "1.00E5"},  // a mantissa rounded up to 10 moves on a decade
      {9.6, -1, 1, "1*10[1$"},
      {1e-40, 1, 2, "1.0E-40"},
      {1e300, 0, 2, " 1E300"},
      {std::numeric_limits<double>::infinity(), 2, 1, "Inf"},
      {std::numeric_limits<double>::quiet_NaN(), 2, 2, "NaN"},
  };
  for (const Case &c : cases) EXPECT_EQ(gexpno(c.v, c.digits, c.mode), c.text) << c.v;
}

TEST_F(NumberText, NumberMode) {
  struct Case {
    const char *text, *mode, *result;
  };
  const Case cases[] = {
      {"1234.50", ",.+1", "+1.234,50"},
      {"-123456", ".,00", "-123,456"},  // no separator after the sign
      {"-5", ".0+0", "-5"},
      {"5", ".0+0", "+5"},
      {" 12", ".0+0", " +12"},          // the sign goes to the number, not the blank
      {" -12", ".0+0", " -12"},
      {"0.1234567", ". 00", "0.123 456 7"},
      {"1234567.1234", ",.00", "1.234.567,123.4"},
      {"123", ".,00", "123"},
      {"12   ", ".,00", "12"},           // trailing blanks are cut when grouping
      {"1234", ".000", "1234"},
      {"NaN", ".,+0", "NaN"},
      {"Inf", ".,+0", "+Inf"},
  };
  for (const Case &c : cases) {
    std::string t = c.text;
    gnustr(t, c.mode);
    EXPECT_EQ(t, c.result) << c.text << " with " << c.mode;
  }
}

}  // namespace
