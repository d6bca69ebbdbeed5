// Pie charts: the segments handed to the program's usrpie, exploded
// segments as drawn, values of 0 and a sum of 0.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw/text.h"
#include "plot/plot_support.h"

using veltest::in_axes;
using veltest::gks_vectors;
using veltest::same_ops;
using veltest::segments;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// What the test's usrpie saw, and what it changes.
struct PieCall {
  int i;
  float v, p, phi;
  int r, e;
};
std::vector<PieCall> g_calls;
bool g_record = false;
int g_explode_segment = 0;  // this segment gets the offset g_offset
int g_offset = 0;
int g_hide_segments = 0;    // 1: no segment drawn, only the axis system
int g_end_run_at = 0;       // this segment's hook ends the run (velfin)
int g_throw_at = 0;         // this segment's hook throws

}  // namespace

// Replaces the library's empty hook for the whole test program.
extern "C" void usrpie(int i, float v, float p, int *r, int *e, float *phi, int *dy, int *seg,
                       int *lab) {
  (void)dy;
  (void)lab;
  if (!g_record) return;
  g_calls.push_back({i, v, p, *phi, *r, *e});
  if (i == g_explode_segment) *e = g_offset;
  if (g_hide_segments) *seg = 0;
  if (i == g_end_run_at) velfin();
  if (i == g_throw_at) throw std::runtime_error("no segment");
}

namespace {

class Pie : public VelkorTest {
 protected:
  void SetUp() override {
    VelkorTest::SetUp();
    g_calls.clear();
    g_record = true;
  }
  void TearDown() override {
    g_record = false;
    g_end_run_at = 0;
    g_throw_at = 0;
    VelkorTest::TearDown();
  }
};

// A pie of the values without labels; the axis system stays open.
std::vector<veltest::GksOp> pie_run(std::vector<float> v, void (*options)() = nullptr) {
  return gks_vectors([&] {
    labels("NONE", "PIE");
    if (options) options();
    piegrf(nullptr, 0, v.data(), static_cast<int>(v.size()));
    endgrf();
  });
}

TEST_F(Pie, SegmentsCentredOnTheirBisectors) {
  pie_run({1, 1, 1, 1});
  ASSERT_EQ(g_calls.size(), 4u);
  const float phis[] = {360.f, 90.f, 180.f, 270.f};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g_calls[k].i, k + 1);
    EXPECT_FLOAT_EQ(g_calls[k].phi, phis[k]);
    EXPECT_FLOAT_EQ(g_calls[k].p, 25.f);
    EXPECT_EQ(g_calls[k].e, 0);
  }
  g_calls.clear();
  pie_run({1, 3});
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_FLOAT_EQ(g_calls[0].phi, 360.f);  // 315 .. 405
  EXPECT_FLOAT_EQ(g_calls[1].phi, 180.f);  // 45 .. 315
  EXPECT_FLOAT_EQ(g_calls[1].p, 75.f);
}

TEST_F(Pie, ExplodedSegmentIsDrawnAwayFromTheCentre) {
  // Segment 2 of four (45 .. 135 degrees) moved 50 units up.
  g_explode_segment = 2;
  g_offset = 50;
  const auto got = pie_run({1, 1, 1, 1}, [] { chnpie("NONE"); });
  g_explode_segment = 0;
  ASSERT_FALSE(g_calls.empty());
  const int r = g_calls[0].r;
  int cx = 0, cy = 0;
  const auto want = gks_vectors([&] {
    g_hide_segments = 1;
    labels("NONE", "PIE");
    const float v[] = {1, 1, 1, 1};
    piegrf(nullptr, 0, v, 4);
    g_hide_segments = 0;
    cx = g_ivray.axis_pos_x + g_ivray.axis_len_x / 2;
    cy = g_ivray.axis_pos_y - g_ivray.axis_len_y / 2;
    pie(cx, cy, r, 315.f, 45.f);
    pie(cx, cy - 50, r, 45.f, 135.f);
    pie(cx, cy, r, 135.f, 225.f);
    pie(cx, cy, r, 225.f, 315.f);
    endgrf();
  });
  EXPECT_TRUE(same_ops(got, want));
}

TEST_F(Pie, PieexpMovesEverySegmentByEightPercent) {
  pie_run({2, 1, 1}, pieexp);
  ASSERT_EQ(g_calls.size(), 3u);
  const int r0 = g_calls[0].r;
  for (const PieCall &c : g_calls) EXPECT_EQ(c.e, static_cast<int>(std::floor(8.0 * r0 / 100 + 0.5)));
}

