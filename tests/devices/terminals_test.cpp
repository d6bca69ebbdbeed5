// The terminal, printer and applet formats: the Tektronix encoders, the
// start and end of every format byte for byte, the applet's class name and
// its cutting into methods, the Kyocera patterns, and the curve program read
// back by real readers (tek2plot, hp2xx, javac and java) and compared with
// the raster device's picture of the same program.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/devtable.h"
#include "devices/intlist.h"
#include "devices/java.h"
#include "devices/kyocera.h"
#include "devices/outbuf.h"
#include "devices/raster.h"
#include "devices/tektronix.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "support/shell.h"
#include "velkor.h"

using veltest::read_file;
using veltest::shell;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Terminals : public VelkorTest {
 protected:
  void TearDown() override {
    if (g_ivray.level != 0) {
      StdoutCapture quiet;
      velfin();
    }
    VelkorTest::TearDown();
  }
  // An empty run on a device; returns the output file.
  std::string empty_run(const char *device, const char *file) {
    metafl(device);
    setfil(file);
    StdoutCapture quiet;
    velini();
    velfin();
    quiet.stop();
    return read_file(file);
  }
  // Opens a device with an empty line buffer: the header is written out.
  void open(const char *device, const char *file) {
    metafl(device);
    setfil(file);
    StdoutCapture quiet;
    velini();
    qqbfnl();
  }
  std::string close(const char *file) {
    StdoutCapture quiet;
    velfin();
    quiet.stop();
    return read_file(file);
  }
};

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

int r(double v) { return static_cast<int>(v + 0.5); }

void write_text(const std::string &path, const std::string &text) {
  FILE *f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// ---- Tektronix encoders ----

TEST_F(Terminals, Tek4010WritesOnlyTheAddressBytesThatChanged) {
  open("TEKT", "a.tek");
  // Point (x, y) = (100, 200): HiY 38, LoY 104, HiX 35, LoX 68.
  dtdraw(100, 200, 3);
  dtdraw(101, 200, 2);  // only LoX changes
  dtdraw(101, 201, 2);  // only LoY: LoY and LoX
  dtdraw(140, 201, 2);  // HiX: LoY, HiX, LoX
  dtdraw(140, 300, 2);  // HiY and LoY: HiY, LoY, LoX
  EXPECT_EQ(std::string(g_control.tek_state, 5), bytes({29, 41, 108, 36, 76}));
  const std::string file = close("a.tek");
  const std::string want = bytes({29, 38, 104, 35, 68}) + bytes({69}) + bytes({105, 69}) +
                           bytes({105, 36, 76}) + bytes({41, 108, 76});
  EXPECT_EQ(file.substr(3, want.size()), want);  // after the line break that ended the header
}

TEST_F(Terminals, Tek4014TwelveBitAddresses) {
  int hix, lox, hiy, loy, extra;
  gtk12b(4095, 3071, hix, lox, hiy, loy, extra);
  EXPECT_EQ((std::vector<int>{hiy, extra, loy, hix, lox}), (std::vector<int>{32 + 23, 96 + 12 + 3, 96 + 31, 63, 95}));
  open("LN03", "a.ln3");
  dtdr12(0, 0, 3);     // GS and 32, 96, 96, 32, 64
  dtdr12(1, 0, 2);     // Extra changes: Extra, LoY, LoX
  dtdr12(5, 0, 2);     // LoX changes (bits 6..2 of x): Extra and LoX would... see below
  dtdr12(5, 128, 2);   // HiY changes
  const std::string file = close("a.ln3");
  // 5 = 0b101: LoX 64 + 1, Extra 96 + 1 as for x = 1, so only LoX.
  const std::string want = bytes({29, 32, 96, 96, 32, 64}) + bytes({97, 96, 64}) + bytes({65}) + bytes({33, 65});
  EXPECT_EQ(file.substr(7, want.size()), want);
}

TEST_F(Terminals, TekLineBreakResumesAtTheLastPoint) {
  open("TEKT", "a.tek");
  for (int i = 0; i < 60; ++i) dtdraw(i * 17 % 1000, (i * 37) % 700, i == 0 ? 3 : 2);
  const std::string file = close("a.tek");
  // Lines of at most 80 characters; each continuation starts with GS and
  // the four address bytes of the point drawn last on the line before.
  size_t start = file.find('\n') + 1;  // after the header line
  int lines = 0;
  while (start < file.size()) {
    const size_t end = file.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start, 80u);
    if (lines > 0) {
      // GS, HiY, LoY, HiX, LoX
      EXPECT_EQ(file[start], 29);
      const unsigned char *a = reinterpret_cast<const unsigned char *>(file.data() + start + 1);
      EXPECT_TRUE(a[0] >= 32 && a[0] < 64 && a[1] >= 96 && a[2] >= 32 && a[2] < 64 && a[3] >= 64 && a[3] < 96);
    }
    start = end + 1;
    ++lines;
  }
  EXPECT_GT(lines, 2);
}

