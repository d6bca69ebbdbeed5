// Options of axis labels, numbers and axis names: stored values, range and
// keyword checks, the warning texts, the getters, and what the options
// change in a drawn axis or number.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/text.h"
#include "plot/axisdraw.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::describe;
using veltest::gks_vectors;
using veltest::GksOp;
using veltest::OpenedTest;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// Fixture for the tests below. Their label setters run without the level warnings that
// LabelOptionsLevel shows at level 0.
class LabelOptions : public OpenedTest {};

// The caller passes the value already formatted, four characters wide for small numbers and wider
// when needed: for example " 101", "  -2" or "10001".
std::string w2(const char *routine, const char *value) {
  return std::string(" <<<< Warning   2: Incorrect parameter in ") + routine + "!   (" + value +
         ")\n";
}

// A call, a reader for the field it affects, the value expected afterwards, and the exact text it
// should print.
struct OptionCase {
  const char *what;
  std::function<void()> call;
  std::function<double()> field;
  double want;          // the field afterwards
  std::string warning;  // what is printed
};

TEST_F(LabelOptions, StoreAndCheck) {
  // The reader keeps a reference and reads the field when it is called, not when the table is
  // built, so it sees the value after the call has run.
  auto ival = [](const int &f) { return [&f] { return static_cast<double>(f); }; };
  const VelIvray &iv = g_ivray;
  // The cases run in order and share the records. A refused case expects the value left by the
  // case before it ("labels BAR bad" keeps 3). Cases with an empty call check an earlier call:
  // "labdig PERC" sees 5, and "labpos axes not Y" sees Y untouched. digits reports its refusal
  // under the name labdig. Contour distances must lie in 1 to 10000, while axis distances take any
  // value.
  const OptionCase cases[] = {
      {"labels BAR", [] { labels("MAXI", "BAR"); }, ival(iv.bar_labels), 3, ""},
      {"labels BAR bad", [] { labels("XXXX", "bar"); }, ival(iv.bar_labels), 3,
       w2("labels", "XXXX")},
      {"labels PIE", [] { labels("BOTH", "Pie"); }, ival(iv.pie_lab_mode), 3, ""},
      {"labels axis keyword on PIE", [] { labels("FLOA", "PIE"); }, ival(iv.pie_lab_mode), 3,
       w2("labels", "FLOA")},
      {"labels XBAR is the X axis", [] { labels("NONE", "XBAR"); }, ival(iv.label_type_x), 0,
       ""},
      {"labdig 101", [] { labdig(101, "X"); }, ival(iv.digits_x), 1, w2("labdig", " 101")},
      {"labdig -2", [] { labdig(-2, "BAR"); }, ival(iv.bar_digits), 1, w2("labdig", "  -2")},
      {"labdig BARS", [] { labdig(3, "BARS"); }, ival(iv.bar_digits), 3, ""},
      {"labdig CONTOUR", [] { labdig(100, "contour"); }, ival(iv.con_digits), 100, ""},
      {"labdig PIE", [] { labdig(-1, "PIE"); }, ival(iv.pct_digits), -1, ""},
      {"labdig DATA", [] { labdig(4, "DATA"); }, ival(iv.data_digits), 4, ""},
      {"labdig PERC keeps data", [] { labdig(5, "PERC"); }, ival(iv.data_digits), 4, ""},
      {"labdig PERC", [] {}, ival(iv.pct_digits), 5, ""},
      {"digits", [] { digits(2, "yz"); }, ival(iv.digits_z), 2, ""},
      {"digits bad", [] { digits(-3, "Y"); }, ival(iv.digits_y), 2, w2("labdig", "  -3")},
      {"labdis CON", [] { labdis(250, "CON"); }, [] { return double{g_xvray.clab_dist}; }, 250,
       ""},
      {"labdis CON 0", [] { labdis(0, "CON"); }, [] { return double{g_xvray.clab_dist}; }, 250,
       w2("labdis", "   0")},
      {"labdis CON 10001", [] { labdis(10001, "CON"); },
       [] { return double{g_xvray.clab_dist}; }, 250, w2("labdis", "10001")},
      {"labdis axis, any value", [] { labdis(-10, "y"); }, ival(iv.label_dist_y), -10, ""},
      {"labpos BELO", [] { labpos("BELO", "BAR"); }, ival(iv.bar_lab_pos), 23, ""},
      {"labpos CENT", [] { labpos("CENT", "BAR"); }, ival(iv.bar_lab_pos), 32, ""},
      {"labpos INSI", [] { labpos("INSIDE", "BAR"); }, ival(iv.bar_lab_pos), 22, ""},
      {"labpos OUTS", [] { labpos("OUTS", "BAR"); }, ival(iv.bar_lab_pos), 12, ""},
      {"labpos ABOV", [] { labpos("ABOV", "BAR"); }, ival(iv.bar_lab_pos), 21, ""},
      {"labpos bad BAR", [] { labpos("TICK", "BAR"); }, ival(iv.bar_lab_pos), 21,
       w2("labpos", "TICK")},
      {"labpos PIE", [] { labpos("ALIG", "PIE"); }, ival(iv.pie_lab_pos), 2, ""},
      {"labpos axes", [] { labpos("SHIF", "xz"); }, ival(iv.label_pos_z), 2, ""},
      {"labpos axes not Y", [] {}, ival(iv.label_pos_y), 0, ""},
      {"labtyp PIE", [] { labtyp("TYPS", "PIE"); }, ival(iv.pie_lab_just), 3, ""},
      {"labtyp axes", [] { labtyp("VERT", "Y"); }, ival(iv.label_orient_y), 1, ""},
      {"labtyp bad", [] { labtyp("DIAG", "Y"); }, ival(iv.label_orient_y), 1,
       w2("labtyp", "DIAG")},
      {"labjus", [] { labjus("INWA", "X"); }, ival(iv.label_just_x), 4, ""},
      {"labjus bad", [] { labjus("MIDD", "X"); }, ival(iv.label_just_x), 4,
       w2("labjus", "MIDD")},
      {"labclr PIE", [] { labclr(7, "PIE"); }, ival(iv.pie_lab_color), 7, ""},
      {"labclr CON", [] { labclr(255, "con"); }, ival(iv.con_lab_color), 255, ""},
      {"labclr 256", [] { labclr(256, "BAR"); }, ival(iv.bar_lab_color), -1,
       w2("labclr", " 256")},
      {"labclr AXIS", [] { labclr(3, "AXIS"); }, ival(iv.bar_lab_color), -1,
       w2("labclr", "AXIS")},
      {"rgtlab", [] { rgtlab(); }, ival(iv.labels_right), 1, ""},
      {"timopt", [] { timopt(); }, ival(iv.time_opt), 1, ""},
      {"numfmt", [] { numfmt("fexp"); }, ival(iv.num_format), 2, ""},
      {"numfmt bad", [] { numfmt("HEXA"); }, ival(iv.num_format), 2, w2("numfmt", "HEXA")},
      {"namdis", [] { namdis(-5, "Z"); }, ival(iv.name_dist_z), -5, ""},
      {"namjus", [] { namjus("RIGH", "xy"); }, ival(iv.name_just_y), 2, ""},
      {"namjus bad", [] { namjus("OUTW", "x"); }, ival(iv.name_just_x), 2,
       w2("namjus", "OUTW")},
      {"hname", [] { hname(10000); }, ival(iv.name_height), 10000, ""},
      {"hname 0", [] { hname(0); }, ival(iv.name_height), 10000, w2("hname", "   0")},
      {"rvynam", [] { rvynam(); }, ival(iv.yname_rev), 1, ""},
      {"mylab 21", [] { mylab("abc", 21, "X"); }, ival(iv.mylab_count_x), 0,
       w2("mylab", "  21")},
  };
  // Each case captures its own output, so a warning can only match the call that printed it.
  for (const OptionCase &c : cases) {
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.warning) << c.what;
    EXPECT_DOUBLE_EQ(c.field(), c.want) << c.what;
  }
}

