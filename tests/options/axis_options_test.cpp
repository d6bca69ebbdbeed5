// Options of the axis system: levels, range and keyword checks with their
// warning texts, per-axis selectors, the clipping window and the getters.
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "core/records.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::OpenedTest;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class AxisOptions : public OpenedTest {};
class AxisOptionsClosed : public VelkorTest {};

// The warning line of warning n, alone or with the integer or text that
// follows it.
std::string warn(int n, const char *routine) {
  // Indexed by the warning number: only 2 and 3 have a text here, and 25 takes its own text on the
  // next line.
  static const char *const texts[] = {"", "", "Incorrect parameter", "Incorrect level"};
  char head[32];
  // The %3d field pads the number, so warning 2 gives " <<<< Warning   2: ", which is the form the
  // literal warning lines in the other option tests spell out.
  std::snprintf(head, sizeof head, " <<<< Warning %3d: ", n);
  const char *text = n == 25 ? "Minimum equal maximum (added -1 and +1)" : texts[n];
  // For example, warn(2, "ticks") gives " <<<< Warning   2: Incorrect parameter in ticks!\n".
  return head + std::string(text) + " in " + routine + "!\n";
}

// Drops the newline of the plain line and adds three spaces and the value in parentheses, e.g.
// warn(2, "axspos", "  -5") ends in "in axspos!   (  -5)\n". The value arrives already formatted,
// either through num or as a literal padded to the width the library prints.
std::string warn(int n, const char *routine, const std::string &value) {
  std::string s = warn(n, routine);
  s.pop_back();
  return s + "   (" + value + ")\n";
}

// Pads to four places like the value field of a warning: 0 becomes "   0" and -5 becomes "  -5",
// while 10001 stays "10001" because %4d only sets a minimum width.
std::string num(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d", v);
  return buf;
}

// One step of a table-driven test. The warnings are compared exactly, so an empty string means the
// call must print nothing at all.
struct Case {
  const char *what;
  std::function<void()> call;
  std::string warnings;                 // printed by the call
  std::function<std::string()> fields;  // the fields it may change, afterwards
  std::string want;
};

// Joins the values with a trailing space: ints({1, 2}) is "1 2 ". Comparing such strings shows
// every value of a group in a failure message, not just the first one that differs.
std::string ints(std::initializer_list<int> v) {
  std::string s;
  for (int i : v) s += std::to_string(i) + " ";
  return s;
}

// The cases run in order with no reset between them, so each expected state includes the effect of
// every earlier case; inserting or reordering cases changes the later expectations. The capture
// starts before the call and stops before the fields are read.
void run_cases(const Case *cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Case &c = cases[i];
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.warnings) << c.what;
    EXPECT_EQ(c.fields(), c.want) << c.what;
  }
}

// A reference, so each helper reads the values current at the time it is called.
const VelIvray &iv = g_ivray;

// Order: position x and y, origin of the axis system x and y, placement mode, axis lengths x, y,
// z, and the origin from origin().
std::string placement() {
  return ints({iv.axis_pos_x, iv.axis_pos_y, iv.axis_org_x, iv.axis_org_y, iv.axis_pos_mode,
               iv.axis_len_x, iv.axis_len_y, iv.axis_len_z, iv.origin_x, iv.origin_y});
}

