// Options of legends: the need for an open legend, the defaults of legini,
// range checks, explicit entries and the warning texts.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "core/records.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::OpenedTest;
using veltest::StdoutCapture;

namespace {

class LegendOptions : public OpenedTest {
 protected:
  // Only the first byte is 'x' and the rest start at zero. The 30 * 80 bytes fit the largest
  // legend legini accepts, 30 lines of 80 characters, so a rejected legini leaves the 'x' and an
  // accepted one writes '\0'.
  char cbuf_[30 * 80] = {'x'};
};

// Without legini the four routines that change the legend store nothing.
TEST_F(LegendOptions, NeedALegend) {
  // Each case calls its routine with no legini before it, so each must print warning 15 naming
  // that routine.
  const struct {
    const char *name;
    std::function<void()> call;
  } cases[] = {
      {"legtit", [] { legtit("Legend"); }},
      {"legpos", [] { legpos(10, 20); }},
      {"legopt", [] { legopt(1.0f, 1.0f, 1.0f); }},
      {"legpat", [] { legpat(1, 1, 1, 1, 1, 1); }},
  };
  for (const auto &c : cases) {
    // A fresh capture for each case, so each warning text is compared on its own.
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), std::string(" <<<< Warning  15: No call to legini before in ") + c.name + "!\n");
  }
  // After the four refused calls, the title, position, line length, pattern flag and thickness all
  // still hold their zero values.
  EXPECT_EQ(g_legend.leg_title[0], '\0');
  EXPECT_EQ(g_ivray.leg_pos_x, 0);
  EXPECT_EQ(g_xvray.leg_line_len, 0.0f);
  EXPECT_EQ(g_ivray.legpat_used, 0);
  EXPECT_EQ(g_legend.leg_thickness[0], 0);
  // The switches need no legend.
  StdoutCapture out;
  // legclr and mixleg print no warning without legini and set their switches to 1.
  legclr();
  mixleg();
  EXPECT_EQ(out.stop(), "");
  EXPECT_EQ(g_ivray.leg_text_color, 1);
  EXPECT_EQ(g_ivray.mixleg_on, 1);
}

TEST_F(LegendOptions, LeginiSetsTheLegendDefaults) {
  StdoutCapture out;
  // 31 lines is one more than the 30 the buffer and legini allow, and a line length of 0 is
  // refused; each warning shows the refused value.
  legini(cbuf_, 31, 80);
  legini(cbuf_, 3, 0);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   2: Incorrect parameter in legini!   (  31)\n"
            " <<<< Warning   2: Incorrect parameter in legini!   (   0)\n");
  // Neither refused call marks the legend as started or touches the buffer.
  EXPECT_EQ(g_ivray.leg_initialised, 0);
  EXPECT_EQ(cbuf_[0], 'x');

  // Options moved off their defaults, so the second legini can be seen to reset them.
  legini(cbuf_, 30, 80);
  legtit("Curves");
  legpos(5, 6);
  legpat(1, 2, 3, 4, 5, 30);
  legini(cbuf_, 3, 20);  // a second legend starts from the defaults again
  EXPECT_EQ(cbuf_[0], '\0');
  EXPECT_EQ(g_ivray.leg_initialised, 1);
  EXPECT_EQ(g_ivray.leg_nlines, 3);
  EXPECT_EQ(g_ivray.leg_linelen, 20);
  EXPECT_EQ(g_ivray.leg_auto_pos, 1);
  EXPECT_EQ(g_ivray.legpat_used, 0);
  EXPECT_EQ(g_xvray.leg_line_len, 4.0f);
  EXPECT_EQ(g_xvray.leg_margin, 0.5f);
  EXPECT_EQ(g_xvray.leg_line_sep, 1.0f);
  // The default title replaces "Curves".
  EXPECT_STREQ(g_legend.leg_title, "Legende");
  // One marker per possible legend line, all blank until legpat marks an entry with '1'.
  EXPECT_EQ(std::string(g_legend.leg_explicit), std::string(30, ' '));
}

