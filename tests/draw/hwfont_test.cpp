// Device fonts: psfont's selection in the PostScript file, its width tables
// checked against the fonts Ghostscript renders, every byte of text and
// every font name kept inside the file's syntax, the national letters read
// back from a PDF, and the warnings of the other devices.
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/psfont_widths.h"
#include "support/fixture.h"
#include "support/shell.h"
#include "velkor.h"

using veltest::read_file;
using veltest::shell;
using veltest::Shell;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// Every standard name and its width table (0: fixed pitch).
struct Font {
  const char *name;
  int table;
};
const Font kFonts[] = {
    {"Times-Roman", 1}, {"Times-Bold", 2}, {"Times-Italic", 3}, {"Times-BoldItalic", 4},
    {"Helvetica", 5}, {"Helvetica-Bold", 6}, {"Helvetica-Oblique", 5},
    {"Helvetica-BoldOblique", 6}, {"Helvetica-Narrow", 7}, {"Helvetica-Narrow-Bold", 8},
    {"Helvetica-Narrow-Oblique", 7}, {"Helvetica-Narrow-BoldOblique", 8},
    {"NewCenturySchlbk-Roman", 9}, {"NewCenturySchlbk-Italic", 10},
    {"NewCenturySchlbk-Bold", 11}, {"NewCenturySchlbk-BoldItalic", 12},
    {"ZapfChancery-MediumItalic", 13}, {"ZapfDingbats", 14}, {"Courier", 0},
    {"Courier-Bold", 0}, {"Courier-Oblique", 0}, {"Courier-BoldOblique", 0},
    {"AvantGarde-Book", 15}, {"AvantGarde-Demi", 16}, {"AvantGarde-BookOblique", 15},
    {"AvantGarde-DemiOblique", 16}, {"Bookman-Light", 22}, {"Bookman-LightItalic", 23},
    {"Bookman-Demi", 24}, {"Bookman-DemiItalic", 25}, {"Palatino-Roman", 17},
    {"Palatino-Italic", 18}, {"Palatino-Bold", 19}, {"Palatino-BoldItalic", 20},
    {"Symbol", 21},
};

// The file with its tokens joined by single blanks.
std::string tokens(const std::string &file) {
  std::istringstream in(file);
  std::string t, out;
  while (in >> t) out += t + ' ';
  return out;
}

int count(const std::string &s, const std::string &what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

class Hwfont : public VelkorTest {
 protected:
  std::string path() const { return dir_ + "/velkor.psc"; }
  // Ends the run; Ghostscript renders the file without a word on standard
  // error.
  std::string finish() {
    velfin();
    const Shell gs = shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + path() + "'");
    EXPECT_EQ(gs.status, 0);
    EXPECT_EQ(gs.err, "");
    return read_file(path());
  }
};

TEST_F(Hwfont, PsfontWritesTheReEncodedSelection) {
  StdoutCapture quiet;
  metafl("POST");
  velini();
  psfont("times-roman");  // any case; written as the table has it
  EXPECT_STREQ(g_fonts.font_name, "Times-Roman-German");
  EXPECT_EQ(g_ivray.font_kind, 1);
  height(72);  // the selection again at the new size
  const std::string file = tokens(finish());
  EXPECT_NE(file.find("(Times-Roman) (Times-Roman-German) GermanVec ReEncodeSmall "
                      "(Times-Roman-German) 16 font (Times-Roman-German) 33 font "),
            std::string::npos)
      << file;
}

