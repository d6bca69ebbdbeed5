// Opening and closing 2-D axis systems: placement, levels, the warnings of
// graf, crossed systems, centring and endgrf.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "plot/axis.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::run_in_child;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Graf : public VelkorTest {};

// Runs velini with stdout captured and then dropped, so whatever it prints cannot show up in the
// exact output that the tests compare.
void quiet_velini() {
  StdoutCapture quiet;
  velini();
  quiet.stop();
}

// The arguments are start, end, first label and step for X, then the same four for Y. The axis
// factor is (length - 1) / span, so X gives (1980 - 1) / 10 = 197.9 and Y gives (1400 - 1) / 5 =
// 279.8. nxposn(2) = 494 + 2 * 197.9 = 889.8, which rounds to 890. nyposn(5) = 1799 - 5 * 279.8 =
// 400, because Y grows upwards on the page.
TEST_F(Graf, DefaultPagePlacesTheAxesAtTheDefaultRectangle) {
  quiet_velini();
  StdoutCapture out;
  graf(0.f, 10.f, 0.f, 2.f, 0.f, 5.f, 0.f, 1.f);
  EXPECT_EQ(out.stop(), "");
  // Level 2 means an axis system is open; endgrf takes it back to level 1.
  EXPECT_EQ(g_ivray.level, 2);
  EXPECT_EQ(nxposn(0.f), 494);
  EXPECT_EQ(nxposn(2.f), 890);
  EXPECT_EQ(nxposn(10.f), 2473);  // axis_pos_x + axis_len_x - 1
  EXPECT_EQ(nyposn(0.f), 1799);
  EXPECT_EQ(nyposn(5.f), 400);  // axis_pos_y - axis_len_y + 1
  EXPECT_FLOAT_EQ(g_xvray.ax_x_fac, 197.9f);
  EXPECT_FLOAT_EQ(g_xvray.ax_y_fac, 279.8f);
  EXPECT_NEAR(xposn(2.f), 889.8f, 1e-3);
  EXPECT_NEAR(yposn(2.5f), 1099.5f, 1e-3);
  endgrf();
  EXPECT_EQ(g_ivray.level, 1);
  // The conversions go on with the last scaling after endgrf.
  EXPECT_EQ(nxposn(2.f), 890);
}

// Runs graf in a fresh run with a set-up, and prints the level after it.
struct WarningCase {
  // Label printed with a failing case.
  const char *what;
  // Runs in the child after velini and before graf, to set the options the case needs.
  void (*setup)();
  // Passed to graf in order: X start, end, first label, step, then the same for Y.
  float args[8];
  const char *expected;  // warnings, then the level
};

void none() {}
// axis_style 1 asks for a crossed axis system.
void crossed() { g_ivray.axis_style = 1; }
// Crossed system with axis_scale_x set to 1, which the expected warning rejects as not linear.
void crossed_log() {
  g_ivray.axis_style = 1;
  g_ivray.axis_scale_x = 1;
}

