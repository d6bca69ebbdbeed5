// Bar graphs as rectangles in the metafile: plain, grouped, stacked and
// horizontal bars, bars at the axis labels, and a failed call that takes
// no place in its group.
#include <algorithm>
#include <functional>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "plot/plot_support.h"

using veltest::in_axes;
using veltest::Segment;
using veltest::segments;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Bars : public VelkorTest {};

// Outlines only: every pattern of the cycle empty.
void empty_patterns() {
  for (int i = 1; i <= 30; ++i) patcyc(i, 0);
  shdpat(0);
}

// The four edges of the rectangle x1..x2 by y1..y2.
std::vector<Segment> rect(long x1, long y1, long x2, long y2) {
  return {{x1, y1, x1, y2}, {x1, y1, x2, y1}, {x1, y2, x2, y2}, {x2, y1, x2, y2}};
}
std::vector<Segment> all(std::initializer_list<std::vector<Segment>> parts) {
  std::vector<Segment> v;
  for (const auto &p : parts) v.insert(v.end(), p.begin(), p.end());
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(Bars, CornersOfPlainGroupedAndStackedBars) {
  struct Case {
    const char *name;
    void (*body)();
    std::vector<Segment> want;
  };
  const Case cases[] = {
      // Width 0.75 of the spacing of 200: 150 wide, centred on 700, 900.
      {"plain",
       [] {
         float x[] = {2, 4}, y1[] = {0, 0}, y2[] = {3, 5};
         bars(x, y1, y2, 2);
       },
       all({rect(625, 1300, 775, 1600), rect(825, 1100, 975, 1600)})},
      // Three bars of 150 / 3.2 = 46.875 with gaps of 4.6875 per group.
      {"grouped",
       [] {
         bargrp(3, 0.1f);
         float x[] = {2, 4}, y1[] = {0, 0}, a[] = {3, 5}, b[] = {2, 4}, c[] = {1, 2};
         bars(x, y1, a, 2);
         bars(x, y1, b, 2);
         bars(x, y1, c, 2);
       },
       all({rect(625, 1300, 672, 1600), rect(825, 1100, 872, 1600), rect(677, 1400, 724, 1600),
            rect(877, 1200, 924, 1600), rect(728, 1500, 775, 1600), rect(928, 1400, 975, 1600)})},
      // The second call starts where the first ended.
      {"stacked",
       [] {
         float x[] = {2}, y1[] = {0}, y2[] = {3}, y3[] = {5};
         barwth(-150.f);
         bars(x, y1, y2, 1);
         bars(x, y2, y3, 1);
       },
       all({rect(625, 1300, 775, 1600), rect(625, 1100, 775, 1300)})},
      // Horizontal: positions along Y, values along X, 150 high.
      {"horizontal",
       [] {
         bartyp("HORI");
         float y[] = {2, 4}, x1[] = {0, 0}, x2[] = {3, 5};
         bars(y, x1, x2, 2);
       },
       all({rect(500, 1325, 800, 1475), rect(500, 1125, 1000, 1275)})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(segments(in_axes([&] {
                empty_patterns();
                c.body();
              })),
              c.want);
  }
}

TEST_F(Bars, FourthCallOfAGroupOfThreeStartsANewGroup) {
  const auto got = segments(in_axes([] {
    empty_patterns();
    bargrp(3, 0.1f);
    float x[] = {2}, y1[] = {0}, y2[] = {3};
    for (int k = 0; k < 4; ++k) bars(x, y1, y2, 1);
  }));
  EXPECT_EQ(got, all({rect(625, 1300, 672, 1600), rect(625, 1300, 672, 1600),
                      rect(677, 1300, 724, 1600), rect(728, 1300, 775, 1600)}));
}

TEST_F(Bars, AFailedCallTakesNoPlaceInItsGroup) {
  std::string text;
  const auto got = segments(in_axes([&] {
    empty_patterns();
    bargrp(2, 0.f);
    float x[] = {2}, y1[] = {0}, y2[] = {3}, y3[] = {2};
    bars(x, y1, y2, 1);
    StdoutCapture out;
    vbars(x, y1, y2, 0);
    text = out.stop();
    bars(x, y1, y3, 1);
  }));
  EXPECT_NE(text.find("Incorrect parameter in vbars!   (   0)"), std::string::npos) << text;
  // Bars of 75: the second one still stands beside the first.
  EXPECT_EQ(got, all({rect(625, 1300, 700, 1600), rect(700, 1400, 775, 1600)}));
}

// A run that ends inside a group leaves nothing behind: the next run's
// first bar stands first in its group.
TEST_F(Bars, ARunEndedInsideAGroupStartsTheNextRunAfresh) {
  const auto one_bar_of_two = [] {
    empty_patterns();
    bargrp(2, 0.f);
    float x[] = {2}, y1[] = {0}, y2[] = {3};
    bars(x, y1, y2, 1);
  };
  const auto first = segments(in_axes(one_bar_of_two));
  const auto second = segments(in_axes(one_bar_of_two));
  EXPECT_EQ(first, all({rect(625, 1300, 700, 1600)}));
  EXPECT_EQ(second, first);
}

// So does an axis system: the first bars of the next system, vertical or
// horizontal, stand first in their group again.
TEST_F(Bars, AnAxisSystemEndedInsideAGroupStartsTheNextAfresh) {
  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vbars" : "hbars");
    const auto systems = [&](int count) {
      return segments(veltest::gks_vectors([&] {
        for (int k = 0; k < count; ++k) {
          veltest::open_plain_axes();
          empty_patterns();
          bargrp(2, 0.f);
          float p[] = {2}, a[] = {0}, b[] = {3};
          if (vertical)
            vbars(p, a, b, 1);
          else
            hbars(a, b, p, 1);
          endgrf();
        }
      }));
    };
    const auto one = systems(1);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(systems(2), all({one, one}));
  }
}

TEST_F(Bars, AtTheInnerLabelsWithTooManyValues) {
  std::string text;
  float x[5] = {0, 0, 0, 0, 0}, y1[5] = {0, 0, 0, 0, 0}, y2[5] = {1, 1, 1, 1, 1};
  const auto got = segments(in_axes([&] {
    empty_patterns();
    barpos("TICK");
    barwth(-100.f);
    StdoutCapture out;
    bars(x, y1, y2, 5);
    text = out.stop();
  }));
  EXPECT_NE(text.find("Number of bars unequal number of main ticks"), std::string::npos) << text;
  // Labels every 2 on 0..10: the inner ones 2, 4, 6, 8 are the positions.
  EXPECT_EQ(x[0], 2.f);
  EXPECT_EQ(x[3], 8.f);
  EXPECT_EQ(got, all({rect(650, 1500, 750, 1600), rect(850, 1500, 950, 1600),
                      rect(1050, 1500, 1150, 1600), rect(1250, 1500, 1350, 1600)}));
}

// Steps that are not exact in binary: the label at an axis end is found
// within rounding, so exactly the inner labels carry bars.
TEST_F(Bars, AtTheInnerLabelsOfAnInexactStep) {
  struct Case {
    float lo, hi, step;
    bool automatic;  // scaled by setscl from the two limits
    std::vector<float> inner;
  };
  const std::vector<Case> cases = {
      {-1.0f, -0.4f, 0.1f, false, {-0.9f, -0.8f, -0.7f, -0.6f, -0.5f}},
      {0.0f, 0.7f, 0.1f, false, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}},
      {-0.9f, 0.9f, 0.3f, false, {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}},
      {1.3f, 1.7f, 0.1f, true, {1.4f, 1.5f, 1.6f}},
  };
  for (const Case &c : cases) {
    const int n = static_cast<int>(c.inner.size());
    std::vector<float> x(n, 0.f), y1(n, 0.f), y2(n, 1.f);
    std::string text;
    veltest::gks_vectors([&] {
      if (c.automatic) {
        const float range[2] = {c.lo, c.hi};
        setscl(range, 2, "X");
      }
      veltest::open_plain_axes(c.lo, c.hi, c.step);
      barpos("TICK");
      StdoutCapture out;
      bars(x.data(), y1.data(), y2.data(), n);
      text = out.stop();
      endgrf();
    });
    EXPECT_EQ(text.find("Warning"), std::string::npos) << c.lo << " to " << c.hi << ": " << text;
    for (int i = 0; i < n; ++i)
      EXPECT_NEAR(x[i], c.inner[i], 1e-5) << c.lo << " to " << c.hi << ", bar " << i;
  }
}