TEST_F(Hwfont, WidthTables) {
  // The published examples.
  const int times[] = {35, 47, 57, 70, 70, 117, 109, 47, 47, 47, 70, 79, 35, 47, 35, 39, 70};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(kPsWidths[0][i], times[i]) << 32 + i;
  EXPECT_EQ(kPsWidths[0]['A' - 32], 102);
  EXPECT_EQ(kPsWidths[0]['a' - 32], 62);
  const int helvetica[] = {39, 39, 50, 78, 78, 125, 94, 31};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kPsWidths[4][i], helvetica[i]) << 32 + i;

  StdoutCapture quiet;
  metafl("POST");
  velini();
  psfont("Courier");
  for (short w : g_fonts.ps_width) EXPECT_EQ(w, 84);
  // At height 36 the font is 16 large: 84 * 16 / 40 plus a gap of 0.1 h.
  EXPECT_EQ(nlmess("AB"), 71);
  psfont("Times-Roman");
  const short *w = g_fonts.ps_width;
  const auto of = [w](int code) { return static_cast<int>(w[code - 32]); };
  EXPECT_EQ(of(127), kPsWidths[0][127 - 32]);  // the German letters: own widths
  EXPECT_EQ(of(134), of('A'));                  // A with ring
  EXPECT_EQ(of(135), of('O'));
  EXPECT_EQ(of(136), of('A') / 2 + of('E'));    // AE
  EXPECT_EQ(of(139), of('e') + 2 * of('a') / 3);  // ae
  EXPECT_EQ(of(141), of('n'));
  EXPECT_EQ(of(177), of('u'));
  finish();
}

// Every font as Ghostscript has it: the width of each character of the
// re-encoded copy, in 1/1000 of the size, converted to the table's unit.
TEST_F(Hwfont, WidthsAgreeWithGhostscript) {
  StdoutCapture quiet;
  metafl("POST");
  velini();
  std::vector<std::vector<short>> widths;
  for (const Font &f : kFonts) {
    psfont(f.name);
    widths.emplace_back(std::begin(g_fonts.ps_width), std::end(g_fonts.ps_width));
  }
  velfin();
  quiet.stop();
  std::string query = read_file(path());
  for (const Font &f : kFonts)
    query += std::string("\n(") + f.name + "-German) findfont 1000 scalefont setfont"
             " 32 1 133 { lc exch 0 exch put lc stringwidth pop round cvi = } for";
  query += "\n";
  FILE *out = std::fopen("query.ps", "w");
  ASSERT_TRUE(out);
  std::fputs(query.c_str(), out);
  std::fclose(out);
  const Shell gs = shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage query.ps");
  ASSERT_EQ(gs.status, 0) << gs.err;
  std::istringstream in(read_file("shell.out"));
  for (size_t i = 0; i < std::size(kFonts); ++i) {
    const bool symbolic = kFonts[i].table == 14 || kFonts[i].table == 21;
    for (int code = 32; code <= 133; ++code) {
      int thousandths = -1;
      ASSERT_TRUE(in >> thousandths) << kFonts[i].name;
      if (symbolic && code >= 127) continue;  // no German letters there
      EXPECT_EQ((thousandths * 1407 + 5000) / 10000, widths[i][code - 32])
          << kFonts[i].name << " code " << code;
    }
  }
}

TEST_F(Hwfont, EveryByteStaysInsideTheFile) {
  std::string all;
  for (int c = 32; c <= 255; ++c) all += static_cast<char>(c);
  StdoutCapture out;
  metafl("POST");
  velini();
  height(10);
  for (const char *font : {"Helvetica", "Symbol", "Courier"}) {
    psfont(font);
    messag(all.c_str(), 100, 300);
  }
  // Names outside the table are written as given, and cannot end the
  // string they are written in.
  psfont("x) showpage (y\\");
  psfont("a b\n%c\xe4");
  height(20);
  const std::string file = finish();
  EXPECT_EQ(count(tokens(file), " c "), 3 * 224) << "every character written as a code";
  EXPECT_NE(file.find("(x\\)\\040showpage\\040\\(y\\\\-German)"), std::string::npos);
  EXPECT_NE(file.find("(a\\040b\\012%c\\344-German)"), std::string::npos);
  const std::string printed = out.stop();
  EXPECT_NE(printed.find(" <<<< Warning: x) showpage (y\\ is not a standard font!\n"),
            std::string::npos)
      << printed;
}

