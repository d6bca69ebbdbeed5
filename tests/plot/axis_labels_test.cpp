// Axis labels and names as drawn: each axis's labels must produce exactly
// the strokes of its expected texts written by the text writer at the
// expected places, read back from the GKSKOR metafile.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class AxisLabels : public VelkorTest {};

// An axis system without drawn axes, in which one axis's labels (or name)
// are drawn as daxis draws them.
std::string labels_of(const std::function<void()> &setup, float a, float e, float org,
                      float step, int side, int nx, int ny, int scale, int axis,
                      int *extent = nullptr) {
  return describe(gks_vectors([&] {
    g_ivray.no_graf_axes = 1;
    setup();
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 5.f, 0.f, 1.f);
    const int len = axis == 1 ? g_ivray.axis_len_x : g_ivray.axis_len_y;
    settic(side, axis == 1 ? g_ivray.tick_pos_x : g_ivray.tick_pos_y);
    const int ext = labelx(a, e, org, step, len, side, nx, ny, scale, axis);
    settic(0, 0);
    if (extent) *extent = ext;
    endgrf();
  }));
}

// The expected drawing: texts written at places computed from their width.
struct Label {
  const char *text;
  std::function<void(int w, int &x, int &y)> place;
  int angle = 0;
};

std::string written(const std::function<void()> &setup, const std::vector<Label> &labels) {
  return describe(gks_vectors([&] {
    setup();
    for (const Label &l : labels) {
      int x = 0, y = 0;
      l.place(nlmess(l.text), x, y);
      dtext(l.text, x, y, l.angle, g_ivray.text_height);
    }
  }));
}

void none() {}

// The width of a text at the default height, measured in a run of its own.
int text_width(const char *text) {
  StdoutCapture quiet;
  velini();
  const int w = nlmess(text);
  velfin();
  quiet.stop();
  return w;
}

// Labels of the lower X axis of graf(0, 10, 0, 2, ...): centred on their
// ticks, 24 + 24 below the axis.
std::vector<Label> lower_x(const std::vector<std::pair<float, const char *>> &values) {
  std::vector<Label> out;
  for (const auto &[v, t] : values)
    out.push_back({t, [v = v](int w, int &x, int &y) {
                     x = static_cast<int>(494 + 0.5 + 197.9 * v - w / 2.0);
                     y = 1847;
                   }});
  return out;
}

