// 3-D curves and grid planes as a program sees them in the GKSKOR
// metafile: curve points and symbols where abs3pt puts them, thick curves,
// the logarithm check, and the grid lines of grid3d on the faces of the
// box that its keyword and the view name.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::same_path;
using veltest::Step;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Curve3d : public VelkorTest {};

void open_cube() {
  g_ivray.axis_pos_x = 1000;
  g_ivray.axis_pos_y = 1600;
  g_ivray.axis_len_x = 1000;
  g_ivray.axis_len_y = 1000;
  g_ivray.no_graf_axes = 1;
  graf3d(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f);
}

std::vector<GksOp> cube_run(const std::function<void()> &options,
                            const std::function<void()> &body) {
  return veltest::gks_vectors([&] {
    options();
    open_cube();
    body();
    endgrf();
  });
}

const float kx[3] = {-0.5f, 0.5f, 0.2f};
const float ky[3] = {-0.5f, 0.0f, 0.6f};
const float kz[3] = {0.0f, 0.5f, -0.3f};

Step at(char kind, int i) {
  float px, py;
  rel3pt(kx[i], ky[i], kz[i], &px, &py);
  return {kind, px, py};
}

TEST_F(Curve3d, LinePointsLandWhereAbs3ptPutsThem) {
  std::vector<Step> want;
  const auto v = cube_run([] {}, [&] {
    curv3d(kx, ky, kz, 3);
    want = {at('M', 0), at('D', 1), at('D', 2)};
  });
  EXPECT_TRUE(same_path(v, want));
}

TEST_F(Curve3d, SymbolsOnlyAtTheProjectedPoints) {
  for (int i = 0; i < 3; ++i) {
    Step centre{};
    const auto v = cube_run([] { incmrk(-1); }, [&] {
      curv3d(kx + i, ky + i, kz + i, 1);
      centre = at('M', i);
    });
    ASSERT_FALSE(v.empty());
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const GksOp &op : v) {
      x0 = std::fmin(x0, op.x);
      x1 = std::fmax(x1, op.x);
      y0 = std::fmin(y0, op.y);
      y1 = std::fmax(y1, op.y);
    }
    // The symbol is centred on the rounded plot position.
    EXPECT_NEAR((x0 + x1) / 2, std::round(centre.x), 1.0) << i;
    EXPECT_NEAR((y0 + y1) / 2, std::round(centre.y), 1.0) << i;
  }
}

TEST_F(Curve3d, ThickCurveIsDrawnThreeTimes) {
  const auto v = cube_run([] { thkcrv(3); }, [] { curv3d(kx, ky, kz, 3); });
  int moves = 0;
  for (const GksOp &op : v) moves += op.kind == GksOp::kMove;
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(g_xvray.thk_offset, 0.0f);
}

TEST_F(Curve3d, FailuresDrawNothing) {
  StdoutCapture out;
  velini();
  axsscl("LOG", "Y");
  g_ivray.no_graf_axes = 1;
  graf3d(-1.f, 1.f, -1.f, 1.f, 0.f, 2.f, 0.f, 1.f, -1.f, 1.f, -1.f, 1.f);
  const float y[3] = {1.f, 0.f, -2.f};
  curv3d(kx, y, kz, 3);
  curv3d(kx, ky, kz, 0);
  endgrf();
  curv3d(kx, ky, kz, 3);
  velfin();
  const std::string s = out.stop();
  EXPECT_NE(s.find(" <<<< Warning  27: Non positive values for log scaling in curv3d!\n"),
            std::string::npos);
  EXPECT_NE(s.find(" <<<< Warning   2: Incorrect parameter in curv3d!   (   0)\n"),
            std::string::npos);
  EXPECT_NE(s.find(" <<<< Warning   3: Incorrect level in curv3d!   (   1)\n"), std::string::npos);
}

// Points outside the box's scaling are listed one line each, with all three
// values in exponent form (a number or not), and still drawn (clipped); the
// list is not a warning, and nochek switches it off.
TEST_F(Curve3d, PointsOutsideTheScalingAreListed) {
  const float x[4] = {0.5f, 1.5f, -1e-7f, NAN}, y[4] = {0.f, 0.f, 0.f, 1.f};
  const float z[4] = {0.f, 0.f, 1e7f, INFINITY};
  std::string text, quiet;
  cube_run([] {}, [&] {
    StdoutCapture out;
    curv3d(x, y, z, 4);
    text = out.stop();
    StdoutCapture off;
    nochek();
    curv3d(x, y, z, 4);
    quiet = off.stop();
  });
  EXPECT_EQ(text,
            " <<<< (  1.5000e+00 /  0.0000e+00 /  0.0000e+00) out of axis scaling!\n"
            " <<<< ( -1.0000e-07 /  0.0000e+00 /  1.0000e+07) out of axis scaling!\n"
            " <<<< (         nan /  1.0000e+00 /         inf) out of axis scaling!\n");
  EXPECT_EQ(quiet, "");
  EXPECT_EQ(g_ivray.warn_count, 0);
}

