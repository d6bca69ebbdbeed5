// Map, logo and transformation options: stored values, range checks, the
// warning texts, and the transformation as the pen pipeline applies it.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/records.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::OpenedTest;
using veltest::StdoutCapture;

namespace {

class MapOptions : public OpenedTest {};

// One call, a reader that turns the changed field into a double, the value expected afterwards and
// the exact text expected on standard output.
struct OptionCase {
  const char *what;
  std::function<void()> call;
  std::function<double()> field;
  double want;          // the field afterwards
  const char *warning;  // what is printed
};

// The cases run in order on shared state, so a refused case expects the value left by the last
// accepted one. Both output and field are checked, tagged with the case name.
void run_cases(const OptionCase *cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const OptionCase &c = cases[i];
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.warning) << c.what;
    EXPECT_DOUBLE_EQ(c.field(), c.want) << c.what;
  }
}

TEST_F(MapOptions, ProjectionAndItsParameters) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto proj = [] { return double(g_ivray.projection); };
  auto lon = [] { return double(g_xvray.map_pole_lon); };
  auto par2 = [] { return double(g_xvray.map_par2); };
  auto sph = [] { return double(g_xvray.map_sph_rad); };
  // A refused call keeps the earlier value: ROBI keeps 32 from STER, and pole longitude 180.2
  // keeps 180.1. mapref refuses parallels on opposite sides of the equator and a latitude beyond
  // 90.1. mapsph stores radians, for example 90 * 0.0174532924, about 1.5708, and refuses 0.
  const OptionCase cases[] = {
      {"projct UTM", [] { projct("UTM"); }, proj, 4, ""},
      {"projct LAMBERT", [] { projct("LAMBERT"); }, proj, 34, ""},
      {"projct moll", [] { projct("moll"); }, proj, 10, ""},
      {"projct STER", [] { projct("STER"); }, proj, 32, ""},
      {"projct ROBI", [] { projct("ROBI"); }, proj, 32,
       " <<<< Warning   2: Incorrect parameter in projct!   (ROBI)\n"},
      {"mappol 180.1", [] { mappol(180.1f, 0.0f); }, lon, 180.1f, ""},
      {"mappol 180.2", [] { mappol(180.2f, 0.0f); }, lon, 180.1f,
       " <<<< Warning   2: Incorrect parameter in mappol!\n"},
      {"mappol lat -90.2", [] { mappol(10.0f, -90.2f); }, lon, 180.1f,
       " <<<< Warning   2: Incorrect parameter in mappol!\n"},
      {"mappol NaN", [nan] { mappol(nan, 0.0f); }, lon, 180.1f,
       " <<<< Warning   2: Incorrect parameter in mappol!\n"},
      {"mapref 10 20", [] { mapref(10.0f, 20.0f); }, par2, 20.0f, ""},
      {"mapref across the equator", [] { mapref(-10.0f, 20.0f); }, par2, 20.0f,
       " <<<< Warning   2: Incorrect parameter in mapref!\n"},
      {"mapref -30 -0.05", [] { mapref(-30.0f, -0.05f); }, par2, -0.05f, ""},
      {"mapref above 90.1", [] { mapref(10.0f, 90.2f); }, par2, -0.05f,
       " <<<< Warning   2: Incorrect parameter in mapref!\n"},
      {"mapsph 90", [] { mapsph(90.0f); }, sph, 90.0f * 0.0174532924f, ""},
      {"mapsph 0", [] { mapsph(0.0f); }, sph, 90.0f * 0.0174532924f,
       " <<<< Warning   2: Incorrect parameter in mapsph!\n"},
      {"mapsph 45", [] { mapsph(45.0f); }, sph, 45.0f * 0.0174532924f, ""},
  };
  run_cases(cases, std::size(cases));
  // The state and the first parallel come from the last accepted mapref, (-30, -0.05).
  EXPECT_EQ(g_ivray.mapref_state, -1);
  EXPECT_EQ(g_xvray.map_par1, -30.0f);
}

TEST_F(MapOptions, KeywordOptions) {
  auto base = [] { return double(g_ivray.map_base); };
  auto level = [] { return double(g_ivray.map_level); };
  auto conn = [] { return double(g_ivray.map_conn_mode); };
  auto clip = [] { return double(g_ivray.map_clip_mode); };
  // Keywords are accepted in lower case ("lake") and longer than four characters ("STRAIGHT").
  // GREA, OWN and OVAL are refused and keep the earlier value.
  const OptionCase cases[] = {
      {"mapbas GSHF", [] { mapbas("GSHF"); }, base, 4, ""},
      {"mapbas bad", [] { mapbas("OWN"); }, base, 4,
       " <<<< Warning   2: Incorrect parameter in mapbas!   (OWN)\n"},
      {"maplev LAKE", [] { maplev("lake"); }, level, 2, ""},
      {"maplev ALL", [] { maplev("ALL"); }, level, 0, ""},
      {"mapmod STRA", [] { mapmod("STRAIGHT"); }, conn, 0, ""},
      {"mapmod GREA", [] { mapmod("GREA"); }, conn, 0,
       " <<<< Warning   2: Incorrect parameter in mapmod!   (GREA)\n"},
      {"mapmod INTE", [] { mapmod("INTE"); }, conn, 1, ""},
      {"clpmod RECT", [] { clpmod("RECT"); }, clip, 3, ""},
      {"clpmod bad", [] { clpmod("OVAL"); }, clip, 3,
       " <<<< Warning   2: Incorrect parameter in clpmod!   (OVAL)\n"},
      {"noclip", [] { noclip(); }, clip, 1, ""},
  };
  run_cases(cases, std::size(cases));
}

