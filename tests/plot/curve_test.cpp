// Curves as a program sees them in the GKSKOR metafile: every curve mode as
// a table of output coordinates, gaps, symbols, thick curves, the
// attribute cycles with their legend entries, error bars and shaded curves.
#include <stdio.h>
#include <sys/types.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::kInf;
using veltest::kNaN;
using veltest::same_path;
using veltest::Step;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// The axis system of the tests: X 0..10 on plot 500..1500, Y -1..9 on plot
// 1600..600, so that a user point (x, y) is the plot point
// (500 + 100 x, 1500 - 100 y). Only the curves are drawn.
// A logarithmic Y axis runs over the exponents ya to ya + 10 instead.
void open_axes(bool log_y = false, float ya = -1.f) {
  g_ivray.axis_pos_x = 500;
  g_ivray.axis_pos_y = 1600;
  g_ivray.axis_len_x = 1001;
  g_ivray.axis_len_y = 1001;
  g_ivray.grace_margin = 0;  // clip exactly at the axis rectangle
  g_ivray.no_graf_axes = 1;
  g_ivray.axis_scale_y = log_y ? 1 : 0;
  graf(0.f, 10.f, 0.f, 2.f, ya, ya + 10.f, ya, 1.f);
}

double px(double x) { return 500.0 + 100.0 * x; }
double py(double y) { return 1500.0 - 100.0 * y; }
Step M(double x, double y) { return {'M', px(x), py(y)}; }
Step D(double x, double y) { return {'D', px(x), py(y)}; }

// Moves and draws of a drawing in the test axis system; the warnings and
// messages printed meanwhile go to *printed when given.
std::vector<GksOp> curve_run(const std::function<void()> &body, std::string *printed = nullptr) {
  return veltest::gks_vectors([&] {
    open_axes();
    StdoutCapture out;
    body();
    const std::string text = out.stop();
    if (printed) *printed = text;
    endgrf();
  });
}

class Curve : public VelkorTest {};

struct ModeCase {
  const char *mode;
  float width;  // barwth
  std::vector<float> x, y;
  std::vector<Step> want;
};

TEST_F(Curve, EveryModeAsOutputCoordinates) {
  const std::vector<float> x = {1, 2, 3}, y = {1, 3, 2};
  const ModeCase cases[] = {
      {"LINE", 0.75f, x, y, {M(1, 1), D(2, 3), D(3, 2)}},
      {"STEP",
       0.75f,
       x,
       y,
       {M(0.5, 1), D(1, 1), D(1.5, 1), D(1.5, 3), D(2, 3), D(2.5, 3), D(2.5, 2), D(3, 2),
        D(3.5, 2)}},
      {"STAI", 0.75f, x, y, {M(1, 1), D(2, 1), D(2, 3), D(3, 3), D(3, 2)}},
      {"STEM", 0.75f, x, y, {M(1, 0), D(1, 1), M(2, 0), D(2, 3), M(3, 0), D(3, 2)}},
      // A fraction of the X distance of the first two points, from the
      // bottom of the axis system (Y = -1).
      {"BARS",
       0.5f,
       x,
       y,
       {M(0.75, -1), D(0.75, 1), D(1.25, 1), D(1.25, -1), M(1.75, -1), D(1.75, 3), D(2.25, 3),
        D(2.25, -1), M(2.75, -1), D(2.75, 2), D(3.25, 2), D(3.25, -1)}},
      // An absolute width of 20 plot units.
      {"BARS",
       -20.0f,
       {1, 2},
       {1, 3},
       {{'M', px(1) - 10, 1600},
        {'D', px(1) - 10, py(1)},
        {'D', px(1) + 10, py(1)},
        {'D', px(1) + 10, 1600},
        {'M', px(2) - 10, 1600},
        {'D', px(2) - 10, py(3)},
        {'D', px(2) + 10, py(3)},
        {'D', px(2) + 10, 1600}}},
  };
  for (const ModeCase &c : cases) {
    const std::vector<float> x0 = c.x, y0 = c.y;
    const auto v = curve_run([&] {
      polcrv(c.mode);
      g_xvray.bar_width = c.width;
      curve(c.x.data(), c.y.data(), static_cast<int>(c.x.size()));
    });
    EXPECT_TRUE(same_path(v, c.want)) << c.mode << " " << c.width;
    EXPECT_EQ(c.x, x0);  // the program's arrays are only read
    EXPECT_EQ(c.y, y0);
  }
}