// ---- starts and ends, byte for byte ----

TEST_F(Terminals, TektronixFilesStartAndEnd) {
  const std::string tek = empty_run("TEKT", "a.tek");
  const double ds = g_xvray.dev_scale;
  const int y = r(2099 * ds);  // pen to the plot point (0, 0): the upper left
  const std::string pen = bytes({29, 32 + y / 32, 96 + y % 32, 32, 64});
  EXPECT_EQ(tek, "\x1b\x0c" + pen + "\x1b" "2\n");

  const std::string ln3 = empty_run("LN03", "a.ln3");
  int hix, lox, hiy, loy, extra;
  gtk12b(0, r(2099 * g_xvray.dev_scale), hix, lox, hiy, loy, extra);
  EXPECT_EQ(ln3, "\x1b[?38h" + bytes({29, hiy, extra, loy, hix, lox}) + "\x1b[?38l\n");
}

TEST_F(Terminals, TerminalsOnStandardOutput) {
  // The console without a display (101) and the VT340 (103), which waits for
  // a key after the run: end of input counts as one. sendbf sends the line
  // drawn so far, and the next line resumes at its last point.
  for (const char *device : {"CONS", "VT34"}) {
    const veltest::ChildResult child = veltest::run_in_child([device] {
      unsetenv("DISPLAY");
      if (!std::freopen("/dev/null", "r", stdin)) std::exit(3);
      metafl(device);
      velini();
      line(10, 10, 200, 100);
      sendbf();
      velfin();
    });
    ASSERT_EQ(child.exit_status, 0) << device;
    const std::string &out = child.output;
    const size_t protocol = out.find("END OF VELKOR");
    ASSERT_NE(protocol, std::string::npos) << device;
    const size_t sent = out.find('\n');
    ASSERT_GT(sent, 4u) << device;
    EXPECT_EQ(out.substr(sent + 1, 5), "\x1d" + out.substr(sent - 4, 4)) << device;
    if (std::string(device) == "CONS") {
      EXPECT_EQ(out.rfind("\x1b\x0c\x1d", 0), 0u) << out;
      EXPECT_LT(out.find("\x1b" "2\n"), protocol);
    } else {
      // Tektronix mode from the start; back to text after the key and
      // before the protocol.
      EXPECT_EQ(out.rfind("\x1b[?38h\x1d", 0), 0u) << out;
      const size_t text = out.find("\x1b[?38l\n");
      EXPECT_LT(text, protocol);
      EXPECT_GT(text, 8u);
    }
  }
}

TEST_F(Terminals, KyoceraStartAndEnd) {
  EXPECT_EQ(empty_run("KYOC", "a.kyo"), "!R! UNIT C;SPO L;SLM 0;SRM 28.7;STM 0;SBM 20;UNIT D;RES;EXIT;\n");
  setpag("DA4P");
  EXPECT_EQ(empty_run("KYOC", "b.kyo"), "!R! UNIT C;SPO P;SLM 0;SRM 20;STM 0;SBM 28.7;UNIT D;RES;EXIT;\n");
}