// Cases that end at level 1 refused the system. Warnings 12 (first label) and 50 (step sign) still
// open it. The step sign must follow the direction of the axis: 10..0 with -2 passes silently,
// while +2 warns. Warning 10 is printed before 50 or 9 when both apply. A crossed system needs
// zero inside both ranges, or at least at an end (Y -1..0). NaN, infinity and a span of 6e38,
// which is beyond float range, all give warning 2.
const WarningCase kWarnings[] = {
    {"equal limits", none, {1, 1, 1, -1, 0, 5, 0, 1},
     " <<<< Warning  10: Begin and end of scaling are equal in graf!\nlevel 1\n"},
    {"equal limits, positive step", none, {1, 1, 1, 1, 0, 5, 0, 1},
     " <<<< Warning  10: Begin and end of scaling are equal in graf!\n"
     " <<<< Warning  50: Incorrect sign for step in graf!\nlevel 1\n"},
    {"zero step", none, {0, 10, 0, 0, 0, 5, 0, 1},
     " <<<< Warning   9: Step equal zero in graf!\nlevel 1\n"},
    {"equal limits and zero step", none, {1, 1, 1, 0, 0, 5, 0, 1},
     " <<<< Warning  10: Begin and end of scaling are equal in graf!\n"
     " <<<< Warning   9: Step equal zero in graf!\nlevel 1\n"},
    {"equal Y limits", none, {0, 10, 0, 2, 5, 5, 5, -1},
     " <<<< Warning  10: Begin and end of scaling are equal in graf!\nlevel 1\n"},
    {"first label out of scaling", none, {0, 10, 12, 2, 0, 5, 0, 1},
     " <<<< Warning  12: Startlabel out of scaling in graf!\nlevel 2\n"},
    {"first Y label below a reversed axis", none, {0, 10, 0, 2, 5, 0, -1, -1},
     " <<<< Warning  12: Startlabel out of scaling in graf!\nlevel 2\n"},
    {"wrong sign", none, {0, 10, 0, -2, 0, 5, 0, 1},
     " <<<< Warning  50: Incorrect sign for step in graf!\nlevel 2\n"},
    {"reversed axis", none, {10, 0, 10, -2, 0, 5, 0, 1}, "level 2\n"},
    {"reversed axis, positive step", none, {10, 0, 10, 2, 0, 5, 0, 1},
     " <<<< Warning  50: Incorrect sign for step in graf!\nlevel 2\n"},
    {"crossed logarithmic", crossed_log, {-1, 3, -1, 1, -1, 1, -1, 1},
     " <<<< Warning 101: Crossed axis systems must have linear scaling in graf!\nlevel 1\n"},
    {"crossed without origin", crossed, {1, 5, 1, 1, -1, 1, -1, 1},
     " <<<< Warning 101: No origin found for crossed axis system in graf!\nlevel 1\n"},
    {"crossed with origin at an end", crossed, {0, 5, 0, 1, -1, 0, -1, 1}, "level 2\n"},
    {"not a number", none, {NAN, 10, 0, 2, 0, 5, 0, 1},
     " <<<< Warning   2: Incorrect parameter in graf!\nlevel 1\n"},
    {"infinite step", none, {0, 10, 0, INFINITY, 0, 5, 0, 1},
     " <<<< Warning   2: Incorrect parameter in graf!\nlevel 1\n"},
    {"span beyond float", none, {-3e38f, 3e38f, 0, 1e38f, 0, 5, 0, 1},
     " <<<< Warning   2: Incorrect parameter in graf!\nlevel 1\n"},
};