// A spline through points on a line stays on the line, from the first to
// the last data point.
TEST_F(Curve, SplineModesDrawTheInterpolatedPoints) {
  const std::vector<float> x = {1, 2, 4, 5, 7}, y = {1, 1.5f, 2.5f, 3, 4};
  for (const char *mode : {"SPLI", "PSPL"}) {
    const auto v = curve_run([&] {
      polcrv(mode);
      splmod(3, 10);
      curve(x.data(), y.data(), 5);
    });
    ASSERT_EQ(v.size(), 11u) << mode;
    EXPECT_EQ(v[0].kind, GksOp::kMove);
    EXPECT_NEAR(v[0].x, px(1), 1e-3);
    EXPECT_NEAR(v[10].x, px(7), 1e-3);
    EXPECT_NEAR(v[10].y, py(4), 1e-3);
    for (size_t i = 1; i < v.size(); ++i) {
      EXPECT_EQ(v[i].kind, GksOp::kDraw);
      const double ux = (v[i].x - 500.0) / 100.0;
      EXPECT_NEAR((1500.0 - v[i].y) / 100.0, 0.5 * ux + 0.5, 1e-3) << mode << " " << i;
      if (std::strcmp(mode, "SPLI") == 0) {
        EXPECT_NEAR(ux, 1 + 0.6 * static_cast<double>(i), 1e-3);
      }
    }
  }
}

// On a logarithmic Y axis the values <= 0 that a spline swings to are
// drawn at 1e-6, below the axis system: the curve leaves it and comes back
// through its bottom edge instead of breaking off.
TEST_F(Curve, SplineBelowZeroOnALogarithmicAxisStaysConnected) {
  const float x[7] = {0, 1, 2, 3, 4, 5, 6}, y[7] = {1, 1, 1, 1000, 1, 1, 1};
  const auto v = veltest::gks_vectors([&] {
    open_axes(true, -2.f);  // 0.01 .. 10^8
    polcrv("SPLI");
    curve(x, y, 7);
    endgrf();
  });
  int moves = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    // Moves to the point drawn last are the seams of the polyline buffer.
    const bool seam = std::fabs(v[i].x - v[i - 1].x) < 1e-3 && std::fabs(v[i].y - v[i - 1].y) < 1e-3;
    if (v[i].kind != GksOp::kMove || seam) continue;
    ++moves;
    EXPECT_NEAR(v[i].y, 1600.0, 1e-3) << veltest::describe(v);
  }
  EXPECT_GT(moves, 0);  // the spline did swing below zero
}

struct GapCase {
  const char *what;
  const char *mode;
  std::vector<float> x, y;
  std::vector<Step> want;
};

TEST_F(Curve, GapsInterruptTheCurve) {
  const GapCase cases[] = {
      {"X grows by more than the gap", "LINE", {0.5f, 1.5f, 3.5f, 4.5f}, {1, 2, 2, 1},
       {M(0.5, 1), D(1.5, 2), M(3.5, 2), D(4.5, 1)}},
      {"a step backwards is no gap", "LINE", {4, 1, 2}, {1, 2, 3}, {M(4, 1), D(1, 2), D(2, 3)}},
      {"steps after a gap", "STEP", {1, 2, 4, 5}, {1, 2, 3, 2},
       {M(0.5, 1), D(1, 1), D(1.5, 1), D(1.5, 2), D(2, 2), M(4, 3), D(4.5, 3), D(4.5, 2), D(5, 2),
        D(5.5, 2)}},
      {"no last half step after a gap", "STEP", {1, 2, 4}, {1, 2, 3},
       {M(0.5, 1), D(1, 1), D(1.5, 1), D(1.5, 2), D(2, 2), M(4, 3)}},
      {"staircase", "STAI", {1, 2, 4, 5}, {1, 2, 3, 2},
       {M(1, 1), D(2, 1), D(2, 2), M(4, 3), D(5, 3), D(5, 2)}},
  };
  for (const GapCase &c : cases) {
    const auto v = curve_run([&] {
      polcrv(c.mode);
      gapcrv(1.5f);
      curve(c.x.data(), c.y.data(), static_cast<int>(c.x.size()));
    });
    EXPECT_TRUE(same_path(v, c.want)) << c.what;
  }
}

