// The colour table routines inside a run of the library.
#include <cmath>
#include <limits>
#include <string>

#include "core/records.h"
#include "devices/colour.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// Exercises the colour-table routines through the library's public calls, then inspects its shared
// state. That state is the active table in g_cycles.color_table_rgb, the named colours and colour
// cycle, and the current colour, range and table number in g_ivray. Most tests call velini first,
// because several routines act only inside a run and warn at level 0 otherwise. setvlt loads a
// table and resets range and foreground, while setind, myvlt and revscr edit entries in place.
// setrgb and color pick an index into whatever table is loaded.
class ColourTable : public VelkorTest {};

// Returns a view of the library's table rather than a copy, so later reads see changes made by
// setvlt, setind or revscr.
const std::array<int, 256> &table_rgb() {
  return *reinterpret_cast<const std::array<int, 256> *>(g_cycles.color_table_rgb);
}

// Builds the expected reversed table: entry i takes entry 255 - i, so 0 and 255 swap places.
std::array<int, 256> reversed(const std::array<int, 256> &t) {
  std::array<int, 256> r{};
  for (int i = 0; i < 256; ++i) r[i] = t[255 - i];
  return r;
}

// Takes a snapshot by value, unlike table_rgb, so comparing with a saved copy detects any later
// change.
std::array<int, 256> current_table() {
  std::array<int, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = g_cycles.color_table_rgb[i];
  return t;
}

// Runs the call with standard output captured and returns exactly what it printed; this is how the
// tests observe warnings.
std::string warnings_of(void (*call)()) {
  StdoutCapture out;
  call();
  return out.stop();
}

TEST_F(ColourTable, GkskorRunWritesTheDefaultForeground) {
  velini();
  EXPECT_STREQ(getvlt(), "RAIN");
  EXPECT_EQ(current_table(), rain_table());
  EXPECT_EQ(g_ivray.cur_color, 255);
  // velfin's console output is captured and discarded, so that only the metafile contents are
  // checked.
  StdoutCapture out;
  velfin();
  out.stop();
  // Colour 255: two escape fields and the field for 9 + 255 - 2 * 89.
  EXPECT_EQ(veltest::read_file("velkor.met"),
            "      29.7      21.0\n"
            "99.000000099.000000086.0000000 9.0000000\n");
}

// Keywords are matched regardless of case and may be shortened or lengthened ('rspe', 'rainbow'),
// while getvlt reports the table's own name.
TEST_F(ColourTable, SetvltLoadsEachTable) {
  velini();
  struct Case {
    const char *keyword, *name;
    std::array<int, 256> table;
    int color_max, foreground;
  };
  const Case cases[] = {
      {"rainbow", "RAIN", rain_table(), 255, 255},
      {"SPEC", "SPEC", spec_table(), 255, 255},
      {"grey", "GREY", grey_table(), 255, 255},
      {"RRAIN", "RRAIN", reversed(rain_table()), 255, 255},
      {"rspe", "RSPEC", reversed(spec_table()), 255, 255},
      {"RGREY", "RGREY", reversed(grey_table()), 255, 255},
  };
  for (const Case &c : cases) {
    setvlt(c.keyword);
    EXPECT_STREQ(getvlt(), c.name) << c.keyword;
    EXPECT_EQ(current_table(), c.table) << c.keyword;
    // Every full table resets the range to 0..255 and the colour-bar range to 1..254, one entry in
    // from each end.
    EXPECT_EQ(g_ivray.color_min, 0);
    EXPECT_EQ(g_ivray.color_max, c.color_max);
    EXPECT_EQ(g_ivray.cbar_color_lo, 1);
    EXPECT_EQ(g_ivray.cbar_color_hi, 254);
    EXPECT_EQ(g_ivray.cur_color, c.foreground) << c.keyword;
    int named[9];
    // The named colours held by the library must equal what named_colours_of gives for the current
    // table number.
    named_colours_of(g_ivray.color_table, named);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(g_cycles.named_colors[k], named[k]);
  }
}

