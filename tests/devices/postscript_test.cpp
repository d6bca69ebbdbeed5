// PostScript output: the header line by line, the polyline runs, and every
// file rendered by Ghostscript, with pixel checks of what the prolog's
// procedures draw.
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/postscript.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "support/shell.h"
#include "velkor.h"

using veltest::read_file;
using veltest::run_in_child;
using veltest::shell;
using veltest::Shell;
using veltest::VelkorTest;

namespace {

const char *const kProlog[] = {
    "%%EndComments",
    "2 setlinecap 2 setlinejoin",
    "/cm {0.14226378 mul} def /rgb {255 div} def /lc 1 string def",
    "/u  { /y exch cm def /x exch cm def newpath  x y moveto } def",
    "/d  { /y exch cm def /x exch cm def x y lineto } def",
    "/p  { stroke } def",
    "/e { /b exch rgb def /g exch rgb def",
    " /r exch rgb def /v exch cm def /w exch cm def /y exch cm def",
    " /x exch cm def gsave r g b setrgbcolor newpath x y moveto",
    " w y lineto w v lineto x v lineto closepath fill grestore } def",
    "/f { /b exch rgb def /g exch rgb def",
    " /r exch rgb def r g b setrgbcolor } def",
    "/text { /c1 exch def /a exch def /y exch cm def /x exch cm def",
    " /Name exch def gsave x y moveto x y translate a rotate c1 0 gt",
    " { Name stringwidth 2 div neg exch 2 div neg exch rmoveto }",
    " {} ifelse Name show grestore } def /font { /h exch def",
    " /s exch def s findfont h scalefont setfont } def",
    "/c { /a exch def /y exch cm def /x exch cm def /i exch def",
    " gsave x y moveto x y translate a rotate lc 0 i put lc",
    " stringwidth 2 div neg exch 2 div neg exch rmoveto lc show",
    " grestore } def",
    "/sec { /b exch rgb def /g exch rgb def /r exch rgb def",
    " /a2 exch def /a exch def /r2 exch cm def /r1 exch cm def",
    " /y exch cm def /x exch cm def gsave r g b setrgbcolor newpath",
    " x y r1 a a2 arc x y r2 a2 a arcn closepath fill grestore } def",
    "/Reencsmalldict 12 dict def",
    "/ReEncodeSmall",
    "{ Reencsmalldict begin",
    "  /NewCodesAndNames exch def",
    "  /NewFontName exch def",
    "  /BaseFontName exch def",
    "  /BaseFontDict",
    "  BaseFontName findfont def",
    "  /NewFont BaseFontDict",
    "  maxlength dict def",
    "  BaseFontDict",
    "  { exch dup /FID ne",
    "    { dup /Encoding eq",
    "      { exch dup length array copy",
    "        NewFont 3 1 roll put",
    "      }",
    "      { exch NewFont 3 1 roll put",
    "      } ifelse",
    "      }",
    "      {pop pop} ifelse",
    "    } forall",
    "    NewFont",
    "    /FontName NewFontName put",
    "    NewCodesAndNames aload pop",
    "    NewCodesAndNames",
    "    length 2 idiv",
    "    { NewFont /Encoding get",
    "    3 1 roll put  } repeat",
    "    NewFontName NewFont",
    "    definefont pop end } def",
    " /GermanVec [ 8#177 /Adieresis",
    " 8#200 /Odieresis 8#201 /Udieresis 8#202 /adieresis",
    " 8#203 /odieresis 8#204 /udieresis 8#205 /germandbls",
    " 8#206 /Aring     8#207 /Oslash    8#210 /AE",
    " 8#211 /aring     8#212 /oslash    8#213 /ae",
    " 8#214 /Ntilde    8#215 /ntilde    8#216 /Ccedilla",
    " 8#217 /ccedilla  8#220 /Edieresis 8#221 /Idieresis",
    " 8#222 /edieresis 8#223 /idieresis 8#224 /Aacute",
    " 8#225 /Eacute    8#226 /Iacute    8#227 /Oacute",
    " 8#230 /Uacute    8#231 /aacute    8#232 /eacute",
    " 8#233 /iacute    8#234 /oacute    8#235 /uacute",
    " 8#236 /Agrave    8#237 /Egrave    8#240 /Igrave",
    " 8#241 /Ograve    8#242 /Ugrave    8#243 /agrave",
    " 8#244 /egrave    8#245 /igrave    8#246 /ograve",
    " 8#247 /ugrave      8#250 /Acircumflex 8#251 /Ecircumflex",
    " 8#252 /Icircumflex 8#253 /Ocircumflex 8#254 /Ucircumflex",
    " 8#255 /acircumflex 8#256 /ecircumflex 8#257 /icircumflex",
    " 8#260 /ocircumflex 8#261 /ucircumflex ] def",
};
constexpr int kPrologLines = sizeof kProlog / sizeof kProlog[0];
// Four comment lines come first: %!PS, BoundingBox, Creator and CreationDate. Then come the prolog
// and one placement line, so the body starts at index kHeaderLines.
constexpr int kHeaderLines = 4 + kPrologLines + 1;  // comments, prolog, placement

// getline drops the final newline, so a file that ends in "\n" gives no empty last line.
std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whitespace-separated tokens of the file after the header.
std::vector<std::string> body_tokens(const std::string &file, int header_lines = kHeaderLines) {
  const std::vector<std::string> lines = lines_of(file);
  std::vector<std::string> tokens;
  for (size_t i = header_lines; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    for (std::string t; in >> t;) tokens.push_back(t);
  }
  return tokens;
}

struct Pt {
  long long x, y;
  bool operator==(const Pt &o) const { return x == o.x && y == o.y; }
};

// The polylines of the body: "x y u" starts one, "x y d" continues it, "p"
// strokes it.
std::vector<std::vector<Pt>> runs_of(const std::vector<std::string> &tokens) {
  std::vector<std::vector<Pt>> runs;
  std::vector<Pt> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string &t = tokens[i];
    if (t == "u" || t == "d") {
      EXPECT_GE(i, 2u);
      // u may only start a run when none is open, and d may only continue an open one.
      EXPECT_EQ(t == "u", open.empty()) << "token " << i;
      open.push_back({std::stoll(tokens[i - 2]), std::stoll(tokens[i - 1])});
    } else if (t == "p") {
      EXPECT_FALSE(open.empty());
      runs.push_back(open);
      open.clear();
    }
  }
  EXPECT_TRUE(open.empty()) << "a polyline was never stroked";
  return runs;
}

