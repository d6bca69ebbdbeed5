// The 3-D axis system as a program sees it in the GKSKOR metafile: the
// projection against an independent look-at camera computed here, the view
// point forms, clipping at the box and at the view volume, the box edges,
// the box axes on their planes and the failures of graf3d.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "plot/plot_support.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::kNaN;
using veltest::same_path;
using veltest::Step;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

struct V3 {
  double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 unit(V3 a) { return (1.0 / std::sqrt(dot(a, a))) * a; }

// A pinhole camera at the eye looking at the focus, the world Z axis up,
// rolled by the up angle; the half view angle fills p3_scale plot units.
struct Camera {
  V3 eye, fwd, right, up;
  double roll, tan_half, cx, cy, scale;

  Camera(V3 e, V3 focus, double roll_rad, double half_angle) : eye(e), roll(roll_rad) {
    fwd = unit(focus - e);
    right = unit(cross(fwd, {0, 0, 1}));
    up = cross(right, fwd);
    tan_half = std::tan(half_angle);
    cx = g_xvray.p3_cx;
    cy = g_xvray.p3_cy;
    scale = g_xvray.p3_scale;
  }
  double depth(V3 p) const { return dot(fwd, p - eye); }
  Step at(char kind, V3 p) const {
    const V3 r = p - eye;
    const double sx = dot(right, r), sy = dot(up, r);
    const double x = std::cos(roll) * sx - std::sin(roll) * sy;
    const double y = std::sin(roll) * sx + std::cos(roll) * sy;
    const double w = tan_half * depth(p);
    return {kind, cx + scale * x / w, cy - scale * y / w};
  }
};

// The camera of the view that graf3d set up (focus at the box centre).
Camera current_camera() {
  const VelXvray &xv = g_xvray;
  return Camera({xv.view_x, xv.view_y, xv.view_z}, {xv.focus_x, xv.focus_y, xv.focus_z},
                xv.view_up, xv.view_half_ang);
}

// A 3-D system over -1..1 on every axis without drawn axes, on a square
// axis area of 1000 plot units at (1000, 1600).
void open_cube() {
  g_ivray.axis_pos_x = 1000;
  g_ivray.axis_pos_y = 1600;
  g_ivray.axis_len_x = 1000;
  g_ivray.axis_len_y = 1000;
  g_ivray.no_graf_axes = 1;
  graf3d(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f);
}

// Draws body in the cube system and returns its moves and draws with the
// camera of the view.
std::vector<GksOp> cube_run(const std::function<void()> &options,
                            const std::function<void()> &body, Camera *camera = nullptr) {
  return veltest::gks_vectors([&] {
    options();
    open_cube();
    if (camera) *camera = current_camera();
    body();
    endgrf();
  });
}

class Axis3d : public VelkorTest {};

TEST_F(Axis3d, DefaultViewAndBoxEdges) {
  Camera cam({0, 0, 0}, {0, 0, 1}, 0, 1);
  const auto ops = cube_run([] {}, [] { box3d(); }, &cam);
  EXPECT_EQ(g_xvray.view_x, 4.0f);
  EXPECT_EQ(g_xvray.view_y, -5.0f);
  EXPECT_EQ(g_xvray.view_z, 4.0f);
  EXPECT_EQ(g_xvray.p3_cx, 1500.0f);
  EXPECT_EQ(g_xvray.p3_cy, 1100.0f);
  EXPECT_EQ(g_xvray.p3_scale, 500.0f);
  // The box centre lands on the centre of the axis area exactly.
  EXPECT_EQ(x3dabs(0, 0, 0), 1500.0f);
  EXPECT_EQ(y3dabs(0, 0, 0), 1100.0f);

  const V3 c[9] = {{},         {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                   {-1, -1, 1}, {1, -1, 1},   {1, 1, 1},   {-1, 1, 1}};
  const std::vector<Step> want = {
      cam.at('M', c[1]), cam.at('D', c[2]), cam.at('D', c[3]), cam.at('D', c[4]),
      cam.at('D', c[1]), cam.at('D', c[5]), cam.at('D', c[6]), cam.at('D', c[7]),
      cam.at('D', c[8]), cam.at('D', c[5]), cam.at('M', c[6]), cam.at('D', c[2]),
      cam.at('M', c[3]), cam.at('D', c[7]), cam.at('M', c[8]), cam.at('D', c[4])};
  EXPECT_TRUE(same_path(ops, want));
}

TEST_F(Axis3d, ViewFormsRollAndFocus) {
  struct Case {
    const char *what;
    std::function<void()> options;
    V3 eye, focus;
    double roll;
  };
  const double deg = 3.14159265358979323846 / 180.0;
  const Case cases[] = {
      {"ABS with roll", [] { view3d(-3.f, -4.f, 2.f, "ABS"); vup3d(30.f); },
       {-3, -4, 2}, {0, 0, 0}, 30 * deg},
      {"ANGL", [] { view3d(30.f, 20.f, 10.f, "ANGL"); },
       {10 * std::cos(20 * deg) * std::sin(30 * deg), 10 * std::cos(20 * deg) * std::cos(30 * deg),
        10 * std::sin(20 * deg)},
       {0, 0, 0}, 0},
      {"wide angle, focus ABS", [] { view3d(5.f, 6.f, -3.f, "ABS"); vang3d(60.f);
                                     vfoc3d(0.5f, -0.25f, 0.f, "ABS"); },
       {5, 6, -3}, {0.5, -0.25, 0}, 0},
  };
  for (const Case &c : cases) {
    Camera cam({0, 0, 0}, {0, 0, 1}, 0, 1);
    const auto ops = cube_run(c.options, [] {
      strt3d(-1.f, -1.f, -1.f);
      conn3d(1.f, 0.5f, 1.f);
      conn3d(0.f, 1.f, -0.5f);
    }, &cam);
    EXPECT_NEAR(g_xvray.view_x, c.eye.x, 1e-5) << c.what;
    EXPECT_NEAR(g_xvray.view_y, c.eye.y, 1e-5) << c.what;
    EXPECT_NEAR(g_xvray.view_z, c.eye.z, 1e-5) << c.what;
    const Camera want_cam(c.eye, c.focus, c.roll, g_xvray.view_half_ang);
    // The camera looks from the view point: the translation keeps the eye
    // there and the focus on the line of sight.
    Camera placed = want_cam;
    placed.cx = cam.cx;
    placed.cy = cam.cy;
    placed.scale = cam.scale;
    EXPECT_TRUE(same_path(ops, {placed.at('M', {-1, -1, -1}), placed.at('D', {1, 0.5, 1}),
                                placed.at('D', {0, 1, -0.5})}))
        << c.what;
    EXPECT_NEAR(x3dabs(c.focus.x, c.focus.y, c.focus.z), 1500.0, 1e-3) << c.what;
  }
}

TEST_F(Axis3d, StraightDownTheZAxis) {
  cube_run([] { view3d(0.f, 0.f, 10.f, "ABS"); }, [] {});
  // Box X runs to the right on the page, box Y upwards.
  EXPECT_GT(x3dabs(1, 0, 0), 1500.0f);
  EXPECT_NEAR(y3dabs(1, 0, 0), 1100.0, 1e-3);
  EXPECT_LT(y3dabs(0, 1, 0), 1100.0f);
  EXPECT_NEAR(x3dabs(0, 1, 0), 1500.0, 1e-3);
  // Height 9 above the top face at half the view angle's tangent.
  EXPECT_NEAR(x3dabs(1, 0, 1), 1500.0 + 500.0 / (9.0 * std::tan(g_xvray.view_half_ang)), 1e-2);
}

TEST_F(Axis3d, RefusedViewPoints) {
  struct Case {
    const char *what;
    std::function<void()> options;
    const char *warning;
  };
  const std::string w33 = " <<<< Warning  33: Incorrect viewpoint in graf3d!\n";
  const Case cases[] = {
      {"on a face", [] { view3d(1.f, 0.f, 0.f, "ABS"); }, w33.c_str()},
      {"inside", [] { view3d(0.f, 0.f, 0.f, "ABS"); }, w33.c_str()},
      {"no number", [] { view3d(kNaN, 5.f, 5.f, "ABS"); }, w33.c_str()},
      {"default", [] {}, ""},
  };
  for (const Case &c : cases) {
    std::string printed;
    veltest::gks_vectors([&] {
      c.options();
      StdoutCapture out;
      open_cube();
      printed = out.stop();
    });
    EXPECT_EQ(printed, c.warning) << c.what;
    EXPECT_EQ(g_xvray.view_x, 4.0f) << c.what;
    EXPECT_EQ(g_xvray.view_y, -5.0f) << c.what;
    EXPECT_EQ(g_xvray.view_z, 4.0f) << c.what;
  }
}

// A view point in USER form is converted at the first graf3d and then
// kept in box coordinates.
TEST_F(Axis3d, UserViewPointConvertedOnce) {
  veltest::gks_vectors([] {
    view3d(0.f, -10.f, 20.f, "USER");
    g_ivray.no_graf_axes = 1;
    graf3d(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
    EXPECT_EQ(g_ivray.view_mode, 1);
    EXPECT_FLOAT_EQ(g_xvray.view_x, -1.0f);
    EXPECT_FLOAT_EQ(g_xvray.view_y, -3.0f);
    EXPECT_FLOAT_EQ(g_xvray.view_z, 3.0f);
    endgrf();
    graf3d(0.f, 100.f, 0.f, 20.f, 0.f, 100.f, 0.f, 20.f, 0.f, 100.f, 0.f, 20.f);
    EXPECT_FLOAT_EQ(g_xvray.view_x, -1.0f);
    EXPECT_FLOAT_EQ(g_xvray.view_z, 3.0f);
    endgrf();
  });
}

TEST_F(Axis3d, UserToBoxAndPlot) {
  veltest::gks_vectors([] {
    g_ivray.no_graf_axes = 1;
    g_ivray.axis_scale_z = 1;
    axis3d(4.f, 2.f, 1.f);
    graf3d(10.f, 20.f, 10.f, 5.f, 5.f, -5.f, 5.f, -5.f, 0.f, 4.f, 0.f, 1.f);
    float bx, by, bz;
    pos3pt(12.5f, 2.5f, 100.f, &bx, &by, &bz);
    EXPECT_FLOAT_EQ(bx, -1.0f);
    EXPECT_FLOAT_EQ(by, -0.5f);
    EXPECT_FLOAT_EQ(bz, 0.0f);
    EXPECT_FLOAT_EQ(x3dpos(30.f, 0.f, 0.f), 6.0f);  // no range test
    EXPECT_FLOAT_EQ(y3dpos(0.f, -5.f, 0.f), 1.0f);
    EXPECT_FLOAT_EQ(z3dpos(0.f, 0.f, 1.f), -0.5f);
    EXPECT_EQ(g_xvray.ax3_y_umin, -5.0f);
    EXPECT_EQ(g_xvray.ax3_y_umax, 5.0f);
    EXPECT_EQ(g_xvray.ax3_z_umax, 10000.0f);
    float px, py, qx, qy;
    rel3pt(12.5f, 2.5f, 100.f, &px, &py);
    abs3pt(-1.f, -0.5f, 0.f, &qx, &qy);
    EXPECT_EQ(px, qx);
    EXPECT_EQ(py, qy);
    EXPECT_EQ(x3drel(12.5f, 2.5f, 100.f), qx);
    EXPECT_EQ(y3drel(12.5f, 2.5f, 100.f), qy);
    endgrf();
  });
}

// An infinite user or box value has no place in the box or on the page,
// as a value that is no number: the conversions give NaN, and a 3-D curve
// lifts its pen there instead of drawing towards a face of the box.
TEST_F(Axis3d, InfiniteValuesHaveNoPlace) {
  const float inf = veltest::kInf;
  std::vector<GksOp> through_inf, through_nan;
  const float y[3] = {0.f, 0.f, 0.5f}, z[3] = {0.f, 0.f, 0.5f};
  for (const float bad : {inf, kNaN}) {
    const float x[3] = {0.f, bad, 0.5f};
    (bad == inf ? through_inf : through_nan) =
        cube_run([] { nochek(); }, [&] { curv3d(x, y, z, 3); });
  }
  EXPECT_TRUE(same_path(through_inf, {{'M', 1500, 1100}, {'M', x3dabs(.5f, .5f, .5f),
                                                           y3dabs(.5f, .5f, .5f)}}))
      << veltest::describe(through_inf);
  EXPECT_EQ(through_inf.size(), through_nan.size());

  // Straight down the Z axis W does not depend on box X or Y.
  cube_run([] { view3d(0.f, 0.f, 10.f, "ABS"); }, [] {});
  float bx = 0, by = 0, bz = 0, px = 0, py = 0;
  for (const float v : {inf, -inf}) {
    pos3pt(v, 0.f, 0.f, &bx, &by, &bz);
    EXPECT_TRUE(std::isnan(bx)) << v;
    pos3pt(0.f, 0.f, v, &bx, &by, &bz);
    EXPECT_TRUE(std::isnan(bz)) << v;
    EXPECT_TRUE(std::isnan(x3dpos(v, 0.f, 0.f))) << v;
    EXPECT_TRUE(std::isnan(y3dpos(0.f, v, 0.f))) << v;
    EXPECT_TRUE(std::isnan(z3dpos(0.f, 0.f, v))) << v;
    rel3pt(0.f, v, 0.f, &px, &py);
    EXPECT_TRUE(std::isnan(px) && std::isnan(py)) << v;
    EXPECT_TRUE(std::isnan(x3drel(v, 0.f, 0.f))) << v;
    EXPECT_TRUE(std::isnan(y3drel(0.f, v, 0.f))) << v;
    abs3pt(v, 0.f, 0.f, &px, &py);
    EXPECT_TRUE(std::isnan(px) && std::isnan(py)) << v;
    EXPECT_TRUE(std::isnan(x3dabs(v, 0.f, 0.f))) << v;
    EXPECT_TRUE(std::isnan(y3dabs(0.f, v, 0.f))) << v;
  }
  // Huge finite values stay finite.
  EXPECT_EQ(x3dpos(1e30f, 0.f, 0.f), 1e6f);
}

TEST_F(Axis3d, ClippingAtTheBox) {
  struct Case {
    const char *what;
    std::function<void()> body;
    std::vector<V3> want;  // first a move, then draws
  };
  const Case cases[] = {
      {"enters through a face", [] { strt3d(3.f, 0.f, 0.f); conn3d(0.f, 0.2f, 0.f); },
       {{1, 0.2 * 2 / 3.0, 0}, {0, 0.2, 0}}},
      {"through two faces", [] { strt3d(-3.f, 0.f, 0.5f); conn3d(3.f, 0.f, 0.5f); },
       {{-1, 0, 0.5}, {1, 0, 0.5}}},
      {"leaves, then comes back", [] {
         strt3d(0.f, 0.f, 0.f); conn3d(0.f, 0.f, 3.f); conn3d(0.f, 0.5f, 0.f);
       },
       {{0, 0, 0}, {0, 0, 1}, {0, 0.5 * 2 / 3, 1}, {0, 0.5, 0}}},
      {"both beyond one face", [] {
         strt3d(0.f, 0.f, 0.f); conn3d(0.f, 0.f, 2.f); conn3d(0.5f, 0.f, 3.f);
       },
       {{0, 0, 0}, {0, 0, 1}}},
      {"corner cut on two axes", [] { strt3d(2.f, 2.f, 0.f); conn3d(0.f, 0.f, 0.f); },
       {{1, 1, 0}, {0, 0, 0}}},
      {"an end that is no number", [] {
         strt3d(0.f, 0.f, 0.f); conn3d(kNaN, 0.f, 0.f); conn3d(0.5f, 0.5f, 0.5f);
         conn3d(0.5f, -0.5f, 0.5f);
       },
       {{0, 0, 0}, {0.5, 0.5, 0.5}, {0.5, -0.5, 0.5}}},
  };
  for (const Case &c : cases) {
    Camera cam({0, 0, 0}, {0, 0, 1}, 0, 1);
    const auto ops = cube_run([] {}, c.body, &cam);
    std::vector<Step> want;
    for (const V3 &p : c.want) want.push_back(cam.at(want.empty() ? 'M' : 'D', p));
    // A new start where the line comes back, or after an end that is no
    // number (the first point is the lone start).
    if (std::string(c.what) == "leaves, then comes back") want[2].kind = 'M';
    if (std::string(c.what) == "an end that is no number") want[1].kind = 'M';
    EXPECT_TRUE(same_path(ops, want)) << c.what;
  }
}

TEST_F(Axis3d, ClippingAtTheViewVolume) {
  struct Case {
    const char *what;
    std::function<void()> options;
    std::function<void()> body;
    std::vector<V3> want;  // a move, then draws; empty: nothing visible
  };
  // The eye 10 units in front of the box centre, looking along +Y.
  const double t = std::tan(0.24497869);
  const Case cases[] = {
      {"enters and leaves the view angle", [] {},
       [] { strt3d(-100.f, 0.f, 0.f); conn3d(100.f, 0.f, 0.f); },
       {{-10 * t, 0, 0}, {10 * t, 0, 0}}},
      {"outside the box is drawn", [] {},
       [] { strt3d(0.f, 5.f, 0.f); conn3d(0.f, 5.f, 3.f); },
       {{0, 5, 0}, {0, 5, 3}}},
      {"behind the eye", [] {}, [] { strt3d(0.f, -20.f, 0.f); conn3d(0.1f, -30.f, 0.f); }, {}},
      {"nearer than the front plane", [] {},
       [] { strt3d(0.1f, -9.5f, 0.f); conn3d(0.1f, 0.f, 0.f); },
       {{0.1, -9, 0}, {0.1, 0, 0}}},
      {"front and back planes", [] { vclp3d(2.f, 15.f); },
       [] { strt3d(0.1f, -9.5f, 0.f); conn3d(0.1f, 10.f, 0.f); },
       {{0.1, -8, 0}, {0.1, 5, 0}}},
  };
  for (const Case &c : cases) {
    Camera cam({0, 0, 0}, {0, 0, 1}, 0, 1);
    const auto ops = cube_run([&] {
      view3d(0.f, -10.f, 0.f, "ABS");
      clip3d("EYE");
      c.options();
    }, c.body, &cam);
    std::vector<Step> want;
    for (const V3 &p : c.want) want.push_back(cam.at(want.empty() ? 'M' : 'D', p));
    EXPECT_TRUE(same_path(ops, want)) << c.what;
  }
}

TEST_F(Axis3d, FailedScalingKeepsLevelOne) {
  StdoutCapture quiet;
  velini();
  quiet.stop();
  StdoutCapture out;
  graf3d(0.f, 0.f, 0.f, 1.f, 0.f, 1.f, 2.f, 1.f, 0.f, 1.f, 0.f, 0.f);
  EXPECT_EQ(out.stop(),
            " <<<< Warning  10: Begin and end of scaling are equal in graf3d!\n"
            " <<<< Warning  50: Incorrect sign for step in graf3d!\n"
            " <<<< Warning  12: Startlabel out of scaling in graf3d!\n"
            " <<<< Warning   9: Step equal zero in graf3d!\n");
  EXPECT_EQ(getlev(), 1);
  EXPECT_EQ(g_ivray.graf3d_active, 0);
  StdoutCapture out2;
  box3d();
  vectr3(0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1410);
  graf3d(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
  graf3d(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
  g_ivray.graf3d_active = 0;  // as inside a colour axis system
  box3d();
  EXPECT_EQ(out2.stop(),
            " <<<< Warning   3: Incorrect level in box3d!   (   1)\n"
            " <<<< Warning   3: Incorrect level in vectr3!   (   1)\n"
            " <<<< Warning   3: Incorrect level in graf3d!   (   3)\n"
            " <<<< Warning  35: Confusion of graf3d and graf3 in box3d!\n");
  StdoutCapture end;
  velfin();
  end.stop();
}

// Inside a colour axis system every routine of the 3-D box gives warning 35
// naming itself and draws nothing.
TEST_F(Axis3d, BoxRoutinesRefuseAColourSystem) {
  static const float u[3] = {0.f, 0.5f, 1.f};
  static const float zm[9] = {0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f};
  static const int ic[3] = {1, 2, 3};
  struct Case {
    const char *name;
    void (*call)();
  };
  const Case cases[] = {
      {"curv3d", [] { curv3d(u, u, u, 3); }},
      {"grid3d", [] { grid3d(1, 1, "ALL"); }},
      {"grfini", [] { grfini(0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 0.f); }},
      {"zbflin", [] { zbflin(0.f, 0.f, 0.f, 1.f, 1.f, 1.f); }},
      {"zbftri", [] { zbftri(u, u, u, ic); }},
      {"surfce", [] { surfce(u, 3, u, 3, zm); }},
      {"surmat", [] { surmat(zm, 3, 3, 1, 1); }},
      {"surfun", [] { surfun([](float x, float y) { return x + y; }, 1, 0.5f, 1, 0.5f); }},
      {"surshd", [] { surshd(u, 3, u, 3, zm); }},
      {"surfcp",
       [] {
         surfcp([](float p, float q, int i) { return i == 1 ? p : q; }, 0.f, 1.f, 0.5f, 0.f, 1.f,
                0.5f);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    const auto run = [&](void (*call)()) {
      return veltest::gks_vectors([&] {
        g_ivray.no_graf_axes = 1;
        graf3(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
        StdoutCapture out;
        call();
        text = out.stop();
        endgrf();
      });
    };
    const std::vector<GksOp> bare = run([] {});
    const std::vector<GksOp> ops = run(c.call);
    EXPECT_EQ(text, std::string(" <<<< Warning  35: Confusion of graf3d and graf3 in ") + c.name +
                        "!\n");
    EXPECT_TRUE(veltest::same_ops(ops, bare));
  }
}

TEST_F(Axis3d, ArrowBetweenProjectedPoints) {
  Camera cam({0, 0, 0}, {0, 0, 1}, 0, 1);
  const auto ops = cube_run([] {}, [] { vectr3(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f, 1410); }, &cam);
  const Step a = cam.at('M', {-1, -1, -1}), b = cam.at('D', {1, 1, 1});
  EXPECT_TRUE(same_path(ops, {{'M', std::round(a.x), std::round(a.y)},
                              {'D', std::round(b.x), std::round(b.y)}}));
}

// The box axes lie on the planes of the box: with the default view the X
// axis line runs along the front lower edge from corner 1 to corner 2.
TEST_F(Axis3d, BoxAxesOnTheirPlanes) {
  Camera cam({0, 0, 0}, {0, 0, 1}, 0, 1);
  std::vector<GksOp> ops = veltest::gks_vectors([&] {
    g_ivray.axis_pos_x = 1000;
    g_ivray.axis_pos_y = 1600;
    g_ivray.axis_len_x = 1000;
    g_ivray.axis_len_y = 1000;
    const int text_h = g_ivray.text_height;
    graf3d(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f);
    cam = current_camera();
    EXPECT_EQ(getlev(), 3);
    EXPECT_EQ(g_ivray.grf3d_2d, 0);
    EXPECT_EQ(g_ivray.text_height, text_h);
    endgrf();
  });
  const Step c1 = cam.at('M', {-1, -1, -1}), c2 = cam.at('D', {1, -1, -1});
  const Step c5 = cam.at('D', {-1, -1, 1});
  auto has_segment = [&](const Step &a, const Step &b) {
    for (size_t i = 1; i < ops.size(); ++i) {
      const GksOp &p = ops[i - 1], &q = ops[i];
      if (q.kind == GksOp::kDraw && std::fabs(p.x - a.x) < 0.01 && std::fabs(p.y - a.y) < 0.01 &&
          std::fabs(q.x - b.x) < 0.01 && std::fabs(q.y - b.y) < 0.01)
        return true;
    }
    return false;
  };
  EXPECT_TRUE(has_segment(c1, c2)) << veltest::describe(ops);
  EXPECT_TRUE(has_segment(c1, c5)) << veltest::describe(ops);
  EXPECT_GT(ops.size(), 40u);  // ticks and labels as well
}

// The height of the eye above the box decides on which face the X axis
// lies: an eye above the box by less than the box height counts as level
// with it, and the axis stands on the front face with its ticks pointing
// down; higher up it lies on the bottom face with its ticks pointing to
// the front.
TEST_F(Axis3d, EyeJustAboveTheBoxSeesTheXAxisOnTheFrontFace) {
  struct Case {
    float view_z;
    V3 tick;  // direction of the first X tick in box coordinates
  };
  const Case cases[] = {{1.5f, {0, 0, -1}}, {2.5f, {0, -1, 0}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.view_z);
    Camera cam({0, 0, 0}, {0, 0, 1}, 0, 1);
    int tick = 0, len_y = 0;
    const auto ops = veltest::gks_vectors([&] {
      view3d(4.f, -5.f, c.view_z, "ABS");
      g_ivray.axis_pos_x = 1000;
      g_ivray.axis_pos_y = 1600;
      g_ivray.axis_len_x = 1000;
      g_ivray.axis_len_y = 1000;
      graf3d(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f);
      cam = current_camera();
      tick = g_ivray.tick_len_major;
      len_y = g_ivray.axis_len_y;
      endgrf();
    });
    // The tick at the first label, from corner 1 across the plane.
    const V3 c1{-1, -1, -1};
    const double k = 2.0 * tick / (len_y - 1);  // box length 2 over the area's height
    const Step a = cam.at('M', c1), b = cam.at('D', c1 - (-k) * c.tick);
    bool found = false;
    for (size_t i = 1; i < ops.size() && !found; ++i) {
      const GksOp &p = ops[i - 1], &q = ops[i];
      if (q.kind != GksOp::kDraw) continue;
      const auto near = [](const GksOp &o, const Step &s) {
        return std::fabs(o.x - s.x) < 0.01 && std::fabs(o.y - s.y) < 0.01;
      };
      found = (near(p, a) && near(q, b)) || (near(p, b) && near(q, a));
    }
    EXPECT_TRUE(found);
  }
}

// The box axes are drawn at 1.5 times the label and name heights, set
// through their option routines: a height those refuse is reported by them
// and the height in force is used; both come back afterwards.
TEST_F(Axis3d, EnlargedAxisHeightsAreCheckedAndRestored) {
  StdoutCapture quiet;
  velini();
  quiet.stop();
  height(8000);
  hname(8000);
  StdoutCapture out;
  graf3d(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f);
  const std::string printed = out.stop();
  EXPECT_NE(printed.find(" <<<< Warning   2: Incorrect parameter in height!   (12000)\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find(" <<<< Warning   2: Incorrect parameter in hname!   (12000)\n"),
            std::string::npos)
      << printed;
  EXPECT_EQ(g_ivray.text_height, 8000);
  EXPECT_EQ(g_ivray.name_height, 8000);
  StdoutCapture end;
  velfin();
  end.stop();
}

TEST_F(Axis3d, PlaneBracketWarnings) {
  StdoutCapture quiet;
  velini();
  quiet.stop();
  StdoutCapture out;
  grffin();
  grfini(0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 0.f);
  EXPECT_EQ(out.stop(),
            " <<<< Warning  34: No call to grfini before in grffin!\n"
            " <<<< Warning   3: Incorrect level in grfini!   (   1)\n");
  StdoutCapture end;
  velfin();
  end.stop();
}

// A run that ends inside a 3-D axis system with an axis plane still open
// leaves nothing of it behind: the next run draws in page coordinates.
TEST_F(Axis3d, RunEndedInsideAnAxisPlaneLeavesTheNextRunPlain) {
  const auto line = [] { strtpt(100.f, 200.f); connpt(900.f, 700.f); };
  const std::vector<GksOp> fresh = veltest::gks_vectors(line);
  ASSERT_FALSE(fresh.empty());
  veltest::gks_run([] {
    graf3d(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f);
    grfini(-1.f, -1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, -1.f);
  });
  EXPECT_EQ(g_ivray.grf3d_2d, 0);
  EXPECT_EQ(g_ivray.graf3d_active, 0);
  const std::vector<Step> want = {{'M', 100, 200}, {'D', 900, 700}};
  EXPECT_TRUE(same_path(veltest::gks_vectors(line), want));
  EXPECT_TRUE(same_path(fresh, want));
}

// A 3-D system ended while its axis plane is still open takes the plane
// with it: the axis system after it, on the same page or the next, is
// drawn flat, not carried onto the old plane.
TEST_F(Axis3d, AnAxisSystemEndedInsideAnAxisPlaneLeavesTheNextFlat) {
  const auto plain = [] {
    veltest::open_plain_axes();
    float x[] = {1.f, 9.f}, y[] = {2.f, 7.f};
    curve(x, y, 2);
    endgrf();
  };
  const std::vector<Step> want = {{'M', 600, 1400}, {'D', 1400, 900}};
  ASSERT_TRUE(same_path(veltest::gks_vectors(plain), want));
  for (const bool next_page : {false, true}) {
    SCOPED_TRACE(next_page ? "next page" : "same page");
    std::vector<GksOp> ops = veltest::gks_vectors([&] {
      graf3d(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f);
      grfini(-1.f, -1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, -1.f);
      graf(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f);
      endgrf();
      if (next_page) newpag();
      plain();
    });
    ASSERT_GE(ops.size(), want.size());
    ops.erase(ops.begin(), ops.end() - static_cast<long>(want.size()));
    EXPECT_TRUE(same_path(ops, want));
  }
}

}  // namespace

namespace {

// A program that ends the plane's 2-D system with endgrf and then closes
// the plane with grffin goes on at the 3-D level, as after any grffin: the
// title after it is drawn, and only a second grffin finds no plane.
TEST_F(Axis3d, GrffinClosesAPlaneWhoseSystemEndedBefore) {
  std::string after_grffin, after_second;
  int level = 0;
  const auto body = [&](bool title_too) {
    graf3d(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f);
    grfini(-1.f, -1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, -1.f);
    graf(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f);
    endgrf();
    StdoutCapture out;
    grffin();
    level = getlev();
    if (title_too) title();
    after_grffin = out.stop();
    StdoutCapture again;
    grffin();
    after_second = again.stop();
    endgrf();
  };
  const std::vector<GksOp> without = veltest::gks_vectors([&] { body(false); });
  const std::vector<GksOp> with = veltest::gks_vectors([&] {
    titlin("Title", 1);
    body(true);
  });
  EXPECT_EQ(after_grffin, "");
  EXPECT_EQ(level, 3);
  EXPECT_EQ(after_second, " <<<< Warning  34: No call to grfini before in grffin!\n");
  EXPECT_GT(with.size(), without.size());  // the title's strokes
}

}  // namespace

namespace {

// The plane that endgrf took off the page can be closed by a grffin only
// until the next axis system opens: a grffin inside that system finds no
// plane and leaves its level alone, whatever kind of system it is.
TEST_F(Axis3d, GrffinInALaterAxisSystemFindsNoPlane) {
  struct Case {
    const char *name;
    void (*open)();
    int level;
  };
  const Case cases[] = {
      {"graf", [] { graf(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f); }, 2},
      {"graf3d without axes",
       [] {
         nograf();
         graf3d(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f);
       },
       3},
      {"graf3", [] { graf3(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f); }, 3},
      {"grafmp", [] { grafmp(-20.f, 60.f, -20.f, 20.f, 30.f, 70.f, 30.f, 10.f); }, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string warning;
    int level = 0;
    veltest::gks_run([&] {
      graf3d(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f);
      grfini(-1.f, -1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, -1.f);
      graf(0.f, 1.f, 0.f, .5f, 0.f, 1.f, 0.f, .5f);
      endgrf();
      c.open();
      StdoutCapture out;
      grffin();
      warning = out.stop();
      level = getlev();
      endgrf();
    });
    EXPECT_EQ(warning, " <<<< Warning  34: No call to grfini before in grffin!\n");
    EXPECT_EQ(level, c.level);
  }
}

}  // namespace
