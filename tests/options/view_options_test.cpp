// Options of the 3-D view, surfaces, gridding, colour plots and contour
// labels: stored values, range checks and the warning texts.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "core/records.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::OpenedTest;
using veltest::StdoutCapture;

namespace {

class ViewOptions : public OpenedTest {};

// The warning here is an std::string, so rows can build it with warn() inline without keeping
// named strings alive.
struct OptionCase {
  const char *what;
  std::function<void()> call;
  std::function<double()> field;
  double want;          // the field afterwards
  std::string warning;  // what is printed
};

// warn builds the text of warning n: 1, 2 or 3 from the table, and 10 from its own text. For
// example, warn(3, "autres", "   2") gives " <<<< Warning   3: Incorrect level in autres!   (
// 2)\n". The %3d right-aligns n in three columns.
std::string warn(int n, const char *routine, const char *value = nullptr) {
  static const char *const texts[] = {"", "Negative parameter", "Incorrect parameter",
                                      "Incorrect level"};
  char head[32];
  std::snprintf(head, sizeof head, " <<<< Warning %3d: ", n);
  std::string text = n == 10 ? "Begin and end of scaling are equal" : texts[n];
  std::string s = head + text + " in " + routine + "!";
  if (value) s += std::string("   (") + value + ")";
  return s + "\n";
}

auto ival(const int &f) {
  return [&f] { return static_cast<double>(f); };
}
auto fval(const float &f) {
  return [&f] { return static_cast<double>(f); };
}

// Rows run in order on shared state, each with its own stdout capture. A row whose call is [] {}
// only reads a second field left by the row before.
void run_cases(const OptionCase *cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const OptionCase &c = cases[i];
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.warning) << c.what;
    EXPECT_DOUBLE_EQ(c.field(), c.want) << c.what;
  }
}

TEST_F(ViewOptions, BoxAndView) {
  const float nan = std::nanf("");
  // Angles are stored in radians as floats, so π/4 is rounded through float to match
  // view_half_ang.
  const double quarter_pi = static_cast<float>(std::numbers::pi / 4.0);
  // A refused call keeps every value. After axis3d(2, 2, 0), x stays 3 and y stays 4. "abs" and
  // "eye" show that keywords match in any case. vup3d(180) stores π and vang3d(90) stores π/4.
  // Half-angles of 180 and 0 degrees are refused.
  const OptionCase cases[] = {
      {"axis3d", [] { axis3d(3.0f, 4.0f, 5.0f); }, fval(g_xvray.box3_z), 5.0, ""},
      {"axis3d zero z", [] { axis3d(2.0f, 2.0f, 0.0f); }, fval(g_xvray.box3_x), 3.0,
       warn(2, "axis3d")},
      {"axis3d zero z keeps y", [] {}, fval(g_xvray.box3_y), 4.0, ""},
      {"axis3d NaN", [nan] { axis3d(nan, 1.0f, 1.0f); }, fval(g_xvray.box3_x), 3.0,
       warn(2, "axis3d")},
      {"view3d ANGL", [] { view3d(1.0f, 2.0f, 3.0f, "ANGL"); }, ival(g_ivray.view_mode), 3, ""},
      {"view3d stores z", [] {}, fval(g_xvray.view_z), 3.0, ""},
      {"view3d abs", [] { view3d(7.0f, 8.0f, 9.0f, "abs"); }, ival(g_ivray.view_mode), 1, ""},
      {"view3d bad", [] { view3d(0.0f, 0.0f, 0.0f, "REL"); }, fval(g_xvray.view_x), 7.0,
       warn(2, "view3d", "REL")},
      {"vfoc3d USER", [] { vfoc3d(1.0f, -2.0f, 0.5f, "USER"); },
       ival(g_ivray.view_focus_mode), 2, ""},
      {"vfoc3d stores y", [] {}, fval(g_xvray.focus_y), -2.0, ""},
      {"vfoc3d ANGL refused", [] { vfoc3d(0.0f, 0.0f, 0.0f, "ANGL"); },
       ival(g_ivray.view_focus_mode), 2, warn(2, "vfoc3d", "ANGL")},
      {"vup3d 180", [] { vup3d(180.0f); }, fval(g_xvray.view_up),
       static_cast<float>(std::numbers::pi), ""},
      {"vang3d 90", [] { vang3d(90.0f); }, fval(g_xvray.view_half_ang), quarter_pi, ""},
      {"vang3d 180", [] { vang3d(180.0f); }, fval(g_xvray.view_half_ang), quarter_pi,
       warn(2, "vang3d")},
      {"vang3d 0", [] { vang3d(0.0f); }, fval(g_xvray.view_half_ang), quarter_pi,
       warn(2, "vang3d")},
      {"clip3d EYE", [] { clip3d("eye"); }, ival(g_ivray.clip3d_mode), 1, ""},
      {"clip3d bad", [] { clip3d("BOX"); }, ival(g_ivray.clip3d_mode), 1,
       warn(2, "clip3d", "BOX")},
      {"clip3d WORLD", [] { clip3d("WORLD"); }, ival(g_ivray.clip3d_mode), 0, ""},
      {"flab3d", [] { flab3d(); }, ival(g_ivray.label_3d), 0, ""},
  };
  run_cases(cases, std::size(cases));
}