// Every PostScript file of these tests: Ghostscript renders it without a
// word on standard error, and no line is longer than 80 characters.
void expect_valid(const std::string &path) {
  const std::string file = read_file(path);
  ASSERT_FALSE(file.empty()) << path;
  const std::vector<std::string> lines = lines_of(file);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_LE(lines[i].size(), 80u) << "line " << i + 1;
  const Shell gs = shell("gs -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + path + "'");
  EXPECT_EQ(gs.status, 0) << path;
  EXPECT_EQ(gs.err, "") << path;
}

// A rendered page: 8-bit RGB at 72 dpi on A4 (595 x 842 points).
struct Page {
  int w = 0, h = 0;
  std::string rgb;
  uint32_t at(int col, int row) const {
    // 0xFFFFFFFF matches no 24-bit colour, so count silently ignores the part of a square that
    // lies off the page.
    if (col < 0 || row < 0 || col >= w || row >= h) return 0xFFFFFFFF;
    const size_t i = 3 * (static_cast<size_t>(row) * w + col);
    return static_cast<uint8_t>(rgb[i]) << 16 | static_cast<uint8_t>(rgb[i + 1]) << 8 | static_cast<uint8_t>(rgb[i + 2]);
  }
  // Pixels of the colour within radius r of a pixel.
  int count(int col, int row, int r, uint32_t colour) const {
    int n = 0;
    for (int dr = -r; dr <= r; ++dr)
      for (int dc = -r; dc <= r; ++dc) n += at(col + dc, row + dr) == colour;
    return n;
  }
};

// Renders every page to PNG and reads the pixels back through ImageMagick.
std::vector<Page> render(const std::string &path) {
  std::vector<Page> pages;
  const Shell gs = shell("gs -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -sPAPERSIZE=a4 "
                         "-sOutputFile=page%d.png '" + path + "'");
  EXPECT_EQ(gs.status, 0);
  EXPECT_EQ(gs.err, "");
  // Ghostscript numbers pages from 1, and the loop reads every consecutive pageN.png that exists.
  // Tests that render more than once therefore delete those files afterwards.
  for (int n = 1; veltest::file_exists("page" + std::to_string(n) + ".png"); ++n) {
    const std::string png = "page" + std::to_string(n) + ".png";
    const Shell conv = shell("convert " + png + " -depth 8 rgb:page.rgb");
    EXPECT_EQ(conv.status, 0);
    Page page;
    // A4 at 72 dpi is fixed here, and the size check below catches any other page size.
    page.w = 595;
    page.h = 842;
    page.rgb = read_file("page.rgb");
    EXPECT_EQ(page.rgb.size(), 3u * 595 * 842) << png;
    pages.push_back(page);
  }
  return pages;
}

constexpr double kPointsPerUnit = 0.14226378;

struct Pixel {
  int col, row;
};

// path() lies in the fixture's directory dir_, and finish() ends the run, validates the file and
// returns its text.
class PostScript : public VelkorTest {
 protected:
  std::string path() const { return dir_ + "/velkor.psc"; }
  std::string finish() {
    velfin();
    expect_valid(path());
    return read_file(path());
  }
};

}  // namespace