// A point that is no number is a gap in every mode, without gapcrv.
TEST_F(Curve, PointsThatAreNoNumbersAreGaps) {
  const GapCase cases[] = {
      {"line", "LINE", {1, 2, kNaN, 4, 5}, {1, 2, 3, 2, 1},
       {M(1, 1), D(2, 2), M(4, 2), D(5, 1)}},
      {"infinite Y", "LINE", {1, 2, 3, 4}, {1, kInf, 3, 2}, {M(1, 1), M(3, 3), D(4, 2)}},
      {"first point", "LINE", {kNaN, 2, 3}, {1, 2, 3}, {M(2, 2), D(3, 3)}},
      {"stems", "STEM", {1, kNaN, 3}, {1, 2, 3}, {M(1, 0), D(1, 1), M(3, 0), D(3, 3)}},
      {"steps", "STEP", {1, 2, kNaN}, {1, 2, 3},
       {M(0.5, 1), D(1, 1), D(1.5, 1), D(1.5, 2), D(2, 2)}},
  };
  for (const GapCase &c : cases) {
    std::string printed;
    const auto v = curve_run(
        [&] {
          polcrv(c.mode);
          curve(c.x.data(), c.y.data(), static_cast<int>(c.x.size()));
        },
        &printed);
    EXPECT_TRUE(same_path(v, c.want)) << c.what;
  }
}

// Symbol 0, a square of 36 plot units, around a plot point.
std::vector<Step> square(double cx, double cy) {
  return {{'M', cx - 18, cy - 18},
          {'D', cx - 18, cy + 18},
          {'D', cx + 18, cy + 18},
          {'D', cx + 18, cy - 18},
          {'D', cx - 18, cy - 18}};
}

TEST_F(Curve, SymbolsAtEveryNthPoint) {
  const std::vector<float> x = {1, 2, 3, 4, 5}, y = {1, 2, 3, 2, 1};
  // Symbols only, at every second point.
  std::vector<Step> want;
  for (int i : {0, 2, 4})
    for (const Step &s : square(px(x[i]), py(y[i]))) want.push_back(s);
  EXPECT_TRUE(same_path(curve_run([&] {
                          incmrk(-2);
                          curve(x.data(), y.data(), 5);
                        }),
                        want));
  // Symbols at every third point, then the line.
  want.clear();
  for (int i : {0, 3})
    for (const Step &s : square(px(x[i]), py(y[i]))) want.push_back(s);
  want.push_back(M(1, 1));
  for (int i = 1; i < 5; ++i) want.push_back(D(x[i], y[i]));
  EXPECT_TRUE(same_path(curve_run([&] {
                          incmrk(3);
                          curve(x.data(), y.data(), 5);
                        }),
                        want));
}

TEST_F(Curve, OnePointIsASymbolOrAWarning) {
  const float x[1] = {2}, y[1] = {3};
  EXPECT_TRUE(same_path(curve_run([&] {
                          incmrk(-1);
                          curve(x, y, 1);
                        }),
                        square(px(2), py(3))));
  std::string printed;
  EXPECT_TRUE(curve_run(
                  [&] {
                    incmrk(0);
                    curve(x, y, 1);
                    curve(x, y, 0);
                    curve(nullptr, y, 3);
                  },
                  &printed)
                  .empty());
  EXPECT_EQ(printed,
            " <<<< Warning   2: Incorrect parameter in curve!\n"
            " <<<< Warning   2: Incorrect parameter in curve!\n"
            " <<<< Warning   2: Incorrect parameter in curve!\n");
}

