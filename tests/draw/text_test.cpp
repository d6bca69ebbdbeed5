// Texts as a program writes them: placement, lengths, the out-of-page lines,
// justification, frames, exponents and indices, continuation, the national
// characters and the shift alphabets, read back from the GKSKOR metafile.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/frame.h"
#include "draw/inscmd.h"
#include "draw/text.h"
#include "draw/textshift.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "support/polylines.h"
#include "velkor.h"

using veltest::extent;
using veltest::Extent;
using veltest::gks_run;
using veltest::gks_vectors;
using veltest::GksOp;
using veltest::polylines;
using veltest::same_path;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Text : public VelkorTest {};

// Plot coordinates read back from the metafile are compared within this tolerance; the framed and
// rotated paths use 2e-3 instead.
constexpr double kTol = 1e-3;

// Everything a body prints between velini and velfin.
std::string printed(const std::function<void()> &body) {
  // The capture starts before velini and stops after velfin, so the returned string holds the
  // library's own opening and closing output as well as any warnings the body causes.
  StdoutCapture out;
  velini();
  body();
  velfin();
  return out.stop();
}

// At the default height 36, "A" placed at (100, 100) spans y 100 to 135, so the baseline lies at
// 100 + 36 - 1. Its 35-wide cell keeps x within 100..135.
TEST_F(Text, MessagPutsTheBaselineHMinusOneBelowTheCorner) {
  const auto lines = polylines(gks_vectors([] { messag("A", 100, 100); }));
  ASSERT_FALSE(lines.empty());
  const Extent e = extent(lines);
  EXPECT_NEAR(e.y1, 100.0, kTol);  // cap tops
  EXPECT_NEAR(e.y2, 135.0, kTol);  // baseline
  EXPECT_GE(e.x1, 100.0);
  EXPECT_LE(e.x2, 135.0);
}

// Each character here is 35 wide. Leading blanks count and trailing ones do not: " A" is 70, "A "
// is 35, and blanks alone give 0. char_space is a fraction of the height added between characters,
// so "AB" at 0.5 is 35 + 18 + 35 = 88, while a single "A" gets nothing added.
TEST_F(Text, NlmessLengths) {
  struct Case {
    const char *text;
    float char_space;
    int want;
  };
  const Case cases[] = {
      {"HELLO", 0.0f, 175}, {" A", 0.0f, 70}, {"A ", 0.0f, 35}, {"", 0.0f, 0},
      {"   ", 0.0f, 0},     {"AB", 0.5f, 88}, {"A", 0.5f, 35},
  };
  StdoutCapture quiet;
  velini();
  for (const Case &c : cases) {
    g_xvray.char_space = c.char_space;
    EXPECT_EQ(nlmess(c.text), c.want) << '"' << c.text << '"';
  }
  velfin();
}

// Both the start (3000, 100) and the end (3000 + 175, 100 + 35) lie off the page, so two warnings
// are counted and both lines must appear exactly as written.
TEST_F(Text, OutOfPageLinesAreExact) {
  const std::string out = printed([] {
    const int before = g_ivray.warn_count;
    messag("Hello", 3000, 100);
    EXPECT_EQ(g_ivray.warn_count, before + 2);
  });
  EXPECT_NE(out.find(" <<<< Warning: Startpoint ( 3000/  100) in MESSAG out of page - (Hello).\n"
                     " <<<< Warning: Endpoint   ( 3175/  135) in MESSAG out of page - (Hello).\n"),
            std::string::npos)
      << out;
}

// Start and end are checked separately. "Hello" is 175 wide and 35 deep, so 2900 fails only at its
// end and 2080 only at its baseline. origin_x shifts both: -200 pulls 2900 back onto the page, and
// 30 pushes 2950 wholly off it.
TEST_F(Text, PageChecksOfStartAndEnd) {
  struct Case {
    int nx, ny;
    int origin_x;
    bool start, end;
  };
  const Case cases[] = {
      {100, 100, 0, false, false},  {2900, 100, 0, false, true}, {-10, 100, 0, true, false},
      {100, -50, 0, true, true},    {100, 2080, 0, false, true}, {2900, 100, -200, false, false},
      {2950, 100, 30, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.nx) + ", " + std::to_string(c.ny));
    const std::string out = printed([&] {
      g_ivray.origin_x = c.origin_x;
      messag("Hello", c.nx, c.ny);
    });
    EXPECT_EQ(out.find("Startpoint") != std::string::npos, c.start) << out;
    EXPECT_EQ(out.find("Endpoint") != std::string::npos, c.end) << out;
  }
}

