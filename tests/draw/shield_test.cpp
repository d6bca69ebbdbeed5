// Shielding as a program sees it: every region shape cut against a table of
// lines, read back from the GKSKOR metafile, and the routines that define,
// switch and remove regions.
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/pen.h"
#include "draw/shield_engine.h"
#include "draw/shield_regions.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "support/polylines.h"
#include "support/sha256.h"
#include "velkor.h"

using veltest::gks_vectors;
using veltest::GksOp;
using veltest::same_path;
using veltest::Step;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Shield : public VelkorTest {};

std::string warning(int n, const char *text, const char *routine, const char *value = nullptr) {
  std::string s = " <<<< Warning " + std::string(n < 10 ? "  " : " ") + std::to_string(n) + ": " +
                  text + " in " + routine + "!";
  if (value) s += std::string("   (") + value + ")";
  return s + "\n";
}

struct Line {
  float x1, y1, x2, y2;
  std::vector<Step> want;
};

struct Region {
  const char *name;
  void (*define)();
  std::vector<Line> lines;
  // Angles are kept to 0.001 radians: turned edges lie up to 0.02 off.
  double tol = 2e-3;
};

// The regions and, for each, lines with the path expected through them.
// Lines are drawn after the region is defined, without frames.
const std::vector<Region> &regions() {
  static const std::vector<Region> table = {
      {"rectangle", [] { shlrec(100, 100, 201, 101); },
       {{50, 150, 350, 150, {{'M', 50, 150}, {'D', 100, 150}, {'M', 300, 150}, {'D', 350, 150}}},
        {350, 150, 50, 150, {{'M', 350, 150}, {'D', 300, 150}, {'M', 100, 150}, {'D', 50, 150}}},
        {150, 120, 250, 180, {{'M', 150, 120}, {'M', 250, 180}}},  // wholly inside
        {50, 50, 350, 50, {{'M', 50, 50}, {'D', 350, 50}}},        // beside it
        {150, 50, 150, 400, {{'M', 150, 50}, {'D', 150, 100}, {'M', 150, 200}, {'D', 150, 400}}},
        {200, 150, 400, 150, {{'M', 200, 150}, {'M', 300, 150}, {'D', 400, 150}}},
        {50, 0, 0, 50, {{'M', 50, 0}, {'D', 0, 50}}}}},
      {"turned rectangle", [] { shlrct(100, 500, 201, 101, 90.0f); },
       // Turned about (100, 500): x 100..200, y 300..500.
       {{0, 400, 300, 400, {{'M', 0, 400}, {'D', 100, 400}, {'M', 200, 400}, {'D', 300, 400}}},
        {150, 250, 150, 550, {{'M', 150, 250}, {'D', 150, 300}, {'M', 150, 500}, {'D', 150, 550}}}}, 0.05},
      {"circle", [] { shlcir(500, 500, 100); },
       {{300, 500, 700, 500, {{'M', 300, 500}, {'D', 400, 500}, {'M', 600, 500}, {'D', 700, 500}}},
        {500, 300, 500, 700, {{'M', 500, 300}, {'D', 500, 400}, {'M', 500, 600}, {'D', 500, 700}}},
        // A tangent is drawn whole.
        {300, 400, 700, 400, {{'M', 300, 400}, {'D', 500, 400}, {'D', 700, 400}}},
        {450, 480, 550, 520, {{'M', 450, 480}, {'M', 550, 520}}},
        {300, 300, 700, 300, {{'M', 300, 300}, {'D', 700, 300}}}}},
      {"ellipse", [] { shlell(500, 500, 200, 100, 0.0f); },
       {{200, 500, 800, 500, {{'M', 200, 500}, {'D', 300, 500}, {'M', 700, 500}, {'D', 800, 500}}},
        {500, 300, 500, 700, {{'M', 500, 300}, {'D', 500, 400}, {'M', 500, 600}, {'D', 500, 700}}}}},
      {"turned ellipse", [] { shlell(500, 500, 200, 100, 90.0f); },
       {{200, 500, 800, 500, {{'M', 200, 500}, {'D', 400, 500}, {'M', 600, 500}, {'D', 800, 500}}},
        {500, 200, 500, 800, {{'M', 500, 200}, {'D', 500, 300}, {'M', 500, 700}, {'D', 500, 800}}}}, 0.05},
      {"pie", [] { shlpie(500, 500, 100, 0.0f, 90.0f); },
       // The quarter to the upper right of the centre.
       {{300, 450, 700, 450, {{'M', 300, 450}, {'D', 500, 450}, {'M', 586.6025, 450}, {'D', 700, 450}}},
        {550, 300, 550, 700, {{'M', 550, 300}, {'D', 550, 413.3975}, {'M', 550, 500}, {'D', 550, 700}}},
        // Through the centre: blanked on the pie's side only.
        {400, 600, 600, 400,
         {{'M', 400, 600}, {'D', 500, 500}, {'M', 570.7107, 429.2893}, {'D', 600, 400}}},
        {300, 550, 700, 550, {{'M', 300, 550}, {'D', 700, 550}}}}, 0.05},
      {"pie across zero", [] { shlpie(500, 500, 100, 300.0f, 30.0f); },
       {{500, 300, 500, 700, {{'M', 500, 300}, {'D', 500, 500}, {'D', 500, 700}}},
        {550, 300, 550, 700,
         {{'M', 550, 300}, {'D', 550, 471.1325}, {'M', 550, 586.6025}, {'D', 550, 700}}}}, 0.05},
      {"polygon", [] {
         const int x[] = {400, 600, 500}, y[] = {400, 400, 600};
         shlpol(x, y, 3);
       },
       {{300, 500, 700, 500, {{'M', 300, 500}, {'D', 450, 500}, {'M', 550, 500}, {'D', 700, 500}}},
        // Along the horizontal edge: tested 0.1 below it, inside.
        {300, 400, 700, 400, {{'M', 300, 400}, {'D', 400, 400}, {'M', 600, 400}, {'D', 700, 400}}},
        // The edges' lines cross this one beside the triangle: no cut there.
        {300, 700, 700, 700, {{'M', 300, 700}, {'D', 700, 700}}},
        {100, 300, 900, 300, {{'M', 100, 300}, {'D', 900, 300}}}}},
      {"concave polygon", [] {
         // A U open at the top: x 100..400, y 100..400, the gap x 200..300 down to y 300.
         const int x[] = {100, 200, 200, 300, 300, 400, 400, 100};
         const int y[] = {100, 100, 300, 300, 100, 100, 400, 400};
         shlpol(x, y, 8);
       },
       {{0, 200, 500, 200,
         {{'M', 0, 200}, {'D', 100, 200}, {'M', 200, 200}, {'D', 300, 200}, {'M', 400, 200},
          {'D', 500, 200}}},
        {250, 0, 250, 500, {{'M', 250, 0}, {'D', 250, 300}, {'M', 250, 400}, {'D', 250, 500}}}}},
  };
  return table;
}

