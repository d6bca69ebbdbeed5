// Commands of the instruction alphabet inside texts: measured lengths,
// the lines, shifts and symbols they draw (read back from the GKSKOR
// metafile), their warnings, and that measuring changes nothing.
#include <cmath>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/inscmd.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "support/polylines.h"
#include "velkor.h"

using veltest::extent;
using veltest::Extent;
using veltest::gks_run;
using veltest::gks_vectors;
using veltest::GksOp;
using veltest::Polyline;
using veltest::polylines;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Inscmd : public VelkorTest {};

// Commands between { and } in every text after this call. The default font
// at height 36 advances 35 plot units per character without a gap.
void braces() { smxalf("INST", "{", "}", 1); }

TEST_F(Inscmd, MeasuredLengths) {
  struct Case {
    const char *text;
    int want;
  };
  const Case cases[] = {
      {"AB", 70},
      {"A{A2}B", 142},          // 2 heights along the baseline
      {"A{AX}B", 70},           // AX stays where it is
      {"{H2}A", 71},            // twice the height: (72 - 1) wide
      {"{h2}A", 71},            // lower case works alike
      {"{H}A", 21},             // 60 %: height 22
      {"{H2}{H-1}A", 35},       // back to once the starting height
      {"{H2}{HX}A", 35},        // and with X
      {"{Hx}A", 35},            // lower-case x as well
      {"A{T100}B", 135},        // tabulator from the start of the text
      {"AB{P1}CD{G1}E", 140},   // E overwrites D: the text ends at D
      {"AB{P1}CDE{G1}", 175},
      {"{F2}A", 105},           // two blanks first
      {"{S3}A", 71},            // the symbol is h wide, no gap here
      {"{K}AB", 78},            // fixed pitch 0.8: cells of 39.2
      {"{K}A{KX}B", 74},
      {"{W2}A", 70},            // twice as wide
      {"{Y1}AB", 106},          // a gap of one height after each character
      {"{Y1}A{YX}B", 106},      // the gap is taken at A; B has none
      {"{C3}A", 35},            // no gap in the default font: C moves nothing
      {"{E}A{R}B", 56},         // a small A then B at full size
      {"{Q}A", 35},             // unknown command: ignored
  };
  StdoutCapture quiet;
  velini();
  braces();
  for (const Case &c : cases) EXPECT_EQ(nlmess(c.text), c.want) << c.text;
  velfin();
}

TEST_F(Inscmd, TextsOfCommandsOnlyMeasureTheSameAfterAnyEarlierText) {
  StdoutCapture quiet;
  velini();
  braces();
  EXPECT_EQ(nlmess("{T500}"), 500);
  chaspc(3.0f);  // a wide gap in an earlier text
  EXPECT_EQ(nlmess("A"), 35);
  chaspc(0.0f);
  EXPECT_EQ(nlmess("{T500}"), 500);
  // The complex font's own gap of a quarter height ends the text earlier.
  complx();
  EXPECT_EQ(nlmess("{T500}"), 491);
  EXPECT_EQ(nlmess("A"), nlmess("A"));
  EXPECT_EQ(nlmess("{T500}"), 491);
  velfin();
}