TEST_F(Text, NoPageCheckForContinuationsContourLabelsOrSilence) {
  const std::string out = printed([] {
    messag("Hello", 2900, 100);  // ends out of page: one line
    // The 999/999 pair continues after the previous text instead of placing it, so no check is
    // made. con_lab_active also skips the check. msg_unit 0 still counts both warnings but prints
    // neither, which leaves exactly one MESSAG line.
    const int before = g_ivray.warn_count;
    messag("Hello", 999, 999);  // continues further out: no check
    EXPECT_EQ(g_ivray.warn_count, before);
    g_ivray.con_lab_active = 1;
    messag("Hello", 3000, 100);
    EXPECT_EQ(g_ivray.warn_count, before);
    g_ivray.con_lab_active = 0;
    g_ivray.msg_unit = 0;  // counted, not printed
    messag("Hello", 3000, 100);
    EXPECT_EQ(g_ivray.warn_count, before + 2);
    g_ivray.msg_unit = 6;
  });
  // Counts every occurrence of MESSAG in the output; only the first call may have printed one.
  size_t lines = 0;
  for (size_t p = out.find("MESSAG"); p != std::string::npos; p = out.find("MESSAG", p + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << out;
}

// Empty and blank texts are dropped before any page check, even at (5000, 5000), and leave no
// vectors in the metafile.
TEST_F(Text, EmptyAndBlankTextsDrawNothingAndStayQuiet) {
  const std::string out = printed([] {
    messag("", 5000, 5000);
    messag("    ", 5000, 5000);
    EXPECT_EQ(g_ivray.warn_count, 0);
  });
  EXPECT_EQ(out.find("MESSAG"), std::string::npos);
  EXPECT_TRUE(gks_vectors([] { messag("  ", 100, 100); }).empty());
}

TEST_F(Text, JustificationMovesTheStart) {
  struct Case {
    int just, angle;
    double x0, y0;  // start of the baseline
  };
  // HELLO is 175 wide. Centring (1) starts at 500 - 87.5, rounded to 413; right justification (2)
  // starts at 500 - 175 = 325. At 90 degrees the shift runs along y, giving 588 and 675, and at
  // 180 degrees it runs the other way to x 675. The baseline offset of 35 goes into the other
  // coordinate: 535, or 465 at 180 degrees.
  const Case cases[] = {
      {0, 0, 500, 535},   {1, 0, 413, 535},   {2, 0, 325, 535},
      {0, 90, 535, 500},  {1, 90, 535, 588},  {2, 90, 535, 675},
      {2, 180, 675, 465},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.just) + " at " + std::to_string(c.angle));
    gks_run([&] {
      g_ivray.text_just = c.just;
      angle(c.angle);
      messag("HELLO", 500, 500);
      EXPECT_NEAR(g_xvray.txt_x0, c.x0, kTol);
      EXPECT_NEAR(g_xvray.txt_y0, c.y0, kTol);
    });
  }
}

// Right-justified text at 500 must give the same operation list as plain text at 325, so the
// measuring pass used for justification adds no vectors and no colour records.
TEST_F(Text, JustificationMeasuresWithoutDrawingOrColour) {
  const auto plain = gks_run([] { messag("HELLO", 325, 500); });
  const auto right = gks_run([] {
    g_ivray.text_just = 2;
    messag("HELLO", 500, 500);
  });
  ASSERT_EQ(plain.size(), right.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(plain[i].kind, right[i].kind);
    EXPECT_NEAR(plain[i].x, right[i].x, kTol);
    EXPECT_NEAR(plain[i].y, right[i].y, kTol);
  }
}