// An axis with far more labels than a count can hold: the bars take the
// first inner labels, as many as there are values.
TEST_F(Bars, AtTheInnerLabelsOfAnAxisWithCountlessLabels) {
  std::string text;
  float x[2] = {0, 0}, y1[2] = {0, 0}, y2[2] = {1, 1};
  veltest::gks_vectors([&] {
    veltest::open_plain_axes(0.f, 1.0e30f, 1.f);
    barpos("TICK");
    StdoutCapture out;
    bars(x, y1, y2, 2);
    text = out.stop();
    endgrf();
  });
  EXPECT_NE(text.find("Number of bars unequal number of main ticks"), std::string::npos) << text;
  EXPECT_EQ(x[0], 1.f);
  EXPECT_EQ(x[1], 2.f);
}

TEST_F(Bars, EachCallTakesTheNextPatternAndALegendEntry) {
  in_axes([] {
    float x[] = {2, 4}, y1[] = {0, 0}, y2[] = {3, 5};
    shdpat(5);
    bars(x, y1, y2, 2);
    EXPECT_EQ(g_legend.leg_pattern[0], 5);
    EXPECT_EQ(g_cycles.cur_pattern, g_cycles.pattern_cycle[1]);
    bars(x, y1, y2, 2);
    EXPECT_EQ(g_legend.leg_pattern[1], g_cycles.pattern_cycle[1]);
    EXPECT_EQ(g_ivray.leg_curve_count, 2);
  });
}

