// incfil: GKSKOR and CGM files written by the library are drawn into a new
// picture at the same places; damaged and cut-off files warn and draw
// nothing (a GKSKOR file without its end code draws what it holds).
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/metafile_read.h"
#include "support/fixture.h"
#include "support/gkskor_reader.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::StdoutCapture;

namespace {

class Incfil : public veltest::VelkorTest {};

// The picture of the included files: lines reaching the page corners (so
// that the CGM extent is the page), two colour changes.
void picture() {
  xjdraw(0, 0, 3);
  xjdraw(2969, 0, 2);
  xjdraw(2969, 2099, 2);
  xjdraw(0, 2099, 2);
  setclr(3);
  xjdraw(100, 200, 3);
  xjdraw(1500, 1000, 2);
  xjdraw(2000, 300, 2);
  setclr(200);
  xjdraw(10, 2000, 3);
  xjdraw(2900, 50, 2);
}

// Runs body on the GKSKOR device (or the one keyword names) and renames the
// output file to name.
void write_file(const char *keyword, const std::string &name, const std::function<void()> &body) {
  StdoutCapture quiet;
  metafl(keyword);
  velini();
  body();
  velfin();
  quiet.stop();
  ASSERT_EQ(std::rename(g_control.meta_name, name.c_str()), 0);
  metafl("GKSK");
}

// What a GKSKOR run that includes name (with set-up before) draws.
std::vector<GksOp> include_run(const std::string &name, const std::function<void()> &setup = [] {}) {
  StdoutCapture quiet;
  metafl("GKSK");
  velini();
  frame(0);
  setup();
  incfil(name.c_str());
  velfin();
  quiet.stop();
  const veltest::GksFile f = veltest::read_gkskor(veltest::read_file(g_control.meta_name));
  EXPECT_TRUE(f.ok);
  std::remove(g_control.meta_name);
  // Without the colour velini selects.
  std::vector<GksOp> ops;
  for (size_t i = 1; i < f.ops.size(); ++i)
    if (f.ops[i].kind != GksOp::kEnd) ops.push_back(f.ops[i]);
  return ops;
}

struct Expect {
  int kind;  // 3 move, 2 draw, 1 colour
  double x, y;
  int colour;
};

// The plot points of picture() placed by scale s into a box at (bx, by):
// x' = X s + bx and y' = H s + by - Y s, X and Y the picture units of the
// file (Y up from the lower edge), H its height.
std::vector<Expect> placed(double s, double bx, double by, double xscale, bool colours) {
  const double H = 2100.0;
  const double pts[][3] = {{3, 0, 0},    {2, 2969, 0},    {2, 2969, 2099}, {2, 0, 2099}, {1, 3, 0},
                           {3, 100, 200}, {2, 1500, 1000}, {2, 2000, 300},  {1, 200, 0},  {3, 10, 2000},
                           {2, 2900, 50}};
  std::vector<Expect> v;
  for (const auto &p : pts) {
    if (p[0] == 1) {
      if (colours) v.push_back({1, 0, 0, static_cast<int>(p[1])});
      continue;
    }
    const double X = p[1] * xscale, Y = (2099 - p[2]) * xscale;
    v.push_back({static_cast<int>(p[0]), X * s + bx, H * s + by - Y * s, 0});
  }
  return v;
}

::testing::AssertionResult same_ops(const std::vector<GksOp> &got, const std::vector<Expect> &want,
                                    double tol) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " steps, want " << want.size();
  for (size_t i = 0; i < got.size(); ++i) {
    const GksOp &g = got[i];
    const Expect &w = want[i];
    const int kind = g.kind == GksOp::kMove ? 3 : g.kind == GksOp::kDraw ? 2 : 1;
    if (kind != w.kind) return ::testing::AssertionFailure() << "step " << i << " kind " << kind;
    if (kind == 1 && g.colour != w.colour)
      return ::testing::AssertionFailure() << "step " << i << " colour " << g.colour;
    // The GKSKOR output holds nothing below the page's lower edge.
    const double wy = std::min(w.y, 2099.0);
    if (kind != 1 && (std::fabs(g.x - w.x) > tol || std::fabs(g.y - wy) > tol))
      return ::testing::AssertionFailure()
             << "step " << i << " at " << g.x << ", " << g.y << " want " << w.x << ", " << w.y;
  }
  return ::testing::AssertionSuccess();
}