namespace {

TEST_F(PostScript, HeaderLineByLine) {
  metafl("POST");
  velini();
  const std::string file = finish();
  const std::vector<std::string> lines = lines_of(file);
  ASSERT_GE(lines.size(), static_cast<size_t>(kHeaderLines + 1));
  EXPECT_EQ(lines[0], "%!PS-Adobe-2.0");
  // 21.34 = 150 x 0.14226378 and 28.45 = 200 x 0.14226378, the translation of the placement line.
  EXPECT_EQ(lines[1], "%%BoundingBox:       21.34      28.45     576.17     813.25");
  EXPECT_EQ(lines[2], "%%Creator: VELKOR   7.1 L");
  EXPECT_TRUE(std::regex_match(lines[3], std::regex(R"(%%CreationDate: \d\d\.\d\d\.\d\d , \d\d:\d\d:\d\d)")))
      << lines[3];
  for (int i = 0; i < kPrologLines; ++i) EXPECT_EQ(lines[4 + i], kProlog[i]) << "prolog line " << i + 1;
  EXPECT_EQ(lines[4 + kPrologLines],
            "  150 cm   200 cm translate 5 cm setlinewidth   1.000476  1.000476 scale");
  // The body: the default colour and the end of the page.
  const std::vector<std::string> body = body_tokens(file);
  // The body of an empty run holds only the default colour record ("r g b f") and showpage.
  ASSERT_EQ(body.size(), 5u);
  EXPECT_EQ(body[3], "f");
  EXPECT_EQ(body[4], "showpage");
  EXPECT_EQ(file.back(), '\n');
}

struct HeaderCase {
  const char *what;
  const char *device;
  const char *page;  // setpag name, or nullptr
  void (*options)();
  const char *bbox, *creator, *placement;
  // When this is nullptr, the line after the placement must contain no e record.
  const char *background;  // the line after the placement, or nullptr
};

// These cases compare against the first one. hwpage(1000, 1400) gives a scale of 1.000000 and a
// smaller box. pagmod("NONE") turns the page to P with a scale of 0.707309. hworig(100, 50) moves
// the translation to 200 100. PSCL adds a black e rectangle whose corners swap between landscape
// and portrait. REVE leaves the rectangle out.
const HeaderCase kHeaderCases[] = {
    {"portrait page", "POST", "da4p", [] {},
     "%%BoundingBox:       21.34      28.45     576.17     813.25", "%%Creator: VELKOR   7.1 P",
     "  150 cm   200 cm translate 5 cm setlinewidth   1.000476  1.000476 scale", nullptr},
    {"picture origin", "POST", nullptr,
     [] { hworig(100, 50); },
     "%%BoundingBox:       28.45      14.23     583.28     799.02", "%%Creator: VELKOR   7.1 L",
     "  200 cm   100 cm translate 5 cm setlinewidth   1.000476  1.000476 scale", nullptr},
    {"hardware page", "POST", nullptr,
     [] { hwpage(1000, 1400); },
     "%%BoundingBox:       21.34      28.45     302.95     426.79", "%%Creator: VELKOR   7.1 L",
     "  150 cm   200 cm translate 5 cm setlinewidth   1.000000  1.000000 scale", nullptr},
    {"orientation fixed", "POST", nullptr, [] { pagmod("NONE"); },
     "%%BoundingBox:       21.34      28.45     576.17     420.70", "%%Creator: VELKOR   7.1 P",
     "  150 cm   200 cm translate 5 cm setlinewidth   0.707309  0.707309 scale", nullptr},
    {"colour, landscape", "PSCL", nullptr, [] {},
     "%%BoundingBox:       21.34      28.45     576.17     813.25", "%%Creator: VELKOR   7.1 L",
     "  150 cm   200 cm translate 5 cm setlinewidth   1.000476  1.000476 scale", "0 0 3898 5514 0 0 0 e "},
    {"colour, portrait", "PSCL", "da4p", [] {},
     "%%BoundingBox:       21.34      28.45     576.17     813.25", "%%Creator: VELKOR   7.1 P",
     "  150 cm   200 cm translate 5 cm setlinewidth   1.000476  1.000476 scale", "0 5514 3898 0 0 0 0 e "},
    {"colour, reversed screen", "PSCL", nullptr, [] { scrmod("REVE"); },
     "%%BoundingBox:       21.34      28.45     576.17     813.25", "%%Creator: VELKOR   7.1 L",
     "  150 cm   200 cm translate 5 cm setlinewidth   1.000476  1.000476 scale", nullptr},
};

TEST_F(PostScript, HeaderFollowsPageAndOptions) {
  for (const HeaderCase &c : kHeaderCases) {
    // Each case runs in its own child, so page and option settings cannot carry over into the next
    // case.
    const auto child = run_in_child([&] {
      metafl(c.device);
      if (c.page) setpag(c.page);
      c.options();
      velini();
      velfin();
    });
    ASSERT_EQ(child.exit_status, 0) << c.what;
    expect_valid(path());
    const std::vector<std::string> lines = lines_of(read_file(path()));
    ASSERT_GT(lines.size(), static_cast<size_t>(kHeaderLines)) << c.what;
    EXPECT_EQ(lines[1], c.bbox) << c.what;
    EXPECT_EQ(lines[2], c.creator) << c.what;
    EXPECT_EQ(lines[kHeaderLines - 1], c.placement) << c.what;
    if (c.background)
      EXPECT_EQ(lines[kHeaderLines], c.background) << c.what;
    else
      EXPECT_EQ(lines[kHeaderLines].find(" e "), std::string::npos) << c.what;
    // The file is removed so that the next child writes velkor.psc again and not a numbered name
    // such as velkor_1.psc.
    std::remove(path().c_str());
  }
}

TEST_F(PostScript, LongPolylineIsWrittenInRunsOfFifty) {
  metafl("POST");
  velini();
  const double ds = g_xvray.dev_scale;
  std::vector<Pt> expected;
  // 120 points make runs of 50, 50 and 22. Each later run repeats the last point of the one
  // before, so 50 + 49 + 21 = 120.
  for (int i = 0; i < 120; ++i) {
    const float x = 10.0f + 20.0f * i, y = (i % 2) ? 700.5f : 300.25f;
    xjdraw(x, y, i == 0 ? 3 : 2);
    // Landscape: PostScript X from plot y, Y from plot x.
    expected.push_back({static_cast<long long>(y * ds + 0.5), static_cast<long long>(x * ds + 0.5)});
  }
  const auto runs = runs_of(body_tokens(finish()));
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].size(), 50u);
  EXPECT_EQ(runs[1].size(), 50u);
  EXPECT_EQ(runs[2].size(), 22u);
  std::vector<Pt> joined = runs[0];
  for (size_t r = 1; r < runs.size(); ++r) {
    EXPECT_EQ(runs[r].front(), runs[r - 1].back());
    joined.insert(joined.end(), runs[r].begin() + 1, runs[r].end());
  }
  EXPECT_EQ(joined, expected);
}

