// Mesh surfaces and the gridding as a program sees them: the order and the
// lines of surfce, surmat and surfun in the GKSKOR metafile, the hidden
// lines on the raster device, the failures, and getmat's nodes.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/raster.h"
#include "support/fixture.h"
#include "plot/plot_support.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::kNaN;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Surface : public VelkorTest {};

// A 3-D system over -1..1 on every axis without drawn axes (box and user
// coordinates coincide), on a square axis area of 1000 plot units.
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

std::vector<GksOp> moves(const std::vector<GksOp> &v) {
  std::vector<GksOp> m;
  for (const GksOp &op : v)
    if (op.kind == GksOp::kMove) m.push_back(op);
  return m;
}

bool near_point(const GksOp &op, float x, float y, float z, double tol = 0.01) {
  float px, py;
  rel3pt(x, y, z, &px, &py);
  return std::fabs(op.x - px) <= tol && std::fabs(op.y - py) <= tol;
}

// The X positions at which surfun evaluates the first point of each line
// (the eye is in front: lines start at Y = -1).
std::vector<float> first_points;
float record_first(float x, float y) {
  if (y == -1.0f) first_points.push_back(x);
  return 0.0f;
}
float record_first_ref(float *x, float *y) { return record_first(*x, *y); }

TEST_F(Surface, SurfunLinesStartOnTheSideOfTheEye) {
  struct Case {
    float view_x;
    bool fortran;
    std::vector<float> want;
  };
  const Case cases[] = {{-3.f, false, {0.f, 0.3f, 0.6f, 0.9f}},
                        {3.f, false, {1.f, 0.7f, 0.4f, 0.1f}},
                        {3.f, true, {1.f, 0.7f, 0.4f, 0.1f}}};
  for (const Case &c : cases) {
    first_points.clear();
    float lo = 0, hi = 0;
    veltest::gks_vectors([&] {
      view3d(c.view_x, -3.f, 2.f, "ABS");
      nohide();
      sursze(0.f, 1.f, -1.f, 1.f);
      open_cube();
      if (c.fortran) {
        const int ix = 0, iy = 4;
        const float xd = 0.3f, yd = 0.5f;
        surfun_(record_first_ref, &ix, &xd, &iy, &yd);
      } else {
        surfun(record_first, 0, 0.3f, 4, 0.5f);
      }
      lo = g_xvray.ax_x_lo;
      hi = g_xvray.ax_x_hi;
      endgrf();
    });
    ASSERT_EQ(first_points.size(), c.want.size()) << c.view_x;
    for (size_t i = 0; i < c.want.size(); ++i)
      EXPECT_NEAR(first_points[i], c.want[i], 1e-6) << c.view_x << " line " << i;
    EXPECT_NEAR(lo, c.want.front(), 1e-6);
    EXPECT_NEAR(hi, c.want.back(), 1e-6);
  }
}

// A C++ program's function that throws: the surface ends on the way out,
// and a line drawn afterwards in the same run is drawn whole, not hidden
// behind the unfinished surface.
int throw_at = 0;
float ridge_throwing(float x, float y) {
  if (--throw_at == 0) throw std::runtime_error("no value here");
  return 0.8f * std::cos(3.f * x) * std::cos(3.f * y);
}

TEST_F(Surface, FunctionThatThrowsLeavesTheNextDrawingAlone) {
  const auto after = [] {
    endgrf();
    line(200, 1900, 2800, 300);
  };
  const std::vector<GksOp> alone = cube_run([] {}, after);
  const std::vector<GksOp> thrown = cube_run([] {}, [&] {
    throw_at = 200;
    EXPECT_THROW(surfun(ridge_throwing, 2, 0.2f, 2, 0.2f), std::runtime_error);
    EXPECT_EQ(throw_at, 0);
    after();
  });
  ASSERT_GE(thrown.size(), alone.size());
  const std::vector<GksOp> tail(thrown.end() - static_cast<std::ptrdiff_t>(alone.size()), thrown.end());
  EXPECT_TRUE(veltest::same_ops(tail, alone));
}