// The last closed rectangle drawn: the frame.
std::vector<veltest::Step> frame_steps(int x1, int y1, int x2, int y2) {
  // Five steps: a move to the first corner, then four draws round and back to it.
  return {{'M', double(x1), double(y1)},
          {'D', double(x2), double(y1)},
          {'D', double(x2), double(y2)},
          {'D', double(x1), double(y2)},
          {'D', double(x1), double(y1)}};
}

TEST_F(Text, FramesAroundTexts) {
  struct Case {
    const char *text;
    int thick, angle;
    std::vector<std::vector<veltest::Step>> rects;  // the last rectangles, in order
  };
  // The frame lies 9 units, a quarter of the height 36, outside the text box. HELLO at 500 covers
  // 500..674 by 500..535, so thickness 1 gives 491..683 by 491..544. Thickness 2 adds a rectangle
  // one unit further out, and -2 one unit further in. With an exponent, H plus 28 ends at 571 and
  // the top rises to 476, or 462 with an index too. At 90 degrees the same box is drawn running
  // down from y 509.
  const Case cases[] = {
      {"HELLO", 1, 0, {frame_steps(491, 491, 683, 544)}},
      {"HELLO", 2, 0, {frame_steps(491, 491, 683, 544), frame_steps(490, 490, 684, 545)}},
      {"HELLO", -2, 0, {frame_steps(491, 491, 683, 544), frame_steps(492, 492, 682, 543)}},
      {"H[2$", 1, 0, {frame_steps(491, 476, 571, 543)}},
      {"H]2$", 1, 0, {frame_steps(491, 476, 571, 543)}},
      {"H[2$]3$", 1, 0, {frame_steps(491, 462, 599, 543)}},
      {"HELLO",
       1,
       90,
       {{{'M', 491, 509}, {'D', 491, 317}, {'D', 544, 317}, {'D', 544, 509}, {'D', 491, 509}}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.thick));
    const auto v = gks_vectors([&] {
      g_ivray.mixalf_on = 1;
      g_ivray.msg_frame = c.thick;
      angle(c.angle);
      messag(c.text, 500, 500);
      // Height changes made for the exponents are undone by the time messag returns.
      EXPECT_EQ(g_ivray.text_height, 36);
    });
    // Only the last 5 * rects operations are compared, because the text's own vectors come first.
    const size_t n = 5 * c.rects.size();
    ASSERT_GE(v.size(), n);
    const std::vector<GksOp> tail(v.end() - static_cast<long>(n), v.end());
    std::vector<veltest::Step> want;
    for (const auto &r : c.rects) want.insert(want.end(), r.begin(), r.end());
    EXPECT_TRUE(same_path(tail, want, 2e-3));
  }
}

TEST_F(Text, ContinuedTextsKeepTheirPlaceAndFrameWhereTheyAre) {
  const auto lines = polylines(gks_vectors([] {
    g_ivray.text_just = 2;
    messag("AB", 100, 100);  // right-justified: 30 .. 100
    messag("C", 999, 999);   // not justified again: 100 .. 135
    g_ivray.text_just = 0;
    g_ivray.msg_frame = 1;
    messag("D", 999, 999);  // framed where it stands: corner (135, 100)
  }));
  // A of "AB" lies in 30..65 and C in 100..135 with baseline 135. The continuation starts where
  // the right-justified text ended and is not shifted again.
  EXPECT_FALSE(extent(lines, 30, 65).empty());
  const Extent c = extent(lines, 100, 135);
  ASSERT_FALSE(c.empty());
  EXPECT_NEAR(c.y2, 135, kTol);
  ASSERT_FALSE(lines.empty());
  // The frame is the last polyline, around D at its continued corner, 9 units out on every side:
  // from 100 - 9 at the top to 100 + 35 + 9 at the bottom.
  const veltest::Polyline &frame = lines.back();
  ASSERT_EQ(frame.size(), 5u);
  EXPECT_NEAR(frame[0].x, 126, kTol);  // 135 - 9
  EXPECT_NEAR(frame[0].y, 91, kTol);
  EXPECT_NEAR(frame[2].x, 126 + 52, kTol);  // width 35 + 18
  EXPECT_NEAR(frame[2].y, 91 + 53, kTol);
}