TEST_F(LabelOptions, AxisLabelTypes) {
  struct Case {
    const char *keyword;
    int type, mode, exp, log;
  };
  // Each keyword has its label type, its mode, and the values of the exponent and logarithm fields
  // that the keyword is expected to write.
  const Case cases[] = {
      {"NONE", 0, 0, 0, 2},  {"FLOA", 1, 0, 0, 2},  {"EXP", 2, 0, 1, 2},
      {"LOG", 3, 0, 0, 1},   {"CLOG", 4, 0, 1, 1},  {"ELOG", 5, 0, 0, 3},
      {"MAP", 6, 2, 0, 2},   {"DMAP", 7, 2, 0, 2},  {"LMAP", 8, 2, 0, 2},
      {"TIME", 9, 1, 0, 2},  {"HOUR", 10, 1, 0, 2}, {"SECO", 11, 1, 0, 2},
      {"MYLA", 12, 0, 0, 2}, {"FEXP", 13, 0, 0, 2},
  };
  const VelIvray &iv = g_ivray;
  // Z is set to CLOG once. The loop below only addresses X and Y, so Z must still show CLOG's
  // values at the end.
  labels("CLOG", "z");  // Z is left alone by the calls below
  for (const Case &c : cases) {
    // Starting from CLOG (exponent 1, log 1) proves that each keyword writes these fields itself.
    // "NONE", for example, must bring them to 0 and 2.
    labels("CLOG", "XY");  // every keyword starts from set exponent and log fields
    labels(c.keyword, "xy");
    for (int axis = 0; axis < 2; ++axis) {
      const int type = axis ? iv.label_type_y : iv.label_type_x;
      const int mode = axis ? iv.label_mode_y : iv.label_mode_x;
      const int exp = axis ? iv.exp_label_y : iv.exp_label_x;
      const int log = axis ? iv.log_label_y : iv.log_label_x;
      EXPECT_EQ(type, c.type) << c.keyword;
      EXPECT_EQ(mode, c.mode) << c.keyword;
      EXPECT_EQ(exp, c.exp) << c.keyword;
      EXPECT_EQ(log, c.log) << c.keyword;
    }
  }
  EXPECT_EQ(iv.label_type_z, 4);
  EXPECT_EQ(iv.exp_label_z, 1);
  EXPECT_EQ(iv.log_label_z, 1);
  // A keyword not in the list changes nothing; a selector without axes
  // neither, and without a warning.
  StdoutCapture out;
  // "CURV" is refused with a warning. "abc" names no axis, so it changes nothing and prints
  // nothing. Both axes therefore keep type 13 from FEXP, the last case of the loop.
  labels("CURV", "X");
  labels("LOG", "abc");
  EXPECT_EQ(out.stop(), w2("labels", "CURV"));
  EXPECT_EQ(iv.label_type_x, 13);
  EXPECT_EQ(iv.label_type_y, 13);
}