// SMAL overwrites only entries 0..8 and VGA only 0..15, so the tail keeps whatever the previous
// setvlt loaded; rainbow then grey are loaded first to show this.
TEST_F(ColourTable, SmallAndVgaKeepTheEntriesAboveThem) {
  velini();
  setvlt("RAIN");
  setvlt("SMAL");
  EXPECT_STREQ(getvlt(), "SMALL");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(table_rgb()[i], pack_rgb(kSmalTable[i])) << i;
  for (int i = 9; i < 256; ++i) EXPECT_EQ(table_rgb()[i], rain_table()[i]) << i;
  EXPECT_EQ(g_ivray.color_max, 9);  // one above the last entry
  EXPECT_EQ(g_ivray.cbar_color_lo, 1);
  // The colour-bar range again leaves out the first and last entry, here 1..8 of SMAL's nine.
  EXPECT_EQ(g_ivray.cbar_color_hi, 8);
  EXPECT_EQ(g_ivray.cur_color, 1);

  setvlt("GREY");
  setvlt("vga");
  EXPECT_STREQ(getvlt(), "VGA");
  for (int i = 0; i < 16; ++i) EXPECT_EQ(table_rgb()[i], pack_rgb(kVgaTable[i])) << i;
  for (int i = 16; i < 256; ++i) EXPECT_EQ(table_rgb()[i], grey_table()[i]) << i;
  EXPECT_EQ(g_ivray.color_max, 15);
  EXPECT_EQ(g_ivray.cbar_color_lo, 1);
  EXPECT_EQ(g_ivray.cbar_color_hi, 14);
  EXPECT_EQ(g_ivray.cur_color, 15);
}

// A refused keyword leaves the table and its name untouched. After velfin, setvlt is refused on
// level with code 3, and the table stays as the run left it.
TEST_F(ColourTable, SetvltRefusals) {
  velini();
  setvlt("SPEC");
  EXPECT_EQ(warnings_of([] { setvlt("RED"); }),
            " <<<< Warning   2: Incorrect parameter in setvlt!   (RED)\n");
  EXPECT_STREQ(getvlt(), "SPEC");
  EXPECT_EQ(current_table(), spec_table());
  StdoutCapture out;
  velfin();
  out.stop();
  EXPECT_EQ(warnings_of([] { setvlt("GREY"); }),
            " <<<< Warning   3: Incorrect level in setvlt!   (   0)\n");
  EXPECT_EQ(current_table(), spec_table());
}

TEST_F(ColourTable, ColourCycleFollowsTheNamedColours) {
  velini();
  setvlt("SPEC");
  // These are the SPEC named colours from WHIT to MAGE, then back to 255, so the cycle repeats
  // every eight steps and skips BLAC.
  const int first_nine[9] = {255, 254, 154, 205, 53, 235, 103, 1, 255};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(g_cycles.color_cycle[i], first_nine[i]) << i;
  EXPECT_EQ(g_cycles.color_cycle[29], 235);  // step 30: 30 mod 8 = 6, ORAN
}

// myvlt before velini is accepted at any level and only raises user_vlt. velini then applies it
// once over the default rainbow and clears the flag, so a later setvlt gives the plain rainbow
// again.
TEST_F(ColourTable, MyvltBeforeVeliniSurvivesTheDefaultLoadOnce) {
  const float r[3] = {1.0f, 0.5f, 0.0f};
  const float g[3] = {0.0f, 0.5f, 0.2f};
  const float b[3] = {0.0f, 0.5f, 1.0f};
  StdoutCapture out;
  myvlt(r, g, b, 3);
  EXPECT_EQ(out.stop(), "");  // every level is allowed
  EXPECT_EQ(g_ivray.user_vlt, 1);
  velini();
  EXPECT_EQ(g_ivray.user_vlt, 0);
  EXPECT_EQ(table_rgb()[0], pack_rgb({255, 0, 0}));
  EXPECT_EQ(table_rgb()[1], pack_rgb({128, 128, 128}));  // 127.5 rounds up
  // 0.2 * 255 = 51 gives the green component.
  EXPECT_EQ(table_rgb()[2], pack_rgb({0, 51, 255}));
  // The rest follows the rainbow's rules all the same.
  EXPECT_STREQ(getvlt(), "RAIN");
  // The named colours still come from the rainbow's column, although entries 0..2 were replaced.
  EXPECT_EQ(g_cycles.named_colors[1], 254);
  EXPECT_EQ(g_ivray.cur_color, 255);
  setvlt("RAIN");
  EXPECT_EQ(current_table(), rain_table());
}