TEST_F(Bars, AFlatBarIsDrawnEmptyAndKeepsThePattern) {
  in_axes([] {
    float x[] = {2, 4}, y1[] = {0, 0}, y2[] = {0, 5};
    patcyc(2, 7);
    shdpat(7);
    bars(x, y1, y2, 2);
    EXPECT_EQ(g_cycles.cur_pattern, 7);
  });
}

}  // namespace

namespace {

// A group width or bar width that is no number leaves the bars at their
// own positions, without width (drawn empty), and such a gap counts as
// none; only a bar whose own position is no number is left out.
TEST_F(Bars, AWidthOrGapThatIsNoNumberKeepsTheBarsAtTheirPositions) {
  struct Case {
    const char *name;
    void (*setup)();
    float second;  // the second position
    std::vector<Segment> want;
  };
  // Lines at the positions from 0 to the values.
  const std::vector<Segment> lines13 = {{700, 1300, 700, 1600}, {1100, 1200, 1100, 1600}};
  const Case cases[] = {
      {"second position", [] {}, veltest::kNaN, lines13},
      {"bar width", [] { barwth(veltest::kNaN); }, 4.f,
       all({lines13, {{900, 1100, 900, 1600}}})},
      // The first bar of a group of two, 75 wide, left of each position.
      {"gap", [] { bargrp(2, veltest::kNaN); }, 4.f,
       all({rect(625, 1300, 700, 1600), rect(825, 1100, 900, 1600), rect(1025, 1200, 1100, 1600)})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto segs = segments(in_axes([&] {
      empty_patterns();
      c.setup();
      float x[] = {2, c.second, 6}, y1[] = {0, 0, 0}, y2[] = {3, 5, 4};
      bars(x, y1, y2, 3);
    }));
    // A bar without width is its outline there and back.
    segs.erase(std::unique(segs.begin(), segs.end()), segs.end());
    EXPECT_EQ(segs, all({c.want}));
  }
}

}  // namespace

namespace {

// A bar far beyond the axis range cannot be shielded (the region does not
// fit the shielding table): the warning names the bar routine, not the
// routines that measured, filled or labelled the bar before.
TEST_F(Bars, WarningsOfTheShieldingNameTheBarRoutine) {
  struct Case {
    const char *name;
    void (*setup)();
    const char *want;
  };
  const Case cases[] = {
      {"inside label", [] { labels("SECO", "BAR"); labpos("INSI", "BAR"); },
       " <<<< Warning   2: Incorrect parameter in vbars!   (-999955)\n"},
      {"automatic shielding",
       [] {
         shield("BARS", "ON");
         labels("SECO", "BAR");
         labpos("OUTS", "BAR");
         labclr(3, "BAR");
         bartyp("HORI");
       },
       " <<<< Warning   2: Incorrect parameter in hbars!   (-1000000)\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    in_axes([&] {
      c.setup();
      nochek();
      float x[] = {2}, y1[] = {-3.0e38f}, y2[] = {3.0e38f};
      StdoutCapture out;
      bars(x, y1, y2, 1);
      text = out.stop();
    });
    const size_t at = text.find(c.want);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find("Warning   2", at + std::strlen(c.want)), std::string::npos) << text;
  }
}