TEST_F(MapOptions, LogoOptions) {
  auto size = [] { return double(g_ivray.logo_size); };
  auto clr2 = [] { return double(g_ivray.logo_clr2); };
  // zolclr reports only the colour 300, and colzol reports both -1 and 256; neither stores
  // logo_clr2. zolclr(4, 255) then stores both colours.
  const OptionCase cases[] = {
      {"zolsiz 10000", [] { zolsiz(10000); }, size, 10000, ""},
      {"zolsiz 0", [] { zolsiz(0); }, size, 10000,
       " <<<< Warning   2: Incorrect parameter in zolsiz!   (   0)\n"},
      {"zolclr 1 300", [] { zolclr(1, 300); }, clr2, 0,
       " <<<< Warning   2: Incorrect parameter in zolclr!   ( 300)\n"},
      {"colzol -1 256", [] { colzol(-1, 256); }, clr2, 0,
       " <<<< Warning   2: Incorrect parameter in colzol!   (  -1)\n"
       " <<<< Warning   2: Incorrect parameter in colzol!   ( 256)\n"},
      {"zolclr 4 255", [] { zolclr(4, 255); }, clr2, 255, ""},
      {"zolang", [] { zolang(-12.5f); }, [] { return double(g_xvray.logo_angle); }, -12.5, ""},
      {"nofill", [] { nofill(); }, [] { return double(g_ivray.logo_fill); }, 0, ""},
  };
  // No colour has been accepted yet.
  EXPECT_EQ(g_ivray.logo_clr_set, 0);
  run_cases(cases, std::size(cases));
  EXPECT_EQ(g_ivray.logo_clr1, 4);
  EXPECT_EQ(g_ivray.logo_clr_set, 1);
  EXPECT_EQ(g_ivray.logo_auto_pos, 1);
  // zolcor stores the position and switches off automatic placement.
  zolcor(20, 30);
  EXPECT_EQ(g_ivray.logo_auto_pos, 0);
  EXPECT_EQ(g_ivray.logo_x, 20);
  EXPECT_EQ(g_ivray.logo_y, 30);
}

TEST_F(MapOptions, TheDefaultsComeBackAtTheNextRun) {
  projct("AZIM");
  mapmod("STRA");
  zolpos(5, 5);
  trfshf(10, 10);
  // The capture keeps whatever velfin and velini print out of the test output.
  StdoutCapture quiet;
  velfin();
  velini();
  quiet.stop();
  EXPECT_EQ(g_ivray.projection, 0);
  EXPECT_EQ(g_ivray.map_conn_mode, 1);
  EXPECT_EQ(g_ivray.logo_auto_pos, 1);
  EXPECT_EQ(g_ivray.trf2d_init, 0);
}

// Level 1 routines store nothing at a wrong level; the others store all the
// same after the warning.
class MapOptionsLevel : public veltest::VelkorTest {};

TEST_F(MapOptionsLevel, WrongLevel) {
  StdoutCapture out;
  // At level 0, projct and mappol store nothing. maplev keeps its value 1, but zolpos stores x = 7
  // despite its warning.
  projct("MERC");
  mappol(10.0f, 10.0f);
  maplev("LAND");
  zolpos(7, 8);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in projct!   (   0)\n"
            " <<<< Warning   3: Incorrect level in mappol!   (   0)\n"
            " <<<< Warning   3: Incorrect level in maplev!   (   0)\n"
            " <<<< Warning   3: Incorrect level in zolpos!   (   0)\n");
  EXPECT_EQ(g_ivray.projection, 0);
  EXPECT_EQ(g_xvray.map_pole_lon, 0.0f);
  EXPECT_EQ(g_ivray.map_level, 1);
  EXPECT_EQ(g_ivray.logo_x, 7);
}

