// The pen pipeline as a program sees it: lines in plot coordinates, the
// polyline buffer, the origin, the affine transformation and the clipping
// window, read back from the GKSKOR metafile.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "draw/pen.h"
#include "plot/axis.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::gks_vectors;
using veltest::GksOp;
using veltest::same_path;
using veltest::StdoutCapture;
using veltest::kInf;
using veltest::kNaN;
using veltest::VelkorTest;

namespace {

class Pen : public VelkorTest {};

// clpwin(1000, 500, 500, 500): the window x 1000..1499, y 500..999.
void set_window() { veltest::set_clpwin(1000, 500, 500, 500); }

TEST_F(Pen, PageraDrawsExactlyThePageBorder) {
  const auto v = gks_vectors([] { pagera(); });
  EXPECT_TRUE(same_path(
      v, {{'M', 0, 0}, {'D', 0, 2099}, {'D', 2969, 2099}, {'D', 2969, 0}, {'D', 0, 0}}));
}

TEST_F(Pen, PageraTakesNoOriginButTheTransformation) {
  const auto v = gks_vectors([] {
    g_ivray.origin_x = 40;  // not added to page points
    g_ivray.origin_y = 40;
    g_ivray.trf2d_init = 1;  // scaled by one half about the page origin
    g_scales.trf_a11 = 0.5f;
    g_scales.trf_a22 = 0.5f;
    pagera();
  });
  EXPECT_TRUE(same_path(v, {{'M', 0, 0},
                            {'D', 0, 1049.5},
                            {'D', 1484.5, 1049.5},
                            {'D', 1484.5, 0},
                            {'D', 0, 0}}));
}

TEST_F(Pen, LongPolylineGoesOnFromPoint99And198) {
  auto px = [](int i) { return 100.0f + 10.0f * static_cast<float>(i); };
  auto py = [](int i) { return 500.0f + 10.0f * static_cast<float>(i % 7); };
  const auto v = gks_vectors([&] {
    strtpt(px(0), py(0));
    for (int i = 1; i < 250; ++i) connpt(px(i), py(i));
  });
  // Three strokes: points 0..99, 99..198 and 198..249.
  std::vector<veltest::Step> want;
  for (int i = 0; i < 250; ++i) {
    const bool seam = i == 99 || i == 198;
    want.push_back({i == 0 ? 'M' : 'D', px(i), py(i)});
    if (seam) want.push_back({'M', px(i), py(i)});
  }
  ASSERT_TRUE(same_path(v, want));
  int moves = 0;
  for (const GksOp &op : v) moves += op.kind == GksOp::kMove;
  EXPECT_EQ(moves, 3);
}

// A change of colour between two draws flushes the line drawn so far; the
// next draw still starts where the pen is, also after a change that found
// nothing to flush, or when only a move was pending.
TEST_F(Pen, LinesGoOnAcrossAttributeChanges) {
  const auto v = gks_vectors([] {
    strtpt(100, 100);
    connpt(500, 500);
    setclr(50);
    connpt(900, 100);
    setclr(100);
    setclr(150);
    connpt(1300, 500);
    strtpt(1500, 100);
    setclr(200);
    connpt(1900, 500);
  });
  EXPECT_TRUE(same_path(v, {{'M', 100, 100}, {'D', 500, 500}, {'M', 500, 500}, {'D', 900, 100},
                            {'M', 900, 100}, {'D', 1300, 500}, {'M', 1500, 100}, {'M', 1500, 100},
                            {'D', 1900, 500}}))
      << veltest::describe(v);
}

// A run starts with no pen position of its own: a draw before any move
// does not go on from where the run before ended.
TEST_F(Pen, ARunDoesNotGoOnFromTheRunBefore) {
  gks_vectors([] {
    strtpt(100, 100);
    connpt(500, 500);
  });
  const auto v = gks_vectors([] {
    xdraw(700, 700);
    xdraw(900, 700);
  });
  EXPECT_TRUE(same_path(v, {{'M', 700, 700}, {'D', 900, 700}})) << veltest::describe(v);
}

TEST_F(Pen, LineAcrossTheWindowIsCutAtBothEdges) {
  const auto v = gks_vectors([] {
    set_window();
    line(500, 600, 2000, 900);
  });
  // y = 600 + (x - 500) / 5
  EXPECT_TRUE(same_path(v, {{'M', 1000, 700}, {'D', 1499, 799.8}}));
}

TEST_F(Pen, LinesMoveWithTheOriginAndTheTransformation) {
  struct Case {
    const char *what;
    int ox, oy;
    bool shift;  // trfshf(100, 50)
    std::vector<veltest::Step> want;
  };
  const std::vector<Case> cases = {
      {"plain", 0, 0, false, {{'M', 200, 300}, {'D', 400, 500}}},
      {"origin", 10, 20, false, {{'M', 210, 320}, {'D', 410, 520}}},
      {"trfshf(100, 50)", 0, 0, true, {{'M', 300, 350}, {'D', 500, 550}}},
      {"origin, then trfshf", 10, 20, true, {{'M', 310, 370}, {'D', 510, 570}}},
  };
  for (const Case &c : cases) {
    const auto r = veltest::run_in_child([&] {
      const auto v = gks_vectors([&] {
        g_ivray.origin_x = c.ox;
        g_ivray.origin_y = c.oy;
        if (c.shift) {
          g_ivray.trf2d_init = 1;
          g_scales.trf_a11 = g_scales.trf_a22 = 1.0f;
          g_scales.trf_a12 = g_scales.trf_a21 = 0.0f;
          g_scales.trf_a13 = 100.0f;
          g_scales.trf_a23 = 50.0f;
        }
        line(200, 300, 400, 500);
      });
      std::printf("%s", same_path(v, c.want) ? "ok" : describe(v).c_str());
    });
    EXPECT_EQ(r.output, "ok") << c.what;
  }
}

TEST_F(Pen, AffineMatrixTakesBothResultsFromTheGivenPoint) {
  // A quarter turn: x' = y, y' = -x.
  g_scales.trf_a11 = 0.0f;
  g_scales.trf_a12 = 1.0f;
  g_scales.trf_a13 = 0.0f;
  g_scales.trf_a21 = -1.0f;
  g_scales.trf_a22 = 0.0f;
  g_scales.trf_a23 = 0.0f;
  float x = 100.0f, y = 30.0f;
  btrf01(x, y);
  EXPECT_FLOAT_EQ(x, 30.0f);
  EXPECT_FLOAT_EQ(y, -100.0f);
}

TEST_F(Pen, MoveWithoutDrawIsOneMoveOnlyInside) {
  const auto v = gks_vectors([] {
    set_window();
    g_ivray.line_width = 10;  // a single point gets no outline
    g_ivray.line_cap = 2;
    xmove(1200, 700);
    qqstrk();
    xmove(900, 700);  // outside
    qqstrk();
    xmove(1300, 800);
    xmove(1400, 800);  // the move flushes the one before
    qqstrk();
  });
  EXPECT_TRUE(same_path(v, {{'M', 1200, 700}, {'M', 1300, 800}, {'M', 1400, 800}}));
}

TEST_F(Pen, LineFromOutsideStartsAtTheEntryPoint) {
  const auto v = gks_vectors([] {
    set_window();
    xmove(800, 700);
    xdraw(1200, 700);
    xdraw(1200, 900);
  });
  EXPECT_TRUE(same_path(v, {{'M', 1000, 700}, {'D', 1200, 700}, {'D', 1200, 900}}));
}

TEST_F(Pen, LineLeavingAndReenteringTheWindow) {
  const auto v = gks_vectors([] {
    set_window();
    xmove(1100, 600);
    xdraw(1700, 600);  // leaves at 1499
    xdraw(1700, 800);  // outside
    xdraw(1100, 800);  // comes back at 1499
    xdraw(1100, 900);
  });
  EXPECT_TRUE(same_path(v, {{'M', 1100, 600},
                            {'D', 1499, 600},
                            {'M', 1499, 800},
                            {'D', 1100, 800},
                            {'D', 1100, 900}}));
}

TEST_F(Pen, PointsThatAreNotNumbersLiftThePen) {
  const auto v = gks_vectors([] {
    xmove(100, 100);
    xdraw(200, 100);
    xdraw(kNaN, 5);
    xdraw(300, 200);
    xdraw(400, 200);
    xdraw(500, kInf);
    xdraw(-kInf, kNaN);
    xdraw(600, 300);
    xdraw(700, 300);
  });
  EXPECT_TRUE(same_path(v, {{'M', 100, 100},
                            {'D', 200, 100},
                            {'M', 300, 200},
                            {'D', 400, 200},
                            {'M', 600, 300},
                            {'D', 700, 300}}));
}

TEST_F(Pen, XlineIsAMoveAndADraw) {
  const auto v = gks_vectors([] {
    const float xa[2] = {10, 20}, ya[2] = {30, 40};
    xline(xa, ya);
    const float xb[2] = {50, 60}, yb[2] = {70, 80};
    xline(xb, yb);
  });
  EXPECT_TRUE(same_path(v, {{'M', 10, 30}, {'D', 20, 40}, {'M', 50, 70}, {'D', 60, 80}}));
}

TEST_F(Pen, UserRoutinesCheckTheLevel) {
  struct Case {
    void (*call)();
    const char *line;
  };
  const Case cases[] = {
      {[] { strtpt(1, 1); }, " <<<< Warning   3: Incorrect level in strtpt!   (   0)\n"},
      {[] { connpt(1, 1); }, " <<<< Warning   3: Incorrect level in connpt!   (   0)\n"},
      {[] { line(1, 1, 2, 2); }, " <<<< Warning   3: Incorrect level in line!   (   0)\n"},
      {[] { pagera(); }, " <<<< Warning   3: Incorrect level in pagera!   (   0)\n"},
      {[] { rline(1, 1, 2, 2); }, " <<<< Warning   3: Incorrect level in rline!   (   0)\n"},
  };
  for (const Case &c : cases) {
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.line);
  }
  EXPECT_EQ(g_ivray.poly_count, 0);  // nothing reached the buffer