TEST_F(Text, LongTextsAreCut) {
  StdoutCapture quiet;
  velini();
  const std::string text(300, 'A');
  const int len = nlmess(text.c_str());
  velfin();
  quiet.stop();
  // Only the first 256 of the 300 characters are measured, each 35 wide.
  EXPECT_EQ(len, 256 * 35);
}

TEST_F(Text, ExponentsAndIndicesShiftAndShrink) {
  struct Cell {
    double xa, xb;     // the character's cell
    double top, base;  // its cap tops and baseline
  };
  struct Case {
    const char *text;
    std::vector<Cell> cells;
  };
  // [ opens an exponent, ] opens an index, and $ ends them. From the cells: an exponent character
  // is 28 wide and 28 high with its top raised to 85.4, and a second level is 22 by 22 with its
  // top at 74. An index drops the top to 124.4. After $ the next H is back at full size on the
  // 100..135 line.
  const Case cases[] = {
      {"H[H$H", {{100, 135, 100, 135}, {135, 163, 85.4, 113.4}, {163, 198, 100, 135}}},
      {"H]H$H", {{135, 163, 124.4, 152.4}, {163, 198, 100, 135}}},
      {"H[H[H$H", {{135, 163, 85.4, 113.4}, {163, 185, 74, 96}, {185, 220, 100, 135}}},
      {"H]H]H$H", {{163, 185, 144.2, 166.2}, {185, 220, 100, 135}}},
      {"H[H]H$H", {{163, 185, 105.2, 127.2}, {185, 220, 100, 135}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const auto lines = polylines(gks_vectors([&] {
      g_ivray.mixalf_on = 1;
      messag(c.text, 100, 100);
      EXPECT_EQ(g_ivray.text_height, 36);
    }));
    for (const Cell &cell : c.cells) {
      const Extent e = extent(lines, cell.xa, cell.xb);
      ASSERT_FALSE(e.empty()) << cell.xa;
      EXPECT_NEAR(e.y1, cell.top, kTol) << cell.xa;
      EXPECT_NEAR(e.y2, cell.base, kTol) << cell.xa;
    }
  }
}

TEST_F(Text, NlmessOfExponentsMeasuresSmallCharactersWithoutRaise) {
  StdoutCapture quiet;
  velini();
  g_ivray.mixalf_on = 1;
  // Widths are taken without the raise: 35 + 28 + 35 = 98, and a second index level is 22 wide.
  // With mixalf_on 0, [, $ and ] count like letters, so the five characters give 5 * 35.
  EXPECT_EQ(nlmess("H[H$H"), 98);
  EXPECT_EQ(nlmess("H]H]H"), 35 + 28 + 22);
  g_ivray.mixalf_on = 0;  // the control characters are characters
  EXPECT_EQ(nlmess("H[H$H"), 175);
  velfin();
}

// nlmess on a text with exponents must leave colour, height, text position and msg_busy as they
// were and emit no vectors. The empty run supplies whatever colour records the fixture itself
// writes, so the measured run may have exactly two more, one from each setclr.
TEST_F(Text, MeasuringDrawsNothingAndKeepsTheColour) {
  const auto empty = gks_run([] {});
  const auto measured = gks_run([] {
    g_ivray.mixalf_on = 1;
    const int initial = g_ivray.cur_color;
    setclr(3);
    g_xvray.txt_x = 700.0f;
    g_xvray.txt_y = 800.0f;
    // H[H gives 35 + 28; $ restores full size, and H]x adds another 35 + 28.
    EXPECT_EQ(nlmess("H[H$H]x"), 35 + 28 + 35 + 28);
    EXPECT_EQ(g_ivray.cur_color, 3);
    EXPECT_EQ(g_ivray.text_height, 36);
    EXPECT_EQ(g_xvray.txt_x, 700.0f);
    EXPECT_EQ(g_xvray.txt_y, 800.0f);
    EXPECT_EQ(g_ivray.msg_busy, 0);
    setclr(initial);  // back, so that only the two calls of the body show
  });
  size_t vectors = 0, colours = 0;
  for (const GksOp &op : measured) {
    vectors += op.kind == GksOp::kMove || op.kind == GksOp::kDraw;
    colours += op.kind == GksOp::kColour;
  }
  EXPECT_EQ(vectors, 0u);
  size_t colours_before = 0;
  for (const GksOp &op : empty) colours_before += op.kind == GksOp::kColour;
  EXPECT_EQ(colours, colours_before + 2);  // only the two setclr calls of the body
}

TEST_F(Text, ContinuationAndRotation) {
  const auto lines = polylines(gks_vectors([] {
    messag("AB", 100, 100);
    messag("C", 999, 999);  // right after B
    angle(90);
    messag("A", 1000, 1000);
  }));
  // C continues after AB and falls in 170..205 on baseline 135.
  const Extent c = extent(lines, 170, 205);
  ASSERT_FALSE(c.empty());
  EXPECT_NEAR(c.y2, 135, kTol);
  // Turned by 90 degrees: the text runs upwards, the baseline at x 1035.
  const Extent a = extent(lines, 900, 1100);
  // The turned A spans y from 1000 - 35/6 down to 1000 - 35 * 5/6 inside its 35-wide cell.
  EXPECT_NEAR(a.x2, 1035, kTol);
  EXPECT_NEAR(a.x1, 1000, kTol);
  EXPECT_NEAR(a.y2, 1000 - 35.0 / 6.0, 2e-3);
  EXPECT_NEAR(a.y1, 1000 - 35.0 * 5.0 / 6.0, 2e-3);
}

// dtext takes its coordinates as a position, so 999/999 does not continue: the A spans 999..1034.
// The 50-high A turned by 90 degrees reaches x 2000 + 50 - 1. Afterwards angle 0, height 36 and
// the cosine are as they were before the calls.
TEST_F(Text, DtextNeverContinuesAndRestoresAngleAndHeight) {
  const auto lines = polylines(gks_vectors([] {
    dtext("A", 999, 999, 0, 36);
    dtext("A", 2000, 500, 90, 50);
    EXPECT_EQ(g_ivray.text_angle, 0);
    EXPECT_EQ(g_ivray.text_height, 36);
    EXPECT_FLOAT_EQ(g_xvray.txt_cos, 1.0f);
  }));
  const Extent a = extent(lines, 1000, 1100);
  EXPECT_NEAR(a.y1, 999, kTol);
  EXPECT_NEAR(a.y2, 1034, kTol);
  const Extent b = extent(lines, 1900, 2100);
  EXPECT_NEAR(b.x2, 2049, kTol);  // a 50-high A turned upwards
}

TEST_F(Text, HeightAndAngleChecks) {
  const std::string out = printed([] {
    // 0 and 10001 warn and keep 36; 10000 is stored and clears alpha_loaded. angle(30) stores its
    // sine, 0.5.
    height(0);
    height(10001);
    EXPECT_EQ(g_ivray.text_height, 36);
    g_ivray.alpha_loaded = 1;
    height(10000);
    EXPECT_EQ(g_ivray.text_height, 10000);
    EXPECT_EQ(g_ivray.alpha_loaded, 0);
    angle(30);
    EXPECT_EQ(g_ivray.text_angle, 30);
    EXPECT_NEAR(g_xvray.txt_sin, 0.5, 1e-6);
  });
  EXPECT_NE(out.find(" <<<< Warning   2: Incorrect parameter in height!   (   0)\n"),
            std::string::npos);
  EXPECT_NE(out.find(" <<<< Warning   2: Incorrect parameter in height!   (10001)\n"),
            std::string::npos);

  // After velfin: height stores nothing, angle warns and stores.
  StdoutCapture late;
  height(50);
  angle(45);
  const std::string l = late.stop();
  EXPECT_EQ(g_ivray.text_height, 10000);
  EXPECT_EQ(g_ivray.text_angle, 45);
  EXPECT_NE(l.find("Incorrect level in height!"), std::string::npos) << l;
  EXPECT_NE(l.find("Incorrect level in angle!"), std::string::npos) << l;
}

TEST_F(Text, LevelChecksOfTheWriters) {
  StdoutCapture out;
  // messag before velini reports level 0; rlmess after velini reports level 1, because no axis
  // system has been set up.
  messag("A", 100, 100);
  velini();
  rlmess("A", 1.0f, 1.0f);  // no axis system
  velfin();
  const std::string s = out.stop();
  EXPECT_NE(s.find("Incorrect level in messag!   (   0)"), std::string::npos) << s;
  EXPECT_NE(s.find("Incorrect level in rlmess!   (   1)"), std::string::npos) << s;
}

// A linear axis system set up in the fields: x 1 at 300, y 2 at 800.
void axis_system() {
  // With level 2 and these fields, x = 1 maps to 200 + 1 * 100 = 300 and y = 2 to 1000 - 2 * 100 =
  // 800, the point used by the direct messag call below.
  g_ivray.level = 2;
  g_xvray.ax_x_lo = 0.0f;
  g_xvray.ax_x_fac = 100.0f;
  g_xvray.ax_x_org = 200.0f;
  g_xvray.ax_y_lo = 0.0f;
  g_xvray.ax_y_fac = 100.0f;
  g_xvray.ax_y_org = 1000.0f;
}

// A is placed through the axis conversion. 999.05/998.95 is still taken as the continuation pair,
// so B follows A. The NaN coordinate draws nothing, which leaves exactly the polylines of
// messag("AB", 300, 800).
TEST_F(Text, RlmessConvertsOrContinues) {
  const auto lines = polylines(gks_vectors([] {
    axis_system();
    rlmess("A", 1.0f, 2.0f);
    rlmess("B", 999.05f, 998.95f);
    rlmess("C", std::nanf(""), 2.0f);
    g_ivray.level = 1;
  }));
  const auto direct = polylines(gks_vectors([] { messag("AB", 300, 800); }));
  ASSERT_EQ(lines.size(), direct.size());  // A and B, where messag puts them
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), direct[i].size());
    for (size_t j = 0; j < lines[i].size(); ++j) {
      EXPECT_NEAR(lines[i][j].x, direct[i][j].x, kTol);
      EXPECT_NEAR(lines[i][j].y, direct[i][j].y, kTol);
    }
  }
}