// A count of 0 or above 256 is printed in the warning, while a bad component gives the warning
// without a value. In every case the table must stay exactly as before.
TEST_F(ColourTable, MyvltChecksEverythingFirst) {
  velini();
  const auto before = current_table();
  struct Case {
    float bad;
    int n;
    const char *line;
  };
  const char *no_value = " <<<< Warning   2: Incorrect parameter in myvlt!\n";
  const Case cases[] = {
      {0.5f, 0, " <<<< Warning   2: Incorrect parameter in myvlt!   (   0)\n"},
      {0.5f, 257, " <<<< Warning   2: Incorrect parameter in myvlt!   ( 257)\n"},
      {1.001f, 4, no_value},
      {-0.001f, 4, no_value},
      {std::numeric_limits<float>::quiet_NaN(), 4, no_value},
  };
  for (const Case &c : cases) {
    // The bad value sits in the last entry, so an unchanged table shows that nothing was stored
    // before all entries were checked.
    float r[4] = {0.25f, 0.25f, 0.25f, c.bad};
    float g[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float b[4] = {0.75f, 0.75f, 0.75f, 0.75f};
    StdoutCapture out;
    myvlt(r, g, b, c.n);
    EXPECT_EQ(out.stop(), c.line) << c.bad << " " << c.n;
    EXPECT_EQ(current_table(), before);
  }
  EXPECT_EQ(g_ivray.user_vlt, 0);  // inside a run the table is used at once
}

TEST_F(ColourTable, SingleEntries) {
  velini();
  setind(10, 1.0f, 0.5f, 0.0f);
  float r = -1, g = -1, b = -1;
  getind(10, &r, &g, &b);
  EXPECT_EQ(r, 1.0f);
  // Components are stored as 8-bit values: 0.5 becomes 128, and getind returns 128/255, not 0.5.
  EXPECT_EQ(g, 128.0f / 255.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(warnings_of([] { setind(256, 0, 0, 0); }),
            " <<<< Warning   2: Incorrect parameter in setind!   ( 256)\n");
  EXPECT_EQ(warnings_of([] { setind(5, 0, 2, 0); }),
            " <<<< Warning   2: Incorrect parameter in setind!\n");
  // The refused setind(5, 0, 2, 0) left entry 5 as the rainbow had it.
  EXPECT_EQ(table_rgb()[5], rain_table()[5]);
  r = g = b = -1;
  StdoutCapture out;
  getind(-1, &r, &g, &b);
  EXPECT_EQ(out.stop(), " <<<< Warning   2: Incorrect parameter in getind!   (  -1)\n");
  // A refused getind leaves its outputs unwritten.
  EXPECT_EQ(r, -1.0f);
  // getrgb reads the background entry, whatever the current colour is.
  setind(0, 0.2f, 0.4f, 0.6f);
  setclr(7);
  getrgb(&r, &g, &b);
  // 0.2, 0.4 and 0.6 come back as 51, 102 and 153 over 255, after being stored as bytes.
  EXPECT_EQ(r, 51.0f / 255.0f);
  EXPECT_EQ(g, 102.0f / 255.0f);
  EXPECT_EQ(b, 153.0f / 255.0f);
}

// Without velini these four routines warn with code 3 at level 0 but still carry out the call:
// getind reads back setind's white, and getran reads back colran's 0..0.
TEST_F(ColourTable, OpenCheckersWarnAtLevelZeroAndStillWork) {
  StdoutCapture out;
  setind(3, 1.0f, 1.0f, 1.0f);
  float r = -1, g = -1, b = -1;
  getind(3, &r, &g, &b);
  colran(0, 0);
  int lo = -1, hi = -1;
  getran(&lo, &hi);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in setind!   (   0)\n"
            " <<<< Warning   3: Incorrect level in getind!   (   0)\n"
            " <<<< Warning   3: Incorrect level in colran!   (   0)\n"
            " <<<< Warning   3: Incorrect level in getran!   (   0)\n");
  EXPECT_EQ(r, 1.0f);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
}

// setrgb picks the entry nearest to the given colour among the current table's entries, only the
// nine for SMAL. Components just past 0 or 1 are tolerated.
TEST_F(ColourTable, SetrgbPicksTheNearestEntry) {
  velini();
  struct Case {
    const char *table;
    float r, g, b;
    int index;
  };
  const Case cases[] = {
      {"RAIN", 1, 1, 1, 255},       {"RAIN", 0, 0, 0, 0},          {"RAIN", 1, 0, 0, 254},
      {"RAIN", 0, 1, 0, 138},       {"SMAL", 1, 1, 1, 1},          {"SMAL", 1, 0.3f, 0, 6},
      {"VGA", 0.33f, 0.33f, 1, 9},  {"GREY", 0.5f, 0.5f, 0.5f, 128}, {"RGRE", 1.001f, 1, 1, 0},
      {"GREY", -0.001f, 0, 0, 0},
  };
  for (const Case &c : cases) {
    setvlt(c.table);
    setrgb(c.r, c.g, c.b);
    EXPECT_EQ(g_ivray.cur_color, c.index) << c.table << " " << c.r << " " << c.g << " " << c.b;
  }
}

TEST_F(ColourTable, SetrgbTiesAndLimits) {
  velini();
  // Entry 40 is set before entry 30, so a result of 30 cannot come from write order.
  setind(40, 0.2f, 0.2f, 0.2f);
  setind(30, 0.2f, 0.2f, 0.2f);
  setrgb(0.2f, 0.2f, 0.2f);
  EXPECT_EQ(g_ivray.cur_color, 30);  // the lower of equal distances
  setvlt("SMAL");
  setind(100, 0.2f, 0.2f, 0.2f);
  setrgb(0.2f, 0.2f, 0.2f);
  EXPECT_EQ(g_ivray.cur_color, 0);  // SMAL searches its nine entries only
  EXPECT_EQ(warnings_of([] { setrgb(1.002f, 0, 0); }),
            " <<<< Warning   2: Incorrect parameter in setrgb!\n");
  EXPECT_EQ(warnings_of([] { setrgb(0, std::nanf(""), 0); }),
            " <<<< Warning   2: Incorrect parameter in setrgb!\n");
  // The two refused calls kept the cur_color left by the last successful setrgb.
  EXPECT_EQ(g_ivray.cur_color, 0);
}

// revscr swaps entries 0 and 255 of a full table, but entries 0 and 1 for SMAL; calling it a
// second time undoes the first.
TEST_F(ColourTable, RevscrSwapsBackgroundAndForeground) {
  velini();
  revscr();
  EXPECT_EQ(table_rgb()[0], rain_table()[255]);
  EXPECT_EQ(table_rgb()[255], rain_table()[0]);
  revscr();
  EXPECT_EQ(current_table(), rain_table());
  setvlt("SMAL");
  revscr();
  EXPECT_EQ(table_rgb()[0], pack_rgb({255, 255, 255}));
  EXPECT_EQ(table_rgb()[1], pack_rgb({0, 0, 0}));
}

// color accepts longer and lower-case names ('orange', 'gree'), and resolves them through the
// current table's named colours. FORE gives the table's foreground. setclr(3) first means that
// each checked value must come from color.
TEST_F(ColourTable, NamedColours) {
  velini();
  struct Case {
    const char *table, *name;
    int index;
  };
  const Case cases[] = {
      {"RAIN", "RED", 254},   {"RAIN", "gree", 138}, {"RAIN", "BLAC", 0},    {"RAIN", "FORE", 255},
      {"RRAI", "RED", 1},     {"RRAI", "WHIT", 255}, {"SMAL", "FORE", 1},    {"SMAL", "BLAC", 1},
      {"VGA", "orange", 12},  {"VGA", "FORE", 15},   {"RGRE", "MAGE", 145},  {"SPEC", "CYAN", 103},
  };
  for (const Case &c : cases) {
    setvlt(c.table);
    setclr(3);
    color(c.name);
    EXPECT_EQ(g_ivray.cur_color, c.index) << c.table << " " << c.name;
  }
  EXPECT_EQ(warnings_of([] { color("PINK"); }),
            " <<<< Warning   2: Incorrect parameter in color!   (PINK)\n");
  // The refused name leaves cur_color at SPEC's CYAN, 103, from the last case.
  EXPECT_EQ(g_ivray.cur_color, 103);
}

TEST_F(ColourTable, ColourRange) {
  velini();
  int lo = 0, hi = 0;
  getran(&lo, &hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 254);
  colran(200, 10);  // a descending range is accepted
  getran(&lo, &hi);
  EXPECT_EQ(lo, 200);
  EXPECT_EQ(hi, 10);
  EXPECT_EQ(warnings_of([] { colran(-1, 256); }),
            " <<<< Warning   2: Incorrect parameter in colran!   (  -1)\n"
            " <<<< Warning   2: Incorrect parameter in colran!   ( 256)\n");
  EXPECT_EQ(warnings_of([] { colran(5, 300); }),
            " <<<< Warning   2: Incorrect parameter in colran!   ( 300)\n");
  // One bad bound rejects the whole call, as the unchanged 200..10 shows, and each bad bound gets
  // its own warning line.
  getran(&lo, &hi);
  EXPECT_EQ(lo, 200);
  EXPECT_EQ(hi, 10);
  setvlt("SMAL");
  EXPECT_EQ(warnings_of([] { colran(0, 9); }), "");  // 9 is in the SMAL range
  // Under SMAL the upper limit is 9, so 10 is refused and the accepted 0..9 remains.
  EXPECT_EQ(warnings_of([] { colran(1, 10); }),
            " <<<< Warning   2: Incorrect parameter in colran!   (  10)\n");
  getran(&lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 9);
}

}  // namespace