// GKSKOR coordinates are fractions of the larger page side, written as
// 29.7 cm (2970 units) for the page's 2969: the picture is 2970 / 2969 of
// the original. CGM keeps plot units and finds its extent 2970 x 2100.
constexpr double kGksScale = 2970.0 / 2969.0;

TEST_F(Incfil, GkskorAndCgmPlaceTheSameLines) {
  write_file("GKSK", "pic.met", picture);
  write_file("CGM", "pic.cgm", picture);
  const std::vector<GksOp> gks = include_run("pic.met");
  const std::vector<GksOp> cgm = include_run("pic.cgm");
  EXPECT_TRUE(same_ops(gks, placed(1.0, 0, 0, kGksScale, true), 2e-3));
  EXPECT_TRUE(same_ops(cgm, placed(1.0, 0, 0, 1.0, true), 2e-3));
  // The two formats agree to the rounding of their own units.
  ASSERT_EQ(gks.size(), cgm.size());
  for (size_t i = 0; i < gks.size(); ++i) {
    EXPECT_NEAR(gks[i].x, cgm[i].x, 1.5) << i;
    EXPECT_NEAR(gks[i].y, cgm[i].y, 1.5) << i;
  }

  // Half size in the upper left corner of a box, with the file's colours
  // ignored: only the current colour of the run.
  const auto half = [] {
    filbox(100, 50, 1485, 1400);
    filclr("NONE");
  };
  EXPECT_TRUE(same_ops(include_run("pic.met", half), placed(0.5, 100, 50, kGksScale, false), 2e-3));
  EXPECT_TRUE(same_ops(include_run("pic.cgm", half), placed(0.5, 100, 50, 1.0, false), 2e-3));
}

TEST_F(Incfil, FrameAroundTheBox) {
  write_file("GKSK", "pic.met", picture);
  const std::vector<GksOp> ops = include_run("pic.met", [] {
    frame(1);
    filbox(0, 0, 1485, 1050);
  });
  // The frame comes first: a closed rectangle of the box's corners.
  ASSERT_GE(ops.size(), 5u);
  const double corners[5][2] = {{0, 0}, {1484, 0}, {1484, 1049}, {0, 1049}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(ops[i].x, corners[i][0], 2e-3) << i;
    EXPECT_NEAR(ops[i].y, corners[i][1], 2e-3) << i;
  }
  EXPECT_TRUE(same_ops(std::vector<GksOp>(ops.begin() + 5, ops.end()), placed(0.5, 0, 0, kGksScale, true), 2e-3));
}

// Everything a reader hands on for the bytes of a file.
struct Read {
  MetaScan scan;
  std::vector<MetaOp> ops;
};
Read read_bytes(const std::string &bytes, bool cgm) {
  Read r;
  std::string copy = bytes.empty() ? std::string(1, '\0') : bytes;
  FILE *f = fmemopen(copy.data(), bytes.size(), "rb");
  if (!f) return r;
  auto collect = [](const MetaOp &op, void *ctx) { static_cast<std::vector<MetaOp> *>(ctx)->push_back(op); };
  r.scan = cgm ? cgm_scan(f, collect, &r.ops) : gks_scan(f, collect, &r.ops);
  std::fclose(f);
  return r;
}

bool same_op(const MetaOp &a, const MetaOp &b) {
  return a.kind == b.kind && a.x == b.x && a.y == b.y && a.colour == b.colour;
}