  // rline needs an axis system.
  const auto v = gks_vectors([] {
    StdoutCapture out;
    rline(1, 1, 2, 2);
    EXPECT_EQ(out.stop(), " <<<< Warning   3: Incorrect level in rline!   (   1)\n");
  });
  EXPECT_TRUE(v.empty());
}

TEST_F(Pen, DirectionAngles) {
  struct Case {
    float a, b, want;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f},           {1.0f, 1.0f, 0.78539819f},  {1.0f, 0.0f, 1.570796f},
      {-1.0f, 0.0f, -1.570796f},    {0.0f, 0.0f, 1.570796f},    {-3.0f, 1e-6f, -1.570796f},
      {2.0f, -1e-6f, 1.570796f},    {0.0f, -1.0f, 3.14159274f}, {-1.0f, -1.0f, -2.3561945f},
      {1e-7f, 2e-6f, 0.049958f},
  };
  for (const Case &c : cases) EXPECT_NEAR(qqatan(c.a, c.b), c.want, 2e-6f) << c.a << " " << c.b;
}

// An axis system set up by hand: X 0..10 over plot 500..1500, Y 0..10 over
// plot 1500..500, clipping box of the axes.
void set_axes(int log_x = 0) {
  g_ivray.level = 2;
  g_ivray.axis_scale_x = log_x;
  g_xvray.ax_x_lo = 0.0f;
  g_xvray.ax_x_hi = log_x ? 1.0f : 10.0f;
  g_xvray.ax_x_fac = log_x ? 1000.0f : 100.0f;
  g_xvray.ax_x_org = 500.0f;
  g_xvray.ax_y_lo = 0.0f;
  g_xvray.ax_y_hi = 10.0f;
  g_xvray.ax_y_fac = 100.0f;
  g_xvray.ax_y_org = 1500.0f;
  g_xvray.ax_x_umin = log_x ? 1.0f : 0.0f;
  g_xvray.ax_x_umax = 10.0f;
  g_xvray.ax_y_umin = 0.0f;
  g_xvray.ax_y_umax = 10.0f;
  g_ivray.axclip_x1 = 500;
  g_ivray.axclip_y1 = 500;
  g_ivray.axclip_x2 = 1500;
  g_ivray.axclip_y2 = 1500;
  g_ivray.check_scale = 1;
}