// A name whose escaped form is longer than a line of the file (every byte
// written as an octal escape) reaches Ghostscript as given: a line break
// inside the string would add a newline to the name or cut an escape.
TEST_F(Hwfont, LongEscapedNameReachesGhostscriptWhole) {
  StdoutCapture quiet;
  const std::string name(30, '\xe4');
  metafl("POST");
  velini();
  xmove(10, 10);  // the names do not start a line
  xdraw(20, 20);
  psfont(name.c_str());
  height(20);
  messag("abc", 100, 300);
  const std::string file = finish();
  quiet.stop();
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  const Shell gs = shell("gs -q -dSAFER -dBATCH -dNODISPLAY '" + path() +
                         "' -c 'FontDirectory { pop 100 string cvs print (|) print } forall'");
  ASSERT_EQ(gs.status, 0) << gs.err;
  const std::string fonts = "|" + read_file("shell.out");
  EXPECT_NE(fonts.find("|" + name + "-German|"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("|" + name + "|"), std::string::npos) << fonts;
}

TEST_F(Hwfont, NationalLettersComeBackFromPdf) {
  StdoutCapture quiet;
  metafl("POST");
  setpag("DA4P");  // upright text
  velini();
  psfont("Times-Roman");
  // The national letters are the codes 127..177.
  std::string text;
  for (int c = 127; c <= 177; ++c) text += static_cast<char>(c);
  messag(text.c_str(), 100, 300);
  velfin();
  quiet.stop();
  ASSERT_EQ(shell("ps2pdf '" + path() + "' out.pdf").status, 0);
  const Shell pdf = shell("pdftotext -raw out.pdf -");
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  std::string got;
  for (char c : read_file("shell.out"))
    if (c != ' ' && c != '\n' && c != '\f') got += c;
  EXPECT_EQ(got,
            "ÄÖÜäöüßÅØÆåøæÑñÇçËÏëïÁÉÍÓÚáéíóúÀÈÌÒÙàèìòùÂÊÎÔÛâêîôû");
}

TEST_F(Hwfont, OtherAlphabetsAndFontsAreStrokes) {
  StdoutCapture quiet;
  metafl("POST");
  velini();
  smxalf("GREE", "{", "}", 1);
  psfont("Helvetica");
  messag("AB{ab}", 100, 300);  // two characters of the font, two Greek strokes
  // A and B are 94 wide: 94 * 16 / 40 each, and a gap of 0.1 h.
  EXPECT_EQ(nlmess("AB"), 79);
  simplx();  // a stroke font again for everything
  EXPECT_EQ(g_ivray.font_kind, 0);
  messag("CD", 100, 400);
  const std::string file = tokens(finish());
  EXPECT_EQ(count(file, " c "), 2);
}

TEST_F(Hwfont, MeasuringWritesNoFont) {
  StdoutCapture quiet;
  metafl("POST");
  velini();
  smxalf("INST", "{", "}", 1);
  psfont("Helvetica");
  // Twice the height: 94 * 33 / 40 for each letter and a gap of 7.2.
  EXPECT_EQ(nlmess("{H2}AB"), 162);
  messag("{H2}A{HX}B", 100, 300);
  const std::string file = tokens(finish());
  // The copy and the selection by psfont; the text sets 33 and returns to
  // 16. Measuring wrote none.
  EXPECT_EQ(count(file, "(Helvetica-German) "), 4) << file;
  EXPECT_EQ(count(file, "(Helvetica-German) 33 font"), 1);
}

TEST_F(Hwfont, OtherDevices) {
  StdoutCapture out;
  velini();  // the GKSKOR metafile
  const int set = g_ivray.font_set;
  psfont("Times-Roman");
  EXPECT_EQ(g_ivray.font_kind, 0);
  EXPECT_EQ(g_ivray.font_set, set);
  const int warnings = g_ivray.warn_count;
  hwfont();  // the complex stroke font, without a warning
  EXPECT_EQ(g_ivray.font_set, 3);
  EXPECT_EQ(g_ivray.warn_count, warnings);
  winfnt("fixed");
  x11fnt("fixed");
  velfin();
  const std::string printed = out.stop();
  // The screen-font selections name themselves in capitals.
  for (const char *routine : {"psfont", "WINFNT", "X11FNT"})
    EXPECT_NE(printed.find(std::string(" <<<< Warning  49: Fileformat is not PostScript in ") +
                           routine + "!\n"),
              std::string::npos)
        << routine << printed;
}

TEST_F(Hwfont, DeviceFontsBeforeVelini) {
  StdoutCapture out;
  metafl("CGM");
  psfont("Courier");
  hwfont();  // the complex stroke font on this device
  metafl("POST");
  psfont("Courier");  // no PostScript output to select it in yet
  EXPECT_EQ(g_ivray.font_kind, 0);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in psfont!   (   0)\n"
            " <<<< Warning  49: Fileformat is not PostScript in psfont!\n"
            " <<<< Warning   3: Incorrect level in hwfont!   (   0)\n"
            " <<<< Warning   3: Incorrect level in complx!   (   0)\n"
            " <<<< Warning   3: Incorrect level in psfont!   (   0)\n");
}