TEST_F(Inscmd, WarningsNameTheCommand) {
  struct Case {
    const char *cmd;
    int warning;
    const char *text;
  };
  const Case cases[] = {
      {"T12.5", 45, "Instruction code: no integer value"},
      {"Q", 46, "Instruction code: unknown command"},
      {"Z70", 43, "Instruction code: incorrect parameter"},
      {"E5", 43, "Instruction code: incorrect parameter"},
      {"R1", 43, "Instruction code: incorrect parameter"},
      {"RX", 43, "Instruction code: incorrect parameter"},
      {"M7", 43, "Instruction code: incorrect parameter"},
      {"N256", 43, "Instruction code: incorrect parameter"},
      {"N-1", 43, "Instruction code: incorrect parameter"},
      {"S22", 43, "Instruction code: incorrect parameter"},
      {"H5X", 43, "Instruction code: incorrect parameter"},
      {"G21", 44, "Instruction code: incorrect tabulator index"},
      {"P0", 44, "Instruction code: incorrect tabulator index"},
      {"L25", 44, "Instruction code: incorrect tabulator index"},
      {"GX", 45, "Instruction code: no integer value"},
      {"C1.5", 45, "Instruction code: no integer value"},
  };
  for (const Case &c : cases) {
    StdoutCapture out;
    velini();
    const float slant = g_xvray.char_slant_w;
    const int before = g_ivray.warn_count;
    inscmd(c.cmd, static_cast<int>(std::string(c.cmd).size()));
    EXPECT_EQ(g_ivray.warn_count, before + 1) << c.cmd;
    EXPECT_EQ(g_xvray.char_slant_w, slant) << c.cmd;
    velfin();
    const std::string printed = out.stop();
    char number[8];
    std::snprintf(number, sizeof number, "%3d", c.warning);
    EXPECT_NE(printed.find(std::string("Warning ") + number + ": " + c.text), std::string::npos)
        << c.cmd << ": " << printed;
    EXPECT_NE(printed.find(c.cmd), std::string::npos) << printed;
  }
}

TEST_F(Inscmd, StateCommands) {
  StdoutCapture quiet;
  velini();
  g_ivray.msg_height = 36;
  g_ivray.text_height = 36;
  inscmd("Z0.3", 4);
  EXPECT_EQ(g_xvray.char_slant_w, 0.0f);
  inscmd("Z45", 3);
  EXPECT_NEAR(g_xvray.char_slant_w, 1.0f, 1e-6f);
  inscmd("Z-30", 4);
  EXPECT_NEAR(g_xvray.char_slant_w, -std::tan(30.0 * M_PI / 180.0), 1e-6);
  inscmd("U0.5", 4);
  EXPECT_FLOAT_EQ(g_xvray.txt_shift, 18.0f);
  inscmd("U0.5", 4);  // set, not added
  EXPECT_FLOAT_EQ(g_xvray.txt_shift, 18.0f);
  inscmd("E", 1);  // added, then the height shrinks
  EXPECT_FLOAT_EQ(g_xvray.txt_shift, 45.0f);
  EXPECT_EQ(g_ivray.text_height, 22);
  inscmd("D-1", 3);  // a value <= 0 takes the current height
  EXPECT_FLOAT_EQ(g_xvray.txt_shift, -22.0f);
  inscmd("R", 1);
  EXPECT_EQ(g_xvray.txt_shift, 0.0f);
  EXPECT_EQ(g_ivray.text_height, 36);
  inscmd("I", 1);
  EXPECT_FLOAT_EQ(g_xvray.txt_shift, -0.35f * 36.0f);
  inscmd("IX", 2);
  EXPECT_EQ(g_xvray.txt_shift, 0.0f);
  inscmd("O2", 2);
  EXPECT_FLOAT_EQ(g_xvray.txt_shift2, 72.0f);
  inscmd("M3", 2);
  EXPECT_EQ(g_ivray.msg_ret_alpha, 3);
  inscmd("MX", 2);
  EXPECT_EQ(g_ivray.msg_ret_alpha, g_ivray.base_alpha);
  // A parameter far beyond any range neither overflows nor wraps.
  inscmd("T9999999999999999999", 20);
  EXPECT_GT(g_xvray.txt_x, 0.0f);
  inscmd("H-9999999999999999999", 21);  // too high: warning 2, height kept
  EXPECT_EQ(g_ivray.text_height, 36);
  velfin();
}

// The polyline among lines that runs straight from a to b.
bool has_line(const std::vector<Polyline> &lines, double x1, double y1, double x2, double y2) {
  for (const Polyline &l : lines) {
    if (l.size() != 2) continue;
    if (std::fabs(l[0].x - x1) < 1e-3 && std::fabs(l[0].y - y1) < 1e-3 &&
        std::fabs(l[1].x - x2) < 1e-3 && std::fabs(l[1].y - y2) < 1e-3)
      return true;
  }
  return false;
}