TEST_F(Shield, EveryRegionShapeCutsATableOfLines) {
  for (const Region &r : regions()) {
    for (const Line &l : r.lines) {
      const auto v = gks_vectors([&] {
        frame(0);
        r.define();
        xmove(l.x1, l.y1);
        xdraw(l.x2, l.y2);
      });
      EXPECT_TRUE(same_path(v, l.want, r.tol))
          << r.name << ": line (" << l.x1 << ", " << l.y1 << ") - (" << l.x2 << ", " << l.y2 << ")";
    }
  }
}

TEST_F(Shield, SwitchedOffRegionsAndOriginAndRemoval) {
  const std::vector<Step> whole = {{'M', 0, 150}, {'D', 400, 150}};
  const std::vector<Step> cut = {{'M', 0, 150}, {'D', 100, 150}, {'M', 300, 150}, {'D', 400, 150}};
  struct Case {
    const char *name;
    void (*body)();
    const std::vector<Step> &want;
  } cases[] = {
      {"off", [] { shlrec(100, 100, 201, 101); shlvis(1, "OFF"); }, whole},
      {"on again", [] { shlrec(100, 100, 201, 101); shlvis(0, "off"); shlvis(1, "ON"); }, cut},
      {"origin added", [] { origin(50, 0); shlrec(50, 100, 201, 101); origin(0, 0); }, cut},
      {"deleted", [] { shlrec(100, 100, 201, 101); shldel(1); }, whole},
      {"deleted by owner",
       [] { shlcir(700, 700, 10); shlrec(100, 100, 201, 101); shlres(1); }, whole},
      {"kept when the other goes",
       [] { shlrec(100, 100, 201, 101); shlcir(700, 700, 10); shldel(2); }, cut},
  };
  for (const Case &c : cases) {
    const auto v = gks_vectors([&] {
      frame(0);
      c.body();
      xmove(0, 150);
      xdraw(400, 150);
    });
    EXPECT_TRUE(same_path(v, c.want)) << c.name;
  }
}