// Each case runs in its own child process, so the globals that setup and graf change cannot leak
// into the next case.
TEST_F(Graf, WarningsOfGrafAndTheLevelAfterThem) {
  for (const WarningCase &c : kWarnings) {
    const auto r = run_in_child([&c] {
      quiet_velini();
      c.setup();
      const float *a = c.args;
      graf(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
      std::printf("level %d\n", g_ivray.level);
    });
    // The child's whole output is compared, warnings first and then the level line.
    EXPECT_EQ(r.output, c.expected) << c.what;
  }
}

// The first graf runs before any velini, so it sees level 0. The warning shows that level in
// parentheses.
TEST_F(Graf, WrongLevelChangesNothing) {
  {
    StdoutCapture out;
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    EXPECT_EQ(out.stop(), " <<<< Warning   3: Incorrect level in graf!   (   0)\n");
    EXPECT_EQ(g_ivray.level, 0);
  }
  quiet_velini();
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  StdoutCapture out;
  // A second graf while a system is open at level 2 is refused, so its X end of 20 never replaces
  // the open 10.
  graf(0, 20, 0, 2, 0, 5, 0, 1);
  EXPECT_EQ(out.stop(), " <<<< Warning   3: Incorrect level in graf!   (   2)\n");
  EXPECT_EQ(g_ivray.level, 2);
  EXPECT_EQ(g_xvray.ax_x_hi, 10.f);  // the open system is untouched
}

// axis_pos_mode is left alone here, so the rectangle keeps its default corner and the origin is
// computed from the scaling.
TEST_F(Graf, CrossedSystemFindsItsOrigin) {
  quiet_velini();
  g_ivray.axis_style = 1;
  graf(-2, 8, -2, 2, -1, 4, -1, 1);
  ASSERT_EQ(g_ivray.level, 2);
  EXPECT_EQ(g_ivray.axis_org_x, 890);   // 494 + 2 * 197.9, rounded
  EXPECT_EQ(g_ivray.axis_org_y, 1519);  // 1799 - 279.8, rounded
  EXPECT_EQ(g_ivray.axis_pos_x, 494);
}

TEST_F(Graf, CrossedSystemPlacedByItsOrigin) {
  quiet_velini();
  g_ivray.axis_style = 1;
  // axis_pos_mode 1 reverses the placement: the given origin is fixed and the rectangle corner is
  // derived from it.
  g_ivray.axis_pos_mode = 1;
  g_ivray.axis_org_x = 1000;
  g_ivray.axis_org_y = 1000;
  graf(-2, 8, -2, 2, -1, 4, -1, 1);
  ASSERT_EQ(g_ivray.level, 2);
  EXPECT_EQ(g_ivray.axis_pos_x, 605);   // 1000 + trunc(-395.8)
  EXPECT_EQ(g_ivray.axis_pos_y, 1279);  // 1000 + trunc(1400 - 1119.2) - 1
  // The float origin of the conversions takes the derived corner, so xposn and yposn follow the
  // shifted rectangle.
  EXPECT_EQ(g_xvray.ax_x_org, 605.f);
  EXPECT_EQ(g_xvray.ax_y_org, 1279.f);
  // The user origin lands on the given point, within the rounding.
  EXPECT_NEAR(xposn(0), 1000.f, 1.f);
  EXPECT_NEAR(yposn(0), 1000.f, 1.f);
}

// Each counter is set to a non-default value first, so that every reset done by endgrf can be
// seen.
TEST_F(Graf, EndgrfClosesTheSystem) {
  quiet_velini();
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  g_ivray.curve_count = 7;
  g_ivray.bar_count = g_ivray.contour_count = g_ivray.shdcrv_count = 3;
  g_ivray.leg_curve_count = g_ivray.graf3d_active = 1;
  g_ivray.attr_cycle_idx = 5;
  g_ivray.symbol_no = 4;
  // clpbor("AXIS"): the axis clipping holds until endgrf.
  sclpax(0);
  // Clip mode 2 is the axis clipping that endgrf must turn back to 0.
  g_ivray.clip_mode = 2;
  StdoutCapture out;
  endgrf();
  EXPECT_EQ(out.stop(), "");
  EXPECT_EQ(g_ivray.level, 1);
  EXPECT_EQ(g_ivray.clip_mode, 0);
  EXPECT_EQ(g_ivray.clip_x1, 0);
  EXPECT_EQ(g_ivray.clip_y1, 0);
  // The clipping returns to the whole page, 0..2969 by 0..2099.
  EXPECT_EQ(g_ivray.clip_x2, 2969);
  EXPECT_EQ(g_ivray.clip_y2, 2099);
  // The curve counter goes back to 1, not 0, as does attr_cycle_idx.
  EXPECT_EQ(g_ivray.curve_count, 1);
  EXPECT_EQ(g_ivray.bar_count + g_ivray.contour_count + g_ivray.shdcrv_count, 0);
  EXPECT_EQ(g_ivray.leg_curve_count + g_ivray.graf3d_active, 0);
  EXPECT_EQ(g_ivray.attr_cycle_idx, 1);
  EXPECT_EQ(g_ivray.symbol_no, 0);
  // Later warnings name endgrf, not a routine it called.
  EXPECT_STREQ(qqrout(), "endgrf");
}

// No velini is called, so endgrf meets level 0 and must leave every value as it was set.
TEST_F(Graf, EndgrfAtLevelZeroWarnsAndChangesNothing) {
  g_ivray.curve_count = 7;
  g_ivray.clip_mode = 2;
  StdoutCapture out;
  endgrf();
  EXPECT_EQ(out.stop(), " <<<< Warning   3: Incorrect level in endgrf!   (   0)\n");
  EXPECT_EQ(g_ivray.curve_count, 7);
  EXPECT_EQ(g_ivray.clip_mode, 2);
  EXPECT_EQ(g_ivray.level, 0);
}

// Centring with the default settings, labels counted as text_height wide
// (vertical Y labels), and one change per case.
struct CentreCase {
  const char *what;
  void (*setup)();
  // Page offsets expected after centring.
  int origin_x, origin_y;
};

// Other cases use the same formula. For "upper and right as lines", top and right are 0: (2969 -
// 1980 - 84) / 2 + 84 - 494 = 42. For "no sides": 989 / 2 - 494 = 0 and 3499 / 2 - 1799 = -50. For
// "title above": (2099 + 1400 + 84 + 269) / 2 - 84 - 1799 = 43. For "colour bar", right = 109: 796
// / 2 + 84 - 494 = -12.
const CentreCase kCentres[] = {
    // bottom 24 + 36 + 24, top 24, left 24 + 36 + 24, right 24:
    // (2969 - 1980 - 84 - 24) / 2 + 84 - 494 and (2099 + 1400 + 84 + 24) / 2 - 84 - 1799.
    {"defaults", none, 30, -80},
    {"X name", [] { qqcopy(g_titles.axname_x, "Time", kNameLen); }, 30, -113},
    // Upper and right axes as lines only: top and right take no room.
    {"upper and right as lines", [] { g_control.grf_side_top = g_control.grf_side_right = 1; },
     42, -92},
    {"ticks inwards", [] {
       g_control.grf_side_top = g_control.grf_side_right = 1;
       g_ivray.tick_pos_x = g_ivray.tick_pos_y = 1;
     }, 30, -80},
    {"ticks centred", [] {
       g_control.grf_side_top = g_control.grf_side_right = 1;
       g_ivray.tick_pos_x = g_ivray.tick_pos_y = 2;
     }, 36, -86},
    {"second axes off", [] { g_ivray.ax2grf_on = 1; }, 42, -92},
    {"no sides", [] {
       g_control.grf_side_bot = g_control.grf_side_top = 0;
       g_control.grf_side_left = g_control.grf_side_right = 0;
     }, 0, -50},
    // top = trunc(1.5 * 3 * 36 + 3 * 36 - 1) = 269.
    {"title above", [] { qqcopy(g_titles.title_line[0], "Title", kNameLen); }, 30, 43},
    // bottom = trunc(1.5 * 1 * 36 + 5 * 36 - 1) = 233.
    {"title below", [] {
       qqcopy(g_titles.title_line[1], "Title", kNameLen);
       // title_pos 1 moves the title to the bottom: (2099 + 1400 + 233 + 24) / 2 - 233 - 1799 =
       // -154.
       g_ivray.title_pos = 1;
     }, 30, -154},
    // right = 85 + 24 (ticks), labels NONE.
    {"colour bar", [] {
       g_ivray.cbar_graf = 1;
       g_ivray.label_type_z = 0;
     }, -12, -80},
    {"bare rectangle", [] { g_ivray.no_graf_axes = 2; }, 0, -50},
};

// label_orient_y 1 makes Y labels count as one text height wide, and center_mode 1 asks for
// centring. Every case expects center_mode 2 and cbar_graf 0 afterwards, even the colour bar case
// that set cbar_graf to 1.
TEST_F(Graf, CentringReservesRoomForAxesTitlesAndColourBar) {
  for (const CentreCase &c : kCentres) {
    const auto r = run_in_child([&c] {
      quiet_velini();
      g_ivray.label_orient_y = 1;
      g_ivray.center_mode = 1;
      c.setup();
      graf(0, 10, 0, 2, 0, 5, 0, 1);
      std::printf("%d %d %d %d\n", g_ivray.origin_x, g_ivray.origin_y, g_ivray.center_mode,
                  g_ivray.cbar_graf);
    });
    EXPECT_EQ(r.output, std::to_string(c.origin_x) + " " + std::to_string(c.origin_y) + " 2 0\n")
        << c.what;
  }
}

// Once centring has happened, center_mode is 2. The second graf with a narrower rectangle
// therefore keeps the first offset and does not centre again.
TEST_F(Graf, CentringHappensOncePerPage) {
  quiet_velini();
  g_ivray.label_orient_y = 1;
  g_ivray.center_mode = 1;
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  endgrf();
  ASSERT_EQ(g_ivray.origin_x, 30);
  g_ivray.axis_len_x = 1000;
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  EXPECT_EQ(g_ivray.origin_x, 30);
  EXPECT_EQ(g_ivray.origin_y, -80);
  // The clipping box follows the offset.
  EXPECT_EQ(g_ivray.axclip_x1, 30 + 494 + 1);
}

// A closed colour system leaves no colour bar behind: a later centred plain
// system is centred as in a fresh run.
TEST_F(Graf, CentringAfterAColourSystemReservesNoColourBar) {
  // Each run happens in a fresh child. One run opens and closes a colour system with graf3 before
  // centring, and its output must equal the output of a run without it.
  const auto centred = [](bool colour_first) {
    return run_in_child([colour_first] {
      quiet_velini();
      if (colour_first) {
        graf3(0, 10, 0, 2, 0, 5, 0, 1, 0, 1, 0, 0.5);
        endgrf();
      }
      center();
      graf(0, 10, 0, 2, 0, 5, 0, 1);
      std::printf("%d %d\n", g_ivray.origin_x, g_ivray.origin_y);
    }).output;
  };
  const std::string fresh = centred(false);
  // Guards against two empty outputs comparing equal when a child prints nothing.
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(centred(true), fresh);
}

// A centred 3-D system centres its bare axis area, whatever its axes take;
// a centred map system leaves the room of its axes as a plain system of the
// same scaling does.
TEST_F(Graf, ThreeDimensionalAndMapSystemsAreCentredToo) {
  // Each open function runs after center() in a fresh child. The printed offsets show how much
  // room that system reserved.
  const auto centred = [](void (*open)()) {
    return run_in_child([open] {
      quiet_velini();
      center();
      open();
      std::printf("%d %d %d\n", g_ivray.origin_x, g_ivray.origin_y, g_ivray.center_mode);
    }).output;
  };
  // (2969 - 1980) / 2 - 494 and (2099 + 1400) / 2 - 1799.
  EXPECT_EQ(centred([] { graf3d(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1); }), "0 -50 2\n");
  // A plain system with this scaling reserves room for its axes, so it cannot equal the
  // bare-rectangle result.
  const std::string plain = centred([] { graf(-180, 180, -180, 90, -90, 90, -90, 30); });
  EXPECT_NE(plain, "0 -50 2\n");
  EXPECT_EQ(centred([] { grafmp(-180, 180, -180, 90, -90, 90, -90, 30); }), plain);
}

// With no_graf_axes 1, graf still opens level 2 and scales as usual. The clip box ends at 2472,
// one unit inside the last X pixel 2473.
TEST_F(Graf, NografScalesAndClipsWithoutDrawing) {
  quiet_velini();
  g_ivray.no_graf_axes = 1;
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  EXPECT_EQ(g_ivray.level, 2);
  EXPECT_EQ(g_ivray.axclip_x2, 2472);
  EXPECT_EQ(nxposn(10.f), 2473);
}

}  // namespace