// Three passes, offset by 0, +1 and -1 plot units to the left of the
// direction of travel (up the page for a line drawn to the right).
TEST_F(Curve, ThickCurveIsDrawnInParallelPasses) {
  const float x[2] = {1, 5}, y[2] = {2, 2};
  const auto v = curve_run([&] {
    thkcrv(3);
    curve(x, y, 2);
  });
  EXPECT_TRUE(same_path(v, {M(1, 2),
                            D(5, 2),
                            {'M', px(1), py(2) - 1},
                            {'D', px(5), py(2) - 1},
                            {'M', px(1), py(2) + 1},
                            {'D', px(5), py(2) + 1}}));
  EXPECT_EQ(g_xvray.thk_offset, 0.0f);
}

// A spline that cannot be drawn is reported by each pass of a thick curve.
TEST_F(Curve, ThickSplineThatCannotBeDrawnWarnsInEveryPass) {
  const float x[3] = {1, 2, 3}, y[3] = {2, 3, 2}, flat[4] = {1, 2, 2, 3};
  std::string printed;
  const auto v = curve_run(
      [&] {
        thkcrv(2);
        polcrv("SPLI");
        curve(x, y, 3);  // fewer points than the cubic spline's order
        polcrv("PSPL");
        thkcrv(3);
        curve(x, y, 3);
        polcrv("SPLI");
        curve(flat, flat, 4);  // X does not increase
      },
      &printed);
  EXPECT_TRUE(v.empty()) << veltest::describe(v);
  const std::string w31 =
      " <<<< Warning  31: Incorrect number of points for spline interpolation in curve!   (   3)\n";
  const std::string w32 = " <<<< Warning  32: No increasing x coordinates for spline interpolation in curve!\n";
  EXPECT_EQ(printed, w31 + w31 + w31 + w31 + w31 + w32 + w32 + w32);
}

TEST_F(Curve, WrongLevelAndLogarithmicAxes) {
  const float x[3] = {1, -2, 3}, y[3] = {1, 0, 2};
  std::string printed;
  const auto ops = veltest::gks_vectors([&] {
    StdoutCapture out;
    curve(x, y, 3);
    // Non-positive values on both logarithmic axes: each axis is checked
    // and warns, and nothing is drawn.
    g_ivray.axis_scale_x = 1;
    g_ivray.axis_scale_y = 1;
    g_ivray.no_graf_axes = 1;
    graf(-1.f, 2.f, -1.f, 1.f, -1.f, 2.f, -1.f, 1.f);
    curve(x, y, 3);
    errbar(x, y, y, y, 3);
    // Both curves of a shaded area are checked; the second one is valid.
    const float good[3] = {1, 2, 3};
    shdcrv(x, y, 3, good, good, 3);
    shdcrv(good, good, 3, x, y, 3);
    endgrf();
    printed = out.stop();
  });
  const std::string w27 = " <<<< Warning  27: Non positive values for log scaling in ";
  EXPECT_EQ(printed, " <<<< Warning   3: Incorrect level in curve!   (   1)\n" + w27 + "curve!\n" + w27 +
                         "curve!\n" + w27 + "errbar!\n" + w27 + "errbar!\n" + w27 + "shdcrv!\n" + w27 +
                         "shdcrv!\n" + w27 + "shdcrv!\n" + w27 + "shdcrv!\n");
  EXPECT_TRUE(ops.empty()) << veltest::describe(ops);
}

// A stream that counts the writes that reach it.
ssize_t count_write(void *cookie, const char *, size_t size) {
  ++*static_cast<int *>(cookie);
  return static_cast<ssize_t>(size);
}

// A long out-of-scaling report reaches a line-buffered stream in blocks,
// not once per line.
// On a logarithmic axis too, a value that is no number is a gap, not a
// value <= 0.
TEST_F(Curve, NoNumberOnALogarithmicAxisIsAGap) {
  const float x[4] = {1, 2, 3, 4}, y[4] = {10, 100, kNaN, 1000};
  std::string printed;
  const auto v = veltest::gks_vectors([&] {
    open_axes(true, 0.f);  // 1 .. 10^10
    nochek();
    StdoutCapture out;
    curve(x, y, 4);
    printed = out.stop();
    endgrf();
  });
  EXPECT_EQ(printed, "");
  EXPECT_TRUE(same_path(v, {{'M', px(1), 1500}, {'D', px(2), 1400}, {'M', px(4), 1300}}));
}

