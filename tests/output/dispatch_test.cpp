// The output dispatch and the output line buffer on the formats whose
// bytes it writes itself: HPGL, Kyocera, the Tektronix fill, PostScript
// tokens, CGM records and pages, and the Java applet.
#include <algorithm>
#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "devices/outbuf.h"
#include "devices/postscript.h"
#include "devices/raster.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::read_file;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Dispatch : public VelkorTest {
 protected:
  // Opens the library on a device, with messages captured.
  void open(const char *device) {
    metafl(device);
    capture_ = new StdoutCapture;
    velini();
  }
  // Closes it; returns what was printed.
  std::string close() {
    velfin();
    const std::string printed = capture_->stop();
    delete capture_;
    capture_ = nullptr;
    return printed;
  }
  void TearDown() override {
    delete capture_;
    VelkorTest::TearDown();
  }
  StdoutCapture *capture_ = nullptr;
};

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST_F(Dispatch, HpglPenCommandsWithoutBlanks) {
  open("hpgl");  // 4 device units per plot unit, Y up
  xjdraw(10.0f, 2099.0f, 3);
  xjdraw(30.75f, 2087.75f, 2);
  qqsclr(5);
  qqsclr(5);  // unchanged: written once
  EXPECT_EQ(g_ivray.vector_count, 2);
  close();
  const std::string file = read_file("velkor.hpg");
  EXPECT_TRUE(contains(file, "PU40,0;PD123,45;SP5;")) << file;
  EXPECT_EQ(file.find("SP5;SP5;"), std::string::npos);
  EXPECT_EQ(file.find(' ', 1), std::string::npos);  // after the blank of the " SP1;" line
}

TEST_F(Dispatch, HpglPlotterPagesTurnPortraitPages) {
  setpag("da4p");
  open("hpa4");
  const double ds = g_xvray.dev_scale;
  xjdraw(100.0f, 200.0f, 3);
  close();
  // Portrait: (R((page_h - y) ds), R((page_w - x) ds)).
  const std::string want = "PU" + std::to_string(static_cast<int>((2969 - 200) * ds + 0.5)) + "," +
                           std::to_string(static_cast<int>((2099 - 100) * ds + 0.5)) + ";";
  EXPECT_TRUE(contains(read_file("velkor.hpg"), want)) << want;
}

TEST_F(Dispatch, KyoceraMovesDrawsAndPatternFills) {
  open("kyoc");
  const double ds = g_xvray.dev_scale;
  xjdraw(100.0f, 50.0f, 3);
  xjdraw(200.0f, 60.0f, 2);
  dbox(0, 0, 99, 9, 17);  // fill code 7
  dbox(0, 0, 99, 9, 20);  // a multiple of 10 fills nothing
  close();
  auto r = [ds](double v) { return static_cast<int>(v * ds + 0.5); };
  char want[200];
  std::snprintf(want, sizeof want, "UNIT D;MAP %4d,%4d;DAP %4d,%4d;\n", r(100), r(50), r(200), r(60));
  const std::string file = read_file("velkor.kyo");
  EXPECT_TRUE(contains(file, want)) << file;
  // A command that does not fit the line starts the next. A box sends the
  // rows of pattern 7 as they stand.
  std::snprintf(want, sizeof want, "\nMAP    0,   0; FPAT 170,  0, 85,  0,170,  0, 85,  0; BLK %4d,%4d;", r(99) + 1,
                r(9) + 1);
  EXPECT_TRUE(contains(file, want)) << file;
  EXPECT_EQ(file.find("FPAT", file.find("FPAT") + 1), std::string::npos);
}