// What erase and newpag write between two lines on the file formats: the
// file of the run equals the run without the call, with these bytes once.
TEST_F(Terminals, EraseAndNewPageOnTheFileFormats) {
  const struct {
    const char *device;
    const char *erase, *newpag;
  } cases[] = {
      {"TEKT", "\x1c\x1b\x0c", ""},
      {"LN03", "\x1c\x1b\x0c", ""},
      {"KYOC", "", "PAGE;"},
  };
  int run = 0;
  auto lines = [&](const char *device, void (*between)()) {
    const std::string file = "run" + std::to_string(run++);
    metafl(device);
    setfil(file.c_str());
    StdoutCapture quiet;
    velini();
    line(10, 10, 200, 100);
    if (between) between();
    line(10, 10, 200, 100);
    velfin();
    quiet.stop();
    return read_file(file);
  };
  for (const auto &c : cases) {
    const std::string plain = lines(c.device, nullptr);
    const struct {
      const char *what;
      void (*call)();
      std::string bytes;
    } calls[] = {{"erase", [] { erase(); }, c.erase}, {"newpag", [] { newpag(); }, c.newpag}};
    for (const auto &k : calls) {
      std::string file = lines(c.device, k.call);
      if (!k.bytes.empty()) {
        const size_t at = file.find(k.bytes);
        ASSERT_NE(at, std::string::npos) << c.device << " " << k.what;
        file.erase(at, k.bytes.size());
        EXPECT_EQ(file.find(k.bytes), std::string::npos) << c.device << " " << k.what;
      }
      EXPECT_EQ(file, plain) << c.device << " " << k.what;
    }
  }
}

TEST_F(Terminals, HpglStartAndEnd) {
  // The pen of the default colour is selected by the defaults of velini.
  for (const char *device : {"HPGL", "HPA4", "HPA1"})
    EXPECT_EQ(empty_run(device, "a.hpg"), " SP1;\nSP255;PU0,0;\n") << device;
}

TEST_F(Terminals, JavaAppletStartAndEnd) {
  const std::string file = empty_run("JAVA", "plot.java");
  const std::regex head(
      "// VELKOR Java Metafile\n// Creator: VELKOR  7\\.1\n"
      "// Date   : [0-9]{2}\\.[0-9]{2}\\.[0-9]{2}, [0-9]{2}:[0-9]{2}:[0-9]{2}\n// Size   : 853 603\n\n"
      "import java\\.applet\\.\\*;\nimport java\\.awt\\.\\*;\n\n"
      "public class plot extends Applet \\{\npublic void paint\\(Graphics g\\) \\{\n"
      "  g\\.setColor \\(new Color \\(0,0,0\\)\\);\n  \\}\n\\}\n");
  EXPECT_TRUE(std::regex_match(file, head)) << file;
  setpag("DA4P");
  EXPECT_NE(empty_run("JAVA", "b.java").find("// Size   : 603 853\n"), std::string::npos);
}

TEST_F(Terminals, JavaClassNamesAreIdentifiers) {
  const struct {
    const char *file, *name;
  } cases[] = {
      {"/tmp/plot.final.java", "plot"}, {"velkor.java", "velkor"},   {"dir.x/my-plot 2.java", "my_plot_2"},
      {"3d.java", "_3d"},               {"class.java", "_class"},    {".java", "__"},
      {"a$b_c.java   ", "a$b_c"},       {"\xe4rger.java", "_rger"},
      // The classes the applet's own text names.
      {"Applet.java", "_Applet"},        {"Graphics.java", "_Graphics"}, {"Color.java", "_Color"},
      {"color.java", "color"},
  };
  for (const auto &c : cases) EXPECT_EQ(java_class_name(c.file), c.name) << c.file;
}

// An applet whose file is named after a class its text uses compiles (in a
// file of its class's name, as every applet, in a folder of its own, where
// no file of the other name stands for the class).
TEST_F(Terminals, JavaAppletNamedLikeTheClassesItUsesCompiles) {
  ASSERT_EQ(shell("mkdir src").status, 0);
  std::string sources;
  for (const std::string name : {"Applet", "Graphics", "Color"}) {
    const std::string file = name + ".java";
    metafl("JAVA");
    setfil(file.c_str());
    StdoutCapture quiet;
    velini();
    setclr(3);
    xjdraw(100.0f, 100.0f, 3);
    xjdraw(2000.0f, 1500.0f, 2);
    velfin();
    quiet.stop();
    const std::string source = java_class_name(file.c_str()) + ".java";
    write_text("src/" + source, read_file(file));
    sources += " " + source;
  }
  const veltest::Shell javac = shell("cd src && javac --release 8" + sources);
  EXPECT_EQ(javac.status, 0) << javac.err;
}