// Placement and size of the next axis system: each case starts from the
// state the one before it left.
TEST_F(AxisOptions, PlacementAndSize) {
  // The state before any call: position 494, 1799 and lengths 1980, 1400, 1400.
  EXPECT_EQ(placement(), ints({494, 1799, 0, 0, 0, 1980, 1400, 1400, 0, 0}));
  // axspos(-5, -7) reports only -5, because its check stops at the first bad value, while axsorg
  // reports both. axsorg sets the placement mode to 1, and axspos sets it back to 0. axslen
  // accepts 2969 x 2099 but refuses 1 and 2970. ax3len still stores Z = 500 when its axslen part
  // warns, but a bad Z stores nothing at all. origin accepts even INT_MAX.
  const Case cases[] = {
      {"axspos", [] { axspos(100, 2099); }, "", placement,
       ints({100, 2099, 0, 0, 0, 1980, 1400, 1400, 0, 0})},
      {"axspos stops at the first bad value", [] { axspos(-5, -7); }, warn(2, "axspos", "  -5"),
       placement, ints({100, 2099, 0, 0, 0, 1980, 1400, 1400, 0, 0})},
      {"axspos y off the page", [] { axspos(5, 2100); }, warn(2, "axspos", "2100"), placement,
       ints({100, 2099, 0, 0, 0, 1980, 1400, 1400, 0, 0})},
      {"axsorg reports both", [] { axsorg(-5, -7); },
       warn(2, "axsorg", "  -5") + warn(2, "axsorg", "  -7"), placement,
       ints({100, 2099, 0, 0, 0, 1980, 1400, 1400, 0, 0})},
      {"axsorg", [] { axsorg(2969, 0); }, "", placement,
       ints({100, 2099, 2969, 0, 1, 1980, 1400, 1400, 0, 0})},
      {"axspos places by the corner again", [] { axspos(0, 0); }, "", placement,
       ints({0, 0, 2969, 0, 0, 1980, 1400, 1400, 0, 0})},
      {"axslen too short", [] { axslen(1, 1000); }, warn(2, "axslen", "   1"), placement,
       ints({0, 0, 2969, 0, 0, 1980, 1400, 1400, 0, 0})},
      {"axslen wider than the page", [] { axslen(2970, 1000); }, warn(2, "axslen", "2970"),
       placement, ints({0, 0, 2969, 0, 0, 1980, 1400, 1400, 0, 0})},
      {"axslen the whole page", [] { axslen(2969, 2099); }, "", placement,
       ints({0, 0, 2969, 0, 0, 2969, 2099, 1400, 0, 0})},
      {"ax3len keeps Z when axslen refuses", [] { ax3len(1, 1000, 500); },
       warn(2, "axslen", "   1"), placement, ints({0, 0, 2969, 0, 0, 2969, 2099, 500, 0, 0})},
      {"ax3len bad Z stores nothing", [] { ax3len(100, 100, 2100); }, warn(2, "ax3len", "2100"),
       placement, ints({0, 0, 2969, 0, 0, 2969, 2099, 500, 0, 0})},
      {"ax3len", [] { ax3len(300, 200, 100); }, "", placement,
       ints({0, 0, 2969, 0, 0, 300, 200, 100, 0, 0})},
      {"origin takes any value", [] { origin(-40, 2147483647); }, "", placement,
       ints({0, 0, 2969, 0, 0, 300, 200, 100, -40, 2147483647})},
  };
  run_cases(cases, std::size(cases));
  int nx = 0, ny = 0, nz = 0;
  // Gives the position left by the axspos(0, 0) case.
  getpos(&nx, &ny);
  EXPECT_EQ(ints({nx, ny}), ints({0, 0}));
  getlen(&nx, &ny, &nz);
  EXPECT_EQ(ints({nx, ny, nz}), ints({300, 200, 100}));
  getor(&nx, &ny);
  EXPECT_EQ(ints({nx, ny}), ints({-40, 2147483647}));
  getlen(nullptr, nullptr, nullptr);  // no place to write to: nothing happens
}

// Order: bottom, left, top, right.
std::string sides() {
  const VelControl &c = g_control;
  return ints({c.grf_side_bot, c.grf_side_left, c.grf_side_top, c.grf_side_right});
}