TEST_F(Dispatch, TektronixFillWritesPointPlotModeAndCountsPoints) {
  open("tekt");
  dbox(0, 0, 100, 100, 9);  // solid: every point of the device rectangle
  const int solid = g_ivray.vector_count;
  dbox(0, 0, 100, 100, 30);
  EXPECT_EQ(g_ivray.vector_count, solid);
  EXPECT_EQ(g_control.tek_state[0], 29);
  close();
  const double ds = g_xvray.dev_scale;
  const int a = 0, c = static_cast<int>(100 * ds + 0.5);
  const int b = static_cast<int>((2099 - 100) * ds + 0.5), d = static_cast<int>(2099 * ds + 0.5);
  EXPECT_EQ(solid, (c - a + 1) * (d - b + 1));
  // Point plot mode (FS) is entered before it is left (US).
  const std::string file = read_file("velkor.tek");
  ASSERT_NE(file.find('\x1c'), std::string::npos);
  EXPECT_LT(file.find('\x1c'), file.find('\x1f', file.find('\x1c')));
}

// A filled box covers the device rectangle spanned by the lines to its
// corners, also on a page turned on the terminal.
TEST_F(Dispatch, TektronixFillLiesWhereTheLinesToItsCornersGo) {
  struct Case {
    const char *device, *mode;
    int page;  // a square page of this size, or 0 for the default page
  };
  const Case cases[] = {{"tekt", "LAND", 0}, {"tekt", "PORT", 0}, {"ln03", "LAND", 0}, {"ln03", "LAND", 2000}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.device << " " << c.mode << " " << c.page);
    pagmod(c.mode);
    if (c.page > 0) page(c.page, c.page);
    open(c.device);
    const bool ln03 = g_ivray.device == 161;
    // The device point of the last address: 4010 (HiY LoY HiX LoX) or
    // 4014 12-bit (HiY Extra LoY HiX LoX).
    const auto last_point = [&](int &dx, int &dy) {
      const unsigned char *t = reinterpret_cast<const unsigned char *>(g_control.tek_state) + 1;
      if (ln03) {
        dx = (t[3] - 32) * 128 + (t[4] - 64) * 4 + (t[1] - 96) % 4;
        dy = (t[0] - 32) * 128 + (t[2] - 96) * 4 + (t[1] - 96) / 4;
      } else {
        dx = (t[2] - 32) * 32 + (t[3] - 64), dy = (t[0] - 32) * 32 + (t[1] - 96);
      }
    };
    const float x1 = 100, y1 = 200, x2 = 400, y2 = 300;
    int lo_x = INT_MAX, lo_y = INT_MAX, hi_x = 0, hi_y = 0;
    for (const float x : {x1, x2})
      for (const float y : {y1, y2}) {
        xjdraw(x, y, 3);
        int dx, dy;
        last_point(dx, dy);
        lo_x = std::min(lo_x, dx), hi_x = std::max(hi_x, dx), lo_y = std::min(lo_y, dy), hi_y = std::max(hi_y, dy);
      }
    const int before = g_ivray.vector_count;
    dbox(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), 9);
    const int points = g_ivray.vector_count - before;
    int dx, dy;
    last_point(dx, dy);
    close();
    EXPECT_EQ(points, (hi_x - lo_x + 1) * (hi_y - lo_y + 1));
    // The last point plotted is the far corner of the rectangle.
    EXPECT_EQ(dx, hi_x);
    EXPECT_EQ(dy, hi_y);
  }
}