TEST_F(Text, NationalCharacterShift) {
  struct Case {
    const char *escapes;  // GERM..CIRC, blank = none
    const char *text;
    const char *want;
    bool warns;
  };
  // An escape followed by a known letter becomes one code. An unknown letter keeps both characters
  // and warns, and an escape at the end stays as it is. Trailing blanks after a conversion are
  // dropped. When two slots hold the same character the later slot is used, and a non-ASCII escape
  // character works like any other.
  const Case cases[] = {
      {"\\      ", "\\a", "\x82", false},
      {"\\      ", "x\\Ay", "x\x7Fy", false},
      {"\\      ", "\\z", "\\z", true},
      {"\\      ", "ab\\", "ab\\", false},
      {"\\      ", "\\o  ", "\x83", false},
      {"      ^", "^e^U", "\xAE\xAC", false},
      {"\\   \\  ", "\\a", "\x99", false},  // the last equal escape (ACUT) counts
      {"\xE9      ", "\xE9u\xE9", "\x84\xE9", false},
      {"  ~    ", "~n~N", "\x8D\x8C", false},
  };
  StdoutCapture out;
  velini();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    g_ivray.eu_shift = 1;
    // The seven characters of escapes fill shift_char in order; a blank slot is stored as '\0',
    // switching that slot off.
    for (int e = 0; e < 7; ++e) g_fonts.shift_char[e] = c.escapes[e] == ' ' ? '\0' : c.escapes[e];
    char buf[32];
    // strsft changes the text in place, so each case is copied into a writable buffer first.
    std::strcpy(buf, c.text);
    const int before = g_ivray.warn_count;
    strsft(buf);
    EXPECT_STREQ(buf, c.want);
    EXPECT_EQ(g_ivray.warn_count, before + (c.warns ? 1 : 0));
  }
  // With eu_shift 0 the escapes are ignored and the text, blanks included, comes back unchanged.
  g_ivray.eu_shift = 0;
  char same[] = "\\a  ";
  strsft(same);
  EXPECT_STREQ(same, "\\a  ");
  velfin();
  const std::string s = out.stop();
  // The warning is matched in two pieces around the routine name; the parameter field holds the
  // rejected character z.
  EXPECT_NE(s.find(" <<<< Warning  18: Incorrect character after the eushft operator in "),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("!   (z)\n"),
            std::string::npos)
      << s;
}