TEST_F(Pen, RlineClipsAtTheAxisSystemAndReportsOutsidePoints) {
  std::string report;
  const auto v = gks_vectors([&] {
    set_axes();
    StdoutCapture out;
    rline(-1.0f, 1.0f, 5.0f, 1.0f);
    rline(2.0f, 2.0f, 3.0f, 4.0f);
    report = out.stop();
    // The page window is back after each line.
    EXPECT_EQ(g_ivray.clip_x1, 0);
    EXPECT_EQ(g_ivray.clip_x2, 2969);
    EXPECT_EQ(g_ivray.clip_y2, 2099);
    g_ivray.level = 1;
  });
  EXPECT_EQ(report, " <<<< (-1.000000 / 1.000000) out of axis scaling!\n");
  EXPECT_TRUE(same_path(v, {{'M', 500, 1400}, {'D', 1000, 1400}, {'M', 700, 1300},
                            {'D', 800, 1100}}));
}

TEST_F(Pen, RlineOnALogAxisRefusesValuesAtOrBelowZero) {
  std::string report;
  const auto v = gks_vectors([&] {
    set_axes(1);
    StdoutCapture out;
    rline(0.0f, 1.0f, 10.0f, 1.0f);
    rline(1.0f, 1.0f, 10.0f, 1.0f);
    g_ivray.neg_log = 1;  // values <= 0 go to the exponent -1 instead
    g_xvray.neglog_exp = -1.0f;
    g_ivray.check_scale = 0;
    rline(-5.0f, 2.0f, 10.0f, 2.0f);
    report = out.stop();
    g_ivray.level = 1;
  });
  EXPECT_EQ(report, " <<<< Warning  27: Non positive values for log scaling in rline!\n");
  EXPECT_TRUE(same_path(v, {{'M', 500, 1400}, {'D', 1500, 1400}, {'M', 500, 1300},
                            {'D', 1500, 1300}}));
}