// On the raster device a filled box covers exactly the pixels of the
// outline drawn through its corners, on a page as it stands and turned.
TEST_F(Dispatch, RasterFillLiesWhereTheLinesToItsCornersGo) {
  struct Box {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1, count = 0;
  };
  const auto box_of = [](int colour) {
    int w = 0, h = 0;
    qqvsiz(&w, &h);
    const unsigned char *p = qqvdata();
    Box b;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (p[static_cast<size_t>(y) * static_cast<size_t>(qqvrowlen()) + static_cast<size_t>(x)] == colour) {
          b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
          ++b.count;
        }
    return b;
  };
  for (const char *mode : {"LAND", "PORT"}) {
    SCOPED_TRACE(mode);
    pagmod(mode);
    open("virt");
    const int x1 = 100, y1 = 200, x2 = 400, y2 = 300;
    qqsclr(7);
    xjdraw(x1, y1, 3);
    for (const auto &[x, y] : {std::pair{x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}) xjdraw(x, y, 2);
    const Box outline = box_of(7);
    dbox(x1, y1, x2, y2, 5);
    const Box fill = box_of(5);
    close();
    ASSERT_GT(outline.count, 0);
    EXPECT_EQ(fill.count, (fill.x1 - fill.x0 + 1) * (fill.y1 - fill.y0 + 1));
    EXPECT_EQ(fill.x0, outline.x0);
    EXPECT_EQ(fill.y0, outline.y0);
    EXPECT_EQ(fill.x1, outline.x1);
    EXPECT_EQ(fill.y1, outline.y1);
  }
}

// The vector count of a very long run stops at the largest int, through
// every way the dispatch counts, and the end protocol prints that.
TEST_F(Dispatch, VectorCountStopsAtTheLargestInt) {
  open("cgm");
  const float x[3] = {10.f, 20.f, 30.f}, y[3] = {10.f, 15.f, 10.f};
  g_ivray.vector_count = INT_MAX - 1;
  xjdraw(5.f, 5.f, 3);
  xjdraw(6.f, 6.f, 2);
  EXPECT_EQ(g_ivray.vector_count, INT_MAX);
  g_ivray.vector_count = INT_MAX - 2;
  xjdraw_run(x, y, 3);
  EXPECT_EQ(g_ivray.vector_count, INT_MAX);
  g_ivray.vector_count = INT_MAX - 100;
  std::vector<float> px(1 + 99 * 4), py(px.size());
  for (size_t i = 0; i < px.size(); ++i) {
    px[i] = 100.f + static_cast<float>(i);
    py[i] = 100.f + static_cast<float>(i % 7);
  }
  xjdraw_strokes(px.data(), py.data(), 4, 99);
  EXPECT_EQ(g_ivray.vector_count, INT_MAX);
  EXPECT_TRUE(contains(close(), "Vectors : 2147483647 "));
}

TEST_F(Dispatch, BoxOutsideTheClippingWindowDrawsNothing) {
  open("gksk");
  const int colour = g_ivray.cur_color;
  dbox(3000, 10, 3100, 20, 7);
  dbox(-100, -50, -1, -1, 7);
  EXPECT_EQ(g_ivray.vector_count, 0);
  EXPECT_EQ(g_ivray.cur_color, colour);
  close();
}

TEST_F(Dispatch, BoxIsClippedAndShiftedByTheOrigin) {
  open("gksk");
  g_ivray.origin_x = 10;
  g_ivray.origin_y = 20;
  g_ivray.clip_x2 = 50;
  dbox(0, 0, 100, 0, 3);  // one line from (10, 20) to (50, 20)
  EXPECT_EQ(g_ivray.vector_count, 2);
  close();
  std::string file = read_file("velkor.met");
  file.erase(std::remove(file.begin(), file.end(), '\n'), file.end());
  EXPECT_TRUE(contains(file, " 0.0033681 0.7002358 3.0000000 0.0168407 0.7002358 2.0000000")) << file;
}

TEST_F(Dispatch, PostscriptTokensNeverSplitAcrossLines) {
  open("post");
  std::string line;
  for (int i = 0; i < 9; ++i) line += "1234567 ";
  qqbfnl();
  qpsbuf(line.c_str(), static_cast<int>(line.size()));  // 72 characters fit one line
  qpsbuf("12345678 ", 9);                                // 81 would not
  qpsbuf("showpage", 8);                                 // no blank: nothing
  qpsbuf("  ", 2);                                       // blank tokens: nothing
  close();
  const std::string file = read_file("velkor.psc");
  EXPECT_TRUE(contains(file, "\n" + line + "\n12345678 ")) << file;
  EXPECT_FALSE(contains(file, "showpage\n"));
}

TEST_F(Dispatch, PostscriptColourAndBox) {
  open("post");
  g_cycles.color_table_rgb[7] = 0x102030;
  qqbfnl();
  qqsclr(7);
  qqsclr(7);  // PostScript writes the colour every time
  dbox(0, 0, 100, 200, 263);  // colour 263 mod 256 = 7
  close();
  const std::string file = read_file("velkor.psc");
  // Tokens lose their padding blanks; PostScript writes the colour every time.
  EXPECT_TRUE(contains(file, "16 32 48 f 16 32 48 f ")) << file;
  // A landscape page is turned: (R(y ds), R(x ds)).
  char box[64];
  const double ds = 1.8571428f;
  std::snprintf(box, sizeof box, "%d %d %d %d 16 32 48 e ", 0, 0, static_cast<int>(200 * ds + 0.5),
                static_cast<int>(100 * ds + 0.5));
  EXPECT_TRUE(contains(file, box)) << file;
}

// A new colour PostScript page is painted all over, also when an origin
// offset (origin, or the centring of an axis system) is in force.
TEST_F(Dispatch, NewPostscriptPageBackgroundCoversThePageUnderAnOrigin) {
  open("pscl");
  origin(300, -200);
  newpag();
  close();
  std::istringstream in(read_file("velkor.psc"));
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  // The corners of the boxes filled with colour 0 (black): the first page's
  // and the new page's.
  std::vector<std::string> boxes;
  for (size_t i = 7; i < tokens.size(); ++i)
    if (tokens[i] == "e" && tokens[i - 3] == "0" && tokens[i - 2] == "0" && tokens[i - 1] == "0")
      boxes.push_back(tokens[i - 7] + " " + tokens[i - 6] + " " + tokens[i - 5] + " " + tokens[i - 4]);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], boxes[0]);
}