TEST_F(Curve, OutOfScalingReportIsWrittenInBlocks) {
  const int n = 20000;
  std::vector<float> x(n, 20.0f), y(n, 1.0f);
  int writes = 0;
  cookie_io_functions_t io = {nullptr, count_write, nullptr, nullptr};
  FILE *counted = fopencookie(&writes, "w", io);
  ASSERT_NE(counted, nullptr);
  setvbuf(counted, nullptr, _IOLBF, 4096);
  curve_run([&] {
    g_control.msg_file = counted;
    g_ivray.msg_unit = 1;
    curve(x.data(), y.data(), n);
    std::fflush(counted);
    g_control.msg_file = stdout;
    g_ivray.msg_unit = 6;
  });
  std::fclose(counted);
  // 20000 lines of 48 characters: about 960 kB.
  EXPECT_GT(writes, 0);
  EXPECT_LT(writes, 1000);
}

TEST_F(Curve, OutOfScalingReportAndNochek) {
  const float x[3] = {1, 11, 2}, y[3] = {1, 2, -5};
  std::string printed;
  curve_run([&] { curve(x, y, 3); }, &printed);
  EXPECT_EQ(printed,
            " <<<< (11.000000 / 2.000000) out of axis scaling!\n"
            " <<<< (2.000000 / -5.000000) out of axis scaling!\n");
  curve_run(
      [&] {
        nochek();
        curve(x, y, 3);
        EXPECT_EQ(g_ivray.check_scale, 0);
      },
      &printed);
  EXPECT_EQ(printed, "");
}

// With inccrv(2) and colours and line styles from the cycles, curves 1
// and 2 share cycle entry 1 and one legend entry, curves 3 and 4 entry 2;
// the symbols advance with them.
TEST_F(Curve, AttributeCyclesAndLegendEntries) {
  const float x[2] = {1, 2}, y[2] = {1, 2};
  struct After {
    int color;  // colour while the curve was drawn
    int cycle_idx, curve_count, symbol, legend_count;
  };
  std::vector<After> seen;
  std::vector<int> colours;
  int saved_colour = -1;
  veltest::gks_run([&] {
    open_axes();
    saved_colour = g_ivray.cur_color;
    chncrv("BOTH");
    inccrv(2);
    incmrk(1);
    for (int i = 0; i < 4; ++i) {
      curve(x, y, 2);
      seen.push_back({g_ivray.cur_color, g_ivray.attr_cycle_idx, g_ivray.curve_count,
                      g_ivray.symbol_no, g_ivray.leg_curve_count});
    }
    colours.assign(g_cycles.color_cycle, g_cycles.color_cycle + 3);
    chnatt();  // right after a change: nothing
    EXPECT_EQ(g_ivray.attr_cycle_idx, 3);
    endgrf();
    EXPECT_EQ(g_ivray.attr_cycle_idx, 1);  // resatt at endgrf
  });
  const After want[4] = {{saved_colour, 1, 1, 0, 1},
                         {saved_colour, 2, 2, 1, 1},
                         {saved_colour, 2, 2, 1, 2},
                         {saved_colour, 3, 3, 2, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].color, want[i].color) << i;  // restored after each curve
    EXPECT_EQ(seen[i].cycle_idx, want[i].cycle_idx) << i;
    EXPECT_EQ(seen[i].curve_count, want[i].curve_count) << i;
    EXPECT_EQ(seen[i].symbol, want[i].symbol) << i;
    EXPECT_EQ(seen[i].legend_count, want[i].legend_count) << i;
  }
  // The legend entries hold the attributes the curves were drawn with.
  for (int e = 0; e < 2; ++e) {
    EXPECT_EQ(g_legend.leg_color[e], colours[e]) << e;
    EXPECT_EQ(g_legend.leg_line_type[e], e) << e;  // line styles 0, 1
    EXPECT_EQ(g_legend.leg_symbol[e], e) << e;     // symbols 0, 1
    EXPECT_EQ(g_legend.leg_thickness[e], 1) << e;
    EXPECT_EQ(g_legend.leg_pattern[e], -1) << e;  // line items
  }
}