TEST_F(PostScript, RecordsOfLinesAndColours) {
  metafl("POST");
  velini();
  // 0x102030 is expected as the colour record "16 32 48 f".
  g_cycles.color_table_rgb[3] = 0x102030;
  const double ds = g_xvray.dev_scale;
  const auto unit = [ds](float v) { return std::to_string(static_cast<long long>(v * ds + 0.5)); };
  xjdraw(100.0f, 200.0f, 3);
  xjdraw(300.0f, 200.0f, 2);
  setclr(3);  // the part drawn so far is stroked, the line goes on from its end
  xjdraw(300.0f, 400.0f, 2);
  xjdraw(500.0f, 400.0f, 3);
  xjdraw(600.0f, 400.0f, 3);  // a move after a move: a path of one point
  const std::vector<std::string> body = body_tokens(finish());
  const std::vector<std::string> expected = {
      unit(200), unit(100), "u", unit(200), unit(300), "d", "p",
      "16", "32", "48", "f",
      unit(200), unit(300), "u", unit(400), unit(300), "d", "p",
      unit(400), unit(500), "u", "p",
      unit(400), unit(600), "u", "p", "showpage"};
  ASSERT_GE(body.size(), 4u);
  // The first four body tokens are the default colour record, which is skipped.
  EXPECT_EQ(std::vector<std::string>(body.begin() + 4, body.end()), expected);
}