TEST_F(LabelOptions, ContourLabels) {
  struct Case {
    const char *keyword;
    int mode, cont;
    bool warned;
  };
  // The cases share the contour fields in order. "FLOA" is accepted without a warning, and a null
  // keyword gives a warning without a value while leaving the 1, 1 set by "conlab".
  const Case cases[] = {
      {"CONL", 1, 1, false}, {"NONE", 0, 0, false}, {"CONL", 1, 1, false},
      {"XXXX", 1, 0, true},  {"FLOA", 1, 0, false}, {"conlab", 1, 1, false},
      {nullptr, 1, 1, true},  // no keyword at all: nothing changes
  };
  for (const Case &c : cases) {
    const char *what = c.keyword ? c.keyword : "(none)";
    StdoutCapture out;
    labels(c.keyword, "CON");
    // With no keyword there is nothing to put in parentheses, so that warning ends right after
    // "labels!".
    const std::string plain = " <<<< Warning   2: Incorrect parameter in labels!\n";
    EXPECT_EQ(out.stop(), !c.warned ? "" : c.keyword ? w2("labels", c.keyword) : plain) << what;
    EXPECT_EQ(g_ivray.con_lab_mode, c.mode) << what;
    EXPECT_EQ(g_ivray.con_lab_cont, c.cont) << what;
  }
}