// The number at a bar: its value chosen by labels and its box placed by
// labpos across and along the bar, measured from the bar's end value (a
// bar pointing down or left turns the along codes round). The drawing is
// the bar without label plus the number written at the box corner moved in
// by a quarter of the text height.
TEST_F(Bars, LabelValuesAndPlaces) {
  struct Box {
    double a0, a1, s, e;  // across: left and right (top and bottom); along: start and end
  };
  struct Case {
    const char *name, *which, *where;
    bool vertical;
    float y1, y2, value;
    // The upper-left corner of the label box for the box, the number's
    // width and the text height.
    std::function<void(const Box &, double, double, double &, double &)> corner;
  };
  // Centred across the bar, beyond its end (OUTS, or AUTO when the box does
  // not fit into the bar).
  const auto centred_beyond_end = [](const Box &b, double tw, double h, double &x, double &y) {
    x = (b.a1 - b.a0 - tw) / 2 + b.a0 - 0.25 * h;
    y = b.e - 2.25 * h;
  };
  // A bar at 5 from y1 to y2, 300 units wide: vertical bars span 850..1150
  // in X, horizontal ones 950..1250 in Y.
  const Case cases[] = {
      {"second value above an upward bar", "SECO", "OUTS", true, 1, 3, 3, centred_beyond_end},
      {"first value left of the bar, inside at its end", "FIRS", "LEFT", true, 1, 3, 1,
       [](const Box &b, double tw, double h, double &x, double &y) {
         x = b.a0 - tw - 1.25 * h;
         y = 1.25 * h + b.e;
       }},
      {"maximum right of a downward bar, at its end", "MAXI", "RIGH", true, 3, 1, 3,
       [](const Box &b, double, double h, double &x, double &y) {
         x = 0.75 * h + b.a1;
         y = b.e - 2.75 * h;  // inside at the end: the start formula turned round
       }},
      {"minimum below a downward bar", "MINI", "OUTS", true, 3, 1, 1,
       [](const Box &b, double tw, double h, double &x, double &y) {
         x = (b.a1 - b.a0 - tw) / 2 + b.a0 - 0.25 * h;
         y = 0.75 * h + b.e;
       }},
      {"difference centred in a downward bar", "DELT", "CENT", true, 3, 1, -2,
       [](const Box &b, double tw, double h, double &x, double &y) {
         x = (b.a1 - b.a0 - tw) / 2 + b.a0 - 0.25 * h;
         y = (b.e - b.s - h) / 2 + b.s - 0.25 * h;
       }},
      {"position inside a wide enough bar", "POSI", "AUTO", true, 0, 5, 5,
       [](const Box &b, double tw, double h, double &x, double &y) {
         x = (b.a1 - b.a0 - tw) / 2 + b.a0 - 0.25 * h;
         y = 1.25 * h + b.e;
       }},
      {"second value beyond a bar too short for it", "SECO", "AUTO", true, 0, 0.3f, 0.3f,
       centred_beyond_end},
      {"horizontal bar, label above it inside at its end", "SECO", "ABOV", false, 1, 3, 3,
       [](const Box &b, double tw, double h, double &x, double &y) {
         x = b.e - tw - 1.75 * h;
         y = b.a0 - 2.25 * h;
       }},
      {"horizontal bar to the left, label below it inside at its end", "FIRS", "BELO", false, 3,
       1, 3,
       [](const Box &b, double, double h, double &x, double &y) {
         x = 1.25 * h + b.e;  // inside at the start, turned round
         y = 0.75 * h + b.a1;
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    float x[1] = {5}, y1[1] = {c.y1}, y2[1] = {c.y2};
    const auto bar = [&] {
      empty_patterns();
      frame(0);  // no frame round the shielded box of a label inside
      barwth(-300.f);
      if (!c.vertical) bartyp("HORI");
      bars(x, y1, y2, 1);
    };
    std::vector<Segment> want = segments(in_axes([&] { bar(); }));
    const auto got = segments(in_axes([&] {
      labels(c.which, "BAR");
      labpos(c.where, "BAR");
      bar();
    }));
    const auto text = segments(in_axes([&] {
      const double h = g_ivray.text_height;
      const double tw = nlnumb(c.value, g_ivray.bar_digits);
      // Plot places of the bar: 100 units per user unit, X from 500, Y up
      // from 1600.
      const Box b = c.vertical ? Box{850, 1150, 1600 - 100.0 * c.y1, 1600 - 100.0 * c.y2}
                               : Box{950, 1250, 500 + 100.0 * c.y1, 500 + 100.0 * c.y2};
      double lx = 0, ly = 0;
      c.corner(b, tw, h, lx, ly);
      char buf[64];
      fcha(c.value, g_ivray.bar_digits, buf);
      messag(buf, static_cast<int>(std::lround(std::lround(lx) + 0.25 * h)),
             static_cast<int>(std::lround(std::lround(ly) + 0.25 * h)));
    }));
    ASSERT_FALSE(text.empty());
    want.insert(want.end(), text.begin(), text.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
}

}  // namespace