// Five groups of x, y, z: ticks, axis line, axis ends, tick position and axis scaling.
std::string per_axis() {
  return ints({iv.ticks_x, iv.ticks_y, iv.ticks_z, iv.axis_line_x, iv.axis_line_y,
               iv.axis_line_z, iv.axends_x, iv.axends_y, iv.axends_z, iv.tick_pos_x,
               iv.tick_pos_y, iv.tick_pos_z, iv.axis_scale_x, iv.axis_scale_y, iv.axis_scale_z});
}

// Four parts for each axis, with the axes separated by "| ". A colour of -1 stands for the current
// colour.
std::string colours() {
  const VelControl &c = g_control;
  std::string s;
  // Each element points to the four-entry array of one axis, in the order X, Y, Z.
  for (const int(*a)[4] : {&c.axclr_x, &c.axclr_y, &c.axclr_z})
    s += ints({(*a)[0], (*a)[1], (*a)[2], (*a)[3]}) + "| ";
  return s;
}

// Order: centring, axis style, ax2grf, nograf, frame, grace, log ticks, major and minor tick
// length.
std::string singles() {
  return ints({iv.center_mode, iv.axis_style, iv.ax2grf_on, iv.no_graf_axes, iv.frame_thick,
               iv.grace_margin, iv.log_ticks, iv.tick_len_major, iv.tick_len_minor});
}