// The curve's colour reaches the metafile, then the colour before it.
TEST_F(Curve, ColourCycleReachesTheDevice) {
  const float x[2] = {1, 2}, y[2] = {1, 2};
  int before = -1, first = -1;
  const auto ops = veltest::gks_run([&] {
    open_axes();
    before = g_ivray.cur_color;
    g_cycles.color_cycle[0] = 50;  // clrcyc(1, 50)
    first = 50;
    chncrv("COLO");
    curve(x, y, 2);
    endgrf();
  });
  std::vector<int> colours;
  for (const GksOp &op : ops)
    if (op.kind == GksOp::kColour) colours.push_back(op.colour);
  ASSERT_GE(colours.size(), 2u);
  EXPECT_EQ(colours[colours.size() - 2], first);
  EXPECT_EQ(colours.back(), before);
}

TEST_F(Curve, LegendRecordsSymbolsOnlyAndThickness) {
  const float x[2] = {1, 2}, y[2] = {1, 2};
  veltest::gks_run([&] {
    open_axes();
    incmrk(-1);
    marker(7);
    thkcrv(4);
    curve(x, y, 2);
    EXPECT_EQ(g_legend.leg_line_type[0], -1);
    EXPECT_EQ(g_legend.leg_symbol[0], 7);
    EXPECT_EQ(g_legend.leg_thickness[0], 4);
    endgrf();
    EXPECT_EQ(g_ivray.leg_curve_count, 0);
  });
}

struct ErrbarCase {
  const char *what;
  int type;  // bartyp: 0 vertical, 1 horizontal
  std::vector<Step> bar;
};

// The symbol, the bar and two end marks of half a third of the symbol
// size (12 plot units for the default 36).
TEST_F(Curve, ErrbarEndMarks) {
  const float x[1] = {2}, y[1] = {3}, e1[1] = {1}, e2[1] = {2};
  const double cx = px(2), cy = py(3);
  const ErrbarCase cases[] = {
      {"vertical",
       0,
       {{'M', cx, py(2)},
        {'D', cx, py(5)},
        {'M', cx - 12, py(2)},
        {'D', cx + 12, py(2)},
        {'M', cx - 12, py(5)},
        {'D', cx + 12, py(5)}}},
      {"horizontal",
       1,
       {{'M', px(1), cy},
        {'D', px(4), cy},
        {'M', px(1), cy - 12},
        {'D', px(1), cy + 12},
        {'M', px(4), cy - 12},
        {'D', px(4), cy + 12}}},
  };
  for (const ErrbarCase &c : cases) {
    std::vector<Step> want = square(cx, cy);
    want.insert(want.end(), c.bar.begin(), c.bar.end());
    const auto v = curve_run([&] {
      g_ivray.bar_type = c.type;
      errbar(x, y, e1, e2, 1);
    });
    EXPECT_TRUE(same_path(v, want)) << c.what;
  }
}

TEST_F(Curve, ErrbarCountsAndNonNumbers) {
  const float x[2] = {2, kNaN}, y[2] = {3, 1}, e1[2] = {kNaN, 1}, e2[2] = {1, 1};
  std::string printed;
  // A point with an error that is no number keeps its symbol only; a
  // point that is no number is left out.
  const auto v = curve_run(
      [&] {
        nochek();
        errbar(x, y, e1, e2, 2);
        errbar(x, y, e1, e2, 0);
        errbar(x, y, e1, e2, 32001);
      },
      &printed);
  EXPECT_TRUE(same_path(v, square(px(2), py(3))));
  EXPECT_EQ(printed,
            " <<<< Warning   2: Incorrect parameter in errbar!   (   0)\n"
            " <<<< Warning   2: Incorrect parameter in errbar!   (32001)\n");
}