// The words of the table from the first record on.
std::vector<int> words(int n) {
  std::vector<int> w;
  for (int i = 0; i < n; ++i) w.push_back(g_control.shld_tab[i]);
  return w;
}

TEST_F(Shield, RecordsAsStored) {
  StdoutCapture quiet;
  velini();
  quiet.stop();
  StdoutCapture out;
  frame(0);
  origin(10, 20);
  shlrct(100, 100, 50, 40, 0.0005f);  // nearly unturned: a rectangle
  shlpie(500, 500, 100, 300.0f, 30.0f);
  shlpie(500, 500, 100, 0.0f, 360.0f);  // a full turn: a circle
  const int x[] = {0, 0, 100, 100, 0}, y[] = {0, 0, 0, 100, 0};
  shlpol(x, y, 5);
  shlell(0, 0, 30, 20, 90.0f);
  EXPECT_EQ(words(6), (std::vector<int>{100, 1, 110, 120, 159, 159}));
  EXPECT_EQ(std::vector<int>(g_control.shld_tab + 6, g_control.shld_tab + 13),
            (std::vector<int>{500, 2, 510, 520, 100, 5236, 6807}));
  EXPECT_EQ(std::vector<int>(g_control.shld_tab + 13, g_control.shld_tab + 18),
            (std::vector<int>{300, 3, 510, 520, 100}));
  EXPECT_EQ(std::vector<int>(g_control.shld_tab + 18, g_control.shld_tab + 27),
            (std::vector<int>{600, 4, 3, 10, 20, 110, 20, 110, 120}));
  EXPECT_EQ(std::vector<int>(g_control.shld_tab + 27, g_control.shld_tab + 34),
            (std::vector<int>{400, 5, 10, 20, 30, 20, 1571}));
  EXPECT_EQ(g_ivray.shield_index, 34);
  EXPECT_EQ(shlind(), 5);
  EXPECT_EQ(out.stop(), "");
  StdoutCapture end;
  velfin();
}

TEST_F(Shield, RefusedRegionsWarnAndStoreNothing) {
  struct Case {
    const char *name;
    void (*body)();
    std::string warning;
  } cases[] = {
      {"empty rectangle", [] { shlrec(100, 100, 0, 50); },
       warning(2, "Incorrect parameter", "shlrec", "   0")},
      {"turned, no height", [] { shlrct(100, 100, 10, -3, 30.0f); },
       warning(2, "Incorrect parameter", "shlrct", "  -3")},
      {"radius", [] { shlcir(100, 100, 10001); },
       warning(2, "Incorrect parameter", "shlcir", "10001")},
      {"ellipse", [] { shlell(100, 100, 10, 0, 0.0f); },
       warning(2, "Incorrect parameter", "shlell", "   0")},
      {"pie radius", [] { shlpie(100, 100, 0, 0.0f, 90.0f); },
       warning(2, "Incorrect parameter", "shlpie", "   0")},
      {"two vertices", [] {
         const int x[] = {0, 100, 0}, y[] = {0, 0, 0};
         shlpol(x, y, 3);
       },
       warning(30, "Incorrect number of points", "shlpol", "   2")},
      {"too many vertices", [] {
         static int x[2001], y[2001];
         shlpol(x, y, 2001);
       },
       warning(2, "Incorrect parameter", "shlpol", "2001")},
      {"beyond a 16-bit word", [] { shlrec(40000, 100, 10, 10); },
       warning(2, "Incorrect parameter", "shlrec", "40000")},
      {"negative identifier", [] { shldel(-4); },
       warning(2, "Incorrect parameter", "shldel", "  -4")},
      {"nothing to remove", [] { shlres(0); },
       warning(2, "Incorrect parameter", "shlres", "   0")},
      {"unknown owner", [] { shield("TEXT", "ON"); },
       warning(2, "Incorrect parameter", "shield", "TEXT")},
  };
  for (const Case &c : cases) {
    StdoutCapture start;
    velini();
    start.stop();
    frame(0);
    StdoutCapture out;
    c.body();
    EXPECT_EQ(out.stop(), c.warning) << c.name;
    EXPECT_EQ(shlind(), 0) << c.name;
    EXPECT_EQ(g_ivray.shield_index, 0) << c.name;
    StdoutCapture quiet;
    velfin();
  }
}