TEST_F(MapOptionsLevel, MapPlacementIsRefusedInsideAnAxisSystem) {
  StdoutCapture quiet;
  velini();
  // graf raises the level to 2. There mapsph warns and keeps the default, while clpmod prints
  // nothing and stores 2 for CIRC.
  graf(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
  StdoutCapture out;
  mapsph(30.0f);
  clpmod("CIRC");
  EXPECT_EQ(out.stop(), " <<<< Warning   3: Incorrect level in mapsph!   (   2)\n");
  // 1.5707964 is 90 degrees in radians, the default sphere radius.
  EXPECT_FLOAT_EQ(g_xvray.map_sph_rad, 1.5707964f);
  EXPECT_EQ(g_ivray.map_clip_mode, 2);
  velfin();
}

// ---- the transformation ----

struct Point {
  double x, y;
};

// Applies the 2x3 affine matrix held in g_scales to a point: x' = a11 x + a12 y + a13, y' = a21 x
// + a22 y + a23.
Point through_matrix(double x, double y) {
  const VelScales &t = g_scales;
  return {t.trf_a11 * x + t.trf_a12 * y + t.trf_a13, t.trf_a21 * x + t.trf_a22 * y + t.trf_a23};
}

struct TrfCase {
  const char *what;
  std::function<void()> build;
  Point from, to;
  double tol;
};

TEST_F(MapOptions, TransformationsCompose) {
  // A later call acts on the result of the earlier ones. Shift 100 then scale 2 maps (0, 0) to
  // (200, 100), but scale then shift maps it to (100, 50). A rotation of 90 maps (100, 0) to (0,
  // -100). Rotating 90 about (100, 100) sends (200, 100) to (100, 0).
  const TrfCase cases[] = {
      {"shift then scale", [] { trfshf(100, 50); trfscl(2.0f, 2.0f); }, {0, 0}, {200, 100}, 0},
      {"scale then shift", [] { trfscl(2.0f, 2.0f); trfshf(100, 50); }, {0, 0}, {100, 50}, 0},
      {"rotation by 90", [] { trfrot(90.0f, 0, 0); }, {100, 0}, {0, -100}, 1e-4},
      {"rotation about a point", [] { trfrot(90.0f, 100, 100); }, {200, 100}, {100, 0}, 1e-4},
      {"rotation by 30", [] { trfrot(30.0f, 0, 0); }, {100, 0},
       {100 * std::cos(M_PI / 6), -100 * std::sin(M_PI / 6)}, 1e-3},
      {"anything, trfres, shift", [] { trfrot(33.0f, 5, 5); trfscl(3.0f, 0.5f); trfres();
                                       // trfres drops the rotation and scale, so only the later
                                       // shift of 10 acts: (7, 9) goes to (17, 9).
                                       trfshf(10, 0); }, {7, 9}, {17, 9}, 0},
      // btrini leaves a transformation in force alone, and after trfres
      // starts from the identity, not from the matrix of the case before.
      {"shift, btrini", [] { trfshf(10, 0); btrini(); }, {7, 9}, {17, 9}, 0},
      {"btrini after trfres", [] { btrini(); }, {7, 9}, {7, 9}, 0},
  };
  for (const TrfCase &c : cases) {
    // Each case starts from trfres, so no matrix carries over from the case before.
    trfres();
    c.build();
    // The flag must be set after every build, even the case whose matrix is the identity.
    EXPECT_EQ(g_ivray.trf2d_init, 1) << c.what;
    const Point p = through_matrix(c.from.x, c.from.y);
    EXPECT_NEAR(p.x, c.to.x, c.tol) << c.what;
    EXPECT_NEAR(p.y, c.to.y, c.tol) << c.what;
  }
}

TEST_F(MapOptions, RotationCentreIncludesThePlotOrigin) {
  g_ivray.origin_x = 50;
  g_ivray.origin_y = 20;
  // The origin (50, 20) is added to the centre, so (60, 20), 10 to the right of it, ends 10 to the
  // left at (40, 20).
  trfrot(180.0f, 0, 0);  // about the page point (50, 20)
  const Point p = through_matrix(60, 20);
  EXPECT_NEAR(p.x, 40, 1e-3);
  EXPECT_NEAR(p.y, 20, 1e-3);
}

// A line drawn while a transformation is in force reaches the file moved.
class MapOptionsPen : public veltest::VelkorTest {};

TEST_F(MapOptionsPen, TheLineReachesTheFileTransformed) {
  // The first line goes through shift (100, 50), then scale (2, 1): (10, 10) becomes (2 * 110, 60)
  // = (220, 60), and (60, 10) becomes (320, 60). After trfres the second line keeps its own
  // points.
  const auto ops = veltest::gks_vectors([] {
    trfshf(100, 50);
    trfscl(2.0f, 1.0f);
    line(10, 10, 60, 10);
    trfres();
    line(10, 10, 60, 10);
  });
  EXPECT_TRUE(veltest::same_path(
      ops, {{'M', 220, 60}, {'D', 320, 60}, {'M', 10, 10}, {'D', 60, 10}}));
}

}  // namespace