// A single value is the whole circle, handed on as the sector from 180 to
// 180 degrees around its bisector at 0.
TEST_F(Pie, OneValueIsTheWholeCircle) {
  const auto got = pie_run({5}, [] { chnpie("NONE"); });
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_FLOAT_EQ(g_calls[0].phi, 360.f);
  EXPECT_FLOAT_EQ(g_calls[0].p, 100.f);
  const int r = g_calls[0].r;
  const auto want = gks_vectors([&] {
    g_hide_segments = 1;
    labels("NONE", "PIE");
    chnpie("NONE");
    const float v[] = {5};
    piegrf(nullptr, 0, v, 1);
    g_hide_segments = 0;
    pie(g_ivray.axis_pos_x + g_ivray.axis_len_x / 2, g_ivray.axis_pos_y - g_ivray.axis_len_y / 2, r,
        180.f, 180.f);
    endgrf();
  });
  EXPECT_FALSE(got.empty());
  EXPECT_TRUE(same_ops(got, want));
}

// A negative value takes the place of its absolute value, moved outwards
// by 8 % of the radius, as if the hook had moved it; its percentage keeps
// the sign.
TEST_F(Pie, NegativeValueIsDrawnExploded) {
  const auto got = pie_run({1, -1}, [] { chnpie("NONE"); });
  ASSERT_EQ(g_calls.size(), 2u);
  const int e = static_cast<int>(std::lround(8.0 * g_calls[0].r / 100));
  EXPECT_EQ(g_calls[0].e, 0);
  EXPECT_EQ(g_calls[1].e, e);
  EXPECT_FLOAT_EQ(g_calls[1].p, -50.f);
  g_explode_segment = 2;
  g_offset = e;
  const auto want = pie_run({1, 1}, [] { chnpie("NONE"); });
  g_explode_segment = 0;
  EXPECT_TRUE(same_ops(got, want));
}

// Aligned outside labels stand in two columns 120 units beyond the nominal
// circle, every box as wide as the widest; a segment the hook leaves out
// keeps its label. The frame of a box (thickness 1) is drawn one unit inside
// it, so its vertical lines are at x + 1 and x + w - 2.
TEST_F(Pie, AlignedLabelsAndLabelsOfHiddenSegments) {
  static char cbuf[4 * 12];
  static int cx, r0, w;
  const auto run = [](const char *pos, int nlin) {
    return segments(gks_vectors([&] {
      frame(1);
      pievec(1421, "NONE");
      labels("NONE", "PIE");
      labpos(pos, "PIE");
      legini(cbuf, 4, 12);
      const char *lines[4] = {"ab", "abcdefghij", "x", "wxyz"};
      for (int i = 0; i < 4; ++i) leglin(cbuf, lines[i], i + 1);
      const float v[2] = {1.f, 1.f};
      piegrf(cbuf, nlin, v, 2);
      const VelIvray &iv = g_ivray;
      cx = iv.axis_pos_x + iv.axis_len_x / 2;
      r0 = std::min(iv.axis_len_x, iv.axis_len_y) / 2;
      w = static_cast<int>(
          std::lround(0.5 * iv.text_height * g_xvray.line_space + nlmess("abcdefghij") + 2));
      endgrf();
    }));
  };
  // Long vertical lines added by the labels: the sides of the boxes.
  using veltest::Segment;
  const auto box_sides = [](const std::vector<Segment> &with, const std::vector<Segment> &without) {
    std::vector<long> xs;
    for (const Segment &s : with)
      if (s[0] == s[2] && s[3] - s[1] > 50 && std::find(without.begin(), without.end(), s) == without.end())
        xs.push_back(s[0]);
    return xs;
  };
  const auto plain = run("ALIG", 0);
  const auto aligned = run("ALIG", 2);
  const auto outside = run("EXTE", 2);
  const std::vector<long> want = {cx - r0 - 120 - w + 1, cx - r0 - 120 - 2, cx + r0 + 120 + 1,
                                  cx + r0 + 120 + w - 2};
  EXPECT_EQ(box_sides(aligned, plain), want);
  const auto sides = box_sides(outside, plain);
  ASSERT_EQ(sides.size(), 4u);
  EXPECT_LT(sides[1] - sides[0], want[1] - want[0]);  // the narrower box is narrower there

  g_hide_segments = 1;
  const auto hidden = run("ALIG", 2);
  const auto hidden_plain = run("ALIG", 0);
  g_hide_segments = 0;
  EXPECT_TRUE(hidden_plain.empty());
  // The labels alone: the labelled pie less the pie.
  std::vector<Segment> labels_only = aligned;
  for (const Segment &s : plain) {
    const auto at = std::find(labels_only.begin(), labels_only.end(), s);
    ASSERT_NE(at, labels_only.end());
    labels_only.erase(at);
  }
  EXPECT_FALSE(labels_only.empty());
  EXPECT_EQ(hidden, labels_only);
}

