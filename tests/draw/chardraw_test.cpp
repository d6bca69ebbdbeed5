// Single characters: the "?" fall-back, advances, fixed spacing, slant and
// italic shear, the script gap, filled outline characters and the
// PostScript path.
#include <cmath>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/chardraw.h"
#include "draw/text.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "support/polylines.h"
#include "velkor.h"

using veltest::extent;
using veltest::Extent;
using veltest::gks_vectors;
using veltest::GksOp;
using veltest::Polyline;
using veltest::polylines;
using veltest::Pt;
using veltest::read_file;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// Fixture for the character tests; each test below sets up its own font, fields and output through
// velini or gks_vectors.
class Chars : public VelkorTest {};

// Tolerance in plot units for coordinates that must come out unchanged; the shear checks allow
// 2e-3 instead.
constexpr double kTol = 1e-3;

// Draws the text at (100, 100) after calling the given font setter, which defaults to velalf, and
// returns the recorded vector operations, so two calls can be compared point by point.
std::vector<GksOp> drawn(const std::string &text, void (*font)() = velalf) {
  return gks_vectors([&] {
    font();
    messag(text.c_str(), 100, 100);
  });
}

// Two drawings match only with the same number of operations, the same kind at each position and
// both coordinates within kTol; a single extra stroke makes them differ.
bool same_points(const std::vector<GksOp> &a, const std::vector<GksOp> &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || std::fabs(a[i].x - b[i].x) > kTol ||
        std::fabs(a[i].y - b[i].y) > kTol)
      return false;
  return true;
}

TEST_F(Chars, ControlCodesAndCodesBeyondTheAlphabetDrawAQuestionMark) {
  const auto question = drawn("?");
  ASSERT_FALSE(question.empty());
  // The cast prints the code as 1, 31, 134, 177 and 255 rather than as a negative signed char.
  for (const char *t : {"\x01", "\x1f", "\x86", "\xb1", "\xff"})
    EXPECT_TRUE(same_points(drawn(t), question)) << int(static_cast<unsigned char>(t[0]));
  // The complex Roman table holds the national characters up to 177.
  EXPECT_FALSE(same_points(drawn("\x86", complx), drawn("?", complx)));
  // 0xb2 is 178, one past the last national character, so complx falls back to "?" there, while
  // 0x86 (134) has a glyph of its own.
  EXPECT_TRUE(same_points(drawn("\xb2", complx), drawn("?", complx)));
}

TEST_F(Chars, EveryFixedPitchCharacterAdvancesSixUnits) {
  // Slot 1, its italic form in slot 4 and the standard characters that the
  // script slot takes from slot 1: 6 units of 35 / 6 each, whatever the
  // strokes.
  std::vector<std::string> wrong;
  // Swallows whatever velini and velfin print, so only the measured widths are checked.
  StdoutCapture quiet;
  velini();
  for (int alpha : {1, 4, 5}) {
    // The slot is switched directly in the fields between measurements, with no reinitialisation.
    g_ivray.base_alpha = alpha;
    for (int c = 33; c <= 133; ++c) {
      // Slot 5 keeps its own glyphs for letters and for codes from 127 up, so only the characters
      // it takes from slot 1 are held to the fixed pitch.
      if (alpha == 5 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 127))
        continue;  // script letters have their own widths
      // Two characters at 6 units of 35 / 6 each measure 35 + 35 = 70.
      const char text[3] = {'0', static_cast<char>(c), '\0'};
      if (nlmess(text) != 70) wrong.push_back(std::to_string(alpha) + ":" + std::to_string(c));
    }
  }
  velfin();
  quiet.stop();
  // Gtest evaluates the streamed message only on failure, so wrong.front() is read only when wrong
  // holds at least one entry.
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " first " << wrong.front();
}