// A refused call between the points of a line leaves the line one polyline,
// as if the call had not been made (a split would show on devices that join
// thick lines).
TEST_F(Shield, ARefusedCallLeavesTheLineBeingDrawnWhole) {
  struct Case {
    const char *name;
    void (*body)();
  } cases[] = {
      {"empty rectangle", [] { shlrec(100, 100, 0, 50); }},
      {"turned, no height", [] { shlrct(100, 100, 10, -3, 30.0f); }},
      {"radius", [] { shlcir(100, 100, 10001); }},
      {"pie radius", [] { shlpie(100, 100, 0, 0.0f, 90.0f); }},
      {"two vertices", [] {
         const int x[] = {0, 100, 0}, y[] = {0, 0, 0};
         shlpol(x, y, 3);
       }},
      {"one vertex given", [] {
         const int x[] = {0}, y[] = {0};
         shlpol(x, y, 1);
       }},
      {"negative identifier", [] { shldel(-4); }},
      {"nothing to remove", [] { shlres(0); }},
  };
  auto line = [](void (*between)()) {
    return gks_vectors([between] {
      strtpt(100, 100);
      connpt(600, 400);
      if (between) between();
      connpt(1100, 100);
    });
  };
  const std::vector<GksOp> whole = line(nullptr);
  ASSERT_EQ(whole.size(), 3u);
  for (const Case &c : cases) {
    const std::vector<GksOp> got = line(c.body);
    EXPECT_EQ(veltest::describe(got), veltest::describe(whole)) << c.name;
    EXPECT_EQ(shlind(), 0) << c.name;
  }
}

TEST_F(Shield, FullTableAndExhaustedIdentifiersWarn) {
  StdoutCapture start;
  velini();
  start.stop();
  frame(0);
  for (int i = 0; i < 164; ++i) shlrec(i, 0, 5, 5);  // 984 words
  shlcir(10, 10, 5);
  shlcir(20, 10, 5);  // 994 words
  ASSERT_EQ(g_ivray.shield_index, 994);
  StdoutCapture out;
  shlrct(0, 0, 10, 10, 30.0f);  // would need words 995 to 1001
  EXPECT_EQ(out.stop(), warning(47, "Blanking buffer overflow", "shlrct"));
  EXPECT_EQ(g_ivray.shield_index, 994);
  EXPECT_EQ(shlind(), 166);
  shlcir(30, 10, 5);  // 999 words still fit
  EXPECT_EQ(shlind(), 167);

  // Identifiers never wrap: one region stays while others come and go.
  shldel(0);
  EXPECT_EQ(shlind(), 0);
  shlrec(0, 0, 5, 5);
  EXPECT_EQ(g_control.shld_tab[1], 1) << "an emptied table numbers from 1 again";
  for (int i = 2; i <= 32767; ++i) {
    shlrec(100, 100, 5, 5);
    shlres(1);
  }
  StdoutCapture out2;
  shlrec(100, 100, 5, 5);
  EXPECT_EQ(out2.stop(), warning(47, "Blanking buffer overflow", "shlrec"));
  EXPECT_EQ(shlind(), 1);
  EXPECT_EQ(g_control.shld_tab[1], 1);
  shldel(1);  // an empty table starts again
  shlrec(100, 100, 5, 5);
  EXPECT_EQ(g_control.shld_tab[1], 1);
  StdoutCapture quiet;
  velfin();
}