TEST_F(Pie, AZeroValueDrawsNothing) {
  // Without it the pie is the same: 270 .. 90 and 90 .. 270.
  const auto with_zero = pie_run({1, 0, 1}, [] { chnpie("NONE"); });
  const auto without = pie_run({1, 1}, [] { chnpie("NONE"); });
  EXPECT_FALSE(without.empty());
  EXPECT_TRUE(same_ops(with_zero, without));
}

TEST_F(Pie, AllValuesZeroWarnAndDrawNothing) {
  std::string text;
  const auto got = gks_vectors([&] {
    const float v[] = {0, 0};
    StdoutCapture out;
    piegrf(nullptr, 0, v, 2);
    text = out.stop();
    EXPECT_EQ(g_ivray.level, 2);  // the axis system stays open
    endgrf();
  });
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(g_calls.empty());
  EXPECT_NE(text.find("Sum of data is zero in piegrf"), std::string::npos) << text;
}

TEST_F(Pie, LabelsFromTheLegendBuffer) {
  // Percentages and one text line per segment give a non-empty drawing
  // beyond the segments.
  static char cbuf[2 * 10];
  const auto plain = pie_run({1, 2});
  const auto labelled = gks_vectors([] {
    legini(cbuf, 2, 10);
    leglin(cbuf, "first", 1);
    leglin(cbuf, "second", 2);
    const float v[] = {1, 2};
    piegrf(cbuf, 1, v, 2);
    endgrf();
  });
  EXPECT_GT(labelled.size(), plain.size() + 20);
}

// Without legini in this run the buffer holds no lines for the labels, as
// in a fresh process: the legend of an earlier run is not read, so a
// shorter buffer of this run is never read past its end.
TEST_F(Pie, ASecondRunReadsNoLinesOfTheFirstRunsLegend) {
  static char cbuf[2 * 10];
  const auto pie = [] {
    std::memset(cbuf, 'Z', sizeof cbuf);
    labels("NONE", "PIE");
    const float v[] = {1, 2};
    piegrf(cbuf, 1, v, 2);
    endgrf();
  };
  const auto fresh = gks_vectors(pie);
  gks_vectors([] {
    legini(cbuf, 2, 10);
    leglin(cbuf, "first", 1);
    leglin(cbuf, "second", 2);
  });
  EXPECT_TRUE(same_ops(gks_vectors(pie), fresh));
}

// An inside label without any line has an empty box, which cannot be
// shielded: the warning names piegrf, whatever the segment's colour and
// pattern changes or the hook called before.
TEST_F(Pie, WarningAboutAnEmptyLabelBoxNamesPiegrf) {
  static char cbuf[2 * 10];
  std::string text;
  gks_vectors([&] {
    legini(cbuf, 2, 10);
    labels("NONE", "PIE");
    chnpie("BOTH");
    const float v[] = {1, 1};
    StdoutCapture out;
    piegrf(cbuf, 1, v, 2);
    text = out.stop();
    endgrf();
  });
  // The box shrunk by the frame of 1 on every side.
  const std::string warning = " <<<< Warning   2: Incorrect parameter in piegrf!   (  -2)\n";
  EXPECT_EQ(text, warning + warning);
}

// A hook that ends the run: the pie stops there with one warning naming
// piegrf; a new run starts clean.
TEST_F(Pie, HookEndingTheRunStopsThePie) {
  StdoutCapture out;
  velini();
  labels("BOTH", "PIE");
  g_end_run_at = 2;
  const float v[4] = {1, 2, 3, 4};
  piegrf(nullptr, 0, v, 4);
  const std::string text = out.stop();
  EXPECT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_ivray.level, 0);
  const std::string warning = " <<<< Warning   3: Incorrect level in piegrf!   (   0)\n";
  const size_t at = text.find(warning);
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.find("Warning", at + warning.size()), std::string::npos) << text;
  g_calls.clear();
  g_end_run_at = 0;
  EXPECT_EQ(segments(pie_run({1, 2, 3, 4})).empty(), false);
  EXPECT_EQ(g_calls.size(), 4u);
}

// A C++ hook that throws: the exception reaches the program, and the
// program's colour and pattern are back.
TEST_F(Pie, HookThatThrows) {
  StdoutCapture quiet;
  velini();
  quiet.stop();
  setclr(50);
  shdpat(7);
  chnpie("BOTH");
  g_throw_at = 2;
  const float v[3] = {1, 2, 3};
  EXPECT_THROW(piegrf(nullptr, 0, v, 3), std::runtime_error);
  EXPECT_EQ(getclr(), 50);
  EXPECT_EQ(getpat(), 7);
  EXPECT_EQ(g_ivray.level, 2);
  endgrf();
  StdoutCapture protocol;
  velfin();
}