TEST_F(ViewOptions, ClippingDistances) {
  const float nan = std::nanf("");
  // The front and back distances are checked separately. A refused front still lets a valid back
  // be stored, and a refused back still lets the front be stored. A back of 0 is stored as -1, and
  // a back equal to the front is accepted. A NaN front gives two warnings, one for each value.
  const OptionCase cases[] = {
      {"bad front, back stored", [] { vclp3d(-1.0f, 5.0f); }, fval(g_xvray.vclip_back), 5.0,
       warn(2, "vclp3d")},
      {"bad front kept", [] {}, fval(g_xvray.vclip_front), 1.0, ""},
      {"back below front", [] { vclp3d(3.0f, 2.0f); }, fval(g_xvray.vclip_back), 5.0,
       warn(2, "vclp3d")},
      {"front stored", [] {}, fval(g_xvray.vclip_front), 3.0, ""},
      {"back 0 is none", [] { vclp3d(3.0f, 0.0f); }, fval(g_xvray.vclip_back), -1.0, ""},
      {"back equal to front", [] { vclp3d(2.0f, 2.0f); }, fval(g_xvray.vclip_back), 2.0, ""},
      // The back distance is compared with the argument, not the stored front.
      {"rejected front compared", [] { vclp3d(0.0f, 0.5f); }, fval(g_xvray.vclip_back), 0.5,
       warn(2, "vclp3d")},
      {"NaN back", [nan] { vclp3d(1.0f, nan); }, fval(g_xvray.vclip_back), 0.5,
       warn(2, "vclp3d")},
      // A front that is no number cannot be checked against: the back is refused.
      {"NaN front", [nan] { vclp3d(nan, 4.0f); }, fval(g_xvray.vclip_back), 0.5,
       warn(2, "vclp3d") + warn(2, "vclp3d")},
  };
  run_cases(cases, std::size(cases));
}