TEST_F(Dispatch, CgmPagesLieSideBySideWithinTheVdcRange) {
  // At scale 1 a page's far edge leaves the 16-bit VDC range before 327 cm:
  // the tenth new page (offset 30690, edge at 33659 plot units) is refused.
  // At scale 0.5 the VDC hold 65534 plot units, and the 327 cm limit of the
  // offset refuses the eleventh.
  struct Case {
    float scale;
    int pages;  // new pages that fit
  };
  for (const Case c : {Case{1.0f, 9}, Case{0.5f, 10}}) {
    metafl("cgm");
    sclfac(c.scale);
    capture_ = new StdoutCapture;
    velini();
    for (int page = 1; page <= c.pages; ++page) {
      newpag();
      EXPECT_EQ(g_xvray.cgm_page_off, 3069.0f * page) << c.scale;
    }
    newpag();
    EXPECT_EQ(g_xvray.cgm_page_off, 3069.0f * c.pages) << c.scale;
    const std::string printed = close();
    EXPECT_TRUE(contains(printed, " <<<< Warning  39: Too many pages for CGM file (max. length 327 cm) in newpag!\n"))
        << c.scale;
    EXPECT_EQ(g_ivray.warn_count, 1) << c.scale;
  }
}

TEST_F(Dispatch, CgmRecordsAreEightyBytes) {
  open("cgm");
  const int before = g_ivray.outbuf_fill;
  std::string bytes(150, 'x');
  qqsbuf(bytes.data(), 150);
  EXPECT_EQ(g_ivray.outbuf_fill, (150 + before) % 80);
  qqsclr(9);  // LINE COLOUR: 0x50 0x81 n 0
  close();
  const std::string file = read_file("velkor.cgm");
  EXPECT_EQ(file.size() % 80, 0u);
  // Header 104 and colour 4, the 150 bytes, colour 4, END PICTURE and END
  // METAFILE 4: 266 bytes in four records.
  EXPECT_TRUE(contains(file, std::string("x\x50\x81\x09\x00\x00\xA0\x00\x40  ", 11)));
  EXPECT_EQ(file.size(), 320u);
}