TEST_F(Shield, ManagingByOwnerAndAge) {
  StdoutCapture start;
  velini();
  start.stop();
  frame(0);
  shlrec(0, 0, 10, 10);
  g_ivray.auto_shield = 1;  // as a text registers itself
  shlrec(20, 0, 10, 10);
  g_ivray.auto_shield = 0;
  shlcir(50, 50, 10);
  g_ivray.auto_shield = 1;
  shlrec(40, 0, 10, 10);
  g_ivray.auto_shield = 0;
  EXPECT_EQ(g_ivray.shield_count2, 2);

  shield("MESS", "NOVI");
  EXPECT_EQ(words(1)[0], 100);
  EXPECT_EQ(g_control.shld_tab[6], 111);
  EXPECT_EQ(qqbl06(25, 5), 2) << "switched off";
  shield("mess", "vis");
  EXPECT_EQ(qqbl06(25, 5), 3);

  // Adjacent records of one owner both go; the others keep identifiers.
  shield("MESS", "DELE");
  EXPECT_EQ(shlind(), 2);
  EXPECT_EQ(g_ivray.shield_index, 11);
  EXPECT_EQ(words(7), (std::vector<int>{100, 1, 0, 0, 9, 9, 300}));
  EXPECT_EQ(g_control.shld_tab[7], 3);
  EXPECT_EQ(qqbl06(45, 5), 2) << "removed regions are gone";
  for (int i = 11; i < kShieldWords; ++i) ASSERT_EQ(g_control.shld_tab[i], 0);

  shldel(0);
  EXPECT_EQ(shlind(), 0);
  shlres(1);  // nothing left to remove
  EXPECT_EQ(shlind(), 0);
  for (int i = 0; i < 3; ++i) shlrec(100 * i, 0, 10, 10);
  g_ivray.auto_shield = 5;
  shlrec(500, 0, 10, 10);
  g_ivray.auto_shield = 0;
  shlres(2);
  EXPECT_EQ(shlind(), 2) << "the first user region and the automatic one";
  EXPECT_EQ(qqbl06(5, 5), 3);
  EXPECT_EQ(qqbl06(105, 5), 2);
  EXPECT_EQ(g_ivray.shield_count2, 1);
  shlres(5);  // more than there are
  EXPECT_EQ(shlind(), 1);
  shield("LEGE", "ON");
  EXPECT_EQ(g_control.shld_auto[4], 1);
  shield("LEGE", "RESE");
  EXPECT_EQ(g_control.shld_auto[4], 0);
  EXPECT_EQ(shlind(), 0);
  StdoutCapture quiet;
  velfin();
}

TEST_F(Shield, FramesOfRegions) {
  // Circles of the thickness steps, outwards and inwards.
  for (const int t : {3, -3}) {
    const auto v = gks_vectors([&] {
      frame(t);
      shlcir(500, 500, 100);
    });
    std::vector<double> radii;
    for (const auto &l : veltest::polylines(v)) {
      const auto e = veltest::extent({l});
      radii.push_back(std::round((e.x2 - e.x1) / 2.0));
    }
    EXPECT_EQ(radii, t > 0 ? (std::vector<double>{100, 101, 102}) : (std::vector<double>{100, 99, 98}));
  }
  // A half disc closes through its centre: no spike out of the frame.
  const auto half = gks_vectors([] {
    frame(2);
    shlpie(500, 500, 100, 0.0f, 180.0f);
  });
  ASSERT_FALSE(half.empty());
  for (const GksOp &op : half) {
    EXPECT_LE(std::hypot(op.x - 500, op.y - 500), 101.5) << op.x << ", " << op.y;
    EXPECT_LE(op.y, 501.5) << "the straight side lies on the diameter";
  }
  // A quarter's frame runs through the centre and back to the arc's start.
  const auto quarter = gks_vectors([] {
    frame(1);
    shlpie(500, 500, 100, 0.0f, 90.0f);
  });
  ASSERT_GE(quarter.size(), 3u);
  EXPECT_NEAR(quarter[quarter.size() - 2].x, 500, 1e-3);
  EXPECT_NEAR(quarter[quarter.size() - 2].y, 500, 1e-3);
  EXPECT_NEAR(quarter.back().x, 600, 1e-3);
  EXPECT_NEAR(quarter.back().y, 500, 1e-3);
  // A polygon's frame steps lie outside a counter-clockwise square.
  const auto square = gks_vectors([] {
    frame(2);
    // Clockwise as seen on the page: its left is outside.
    const int x[] = {100, 300, 300, 100}, y[] = {100, 100, 300, 300};
    shlpol(x, y, 4);
  });
  EXPECT_TRUE(same_path(square, {{'M', 100, 100}, {'D', 300, 100}, {'D', 300, 300}, {'D', 100, 300},
                                 {'D', 100, 100}, {'M', 99, 99}, {'D', 301, 99}, {'D', 301, 301},
                                 {'D', 99, 301}, {'D', 99, 99}}));
}

