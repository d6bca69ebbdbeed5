// The GKSKOR and PostScript writers draw a run of points in one call
// (draw_run of the device table). The files must be byte for byte those of
// the same draws made one point at a time, whatever the run meets: values
// at and beyond the clamps, ties of the rounding, turned pages, lines and
// records filled across runs, the PostScript path breaks at 50 points,
// colours, moves and other text in between.
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "core/simd.h"
#include "devices/devtable.h"
#include "devices/outbuf.h"
#include "devices/postscript.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "support/sha256.h"
#include "velkor.h"

using veltest::read_file;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

struct Case {
  const char *name;
  const char *device;  // metafl keyword
  const char *file;
  int orient;          // page_orient set before velini
  // SHA-256 of the file (without its creation date) as the writers wrote
  // it point by point before they had a run entry.
  const char *sha256;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const Case kCases[] = {
    {"gkskor", "GKSK", "velkor.met", 0, "7d3c4c4e370d5d33f715743a81838a44cf6e5fee6e69ceda9fac87d7642f988b"},
    {"gkskor_turned", "GKSK", "velkor.met", 1,
     "a256274e34e75d82df93b76f40cb1c7d80a7a7bf209275a29ac5831f9543c9e8"},
    // A landscape page is turned on the PostScript page unless fixed (2).
    {"postscript_turned", "POST", "velkor.psc", 0,
     "789e88bff17b161d79e58cb592b23f0e774291bae9d331e2ca84e192321269f8"},
    {"postscript_upright", "POST", "velkor.psc", 2,
     "a3d728e5a1b17b89becc0a9b71e901ed7acb65120464adbc3a4fe354d59e43fe"},
};

using Draw = void (*)(const std::vector<float> &x, const std::vector<float> &y);

void one_by_one(const std::vector<float> &x, const std::vector<float> &y) {
  for (size_t i = 0; i < x.size(); ++i) xjdraw(x[i], y[i], 2);
}

void as_run(const std::vector<float> &x, const std::vector<float> &y) {
  xjdraw_run(x.data(), y.data(), static_cast<int>(x.size()));
}

struct Points {
  std::vector<float> x, y;
  void add(float px, float py) {
    x.push_back(px);
    y.push_back(py);
  }
};

// A wave over the page with a small saw on it.
Points wave(int n, float x0) {
  Points p;
  for (int i = 0; i < n; ++i)
    p.add(x0 + 9.7f * static_cast<float>(i), 1000.0f + 700.0f * std::sin(0.05f * static_cast<float>(i)) +
                                                 static_cast<float>((i * 37) % 11));
  return p;
}

// Points whose device values lie at 0, at and beyond the clamps, off the
// page in every direction, not finite, and -0.
Points edges() {
  const float big = 1e30f, inf = INFINITY, nan = std::nanf("");
  Points p;
  const float xs[] = {0.0f, -0.0f, 2970.0f, 2969.99f, 5940.0f, 5939.99f, 6000.0f, -1.0f, -5000.0f,
                      big,  -big,  inf,     -inf,     nan,     1.5e9f,   -1.5e9f, 3.0e9f, 2099.0f};
  for (float a : xs)
    for (float b : {0.0f, -0.0f, 2100.0f, 4200.0f, -3.0f, big, nan, 1234.5f}) p.add(a, b);
  return p;
}

// With the device scale 2^-10, x * scale is exact: GKSKOR values j / 256
// with j odd are ties of the seventh decimal, and PostScript values k + 0.5
// ties of the rounding to units. Their float neighbours are near-ties.
Points ties() {
  Points p;
  for (int j = 1; j < 200; j += 2) {
    const float t = 4.0f * static_cast<float>(j);
    for (float v : {t, std::nextafter(t, 0.0f), std::nextafter(t, 1e9f)}) p.add(v, 2100.0f - v);
  }
  for (int k = -40; k < 40; ++k) {
    const float h = 1024.0f * (static_cast<float>(k) + 0.5f);
    p.add(h, -h);
    p.add(std::nextafter(h, 0.0f), std::nextafter(-h, 0.0f));
  }
  return p;
}

// Text of an odd length in the waiting line, so that the next field or
// token does not start at a usual column.
void odd_text(bool postscript) {
  if (postscript)
    qpsbuf("12345 abc ", 10);
  else
    qqsbuf("abc", 3);
}

// A waiting line so full that the next field or token starts a new line.
void long_text(bool postscript) {
  const std::string text = "1234567 " + std::string(69, 'x');
  if (postscript)
    qpsbuf((text + " ").c_str(), 78);
  else
    qqsbuf(text.c_str(), 76);
}

// With the device scale 2^-10: a run longer than the writers' blocks, with
// an exact tie of the seventh decimal (4 * 301 / 1024 = 1.17578125) in one
// of them, and PostScript units 0 .. 2.
Points long_run() {
  Points p;
  for (int i = 0; i < 1000; ++i)
    p.add(20.0f + 1.9f * static_cast<float>(i), 1000.0f + 700.0f * std::sin(0.01f * static_cast<float>(i)));
  p.x[500] = 4.0f * 301;
  return p;
}

std::string write_file(const Case &c, Draw draw) {
  std::remove(c.file);
  qqfirst();
  metafl(c.device);
  g_ivray.page_orient = c.orient;
  StdoutCapture out;
  velini();
  EXPECT_NE(qqdev().draw_run, nullptr) << "the device has no run entry: nothing is compared";
  const bool ps = c.device[0] == 'P';

  // A run right after the start: GKSKOR writes its draw command first.
  const Points w = wave(137, 100.0f);
  draw(w.x, w.y);
  xjdraw(50.0f, 60.0f, 3);
  draw({70.0f}, {80.0f});  // a run of one point
  draw({}, {});            // and of none
  const Points e = edges();
  draw(e.x, e.y);
  setclr(3);
  const Points w2 = wave(61, 200.0f);
  draw(w2.x, w2.y);
  odd_text(ps);
  draw(w2.y, w2.x);
  // A run straight after a run continues the held PostScript path.
  for (int n : {1, 48, 49, 50, 51, 99, 7}) {
    const Points part = wave(n, 30.0f * static_cast<float>(n));
    draw(part.x, part.y);
  }
  odd_text(ps);
  xjdraw(10.0f, 10.0f, 3);
  setclr(255);
  const float keep = g_xvray.dev_scale;
  g_xvray.dev_scale = 1.0f / 1024.0f;
  const Points t = ties();
  draw(t.x, t.y);
  long_text(ps);
  const Points l = long_run();
  draw(l.x, l.y);
  g_xvray.dev_scale = keep;
  setclr(0);
  draw(e.y, e.x);
  long_text(ps);
  draw(l.x, l.y);
  velfin();
  out.stop();
  // PostScript from the line after its set-up: the header holds the
  // creation time, and the prolog is not the writers' concern here.
  std::string file = read_file(c.file);
  const size_t setup = file.find(" scale\n");
  if (ps && setup != std::string::npos) file.erase(0, setup + 7);
  return file;
}

class WriterRuns : public VelkorTest, public ::testing::WithParamInterface<Case> {};

// The runs' loops of every register width (the plain loops too) write the
// bytes of the point-by-point drawing.
TEST_P(WriterRuns, RunWritesThePointByPointBytes) {
  const std::string by_points = write_file(GetParam(), one_by_one);
  ASSERT_GT(by_points.size(), 10000u);
  EXPECT_EQ(veltest::sha256_hex(by_points), GetParam().sha256);
  for (SimdLevel level : {kSimdAvx512, kSimdAvx2, kSimdSse2, kSimdNone}) {
    qqsimdcap(level);
    if (qqsimd() != level) continue;  // a width this processor lacks
    const std::string by_run = write_file(GetParam(), as_run);
    qqsimdcap(kSimdAvx512);
    ASSERT_EQ(by_run.size(), by_points.size()) << "level " << level;
    size_t i = 0;
    while (i < by_run.size() && by_run[i] == by_points[i]) ++i;
    EXPECT_EQ(i, by_run.size()) << "level " << level << ", first difference at byte " << i << ":\n"
                                << by_points.substr(i > 100 ? i - 100 : 0, 200) << "\n----\n"
                                << by_run.substr(i > 100 ? i - 100 : 0, 200);
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterRuns, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Numbers of every length (the saturated and the not-a-number ones too) as
// device units, with their tokens: a unit is v + 0.5 truncated.
struct Unit {
  float value;
  const char *token;
};
const Unit kUnits[] = {
    {0.0f, "0 "},           {7.0f, "7 "},
    {42.0f, "42 "},         {999.0f, "999 "},
    {1234.0f, "1234 "},     {9999.0f, "9999 "},
    {10000.0f, "10000 "},   {123456.0f, "123456 "},
    {1.0e7f, "10000000 "},  {-1.5f, "-1 "},
    {-42.5f, "-42 "},       {-9999.5f, "-9999 "},
    {-10000.5f, "-10000 "}, {-2147483648.0f, "-2147483647 "},
    {3.0e9f, "2147483647 "}, {std::nanf(""), "-2147483648 "},
    {-3.0e9f, "-2147483648 "},
};
constexpr int kUnitCount = sizeof kUnits / sizeof kUnits[0];
const Unit &unit_x(int i) { return kUnits[i % kUnitCount]; }
const Unit &unit_y(int i) { return kUnits[(7 * i + 3) % kUnitCount]; }

class PostScriptLines : public VelkorTest {};

// A path of exactly 50 points, started from every column the waiting line
// can have reached, breaks its lines where qpsbuf's token rule breaks the
// same tokens (the held last point then makes a path of its own); as a run
// through the funnel it writes what the same points write one by one.
TEST_F(PostScriptLines, PathsBreakWhereTheTokenRuleBreaks) {
  enum Way { kTokens, kPoints, kFunnel, kRun };
  const auto write = [](Way way) {
    std::remove("velkor.psc");
    qqfirst();
    metafl("POST");
    g_ivray.page_orient = 2;  // upright: x as it is, y from the page height down
    StdoutCapture out;
    velini();
    g_xvray.dev_scale = 1.0f;
    const auto ph = static_cast<float>(g_ivray.page_h);
    for (int fill = 0; fill <= 80; ++fill) {
      qqbfnl();
      qqsbuf(std::string(static_cast<size_t>(fill), 'x').c_str(), fill);
      if (way == kTokens) {
        std::string text;
        for (int i = 0; i < 50; ++i) text += std::string(unit_x(i).token) + unit_y(i).token + (i == 0 ? "u " : "d ");
        text += "p ";
        text += std::string(unit_x(49).token) + unit_y(49).token + "u p ";
        qpsbuf(text.c_str(), static_cast<int>(text.size()));
      } else if (way == kPoints) {
        for (int i = 0; i < 50; ++i) drwpsc(unit_x(i).value, unit_y(i).value, i == 0 ? 3 : 2);
        drwpsc(0.0f, 0.0f, 999);
      } else {
        std::vector<float> x, y;
        for (int i = 0; i < 50; ++i) {
          x.push_back(unit_x(i).value);
          y.push_back(ph - unit_y(i).value);
        }
        xjdraw(x[0], y[0], 3);
        if (way == kRun) {
          xjdraw_run(x.data() + 1, y.data() + 1, 49);
        } else {
          for (int i = 1; i < 50; ++i) xjdraw(x[i], y[i], 2);
        }
        drwpsc(0.0f, 0.0f, 999);
      }
    }
    velfin();
    out.stop();
    std::string file = read_file("velkor.psc");
    file.erase(0, file.find(" scale\n") + 7);
    return file;
  };
  const std::string want = write(kTokens);
  ASSERT_GT(want.size(), 81u * 400);
  EXPECT_EQ(write(kPoints), want);
  const std::string by_points = write(kFunnel);
  for (SimdLevel level : {kSimdAvx512, kSimdAvx2, kSimdSse2, kSimdNone}) {
    qqsimdcap(level);
    if (qqsimd() != level) continue;  // a width this processor lacks
    EXPECT_EQ(write(kRun), by_points) << "level " << level;
    qqsimdcap(kSimdAvx512);
  }
}

}  // namespace