// Probe points of the picture drawn by the procedures, on colour PostScript.
TEST_F(PostScript, ProceduresDrawWhereTheyShould) {
  metafl("PSCL");
  velini();
  const double ds = g_xvray.dev_scale, s = g_xvray.plot_scale;
  const auto at = [&](double x, double y) {
    // On the landscape page, the PostScript x comes from plot y and y from plot x. Each is rounded
    // to device units, then scaled and offset by the placement translation. The row is 842 minus
    // the y in points, because PNG rows run downwards.
    const double px = (150.0 + s * std::trunc(y * ds + 0.5)) * kPointsPerUnit;
    const double py = (200.0 + s * std::trunc(x * ds + 0.5)) * kPointsPerUnit;
    return Pixel{static_cast<int>(px), static_cast<int>(842.0 - py)};
  };
  // qpsbuf writes the records for the procedures directly, with no drawing routine in between.
  const auto put = [](const std::string &record) { qpsbuf(record.c_str(), static_cast<int>(record.size())); };
  const auto nint = [](double v) { return static_cast<int>(std::lround(v)); };
  char record[128];
  g_cycles.color_table_rgb[1] = 0xFF0000;
  g_cycles.color_table_rgb[2] = 0x00FF00;
  g_cycles.color_table_rgb[3] = 0x0000FF;
  g_cycles.color_table_rgb[4] = 0xFFFF00;
  g_cycles.color_table_rgb[5] = 0x00FFFF;

  // A red line (u, d, p after the colour f).
  setclr(1);
  xjdraw(500.0f, 1000.0f, 3);
  xjdraw(2500.0f, 1000.0f, 2);
  // A green box (e).
  dbox(200, 200, 600, 500, 2);
  // A blue ring sector around (2000, 500), radii 100 and 300, from 0 to 90
  // degrees (turned by 90 on the landscape page).
  std::snprintf(record, sizeof record, "%5d %5d %5d %5d %8.2f %8.2f %3d %3d %3d sec ", nint(ds * 500),
                nint(ds * 2000), nint(ds * 100), nint(ds * 300), 90.0, 180.0, 0, 0, 255);
  put(record);
  // Yellow characters in a re-encoded standard font (font, c): the national
  // letter with code 127 and an M, upright on the turned page.
  setclr(4);
  // ReEncodeSmall builds Times-Roman-German from Times-Roman with GermanVec, and the font name
  // left on the stack is used by font below.
  put("(Times-Roman) (Times-Roman-German) GermanVec ReEncodeSmall (Times-Roman-German) ");
  std::snprintf(record, sizeof record, "%5d font ", 40);  // points, about 150 plot units
  put(record);
  // c takes a character code, x, y and an angle. It centres the glyph on the point by moving back
  // half its width.
  std::snprintf(record, sizeof record, "%5d %5d %5d %5d c ", 127, nint(ds * 1500), nint(ds * 1000), 90);
  put(record);
  std::snprintf(record, sizeof record, "%5d %5d %5d %5d c ", 'M', nint(ds * 1500), nint(ds * 1400), 90);
  put(record);
  // A cyan text string centred on its point (text).
  setclr(5);
  // A last argument greater than 0 makes text move back by half the string's width before showing
  // it.
  std::snprintf(record, sizeof record, "(MMM) %5d %5d %5d %5d text ", nint(ds * 1500), nint(ds * 2200), 90, 1);
  put(record);
  const std::string file = finish();
  expect_valid(path());

  const std::vector<Page> pages = render(path());
  ASSERT_EQ(pages.size(), 1u);
  const Page &page = pages[0];
  struct Probe {
    const char *what;
    double x, y;
    int radius;
    uint32_t colour;
    bool present;
  };
  // The probes sit at 45 degrees inside the sector. Radius 200 lies between 100 and 300, and
  // radius 40 lies inside the hole.
  const double c45 = std::cos(M_PI / 4);
  const Probe probes[] = {
      {"line, middle", 1500, 1000, 1, 0xFF0000, true},
      {"line, beyond its end", 2700, 1000, 2, 0xFF0000, false},
      {"box, inside", 400, 350, 0, 0x00FF00, true},
      {"box, outside", 700, 350, 2, 0x00FF00, false},
      {"sector, inside", 2000 + 200 * c45, 500 - 200 * c45, 0, 0x0000FF, true},
      {"sector, inside the inner radius", 2000 + 40 * c45, 500 - 40 * c45, 1, 0x0000FF, false},
      {"sector, opposite quadrant", 2000 - 200 * c45, 500 + 200 * c45, 2, 0x0000FF, false},
      // The characters stand on their point, upright on the page.
      {"national letter", 1000, 1450, 10, 0xFFFF00, true},
      {"letter M", 1400, 1450, 10, 0xFFFF00, true},
      {"between the letters", 1200, 1450, 2, 0xFFFF00, false},
      {"text string", 2200, 1450, 10, 0x00FFFF, true},
      {"background", 2800, 1900, 0, 0x000000, true},
  };
  for (const Probe &p : probes) {
    const Pixel px = at(p.x, p.y);
    const int n = page.count(px.col, px.row, p.radius, p.colour);
    if (p.present)
      EXPECT_GT(n, 0) << p.what;
    else
      EXPECT_EQ(n, 0) << p.what;
  }
  // Outside the bounding box the paper stays white.
  EXPECT_EQ(page.at(590, 5), 0xFFFFFFu);
}