TEST_F(Hwfont, ScreenFontsBeforeVeliniWarnTwice) {
  StdoutCapture out;
  winfnt("fixed");
  x11fnt("fixed");
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in WINFNT!   (   0)\n"
            " <<<< Warning  49: Fileformat is not PostScript in WINFNT!\n"
            " <<<< Warning   3: Incorrect level in X11FNT!   (   0)\n"
            " <<<< Warning  49: Fileformat is not PostScript in X11FNT!\n");
}

// A text in a PostScript font is as long on the page with a hardware page
// of any scale as without one: measured, and as the characters are placed
// (on the landscape page the third number of each c record runs along the
// text). The glyphs grow with the device scale; their advance must not.
TEST_F(Hwfont, HardwarePageKeepsTheTextLength) {
  struct Run {
    int hw_w, hw_h;  // 0: no hardware page
    const char *mode;
    float scale;  // the device scale the run fits
  };
  const Run runs[] = {{0, 0, "DOWN", 1.8571428f}, {4198, 5938, "FULL", 4.0f}, {1000, 1000, "DOWN", 2000.0f / 2969.0f}};
  const std::regex record("(\\d+) (\\d+) (\\d+) 90 c ");
  double length = 0.0, spread = 0.0;
  for (const Run &r : runs) {
    StdoutCapture quiet;
    metafl("POST");
    filmod("DELE");
    if (r.hw_w > 0) hwpage(r.hw_w, r.hw_h);
    sclmod(r.mode);
    velini();
    const float scale = g_xvray.dev_scale;
    psfont("Helvetica");
    height(36);
    const int n = nlmess("HHHHHHHH");
    messag("HHHHHHHH", 200, 300);
    velfin();
    quiet.stop();
    ASSERT_FLOAT_EQ(scale, r.scale);
    const std::string file = tokens(read_file(path()));
    std::vector<double> along;
    for (std::sregex_iterator m(file.begin(), file.end(), record), end; m != end; ++m)
      along.push_back(std::stod((*m)[3].str()) / r.scale);
    ASSERT_EQ(along.size(), 8u) << file;
    if (r.hw_w == 0) {
      length = n;
      spread = along.back() - along.front();
      continue;
    }
    EXPECT_NEAR(n, length, length / 20) << "hardware page " << r.hw_w << " x " << r.hw_h;
    EXPECT_NEAR(along.back() - along.front(), spread, spread / 20) << "hardware page " << r.hw_w << " x " << r.hw_h;
  }
}

TEST_F(Hwfont, HwfontOnPostscriptIsTimesRoman) {
  StdoutCapture quiet;
  metafl("POST");
  velini();
  hwfont();
  EXPECT_STREQ(g_fonts.font_name, "Times-Roman-German");
  EXPECT_EQ(g_ivray.font_kind, 1);
  finish();
}

}  // namespace