// Outside labels of the two halves of a pie of 1 and 1: the box of the right
// segment starts 40 beyond the anchor 100 outside the circle, that of the
// left one ends 40 before it; the lines in the box follow the justification
// (OUTW and INWA turn with the half, TYPS keeps the one before, CENT for the
// first), DATA adds the value between the texts of pielab, and STRA draws an
// arrow from the box edge next to the pie to 20 outside the circle, BROK one
// from the anchor with a line from the edge. The drawing is the pie without
// labels plus the texts and lines at those places.
TEST_F(Pie, OutsideLabelLinesAndTheirJustification) {
  struct Case {
    const char *just;
    int right, left;  // 0 centred, 1 left, 2 right, for segment 1 and 2
    bool data;
    const char *line = "NONE";  // the connecting line
  };
  const Case cases[] = {{"CENT", 0, 0, false}, {"LEFT", 1, 1, false}, {"RIGH", 2, 2, false},
                        {"OUTW", 2, 1, false}, {"INWA", 1, 2, false}, {"TYPS", 0, 0, false},
                        {"LEFT", 1, 1, true},  {"CENT", 0, 0, false, "STRA"},
                        {"CENT", 0, 0, false, "BROK"}};
  static char cbuf[4 * 10];
  static const char *lines[4] = {"ab", "abcdef", "x", "wxyz"};
  const float v[2] = {1.f, 1.f};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.just) + (c.data ? " with values " : " ") + c.line);
    const auto options = [&] {
      frame(0);
      pievec(1421, c.line);
      labels(c.data ? "DATA" : "NONE", "PIE");
      labpos("EXTE", "PIE");
      pielab("EUR", "LEFT");
      pielab("in all", "RIGH");
      legini(cbuf, 4, 10);
      for (int i = 0; i < 4; ++i) leglin(cbuf, lines[i], i + 1);
    };
    const auto got = gks_vectors([&] {
      options();
      labtyp(c.just, "PIE");
      piegrf(cbuf, 2, v, 2);
      endgrf();
    });
    const auto want = gks_vectors([&] {
      options();
      labels("NONE", "PIE");
      piegrf(cbuf, 0, v, 2);
      const VelIvray &iv = g_ivray;
      const int cx = iv.axis_pos_x + iv.axis_len_x / 2, cy = iv.axis_pos_y - iv.axis_len_y / 2;
      const int r = std::min(iv.axis_len_x, iv.axis_len_y) / 2;
      const int h = iv.text_height;
      const double l = g_xvray.line_space * h;
      for (int seg = 0; seg < 2; ++seg) {
        std::vector<std::string> text = {lines[2 * seg], lines[2 * seg + 1]};
        if (c.data) {
          char num[64];
          fcha(v[seg], iv.data_digits, num);
          text.push_back(std::string("EUR ") + num + " in all");
        }
        int widest = 0;
        for (const std::string &s : text) widest = std::max(widest, nlmess(s.c_str()));
        const int w = static_cast<int>(std::lround(0.5 * h * g_xvray.line_space + widest));
        const int bh = static_cast<int>(
            std::lround(h + (static_cast<double>(text.size()) - 0.5) * h * g_xvray.line_space));
        const int x = seg == 0 ? cx + r + 100 + 40 : cx - r - 100 - w - 40;
        const int y = cy - bh / 2;
        // The arrow from the box edge next to the pie, or from the anchor
        // with a line from that edge, to the point 20 outside the circle.
        const int px = seg == 0 ? cx + r + 100 : cx - r - 100;
        const int qx = seg == 0 ? cx + r + 20 : cx - r - 20;
        const int edge = seg == 0 ? x : x + w;
        if (std::strcmp(c.line, "STRA") == 0) vector(edge, cy, qx, cy, 1421);
        if (std::strcmp(c.line, "BROK") == 0) {
          vector(px, cy, qx, cy, 1421);
          line(edge, cy, px, cy);
        }
        const int just = seg == 0 ? c.right : c.left;
        double top = std::trunc(y + l / 4);
        for (const std::string &s : text) {
          const int lw = nlmess(s.c_str());
          const double x0 = just == 1   ? std::trunc(x + l / 4)
                            : just == 2 ? std::trunc(x + w - l / 4 - lw)
                                        : x + (w - lw) / 2;
          dtext(s.c_str(), static_cast<int>(x0), static_cast<int>(std::trunc(top)), 0, h);
          top += l;
        }
      }
      endgrf();
    });
    EXPECT_EQ(veltest::segments(got), veltest::segments(want));
  }
}

}  // namespace
