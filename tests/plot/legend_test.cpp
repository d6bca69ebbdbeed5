// The legend: its box at each corner, the samples of the recorded curves,
// the warnings, and the program's buffer read only where it was filled.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plot/plot_support.h"

using veltest::in_axes;
using veltest::Segment;
using veltest::segments;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Legend : public VelkorTest {};

bool has(const std::vector<Segment> &v, const Segment &s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Three curves, a legend of three lines drawn at corner ncor; returns the
// segments and the legend's size.
std::vector<Segment> three_curve_legend(int ncor, int &w, int &h, std::string *printed = nullptr) {
  static char cbuf[3 * 20];
  const float x[2] = {1.f, 9.f}, y[2] = {5.f, 5.f};
  return segments(in_axes([&] {
    curve(x, y, 2);
    thkcrv(2);
    curve(x, y, 2);
    thkcrv(1);
    incmrk(-1);
    marker(3);
    curve(x, y, 2);
    StdoutCapture out;
    legini(cbuf, 3, 20);
    leglin(cbuf, "solid", 1);
    leglin(cbuf, "thick", 2);
    leglin(cbuf, "symbols only", 3);
    w = nxlegn(cbuf);
    h = nylegn(cbuf);
    legend(cbuf, ncor);
    if (printed) *printed = out.stop();
  }));
}

TEST_F(Legend, BoxAndFrameAtEveryCorner) {
  // Page 2970 x 2100 (fields 2969, 2099), axis rectangle 500..1500 x
  // 600..1600, margin 0.5 * 36 = 18.
  for (int ncor = 1; ncor <= 8; ++ncor) {
    SCOPED_TRACE(ncor);
    int w = 0, h = 0;
    const auto segs = three_curve_legend(ncor, w, h);
    const int xs[] = {18, 2969 - w - 18, 2969 - w - 18, 18, 518, 1500 - w - 18, 1500 - w - 18, 518};
    const int ys[] = {2099 - h - 18, 2099 - h - 18, 18, 18, 1600 - h - 18, 1600 - h - 18, 618, 618};
    const long x = xs[ncor - 1], y = ys[ncor - 1];
    // frame_thick 1: the frame is the rectangle of (w - 2) by (h - 2).
    const long x2 = x + w - 3, y2 = y + h - 3;
    EXPECT_TRUE(has(segs, {x, y, x2, y}));
    EXPECT_TRUE(has(segs, {x, y2, x2, y2}));
    EXPECT_TRUE(has(segs, {x, y, x, y2}));
    EXPECT_TRUE(has(segs, {x2, y, x2, y2}));
  }
}

TEST_F(Legend, SizeFromTextsSamplesTitleAndFrame) {
  int w = 0, h = 0, tw = 0;
  in_axes([&] {
    tw = nlmess("symbols only");
  });
  three_curve_legend(7, w, h);
  // Width: margins 2 * 0.5 * 54, the text, sample and gap 5 * 36, frame 2.
  EXPECT_EQ(w, 54 + tw + 180 + 2);
  // Height: 36 + (1 + 2) * 54, frame 2, title 81.
  EXPECT_EQ(h, 36 + 162 + 2 + 81);
}

// Layout factors far too large for the page give a size that is large and
// positive, never a wrapped-around negative one.
TEST_F(Legend, HugeLayoutFactorsGiveAHugePositiveSize) {
  int w = 0, h = 0;
  in_axes([&] {
    char cbuf[2 * 8 + 1];
    legini(cbuf, 2, 8);
    leglin(cbuf, "one", 1);
    leglin(cbuf, "two", 2);
    legopt(1.0e30f, 1.0e30f, 1.0e30f);
    w = nxlegn(cbuf);
    h = nylegn(cbuf);
  });
  EXPECT_GT(w, 1000000);
  EXPECT_GT(h, 1000000);
}

// A legend placed near the largest plot position with samples far longer
// than the page: the symbol sample's place between the two ends of the
// sample line is taken without overflowing; the texts are reported out of
// the page.
TEST_F(Legend, SymbolSampleBetweenEndsNearTheLargestPosition) {
  std::string printed = "unset";
  in_axes([&] {
    static char cbuf[2 * 8 + 1];
    const float x[2] = {1.f, 9.f}, y[2] = {5.f, 5.f};
    incmrk(1);
    marker(3);
    curve(x, y, 2);
    curve(x, y, 2);
    StdoutCapture out;
    legini(cbuf, 2, 8);
    leglin(cbuf, "one", 1);
    leglin(cbuf, "two", 2);
    legpos(2000000000, 100);
    legopt(1.0e30f, 1.0f, 1.0f);
    legend(cbuf, 1);
    printed = out.stop();
  });
  EXPECT_NE(printed.find("in MESSAG out of page - (one     )"), std::string::npos) << printed;
}

TEST_F(Legend, SamplesShowLineThicknessAndSymbols) {
  int w = 0, h = 0;
  const auto segs = three_curve_legend(7, w, h);
  // Corner 7: (1500 - w - 18, 618); contents from x + 27 + 1, the title
  // at y + 28 and the first entry 81 lower; entries 54 apart.
  const long x = 1500 - w - 18 + 28, x2 = x + 144;
  const long yc1 = 618 + 28 + 81 + 18, yc2 = yc1 + 54, yc3 = yc2 + 54;
  EXPECT_TRUE(has(segs, {x, yc1, x2, yc1}));
  // Two passes for the thick curve, one plot unit apart.
  EXPECT_TRUE(has(segs, {x, yc2, x2, yc2}));
  EXPECT_TRUE(has(segs, {x, yc2 + 1, x2, yc2 + 1}) || has(segs, {x, yc2 - 1, x2, yc2 - 1}));
  // No line for the third entry, but its symbol around the middle.
  EXPECT_FALSE(has(segs, {x, yc3, x2, yc3}));
  const long mx = (x + x2) / 2;
  const bool symbol = std::any_of(segs.begin(), segs.end(), [&](const Segment &s) {
    return std::abs(s[0] - mx) <= 15 && std::abs(s[1] - yc3) <= 15 && std::abs(s[2] - mx) <= 15 &&
           std::abs(s[3] - yc3) <= 15;
  });
  EXPECT_TRUE(symbol);
}

TEST_F(Legend, WarnsAboutLinesWithoutCurvesAndStillDraws) {
  static char cbuf[2 * 10];
  std::string text;
  const float x[2] = {1.f, 9.f}, y[2] = {5.f, 5.f};
  const auto segs = segments(in_axes([&] {
    curve(x, y, 2);
    StdoutCapture out;
    legini(cbuf, 2, 10);
    leglin(cbuf, "one", 1);
    leglin(cbuf, "two", 2);
    legend(cbuf, 3);
    text = out.stop();
  }));
  EXPECT_NE(text.find("More legend lines than calls to curve in legend!   (   1)"),
            std::string::npos)
      << text;
  EXPECT_GT(segs.size(), 10u);
}

TEST_F(Legend, TooLongLineIsRefusedAndLeavesTheLine) {
  std::unique_ptr<char[]> cbuf(new char[2 * 5]);
  std::string text;
  in_axes([&] {
    StdoutCapture out;
    legini(cbuf.get(), 2, 5);
    leglin(cbuf.get(), "abc", 1);
    leglin(cbuf.get(), "abcdef", 1);
    leglin(cbuf.get(), "abcde   ", 2);  // trailing blanks do not count
    text = out.stop();
  });
  EXPECT_NE(text.find("Too long string for legend line in leglin!   (abcdef)"), std::string::npos)
      << text;
  EXPECT_EQ(std::string(cbuf.get(), 10), "abc  abcde");
}

TEST_F(Legend, ReadsOnlyLinesThatLeglinFilled) {
  // The program's buffer holds wide letters where leglin wrote nothing;
  // exactly nlin * nmaxln characters, so reading past them is caught.
  std::unique_ptr<char[]> cbuf(new char[3 * 8]);
  std::memset(cbuf.get(), 'W', 3 * 8);
  int w = 0, h = 0, tw = 0;
  in_axes([&] {
    legini(cbuf.get(), 3, 8);
    legtit(" ");
    leglin(cbuf.get(), "a", 1);
    leglin(cbuf.get(), "ab", 3);
    tw = nlmess("ab");
    w = nxlegn(cbuf.get());
    h = nylegn(cbuf.get());
    legend(cbuf.get(), 8);
  });
  EXPECT_EQ(w, 54 + tw + 180 + 2);
  EXPECT_EQ(h, 36 + 3 * 54 + 2);
  EXPECT_EQ(cbuf[8], 'W');  // line 2 untouched
}

TEST_F(Legend, MixlegSplitsALineIntoTwo) {
  static char cbuf[2 * 20];
  int h1 = 0, h2 = 0;
  in_axes([&] {
    legini(cbuf, 2, 20);
    leglin(cbuf, "one", 1);
    leglin(cbuf, "two/lines", 2);
    h1 = nylegn(cbuf);
    mixleg();
    h2 = nylegn(cbuf);
  });
  EXPECT_EQ(h2 - h1, 54);  // one line_sep * line_space * height more
}

// Every sub-line is written as a line of its own: without samples (which
// follow the entries) a line split in two by mixleg draws the legend of the
// two lines given separately, frame and texts alike.
TEST_F(Legend, MixlegSubLinesAreDrawnAsLines) {
  const auto draw = [](bool mixed) {
    static char cbuf[3 * 20];
    const float x[2] = {1.f, 9.f}, y[2] = {5.f, 5.f};
    return in_axes([&] {
      for (int i = 0; i < 3; ++i) curve(x, y, 2);
      if (mixed) {
        legini(cbuf, 2, 20);
        leglin(cbuf, "a", 1);
        leglin(cbuf, "two/wide lines", 2);
        mixleg();
      } else {
        legini(cbuf, 3, 20);
        leglin(cbuf, "a", 1);
        leglin(cbuf, "two", 2);
        leglin(cbuf, "wide lines", 3);
      }
      legopt(0.f, 0.5f, 1.f);
      legend(cbuf, 7);
    });
  };
  const auto mixed = draw(true);
  EXPECT_GT(mixed.size(), 40u);
  EXPECT_TRUE(veltest::same_ops(mixed, draw(false)));
}

// After legpat only the lines it defined get a sample: a line left out is
// reported with warning 105 and its text alone is written, as for a line
// defined without line, symbol or box; a defined pattern gets its box.
TEST_F(Legend, LegpatEntriesAndALineLeftOut) {
  std::string printed[2];
  std::vector<veltest::GksOp> drawn[2];
  for (int all = 0; all < 2; ++all) {
    static char cbuf[3 * 10];
    drawn[all] = in_axes([&] {
      legini(cbuf, 3, 10);
      leglin(cbuf, "line", 1);
      leglin(cbuf, "none", 2);
      leglin(cbuf, "box", 3);
      legpat(2, 1, -1, 5, -1, 1);   // dashed line in colour 5
      if (all) legpat(-1, 1, -1, 5, -1, 2);  // nothing to show
      legpat(0, 1, -1, 7, 16, 3);   // a box hatched both ways
      StdoutCapture out;
      legend(cbuf, 7);
      printed[all] = out.stop();
    });
  }
  EXPECT_EQ(printed[0], " <<<< Warning 105: Undefined legend line in legend!   (   2)\n");
  EXPECT_EQ(printed[1], "");
  EXPECT_TRUE(veltest::same_ops(drawn[0], drawn[1]));
  EXPECT_GT(drawn[0].size(), 100u);
}

TEST_F(Legend, WithoutLeginiNothingHappens) {
  static char cbuf[10];
  std::string text;
  int w = -1;
  in_axes([&] {
    StdoutCapture out;
    leglin(cbuf, "x", 1);
    legend(cbuf, 1);
    w = nxlegn(cbuf);
    text = out.stop();
  });
  EXPECT_EQ(w, 0);
  size_t count = 0;
  for (size_t p = text.find("No call to legini before"); p != std::string::npos;
       p = text.find("No call to legini before", p + 1))
    ++count;
  EXPECT_EQ(count, 3u) << text;
}

// A legend belongs to its run: the next run of the process has no legend
// until it calls legini, and its first curve keeps no room free for the
// legend the run before measured.
TEST_F(Legend, EndsWithTheRun) {
  static char cbuf[30];
  const float x[2] = {0.f, 10.f}, y[2] = {9.5f, 9.5f};
  in_axes([&] {
    legini(cbuf, 1, 30);
    leglin(cbuf, "a line of the first run", 1);
  });
  std::string text;
  const auto segs = segments(in_axes([&] {
    shield("LEGE", "ON");
    curve(x, y, 2);
    StdoutCapture out;
    legend(cbuf, 7);
    text = out.stop();
  }));
  // The curve along the top of the axis system, whole.
  EXPECT_EQ(segs, (std::vector<Segment>{{500, 650, 1500, 650}}));
  EXPECT_NE(text.find("No call to legini before in legend"), std::string::npos) << text;
}

// A legend line without a recorded item shows the sample a fresh process
// shows, also after a run whose items (bars, here) recorded that entry.
TEST_F(Legend, UnrecordedLineAsInAFreshProcess) {
  static char cbuf[2 * 10];
  const float x[2] = {1.f, 9.f}, y[2] = {5.f, 5.f};
  const auto curve_and_two_lines = [&] {
    curve(x, y, 2);
    StdoutCapture out;  // more legend lines than curves
    legini(cbuf, 2, 10);
    leglin(cbuf, "curve", 1);
    leglin(cbuf, "none", 2);
    legend(cbuf, 3);
  };
  const auto fresh = in_axes(curve_and_two_lines);
  in_axes([&] {
    float px[2] = {2.f, 6.f}, p0[2] = {0.f, 0.f}, p1[2] = {4.f, 7.f};
    setclr(50);
    shdpat(5);
    bars(px, p0, p1, 2);
    bars(px, p0, p1, 2);
  });
  EXPECT_TRUE(veltest::same_ops(in_axes(curve_and_two_lines), fresh));
}

TEST_F(Legend, CornerOutOfRangeDrawsNothing) {
  static char cbuf[20];
  std::string text;
  const float x[2] = {1.f, 9.f}, y[2] = {5.f, 5.f};
  const auto with = segments(in_axes([&] { curve(x, y, 2); }));
  const auto segs = segments(in_axes([&] {
    curve(x, y, 2);
    StdoutCapture out;
    legini(cbuf, 1, 20);
    leglin(cbuf, "one", 1);
    legend(cbuf, 9);
    text = out.stop();
  }));
  EXPECT_NE(text.find("Incorrect parameter in legend!   (   9)"), std::string::npos) << text;
  EXPECT_EQ(segs, with);
}

// The frame of a thick positive or negative frame setting, and where the
// samples start: after the margin and frame, centred under a title wider
// than the lines, or not drawn at all without sample length. Three plain
// curves, the legend at corner 7 (its box from x = 1500 - w - 18).
TEST_F(Legend, FrameTitleAndSamplePlaces) {
  struct Case {
    const char *what;
    void (*options)();
    std::vector<long> frame;  // X of the vertical frame lines: from x, or from x + w when < 0
    long sample;              // X of the samples from x; -1 when none is drawn
  };
  const Case cases[] = {
      {"thin frame", [] {}, {0, -3}, 28},
      // Outwards from a rectangle shrunk by the thickness.
      {"positive frame", [] { frame(3); }, {0, 1, 2, -5, -4, -3}, 30},
      // Inwards from the box edge.
      {"negative frame", [] { frame(-3); }, {0, 1, 2, -3, -2, -1}, 27},
      // The contents (sample 5 heights and the widest line) centred under
      // the title: (w - (180 + width of "three")) / 2.
      {"wide title", [] { legtit("A much wider title"); }, {0, -3}, -2},
      {"no samples", [] { legopt(0.f, 0.5f, 1.f); }, {0, -3}, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    static char cbuf[3 * 20];
    const float x[2] = {1.f, 9.f}, y[2] = {5.f, 5.f};
    int w = 0, h = 0, three = 0;
    const auto segs = segments(in_axes([&] {
      for (int i = 0; i < 3; ++i) curve(x, y, 2);
      legini(cbuf, 3, 20);
      leglin(cbuf, "one", 1);
      leglin(cbuf, "two", 2);
      leglin(cbuf, "three", 3);
      c.options();
      w = nxlegn(cbuf);
      h = nylegn(cbuf);
      three = nlmess("three");
      legend(cbuf, 7);
    }));
    const long bx = 1500 - w - 18, by = 618;
    std::vector<long> frame, samples;
    for (const Segment &s : segs) {
      if (s[0] == s[2] && s[1] >= by && s[3] < by + h && s[3] - s[1] > h / 2) frame.push_back(s[0] - bx);
      if (s[1] == s[3] && s[1] > by && s[1] < by + h && s[2] - s[0] == 144) samples.push_back(s[0] - bx);
    }
    std::vector<long> want_frame;
    for (long f : c.frame) want_frame.push_back(f < 0 ? f + w : f);
    EXPECT_EQ(frame, want_frame);
    long sample = c.sample == -2 ? (w - (180 + three)) / 2 : c.sample;
    EXPECT_EQ(samples, sample < 0 ? std::vector<long>{} : std::vector<long>(3, sample));
  }
}

}  // namespace