// On a logarithmic Y axis a lower error that reaches zero leaves the bar
// running to the bottom of the axis system.
TEST_F(Curve, ErrbarDownToZeroOnALogarithmicAxis) {
  const float x[1] = {5}, y[1] = {10}, e1[1] = {20}, e2[1] = {0};
  const auto v = veltest::gks_vectors([&] {
    open_axes(true, -1.f);  // 0.1 .. 10^9
    g_ivray.symbol_size = 0;
    errbar(x, y, e1, e2, 1);
    endgrf();
  });
  // The bar from the bottom (clipped at Y = 1600) up to the point.
  bool found = false;
  for (size_t i = 0; i + 1 < v.size(); ++i)
    if (v[i].kind == GksOp::kMove && v[i + 1].kind == GksOp::kDraw &&
        std::fabs(v[i].x - 1000) < 1e-3 && std::fabs(v[i].y - 1600) < 1e-3 &&
        std::fabs(v[i + 1].y - 1400) < 1e-3)
      found = true;
  EXPECT_TRUE(found) << veltest::describe(v);
}

TEST_F(Curve, ShdcrvOutlinesThePolygonAndTakesTheNextPattern) {
  const float xa[3] = {1, 2, 3}, ya[3] = {1, 2, 1};
  const float xb[2] = {1, 3}, yb[2] = {0, 0};
  int pattern = -1, kind = -1, legend_pattern = 0;
  const auto v = curve_run([&] {
    shdpat(5);
    shdcrv(xa, ya, 3, xb, yb, 2);
    pattern = g_cycles.cur_pattern;
    kind = g_ivray.leg_item_kind;
    legend_pattern = g_legend.leg_pattern[0];
  });
  // The outline first, then the hatch lines of pattern 5.
  ASSERT_GT(v.size(), 6u);
  EXPECT_TRUE(same_path(std::vector<GksOp>(v.begin(), v.begin() + 6),
                        {M(1, 1), D(2, 2), D(3, 1), D(3, 0), D(1, 0), D(1, 1)}));
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(legend_pattern, 5);  // the pattern in force for the area
  EXPECT_EQ(pattern, g_cycles.pattern_cycle[1]);  // entry 2 for the first area
}

TEST_F(Curve, ShdcrvLeavesOutPointsThatAreNoNumbers) {
  const float xa[3] = {1, kNaN, 3}, ya[3] = {1, 2, 1};
  const float xb[2] = {3, 1}, yb[2] = {kInf, 3};
  const auto v = curve_run([&] {
    nochek();
    shdcrv(xa, ya, 3, xb, yb, 2);
  });
  EXPECT_TRUE(same_path(v, {M(1, 1), D(3, 1), D(1, 3), D(1, 1)}));
}

// After legpat the entries stay as the program gave them.
TEST_F(Curve, NothingIsRecordedAfterLegpat) {
  const float x[2] = {1, 2}, y[2] = {1, 2};
  veltest::gks_run([&] {
    open_axes();
    g_ivray.legpat_used = 1;
    g_legend.leg_color[0] = 77;
    curve(x, y, 2);
    EXPECT_EQ(g_legend.leg_color[0], 77);
    EXPECT_EQ(g_ivray.leg_curve_count, 0);
    endgrf();
  });
}

TEST_F(Curve, ShdcrvCounts) {
  std::vector<float> x(2001, 1.0f);
  std::string printed;
  curve_run(
      [&] {
        shdcrv(x.data(), x.data(), 2001, x.data(), x.data(), 0);
        shdcrv(x.data(), x.data(), 1500, x.data(), x.data(), 600);
        shdcrv(x.data(), x.data(), -1, x.data(), x.data(), 1);
      },
      &printed);
  EXPECT_EQ(printed,
            " <<<< Warning   2: Incorrect parameter in shdcrv!   (2001)\n"
            " <<<< Warning   2: Incorrect parameter in shdcrv!   (2100)\n"
            " <<<< Warning   2: Incorrect parameter in shdcrv!   (  -1)\n");
}

}  // namespace
