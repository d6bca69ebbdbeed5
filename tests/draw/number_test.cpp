// Numbers drawn as texts: each format and number mode draws exactly what
// messag draws for the expected text; nlnumb measures what number draws.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/number.h"
#include "draw/text.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::describe;
using veltest::gks_vectors;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Numbers : public VelkorTest {};
class OpenedNumbers : public veltest::OpenedTest {};

// The number mode of numode(...), set in the field.
void set_mode(const char *mode) {
  // Copies exactly four characters and no terminator, so every mode passed in must hold at least
  // four, as each string in kCases does.
  for (int i = 0; i < 4; ++i) g_control.num_mode[i] = mode[i];
}

struct Case {
  const char *what;
  int format;        // num_format
  const char *mode;  // num_mode
  float x;
  // 0 puts one blank before the integer (" 12"), -1 gives the bare rounded integer, and a positive
  // count gives that many decimals.
  int ndig;
  const char *text;  // what messag must be given to draw the same
  // Texts that carry [ and $ are drawn by messag with the mixed alphabets on, so the expected
  // drawing switches them on as well.
  bool mixed;        // drawn with the mixed alphabets
};

// In "all four", 1234.5 with 2 decimals is "1234.50"; the mode ",.+1" then makes the comma the
// decimal sign, groups thousands with a dot and adds a plus sign, giving "+1.234,50".
const Case kCases[] = {
    {"blank and 12", 0, ".000", 12.0f, 0, " 12", false},
    {"integer", 0, ".000", 12.0f, -1, "12", false},
    {"grouped negative", 0, ".,00", -123456.0f, -1, "-123,456", false},
    {"minus kept", 0, ".0+0", -5.0f, -1, "-5", false},
    {"plus added", 0, ".0+0", 5.0f, -1, "+5", false},
    {"all four", 0, ",.+1", 1234.5f, 2, "+1.234,50", false},
    {"EXP", 1, ".000", 0.000123f, 2, "1.23*10[-4$", true},
    {"EXP with a comma", 1, ",000", 0.000123f, 2, "1,23*10[-4$", true},
    {"FEXP", 2, ".000", 0.000123f, 2, "1.23E-4", true},
    {"FEXP grouped", 2, ",.00", -1234567.0f, 4, "-1,234.6E6", true},
    {"LOG", 3, ".000", 3.0f, -1, "10[3$", true},
    {"LOG with decimals", 3, ",000", 2.5f, 1, "10[2,5$", true},
};

// Draws each case once with number and once with messag on the expected text, then compares the
// vectors, and also compares nlnumb with nlmess.
TEST_F(Numbers, EachFormatDrawsItsText) {
  for (const Case &c : kCases) {
    int measured = -1, expected_len = -2;
    const auto drawn = gks_vectors([&] {
      g_ivray.num_format = c.format;
      set_mode(c.mode);
      number(c.x, c.ndig, 300, 400);
      measured = nlnumb(c.x, c.ndig);
      // number must leave the mixed alphabets and fixed spacing off again after drawing.
      EXPECT_EQ(g_ivray.mixalf_on, 0) << c.what;
      EXPECT_EQ(g_ivray.fixed_spacing, 0) << c.what;
    });
    const auto want = gks_vectors([&] {
      g_ivray.mixalf_on = c.mixed ? 1 : 0;
      // A fourth mode character of '1' draws the number with fixed spacing 0.7.
      if (c.mode[3] == '1') {
        g_ivray.fixed_spacing = 1;
        g_xvray.fix_space = 0.7f;
      }
      messag(c.text, 300, 400);
      expected_len = nlmess(c.text);
    });
    // Without this check, two empty drawings would also compare as equal.
    EXPECT_FALSE(drawn.empty()) << c.what;
    EXPECT_EQ(describe(drawn), describe(want)) << c.what;
    EXPECT_EQ(measured, expected_len) << c.what;
  }
}

TEST_F(Numbers, ContinuesAfterTheLastTextAndAtUserPoints) {
  const auto drawn = gks_vectors([] {
    g_ivray.no_graf_axes = 1;
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 5.f, 0.f, 1.f);
    messag("x =", 100, 100);
    number(2.5f, 1, 999, 999);
    rlnumb(7.0f, -1, 2.0f, 1.0f);  // upper-left corner at (890, 1519)
    // Coordinates this close to 999 still count as the continuation point, as the expected "8" at
    // (999, 999) shows.
    rlnumb(8.0f, -1, 999.05f, 998.95f);
    // A point that is not a number lies nowhere: nothing, and no warning.
    const int warned = g_ivray.warn_count;
    StdoutCapture out;
    rlnumb(9.0f, -1, std::nanf(""), 1.0f);
    rlnumb(9.0f, -1, 2.0f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(out.stop(), "");
    EXPECT_EQ(g_ivray.warn_count, warned);
    endgrf();
  });
  const auto want = gks_vectors([] {
    messag("x =", 100, 100);
    messag("2.5", 999, 999);
    messag("7", 890, 1519);
    messag("8", 999, 999);
  });
  EXPECT_EQ(describe(drawn), describe(want));
}

// dnumqq draws plain decimals and ignores the EXP format and the ",.+1" mode set just before it.
TEST_F(Numbers, PlainNumbersOfTheLibrarysLabels) {
  const auto drawn = gks_vectors([] {
    g_ivray.num_format = 1;
    set_mode(",.+1");
    dnumqq(1234.5f, 2, 300, 400);
  });
  const auto want = gks_vectors([] { messag("1234.50", 300, 400); });
  EXPECT_EQ(describe(drawn), describe(want));
}

TEST_F(OpenedNumbers, Warnings) {
  StdoutCapture warnings;
  // More than 100 decimals, or fewer than -1, gives warning 2 with the bad value. rlnumb warns
  // about level 1, because no axis system is set up.
  number(1.0f, 101, 100, 100);
  number(1.0f, -2, 100, 100);
  EXPECT_EQ(nlnumb(1.0f, 101), 0);
  rlnumb(1.0f, 1, 1.0f, 1.0f);
  EXPECT_EQ(warnings.stop(),
            " <<<< Warning   2: Incorrect parameter in number!   ( 101)\n"
            " <<<< Warning   2: Incorrect parameter in number!   (  -2)\n"
            " <<<< Warning   2: Incorrect parameter in nlnumb!   ( 101)\n"
            " <<<< Warning   3: Incorrect level in rlnumb!   (   1)\n");
}

// Before velini the level is 0, so each routine gives warning 3 and nlnumb returns 0.
TEST_F(Numbers, LevelZero) {
  StdoutCapture out;
  number(1.0f, 1, 100, 100);
  EXPECT_EQ(nlnumb(1.0f, 1), 0);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in number!   (   0)\n"
            " <<<< Warning   3: Incorrect level in nlnumb!   (   0)\n");
}

}  // namespace