// Drawing the shifted text must give the same path as drawing its code directly, and that path
// must differ in length from the one drawn for ?.
TEST_F(Text, ShiftedLettersAreDrawnAsTheirCodes) {
  const auto shifted = gks_vectors([] {
    g_ivray.eu_shift = 1;
    g_fonts.shift_char[0] = '\\';
    messag("\\a", 100, 100);
  });
  const auto direct = gks_vectors([] { messag("\x82", 100, 100); });
  const auto question = gks_vectors([] { messag("?", 100, 100); });
  EXPECT_TRUE(same_path(shifted, [&] {
    std::vector<veltest::Step> s;
    for (const GksOp &op : direct) s.push_back({op.kind == GksOp::kMove ? 'M' : 'D', op.x, op.y});
    return s;
  }()));
  EXPECT_NE(direct.size(), question.size());
}

TEST_F(Text, ShiftAlphabetsSwitchAndReturn) {
  StdoutCapture quiet;
  velini();
  // Slot 0 makes { switch to alphabet 2 and } switch back. The switch characters take no width, an
  // unclosed switch stays in alphabet 2 to the end of the text, and base_alpha 2 gives the same
  // widths as the switch.
  g_ivray.smxalf_on = 1;
  g_fonts.mix_alph[0] = 2;  // Greek between { and }
  g_fonts.mix_start[0] = '{';
  g_fonts.mix_end[0] = '}';
  const int shifted = nlmess("{A}B");
  const int unended = nlmess("{AB");
  g_ivray.base_alpha = 2;
  const int greek_a = nlmess("A");
  const int greek_ab = nlmess("AB");
  velfin();
  quiet.stop();
  EXPECT_EQ(shifted, greek_a + 35);  // the shift characters take no room
  EXPECT_EQ(unended, greek_ab);
  EXPECT_LT(greek_a, 35);  // Greek glyphs have their own widths

  // Drawn, {G} matches G in base alphabet 2 point by point in x, and differs from the roman G in
  // operation count.
  const auto greek = gks_vectors([] {
    g_ivray.smxalf_on = 1;
    g_fonts.mix_alph[0] = 2;
    g_fonts.mix_start[0] = '{';
    g_fonts.mix_end[0] = '}';
    messag("{G}", 100, 100);
  });
  const auto slot2 = gks_vectors([] {
    g_ivray.base_alpha = 2;
    messag("G", 100, 100);
  });
  const auto roman = gks_vectors([] { messag("G", 100, 100); });
  ASSERT_EQ(greek.size(), slot2.size());
  for (size_t i = 0; i < greek.size(); ++i) EXPECT_NEAR(greek[i].x, slot2[i].x, kTol);
  EXPECT_NE(greek.size(), roman.size());
}