// ---- Kyocera patterns ----

TEST_F(Terminals, KyoceraBoxRowsAsTheyStandSectorRowsMirrored) {
  open("KYOC", "a.kyo");
  dbox(0, 0, 50, 50, 5);
  qqbfnl();
  kdarc(100, 100, 0, 50, 0.0f, 90.0f, 5);
  qqbfnl();
  kdarc(100, 100, 0, 50, 0.0f, 90.0f, 0);  // nothing
  const std::string file = close("a.kyo");
  // Pattern 5 is 80 10 02 00 20 00 08 01: the box sends these rows, the
  // sector each row with its bits reversed, 01 08 40 00 04 00 10 80.
  const std::string box_rows = "FPAT 128, 16,  2,  0, 32,  0,  8,  1; ";
  const std::string sector_rows = "FPAT   1,  8, 64,  0,  4,  0, 16,128; ";
  char blk[40];
  std::snprintf(blk, sizeof blk, "BLK %4d,%4d;", r(50 * g_xvray.dev_scale) + 1, r(50 * g_xvray.dev_scale) + 1);
  EXPECT_NE(file.find("MAP    0,   0; " + box_rows + blk), std::string::npos) << file;
  EXPECT_EQ(file.find(box_rows, file.find(box_rows) + 1), std::string::npos) << file;
  const size_t sector = file.find(sector_rows);
  ASSERT_NE(sector, std::string::npos) << file;
  EXPECT_EQ(file.find(sector_rows, sector + 1), std::string::npos);
  char arc[40];
  std::snprintf(arc, sizeof arc, "ARC %4d,   0,  90,   0;\nRES;EXIT;", r(50 * g_xvray.dev_scale));
  EXPECT_NE(file.find(sector_rows + arc), std::string::npos) << file;
}

// ---- numbers at their limits, byte for byte ----