// Sides, per-axis selectors, single options: each case starts from the
// state the one before it left.
TEST_F(AxisOptions, StyleSidesTicksAndColours) {
  const Case cases[] = {
      {"setgrf one bad side", [] { setgrf("NAME", "bad", "TICK", "LINE"); },
       warn(2, "setgrf", "bad"), sides, ints({4, 4, 2, 1})},
      {"setgrf lower case", [] { setgrf("none", "labels", "name", "Tick"); }, "", sides,
       ints({0, 3, 4, 2})},
      {"ticks xz", [] { ticks(3, "xz"); }, "", per_axis,
       ints({3, 2, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"ticks Q sets nothing", [] { ticks(7, "Q"); }, "", per_axis,
       ints({3, 2, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"ticks 1001", [] { ticks(1001, "X"); }, warn(2, "ticks", "1001"), per_axis,
       ints({3, 2, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"ticks 0 on Y", [] { ticks(0, "-y"); }, "", per_axis,
       ints({3, 0, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"noline looks at three characters", [] { noline("aaZy"); }, "", per_axis,
       ints({3, 0, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"axends LAST", [] { axends("last", "YX"); }, "", per_axis,
       ints({3, 0, 3, 1, 1, 0, 6, 6, 0, 0, 0, 0, 0, 0, 0})},
      {"axends bad", [] { axends("BOTH", "Z"); }, warn(2, "axends", "BOTH"), per_axis,
       ints({3, 0, 3, 1, 1, 0, 6, 6, 0, 0, 0, 0, 0, 0, 0})},
      {"ticpos CENT", [] { ticpos("CENTER", "z"); }, "", per_axis,
       ints({3, 0, 3, 1, 1, 0, 6, 6, 0, 0, 0, 2, 0, 0, 0})},
      {"ticpos bad", [] { ticpos("IN", "x"); }, warn(2, "ticpos", "IN"), per_axis,
       ints({3, 0, 3, 1, 1, 0, 6, 6, 0, 0, 0, 2, 0, 0, 0})},
      {"axsscl log", [] { axsscl("logarithmic", "XY"); }, "", per_axis,
       ints({3, 0, 3, 1, 1, 0, 6, 6, 0, 0, 0, 2, 1, 1, 0})},
      {"scale lin", [] { scale("LIN", "x"); }, "", per_axis,
       ints({3, 0, 3, 1, 1, 0, 6, 6, 0, 0, 0, 2, 0, 1, 0})},
      {"scale names axsscl", [] { scale("ln", "x"); }, warn(2, "axsscl", "ln"), per_axis,
       ints({3, 0, 3, 1, 1, 0, 6, 6, 0, 0, 0, 2, 0, 1, 0})},
      {"axclrs one part", [] { axclrs(5, "TICK", "XZ"); }, "", colours,
       "-1 5 -1 -1 | -1 -1 -1 -1 | -1 5 -1 -1 | "},
      {"axclrs ALL", [] { axclrs(255, "ALL", "Y"); }, "", colours,
       "-1 5 -1 -1 | 255 255 255 255 | -1 5 -1 -1 | "},
      {"axclrs keyword before colour", [] { axclrs(256, "PART", "X"); },
       warn(2, "axclrs", "PART"), colours, "-1 5 -1 -1 | 255 255 255 255 | -1 5 -1 -1 | "},
      {"axclrs colour range", [] { axclrs(-2, "NAME", "X"); }, warn(2, "axclrs", "  -2"),
       colours, "-1 5 -1 -1 | 255 255 255 255 | -1 5 -1 -1 | "},
      {"axclrs back to the current colour", [] { axclrs(-1, "name", "xyz"); }, "", colours,
       "-1 5 -1 -1 | 255 255 255 -1 | -1 5 -1 -1 | "},
      {"center", [] { center(); }, "", singles, ints({1, 0, 0, 0, 1, -1, 0, 24, 16})},
      {"axstyp", [] { axstyp("CROSSED"); }, "", singles, ints({1, 1, 0, 0, 1, -1, 0, 24, 16})},
      {"axstyp bad", [] { axstyp("PLAIN"); }, warn(2, "axstyp", "PLAIN"), singles,
       ints({1, 1, 0, 0, 1, -1, 0, 24, 16})},
      {"ax2grf nograf", [] { ax2grf(), nograf(); }, "", singles,
       ints({1, 1, 1, 1, 1, -1, 0, 24, 16})},
      {"frame grace", [] { frame(-3), grace(7); }, "", singles,
       ints({1, 1, 1, 1, -3, 7, 0, 24, 16})},
      {"logtic", [] { logtic("FULL"); }, "", singles, ints({1, 1, 1, 1, -3, 7, 1, 24, 16})},
      {"logtic bad", [] { logtic("NONE"); }, warn(2, "logtic", "NONE"), singles,
       ints({1, 1, 1, 1, -3, 7, 1, 24, 16})},
      {"ticlen", [] { ticlen(10000, 1); }, "", singles,
       ints({1, 1, 1, 1, -3, 7, 1, 10000, 1})},
      {"ticlen reports both", [] { ticlen(0, 10001); },
       warn(2, "ticlen", "   0") + warn(2, "ticlen", "10001"), singles,
       ints({1, 1, 1, 1, -3, 7, 1, 10000, 1})},
      {"ticlen one bad", [] { ticlen(30, 0); }, warn(2, "ticlen", "   0"), singles,
       ints({1, 1, 1, 1, -3, 7, 1, 10000, 1})},
  };
  run_cases(cases, std::size(cases));
  int a = 0, b = 0, c = 0;
  // Gives the tick counts of the per_axis group, 3 0 3.
  gettic(&a, &b, &c);
  EXPECT_EQ(ints({a, b, c}), ints({3, 0, 3}));
  getscl(&a, &b, &c);
  EXPECT_EQ(ints({a, b, c}), ints({0, 1, 0}));
  gettcl(&a, &b);
  EXPECT_EQ(ints({a, b}), ints({10000, 1}));
  // getgrc gives the grace value, and getaxc the centring state, 1 for requested.
  EXPECT_EQ(getgrc(), 7);
  EXPECT_EQ(getaxc(), 1);
}

// A centring request stays until graf has carried it out; then it stays
// done until reset.
TEST_F(AxisOptions, CentringIsRequestedOnce) {
  center();
  // A second request leaves the state at 1.
  center();
  EXPECT_EQ(getaxc(), 1);
  // nograf comes before graf here, as in the other tests that open an axis system.
  nograf();
  graf(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
  endgrf();
  // State 2 means graf has carried the centring out; a new center() no longer changes it.
  EXPECT_EQ(getaxc(), 2);
  center();
  EXPECT_EQ(getaxc(), 2);
  // Only reset("CENT") brings the state back to 0.
  reset("CENT");
  EXPECT_EQ(getaxc(), 0);
}

// For each axis, the set flag, the minimum and the maximum. %g prints 4 and 8.5 without trailing
// zeros, which is what the expected strings rely on.
std::string ranges() {
  const VelScales &s = g_scales;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%d %g %g | %d %g %g | %d %g %g", s.scl_set_x, s.scl_min_x,
                s.scl_max_x, s.scl_set_y, s.scl_min_y, s.scl_max_y, s.scl_set_z, s.scl_min_z,
                s.scl_max_z);
  return buf;
}

TEST_F(AxisOptions, DataRangesAndNegativeLogValues) {
  static const float fives[] = {5.f, 5.f, 5.f};
  static const float data[] = {3.f, -2.f, std::numeric_limits<float>::quiet_NaN(), 8.5f};
  // Five equal values widen to 4 to 6 with warning 25. The selector "zy" sets Y and Z, and the NaN
  // is skipped when taking -2 to 8.5. "yreset" clears only the Y flag and keeps its limits.
  // "XAXIS" counts as X alone, and the single value 8.5 widens to 7.5 to 9.5. A NaN alone or a
  // null array gives warning 2 without a value, a count of 0 reports that 0, and "res" clears
  // every flag.
  const Case cases[] = {
      {"equal values widen", [] { setscl(fives, 3, "X"); },
       warn(25, "setscl"), ranges, "1 4 6 | 0 0 0 | 0 0 0"},
      {"letters of the selector", [] { setscl(data, 4, "zy"); }, "", ranges,
       "1 4 6 | 1 -2 8.5 | 1 -2 8.5"},
      {"one reset key", [] { setscl(data, 0, "yreset"); }, "", ranges,
       "1 4 6 | 0 -2 8.5 | 1 -2 8.5"},
      {"XAX is X alone", [] { setscl(data + 3, 1, "XAXIS"); }, warn(25, "setscl"), ranges,
       "1 7.5 9.5 | 0 -2 8.5 | 1 -2 8.5"},
      {"no finite value", [] { setscl(data + 2, 1, "X"); }, warn(2, "setscl"), ranges,
       "1 7.5 9.5 | 0 -2 8.5 | 1 -2 8.5"},
      {"no value", [] { setscl(nullptr, 0, "X"); }, warn(2, "setscl", "   0"), ranges,
       "1 7.5 9.5 | 0 -2 8.5 | 1 -2 8.5"},
      {"no array", [] { setscl(nullptr, 3, "X"); }, warn(2, "setscl"), ranges,
       "1 7.5 9.5 | 0 -2 8.5 | 1 -2 8.5"},
      {"RES", [] { setscl(nullptr, 0, "res"); }, "", ranges, "0 7.5 9.5 | 0 -2 8.5 | 0 -2 8.5"},
  };
  run_cases(cases, std::size(cases));

  // Zero, a negative value, infinity and NaN are each refused with a warning that has no value,
  // and neg_log stays 0.
  StdoutCapture out;
  neglog(0.0f);
  neglog(-1.0f);
  neglog(std::numeric_limits<float>::infinity());
  neglog(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(out.stop(), warn(2, "neglog") + warn(2, "neglog") + warn(2, "neglog") +
                            warn(2, "neglog"));
  EXPECT_EQ(g_ivray.neg_log, 0);
  // A positive finite value switches the mode on; 0.001 stores -3, its base-10 logarithm.
  neglog(0.001f);
  EXPECT_EQ(g_ivray.neg_log, 1);
  EXPECT_NEAR(g_xvray.neglog_exp, -3.0f, 1e-6);
}

// The routines that place the next axis system refuse inside an open one
// and store nothing; the other options store with the warning.
TEST_F(AxisOptions, InsideAnAxisSystem) {
  // Inside graf the level is 2, which num(2) supplies to each warning below.
  nograf();
  graf(0.f, 10.f, 0.f, 5.f, 0.f, 10.f, 0.f, 5.f);
  // Snapshot used to show that none of the refused calls stores anything.
  const std::string before = placement() + sides() + ranges();
  static const float data[] = {1.f, 2.f};
  StdoutCapture out;
  axspos(10, 10);
  axsorg(10, 10);
  axslen(10, 10);
  ax3len(10, 10, 10);
  origin(10, 10);
  setgrf("NONE", "NONE", "NONE", "NONE");
  setscl(data, 2, "XYZ");
  const std::string lvl = num(2);
  EXPECT_EQ(out.stop(), warn(3, "axspos", lvl) + warn(3, "axsorg", lvl) +
                            warn(3, "axslen", lvl) + warn(3, "ax3len", lvl) +
                            warn(3, "origin", lvl) + warn(3, "setgrf", lvl) +
                            warn(3, "setscl", lvl));
  EXPECT_EQ(placement() + sides() + ranges(), before);
  ticks(4, "X");  // for the next axis system, without a warning
  EXPECT_EQ(g_ivray.ticks_x, 4);
  endgrf();
  // After endgrf the placement routines accept values again.
  axspos(10, 1000);
  EXPECT_EQ(g_ivray.axis_pos_x, 10);
}

// The scaling of the current axis system, by axis.
TEST_F(AxisOptions, CurrentScaling) {
  float v[4] = {-1.f, -1.f, -1.f, -1.f};
  StdoutCapture out;
  getgrf(&v[0], &v[1], &v[2], &v[3], "X");  // no axis system yet
  // Before any axis system the level reported is 1, and v keeps its -1 values.
  EXPECT_EQ(out.stop(), warn(3, "getgrf", num(1)));
  EXPECT_EQ(v[0], -1.f);

  axspos(100, 1500);
  // The axis lengths 1001 x 801 are in points, so each axis spans 1000 and 800 steps from its
  // first point.
  axslen(1001, 801);
  nograf();
  graf(-2.f, 8.f, -2.f, 2.5f, 100.f, 0.f, 100.f, -25.f);
  // X runs from -2 to 8 over 1001 points starting at 100, so -2 lands at 100 and 8 at 100 + 1000 =
  // 1100. Y runs from 100 down to 0 and is drawn upward from 1500, so 100 lands at 1500 and 0 at
  // 1500 - 800 = 700.
  EXPECT_EQ(nxposn(-2.f), 100);  // graf takes the placement and size
  EXPECT_EQ(nxposn(8.f), 1100);
  EXPECT_EQ(nyposn(100.f), 1500);
  EXPECT_EQ(nyposn(0.f), 700);
  getgrf(&v[0], &v[1], &v[2], &v[3], "x");
  // The step 2.5 is multiplied by 10 so that the integer comparison keeps its fraction.
  EXPECT_EQ(ints({int(v[0]), int(v[1]), int(v[2]), int(v[3] * 10)}), ints({-2, 8, -2, 25}));
  getgrf(&v[0], &v[1], &v[2], &v[3], "Yaxis");
  EXPECT_EQ(ints({int(v[0]), int(v[1]), int(v[2]), int(v[3])}), ints({100, 0, 100, -25}));

  StdoutCapture more;
  // In a 2-D system "Z" is refused with the level (2), "W" and "" as bad parameters, and the call
  // with all null pointers without a value. None of them writes v, so v[0] still holds 100 from
  // the Y query.
  getgrf(&v[0], &v[1], &v[2], &v[3], "Z");
  getgrf(&v[0], &v[1], &v[2], &v[3], "W");
  getgrf(&v[0], &v[1], &v[2], &v[3], "");
  getgrf(nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(more.stop(), warn(3, "getgrf", num(2)) + warn(2, "getgrf", "W") +
                             warn(2, "getgrf", "") + warn(2, "getgrf"));
  EXPECT_EQ(int(v[0]), 100);
  endgrf();
}

// Inside a 3-D axis system the scaling asked for is the one of that system,
// also when a 2-D system was open before; a colour system gives its own.
TEST_F(AxisOptions, CurrentScalingOfThreeDimensionalAndColourSystems) {
  // Multiplying by 10 keeps steps such as 0.5 and 2.5 exact in the integer comparison.
  auto scaling = [](const char *axis) {
    float v[4] = {-9.f, -9.f, -9.f, -9.f};
    getgrf(&v[0], &v[1], &v[2], &v[3], axis);
    return ints({int(v[0] * 10), int(v[1] * 10), int(v[2] * 10), int(v[3] * 10)});
  };
  nograf();
  graf(0.f, 4.f, 0.f, 1.f, 10.f, 50.f, 10.f, 10.f);
  endgrf();
  // Opened right after a 2-D system closes; the queries must give the four values of each graf3d
  // axis, not those of the earlier graf.
  graf3d(-1.f, 1.f, -1.f, 0.5f, 0.f, 20.f, 0.f, 5.f, 100.f, 200.f, 100.f, 25.f);
  EXPECT_EQ(scaling("X"), ints({-10, 10, -10, 5}));
  EXPECT_EQ(scaling("y"), ints({0, 200, 0, 50}));
  EXPECT_EQ(scaling("Z"), ints({1000, 2000, 1000, 250}));
  endgrf();
  // In graf3 the Z query gives the third range, -5 to 5 with step 2.5.
  graf3(0.f, 4.f, 0.f, 1.f, 10.f, 50.f, 10.f, 10.f, -5.f, 5.f, -5.f, 2.5f);
  EXPECT_EQ(scaling("X"), ints({0, 40, 0, 10}));
  EXPECT_EQ(scaling("Y"), ints({100, 500, 100, 100}));
  EXPECT_EQ(scaling("z"), ints({-50, 50, -50, 25}));
  endgrf();
}

std::string window_now() {
  // The -9 values would show up in the result if getclp left a value unwritten.
  int nx = -9, ny = -9, nw = -9, nh = -9;
  getclp(&nx, &ny, &nw, &nh);
  return ints({iv.clip_mode, iv.clip_circle, nx, ny, nw, nh});
}

// clpwin and clpbor: each case starts from the state the one before it left.
TEST_F(AxisOptions, ClippingWindow) {
  // The default window is the whole page, 2970 x 2100, in mode 0; clpwin switches to mode 1. A
  // height one row past the page and a corner plus size beyond INT_MAX both warn without a value
  // and store nothing. The negative corner reports -8, and the empty size reports -4.
  // clpbor("xyz") warns and leaves mode 0 while keeping the stored window, and "page" restores the
  // full page.
  const Case cases[] = {
      {"the page by default", [] {}, "", window_now, ints({0, 0, 0, 0, 2970, 2100})},
      {"clpwin the whole page", [] { clpwin(0, 0, 2970, 2100); }, "", window_now,
       ints({1, 0, 0, 0, 2970, 2100})},
      {"clpwin one row too high", [] { clpwin(0, 0, 2970, 2101); }, warn(2, "clpwin"),
       window_now, ints({1, 0, 0, 0, 2970, 2100})},
      {"clpwin", [] { clpwin(10, 20, 30, 40); }, "", window_now, ints({1, 0, 10, 20, 30, 40})},
      {"clpwin negative corner", [] { clpwin(-3, -8, 5, 5); }, warn(2, "clpwin", "  -8"),
       window_now, ints({1, 0, 10, 20, 30, 40})},
      {"clpwin empty size", [] { clpwin(1, 1, 0, -4); }, warn(2, "clpwin", "  -4"), window_now,
       ints({1, 0, 10, 20, 30, 40})},
      {"clpwin no overflow", [] { clpwin(2147483647, 0, 2147483647, 1); }, warn(2, "clpwin"),
       window_now, ints({1, 0, 10, 20, 30, 40})},
      {"clpbor no keyword", [] { clpbor(nullptr); }, warn(2, "clpbor"), window_now,
       ints({1, 0, 10, 20, 30, 40})},
      {"clpbor bad keyword", [] { clpbor("xyz"); }, warn(2, "clpbor", "xyz"), window_now,
       ints({0, 0, 10, 20, 30, 40})},
      {"clpbor PAGE", [] { clpbor("page"); }, "", window_now, ints({0, 0, 0, 0, 2970, 2100})},
  };
  run_cases(cases, std::size(cases));

  // Output during velfin is captured and dropped, so it does not enter the comparison below.
  clpwin(10, 20, 30, 40);
  {
    StdoutCapture quiet;
    velfin();
  }
  StdoutCapture out;
  clpwin(1, 2, 3, 4);  // level 0: refused
  EXPECT_EQ(out.stop(), warn(3, "clpwin", num(0)));
  // The stored corners are inclusive: y2 = 20 + 40 - 1 = 59.
  EXPECT_EQ(ints({iv.clip_mode, iv.clip_x1, iv.clip_y2}), ints({1, 10, 59}));
}

// clpbor("AXIS") holds the axis rectangle until endgrf, also when it is
// given twice or a clipping window replaces it.
TEST_F(AxisOptions, AxisClippingEndsWithItsAxisSystem) {
  // Variant 0 sets AXIS once, variant 1 sets it twice, and variant 2 replaces it with a clpwin
  // window.
  for (int variant = 0; variant < 3; ++variant) {
    // With grace 0 the window equals the axis rectangle: x 494 and y 1799 - 1400 + 1 = 400, size
    // 1980 x 1400.
    grace(0);
    nograf();
    graf(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
    clpbor("AXIS");
    EXPECT_EQ(window_now(), ints({2, 0, 494, 400, 1980, 1400})) << variant;
    if (variant == 1) clpbor("AXIS");
    if (variant == 2) clpwin(5, 5, 10, 10);
    endgrf();
    // After endgrf the clpwin window of variant 2 stays, while the axis window of the others falls
    // back to the page.
    const std::string want = variant == 2 ? ints({1, 0, 5, 5, 10, 10}) : ints({0, 0, 0, 0, 2970, 2100});
    EXPECT_EQ(window_now(), want) << variant;
    // Restores the page so that the next pass starts from the same state.
    clpbor("PAGE");
  }
}

// Options of levels 1-3 store at level 0 after the warning; the getters
// return their values.
TEST_F(AxisOptionsClosed, StoreAtLevelZero) {
  // Under this fixture the level is 0: each call warns with level 0 but still stores its value.
  StdoutCapture out;
  ticks(9, "Y");
  frame(4);
  int nx = 0, ny = 0, nz = 0;
  gettic(&nx, &ny, &nz);
  clpbor("AXIS");
  clpbor("PAGE");
  EXPECT_EQ(out.stop(), warn(3, "ticks", num(0)) + warn(3, "frame", num(0)) +
                            warn(3, "gettic", num(0)) + warn(3, "clpbor", num(0)) +
                            warn(3, "clpbor", num(0)));
  EXPECT_EQ(ny, 9);
  EXPECT_EQ(g_ivray.frame_thick, 4);
  // AXIS followed by PAGE at level 0 leaves the whole page as the window, with corners up to 2969,
  // 2099.
  EXPECT_EQ(ints({iv.clip_mode, iv.clip_x2, iv.clip_y2}), ints({0, 2969, 2099}));
}

}  // namespace