TEST_F(Inscmd, LinesUnderThroughAndOver) {
  // The baseline of a text at (100, 100) lies at y 135; two characters end
  // at x 170.
  struct Case {
    const char *text;
    std::vector<std::vector<double>> want;  // x1 y1 x2 y2
  };
  const Case cases[] = {
      {"AB{P1}CD{L1}", {{170, 142, 240, 142}}},
      {"ABCD{L}", {{100, 142, 240, 142}}},  // from the start of the text
      {"AB{V}", {{100, 117, 170, 117}}},
      {"AB{J}", {{100, 142, 170, 142}, {100, 149, 170, 149}}},
      {"{U1}AB{L}", {{100, 106, 170, 106}}},  // the line follows the baseline
  };
  for (const Case &c : cases) {
    const auto lines = polylines(gks_vectors([&] {
      braces();
      messag(c.text, 100, 100);
    }));
    for (const auto &w : c.want)
      EXPECT_TRUE(has_line(lines, w[0], w[1], w[2], w[3]))
          << c.text << ": no line " << w[0] << "," << w[1] << " - " << w[2] << "," << w[3];
  }
}

TEST_F(Inscmd, ShiftsMoveTheGlyphs) {
  const Extent plain = extent(polylines(gks_vectors([] { messag("A", 100, 100); })));
  const Extent up = extent(polylines(gks_vectors([] {
    braces();
    messag("{U0.5}A", 100, 100);
  })));
  EXPECT_NEAR(up.y1, plain.y1 - 18.0, 1e-3);
  EXPECT_NEAR(up.y2, plain.y2 - 18.0, 1e-3);
  // An exponent: 60 % high, 0.75 h up, right after the first character.
  const auto exp = polylines(gks_vectors([] {
    braces();
    messag("A{E}B", 100, 100);
  }));
  const Extent b = extent(exp, 134.5, 1e9);
  EXPECT_NEAR(b.y2, 135.0 - 27.0, 1e-3);
  EXPECT_NEAR(b.y2 - b.y1, 21.0, 1e-3);
}

TEST_F(Inscmd, InlineSymbolIsCentredOnItsCell) {
  const Extent s = extent(polylines(gks_vectors([] {
    braces();
    messag("{S3}", 100, 100);
  })));
  EXPECT_NEAR((s.x1 + s.x2) / 2.0, 118.0, 0.6);
  EXPECT_NEAR((s.y1 + s.y2) / 2.0, 117.0, 0.6);
  EXPECT_NEAR(s.x2 - s.x1, 36.0, 1.0);
}

TEST_F(Inscmd, ColourChangesLastOneTextAndMeasuringSetsNone) {
  const auto colours = [](const std::vector<GksOp> &ops) {
    std::vector<int> c;
    for (const GksOp &op : ops)
      if (op.kind == GksOp::kColour) c.push_back(op.colour);
    return c;
  };
  const auto start = colours(gks_run([] {}));
  auto drawn = colours(gks_run([] {
    braces();
    messag("A{N3}B", 100, 100);
  }));
  ASSERT_EQ(drawn.size(), start.size() + 2);
  EXPECT_EQ(drawn[drawn.size() - 2], 3);
  EXPECT_EQ(drawn.back(), start.empty() ? 255 : start.back());
  std::vector<float> marks;
  const auto measured = colours(gks_run([&] {
    braces();
    messag("AB{P1}", 100, 100);
    marks.assign(std::begin(g_fonts.txt_marks), std::end(g_fonts.txt_marks));
    EXPECT_EQ(nlmess("{N3}A{P1}{S3}{H2}B{L}"), 35 + 36 + 71);
    EXPECT_EQ(g_ivray.text_height, 36);
    EXPECT_EQ(std::vector<float>(std::begin(g_fonts.txt_marks), std::end(g_fonts.txt_marks)),
              marks);
  }));
  EXPECT_EQ(measured, start);
}

TEST_F(Inscmd, MeasuringDrawsNothing) {
  EXPECT_TRUE(gks_vectors([] {
                braces();
                nlmess("AB{S3}{L}{J}{V}");
              }).empty());
}

}  // namespace