TEST_F(Pen, OutOfScalingLinesUseExponentsForExtremeValues) {
  g_ivray.check_scale = 1;
  g_ivray.msg_unit = 6;
  g_control.msg_file = stdout;
  g_xvray.ax_x_umin = g_xvray.ax_y_umin = 0.0f;
  g_xvray.ax_x_umax = g_xvray.ax_y_umax = 10.0f;
  const float x[] = {2e6f, 5.0f, 1e-7f, 0.0f, -3.5f};
  const float y[] = {5.0f, -2e-7f, 5.0f, 5.0f, 11.0f};
  StdoutCapture out;
  chkscl(x, y, 5);
  EXPECT_EQ(out.stop(),
            " <<<< (  2.0000e+06 / 5.000000) out of axis scaling!\n"
            " <<<< (5.000000 / -2.0000e-07) out of axis scaling!\n"
            " <<<< (-3.500000 / 11.000000) out of axis scaling!\n");
  // 1e-7 lies inside 0..10 and is not listed; nothing while switched off.
  g_ivray.check_scale = 0;
  StdoutCapture quiet;
  chkscl(x, y, 5);
  EXPECT_EQ(quiet.stop(), "");
}

TEST_F(Pen, TrfrelLimitsPlotCoordinates) {
  set_axes();
  float x[] = {5.0f, 1e30f, -1e30f, kNaN, kInf, 3.0f};
  float y[] = {5.0f, 1e30f, -1e30f, 1.0f, 1.0f, kNaN};
  trfrel(x, y, 6);
  EXPECT_FLOAT_EQ(x[0], 1000.0f);
  EXPECT_FLOAT_EQ(y[0], 1000.0f);
  EXPECT_FLOAT_EQ(x[1], 1e6f);
  EXPECT_FLOAT_EQ(y[1], -1e6f);
  EXPECT_FLOAT_EQ(x[2], -1e6f);
  EXPECT_FLOAT_EQ(y[2], 1e6f);
  EXPECT_TRUE(std::isnan(x[3]));  // not a number: the pen lifts there
  EXPECT_TRUE(std::isnan(x[4]));
  EXPECT_TRUE(std::isnan(y[5]));
  EXPECT_FLOAT_EQ(x[5], 800.0f);

  // Logarithmic X: 10 lies at the axis end, 0 at -1e6 (the limit) and -1 is
  // not a number, unless neglog places them.
  set_axes(1);
  float lx[] = {10.0f, 0.0f, -1.0f};
  float ly[] = {0.0f, 0.0f, 0.0f};
  trfrel(lx, ly, 3);
  EXPECT_FLOAT_EQ(lx[0], 1500.0f);
  EXPECT_FLOAT_EQ(lx[1], -1e6f);
  EXPECT_TRUE(std::isnan(lx[2]));
  g_ivray.neg_log = 1;
  g_xvray.neglog_exp = -0.5f;
  float nx[] = {0.0f, -1.0f};
  float ny[] = {0.0f, 0.0f};
  trfrel(nx, ny, 2);
  EXPECT_FLOAT_EQ(nx[0], 0.0f);
  EXPECT_FLOAT_EQ(nx[1], 0.0f);
}

