// The scan-line fill and its link-array sort, with the spans recorded.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/scanfill.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

struct Span {
  float xa, xb, y;
};
std::vector<Span> spans;

void record(const float *xs, const float *ys) {
  EXPECT_EQ(ys[0], ys[1]) << "a span is horizontal";
  spans.push_back({xs[0], xs[1], ys[0]});
}

class ScanFill : public VelkorTest {
 protected:
  void SetUp() override {
    VelkorTest::SetUp();
    spans.clear();
  }

  // Fills with generous work storage (or the given crossing capacity).
  int fill(const std::vector<float> &x, const std::vector<float> &y, float step,
           int maxcut = 40) {
    const int n = static_cast<int>(x.size());
    std::vector<int32_t> link(n + 1), link2(maxcut + 1);
    std::vector<float> cut(maxcut);
    return gkwfa(n, x.data(), y.data(), step, n + 1, link.data(), maxcut, cut.data(),
                 maxcut + 1, link2.data(), record);
  }
};

// The sorted order a link array describes, as 1-based indexes.
std::vector<int> order(const std::vector<int32_t> &link, int n) {
  std::vector<int> out;
  for (int32_t i = link[n]; i != 0 && out.size() <= static_cast<size_t>(n); i = link[i - 1])
    out.push_back(i);
  return out;
}