TEST_F(LabelOptions, UserLabels) {
  StdoutCapture out;
  // Tick n is stored at index n - 1. The count per axis is the highest tick number given, so X
  // ends at 7 from the calls 5, 7, 5, 7 and 2.
  mylab("first", 5, "XY");
  // A blank label counts as empty, so the later "again" at tick 7 replaces it without a warning,
  // unlike "second" at tick 5.
  mylab("   ", 7, "x");          // a blank label counts as empty
  mylab("second", 5, "X");       // warned, and replaced all the same
  mylab("again", 7, "X");
  mylab("low", 2, "X");          // the count keeps the highest number
  mylab("0123456789abcdefXYZ", 20, "z");  // cut to 16 characters
  mylab("none", 3, "ab");        // no axis selected
  EXPECT_EQ(out.stop(), " <<<< Warning   6: Same tick number as in a call before in mylab!   "
                        "(   5)\n");
  EXPECT_STREQ(g_labels.mylab_x[4], "second");
  EXPECT_STREQ(g_labels.mylab_y[4], "first");
  EXPECT_STREQ(g_labels.mylab_x[6], "again");
  EXPECT_STREQ(g_labels.mylab_x[1], "low");
  EXPECT_STREQ(g_labels.mylab_x[2], "");
  EXPECT_STREQ(g_labels.mylab_z[19], "0123456789abcdef");
  EXPECT_EQ(g_ivray.mylab_count_x, 7);
  EXPECT_EQ(g_ivray.mylab_count_y, 5);
  EXPECT_EQ(g_ivray.mylab_count_z, 20);
  // resall empties them for the next run.
  StdoutCapture quiet;
  // velfin followed by velini empties the labels and the count.
  velfin();
  velini();
  quiet.stop();
  EXPECT_STREQ(g_labels.mylab_x[4], "");
  EXPECT_EQ(g_ivray.mylab_count_x, 0);
}

TEST_F(LabelOptions, NumberMode) {
  struct Case {
    const char *dec, *grp, *sgn, *fix;
    const char *mode;
    std::string warning;
  };
  // The mode holds four characters: decimal sign, group separator, sign and the equal-width flag.
  // NONE gives '0', SPAC gives a blank, and EQUA or NOEQ gives '1' or '0'. A refused word ("DOT",
  // "YES") keeps the previous character, so the last case ends as ".0+0".
  const Case cases[] = {
      {"COMM", "POIN", "PLUS", "EQUA", ",.+1", ""},
      {"POIN", "SPAC", "SPAC", "NOEQ", ".  0", ""},
      {"POIN", "COMM", "NONE", "NOEQ", ".,00", ""},
      {"DOT", "NONE", "PLUS", "YES", ".0+0", w2("numode", "DOT") + w2("numode", "YES")},
  };
  for (const Case &c : cases) {
    StdoutCapture out;
    numode(c.dec, c.grp, c.sgn, c.fix);
    EXPECT_EQ(out.stop(), c.warning) << c.mode;
    EXPECT_STREQ(g_control.num_mode, c.mode);
  }
}