TEST_F(ViewOptions, Surfaces) {
  // surclr refuses both colours when either is bad: (5, -2) leaves top at -1, and (256, -2) prints
  // one warning for each bad value. sursze treats equal bounds or a NaN as warning 10 and keeps
  // the old bounds. shdmod checks the object keyword before the option, so the warning names
  // whichever fails first. mdfmat with a weight of 0 keeps the window.
  const OptionCase cases[] = {
      {"nohide", [] { nohide(); }, ival(g_ivray.no_hide), 1, ""},
      {"shlsur", [] { shlsur(); }, ival(g_ivray.shield_surf), 1, ""},
      {"survis TOP", [] { survis("TOP"); }, ival(g_ivray.surf_visible), 1, ""},
      {"survis bad", [] { survis("SIDE"); }, ival(g_ivray.surf_visible), 1,
       warn(2, "survis", "SIDE")},
      {"surmsh ONLY", [] { surmsh("ONLY"); }, ival(g_ivray.surf_mesh), 2, ""},
      {"surmsh ON", [] { surmsh("on"); }, ival(g_ivray.surf_mesh), 1, ""},
      {"surclr", [] { surclr(-1, 255); }, ival(g_ivray.surf_clr_bot), 255, ""},
      {"surclr set", [] {}, ival(g_ivray.surf_clr_set), 1, ""},
      {"surclr both bad", [] { surclr(256, -2); }, ival(g_ivray.surf_clr_top), -1,
       warn(2, "surclr", " 256") + warn(2, "surclr", "  -2")},
      {"surclr one bad", [] { surclr(5, -2); }, ival(g_ivray.surf_clr_top), -1,
       warn(2, "surclr", "  -2")},
      {"sursze", [] { sursze(0.0f, 2.0f, -1.0f, 1.0f); }, fval(g_xvray.surf_ymin), -1.0, ""},
      {"sursze set", [] {}, ival(g_ivray.surf_size_set), 1, ""},
      {"sursze empty", [] { sursze(0.0f, 0.0f, 0.0f, 1.0f); }, fval(g_xvray.surf_xmax), 2.0,
       " <<<< Warning  10: Begin and end of scaling are equal in sursze!\n"},
      {"sursze NaN", [] { sursze(0.0f, 3.0f, 0.0f, std::nanf("")); }, fval(g_xvray.surf_xmax),
       2.0, " <<<< Warning  10: Begin and end of scaling are equal in sursze!\n"},
      {"shdmod SMOOTH SURFACE", [] { shdmod("SMOOTH", "SURFACE"); },
       ival(g_ivray.shd_surf_mode), 1, ""},
      {"shdmod POLY CONT", [] { shdmod("poly", "cont"); }, ival(g_ivray.shd_cont_mode), 1, ""},
      {"shdmod object first", [] { shdmod("POLY", "BAR"); }, ival(g_ivray.shd_cont_mode), 1,
       warn(2, "shdmod", "BAR")},
      {"shdmod option of the other object", [] { shdmod("CELL", "SURF"); },
       ival(g_ivray.shd_surf_mode), 1, warn(2, "shdmod", "CELL")},
      {"mdfmat", [] { mdfmat(3, 4, 1.5f); }, fval(g_xvray.idw_power), 1.5, ""},
      {"mdfmat y", [] {}, ival(g_ivray.mat_win_y), 4, ""},
      {"mdfmat w 0", [] { mdfmat(1, 1, 0.0f); }, ival(g_ivray.mat_win_x), 3,
       warn(2, "mdfmat")},
  };
  run_cases(cases, std::size(cases));
}

TEST_F(ViewOptions, ColourPlotsAndContourLabels) {
  // autres values 1 and 10001 are both refused, while 10000 passes. setres checks each value on
  // its own: -1 gives warning 1 for x, while y = 4 is stored. Any setres call switches autres off.
  // widbar accepts 0. zscale answers equal bounds or a NaN with warning 2, unlike sursze's warning
  // 10. conang accepts 360, and congap accepts 0 but not negatives. conmod(0.5, 1.0) is refused
  // and keeps the spacing 0 set by the row before.
  const OptionCase cases[] = {
      {"setres", [] { setres(3, 5); }, ival(g_ivray.point_size_x), 3, ""},
      {"autres", [] { autres(2, 10000); }, ival(g_ivray.auto_res_ny), 10000, ""},
      {"autres on", [] {}, ival(g_ivray.auto_res), 1, ""},
      {"autres both bad", [] { autres(1, 10001); }, ival(g_ivray.auto_res_nx), 2,
       warn(2, "autres", "   1") + warn(2, "autres", "10001")},
      {"setres -1 4", [] { setres(-1, 4); }, ival(g_ivray.point_size_y), 4,
       warn(1, "setres", "  -1")},
      {"setres -1 keeps x", [] {}, ival(g_ivray.point_size_x), 3, ""},
      {"setres switches autres off", [] {}, ival(g_ivray.auto_res), 0, ""},
      {"nobar", [] { nobar(); }, ival(g_ivray.cbar_on), 0, ""},
      {"widbar 0", [] { widbar(0); }, ival(g_ivray.cbar_width), 0, ""},
      {"widbar bad", [] { widbar(10001); }, ival(g_ivray.cbar_width), 0,
       warn(2, "widbar", "10001")},
      {"vkxbar", [] { vkxbar(-30); }, ival(g_ivray.cbar_shift_x), -30, ""},
      {"vkybar", [] { vkybar(40); }, ival(g_ivray.cbar_shift_y), 40, ""},
      {"expzlb BOTH", [] { expzlb("BOTH"); }, ival(g_ivray.cbar_log_expand), 2, ""},
      {"expzlb bad", [] { expzlb("LAST"); }, ival(g_ivray.cbar_log_expand), 2,
       warn(2, "expzlb", "LAST")},
      {"nobgd", [] { nobgd(); }, ival(g_ivray.no_background), 1, ""},
      {"zscale", [] { zscale(-1.0f, 4.0f); }, fval(g_xvray.zsc_max), 4.0, ""},
      {"zscale set", [] {}, ival(g_ivray.zscale_set), 1, ""},
      {"zscale empty", [] { zscale(2.0f, 2.0f); }, fval(g_xvray.zsc_min), -1.0,
       warn(2, "zscale")},
      {"zscale NaN", [] { zscale(std::nanf(""), 2.0f); }, fval(g_xvray.zsc_min), -1.0,
       warn(2, "zscale")},
      {"conang 360", [] { conang(360.0f); }, fval(g_xvray.clab_maxang), 360.0, ""},
      {"conang 361", [] { conang(361.0f); }, fval(g_xvray.clab_maxang), 360.0,
       warn(2, "conang")},
      {"congap 0", [] { congap(0.0f); }, fval(g_xvray.clab_gap), 0.0, ""},
      {"congap -0.1", [] { congap(-0.1f); }, fval(g_xvray.clab_gap), 0.0, warn(2, "congap")},
      {"conmod", [] { conmod(0.0f, 2.0f); }, fval(g_xvray.clab_curv), 2.0, ""},
      {"conmod 0.5 1.0", [] { conmod(0.5f, 1.0f); }, fval(g_xvray.clab_space), 0.0,
       warn(2, "conmod")},
  };
  run_cases(cases, std::size(cases));
}