// The moves and draws of two runs are the same.
::testing::AssertionResult same_lines(const std::vector<GksOp> &got, const std::vector<GksOp> &want) {
  std::vector<Step> steps;
  for (const GksOp &op : want) steps.push_back({op.kind == GksOp::kMove ? 'M' : 'D', op.x, op.y});
  return same_path(got, steps);
}

// A frame of the largest thickness around a circle or an ellipse is the
// rings that can be seen: the same lines as the rings drawn one by one out
// to beyond the page's farthest corner, or in to a semi-axis of 1.
// Before, 2^31 rings were drawn and the call did not come back.
TEST_F(Shield, FramesOfTheLargestThicknessAreTheRingsThatCanBeSeen) {
  alarm(60);
  struct Case {
    int thick, a, b, first, last;
  };
  // Centred on the page, whose farthest corner lies 1820 units away.
  for (const Case c : {Case{INT_MAX, 100, 100, 100, 2700}, Case{-INT_MAX, 100, 100, 100, 1},
                       Case{INT_MAX, 300, 120, 0, 2700}}) {
    SCOPED_TRACE(c.thick);
    SCOPED_TRACE(c.a);
    const auto framed = gks_vectors([&c] {
      frame(c.thick);
      if (c.a == c.b)
        shlcir(1485, 1050, c.a);
      else
        shlell(1485, 1050, c.a, c.b, 0.0f);
    });
    const auto rings = gks_vectors([&c] {
      const int step = c.last < c.first ? -1 : 1;
      for (int i = 0; i <= std::abs(c.last - c.first); ++i) {
        const int d = step * i;
        if (c.a == c.b)
          circle(1485, 1050, c.a + d);
        else
          ellips(1485, 1050, c.a + d, c.b + d);
      }
    });
    ASSERT_FALSE(framed.empty());
    EXPECT_TRUE(same_lines(framed, rings));
  }
  alarm(0);
}

// An inward frame whose first rings lie beyond what can be seen still draws
// the smaller rings that come onto the page. Around the page's corner, the
// rings from semi-axis 4700 inwards meet the page from about 3640 on;
// before, the frame stopped at its first ring and drew nothing.
TEST_F(Shield, InwardFramesThatBeginBeyondThePageDrawTheRingsThatComeIntoView) {
  alarm(60);
  for (const int b : {4700, 5000}) {
    SCOPED_TRACE(b);
    const auto framed = gks_vectors([b] {
      frame(-1200);
      if (b == 4700)
        shlcir(0, 0, 4700);
      else
        shlell(0, 0, 4700, b, 0.0f);
    });
    const auto rings = gks_vectors([b] {
      for (int d = 0; d < 1200; ++d) ellips(0, 0, 4700 - d, b - d);
    });
    ASSERT_GT(framed.size(), 100u);
    EXPECT_TRUE(same_lines(framed, rings));
  }
  alarm(0);
}

// A polygon's frame of the largest thickness is the outlines that can be
// seen: the same lines as the outlines drawn one by one out to distances
// well beyond the page. Before, 2^31 outlines were drawn.
TEST_F(Shield, PolygonFramesOfTheLargestThicknessAreTheOutlinesThatCanBeSeen) {
  alarm(30);
  const int x[] = {100, 300, 300, 100}, y[] = {100, 100, 300, 350};
  for (const int thick : {INT_MAX, -INT_MAX}) {
    SCOPED_TRACE(thick);
    const auto framed = gks_vectors([thick, &x, &y] {
      frame(thick);
      shlpol(x, y, 4);
    });
    const auto outlines = gks_vectors([thick] {
      const float fx[] = {100, 300, 300, 100}, fy[] = {100, 100, 300, 350};
      qqbl09(1);
      for (int i = 0; i < 8000; ++i) qqbl08(fx, fy, 4, static_cast<float>(thick > 0 ? i : -i));
      qqbl09(2);
    });
    ASSERT_GT(framed.size(), 100u);
    EXPECT_TRUE(same_lines(framed, outlines));
  }
  alarm(0);
}