TEST_F(LabelOptions, AxisNames) {
  name("Time [s]", "xz");
  name(std::string(70, 'n').c_str(), "Y");
  // "abc" names no axis, so "lost" is stored nowhere, while the 70-character name is cut to 60.
  name("lost", "abc");
  EXPECT_STREQ(g_titles.axname_x, "Time [s]");
  EXPECT_STREQ(g_titles.axname_z, "Time [s]");
  EXPECT_EQ(std::string(g_titles.axname_y), std::string(60, 'n'));
}

TEST_F(LabelOptions, Getters) {
  labdig(3, "X");
  // intax sets every axis to -1 digits and so overrides the earlier labdig(3, "X"). The labdig
  // call after it gives Z 2 again.
  intax();  // integer labels on every axis
  labdig(2, "Z");
  labdis(11, "X");
  labdis(12, "Y");
  labdis(13, "Z");
  namdis(21, "X");
  namdis(22, "Y");
  namdis(23, "Z");
  int x = 0, y = 0, z = 0;
  getdig(&x, &y, &z);
  EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({-1, -1, 2}));
  getsp1(&x, &y, &z);
  EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({11, 12, 13}));
  getsp2(&x, &y, &z);
  EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({21, 22, 23}));

  struct Case {
    const char *keyword, *name;
  };
  // getlab names match the keywords except EXP, reported as "EXPO", and MYLA, reported as "USER".
  const Case cases[] = {{"NONE", "NONE"}, {"EXP", "EXPO"}, {"MYLA", "USER"}, {"FEXP", "FEXP"},
                        {"LMAP", "LMAP"}, {"SECO", "SECO"}, {"LOG", "LOG"}};
  for (const Case &c : cases) {
    labels(c.keyword, "Y");
    // Filling the buffers with 'x' makes a getter that writes nothing, or leaves out the
    // terminator, fail the comparison.
    char cx[8] = "xxxxxxx", cy[8] = "xxxxxxx", cz[8] = "xxxxxxx";
    getlab(cx, cy, cz);
    EXPECT_STREQ(cx, "FLOA");
    EXPECT_STREQ(cy, c.name);
    EXPECT_STREQ(cz, "FLOA");
  }
}

// Without an opened library, labels and intax warn and still store their values, numode warns and
// stores nothing, and getlab does no check at all.
TEST(LabelOptionsLevel, StoredAtLevelZeroExceptTheNumberMode) {
  StdoutCapture out;
  labels("LOG", "X");
  intax();
  numode("COMM", "POIN", "PLUS", "EQUA");
  char cx[5] = "", cy[5] = "", cz[5] = "";
  getlab(cx, cy, cz);  // no level check at all
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in labels!   (   0)\n"
            " <<<< Warning   3: Incorrect level in intax!   (   0)\n"
            " <<<< Warning   3: Incorrect level in numode!   (   0)\n");
  EXPECT_EQ(g_ivray.label_type_x, 3);
  EXPECT_EQ(g_ivray.log_label_x, 1);
  EXPECT_EQ(g_ivray.digits_y, -1);
  EXPECT_STREQ(g_control.num_mode, "");
  EXPECT_STREQ(cx, "LOG");
}

// ---- what the options change in a drawing ----

class LabelOptionsDrawn : public VelkorTest {};

// A text drawn at a place computed from its width w and the widest width W.
struct Label {
  std::string text;
  // Gets the label's own width and the widest width of all the labels, and sets the place where
  // the text is drawn.
  std::function<void(int w, int widest, int &x, int &y)> place;
  int angle = 0;
};

// Draws the labels the way the expected axis would. Every label's width is measured first, so a
// label's place can depend on the widest label. An empty list draws nothing.
std::string written(const std::vector<Label> &labels) {
  return describe(gks_vectors([&] {
    int widest = 0;
    for (const Label &l : labels) widest = std::max(widest, nlmess(l.text.c_str()));
    for (const Label &l : labels) {
      int x = 0, y = 0;
      l.place(nlmess(l.text.c_str()), widest, x, y);
      // The current text height from the records is used, which is the same height the axis labels
      // are drawn with.
      dtext(l.text.c_str(), x, y, l.angle, g_ivray.text_height);
    }
  }));
}