TEST_F(Terminals, IntegerFieldsAreThoseOfPrintf) {
  const struct {
    std::vector<int> values;
    int width;
    const char *format;
  } cases[] = {
      {{0, 7, -1, 12345}, 0, "%d,%d,%d,%d"},
      {{INT_MIN, INT_MAX, -1073741824, 2147483645}, 0, "%d,%d,%d,%d"},
      {{0, 9999, -9998, 10000}, 4, "%4d,%4d,%4d,%4d"},
      {{-1, -999, 1000000089, -999999909}, 4, "%4d,%4d,%4d,%4d"},
      {{0, 1, 85, 128, 255, -12, INT_MIN, INT_MAX}, 3, "%3d,%3d,%3d,%3d,%3d,%3d,%3d,%3d"},
  };
  for (const auto &c : cases) {
    std::vector<int> v = c.values;
    v.resize(8);
    char want[200], got[200];
    const int n = std::snprintf(want, sizeof want, c.format, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    const int len = dev_int_list(got, c.values.data(), static_cast<int>(c.values.size()), c.width);
    EXPECT_EQ(std::string(got, static_cast<size_t>(len)), std::string(want, static_cast<size_t>(n))) << c.format;
  }
}

// Clamped, negative and ten-digit fields, and the line breaks between the
// pieces of a point.
TEST_F(Terminals, KyoceraRecordsAtTheirLimits) {
  open("KYOC", "a.kyo");
  const std::string fpat1 = "FPAT   1,  0,  0,  0,  0,  0,  0,  0; ";     // sector rows
  const std::string box1 = "FPAT 128,  0,  0,  0,  0,  0,  0,  0; ";      // box rows
  // Beyond the paper on both sides; angles that are no number or huge.
  kdarc(-5, 100000, 100000, 0, NAN, 1e30f, 1);
  qqbfnl();
  kdarc(0, 0, -3, 100000, -0.5f, 89.5f, 1);
  qqbfnl();
  // The fill entry itself: the whole clamp range, and reversed corners.
  qqdev().fill_box(-100000, -100000, 100000, 100000, 1);
  qqbfnl();
  qqdev().fill_box(100000, 100000, 0, 0, 1);
  qqbfnl();
  // A line of 71, 72 and 75 characters: the point's pieces "MAP ", "   0,"
  // and "9999;" each start the next line when they no longer fit.
  for (int filler : {71, 72, 75}) {
    qqsbuf(std::string(static_cast<size_t>(filler), '.').c_str(), filler);
    xjdraw(-1.0f, 1e9f, 3);
    qqbfnl();
  }
  const std::string file = close("a.kyo");
  // A command that does not fit the line starts the next.
  const std::string want = "MAP    0,9999; " + fpat1 + "\nARC    0,9999,1000000089,-999999909;\n"
                           "MAP    0,   0; " + fpat1 + "ARC 9999,   0,  91,   0;\n"
                           "MAP    0,   0; " + box1 + "BLK 10000,10000;\n"
                           "MAP 9999,9999; " + box1 + "BLK -9998,-9998;\n" +
                           std::string(71, '.') + "MAP    0,\n9999;\n" +
                           std::string(72, '.') + "MAP \n   0,9999;\n" +
                           std::string(75, '.') + "MAP \n   0,9999;\nRES;EXIT;\n";
  ASSERT_GT(file.size(), want.size());
  EXPECT_EQ(file.substr(file.size() - want.size()), want);
}

TEST_F(Terminals, JavaStatementsAtTheirLimits) {
  metafl("JAVA");
  setfil("a.java");
  {
    StdoutCapture quiet;
    velini();
  }
  g_xvray.dev_scale = 4e6f;  // every point lands on the clamps
  g_cycles.color_table_rgb[7] = 0xFF0080;
  xjdraw(-1e30f, NAN, 3);
  xjdraw(1e30f, -1e30f, 2);
  xjdraw(0.0f, 1e-6f, 2);
  qqdev().fill_box(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);
  qqdev().fill_box(INT_MAX, 0, INT_MIN, 0, 1);
  qqsclr(7);
  erase();
  const std::string file = close("a.java");
  const std::string want =
      "public void paint(Graphics g) {\n"
      "  g.setColor (new Color (0,0,0));\n"
      "  g.drawLine (-1073741824,-1073741824,1073741823,-1073741824);\n"
      "  g.drawLine (1073741823,-1073741824,0,4);\n"
      "  g.fillRect (-1073741823,-1073741823,2147483647,2147483647);\n"
      "  g.fillRect (1073741823,0,-2147483645,1);\n"
      "  g.setColor (new Color (255,0,128));\n"
      "  g.clearRect (0,0,853,603);\n"
      "  }\n}\n";
  const size_t paint = file.find("public void paint");
  ASSERT_NE(paint, std::string::npos) << file;
  EXPECT_EQ(file.substr(paint), want);
}

// ---- the Java applet cut into methods ----

// The statements of each method of an applet text, in order of appearance.
std::vector<int> statements_per_method(const std::string &text) {
  std::vector<int> counts;
  size_t pos = 0;
  while ((pos = text.find('\n', pos)) != std::string::npos) {
    ++pos;
    if (text.compare(pos, 6, "public") == 0 && text.compare(pos, 12, "public void ") == 0) counts.push_back(0);
    if (text.compare(pos, 15, "  private void ") == 0) counts.push_back(0);
    if (text.compare(pos, 4, "  g.") == 0 || text.compare(pos, 4, "    ") == 0) ++counts.back();
  }
  return counts;
}

TEST_F(Terminals, JavaMethodsStayBelowTheirSize) {
  java_set_part_size(3);
  metafl("JAVA");
  setfil("cut.java");
  {
    StdoutCapture quiet;
    velini();
  }
  for (int i = 0; i < 31; ++i) xjdraw(static_cast<float>(i), 0.0f, i == 0 ? 3 : 2);
  const std::string file = close("cut.java");
  // paint: the colour, 2 lines and the call of parts; 28 lines in 10
  // parts; the 10 parts called by 4 methods, those by 2, those by parts.
  const std::vector<int> counts = statements_per_method(file);
  ASSERT_EQ(counts.size(), 1u + 10u + 4u + 2u + 1u) << file;
  for (int n : counts) EXPECT_LE(n, 4) << file;
  EXPECT_NE(file.find("  parts (g);\n  }\n  private void part1 (Graphics g) {\n"), std::string::npos);
  EXPECT_NE(file.find("  private void parts (Graphics g) {\n    calls2_1 (g);\n    calls2_2 (g);\n  }\n}\n"),
            std::string::npos)
      << file;
}

// ---- the curve program through real readers ----

// A picture as ink or no ink per pixel.
struct Ink {
  int w = 0, h = 0;
  std::vector<unsigned char> set;
  bool at(int x, int y) const { return set[static_cast<size_t>(y) * w + x] != 0; }
};

// Reads a binary PBM (P4) file.
Ink read_pbm(const std::string &path) {
  const std::string data = read_file(path);
  Ink ink;
  size_t pos = 0;
  std::vector<int> numbers;
  if (data.compare(0, 2, "P4") != 0) return ink;
  pos = 2;
  while (numbers.size() < 2 && pos < data.size()) {
    if (data[pos] == '#') {
      pos = data.find('\n', pos);
      if (pos == std::string::npos) return ink;
    } else if (data[pos] >= '0' && data[pos] <= '9') {
      numbers.push_back(std::atoi(data.c_str() + pos));
      while (pos < data.size() && data[pos] >= '0' && data[pos] <= '9') ++pos;
      continue;
    }
    ++pos;
  }
  if (numbers.size() < 2) return ink;
  ++pos;  // the one white space that ends the header
  const int w = numbers[0], h = numbers[1], row = (w + 7) / 8;
  if (data.size() < pos + static_cast<size_t>(row) * h) return ink;
  ink.w = w;
  ink.h = h;
  ink.set.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ink.set[static_cast<size_t>(y) * w + x] =
          (static_cast<unsigned char>(data[pos + static_cast<size_t>(y) * row + x / 8]) >> (7 - x % 8)) & 1;
  return ink;
}

// The share of a's inked cells that find ink of b within tol cells, both
// pictures cut to their inked extent and laid on a grid of cols columns
// (rows by a's proportions).
double matched(const Ink &a, const Ink &b, int cols, int tol) {
  struct Box {
    int x0, y0, x1, y1;
  };
  auto extent = [](const Ink &p) {
    Box box{p.w, p.h, -1, -1};
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x)
        if (p.at(x, y)) box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    return box;
  };
  const Box ba = extent(a), bb = extent(b);
  if (ba.x1 < 0 || bb.x1 < 0) return 0.0;
  const int rows = std::max(1, static_cast<int>(std::lround(cols * double(ba.y1 - ba.y0) / (ba.x1 - ba.x0))));
  auto grid = [cols, rows](const Ink &p, const Box &box) {
    std::vector<unsigned char> g(static_cast<size_t>(cols) * rows);
    for (int y = box.y0; y <= box.y1; ++y)
      for (int x = box.x0; x <= box.x1; ++x)
        if (p.at(x, y)) {
          const int cx = static_cast<int>(double(x - box.x0) * (cols - 1) / std::max(1, box.x1 - box.x0) + 0.5);
          const int cy = static_cast<int>(double(y - box.y0) * (rows - 1) / std::max(1, box.y1 - box.y0) + 0.5);
          g[static_cast<size_t>(cy) * cols + cx] = 1;
        }
    return g;
  };
  const std::vector<unsigned char> ga = grid(a, ba), gb = grid(b, bb);
  int inked = 0, found = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      if (!ga[static_cast<size_t>(y) * cols + x]) continue;
      ++inked;
      bool hit = false;
      for (int dy = -tol; dy <= tol && !hit; ++dy)
        for (int dx = -tol; dx <= tol && !hit; ++dx) {
          const int u = x + dx, v = y + dy;
          hit = u >= 0 && v >= 0 && u < cols && v < rows && gb[static_cast<size_t>(v) * cols + u];
        }
      found += hit;
    }
  return inked ? double(found) / inked : 0.0;
}