// Commands gathered by the hook below; the list is cleared before each case.
std::vector<std::string> commands;
// Stands in for inscmd through inscmd_hook. Each command arrives with a length, which must equal
// its strlen.
void collect_command(const char *cmd, int len) {
  EXPECT_EQ(static_cast<int>(std::strlen(cmd)), len);
  commands.emplace_back(cmd, len);
}

TEST_F(Text, InstructionSequencesAreSplitIntoCommands) {
  struct Case {
    const char *text;
    std::vector<std::string> want;
  };
  // From the cases: blanks inside a sequence are dropped, and letters keep their case. Digits
  // before the first letter are discarded, and each letter starts a new command. Text between
  // sequences is not a command. A command is kept to 20 characters ending with its last one, and
  // an empty sequence yields none.
  const Case cases[] = {
      {"<H50C3>", {"H50", "C3"}},
      {"<h 5 0>", {"h50"}},
      {"<12H3>", {"H3"}},
      {"<HX>A<W1.5-K>", {"HX", "W1.5-", "K"}},
      {"<H1234567890123456789012345>", {"H1234567890123456785"}},
      {"<>", {}},
  };
  StdoutCapture quiet;
  velini();
  g_ivray.smxalf_on = 1;
  g_fonts.mix_alph[3] = 7;  // the instruction alphabet between < and >
  g_fonts.mix_start[3] = '<';
  g_fonts.mix_end[3] = '>';
  inscmd_hook = collect_command;
  for (const Case &c : cases) {
    commands.clear();
    nlmess(c.text);
    EXPECT_EQ(commands, c.want) << c.text;
  }
  // The library's own handler is put back before the width check. A and B give 35 + 35, and the
  // consumed sequence adds nothing.
  inscmd_hook = inscmd;
  EXPECT_EQ(nlmess("A<P5>B"), 70);  // the sequence is consumed
  velfin();
}