// The labels of the lower X axis of graf(0, 10, 0, 2, ...), options set by
// the program's calls in setup.
std::string lower_x_axis(const std::function<void()> &setup) {
  return describe(gks_vectors([&] {
    // With graf's own axes turned off, only the labelx call below draws, so the result holds just
    // the lower X labels.
    g_ivray.no_graf_axes = 1;
    setup();
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 5.f, 0.f, 1.f);
    settic(0, g_ivray.tick_pos_x);
    // 494 is the axis start, and the axis lies at y 1799; the ticks are set for this one call and
    // reset afterwards.
    labelx(0.f, 10.f, 0.f, 2.f, g_ivray.axis_len_x, 0, 494, 1799, 0, 1);
    settic(0, 0);
    endgrf();
  }));
}

// Horizontal labels centred on the values (1979 / 10 plot units per unit),
// their top at y.
std::vector<Label> centred(const std::vector<std::string> &texts, double first, int y) {
  std::vector<Label> out;
  for (size_t i = 0; i < texts.size(); ++i) {
    const double v = first + 2.0 * static_cast<double>(i);
    out.push_back({texts[i], [v, y](int w, int, int &x, int &yy) {
                     // For example, v = 2 and a width of 30 give 494 + 0.5 + 395.8 - 15 = 875.3,
                     // truncated to 875.
                     x = static_cast<int>(494 + 0.5 + 197.9 * v - w / 2.0);
                     yy = y;
                   }});
  }
  return out;
}

