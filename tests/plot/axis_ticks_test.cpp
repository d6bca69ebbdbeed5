// Ticks of the axes graf draws, read back from the GKSKOR metafile: their
// positions and lengths, the decades of logarithmic axes, tick positions,
// the alternating direction, and axes whose step gives no or absurdly
// many labels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::gks_vectors;
using veltest::GksOp;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class AxisTicks : public VelkorTest {};
class OpenedAxisTicks : public veltest::OpenedTest {};

// One tick of the lower X axis as drawn: its X and its two ends in the
// order of drawing.
struct Tick {
  int x, y_from, y_to;
  bool operator==(const Tick &) const = default;
  bool operator<(const Tick &o) const { return x < o.x || (x == o.x && y_from < o.y_from); }
};

// Every two-point vertical line with both ends between y_lo and y_hi and
// within the X extent of the default axis: the ticks of the lower X axis.
std::vector<Tick> lower_ticks(const std::vector<GksOp> &v, int y_lo = 1775, int y_hi = 1823) {
  std::vector<Tick> ticks;
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    if (v[i].kind != GksOp::kMove || v[i + 1].kind != GksOp::kDraw) continue;
    if (i + 2 < v.size() && v[i + 2].kind == GksOp::kDraw) continue;
    const GksOp &a = v[i], &b = v[i + 1];
    if (std::fabs(a.x - b.x) > 1e-3 || a.x < 493.5 || a.x > 2473.5) continue;
    if (std::min(a.y, b.y) < y_lo - 1e-3 || std::max(a.y, b.y) > y_hi + 1e-3) continue;
    if (std::fabs(a.y - b.y) < 0.5) continue;
    ticks.push_back({static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                     static_cast<int>(std::lround(b.y))});
  }
  return ticks;
}

std::vector<Tick> sorted(std::vector<Tick> t) {
  std::sort(t.begin(), t.end());
  return t;
}

std::vector<GksOp> graf_run(float xa, float xe, float xor_, float xstp, void (*setup)() = nullptr) {
  return gks_vectors([=] {
    if (setup) setup();
    graf(xa, xe, xor_, xstp, 0.f, 5.f, 0.f, 1.f);
    endgrf();
  });
}

TEST_F(AxisTicks, LinearAxisFromTheDefaults) {
  const auto ticks = lower_ticks(graf_run(0.f, 10.f, 0.f, 2.f));
  // Major ticks at the labels 0, 2, .., 10, 24 long, drawn from the axis
  // down; minor ticks halfway, 16 long, drawn back up: successive ticks
  // alternate their direction, starting with the first tick of the run.
  const std::vector<Tick> want = {
      {494, 1799, 1823},  {692, 1815, 1799},  {890, 1799, 1823},  {1088, 1815, 1799},
      {1286, 1799, 1823}, {1484, 1815, 1799}, {1681, 1799, 1823}, {1879, 1815, 1799},
      {2077, 1799, 1823}, {2275, 1815, 1799}, {2473, 1799, 1823}};
  EXPECT_EQ(ticks, want);
}

// Tick positions of a logarithmic X axis from 0.1 to 1000 (exponents -1 to
// 3, 494.75 plot units per decade).
int decade_x(double exponent) { return 494 + static_cast<int>(std::lround((exponent + 1.0) * 494.75)); }

std::vector<Tick> decade_ticks(bool every_decade_major, bool subticks) {
  std::vector<Tick> want;
  const int major_x[] = {494, 989, 1484, 1978, 2473};
  for (int i = 0; i < 5; ++i) {
    const bool major = every_decade_major || i % 2 == 0;
    want.push_back({major_x[i], 1799, major ? 1823 : 1815});
  }
  if (subticks)
    for (int d = -1; d <= 2; ++d)
      for (int m = 2; m <= 9; ++m) want.push_back({decade_x(d + std::log10(m)), 1799, 1815});
  return want;
}

std::vector<Tick> undirected(std::vector<Tick> t) {
  for (Tick &k : t)
    if (k.y_from > k.y_to) std::swap(k.y_from, k.y_to);
  return sorted(t);
}

// The same ticks, each drawn the other way round.
std::vector<Tick> flipped(std::vector<Tick> t) {
  for (Tick &k : t) std::swap(k.y_from, k.y_to);
  return t;
}

TEST_F(AxisTicks, LogarithmicDecadesAndSubTicks) {
  auto logx = [] { g_ivray.axis_scale_x = 1; };
  auto full = [] {
    g_ivray.axis_scale_x = 1;
    g_ivray.log_ticks = 1;
  };
  // Step of one decade: every decade a major tick, the logarithms of 2..9
  // times each power of ten minor ticks.
  EXPECT_EQ(undirected(lower_ticks(graf_run(-1.f, 3.f, -1.f, 1.f, logx))),
            undirected(decade_ticks(true, true)));
  // Two decades, AUTO: majors at the labels, minors at the decades between.
  EXPECT_EQ(undirected(lower_ticks(graf_run(-1.f, 3.f, -1.f, 2.f, logx))),
            undirected(decade_ticks(false, false)));
  // Two decades, FULL: every decade and the sub-ticks.
  EXPECT_EQ(undirected(lower_ticks(graf_run(-1.f, 3.f, -1.f, 2.f, full))),
            undirected(decade_ticks(true, true)));
  // A first label that is not a whole decade gets no sub-ticks: ticks at
  // every half decade from -1 to 3.
  const auto off = lower_ticks(graf_run(-1.f, 3.f, -0.5f, 1.f, logx));
  EXPECT_EQ(off.size(), 9u);
}