// Instruction text between < and > produces no vectors at all.
TEST_F(Text, InstructionCharactersDrawNothing) {
  EXPECT_TRUE(gks_vectors([] {
                g_ivray.smxalf_on = 1;
                g_fonts.mix_alph[0] = 7;
                g_fonts.mix_start[0] = '<';
                g_fonts.mix_end[0] = '>';
                messag("<H5 P2>", 100, 100);
              }).empty());
}

// dsblnk removes blanks from the first n characters in place and returns the new length. With n 3
// only "a b" is looked at, leaving "ab", and an n beyond the terminator stops at the terminator.
TEST_F(Text, DsblnkRemovesBlanks) {
  struct Case {
    const char *in;
    int n;
    const char *want;
  };
  const Case cases[] = {
      {"a b c", 5, "abc"},
      {"  ", 2, ""},
      {"abc", 3, "abc"},
      {"a b c", 3, "ab"},
      {"PD     123,      45;", 20, "PD123,45;"},
      {"ab", 10, "ab"},
  };
  for (const Case &c : cases) {
    char buf[32];
    std::strcpy(buf, c.in);
    EXPECT_EQ(dsblnk(buf, c.n), static_cast<int>(std::strlen(c.want))) << c.in;
    EXPECT_STREQ(buf, c.want);
  }
}

// dframe(100, 200, 50, 20) draws x 100..149 and y 200..219, counting width and height inclusively.
// Both origins shift it by 10, and an angle of 0.0005 is drawn as 0. Thickness -2 adds an inner
// rectangle one unit in, 90 degrees turns the rectangle upward from y 200, and thickness 0 draws
// nothing.
TEST_F(Text, DframeRectangles) {
  struct Case {
    int thick;
    float a;
    int origin;
    std::vector<veltest::Step> want;
  };
  const Case cases[] = {
      {1, 0.0f, 0, frame_steps(100, 200, 149, 219)},
      {1, 0.0f, 10, frame_steps(110, 210, 159, 229)},
      {1, 0.0005f, 0, frame_steps(100, 200, 149, 219)},
      {-2, 0.0f, 0, [] {
         auto a = frame_steps(100, 200, 149, 219);
         auto b = frame_steps(101, 201, 148, 218);
         a.insert(a.end(), b.begin(), b.end());
         return a;
       }()},
      {1, 90.0f, 0,
       {{'M', 100, 200}, {'D', 100, 151}, {'D', 119, 151}, {'D', 119, 200}, {'D', 100, 200}}},
      {0, 0.0f, 0, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.thick);
    const auto v = gks_vectors([&] {
      g_ivray.origin_x = g_ivray.origin_y = c.origin;
      dframe(100, 200, 50, 20, c.thick, c.a);
    });
    EXPECT_TRUE(same_path(v, c.want, 2e-3));
  }
}

}  // namespace
