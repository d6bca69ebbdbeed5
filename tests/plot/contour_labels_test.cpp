// Labelled contour lines: where the gaps fall along a line, where the text
// stands in them, which lines get none, thick lines and the label colour.
// The polylines are given to concrv in plot units (the test axis system
// maps user to plot coordinates one to one), so the gaps are exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "contour_support.h"
#include "core/records.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "support/polylines.h"
#include "velkor.h"

using veltest::Extent;
using veltest::Polyline;

namespace {

class ContourLabels : public veltest::VelkorTest {};

// Labels of the text t at height 20 with the free space gap (in heights)
// on each side.
void label_with(const char *t, float gap) {
  height(20);
  g_ivray.con_lab_mode = 1;
  g_ivray.con_lab_cont = 1;
  std::strcpy(g_labels.CONLB, t);
  g_xvray.clab_gap = gap;
}

// A polyline through n + 1 points from (x1, y1) to (x2, y2), user values.
void feed(float x1, float y1, float x2, float y2, int n) {
  std::vector<float> x, y;
  for (int k = 0; k <= n; ++k) {
    x.push_back(x1 + (x2 - x1) * static_cast<float>(k) / static_cast<float>(n));
    y.push_back(y1 + (y2 - y1) * static_cast<float>(k) / static_cast<float>(n));
  }
  concrv(x.data(), y.data(), n + 1, 5.0f);
}

// Pieces of a line along y = 1100 (plot) and the text strokes beside them.
struct Split {
  std::vector<Polyline> line, text;
};
Split split(const std::vector<Polyline> &lines, double y) {
  Split s;
  for (const Polyline &l : lines) {
    bool on = l.size() >= 2;
    for (const auto &p : l) on = on && std::fabs(p.y - y) < 1.5;
    (on && std::fabs(l.back().x - l.front().x) > 30.0 ? s.line : s.text).push_back(l);
  }
  return s;
}

// The first label needs 100 plot units of path, the next clab_dist (500)
// more; a gap of ZDIS = 40 (no text, 2 x 1 x 20 of free space) is centred
// between the last point nearer than ZDIS/2 to the stretch start and the
// first at 1.5 ZDIS or more.
TEST_F(ContourLabels, GapsAlongAStraightLine) {
  const auto lines = contest::contour_lines([] {
    label_with("", 1.0f);
    feed(500, 500, 1500, 500, 100);
  });
  ASSERT_EQ(lines.size(), 3u);
  auto xs = [](double a, double b) {
    std::vector<double> v;
    for (double x = a; x <= b + 1e-9; x += 10) v.push_back(x);
    return v;
  };
  std::vector<std::vector<double>> want = {xs(500, 600), xs(650, 1170), xs(1220, 1500)};
  want[0].push_back(605);
  want[1].insert(want[1].begin(), 645);
  want[1].push_back(1175);
  want[2].insert(want[2].begin(), 1215);
  for (size_t k = 0; k < 3; ++k) {
    ASSERT_EQ(lines[k].size(), want[k].size()) << k;
    for (size_t m = 0; m < want[k].size(); ++m) {
      EXPECT_NEAR(lines[k][m].x, want[k][m], 1e-3) << k << " " << m;
      EXPECT_NEAR(lines[k][m].y, 1100.0, 1e-3);
    }
  }
}

// The text sits in the middle of the gap, its middle on the line, in the
// label colour; the colour and the text angle come back afterwards.
TEST_F(ContourLabels, TextCentredInTheGap) {
  int width = 0, colour = -1, text_angle = -1;
  const auto ops = veltest::gks_run([&] {
    contest::open_axes();
    label_with("AB", 0.5f);
    width = nlmess("AB");
    setclr(3);
    g_ivray.con_lab_color = 5;
    feed(500, 500, 1500, 500, 100);
    colour = g_ivray.cur_color;
    text_angle = g_ivray.text_angle;
    endgrf();
  });
  EXPECT_EQ(colour, 3);
  EXPECT_EQ(text_angle, 0);
  // Colours: the line's, the label's, the line's again.
  std::vector<int> colours;
  for (const auto &op : ops)
    if (op.kind == veltest::GksOp::kColour && (colours.empty() || colours.back() != op.colour))
      colours.push_back(op.colour);
  EXPECT_GE(colours.size(), 3u);
  EXPECT_NE(std::find(colours.begin(), colours.end(), 5), colours.end());
  EXPECT_EQ(colours.back(), 3);

  const Split s = split(veltest::polylines(ops), 1100.0);
  ASSERT_EQ(s.line.size(), 3u);
  ASSERT_FALSE(s.text.empty());
  // The first gap is as long as the label with its free space.
  const double g1 = s.line[0].back().x, g2 = s.line[1].front().x;
  EXPECT_NEAR(g2 - g1, 20.0 + width, 1e-3);
  const Extent e = veltest::extent(s.text, g1, g2 + 1);
  ASSERT_FALSE(e.empty());
  EXPECT_GE(e.x1, g1 + 5);
  EXPECT_LE(e.x2, g2 - 5);
  EXPECT_NEAR((e.x1 + e.x2) / 2, (g1 + g2) / 2, 4.0);
  EXPECT_NEAR((e.y1 + e.y2) / 2, 1100.0, 3.0);
}

// Down the page the gap lies below the stretch start and the text reads
// upwards, centred on the line and in the gap.
TEST_F(ContourLabels, VerticalLine) {
  int width = 0;
  const auto lines = contest::contour_lines([&] {
    label_with("AB", 0.5f);
    width = nlmess("AB");
    feed(1000, 1000, 1000, 0, 100);
  });
  std::vector<Polyline> line, text;
  for (const Polyline &l : lines) {
    bool on = l.size() >= 2 && std::fabs(l.back().y - l.front().y) > 30.0;
    for (const auto &p : l) on = on && std::fabs(p.x - 1000.0) < 1e-3;
    (on ? line : text).push_back(l);
  }
  ASSERT_GE(line.size(), 2u);
  const double g1 = line[0].back().y, g2 = line[1].front().y;
  EXPECT_GT(g1, 600.0 + 100.0 - 1e-3);  // after 100 units of path
  EXPECT_NEAR(g2 - g1, 20.0 + width, 1e-3);
  Extent e;
  for (const Polyline &l : text)
    for (const auto &p : l)
      if (p.y > g1 && p.y < g2) e.add(p);
  ASSERT_FALSE(e.empty());
  EXPECT_NEAR((e.x1 + e.x2) / 2, 1000.0, 3.0);
  EXPECT_NEAR((e.y1 + e.y2) / 2, (g1 + g2) / 2, 4.0);
  EXPECT_GT(e.y2 - e.y1, e.x2 - e.x1);  // the text runs along the line
}

// Lines that get no label: too short, turning more than clab_maxang at
// each point, too curved for the chord a label needs; a gentle curve does.
TEST_F(ContourLabels, WhichLinesGetLabels) {
  struct Case {
    const char *name;
    float radius;  // 0: a straight line of 9 segments of 10 units
    int segments;
    bool labelled;
  };
  const Case cases[] = {
      {"shorter than 100 units", 0, 9, false},
      {"turning 10 degrees at each point", 300, 36, false},
      {"turning 1 degree at each point", 300, 360, true},
      {"circle smaller than the chord", 30, 360, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = contest::contour_lines([&] {
      label_with("", 1.0f);
      if (c.radius == 0) {
        feed(600, 500, 690, 500, c.segments);
        return;
      }
      std::vector<float> x, y;
      for (int k = 0; k <= c.segments; ++k) {
        const double a = 2.0 * 3.14159265358979 * k / c.segments;
        x.push_back(static_cast<float>(1000.0 + c.radius * std::cos(a)));
        y.push_back(static_cast<float>(500.0 + c.radius * std::sin(a)));
      }
      concrv(x.data(), y.data(), c.segments + 1, 1.0f);
    });
    EXPECT_EQ(lines.size() > 1, c.labelled) << lines.size();
    EXPECT_FALSE(lines.empty());
  }
}

// Three passes at offsets 0, 1 and -1 leave the same gaps; the text is
// written once.
TEST_F(ContourLabels, ThickLineOneText) {
  auto run = [](int thick) {
    return split(contest::contour_lines([&] {
                   label_with("AB", 0.5f);
                   thkcrv(thick);
                   feed(500, 500, 1500, 500, 100);
                 }),
                 1100.0);
  };
  const Split one = run(1), three = run(3);
  ASSERT_EQ(one.line.size(), 3u);
  ASSERT_EQ(three.line.size(), 9u);
  EXPECT_EQ(three.text.size(), one.text.size());
  std::vector<double> offsets;
  for (size_t pass = 0; pass < 3; ++pass) {
    offsets.push_back(three.line[3 * pass].front().y - 1100.0);
    for (size_t k = 0; k < 3; ++k) {
      const Polyline &a = one.line[k], &b = three.line[3 * pass + k];
      EXPECT_NEAR(b.front().x, a.front().x, 1e-3);
      EXPECT_NEAR(b.back().x, a.back().x, 1e-3);
    }
  }
  std::sort(offsets.begin(), offsets.end());
  EXPECT_NEAR(offsets[0], -1.0, 1e-3);
  EXPECT_NEAR(offsets[1], 0.0, 1e-3);
  EXPECT_NEAR(offsets[2], 1.0, 1e-3);
}

// The direction a line ends with carries over to the next line of the run,
// but not into the next run: a horizontal line whose first segment is long
// enough to start a stretch gets its gap where it gets it in a fresh
// process, also after a run that ended on a slope (where the stretch would
// start a segment later).
TEST_F(ContourLabels, NextRunStartsWithoutTheLastDirection) {
  const auto horizontal = [] {
    std::vector<double> xs;  // the x of every point, a NaN between pieces
    for (const Polyline &l : contest::contour_lines([] {
           label_with("ABCDEFGH", 0.5f);
           std::vector<float> x = {500.f}, y;
           for (float v = 650.f; v <= 1500.f; v += 50.f) x.push_back(v);
           y.assign(x.size(), 500.f);
           concrv(x.data(), y.data(), static_cast<int>(x.size()), 5.0f);
         })) {
      for (const auto &p : l) xs.push_back(p.x);
      xs.push_back(std::nan(""));
    }
    return xs;
  };
  const auto fresh = horizontal();
  ASSERT_GE(std::count_if(fresh.begin(), fresh.end(), [](double x) { return std::isnan(x); }), 2);  // a gap
  contest::contour_lines([] {
    label_with("AB", 0.5f);
    feed(500, 100, 900, 500, 4);  // rising at 45 degrees
  });
  const auto second = horizontal();
  ASSERT_EQ(second.size(), fresh.size());
  for (size_t k = 0; k < fresh.size(); ++k) {
    if (std::isnan(fresh[k])) EXPECT_TRUE(std::isnan(second[k])) << k;
    else EXPECT_NEAR(second[k], fresh[k], 1e-3) << k;
  }
}

}  // namespace