TEST_F(AxisTicks, CountAndPosition) {
  struct Case {
    const char *what;
    int ticks, pos;
    std::vector<Tick> first_three;  // the ticks at 0, 1 and 2, undirected
    size_t count;
  };
  const Case cases[] = {
      {"no ticks", 0, 0, {}, 0},
      {"majors only", 1, 0, {{494, 1799, 1823}, {890, 1799, 1823}, {1286, 1799, 1823}}, 6},
      {"one minor between", 2, 0, {{494, 1799, 1823}, {692, 1799, 1815}, {890, 1799, 1823}}, 11},
      {"centred", 2, 2, {{494, 1787, 1811}, {692, 1791, 1807}, {890, 1787, 1811}}, 11},
      {"reversed", 2, 1, {{494, 1775, 1799}, {692, 1783, 1799}, {890, 1775, 1799}}, 11},
  };
  for (const Case &c : cases) {
    static int ticks, pos;
    ticks = c.ticks;
    pos = c.pos;
    const auto got = undirected(lower_ticks(graf_run(0.f, 10.f, 0.f, 2.f, [] {
      g_ivray.ticks_x = ticks;
      g_ivray.tick_pos_x = pos;
    })));
    EXPECT_EQ(got.size(), c.count) << c.what;
    if (got.size() >= 3) {
      const std::vector<Tick> head(got.begin(), got.begin() + 3);
      EXPECT_EQ(head, c.first_three) << c.what;
    }
  }
}

TEST_F(OpenedAxisTicks, TickLengthsAreLeftPositive) {
  graf(0.f, 10.f, 0.f, 2.f, 0.f, 5.f, 0.f, 1.f);
  EXPECT_EQ(g_ivray.tick_len_major, 24);
  EXPECT_EQ(g_ivray.tick_len_minor, 16);
  EXPECT_EQ(g_ivray.label_dist_x, 24);
  EXPECT_EQ(g_ivray.name_dist_y, 30);
  endgrf();
}

TEST_F(AxisTicks, WrongSignAndAbsurdSteps) {
  std::string out;
  // A step pointing away from the end: warning 50 from graf, and the X
  // axes get neither ticks nor labels.
  const auto wrong = gks_vectors([&] {
    StdoutCapture capture;
    graf(0.f, 10.f, 0.f, -2.f, 0.f, 5.f, 0.f, 1.f);
    endgrf();
    out = capture.stop();
  });
  EXPECT_EQ(out, " <<<< Warning  50: Incorrect sign for step in graf!\n");
  EXPECT_TRUE(lower_ticks(wrong, 1775, 2100).empty());

  // A million labels: refused on both X axes, which keep their lines.
  const auto absurd = gks_vectors([&] {
    StdoutCapture capture;
    graf(0.f, 1000.f, 0.f, 0.001f, 0.f, 5.f, 0.f, 1.f);
    endgrf();
    out = capture.stop();
  });
  EXPECT_EQ(out,
            " <<<< Warning   2: Incorrect parameter in graf!\n"
            " <<<< Warning   2: Incorrect parameter in graf!\n");
  EXPECT_TRUE(lower_ticks(absurd, 1775, 2100).empty());
  bool line = false;
  for (size_t i = 0; i + 1 < absurd.size(); ++i)
    line |= absurd[i].kind == GksOp::kMove && absurd[i + 1].kind == GksOp::kDraw &&
            std::fabs(absurd[i].y - 1799) < 1e-3 && std::fabs(absurd[i + 1].y - 1799) < 1e-3 &&
            std::fabs(absurd[i + 1].x - absurd[i].x) > 1978;
  EXPECT_TRUE(line);
}

// The direction of the ticks goes on alternating from one axis system to
// the next, but a new run starts like a new process: its first tick is
// drawn from its start point again. Three axes of 6, 5 and 6 ticks leave the
// direction turned after each system.
TEST_F(AxisTicks, DirectionCarriesOverSystemsButNotRuns) {
  const auto system = [] {
    g_ivray.ticks_x = 1;
    g_ivray.ticks_y = 1;
    g_control.grf_side_right = 0;
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 4.f, 0.f, 1.f);
    endgrf();
  };
  const auto first = gks_vectors(system);
  ASSERT_EQ(lower_ticks(first).size(), 6u);
  const auto twice = gks_vectors([&] {
    system();
    system();
  });
  ASSERT_EQ(twice.size(), 2 * first.size());
  const std::vector<GksOp> second(twice.begin() + static_cast<long>(first.size()), twice.end());
  EXPECT_EQ(lower_ticks(second), flipped(lower_ticks(first)));
  EXPECT_EQ(lower_ticks(gks_vectors(system)), lower_ticks(first));
}

TEST_F(AxisTicks, ColoursOfTheAxisParts) {
  std::vector<GksOp> ops;
  {
    StdoutCapture quiet;
    ops = veltest::gks_run([] {
      setclr(7);
      // Only the lower axis, named, with its four colours.
      g_control.grf_side_left = g_control.grf_side_top = g_control.grf_side_right = 0;
      g_ivray.frame_thick = 0;
      std::snprintf(g_titles.axname_x, sizeof g_titles.axname_x, "X");
      for (int k = 0; k < 4; ++k) g_control.axclr_x[k] = 2 + k;
      graf(0.f, 10.f, 0.f, 2.f, 0.f, 5.f, 0.f, 1.f);
      endgrf();
    });
    quiet.stop();
  }
  std::vector<int> colours;
  for (const GksOp &op : ops)
    if (op.kind == GksOp::kColour) colours.push_back(op.colour);
  // Each part in its colour, and back to the program's colour after it.
  const std::vector<int> want = {7, 2, 7, 3, 7, 4, 7, 5, 7};
  EXPECT_NE(std::search(colours.begin(), colours.end(), want.begin(), want.end()), colours.end());
}

}  // namespace