namespace {

// Device-dependent rules: white paper on PostScript, the reversed screen,
// the Kyocera printer's single table.
class ColourDevices : public VelkorTest {};

// Black-and-white PostScript starts on the reversed grey table, so entry 0 is white paper and
// foreground 255 is black. FORE follows whichever grey table is loaded: 255 on RGREY, 0 on GREY.
// SMAL gets its first two entries swapped.
TEST_F(ColourDevices, BlackAndWhitePostScriptDrawsBlackOnWhite) {
  metafl("POST");
  velini();
  EXPECT_STREQ(getvlt(), "RGREY");
  EXPECT_EQ(table_rgb()[0], pack_rgb({255, 255, 255}));
  EXPECT_EQ(g_ivray.cur_color, 255);  // black after the reversal
  color("FORE");
  EXPECT_EQ(g_ivray.cur_color, 255);
  setvlt("GREY");
  EXPECT_EQ(g_ivray.cur_color, 0);
  setclr(9);
  color("FORE");
  EXPECT_EQ(g_ivray.cur_color, 0);
  setvlt("SMAL");  // white paper: the first two entries swapped
  EXPECT_EQ(table_rgb()[0], pack_rgb({255, 255, 255}));
  EXPECT_EQ(table_rgb()[1], pack_rgb({0, 0, 0}));
  EXPECT_EQ(g_ivray.cur_color, 1);
  StdoutCapture out;
  velfin();
  out.stop();
}

// scrmod('REVE') before velini swaps rainbow entries 0 and 255 on colour PostScript, keeps the
// already reversed grey on black-and-white PostScript, and leaves GKSK's rainbow as it is.
TEST_F(ColourDevices, ReversedScreenSwapsBackgroundWhereTheDeviceHasOne) {
  std::array<int, 256> swapped_rain = rain_table();
  std::swap(swapped_rain[0], swapped_rain[255]);
  struct Case {
    const char *keyword;
    std::array<int, 256> table;
  };
  const Case cases[] = {
      {"PSCL", swapped_rain},              // colour PostScript: black paper
      {"POST", reversed(grey_table())},    // white paper already
      {"GKSK", rain_table()},
  };
  for (const Case &c : cases) {
    metafl(c.keyword);
    scrmod("REVE");
    velini();
    EXPECT_EQ(current_table(), c.table) << c.keyword;
    StdoutCapture out;
    velfin();
    out.stop();
  }
}

// Each colour change writes the chosen entry's RGB, so the red command must appear after the
// default white one in the output file.
TEST_F(ColourDevices, SetrgbOnColourPostScriptWritesTheEntrysComponents) {
  metafl("PSCL");
  velini();
  setrgb(1.0f, 0.0f, 0.0f);  // entry 254 of the rainbow
  EXPECT_EQ(g_ivray.cur_color, 254);
  StdoutCapture out;
  velfin();
  out.stop();
  // The colour command is "%3d %3d %3d f "; the PostScript token buffer
  // drops the padding blanks.
  const std::string ps = veltest::read_file("velkor.psc");
  const size_t fore = ps.find("255 255 255 f ");  // the default colour, 255
  // Searching from just past the white command forces the red match to come later in the file.
  const size_t red = ps.find("255 0 0 f ", fore == std::string::npos ? 0 : fore + 1);
  ASSERT_NE(fore, std::string::npos) << ps;
  ASSERT_NE(red, std::string::npos) << ps;
  EXPECT_LT(fore, red);
}

// This device has no table but SMALL: setvlt('RAIN') changes nothing, and the range and foreground
// stay those of SMALL.
TEST_F(ColourDevices, KyoceraHasOnlyTheSmallTable) {
  metafl("KYOC");
  velini();
  EXPECT_STREQ(getvlt(), "SMALL");
  setvlt("RAIN");
  EXPECT_STREQ(getvlt(), "SMALL");
  EXPECT_EQ(g_ivray.color_max, 9);
  EXPECT_EQ(g_ivray.cur_color, 1);
  StdoutCapture out;
  velfin();
  out.stop();
}

}  // namespace