TEST_F(LabelOptionsDrawn, LabelOptionsChangeTheAxisLabels) {
  struct Case {
    const char *what;
    std::function<void()> setup;
    std::vector<Label> want;
  };
  // Labels 24 below the 24 long ticks of the axis at 1799.
  const std::vector<std::string> plain = {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"};
  std::vector<Label> vertical;
  for (int i = 0; i <= 5; ++i)
    vertical.push_back({plain[i],
                        [i](int, int widest, int &x, int &y) {
                          // With a 36-high text turned by 90 degrees, subtracting 18 centres it on
                          // the tick, and each step of 2 units is 395.8 plot units.
                          x = static_cast<int>(494 + 0.5 + 395.8 * i - 18.0);
                          y = 1847 + widest;  // LEFT: the starts aligned, away from the axis
                        },
                        90});
  // The default labels sit at 1847 = 1799 + 24 + 24, and labdis 40 moves them to 1863. With labpos
  // CENT, the five labels fall between the ticks at 1, 3, ..., 9. MYLA leaves ticks 4 to 6 empty,
  // and FEXP writes 10 as "1.0E1".
  const Case cases[] = {
      {"labdig", [] { labdig(2, "X"); },
       centred({"0.00", "2.00", "4.00", "6.00", "8.00", "10.00"}, 0, 1847)},
      {"intax", [] { intax(); }, centred({"0", "2", "4", "6", "8", "10"}, 0, 1847)},
      {"labdis", [] { labdis(40, "X"); }, centred(plain, 0, 1863)},
      {"labels NONE", [] { labels("NONE", "X"); }, {}},
      {"labels FEXP", [] { labels("FEXP", "X"); },
       centred({"0.0E0", "2.0E0", "4.0E0", "6.0E0", "8.0E0", "1.0E1"}, 0, 1847)},
      {"labels SECO, timopt", [] { labels("SECO", "X"); timopt(); },
       centred({"00:00:00", "00:00:02", "00:00:04", "00:00:06", "00:00:08", "00:00:10"}, 0,
               1847)},
      {"labels MYLA, mylab",
       [] {
         labels("MYLA", "X");
         // The letters a, b and c become tick numbers 1, 2 and 3.
         for (const char *t : {"a", "b", "c"}) mylab(t, 1 + (t[0] - 'a'), "X");
       },
       centred({"a", "b", "c", "", "", ""}, 0, 1847)},
      {"labpos CENT", [] { labpos("CENT", "X"); },
       centred({"0.0", "2.0", "4.0", "6.0", "8.0"}, 1, 1847)},
      {"labtyp VERT, labjus LEFT", [] { labtyp("VERT", "X"); labjus("LEFT", "X"); }, vertical},
  };
  for (const Case &c : cases) EXPECT_EQ(lower_x_axis(c.setup), written(c.want)) << c.what;
}

// What graf draws with the given X axis name options, less what it draws
// without a name: the name's own strokes.
std::vector<GksOp> name_strokes(const std::function<void()> &options) {
  auto run = [&](bool named) {
    return gks_vectors([&] {
      if (named) name("Time", "X");
      options();
      graf(0.f, 10.f, 0.f, 2.f, 0.f, 5.f, 0.f, 1.f);
      endgrf();
    });
  };
  const std::vector<GksOp> with = run(true), without = run(false);
  // A shorter named run cannot hold an insertion, and the check avoids the unsigned subtraction
  // underflowing below.
  if (with.size() < without.size()) return with;
  size_t k = 0;
  while (k < without.size() && describe({with[k]}) == describe({without[k]})) ++k;
  const size_t extra = with.size() - without.size();
  // If the two runs also differ after the inserted block, the whole named run is returned so that
  // the comparison fails and shows it.
  if (describe(std::vector<GksOp>(with.begin() + k + extra, with.end())) !=
      describe(std::vector<GksOp>(without.begin() + k, without.end())))
    return with;  // not one inserted block
  return std::vector<GksOp>(with.begin() + k, with.begin() + k + extra);
}

TEST_F(LabelOptionsDrawn, NameOptionsPlaceTheXAxisName) {
  struct Case {
    const char *what;
    std::function<void()> options;
    int height;
    std::function<int(int u)> x;  // from the name's width u
    int y;
  };
  // Below the axis at 1799: ticks 24, label distance 24, name distance,
  // labels 36 high.
  const Case cases[] = {
      {"defaults", [] {}, 36, [](int u) { return 494 + (1980 - u) / 2; }, 1799 + 78 + 36},
      {"namjus LEFT, namdis 10", [] { namjus("LEFT", "X"); namdis(10, "X"); }, 36,
       [](int) { return 494; }, 1799 + 58 + 36},
      {"namjus RIGH, hname 50", [] { namjus("RIGH", "X"); hname(50); }, 50,
       [](int u) { return 494 + 1980 - u; }, 1799 + 78 + 36},
  };
  for (const Case &c : cases) {
    const auto want = gks_vectors([&] {
      // The height is set before nlmess measures the width, so the width u matches the height the
      // name is drawn with.
      height(c.height);
      dtext("Time", c.x(nlmess("Time")), c.y, 0, c.height);
    });
    // A non-empty expectation keeps an empty name_strokes result from matching trivially.
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(describe(name_strokes(c.options)), describe(want)) << c.what;
  }
}

TEST_F(LabelOptionsDrawn, NumberFormatAndMode) {
  auto drawn = [](const std::function<void()> &body) { return describe(gks_vectors(body)); };
  EXPECT_EQ(drawn([] {
              // FEXP with one digit turns 2500 into "2.5E3".
              numfmt("FEXP");
              number(2500.f, 1, 300, 400);
            }),
            drawn([] { messag("2.5E3", 300, 400); }));
  // Equal-width digits are set in cells of 0.7 character heights.
  EXPECT_EQ(drawn([] {
              // Comma decimal, point grouping, a plus sign and equal-width digits turn 1234.5 with
              // two digits into "+1.234,50".
              numode("COMM", "POIN", "PLUS", "EQUA");
              number(1234.5f, 2, 300, 400);
            }),
            drawn([] {
              fixspc(0.7f);
              messag("+1.234,50", 300, 400);
            }));
}

}  // namespace