// On an upright page the box and the ring sector are not turned: x runs
// along the paper's width and y down from the top.
TEST_F(PostScript, BoxAndSectorOnAnUprightPage) {
  setpag("DA4P");
  metafl("PSCL");
  velini();
  const double ds = g_xvray.dev_scale, s = g_xvray.plot_scale;
  // On the upright page, x runs along the width, and y is taken from 2969 - y, so plot y grows
  // downwards.
  const auto at = [&](double x, double y) {
    const double px = (150.0 + s * std::trunc(x * ds + 0.5)) * kPointsPerUnit;
    const double py = (200.0 + s * std::trunc((2969 - y) * ds + 0.5)) * kPointsPerUnit;
    return Pixel{static_cast<int>(px), static_cast<int>(842.0 - py)};
  };
  g_cycles.color_table_rgb[2] = 0x00FF00;
  g_cycles.color_table_rgb[3] = 0x0000FF;
  dbox(200, 200, 600, 500, 2);
  // The probes use y - 200c45 for the quadrant up and to the right, because plot y grows downwards
  // on this page.
  sector(1500, 1000, 100, 300, 0.0f, 90.0f, 3);  // counter-clockwise from the right
  finish();
  const std::vector<Page> pages = render(path());
  ASSERT_EQ(pages.size(), 1u);
  const double c45 = std::cos(M_PI / 4);
  const struct {
    const char *what;
    double x, y;
    int radius;
    uint32_t colour;
    bool present;
  } probes[] = {
      {"box, inside", 400, 350, 0, 0x00FF00, true},
      {"box, beside", 700, 350, 2, 0x00FF00, false},
      {"box, below", 400, 600, 2, 0x00FF00, false},
      {"sector, inside", 1500 + 200 * c45, 1000 - 200 * c45, 0, 0x0000FF, true},
      {"sector, inside the inner radius", 1500 + 40 * c45, 1000 - 40 * c45, 1, 0x0000FF, false},
      {"sector, quadrant below", 1500 + 200 * c45, 1000 + 200 * c45, 2, 0x0000FF, false},
      {"sector, quadrant to the left", 1500 - 200 * c45, 1000 - 200 * c45, 2, 0x0000FF, false},
  };
  for (const auto &p : probes) {
    const Pixel px = at(p.x, p.y);
    const int n = pages[0].count(px.col, px.row, p.radius, p.colour);
    if (p.present)
      EXPECT_GT(n, 0) << p.what;
    else
      EXPECT_EQ(n, 0) << p.what;
  }
}