TEST_F(AxisLabels, LowerXAxisTexts) {
  struct Case {
    const char *what;
    void (*setup)();
    std::vector<std::pair<float, const char *>> want;
  };
  const std::vector<Case> cases = {
      {"default", none,
       {{0, "0.0"}, {2, "2.0"}, {4, "4.0"}, {6, "6.0"}, {8, "8.0"}, {10, "10.0"}}},
      {"intax", [] { g_ivray.digits_x = g_ivray.digits_y = g_ivray.digits_z = -1; },
       {{0, "0"}, {2, "2"}, {4, "4"}, {6, "6"}, {8, "8"}, {10, "10"}}},
      {"NOEN", [] { g_ivray.axends_x = 3; }, {{2, "2.0"}, {4, "4.0"}, {6, "6.0"}, {8, "8.0"}}},
      {"ENDS", [] { g_ivray.axends_x = 4; }, {{0, "0.0"}, {10, "10.0"}}},
      {"FIRS", [] { g_ivray.axends_x = 5; }, {{0, "0.0"}}},
      {"LAST", [] { g_ivray.axends_x = 6; }, {{10, "10.0"}}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(labels_of(c.setup, 0.f, 10.f, 0.f, 2.f, 0, 494, 1799, 0, 1),
              written(c.setup, lower_x(c.want)))
        << c.what;
  }
  // ENDS on an axis with a single label draws it once.
  EXPECT_EQ(labels_of([] { g_ivray.axends_x = 4; }, 0.f, 10.f, 4.f, 20.f, 0, 494, 1799, 0, 1),
            written(none, lower_x({{4, "4.0"}})));
}

TEST_F(AxisLabels, CrossedSystemHasNoLabelAtTheOrigin) {
  auto crossed = [] { g_ivray.axis_style = 1; };
  // X from -10 to 10 in steps of 5 along the line Y = 0 at plot Y 1100.
  std::vector<Label> want;
  for (float v : {-10.f, -5.f, 5.f, 10.f}) {
    static char texts[4][8];
    char *t = texts[want.size()];
    std::snprintf(t, 8, "%.1f", v);
    want.push_back({t, [v](int w, int &x, int &y) {
                      x = static_cast<int>(494 + 0.5 + (v + 10.0) * 98.95 - w / 2.0);
                      y = 1100 + 48;
                    }});
  }
  EXPECT_EQ(labels_of(crossed, -10.f, 10.f, -10.f, 5.f, 0, 494, 1100, 0, 1),
            written(none, want));
}

TEST_F(AxisLabels, ZeroLabelOfAnInexactStepReadsZero) {
  // Steps such as 0.9 or 0.4 are not exact in binary: the label value at
  // zero comes out a few rounding units off. It reads 0.0, and a crossed
  // system still leaves it out.
  struct Case {
    float a, e, step;
    bool crossed;
    std::vector<const char *> texts;
  };
  const std::vector<Case> cases = {
      {-2.7f, 2.7f, 0.9f, false, {"-2.7", "-1.8", "-0.9", "0.0", "0.9", "1.8", "2.7"}},
      {-2.7f, 2.7f, 0.9f, true, {"-2.7", "-1.8", "-0.9", nullptr, "0.9", "1.8", "2.7"}},
      {3.6f, -0.4f, -0.4f, false,
       {"3.6", "3.2", "2.8", "2.4", "2.0", "1.6", "1.2", "0.8", "0.4", "0.0", "-0.4"}},
      {-0.09f, 0.06f, 0.03f, false, {"-0.1", "-0.1", "-0.0", "0.0", "0.0", "0.1"}},
  };
  for (const Case &c : cases) {
    const int ny = c.crossed ? 1100 : 1799;
    auto setup = [&c] { g_ivray.axis_style = c.crossed ? 1 : 0; };
    std::vector<Label> want;
    for (size_t i = 0; i < c.texts.size(); ++i) {
      if (!c.texts[i]) continue;
      float v = c.a + static_cast<float>(i) * c.step;
      if (std::fabs(v) < 1e-6f) v = 0.f;
      const double f = 1979.0 / (static_cast<double>(c.e) - c.a);
      want.push_back({c.texts[i], [&c, v, f, ny](int w, int &x, int &y) {
                        x = static_cast<int>(494 + 0.5 + (v - c.a) * f - w / 2.0);
                        y = ny + 48;
                      }});
    }
    EXPECT_EQ(labels_of(setup, c.a, c.e, c.a, c.step, 0, 494, ny, 0, 1), written(none, want))
        << c.a << " to " << c.e << " by " << c.step << (c.crossed ? ", crossed" : "");
  }
}

TEST_F(AxisLabels, LeftYAxisRightAlignedAtTheTicks) {
  std::vector<Label> want;
  static const char *texts[] = {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0"};
  for (int i = 0; i <= 5; ++i)
    want.push_back({texts[i], [i](int w, int &x, int &y) {
                      x = 446 - w;
                      y = static_cast<int>(1799 - 0.5 - 279.8 * i - 18.0);
                    }});
  int extent = 0;
  EXPECT_EQ(labels_of(none, 0.f, 5.f, 0.f, 1.f, 1, 494, 1799, 0, 2, &extent),
            written(none, want));
  // The extent is the widest label.
  EXPECT_EQ(extent, text_width("5.0"));
}

TEST_F(AxisLabels, StepAwayFromTheEndDrawsNoLabelsButKeepsTheirRoom) {
  // A reversed X axis with a positive step: no labels, yet the name stays
  // one label height away as beside any row of horizontal labels; aligned
  // labels (a Y axis) have no widest label and take no room.
  int extent = -1;
  EXPECT_EQ(labels_of(none, 10.f, 0.f, 10.f, 2.f, 0, 494, 1799, 0, 1, &extent), "");
  EXPECT_EQ(extent, 36);
  EXPECT_EQ(labels_of(none, 5.f, 0.f, 5.f, 1.f, 1, 494, 1799, 0, 2, &extent), "");
  EXPECT_EQ(extent, 0);
}

TEST_F(AxisLabels, VerticalXLabelsEndAtTheAxis) {
  auto vert = [] { g_ivray.label_orient_x = 1; };
  std::vector<Label> want;
  static const char *texts[] = {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"};
  for (int i = 0; i <= 5; ++i)
    want.push_back({texts[i],
                    [i](int w, int &x, int &y) {
                      x = static_cast<int>(494 + 0.5 + 395.8 * i - 18.0);
                      y = 1847 + w;
                    },
                    90});
  EXPECT_EQ(labels_of(vert, 0.f, 10.f, 0.f, 2.f, 0, 494, 1799, 0, 1), written(none, want));
}

TEST_F(AxisLabels, PowersOfTenCentreTheTen) {
  auto logx = [] {
    g_ivray.label_type_x = 3;
    g_ivray.log_label_x = 1;
    g_ivray.digits_x = -1;
  };
  static const char *texts[] = {"10[-1$", "10[0$", "10[1$", "10[2$", "10[3$"};
  std::vector<Label> want;
  for (int i = 0; i <= 4; ++i)
    want.push_back({texts[i], [i](int, int &x, int &y) {
                      x = static_cast<int>(494 + 0.5 + 494.75 * i - nlmess("10") / 2.0);
                      y = static_cast<int>(1847 + (0.6 + 0.8 - 1.0) * 36);
                    }});
  auto mixed = [] { g_ivray.mixalf_on = 1; };
  int extent = 0;
  EXPECT_EQ(labels_of(logx, -1.f, 3.f, -1.f, 1.f, 0, 494, 1799, 1, 1, &extent),
            written(mixed, want));
  EXPECT_EQ(extent, 50);  // (0.6 + 0.8) * 36 + 0.5
}

TEST_F(AxisLabels, LogarithmicAxisOnALinearOptionMeasuresItsOwnLabels) {
  // A stand-alone logarithmic Y axis while the Y scaling option is linear:
  // the labels are the values 0.01 .. 100, and they are aligned and their
  // extent taken by the widest of these, not of the exponents -2 .. 2.
  auto floa = [] { g_ivray.digits_y = -1; };
  static const char *texts[] = {"0", "0", "1", "10", "100"};
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    std::vector<Label> want;
    for (int i = 0; i <= 4; ++i)
      want.push_back({texts[i], [i, side](int w, int &x, int &y) {
                        x = side == 0 ? 1048 + nlmess("100") - w : 952 - w;
                        y = static_cast<int>(1799 - 0.5 - 349.75 * i - 18.0);
                      }});
    int extent = 0;
    EXPECT_EQ(labels_of(floa, -2.f, 2.f, -2.f, 1.f, side, 1000, 1799, 1, 2, &extent),
              written(none, want));
    EXPECT_EQ(extent, text_width("100"));
  }
}

TEST_F(AxisLabels, ShiftedLabelsStayWithinTheAxis) {
  auto shif = [] { g_ivray.label_pos_x = 2; };
  std::vector<Label> want = lower_x({{2, "2.0"}, {4, "4.0"}, {6, "6.0"}, {8, "8.0"}});
  want.insert(want.begin(), {"0.0", [](int, int &x, int &y) {
                               x = 494;
                               y = 1847;
                             }});
  want.push_back({"10.0", [](int w, int &x, int &y) {
                    x = 494 + 1980 - w;
                    y = 1847;
                  }});
  EXPECT_EQ(labels_of(shif, 0.f, 10.f, 0.f, 2.f, 0, 494, 1799, 0, 1), written(none, want));
}

TEST_F(AxisLabels, NamesOutsideTheLabels) {
  auto names = [](int axis, int side, int extent) {
    return describe(gks_vectors([=] {
      settic(side, 0);
      namex("Name", axis == 1 ? 1980 : 1400, side, 494, 1799, extent, axis);
      settic(0, 0);
    }));
  };
  auto at = [](int angle, std::function<void(int u, int &x, int &y)> place) {
    return written(none, {{"Name", place, angle}});
  };
  // X axis below: name distance 30, ticks 24, label distance 24, labels 36.
  EXPECT_EQ(names(1, 0, 36), at(0, [](int u, int &x, int &y) {
              x = 494 + (1980 - u) / 2;
              y = 1799 + 78 + 36;
            }));
  // X axis above.
  EXPECT_EQ(names(1, 1, 36), at(0, [](int u, int &x, int &y) {
              x = 494 + (1980 - u) / 2;
              y = 1799 - 78 - 36 - 36;
            }));
  // Y axis left: reading upwards, outside labels 60 wide.
  EXPECT_EQ(names(2, 1, 60), at(90, [](int u, int &x, int &y) {
              x = 494 - 78 - 36 - 60;
              y = 1799 - (1400 - u) / 2;
            }));
  // Y axis right: reading downwards.
  EXPECT_EQ(names(2, 0, 60), at(270, [](int u, int &x, int &y) {
              x = 494 + 78 + 36 + 60;
              y = 1799 + (1400 - u) / 2 - 1400 + 1;
            }));
  // A blank name draws nothing.
  EXPECT_EQ(describe(gks_vectors([] { namex("   ", 1980, 0, 494, 1799, 36, 1); })), "");
}

TEST_F(AxisLabels, CrossedSystemNamesThePartBeyondTheOrigin) {
  auto run = [](const char *name) {
    return gks_vectors([name] {
      g_ivray.axis_style = 1;
      std::snprintf(g_titles.axname_x, sizeof g_titles.axname_x, "%s", name);
      graf(-10.f, 10.f, -10.f, 5.f, -5.f, 5.f, -5.f, 5.f);
      endgrf();
    });
  };
  const auto named = run("Time");
  const auto plain = run("");
  // The origin lies at (1483, 1100) (98.95 units per unit are 98.9499969
  // as a float): the name is centred on the 991 units of the X axis right
  // of it, below its labels.
  const auto name = gks_vectors([] {
    const int u = nlmess("Time");
    dtext("Time", 1483 + (991 - u) / 2, 1100 + 78 + 36, 0, 36);
  });
  ASSERT_FALSE(name.empty());
  ASSERT_EQ(named.size(), plain.size() + name.size());
  size_t k = 0;
  while (k < plain.size() && describe({named[k]}) == describe({plain[k]})) ++k;
  EXPECT_EQ(describe(std::vector<veltest::GksOp>(named.begin() + k, named.begin() + k + name.size())),
            describe(name));
  EXPECT_EQ(describe(std::vector<veltest::GksOp>(named.begin() + k + name.size(), named.end())),
            describe(std::vector<veltest::GksOp>(plain.begin() + k, plain.end())));
}

// Vertical labels of X axes on either side and at either angle, and of a Y
// axis on its right-hand side, aligned by their justification, and labels
// of position SHIF moved back within the axis length: W is the widest label,
// p the label line (48 beyond the axis line, on the side of the labels),
// d = H/2 = 18 (negated at 270).
TEST_F(AxisLabels, VerticalLabelsOnEitherSideFollowTheirJustification) {
  static const char *xt[] = {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"};
  static const char *yt[] = {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0"};
  struct Case {
    const char *what;
    int axis, side, orient;
    const char *just;
    bool reversed_name;  // yname_rev
    bool shifted;        // label position SHIF: kept within the axis length
    int angle;
    // The place of label i of width w; W the widest.
    std::function<void(int i, int w, int W, int &x, int &y)> place;
  };
  const auto along_x = [](int i, double d) { return static_cast<int>(494 + 0.5 + 395.8 * i - d); };
  const Case cases[] = {
      {"upper X, 90, AUTO", 1, 1, 1, "AUTO", false, false, 90,
       [=](int i, int w, int W, int &x, int &y) { x = along_x(i, 18); y = 1751 - W + w; }},
      {"upper X, 90, LEFT", 1, 1, 1, "LEFT", false, false, 90,
       [=](int i, int, int, int &x, int &y) { x = along_x(i, 18); y = 1751; }},
      {"upper X, 270, AUTO", 1, 1, 2, "AUTO", false, false, 270,
       [=](int i, int w, int, int &x, int &y) { x = along_x(i, -18); y = 1751 - w; }},
      {"upper X, 270, INWA", 1, 1, 2, "INWA", false, false, 270,
       [=](int i, int, int W, int &x, int &y) { x = along_x(i, -18); y = 1751 - W; }},
      {"lower X, 270, AUTO", 1, 0, 2, "AUTO", false, false, 270,
       [=](int i, int, int, int &x, int &y) { x = along_x(i, -18); y = 1847; }},
      {"lower X, 270, OUTW", 1, 0, 2, "OUTW", false, false, 270,
       [=](int i, int w, int W, int &x, int &y) { x = along_x(i, -18); y = 1847 + W - w; }},
      {"right Y, 270", 2, 0, 1, "AUTO", false, false, 270,
       [](int i, int w, int, int &x, int &y) {
         x = 1000 + 48 + 36;
         y = static_cast<int>(1799 - 0.5 - 279.8 * i + w / 2 - w);
       }},
      {"right Y, 90 with yname_rev", 2, 0, 1, "AUTO", true, false, 90,
       [](int i, int w, int, int &x, int &y) {
         x = 1000 + 48;
         y = static_cast<int>(1799 - 0.5 - 279.8 * i + w / 2);
       }},
      // SHIF: the first and last labels moved back within 494..2474 (X) or
      // 399..1799 (Y); q = H across the axis, w along it.
      {"lower X, 90, SHIF", 1, 0, 1, "AUTO", false, true, 90,
       [=](int i, int w, int, int &x, int &y) {
         x = std::min(std::max(along_x(i, 18), 494), 2474 - 36);
         y = 1847 + w;
       }},
      {"lower X, 270, SHIF", 1, 0, 2, "AUTO", false, true, 270,
       [=](int i, int, int, int &x, int &y) {
         x = std::min(std::max(along_x(i, -18), 494 + 36), 2474);
         y = 1847;
       }},
      {"left Y, horizontal, SHIF", 2, 1, 0, "AUTO", false, true, 0,
       [](int i, int w, int, int &x, int &y) {
         x = 952 - w;
         y = std::max(std::min(static_cast<int>(1799 - 0.5 - 279.8 * i - 18), 1799 - 36), 399);
       }},
      {"left Y, 90, SHIF", 2, 1, 1, "AUTO", false, true, 90,
       [](int i, int w, int, int &x, int &y) {
         x = 952 - 36;
         y = std::max(std::min(static_cast<int>(1799 - 0.5 - 279.8 * i + w / 2), 1799), 399 + w);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const auto setup = [&] {
      const char *axis = c.axis == 1 ? "X" : "Y";
      if (c.orient != 0) labtyp("VERT", axis);
      if (c.orient == 2) g_ivray.label_orient_x = 2;  // turned the other way
      if (c.shifted) labpos("SHIF", axis);
      labjus(c.just, axis);
      g_ivray.yname_rev = c.reversed_name ? 1 : 0;
    };
    const char **texts = c.axis == 1 ? xt : yt;
    std::vector<Label> want;
    for (int i = 0; i <= 5; ++i)
      want.push_back({texts[i],
                      [&c, i, texts](int w, int &x, int &y) {
                        int W = 0;
                        for (int k = 0; k <= 5; ++k) W = std::max(W, nlmess(texts[k]));
                        c.place(i, w, W, x, y);
                      },
                      c.angle});
    const std::string got =
        c.axis == 1 ? labels_of(setup, 0.f, 10.f, 0.f, 2.f, c.side, 494, 1799, 0, 1)
                    : labels_of(setup, 0.f, 5.f, 0.f, 1.f, c.side, 1000, 1799, 0, 2);
    EXPECT_EQ(got, written(none, want));
  }
}

}  // namespace