// A 3-D curve records its legend entry under its place in the attribute
// cycles: after resatt the next curve is entry 1 again, and the 31st set
// of attributes comes back to entry 1 as the cycles do.
TEST_F(Curve3d, LegendEntryIsThePlaceInTheCycles) {
  int count_before = 0, count_after = 0, colour1 = 0;
  int symbol1 = 0, symbol31 = 0, symbol1_after = 0, count31 = 0;
  veltest::gks_run([&] {
    open_cube();
    chncrv("COLOR");
    curv3d(kx, ky, kz, 3);
    curv3d(kx, ky, kz, 3);
    count_before = g_ivray.leg_curve_count;
    resatt();
    chncrv("NONE");
    setclr(77);
    curv3d(kx, ky, kz, 3);
    colour1 = g_legend.leg_color[0];
    count_after = g_ivray.leg_curve_count;
    endgrf();

    open_cube();
    marker(3);
    incmrk(1);
    for (int k = 1; k <= 30; ++k) curv3d(kx, ky, kz, 3);
    symbol1 = g_legend.leg_symbol[0];
    symbol31 = g_ivray.symbol_no;
    curv3d(kx, ky, kz, 3);
    symbol1_after = g_legend.leg_symbol[0];
    count31 = g_ivray.leg_curve_count;
    endgrf();
  });
  EXPECT_EQ(count_before, 2);
  EXPECT_EQ(colour1, 77);
  EXPECT_EQ(count_after, 2);
  EXPECT_EQ(symbol1, 3);
  EXPECT_NE(symbol31, 3);
  EXPECT_EQ(symbol1_after, symbol31);
  EXPECT_EQ(count31, 30);
}

// ---- grid planes ----

struct Seg {
  double x1, y1, x2, y2;
};

// The segments of a run of ticks: each a move and one draw.
std::vector<Seg> segments(const std::vector<GksOp> &v) {
  std::vector<Seg> s;
  for (size_t i = 0; i + 1 < v.size(); ++i)
    if (v[i].kind == GksOp::kMove && v[i + 1].kind == GksOp::kDraw)
      s.push_back({v[i].x, v[i].y, v[i + 1].x, v[i + 1].y});
  return s;
}

// The grid lines at the labels -1, 0, 1 of a face through P1, P2, P3
// (P1 + u (P2 - P1) + v (P3 - P2)), projected. The plane's grid stands on
// whole plot units of its two-dimensional area, so a line may lie up to a
// unit away.
struct Face {
  float p1[3], e1[3], e2[3];
};
std::vector<Seg> face_grid(const Face &f) {
  auto point = [&](double u, double w) {
    float b[3];
    for (int k = 0; k < 3; ++k) b[k] = static_cast<float>(f.p1[k] + u * f.e1[k] + w * f.e2[k]);
    float px, py;
    abs3pt(b[0], b[1], b[2], &px, &py);
    return std::pair<double, double>(px, py);
  };
  std::vector<Seg> s;
  for (double t : {0.0, 0.5, 1.0}) {
    auto a = point(t, 0.0), b = point(t, 1.0);
    s.push_back({a.first, a.second, b.first, b.second});
    a = point(0.0, t);
    b = point(1.0, t);
    s.push_back({a.first, a.second, b.first, b.second});
  }
  return s;
}

::testing::AssertionResult same_segments(const std::vector<Seg> &got,
                                         const std::vector<Seg> &want) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " segments, want " << want.size();
  auto close = [](const Seg &a, double x1, double y1, double x2, double y2) {
    return std::fabs(a.x1 - x1) < 1.0 && std::fabs(a.y1 - y1) < 1.0 &&
           std::fabs(a.x2 - x2) < 1.0 && std::fabs(a.y2 - y2) < 1.0;
  };
  for (const Seg &w : want) {
    bool found = false;
    for (const Seg &g : got)
      found = found || close(g, w.x1, w.y1, w.x2, w.y2) || close(g, w.x2, w.y2, w.x1, w.y1);
    if (!found) {
      std::string all;
      for (const Seg &g : got)
        all += " [" + std::to_string(g.x1) + "," + std::to_string(g.y1) + " - " +
               std::to_string(g.x2) + "," + std::to_string(g.y2) + "]";
      return ::testing::AssertionFailure() << "no segment " << w.x1 << "," << w.y1 << " - "
                                           << w.x2 << "," << w.y2 << "; got" << all;
    }
  }
  return ::testing::AssertionSuccess();
}

const Face kBottom{{-1, -1, -1}, {2, 0, 0}, {0, 2, 0}};
const Face kLeft{{-1, -1, -1}, {0, 2, 0}, {0, 0, 2}};   // x = -1
const Face kBack{{-1, 1, -1}, {2, 0, 0}, {0, 0, 2}};    // y = +1
const Face kFront{{-1, -1, -1}, {2, 0, 0}, {0, 0, 2}};  // y = -1
const Face kRight{{1, -1, -1}, {0, 2, 0}, {0, 0, 2}};   // x = +1

std::vector<Seg> join(std::vector<Seg> a, const std::vector<Seg> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(Curve3d, Grid3dLinesLieOnTheNamedFaces) {
  struct Case {
    const char *what, *opt;
    std::function<void()> view;
    std::vector<Face> faces;
  };
  const Case cases[] = {
      // The default eye: right of, in front of and above the box.
      {"bottom", "BOTT", [] {}, {kBottom}},
      {"back, default view", "BACK", [] {}, {kLeft, kBack}},
      {"all, eye left and behind", "ALL", [] { view3d(-4.f, 5.f, 3.f, "ABS"); },
       {kBottom, kFront, kRight}},
      {"eye over the Y axis: no back faces", "ALL", [] { view3d(0.f, -5.f, 3.f, "ABS"); },
       {kBottom}},
  };
  for (const Case &c : cases) {
    std::vector<Seg> want;
    const auto v = cube_run(c.view, [&] {
      grid3d(1, 1, c.opt);
      for (const Face &f : c.faces) want = join(want, face_grid(f));
    });
    EXPECT_TRUE(same_segments(segments(v), want)) << c.what;
    EXPECT_EQ(g_ivray.no_graf_axes, 1) << c.what;
  }
}

}  // namespace