// One run, many includes: what an include drew shows in the vector count,
// the colour it left and what it printed.
struct Effect {
  int vectors, colour;
  std::string printed;
};
Effect include_effect(const std::string &name) {
  const int vectors = g_ivray.vector_count;
  StdoutCapture out;
  incfil(name.c_str());
  return {g_ivray.vector_count - vectors, g_ivray.cur_color, out.stop()};
}

void write_bytes(const std::string &name, const std::string &bytes) {
  FILE *f = std::fopen(name.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

const char kFormatWarning[] = " <<<< Warning  56: Incorrect file format in incfil!\n";
const char kIncomplete[] = " <<<< The GKSKOR file is not complete!\n";

TEST_F(Incfil, EveryCutOfAGkskorFile) {
  write_file("GKSK", "pic.met", picture);
  const std::string full = veltest::read_file("pic.met");
  const Read whole = read_bytes(full, false);
  ASSERT_EQ(whole.scan.status, kMetaComplete);
  const size_t end = full.find(" 9.0000000") + 10;  // just after the end code
  ASSERT_NE(end, std::string::npos + 10);

  StdoutCapture quiet;
  velini();
  quiet.stop();
  frame(0);
  for (size_t k = 0; k <= full.size(); ++k) {
    const std::string cut = full.substr(0, k);
    const Read r = read_bytes(cut, false);
    // What a cut-off file hands on is a beginning of the whole picture.
    ASSERT_LE(r.ops.size(), whole.ops.size()) << k;
    for (size_t i = 0; i < r.ops.size(); ++i) ASSERT_TRUE(same_op(r.ops[i], whole.ops[i])) << k << " op " << i;

    write_bytes("cut.met", cut);
    setclr(7);
    const Effect e = include_effect("cut.met");
    if (k < 20) {  // no whole header line
      EXPECT_EQ(r.scan.status, kMetaDamaged) << k;
      EXPECT_EQ(e.printed, kFormatWarning) << k;
      EXPECT_EQ(e.vectors, 0) << k;
      EXPECT_EQ(e.colour, 7) << k;
    } else if (k < end) {
      EXPECT_EQ(r.scan.status, kMetaIncomplete) << k;
      EXPECT_EQ(e.printed, kIncomplete) << k;
      EXPECT_LT(r.ops.size(), whole.ops.size()) << k;
    } else {
      EXPECT_EQ(r.scan.status, kMetaComplete) << k;
      EXPECT_EQ(e.printed, "") << k;
      EXPECT_EQ(r.ops.size(), whole.ops.size()) << k;
    }
    int lines = 0;
    for (const MetaOp &op : r.ops) lines += op.kind != 1;
    if (k >= 20) {
      EXPECT_EQ(e.vectors, lines) << k;
    }
  }
  StdoutCapture end_run;
  velfin();
}

TEST_F(Incfil, EveryCutOfACgmFile) {
  write_file("CGM", "pic.cgm", picture);
  const std::string full = veltest::read_file("pic.cgm");
  ASSERT_EQ(full.size() % 80, 0u);
  const Read whole = read_bytes(full, true);
  ASSERT_EQ(whole.scan.status, kMetaComplete);
  EXPECT_EQ(whole.scan.w, 2970.0);
  EXPECT_EQ(whole.scan.h, 2100.0);
  const size_t end = full.rfind(std::string("\x00\x40", 2)) + 2;  // after END METAFILE

  // The reader finds every cut before END METAFILE; fewer than two bytes
  // are no CGM at all.
  for (size_t k = 2; k < end; ++k) EXPECT_EQ(read_bytes(full.substr(0, k), true).scan.status, kMetaTruncated) << k;

  StdoutCapture quiet;
  velini();
  quiet.stop();
  frame(0);
  for (size_t k : {size_t{0}, size_t{1}, end, full.size()}) {
    write_bytes("cut.cgm", full.substr(0, k));
    setclr(7);
    const Effect e = include_effect("cut.cgm");
    if (k < end) {
      EXPECT_EQ(e.vectors, 0) << k;
      EXPECT_EQ(e.colour, 7) << k;
      EXPECT_EQ(e.printed, kFormatWarning) << k;
    } else {
      int lines = 0;
      for (const MetaOp &op : whole.ops) lines += op.kind != 1;
      EXPECT_EQ(e.vectors, lines) << k;
      EXPECT_EQ(e.colour, 200) << k;
      EXPECT_EQ(e.printed, "") << k;
    }
  }
  StdoutCapture end_run;
  velfin();
}

// A CGM that ends before END METAFILE is a fatal stop: the line, then
// exit status 1, before anything of it is drawn.
TEST_F(Incfil, CutCgmStopsTheProgram) {
  write_file("CGM", "pic.cgm", picture);
  const std::string full = veltest::read_file("pic.cgm");
  const size_t end = full.rfind(std::string("\x00\x40", 2)) + 2;
  const std::string cgm_head("\x00\x21\x00\x00", 4);
  const std::string cases[] = {
      full.substr(0, 2), full.substr(0, 80), full.substr(0, end / 2), full.substr(0, end - 1),
      cgm_head + std::string(76, '\0'),                               // no END METAFILE
      cgm_head + std::string("\x40\x3F\x7F\xFF\x00\x01", 6),         // a length past the data
  };
  for (const std::string &bytes : cases) {
    write_bytes("cut.cgm", bytes);
    const auto r = veltest::run_in_child([] {
      StdoutCapture quiet;
      velini();
      quiet.stop();
      incfil("cut.cgm");
      std::fputs("returned\n", stdout);
    });
    EXPECT_EQ(r.exit_status, 1) << bytes.size();
    EXPECT_NE(r.output.find(">>>> Unexpected end of CGM file!\n"), std::string::npos) << bytes.size();
    EXPECT_EQ(r.output.find("returned"), std::string::npos) << bytes.size();
  }
}

// A GKSKOR file whose lines end in carriage return and line feed, as it
// comes back from a system that writes text that way, is the same picture.
TEST_F(Incfil, GkskorLinesEndingInCarriageReturnReadAsTheirFields) {
  write_file("GKSK", "pic.met", picture);
  const std::string full = veltest::read_file("pic.met");
  std::string crlf;
  for (const char c : full) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const Read whole = read_bytes(full, false);
  ASSERT_EQ(whole.scan.status, kMetaComplete);
  // Every line so ended, and the last one without its line feed.
  for (const std::string &bytes : {crlf, crlf.substr(0, crlf.size() - 1)}) {
    const Read r = read_bytes(bytes, false);
    EXPECT_EQ(r.scan.status, kMetaComplete) << bytes.size();
    EXPECT_EQ(r.scan.w, whole.scan.w);
    EXPECT_EQ(r.scan.h, whole.scan.h);
    ASSERT_EQ(r.ops.size(), whole.ops.size()) << bytes.size();
    for (size_t i = 0; i < r.ops.size(); ++i) EXPECT_TRUE(same_op(r.ops[i], whole.ops[i])) << i;
  }
  write_bytes("crlf.met", crlf);
  const std::vector<GksOp> ops = include_run("crlf.met");
  EXPECT_TRUE(same_ops(ops, placed(1.0, 0, 0, kGksScale, true), 2e-3));
}

struct Damage {
  const char *what;
  std::string bytes;
};

TEST_F(Incfil, DamagedFilesDrawNothing) {
  const std::string head = "      29.7      21.0\n";
  const std::string point = " 0.1000000 0.2000000 3.0000000";
  const std::string end = " 9.0000000";
  const Damage cases[] = {
      {"empty", ""},
      {"PostScript", "%!PS-Adobe-3.0\n" + point + end},
      {"HPGL", " SP1;PA0,0;\n"},
      {"Kyocera", "!R! RES;\n"},
      {"header not numbers", "      29.7      abcd\n" + point + end},
      {"header size 0", "       0.0      21.0\n" + point + end},
      {"header too short", "  29.7  21.0\n" + point + end},
      {"field of letters", head + point + "xx.0000000" + end},
      {"coordinate with a blank", head + " 0.10 0000 0.2000000 3.0000000" + end},
      {"colour between X and Y", head + " 0.1000000 5.0000000 0.2000000" + end},
      {"escapes without end", head + point + "99.000000099.000000099.000000099.000000010.0000000" + end},
      {"colour below 0", head + point + " 5.0000000" + end},
      {"line of 81 characters", head + point + point + point.substr(0, 21) + "\n" + end},
      {"field cut inside a line", head + point + " 0.1\n" + end},
      {"byte 0 in a field", head + point + std::string(" 0.10\0", 6) + "0000 0.2000000" + end},
  };
  StdoutCapture quiet;
  velini();
  quiet.stop();
  frame(0);
  for (const Damage &c : cases) {
    write_bytes("bad.met", c.bytes);
    setclr(7);
    const Effect e = include_effect("bad.met");
    EXPECT_EQ(e.vectors, 0) << c.what;
    EXPECT_EQ(e.colour, 7) << c.what;
    EXPECT_NE(e.printed.find(kFormatWarning), std::string::npos) << c.what << ": " << e.printed;
  }
  // A whole file with a last line shorter than eight fields is fine.
  write_bytes("good.met", head + point + " 0.3000000 0.4000000 2.0000000" + end + "\n");
  const Effect good = include_effect("good.met");
  EXPECT_EQ(good.printed, "");
  EXPECT_EQ(good.vectors, 2);
  StdoutCapture end_run;
  velfin();
}

TEST_F(Incfil, FilesThatCannotBeIncluded) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  ASSERT_EQ(mkdir("folder", 0700), 0);
  StdoutCapture quiet;
  velini();
  quiet.stop();
  const char kFileError[] = " <<<< Warning  36: File error in incfil!\n";
  for (const char *name : {"missing.met", "pipe", "folder", "velkor.met", "velkor.met   "}) {
    const Effect e = include_effect(name);
    EXPECT_EQ(e.printed, kFileError) << name;  // the run's own output file too
    EXPECT_EQ(e.vectors, 0) << name;
  }
  StdoutCapture end_run;
  velfin();
  EXPECT_EQ(include_effect("pic.met").printed,
            " <<<< Warning   3: Incorrect level in incfil!   (   0)\n");
}

TEST_F(Incfil, FilboxAndFilclrChecks) {
  StdoutCapture out;
  velini();
  filbox(-5, 10, 100, 100);
  filbox(10, 10, 0, 100);
  filbox(2900, 10, 100, 100);  // beyond the page
  EXPECT_EQ(g_ivray.filbox_on, 0);
  filbox(2870, 2000, 100, 100);
  EXPECT_EQ(g_ivray.filbox_on, 1);
  EXPECT_EQ(g_ivray.filbox_w, 100);
  filclr("NONE");
  EXPECT_EQ(g_ivray.filclr_mode, 1);
  filclr("XX");
  EXPECT_EQ(g_ivray.filclr_mode, 1);
  velfin();
  const std::string text = out.stop();
  EXPECT_NE(text.find(" <<<< Warning   1: Negative parameter in filbox!   (  -5)\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" <<<< Warning   2: Incorrect parameter in filbox!   (   0)\n"), std::string::npos);
  EXPECT_NE(text.find(" <<<< Warning   2: Incorrect parameter in filbox!\n"), std::string::npos);
  EXPECT_NE(text.find(" <<<< Warning   2: Incorrect parameter in filclr!   (XX)\n"), std::string::npos);
}

}  // namespace