TEST_F(ViewOptions, Getters) {
  setres(7, 9);
  widbar(120);
  int nx = -1, ny = -1;
  getres(&nx, &ny);
  EXPECT_EQ(nx, 7);
  EXPECT_EQ(ny, 9);
  EXPECT_EQ(getwid(), 120);
  // Resetting the two options restores the starting values, which read back as 1 × 1 points and a
  // bar width of 85.
  reset("SETR");
  reset("WIDB");
  getres(&nx, &ny);
  EXPECT_EQ(nx, 1);
  EXPECT_EQ(ny, 1);
  EXPECT_EQ(getwid(), 85);
}

// The contour label text is cut at 20 characters and survives reset and a
// new run of the library.
TEST_F(ViewOptions, ContourLabelTextStaysForTheProcess) {
  conlab("a label longer than twenty characters");
  EXPECT_STREQ(g_labels.CONLB, "a label longer than ");
  reset("ALL");
  // The capture only hides what velfin and velini print; its text is not checked.
  StdoutCapture quiet;
  velfin();
  velini();
  quiet.stop();
  EXPECT_STREQ(g_labels.CONLB, "a label longer than ");
  // An empty text clears the stored label.
  conlab("");
  EXPECT_STREQ(g_labels.CONLB, "");
}

TEST_F(ViewOptions, AutresOnlyOutsideAnAxisSystem) {
  StdoutCapture quiet;
  // graf raises the level to 2, at which autres is refused.
  graf(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
  quiet.stop();
  StdoutCapture out;
  autres(10, 10);
  EXPECT_EQ(out.stop(), warn(3, "autres", "   2"));
  EXPECT_EQ(g_ivray.auto_res, 0);
  // The refused autres neither switches on nor stores its x value.
  EXPECT_EQ(g_ivray.auto_res_nx, 0);
}

TEST(ViewOptionsLevel, StoredAtLevelZeroAfterTheWarning) {
  StdoutCapture out;
  axis3d(1.0f, 2.0f, 3.0f);
  conlab("x");
  int nx = -1, ny = -1;
  getres(&nx, &ny);
  autres(4, 4);
  EXPECT_EQ(out.stop(), warn(3, "axis3d", "   0") + warn(3, "conlab", "   0") +
                            warn(3, "getres", "   0") + warn(3, "autres", "   0"));
  EXPECT_EQ(g_xvray.box3_y, 2.0f);
  EXPECT_STREQ(g_labels.CONLB, "x");
  EXPECT_EQ(nx, g_ivray.point_size_x);
  EXPECT_EQ(g_ivray.auto_res, 0);
}

}  // namespace