// The curve program: an axis system with a title, a filled box, error bars
// and two curves with symbols, in pen 1 (hp2xx knows eight pens). With more
// than 100 points the error bars and symbols are left out.
void curve_program(const char *device, const char *file, int n, Ink *raster = nullptr) {
  std::vector<float> x(n), y1(n), y2(n), err(n);
  for (int i = 0; i < n; ++i) {
    x[i] = 10.0f * i / (n - 1);
    y1[i] = static_cast<float>(std::sin(x[i]) * std::exp(-0.1 * x[i]));
    y2[i] = static_cast<float>(0.8 * std::cos(0.6 * x[i]));
    err[i] = 0.05f + 0.2f * i / n;
  }
  metafl(device);
  if (raster) winsiz(1200, 849);
  if (*file) setfil(file);
  StdoutCapture quiet;
  velini();
  setclr(1);
  graf(0.f, 10.f, 0.f, 2.f, -1.5f, 1.5f, -1.5f, 0.5f);
  titlin("Damped sine", 1);
  title();
  // A solid box: fill code 9 is the full pattern on Tektronix files; HPGL
  // hatches it with pen 1; the raster and the applet fill it in colour 1.
  const bool tek = std::string(device) == "TEKT" || std::string(device) == "LN03";
  recfll(2500, 250, 150, 100, tek ? 9 : 1);
  if (n <= 100) {
    errbar(x.data(), y1.data(), err.data(), err.data(), n);
    incmrk(1);
  }
  chncrv("LINE");
  curve(x.data(), y1.data(), n);
  curve(x.data(), y2.data(), n);
  endgrf();
  if (raster) {
    int w, h;
    qqvsiz(&w, &h);
    raster->w = w;
    raster->h = h;
    raster->set.resize(static_cast<size_t>(w) * h);
    int x0 = 0, y0 = 0;
    qqvrdr(raster->set.data(), &x0, &y0, &w, &h);  // colour 0 is the background
  }
  velfin();
}