namespace {

using veltest::gks_vectors;
using veltest::same_path;
using veltest::Step;

// The frame of graf, read back from the metafile (the axes themselves are
// drawn by the axis drawing).
struct FrameCase {
  const char *what;
  void (*setup)();
  std::vector<Step> path;
};

// The default rectangle, X 494..2473 and Y 400..1799, drawn as one closed path starting at the top
// left.
const std::vector<Step> kFrame = {
    {'M', 494, 400}, {'D', 2473, 400}, {'D', 2473, 1799}, {'D', 494, 1799}, {'D', 494, 400}};

// A thickness of 2 adds a second rectangle one unit outside the first, and -2 one unit inside. The
// page offset moves every point by (10, -20). Frame 0, nograf and crossed systems draw no frame.
const FrameCase kFrames[] = {
    {"default frame", none, kFrame},
    {"two units outwards", [] { g_ivray.frame_thick = 2; },
     {{'M', 494, 400}, {'D', 2473, 400}, {'D', 2473, 1799}, {'D', 494, 1799}, {'D', 494, 400},
      {'M', 493, 399}, {'D', 2474, 399}, {'D', 2474, 1800}, {'D', 493, 1800}, {'D', 493, 399}}},
    {"two units inwards", [] { g_ivray.frame_thick = -2; },
     {{'M', 494, 400}, {'D', 2473, 400}, {'D', 2473, 1799}, {'D', 494, 1799}, {'D', 494, 400},
      {'M', 495, 401}, {'D', 2472, 401}, {'D', 2472, 1798}, {'D', 495, 1798}, {'D', 495, 401}}},
    {"page offset", [] { g_ivray.origin_x = 10; g_ivray.origin_y = -20; },
     {{'M', 504, 380}, {'D', 2483, 380}, {'D', 2483, 1779}, {'D', 504, 1779}, {'D', 504, 380}}},
    {"no frame", [] { g_ivray.frame_thick = 0; }, {}},
    {"nograf", [] { g_ivray.no_graf_axes = 1; }, {}},
    {"sides NONE keep the frame", [] {
       g_control.grf_side_bot = g_control.grf_side_top = 0;
       g_control.grf_side_left = g_control.grf_side_right = 0;
     }, kFrame},
    {"crossed system", crossed, {}},
};

// All four sides are switched off before setup, so only the frame reaches the metafile. When the
// paths differ, the child prints the path it got; an empty output means they matched.
TEST_F(Graf, FrameAroundTheAxisRectangle) {
  for (const FrameCase &c : kFrames) {
    const auto r = run_in_child([&c] {
      const auto path = gks_vectors([&c] {
        // Only the frame: the axes are tested with the axis drawing.
        g_control.grf_side_bot = g_control.grf_side_top = 0;
        g_control.grf_side_left = g_control.grf_side_right = 0;
        c.setup();
        graf(-2, 8, -2, 2, -1, 4, -1, 1);
      });
      if (!same_path(path, c.path)) std::printf("%s", veltest::describe(path).c_str());
    });
    EXPECT_EQ(r.output, "") << c.what;
  }
}

// Points map as 494 + 197.9x and 1799 - 279.8y, so (2, 1) gives (889.8, 1519.2). The NaN point has
// no place: the line lifts there, and (6, 3) starts a new move at (1681.4, 959.6).
TEST_F(Graf, UserCoordinateLinesLiftAtPointsWithoutAPlace) {
  const auto path = gks_vectors([] {
    g_ivray.no_graf_axes = 1;
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    rlstrt(2, 1);
    rlconn(4, 2);
    rlconn(NAN, 2);
    rlconn(6, 3);
    rlconn(8, 4);
  });
  EXPECT_TRUE(same_path(path, {{'M', 889.8, 1519.2},
                               {'D', 1285.6, 1239.4},
                               {'M', 1681.4, 959.6},
                               {'D', 2077.2, 679.8}}, 0.01));
}

}  // namespace