TEST_F(Surface, SurmatSelectsAndInterpolatesXLines) {
  struct Case {
    int ixp;
    std::vector<float> xs;  // X of the lines in drawing order
  };
  std::vector<float> every;  // ixp 3: grid lines 0.4 apart, two between
  for (int k = 15; k >= 0; --k) every.push_back(-1.f + 0.4f * static_cast<float>(k) / 3.f);
  const Case cases[] = {{-2, {0.6f, -0.2f, -1.f}}, {3, every}};
  std::vector<float> z(6 * 5, 0.25f);
  for (const Case &c : cases) {
    const auto v = cube_run([] { nohide(); }, [&] { surmat(z.data(), 6, 5, c.ixp, 0); });
    const auto m = moves(v);
    ASSERT_EQ(m.size(), c.xs.size()) << c.ixp;
    // The default eye is right of and in front of the box: lines from the
    // right, each along Y from the front.
    for (size_t i = 0; i < m.size(); ++i)
      EXPECT_TRUE(near_point(m[i], c.xs[i], -1.f, 0.25f)) << c.ixp << " line " << i;
  }
}

TEST_F(Surface, SurmatWithNohideDrawsBothPassesInFull) {
  std::vector<float> z(4 * 3, 0.0f);
  const auto v = cube_run([] { nohide(); }, [&] { surmat(z.data(), 4, 3, 1, 1); });
  // Four lines of constant X with three points, three of constant Y with
  // four: no cut anywhere on a flat surface.
  EXPECT_EQ(moves(v).size(), 7u);
  EXPECT_EQ(v.size(), 4u * 3u + 3u * 4u);
}