TEST_F(Pen, AxisClippingBracketsNest) {
  set_axes();
  g_ivray.clip_x1 = g_ivray.clip_y1 = 0;
  g_ivray.clip_x2 = 2969;
  g_ivray.clip_y2 = 2099;
  auto window = [] {
    return std::vector<int>{g_ivray.clip_x1, g_ivray.clip_y1, g_ivray.clip_x2, g_ivray.clip_y2,
                            g_ivray.clip_circle};
  };
  const std::vector<int> page = window();
  const std::vector<int> box = {500, 500, 1500, 1500, 0};
  sclpax(0);
  EXPECT_EQ(window(), box);
  sclpax(0);
  EXPECT_EQ(window(), box);
  sclpax(1);
  EXPECT_EQ(window(), box);  // the outer bracket still clips
  sclpax(1);
  EXPECT_EQ(window(), page);

  // The circle of a map: CIRC, or AUTO under an azimuthal projection.
  for (const int mode : {2, 0}) {
    g_ivray.map_clip_mode = mode;
    g_ivray.projection = 33;
    g_ivray.map_special = 1;
    sclpax(0);
    EXPECT_EQ(g_ivray.clip_circle, 1);
    EXPECT_EQ(window()[2], 2969);  // the window itself is kept
    sclpax(1);
    EXPECT_EQ(window(), page);
  }
  // NONE leaves the window; clpbor("AXIS") suspends both calls.
  g_ivray.map_clip_mode = 1;
  sclpax(0);
  EXPECT_EQ(window(), page);
  sclpax(1);
  g_ivray.map_clip_mode = 0;
  g_ivray.clip_mode = 2;
  sclpax(0);
  EXPECT_EQ(window(), page);
}

}  // namespace

// xmove and xdraw are user routines too: before velini they draw nothing and
// leave nothing behind for the next run.
TEST_F(Pen, MovesAndDrawsBeforeVeliniLeaveNothing) {
  xmove(100.0f, 100.0f);
  for (int i = 0; i < 150; ++i) xdraw(200.0f + i, 300.0f);
  const auto v = gks_vectors([] {
    xmove(10.0f, 20.0f);
    xdraw(30.0f, 40.0f);
  });
  EXPECT_TRUE(same_path(v, {{'M', 10, 20}, {'D', 30, 40}})) << veltest::describe(v);
}