// Two pages through newpag: each page shows only its own line.
TEST_F(PostScript, NewPageStartsAnEmptyPage) {
  for (const char *device : {"POST", "PSCL"}) {
    const auto child = run_in_child([&] {
      metafl(device);
      velini();
      g_cycles.color_table_rgb[1] = 0xFF0000;
      setclr(1);
      xjdraw(500.0f, 500.0f, 3);
      xjdraw(2500.0f, 500.0f, 2);
      newpag();
      xjdraw(500.0f, 1500.0f, 3);
      xjdraw(2500.0f, 1500.0f, 2);
      velfin();
    });
    ASSERT_EQ(child.exit_status, 0) << device;
    expect_valid(path());
    // The whole file is tokenised: the first page ends in copypage and the last in showpage.
    const std::vector<std::string> body = body_tokens(read_file(path()), 0);
    EXPECT_EQ(std::count(body.begin(), body.end(), "copypage"), 1) << device;
    EXPECT_EQ(std::count(body.begin(), body.end(), "showpage"), 1) << device;

    // Landscape A4 at the default scale: plot (x, y) lies at PostScript
    // point ((150 + y ds) k', (200 + x ds) k'), k' = 0.14226378 times the
    // effective scale, which together is 0.26433 points per plot unit.
    const auto at = [](double x, double y) {
      const double u = 1.8571428 * 1.000476 * kPointsPerUnit;
      return Pixel{static_cast<int>(150 * kPointsPerUnit + y * u), static_cast<int>(842.0 - (200 * kPointsPerUnit + x * u))};
    };
    const std::vector<Page> pages = render(path());
    ASSERT_EQ(pages.size(), 2u) << device;
    const Pixel first = at(1500, 500), second = at(1500, 1500);
    EXPECT_GT(pages[0].count(first.col, first.row, 1, 0xFF0000), 0) << device;
    EXPECT_EQ(pages[0].count(second.col, second.row, 2, 0xFF0000), 0) << device;
    EXPECT_EQ(pages[1].count(first.col, first.row, 2, 0xFF0000), 0) << device;
    EXPECT_GT(pages[1].count(second.col, second.row, 1, 0xFF0000), 0) << device;
    // The PNGs are removed so that the next device's render reads only its own pages, and the .psc
    // so that the next child writes the same name.
    for (int n = 1; n <= 2; ++n) std::remove(("page" + std::to_string(n) + ".png").c_str());
    std::remove(path().c_str());
  }
}