TEST_F(Surface, SurfceStartsAtTheLinesNearestTheEye) {
  const float x[3] = {-1.f, 0.f, 1.f};
  const float y[2] = {-0.5f, 0.5f};
  const float z[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  const auto v = cube_run([] { view3d(3.f, 4.f, 3.f, "ABS"); },
                          [&] { surfce(x, 3, y, 2, z); });
  ASSERT_FALSE(v.empty());
  EXPECT_TRUE(near_point(v.front(), 1.f, 0.5f, 0.6f)) << veltest::describe(v);
  EXPECT_EQ(g_ivray.hidline_active, 0);
  EXPECT_EQ(g_ivray.hid_mode, 0);
}

TEST_F(Surface, BarsLeaveOutValuesBelowTheZAxis) {
  const float x[2] = {-0.5f, 0.5f};
  const float y[2] = {-0.5f, 0.5f};
  const float z[4] = {-1.5f, -1.f, 0.f, kNaN};  // no bar, a flat bar, a bar, none
  const auto v = cube_run([] { nohide(); polcrv("BARS"); }, [&] { surfce(x, 2, y, 2, z); });
  EXPECT_EQ(moves(v).size(), 2u * 2u);  // two moves per bar
}

TEST_F(Surface, FailuresDrawNothing) {
  StdoutCapture out;
  velini();
  const float z[4] = {0, 0, 0, 0};
  surmat(z, 2, 2, 1, 1);  // level 1
  open_cube();
  surmat(z, 1, 2, 1, 1);
  surfun(nullptr, 1, 0.5f, 1, 0.5f);
  surfun(record_first, 1, 0.0f, 1, 0.5f);
  surfce(z, 2, z, 2, nullptr);
  endgrf();
  velfin();
  const std::string s = out.stop();
  EXPECT_NE(s.find(" <<<< Warning   3: Incorrect level in surmat!   (   1)\n"), std::string::npos);
  EXPECT_NE(s.find(" <<<< Warning   2: Incorrect parameter in surmat!\n"), std::string::npos);
  EXPECT_NE(s.find(" <<<< Warning   2: Incorrect parameter in surfun!\n"), std::string::npos);
  EXPECT_NE(s.find(" <<<< Warning   2: Incorrect parameter in surfce!\n"), std::string::npos);
}

// Values <= 0 on a logarithmic Z axis: one warning for the call, the other
// points drawn.
TEST_F(Surface, LogAxisWarnsOncePerCall) {
  StdoutCapture out;
  velini();
  nohide();
  axsscl("LOG", "Z");
  g_ivray.no_graf_axes = 1;
  graf3d(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, 0.f, 2.f, 0.f, 1.f);
  const float z[9] = {1, 0, 10, -5, 10, 10, 1, 1, 1};
  surmat(z, 3, 3, 1, 1);
  endgrf();
  velfin();
  const std::string s = out.stop();
  const std::string w = " <<<< Warning  27: Non positive values for log scaling in surmat!\n";
  const size_t at = s.find(w);
  ASSERT_NE(at, std::string::npos) << s;
  EXPECT_EQ(s.find(w, at + 1), std::string::npos);
}

// ---- hidden lines on the raster device ----

class SurfaceRaster : public VelkorTest {};

// A ridge in front (low Y) and a plateau behind it, seen from the front
// and a little above: the ridge's silhouette lies above the plateau on the
// page. Returns whether the pixel at the middle of the plateau's back line
// or next to it is set.
bool plateau_shows(bool hide) {
  metafl("VIRT");
  velini();
  if (!hide) nohide();
  view3d(0.3f, -8.f, 1.2f, "ABS");
  open_cube();
  const int n = 11;
  std::vector<float> z(n * n, -1.f);
  for (int i = 0; i < n; ++i) {
    z[i * n + 2] = 1.f;  // the ridge along X at y = -0.6
    for (int j = 6; j < n; ++j) z[i * n + j] = 0.2f;  // the plateau, y >= 0.2
  }
  surmat(z.data(), n, n, 1, 1);
  float rx, ry, px, py;
  rel3pt(0.f, -0.6f, 1.f, &rx, &ry);
  rel3pt(0.f, 1.f, 0.2f, &px, &py);
  EXPECT_LT(ry + 20.f, py) << "the plateau must lie below the ridge on the page";
  int w, h;
  qqvsiz(&w, &h);
  const double s = g_xvray.dev_scale;
  const int cx = static_cast<int>(px * s), cy = static_cast<int>(py * s);
  bool set = false;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int x = cx + dx, y = cy + dy, c = 0;
      qqvrpx(&x, &y, &c);
      set = set || c != 0;
    }
  }
  endgrf();
  StdoutCapture quiet;
  velfin();
  quiet.stop();
  return set;
}

TEST_F(SurfaceRaster, RidgeHidesThePlateauBehindIt) { EXPECT_FALSE(plateau_shows(true)); }

TEST_F(SurfaceRaster, NohideShowsThePlateau) { EXPECT_TRUE(plateau_shows(false)); }

// shlsur keeps a surface's horizon testing the later lines of its own 3-D
// system; an ordinary axis system drawn after it over the same part of the
// page (here on the next page) shows all its lines, as without the surface.
TEST_F(Surface, ShlsurHorizonEndsWithItsSystem) {
  const auto plain = [] {
    veltest::open_plain_axes();
    for (int k = 1; k < 10; k += 2) {
      const float x[] = {0.f, 10.f}, y[] = {static_cast<float>(k), static_cast<float>(k)};
      curve(x, y, 2);
    }
    endgrf();
  };
  const auto want = veltest::gks_vectors(plain);
  const auto got = veltest::gks_vectors([&] {
    shlsur();
    open_cube();
    const int n = 21;
    std::vector<float> z(n * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const float x = -1.f + 0.1f * i, y = -1.f + 0.1f * j;
        z[i * n + j] = 2.f * std::exp(-3.f * (x * x + y * y)) - 1.f;
      }
    surmat(z.data(), n, n, 1, 1);
    EXPECT_EQ(g_ivray.hidline_active, 1);
    endgrf();
    EXPECT_EQ(g_ivray.hidline_active, 0);
    EXPECT_EQ(g_ivray.shield_surf, 1);
    newpag();
    plain();
  });
  ASSERT_GE(got.size(), want.size());
  EXPECT_TRUE(veltest::same_ops({got.end() - static_cast<long>(want.size()), got.end()}, want));
}