// The tolerance: at least 98% of the inked cells of each picture find ink
// of the other within one cell of a 300-column grid laid over the inked
// extent (1/300 of its width, under 1 mm on the page), in both directions.
void expect_same_picture(const Ink &reader, const Ink &raster, const char *what) {
  ASSERT_GT(reader.w, 0) << what;
  EXPECT_GE(matched(reader, raster, 300, 1), 0.98) << what;
  EXPECT_GE(matched(raster, reader, 300, 1), 0.98) << what;
}

TEST_F(Terminals, TektronixFilesReadByTek2plot) {
  Ink raster;
  curve_program("VIRT", "", 21, &raster);
  curve_program("TEKT", "curve.tek", 21);
  curve_program("LN03", "curve.ln3", 21);
  for (const char *file : {"curve.tek", "curve.ln3"}) {
    const veltest::Shell tek = shell(std::string("tek2plot -T pnm --bitmap-size 1200x1200 ") + file);
    EXPECT_EQ(tek.status, 0) << file;
    EXPECT_EQ(tek.err, "") << file;
    expect_same_picture(read_pbm("shell.out"), raster, file);
  }
}

TEST_F(Terminals, HpglFileReadByHp2xx) {
  Ink raster;
  curve_program("VIRT", "", 21, &raster);
  curve_program("HPGL", "curve.hpg", 21);
  const veltest::Shell hp = shell("hp2xx -m pbm -f curve.pbm curve.hpg");
  EXPECT_EQ(hp.status, 0);
  // hp2xx has eight pens: the pen of velini's default colour (255) is the
  // one notice it gives; anything else (ignored commands, zero-length
  // lines, errors) fails.
  std::string err = hp.err;
  const std::string pen = "Illegal pen number 255: replaced by 7\n";
  int pens = 0;
  for (size_t at; (at = err.find(pen)) != std::string::npos; ++pens) err.erase(at, pen.size());
  EXPECT_EQ(pens, 1);
  EXPECT_EQ(err.find("Illegal"), std::string::npos) << hp.err;
  EXPECT_EQ(err.find("arning"), std::string::npos) << hp.err;
  EXPECT_EQ(err.find("rror"), std::string::npos) << hp.err;
  EXPECT_NE(err.find("HPGL command(s) ignored: 0\n"), std::string::npos) << hp.err;
  EXPECT_NE(err.find("Unexpected event(s):  1\n"), std::string::npos) << hp.err;  // the pen
  expect_same_picture(read_pbm("curve.pbm"), raster, "hpgl");
}