// Colour PostScript paints every new page black all over, as velini paints
// the first, even while a clipping window is set; the window still clips
// what is drawn afterwards.
TEST_F(PostScript, NewColourPageIsPaintedWholeUnderAClippingWindow) {
  const auto child = run_in_child([&] {
    metafl("PSCL");
    velini();
    g_cycles.color_table_rgb[1] = 0xFF0000;
    clpwin(500, 500, 1000, 800);
    newpag();
    setclr(1);
    line(100, 600, 2800, 600);    // through the window
    line(100, 1500, 2800, 1500);  // below it: clipped away
    velfin();
  });
  ASSERT_EQ(child.exit_status, 0);
  expect_valid(path());
  const auto at = [](double x, double y) {
    const double u = 1.8571428 * 1.000476 * kPointsPerUnit;
    return Pixel{static_cast<int>(150 * kPointsPerUnit + y * u), static_cast<int>(842.0 - (200 * kPointsPerUnit + x * u))};
  };
  const std::vector<Page> pages = render(path());
  ASSERT_EQ(pages.size(), 2u);
  // Two far corners of the page and a point inside the window are all black on page 2. The whole
  // page was painted despite the clipping window.
  for (const auto &[x, y] : {std::pair{200, 200}, std::pair{2700, 1900}, std::pair{750, 650}}) {
    const Pixel px = at(x, y);
    EXPECT_EQ(pages[1].at(px.col, px.row), 0x000000u) << x << ", " << y;
  }
  const Pixel in = at(750, 600), out = at(2000, 600), below = at(1500, 1500);
  EXPECT_GT(pages[1].count(in.col, in.row, 1, 0xFF0000), 0);
  EXPECT_EQ(pages[1].count(out.col, out.row, 2, 0xFF0000), 0);
  EXPECT_EQ(pages[1].count(below.col, below.row, 2, 0xFF0000), 0);
  for (int n = 1; n <= 2; ++n) std::remove(("page" + std::to_string(n) + ".png").c_str());
}

TEST_F(PostScript, LargeHardwarePageKeepsFullCoordinates) {
  // A hardware page far larger than A4 with the FULL scale mode: device
  // coordinates pass 16 bits and five digits, and are written whole.
  metafl("POST");
  hwpage(5000000, 5000000);
  sclmod("FULL");
  velini();
  const double ds = g_xvray.dev_scale;
  // With ds above 3000, 2969 x ds passes 9,000,000, beyond five digits.
  ASSERT_GT(ds, 3000.0);
  xjdraw(0.0f, 0.0f, 3);
  xjdraw(2969.0f, 2099.0f, 2);
  const auto runs = runs_of(body_tokens(finish()));
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].size(), 2u);
  EXPECT_EQ(runs[0][0], (Pt{0, 0}));
  // The float handed to the writer holds these to within one unit.
  EXPECT_NEAR(static_cast<double>(runs[0][1].x), 2099 * ds, 1.0);
  EXPECT_NEAR(static_cast<double>(runs[0][1].y), 2969 * ds, 1.0);
  EXPECT_GT(runs[0][1].y, 9000000);
}

TEST_F(PostScript, SecondRunWritesTheSameFileAndKeepsTheScaleFactor) {
  // The scale factor is set once, before both runs, and must survive each velfin.
  sclfac(0.75f);
  const auto draw = [] {
    metafl("POST");
    velini();
    xjdraw(10.0f, 10.0f, 3);
    for (int i = 1; i < 75; ++i) xjdraw(10.0f + 7 * i, 10.0f + (i % 3), 2);
    setclr(7);
    xjdraw(500.0f, 500.0f, 2);
    velfin();
  };
  const auto masked = [](std::string text) {
    // The creation date differs between runs, so it is blanked before the files are compared.
    return std::regex_replace(text, std::regex(R"(%%CreationDate:[^\n]*)"), "%%CreationDate:");
  };
  draw();
  EXPECT_EQ(g_xvray.plot_scale, 0.75f);
  const std::string first = read_file(dir_ + "/velkor.psc");
  draw();
  EXPECT_EQ(g_xvray.plot_scale, 0.75f);
  // The first file still exists, so the second run writes velkor_1.psc.
  const std::string second = read_file(dir_ + "/velkor_1.psc");
  EXPECT_EQ(masked(second), masked(first));
  // The run's own factor: min(3900 / 2099, 2 x 0.75) / 1.8571428.
  EXPECT_NE(first.find("setlinewidth   0.807692  0.807692 scale\n"), std::string::npos);
  expect_valid(dir_ + "/velkor.psc");
}

}  // namespace