TEST_F(LegendOptions, TitlePositionAndLayout) {
  legini(cbuf_, 3, 20);
  // The title is cut to the line length of 20 given to legini: "A title longer than " is exactly
  // 20 characters.
  legtit("A title longer than twenty characters");
  EXPECT_STREQ(g_legend.leg_title, "A title longer than ");
  // Positions beyond the page are stored without a warning, and automatic placement is switched
  // off.
  legpos(-100, 3000);
  EXPECT_EQ(g_ivray.leg_pos_x, -100);
  EXPECT_EQ(g_ivray.leg_pos_y, 3000);
  EXPECT_EQ(g_ivray.leg_auto_pos, 0);

  // A line length of 0 is accepted. The rejected rows show that the margin and the separation must
  // not be 0, and the line length must not be negative or NaN.
  legopt(0.0f, 0.5f, 0.5f);
  EXPECT_EQ(g_xvray.leg_line_len, 0.0f);
  EXPECT_EQ(g_xvray.leg_margin, 0.5f);
  EXPECT_EQ(g_xvray.leg_line_sep, 0.5f);
  const float bad[][3] = {{1.0f, 0.0f, 1.0f}, {-0.1f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f}, {NAN, 1.0f, 1.0f}};
  for (const auto &b : bad) {
    StdoutCapture out;
    legopt(b[0], b[1], b[2]);
    // The streamed values name the failing row.
    EXPECT_EQ(out.stop(), " <<<< Warning   2: Incorrect parameter in legopt!\n") << b[0] << " " << b[1];
  }
  // Every rejected call left the values of the accepted legopt call above.
  EXPECT_EQ(g_xvray.leg_line_len, 0.0f);
  EXPECT_EQ(g_xvray.leg_margin, 0.5f);
  EXPECT_EQ(g_xvray.leg_line_sep, 0.5f);
}

TEST_F(LegendOptions, ExplicitEntries) {
  legini(cbuf_, 3, 20);
  setclr(7);
  legpat(-1, 1, -1, -1, 3, 1);
  const VelLegend &leg = g_legend;
  EXPECT_EQ(leg.leg_line_type[0], -1);
  EXPECT_EQ(leg.leg_thickness[0], 1);
  EXPECT_EQ(leg.leg_symbol[0], -1);
  EXPECT_EQ(leg.leg_color[0], 7);  // the current colour at the call
  EXPECT_EQ(leg.leg_pattern[0], 3);
  EXPECT_EQ(leg.leg_explicit[0], '1');
  EXPECT_EQ(leg.leg_explicit[1], ' ');
  EXPECT_EQ(g_ivray.legpat_used, 1);

  legpat(7, 32000, 21, 255, -1, 30);  // the pattern is not checked
  EXPECT_EQ(leg.leg_color[29], 255);
  EXPECT_EQ(leg.leg_pattern[29], -1);
  EXPECT_EQ(leg.leg_explicit[29], '1');

  // Each value out of range is reported; nothing is stored.
  StdoutCapture out;
  legpat(8, 0, 22, 256, 99, 31);
  legpat(-2, 1, -2, -2, 0, 0);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   2: Incorrect parameter in legpat!   (   8)\n"
            " <<<< Warning   2: Incorrect parameter in legpat!   (   0)\n"
            " <<<< Warning   2: Incorrect parameter in legpat!   (  22)\n"
            " <<<< Warning   2: Incorrect parameter in legpat!   ( 256)\n"
            " <<<< Warning   2: Incorrect parameter in legpat!   (  31)\n"
            " <<<< Warning   2: Incorrect parameter in legpat!   (  -2)\n"
            " <<<< Warning   2: Incorrect parameter in legpat!   (  -2)\n"
            " <<<< Warning   2: Incorrect parameter in legpat!   (  -2)\n"
            " <<<< Warning   2: Incorrect parameter in legpat!   (   0)\n");
  EXPECT_EQ(leg.leg_explicit[2], ' ');
  EXPECT_EQ(leg.leg_pattern[0], 3);
}

// A legend started in a run keeps its options open at level 0: the level
// is reported and the option stored.
TEST(LegendOptionsLevel, StoredAtLevelZeroAfterTheWarning) {
  // velini and velfin run in a child process, and the text it prints is checked through r.output.
  veltest::ChildResult r = veltest::run_in_child([] {
    char cbuf[40];
    velini();
    legini(cbuf, 2, 20);
    velfin();
    // velfin has brought the level back to 0, so legtit warns. The title is then printed in
    // brackets to show it was stored anyway.
    legtit("After");
    std::printf("[%s]\n", g_legend.leg_title);
  });
  // The warning must be followed directly by the stored title.
  EXPECT_NE(r.output.find(" <<<< Warning   3: Incorrect level in legtit!   (   0)\n[After]\n"),
            std::string::npos)
      << r.output;
}

TEST(LegendOptionsLevel, LeginiNeedsAnOpenLibrary) {
  // There is no opened fixture and no velini, so the level is 0. legini refuses, marks nothing and
  // leaves the buffer's 'x'.
  char cbuf[40] = "x";
  StdoutCapture out;
  legini(cbuf, 2, 20);
  EXPECT_EQ(out.stop(), " <<<< Warning   3: Incorrect level in legini!   (   0)\n");
  EXPECT_EQ(g_ivray.leg_initialised, 0);
  EXPECT_EQ(cbuf[0], 'x');
}

}  // namespace