TEST_F(Dispatch, TextLinesBreakBeforeEightyCharacters) {
  open("hpgl");
  qqbfnl();
  const std::string long_text(200, 'a');
  qqsbuf(long_text.data(), 200);  // any length, in pieces of a record
  qqsbuf("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", 45);
  close();
  const std::string file = read_file("velkor.hpg");
  EXPECT_TRUE(contains(file, "\n" + std::string(80, 'a') + "\n" + std::string(80, 'a') + "\n" +
                                 std::string(40, 'a') + "\n" + std::string(45, 'b') + "PU0,0;\n"))
      << file;
}

TEST_F(Dispatch, TektronixLinesResumeAtTheLastPoint) {
  open("tekt");
  qqbfnl();
  std::memcpy(g_control.tek_state, "\x1d" "ABCD", 5);
  const std::string text(78, 'z');
  qqsbuf(text.data(), 78);
  qqsbuf("12345", 5);
  const std::string very_long(300, 'y');
  qqsbuf(very_long.data(), 300);  // never loops on the resume prefix
  close();
  const std::string file = read_file("velkor.tek");
  EXPECT_TRUE(contains(file, "\n" + text + "\n\x1d" "ABCD12345")) << file;
}

TEST_F(Dispatch, JavaAppletStatements) {
  open("java");
  g_cycles.color_table_rgb[3] = 0xFF8000;
  const double ds = g_xvray.dev_scale;
  xjdraw(0.0f, 0.0f, 3);
  xjdraw(100.0f, 200.0f, 2);
  qqsclr(3);
  dbox(0, 0, 10, 10, 3);
  erase();
  close();
  const std::string file = read_file("velkor.java");
  const int x = static_cast<int>(100 * ds + 0.5), y = static_cast<int>(200 * ds + 0.5);
  const int s = static_cast<int>(10 * ds + 0.5);
  EXPECT_TRUE(contains(file, "  g.drawLine (0,0," + std::to_string(x) + "," + std::to_string(y) + ");\n")) << file;
  EXPECT_TRUE(contains(file, "  g.setColor (new Color (255,128,0));\n"));
  EXPECT_TRUE(contains(file, "  g.fillRect (0,0," + std::to_string(s + 1) + "," + std::to_string(s + 1) + ");\n"));
  EXPECT_TRUE(contains(file, "  g.clearRect (0,0,853,603);\n"));
  EXPECT_EQ(file.substr(file.size() - 6), "  }\n}\n");
}

TEST_F(Dispatch, NothingIsDrawnAtLevelZero) {
  StdoutCapture out;
  xjdraw(1.0f, 2.0f, 2);
  dbox(0, 0, 10, 10, 1);
  EXPECT_EQ(g_ivray.vector_count, 0);
  EXPECT_EQ(out.stop(), "");
}

TEST_F(Dispatch, UserRoutinesCheckTheirLevel) {
  StdoutCapture out;
  erase();
  sendbf();
  newpag();
  setclr(1);
  cmap();
  sendok();
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in erase!   (   0)\n"
            " <<<< Warning   3: Incorrect level in sendbf!   (   0)\n"
            " <<<< Warning   3: Incorrect level in newpag!   (   0)\n"
            " <<<< Warning   3: Incorrect level in setclr!   (   0)\n");
}

TEST_F(Dispatch, ColourIndexesNeverLeaveTheTable) {
  EXPECT_EQ(qqcidx(5), 5);
  EXPECT_EQ(qqcidx(256), 0);
  EXPECT_EQ(qqcidx(-2), 254);
  g_ivray.cur_color = 17;
  EXPECT_EQ(qqcidx(-1), 17);
  EXPECT_EQ(qqdrnd(2.5, 0, 10), 3);
  EXPECT_EQ(qqdrnd(-0.7, -5, 10), 0);  // v + 0.5 truncated towards zero
  EXPECT_EQ(qqdrnd(1e300, 0, 1023), 1023);
  EXPECT_EQ(qqdrnd(0.0 / 0.0, 0, 1023), 0);
}

}  // namespace