// ---- gridding ----

class Gridding : public VelkorTest {};

float plane(float x, float y) { return 2.f * x - 3.f * y + 1.f; }

// getmat in a 2-D system over 0..4: nodes one unit apart.
struct GridRun {
  std::vector<float> zmat, wmat;
  std::vector<int> imat;
};
GridRun gridding(const std::vector<float> &x, const std::vector<float> &y,
                 const std::vector<float> &z, float zval) {
  GridRun r;
  r.zmat.assign(25, -99.f);
  r.wmat.assign(25, -99.f);
  r.imat.assign(25, -99);
  StdoutCapture quiet;
  velini();
  g_ivray.no_graf_axes = 1;
  graf(0.f, 4.f, 0.f, 1.f, 0.f, 4.f, 0.f, 1.f);
  getmat(x.data(), y.data(), z.data(), static_cast<int>(x.size()), r.zmat.data(), 5, 5, zval,
         r.imat.data(), r.wmat.data());
  endgrf();
  velfin();
  quiet.stop();
  return r;
}

TEST_F(Gridding, PointsOfAPlaneGiveThePlane) {
  // Points on every node and between them: exact hits everywhere.
  std::vector<float> x, y, z;
  for (int i = 0; i <= 8; ++i) {
    for (int j = 0; j <= 8; ++j) {
      x.push_back(0.5f * static_cast<float>(i));
      y.push_back(0.5f * static_cast<float>(j));
      z.push_back(plane(x.back(), y.back()));
    }
  }
  const GridRun r = gridding(x, y, z, 0.f);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      EXPECT_EQ(r.zmat[i * 5 + j], plane(static_cast<float>(i), static_cast<float>(j)));
      EXPECT_EQ(r.imat[i * 5 + j], -1);
    }
}

TEST_F(Gridding, SymmetricNeighboursGiveThePlaneInside) {
  // Points halfway between the nodes: the inner nodes see a symmetric set
  // within their windows of two cells, and the mean of a plane is the plane.
  std::vector<float> x, y, z;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      x.push_back(-0.5f + static_cast<float>(i));
      y.push_back(-0.5f + static_cast<float>(j));
      z.push_back(plane(x.back(), y.back()));
    }
  x.push_back(kNaN);  // left out
  y.push_back(1.f);
  z.push_back(1000.f);
  const GridRun r = gridding(x, y, z, 0.f);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_NEAR(r.zmat[i * 5 + j], plane(static_cast<float>(i), static_cast<float>(j)), 1e-4)
          << i << "," << j;
      EXPECT_EQ(r.imat[i * 5 + j], 16);
    }
}

TEST_F(Gridding, WindowExactHitsAndEmptyNodes) {
  const GridRun one = gridding({1.3f}, {2.6f}, {7.f}, -5.f);
  int touched = 0;
  for (int m = 0; m < 25; ++m) {
    if (one.imat[m] > 0) {
      ++touched;
      EXPECT_FLOAT_EQ(one.zmat[m], 7.f);
      EXPECT_GT(one.wmat[m], 0.f);
    } else {
      EXPECT_EQ(one.imat[m], 0);
      EXPECT_EQ(one.zmat[m], -5.f);
      EXPECT_EQ(one.wmat[m], 0.f);
    }
  }
  EXPECT_EQ(touched, 16);  // nodes 1..4 in X and 2..5 in Y (from 1)
  // An exact hit fixes the node; later points near it change nothing, a
  // later exact hit replaces it.
  const GridRun hit = gridding({2.f, 2.2f, 2.f, 2.4f}, {3.f, 3.f, 3.f, 3.2f}, {4.f, 9.f, 5.f, 9.f},
                               0.f);
  EXPECT_EQ(hit.imat[2 * 5 + 3], -1);
  EXPECT_EQ(hit.zmat[2 * 5 + 3], 5.f);
}

}  // namespace