TEST_F(Chars, FixedSpacingCentresEachGlyphInItsCell) {
  StdoutCapture quiet;
  velini();
  complx();
  int proportional[2];
  const char *glyphs[2] = {"i", "W"};
  // Proportional widths first: "i" has to measure narrower than "W" for the fixed-spacing results
  // below to show anything.
  for (int i = 0; i < 2; ++i) proportional[i] = nlmess(glyphs[i]);
  EXPECT_LT(proportional[0], proportional[1]);
  g_ivray.fixed_spacing = 1;
  g_xvray.fix_space = 1.0f;  // cell 1.4 * 35 = 49
  EXPECT_EQ(nlmess("i"), 49);
  EXPECT_EQ(nlmess("W"), 49);
  // Each character takes one cell of 49 whatever its glyph, so two characters give 98 and three
  // give 147.
  EXPECT_EQ(nlmess("iW"), 98);
  EXPECT_EQ(nlmess("i W"), 147);  // the blank is a cell too
  velfin();
  quiet.stop();

  for (const char *g : glyphs) {
    SCOPED_TRACE(g);
    // Extent of the glyph drawn with proportional spacing; its right edge minus the start x 100 is
    // the glyph width w.
    const Extent free = extent(polylines(drawn(g, complx)));
    const Extent fixed = extent(polylines(gks_vectors([&] {
      complx();
      g_ivray.fixed_spacing = 1;
      g_xvray.fix_space = 1.0f;
      messag(g, 100, 100);
    })));
    // The glyph box [0, w] moves by (49 - w) / 2.
    const double w = free.x2 - 100.0;
    // Centring adds (49 - w) / 2, so the right edge lands at (49 - w) / 2 + w = (49 + w) / 2; for
    // w = 10 that is 29.5.
    EXPECT_NEAR(fixed.x2 - 100.0, (49.0 + w) / 2.0, 2e-3);
  }
}

// Slant and italic shear add up: slant 0.25 with italic cotangent 2 gives 0.25 + 1 / 2 = 0.75, and
// cotangent 1 alone shifts x by the full height.
TEST_F(Chars, SlantAndItalicShearWithHeight) {
  struct Case {
    int alpha;
    float slant, italic_cot;
    double factor;  // x moves by factor * height above the baseline
  };
  const Case cases[] = {
      {1, 0.5f, 3.732f, 0.5},
      {4, 0.0f, 3.732f, 1.0 / 3.732},
      {4, 0.0f, 1.0f, 1.0},
      {4, 0.25f, 2.0f, 0.75},
  };
  const auto upright = drawn("l");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.alpha);
    // Each case sets the slot, slant and cotangent inside its own run, so the earlier cases do not
    // carry over.
    const auto sheared = gks_vectors([&] {
      g_ivray.base_alpha = c.alpha;
      g_xvray.char_slant = c.slant;
      g_xvray.italic_cot = c.italic_cot;
      messag("l", 100, 100);
    });
    // Shearing only moves points, so the number of operations matches the upright glyph.
    ASSERT_EQ(sheared.size(), upright.size());
    for (size_t i = 0; i < upright.size(); ++i) {
      EXPECT_NEAR(sheared[i].y, upright[i].y, kTol);
      // The baseline is at y 135 and y grows downward, so 135 - y is the height of a point above
      // the baseline.
      EXPECT_NEAR(sheared[i].x, upright[i].x + c.factor * (135.0 - upright[i].y), 2e-3);
    }
  }
}

TEST_F(Chars, ScriptDigitAfterALetterGetsOneGap) {
  StdoutCapture quiet;
  velini();
  // Spacing 0.5 of the height 35 is 17.5, which comes out as 18.
  g_xvray.char_space = 0.5f;  // gaps of 18
  g_ivray.base_alpha = 5;
  const int a = nlmess("a");
  // One ordinary gap between the characters and one extra gap because a letter comes before the
  // digit: a + 18 + 18 + 35.
  EXPECT_EQ(nlmess("a1"), a + 18 + 18 + 35);
  // The second digit adds only the ordinary gap 18 and its width 35; the extra gap comes once,
  // after the letter.
  EXPECT_EQ(nlmess("a12"), a + 18 + 18 + 35 + 18 + 35);
  EXPECT_EQ(nlmess("1"), 35);  // no letter before: no extra gap
  velfin();
}