// javac is slow: one compilation of two applets, the curve program with 3000
// points (cut into methods) and a small applet cut at 3 statements a method
// into three levels of calls, and one run of both.
TEST_F(Terminals, JavaAppletCompilesAndDraws) {
  Ink raster;
  curve_program("VIRT", "", 3000, &raster);
  curve_program("JAVA", "curve.java", 3000);
  ASSERT_GT(statements_per_method(read_file("curve.java")).size(), 2u);

  java_set_part_size(3);
  metafl("JAVA");
  setfil("rows.java");
  {
    StdoutCapture quiet;
    velini();
    setclr(0);
    for (int i = 0; i < 30; ++i) {
      xjdraw(100.0f, 100.0f + 50.0f * i, 3);
      xjdraw(2800.0f, 100.0f + 50.0f * i, 2);
    }
    velfin();
  }
  java_set_part_size(0);

  // Draws the applet's paint method onto a white image and writes the
  // pixels that are not white as a PBM file. The applet's constructor needs
  // a screen, so the instance is made without it.
  write_text("Render.java", R"(
import java.awt.*;
import java.awt.image.BufferedImage;
import java.io.*;
import java.lang.reflect.Field;
public class Render {
  public static void main(String[] a) throws Exception {
    Class<?> applet = Class.forName(a[0]);
    int w = Integer.parseInt(a[1]), h = Integer.parseInt(a[2]);
    Field f = Class.forName("sun.misc.Unsafe").getDeclaredField("theUnsafe");
    f.setAccessible(true);
    Object unsafe = f.get(null);
    Object instance = unsafe.getClass().getMethod("allocateInstance", Class.class).invoke(unsafe, applet);
    BufferedImage img = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
    Graphics2D g = img.createGraphics();
    g.setColor(Color.WHITE);
    g.fillRect(0, 0, w, h);
    applet.getMethod("paint", Graphics.class).invoke(instance, g);
    OutputStream out = new BufferedOutputStream(new FileOutputStream(a[3]));
    out.write(("P4\n" + w + " " + h + "\n").getBytes());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; x += 8) {
        int b = 0;
        for (int k = 0; k < 8; ++k)
          if (x + k < w && (img.getRGB(x + k, y) & 0xFFFFFF) != 0xFFFFFF) b |= 0x80 >> k;
        out.write(b);
      }
    out.close();
  }
}
)");
  // Release 8: the applet API as applets were run; javac gives no warning.
  const veltest::Shell javac = shell("javac --release 8 curve.java rows.java Render.java 2>&1");
  ASSERT_EQ(javac.status, 0) << read_file("shell.out");
  EXPECT_EQ(read_file("shell.out"), "");
  // Both applets have the size of the raster (winsiz stays for later runs).
  EXPECT_NE(read_file("curve.java").find("// Size   : 1200 849\n"), std::string::npos);
  const veltest::Shell java = shell(
      "java -Djava.awt.headless=true Render curve 1200 849 curve.pbm && "
      "java -Djava.awt.headless=true Render rows 1200 849 rows.pbm");
  ASSERT_EQ(java.status, 0) << java.err;
  expect_same_picture(read_pbm("curve.pbm"), raster, "java");

  // The small applet: 30 rows of ink, each the full drawn length, in order.
  const Ink rows = read_pbm("rows.pbm");
  ASSERT_EQ(rows.w, 1200);
  const double ds = g_xvray.dev_scale;
  for (int i = 0; i < 30; ++i) {
    const int y = r((100.0 + 50.0 * i) * ds);
    EXPECT_TRUE(rows.at(r(100 * ds), y) && rows.at(r(1500 * ds), y) && rows.at(r(2800 * ds), y)) << i;
    EXPECT_FALSE(rows.at(r(1500 * ds), y + 3)) << i;
  }
}

}  // namespace