// A pie's frame of many steps leaves out only steps that cannot be seen:
// the metafiles of 12000 steps are those of every step drawn (their
// hashes were taken with all steps drawn). Far steps come back only where
// the straight sides pass near the centre again, as the widening angle
// wraps around. A thickness of 2^31 comes back within seconds; before, it
// drew 2^31 arcs.
TEST_F(Shield, PieFramesOfManyStepsAreTheStepsThatCanBeSeen) {
  alarm(60);
  struct Case {
    int nx, nr;
    float alpha, beta;
    const char *sha256;
  };
  for (const Case &c : {Case{500, 100, 0.0f, 90.0f, "be150390c9d628560956e53c6cd291bd57c37431d7c4d95e53b25e838e425066"},
                        Case{500, 100, 0.0f, 180.0f, "c57fea534ed9534f855688e939dddae8c452e95bc104bd6e871a20487157a3af"},
                        Case{1400, 37, 30.0f, 300.0f, "65d0f3e07ef13143790ae46fe5348b934e32867703b0a406d81eabaecb4545d7"}}) {
    SCOPED_TRACE(c.nr);
    veltest::gks_run([&c] {
      frame(12000);
      shlpie(c.nx, 500, c.nr, c.alpha, c.beta);
    });
    EXPECT_EQ(veltest::sha256_hex(veltest::read_file(g_control.meta_name)), c.sha256);
  }
  const auto widest = gks_vectors([] {
    frame(INT_MAX);
    shlpie(500, 500, 100, 0.0f, 90.0f);
  });
  EXPECT_GT(widest.size(), 70000u);
  alarm(0);
}

// A pie's side within 0.001 radians of vertical is drawn through the
// vertical line at its end, which comes back to the centre a little apart
// from the true side: on a page 20 units high the metafiles are those of
// every step drawn (their hashes were taken with all steps drawn). Before,
// up to three steps that cross the page were left out.
TEST_F(Shield, PieFramesWithANearlyVerticalSideKeepTheStepsThatCanBeSeen) {
  struct Case {
    float alpha, beta;
    const char *sha256;
  };
  for (const Case &c : {Case{90.055f, 180.0f, "74419521201a92aea91d9e137caa55ec38e05bee3b8bc6d8d4c340abfac75391"},
                        Case{270.055f, 0.0f, "906f78b43e5ceaadd8a7e2dd53dcfaf58405031941fed326283156624b228a0e"},
                        Case{0.0f, 89.95f, "8633d47bae262b40316b85239c3d40a6c301aaf73b34769e6bf11fe1deb166b4"}}) {
    SCOPED_TRACE(c.alpha);
    page(200, 20);
    veltest::gks_run([&c] {
      frame(400);
      shlpie(100, 10, 10000, c.alpha, c.beta);
    });
    EXPECT_EQ(veltest::sha256_hex(veltest::read_file(g_control.meta_name)), c.sha256);
  }
}

// Frames around an ellipse of the largest semi-axes (shlell has no upper
// bound of its own): a thickness step whose semi-axis an int cannot hold is
// left out, as no ring of it could meet a page; the region itself does not
// fit the table's 16-bit words and is refused with warning 2.
TEST_F(Shield, FramesOfAnEllipseOfTheLargestSemiAxes) {
  StdoutCapture quiet;
  velini();
  quiet.stop();
  const std::string refused = " <<<< Warning   2: Incorrect parameter in shlell!   (2147483647)\n";
  for (const int t : {3, -3}) {
    SCOPED_TRACE(t);
    StdoutCapture out;
    frame(t);
    shlell(500, 500, INT_MAX, INT_MAX - 1, 30.0f);
    EXPECT_EQ(out.stop(), refused);
    EXPECT_EQ(shlind(), 0);
  }
  StdoutCapture end;
  velfin();
}

TEST_F(Shield, ManyCrossingsOnlyOnTheEdges) {
  // A 400-gon circle: the lines of its edges cross a line through it 400
  // times, its edges only twice.
  int warnings = -1;
  const auto v = gks_vectors([&] {
    frame(0);
    int x[400], y[400];
    for (int i = 0; i < 400; ++i) {
      x[i] = static_cast<int>(std::lround(1000 + 200 * std::cos(i * 2 * M_PI / 400)));
      y[i] = static_cast<int>(std::lround(1000 + 200 * std::sin(i * 2 * M_PI / 400)));
    }
    shlpol(x, y, 400);
    xmove(700, 1001);
    xdraw(1300, 1001);
    qqstrk();
    warnings = g_ivray.warn_count;
  });
  EXPECT_EQ(warnings, 0) << "no \"Too many intersections\"";
  EXPECT_TRUE(same_path(v, {{'M', 700, 1001}, {'D', 800, 1001}, {'M', 1200, 1001}, {'D', 1300, 1001}},
                        0.05));
}

}  // namespace