TEST_F(Chars, ScriptDigitsAreSlanted) {
  const auto upright = drawn("1");
  const auto script = gks_vectors([] {
    g_ivray.base_alpha = 5;
    messag("1", 100, 100);
  });
  ASSERT_EQ(script.size(), upright.size());
  for (size_t i = 0; i < upright.size(); ++i)
    EXPECT_NEAR(script[i].x, upright[i].x + (135.0 - upright[i].y) / 3.732, 2e-3);
}

// Point-in-polygon by the crossing rule.
bool inside(const Polyline &poly, double x, double y) {
  // The crossing rule: in toggles once for each edge that straddles the horizontal line through y
  // and meets it to the right of x; j trails i, so the first pair closes the polygon from the last
  // point to the first.
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt &a = poly[i], &b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

void split(const std::vector<Polyline> &lines, std::vector<Polyline> &spans,
           std::vector<Polyline> &contours) {
  // A polyline of exactly two points counts as a fill span and any other as a contour.
  for (const Polyline &l : lines) (l.size() == 2 ? spans : contours).push_back(l);
}

TEST_F(Chars, OutlineCharactersAreContoursUnlessFilled) {
  std::vector<Polyline> spans, contours;
  // Without shd_chars an outline font draws only contours, two for "o".
  split(polylines(drawn("o", helve)), spans, contours);
  EXPECT_TRUE(spans.empty());
  EXPECT_EQ(contours.size(), 2u);  // the outside and the counter
}

TEST_F(Chars, FillSpansAreVerticalAtAnyAngleAndSkipTheCounter) {
  // Angles past 90 and below 0 check that the fill stays vertical on the page after rotation.
  for (int a : {0, 30, 90, 145, 200, -60}) {
    SCOPED_TRACE(a);
    const auto lines = polylines(gks_vectors([&] {
      helve();
      height(200);
      g_ivray.shd_chars = 1;
      angle(a);
      messag("o", 1000, 1000);
    }));
    std::vector<Polyline> spans, contours;
    split(lines, spans, contours);
    ASSERT_EQ(contours.size(), 2u);
    ASSERT_GT(spans.size(), 20u);
    const Extent e0 = extent({contours[0]}), e1 = extent({contours[1]});
    // The outer contour is the one whose box has the larger width plus height.
    const bool first_outer = e0.x2 - e0.x1 + e0.y2 - e0.y1 > e1.x2 - e1.x1 + e1.y2 - e1.y1;
    const Polyline &outer = first_outer ? contours[0] : contours[1];
    const Polyline &counter = first_outer ? contours[1] : contours[0];
    for (const Polyline &s : spans) {
      EXPECT_NEAR(s[0].x, s[1].x, kTol);                                 // vertical on the page
      // Each span's x is a multiple of 2, the spacing of the fill lines.
      EXPECT_NEAR(s[0].x / 2.0, std::round(s[0].x / 2.0), 1e-3) << s[0].x;  // 2 units apart
      // Three points inside each span must lie within the outside contour and outside the counter,
      // so no span crosses the hole.
      for (double t : {0.25, 0.5, 0.75}) {
        const double y = s[0].y + t * (s[1].y - s[0].y);
        EXPECT_TRUE(inside(outer, s[0].x, y)) << s[0].x << " " << y;
        EXPECT_FALSE(inside(counter, s[0].x, y)) << s[0].x << " " << y;
      }
    }
  }
}

TEST_F(Chars, EveryOutlineGlyphFillsWithoutOverflow) {
  // Each outline font draws codes 33 to 133 with fill on, 20 per line on rows 150 apart: 101
  // characters make five full rows and one of a single character.
  for (void (*font)() : {helve, helves, helvet, serif}) {
    StdoutCapture quiet;
    velini();
    font();
    g_ivray.shd_chars = 1;
    height(100);
    std::string line;
    int row = 0;
    for (int c = 33; c <= 133; ++c) {
      line += static_cast<char>(c);
      if (line.size() == 20 || c == 133) {
        messag(line.c_str(), 50, 50 + 150 * row++);
        line.clear();
      }
    }
    // Read before velfin, while the run's warning count is still set; any fill overflow would
    // raise it.
    EXPECT_EQ(g_ivray.warn_count, 0);
    velfin();
    quiet.stop();
  }
}

// The picture of a PostScript run with a PostScript font set up in the
// fields: every character of the standard alphabet 70/140 of the size wide.
std::string postscript(const std::function<void()> &body) {
  StdoutCapture quiet;
  // metafl comes before velini, so the run writes the PostScript metafile named in
  // g_control.meta_name, which is read back after velfin.
  metafl("POST");
  velini();
  g_ivray.font_kind = 1;
  std::snprintf(g_fonts.font_name, sizeof g_fonts.font_name, "%s", "Times-Roman-German");
  // Every entry of the width table is set to 70, so all characters in the standard alphabet
  // measure alike.
  for (short &w : g_fonts.ps_width) w = 70;
  body();
  velfin();
  quiet.stop();
  return read_file(g_control.meta_name);
}

TEST_F(Chars, PostScriptCharactersAreCentredOnTheirCells) {
  // Size trunc(1.8571428 * 36 / 4) = 16, width 70 * 16 / 40 = 28, gap 3.6;
  // the output buffer drops the blanks that pad the numbers.
  const std::string land = postscript([] { messag("AB", 100, 100); });
  // 65 and 66 are the codes of "A" and "B"; each is written with its own position, so the two
  // records differ in one coordinate.
  EXPECT_NE(land.find("65 251 212 90 c "), std::string::npos) << land;
  EXPECT_NE(land.find("66 251 270 90 c "), std::string::npos) << land;

  const std::string portrait = postscript([] {
    g_ivray.page_orient = 2;
    messag("A", 100, 100);
    // Orientation is set back inside the body so that velfin runs with the default orientation.
    g_ivray.page_orient = 0;
  });
  EXPECT_NE(portrait.find("65 212 3647 0 c "), std::string::npos) << portrait;
}

TEST_F(Chars, PostScriptFontOnlyForTheStandardAlphabet) {
  const std::string greek = postscript([] {
    // Slot 2 is not the standard alphabet, so no character record " c " is written.
    g_ivray.base_alpha = 2;
    messag("AB", 100, 100);
  });
  EXPECT_EQ(greek.find(" c "), std::string::npos);
  const std::string turned = postscript([] {
    g_ivray.trf2d_init = 1;
    // Even an identity matrix counts: with the transformation turned on, the characters are drawn
    // as strokes instead of font records.
    g_scales.trf_a11 = g_scales.trf_a22 = 1.0f;
    messag("AB", 100, 100);
    g_ivray.trf2d_init = 0;
  });
  EXPECT_EQ(turned.find(" c "), std::string::npos);
}

TEST_F(Chars, MeasuringWritesNothingAndHeightSelectsTheFontAgain) {
  const std::string measured = postscript([] {
    // Two widths of 28 and a gap of 3.6, which comes out as 4.
    EXPECT_EQ(nlmess("AB"), 28 + 4 + 28);
    g_ivray.mixalf_on = 1;
    nlmess("A[B$");  // the exponent height is not written either
  });
  // Measuring writes neither character records nor a font selection to the file.
  EXPECT_EQ(measured.find(" c "), std::string::npos);
  EXPECT_EQ(measured.find(" font "), std::string::npos);

  const std::string sized = postscript([] { height(50); });
  // Calling height alone writes the font name and a font selection at the new size.
  EXPECT_NE(sized.find("(Times-Roman-German) "), std::string::npos) << sized;
  EXPECT_NE(sized.find(" 23 font "), std::string::npos) << sized;
}

}  // namespace