TEST_F(ScanFill, GksortOrdersStablyWithoutMovingValues) {
  struct Case {
    std::vector<float> v;
    std::vector<int> want;
  };
  const Case cases[] = {
      {{5.0f}, {1}},
      {{2.0f, 1.0f}, {2, 1}},
      {{1.0f, 1.0f}, {1, 2}},
      {{3.0f, 1.0f, 2.0f, 1.0f, 3.0f, 0.5f}, {6, 2, 4, 3, 1, 5}},
      {{9, 8, 7, 6, 5, 4, 3, 2, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case &c : cases) {
    const int n = static_cast<int>(c.v.size());
    std::vector<int32_t> link(n + 1, -7);
    const std::vector<float> copy = c.v;
    gksort(c.v.data(), n, link.data(), n + 1);
    EXPECT_EQ(order(link, n), c.want);
    EXPECT_EQ(c.v, copy);
  }
}

TEST_F(ScanFill, GksortOfManyEqualAndRandomValues) {
  std::vector<float> v;
  uint32_t s = 12345;
  for (int i = 0; i < 1000; ++i) {
    s = s * 1103515245u + 12345u;
    v.push_back(static_cast<float>((s >> 16) % 50));
  }
  std::vector<int32_t> link(v.size() + 1);
  gksort(v.data(), 1000, link.data(), 1001);
  const std::vector<int> o = order(link, 1000);
  ASSERT_EQ(o.size(), 1000u);
  for (size_t i = 1; i < o.size(); ++i) {
    const float a = v[o[i - 1] - 1], b = v[o[i] - 1];
    EXPECT_TRUE(a < b || (a == b && o[i - 1] < o[i])) << i;
  }
}

TEST_F(ScanFill, TriangleLinesLieOnTheGridAndAlternate) {
  // Lines 0, 2, ..., 20: the line at 0 touches the bottom vertex (two equal
  // crossings, removed), the line at 20 the top.
  EXPECT_EQ(fill({0, 10, -10}, {0, 20, 20}, 2.0f), 2);
  ASSERT_EQ(spans.size(), 9u);
  for (size_t i = 0; i < spans.size(); ++i) {
    const float y = 2.0f * static_cast<float>(i + 1);
    EXPECT_FLOAT_EQ(spans[i].y, y);
    const float half = y / 2.0f;
    // Line 0 ran left to right (toggled first), so line 2 runs right to left.
    const bool left_to_right = (i + 1) % 2 == 0;
    EXPECT_FLOAT_EQ(spans[i].xa, left_to_right ? -half : half) << i;
    EXPECT_FLOAT_EQ(spans[i].xb, left_to_right ? half : -half) << i;
  }
}

TEST_F(ScanFill, FirstLineOneStepBelowTheLowestVertex) {
  fill({0, 10, -10}, {4, 20, 20}, 2.0f);
  ASSERT_FALSE(spans.empty());
  EXPECT_FLOAT_EQ(spans.front().y, 6.0f);  // the line at 2 finds nothing, 4 a touch
  // Second line of the pass (y 4) toggled to right-to-left; y 6 is the third.
  EXPECT_LT(spans.front().xa, spans.front().xb);
}

TEST_F(ScanFill, RectangleLeavesItsTopEdgeUncovered) {
  EXPECT_EQ(fill({0, 30, 30, 0}, {0, 0, 10, 10}, 2.0f), 2);
  ASSERT_EQ(spans.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(spans[i].y, 2.0f * static_cast<float>(i));
}

TEST_F(ScanFill, UShapeFillsLeftArmThenRightArm) {
  // A U: arms x 0..10 and 20..30 from y 0 to 10, joined below by y 10..20.
  const std::vector<float> x = {0, 10, 10, 20, 20, 30, 30, 0};
  const std::vector<float> y = {0, 0, 10, 10, 0, 0, 20, 20};
  EXPECT_EQ(fill(x, y, 2.0f), 4);
  // Pass 1: left spans of the arms (y 0..8) and the whole base (10..18).
  // Pass 2: the right spans of the arms.
  ASSERT_EQ(spans.size(), 10u + 5u);
  for (size_t i = 0; i < 10; ++i) {
    const float y0 = 2.0f * static_cast<float>(i);
    EXPECT_FLOAT_EQ(spans[i].y, y0);
    const float lo = 0.0f, hi = y0 < 10.0f ? 10.0f : 30.0f;
    const bool ltr = i % 2 == 0;
    EXPECT_FLOAT_EQ(spans[i].xa, ltr ? lo : hi) << i;
    EXPECT_FLOAT_EQ(spans[i].xb, ltr ? hi : lo) << i;
  }
  for (size_t i = 10; i < 15; ++i) {
    EXPECT_FLOAT_EQ(spans[i].y, 2.0f * static_cast<float>(i - 10));
    EXPECT_FLOAT_EQ(std::min(spans[i].xa, spans[i].xb), 20.0f);
    EXPECT_FLOAT_EQ(std::max(spans[i].xa, spans[i].xb), 30.0f);
  }
}

TEST_F(ScanFill, CombBeyondFourSpansDrawsTheRestInPassFive) {
  // Six teeth x 20t..20t+10 from y 0 to 10 on a back from y 10 to 14.
  std::vector<float> x, y;
  for (int t = 0; t < 6; ++t) {
    const float a = 20.0f * static_cast<float>(t);
    x.insert(x.end(), {a, a + 10});
    y.insert(y.end(), {0, 0});
    if (t < 5) {
      x.insert(x.end(), {a + 10, a + 20});
      y.insert(y.end(), {10, 10});
    }
  }
  x.insert(x.end(), {110, 0});
  y.insert(y.end(), {14, 14});
  EXPECT_EQ(fill(x, y, 2.0f), 12);
  // Lines 0..8 cross 12 edges: passes 1..4 take teeth 1..4, pass 5 teeth
  // 5 and 6 left to right; lines 10 and 12 lie in the back.
  std::vector<int> per_tooth(6, 0);
  int back = 0;
  for (const Span &s : spans) {
    if (s.y >= 10.0f) {
      ++back;
      continue;
    }
    const float lo = std::min(s.xa, s.xb);
    per_tooth[static_cast<int>(lo / 20.0f)] += 1;
  }
  EXPECT_EQ(per_tooth, std::vector<int>(6, 5));
  EXPECT_EQ(back, 2);
  for (size_t i = spans.size() - 10; i < spans.size(); ++i) EXPECT_LT(spans[i].xa, spans[i].xb);
}

TEST_F(ScanFill, TooManyCrossingsStopsWithWarning26) {
  // Three teeth: five crossings on no line, six on the teeth lines.
  const std::vector<float> x = {0, 10, 10, 20, 20, 30, 30, 40, 40, 50, 50, 0};
  const std::vector<float> y = {0, 0, 10, 10, 0, 0, 10, 10, 0, 0, 20, 20};
  StdoutCapture out;
  velini();
  const int before = g_ivray.warn_count;
  EXPECT_EQ(fill(x, y, 2.0f, 4), 0);
  EXPECT_EQ(g_ivray.warn_count, before + 1);
  velfin();
  const std::string text = out.stop();
  EXPECT_NE(text.find(" <<<< Warning  26: Too many intersections in "), std::string::npos)
      << text;
  EXPECT_NE(text.find("!   (   6)\n"), std::string::npos) << text;
  EXPECT_TRUE(spans.empty());
}

TEST_F(ScanFill, DegenerateAndNonFinitePolygonsDrawNothing) {
  EXPECT_EQ(fill({0, 10}, {0, 10}, 2.0f), 0);
  EXPECT_EQ(fill({0, 10, 20}, {5, 5, 5}, 2.0f), 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(fill({0, nan, 20}, {0, 10, 20}, 2.0f), 0);
  EXPECT_EQ(fill({0, 10, 20}, {0, 10, 0}, 0.0f), 0);
  EXPECT_TRUE(spans.empty());
}

TEST_F(ScanFill, TwoPolygonsShareTheGrid) {
  fill({0, 10, 10, 0}, {3.3f, 3.3f, 17.1f, 17.1f}, 1.5f);
  for (const Span &s : spans) {
    const float k = s.y / 1.5f;
    EXPECT_NEAR(k, std::round(k), 1e-4) << s.y;
  }
  EXPECT_FLOAT_EQ(spans.front().y, 4.5f);
}

}  // namespace

namespace {

// Random star-shaped and self-crossing polygons with up to 12 crossings a
// line.
std::vector<float> random_coords(uint32_t &s, int n, float scale) {
  std::vector<float> v(n);
  for (float &c : v) {
    s = s * 1664525u + 1013904223u;
    c = static_cast<float>(s >> 8) / 16777216.0f * scale - scale / 2.0f;
  }
  return v;
}

}  // namespace

TEST_F(ScanFill, ABandDrawsTheSameSpansAsTheWholeFillThere) {
  uint32_t s = 777;
  for (int round = 0; round < 200; ++round) {
    const int n = 3 + round % 11;
    const std::vector<float> x = random_coords(s, n, 400.0f), y = random_coords(s, n, 400.0f);
    const float step = round % 3 == 0 ? 2.0f : 1.4f;
    const double lo = -150.0 + round % 50, hi = lo + 60.0 + round % 70;
    spans.clear();
    fill(x, y, step, 40);
    std::vector<Span> want;
    for (const Span &sp : spans)
      if (sp.y >= lo && sp.y <= hi) want.push_back(sp);
    spans.clear();
    std::vector<int32_t> link(n + 1), link2(41);
    std::vector<float> cut(40);
    gkwfa_band(n, x.data(), y.data(), step, n + 1, link.data(), 40, cut.data(), 41, link2.data(), record, lo, hi);
    std::vector<Span> got;
    for (const Span &sp : spans) {
      EXPECT_GE(sp.y, lo - 2.0 * step - 1e-3) << "a line far outside the band was scanned";
      EXPECT_LE(sp.y, hi + 2.0 * step + 1e-3) << "a line far outside the band was scanned";
      if (sp.y >= lo && sp.y <= hi) got.push_back(sp);
    }
    ASSERT_EQ(got.size(), want.size()) << "round " << round;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].xa, want[k].xa) << "round " << round << " span " << k;
      EXPECT_EQ(got[k].xb, want[k].xb) << "round " << round << " span " << k;
      EXPECT_EQ(got[k].y, want[k].y) << "round " << round << " span " << k;
    }
  }
}
