// The 19 glyph tables: their chains, their point references, their units,
// the outline limits of the fill, and the charts that the font routines and
// gcspec make of them.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/records.h"
#include "draw/font.h"
#include "draw/font_data.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::VelkorTest;

namespace {

// What the tables must be: record counts, positions served, point form.
struct Expected {
  FontTableId id;
  int records;
  int nchar;
  bool outline;
  int cap;  // capital height in font units (Roman tables), 0 = not checked
};

const Expected kExpected[] = {
    {kFixedRoman, 101, 102, false, 7},   {kFixedGreek, 52, 95, false, 0},
    {kMath, 52, 95, false, 0},           {kCyrillic, 66, 95, false, 0},
    {kScript, 59, 102, false, 0},        {kComplexRoman, 145, 146, false, 21},
    {kComplexGreek, 52, 95, false, 0},   {kComplexItalic, 29, 102, false, 0},
    {kSimplexRoman, 101, 102, false, 21}, {kSimplexGreek, 52, 95, false, 0},
    {kDuplexRoman, 101, 102, false, 21}, {kTriplexRoman, 101, 102, false, 21},
    {kGothicRoman, 94, 95, false, 21},   {kGothicItalic, 52, 95, false, 0},
    {kGothicScript, 59, 102, false, 0},  {kOutlineSans, 101, 102, true, 200},
    {kOutlineSans2, 101, 102, true, 200}, {kOutlineSans3, 101, 102, true, 200},
    {kOutlineSerif, 101, 102, true, 200},
};

using Point = std::pair<float, float>;
using Stroke = std::vector<Point>;
using Glyph = std::vector<Stroke>;

int8_t low(int16_t w) { return static_cast<int8_t>(static_cast<uint16_t>(w) & 0xFF); }
int8_t high(int16_t w) { return static_cast<int8_t>(static_cast<uint16_t>(w) >> 8); }

// Every record of a table as drawn: runs of points with their offsets
// applied. Fails the test when an entry leaves its record or its table.
std::vector<Glyph> decode(const FontTable &t) {
  std::vector<Glyph> glyphs;
  const bool packed = t.npts > 0;
  const int npts = std::abs(t.npts);
  const float f = packed ? 0.5f : 2.0f;
  int w = 0;
  while (w < t.nk) {
    const int len = t.index[w];
    EXPECT_GE(len, 1) << "record at word " << w;
    EXPECT_LE(w + len, t.nk) << "record at word " << w;
    if (len < 1 || w + len > t.nk) break;
    Glyph g;
    int pos = 1;
    while (pos < len) {
      EXPECT_LE(pos + 2, len) << "entry leaves the record at word " << w;
      if (pos + 2 > len) break;
      int n = t.index[w + pos];
      const int start = t.index[w + pos + 1];
      pos += 2;
      float dx = 0, dy = 0;
      if (n < 0) {
        n = -n;
        EXPECT_LE(pos + 1, len) << "offset word leaves the record at word " << w;
        if (pos + 1 > len) break;
        dx = f * low(t.index[w + pos]);
        dy = f * high(t.index[w + pos]);
        pos += 1;
      }
      EXPECT_GE(n, 1);
      EXPECT_GE(start, 1);
      EXPECT_LE(start - 1 + n, npts) << "points beyond the table, record at word " << w;
      if (n < 1 || start < 1 || start - 1 + n > npts) continue;
      Stroke r;
      for (int i = start - 1; i < start - 1 + n; ++i) {
        if (packed)
          r.emplace_back(low(t.xy[i]) + dx, high(t.xy[i]) + dy);
        else
          r.emplace_back(t.xy[i] + dx, t.y[i] + dy);
      }
      g.push_back(std::move(r));
    }
    glyphs.push_back(std::move(g));
    w += len;
  }
  EXPECT_EQ(w, t.nk) << "the record lengths add up to the index words";
  return glyphs;
}

// The fill polygon of an outline glyph: the contours one after the other,
// each later one followed by the first contour's start point again.
Stroke chain(const Glyph &g) {
  Stroke poly;
  for (size_t i = 0; i < g.size(); ++i) {
    const Point before = poly.empty() ? Point() : poly.back();
    poly.insert(poly.end(), g[i].begin(), g[i].end());
    if (i > 0) poly.push_back(before);
  }
  return poly;
}

// Greatest number of polygon edges that one line crosses, over lines at 360
// angles in half a turn and at every offset.
int max_crossings(const Stroke &poly) {
  int best = 0;
  const size_t n = poly.size();
  for (int step = 0; step < 360; ++step) {
    const double t = M_PI * step / 360.0, s = std::sin(t), c = std::cos(t);
    std::vector<std::pair<double, int>> events;
    for (size_t i = 0; i < n; ++i) {
      const Point &a = poly[i], &b = poly[(i + 1) % n];
      const double pa = a.second * c - a.first * s, pb = b.second * c - b.first * s;
      if (pa == pb) continue;
      events.emplace_back(std::min(pa, pb), 1);
      events.emplace_back(std::max(pa, pb), -1);
    }
    std::sort(events.begin(), events.end());
    int count = 0;
    for (size_t k = 0; k < events.size();) {
      const double v = events[k].first;
      while (k < events.size() && events[k].first == v) count += events[k++].second;
      best = std::max(best, count);
    }
  }
  return best;
}

class FontData : public VelkorTest {};

TEST_F(FontData, ChainsPointsAndUnits) {
  for (const Expected &e : kExpected) {
    const FontTable &t = kFontTables[e.id];
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.records, e.records);
    EXPECT_EQ(t.nchar, e.nchar);
    EXPECT_EQ(t.npts < 0, e.outline);
    EXPECT_EQ(t.xy == t.y, !e.outline);
    const std::vector<Glyph> glyphs = decode(t);
    ASSERT_EQ(static_cast<int>(glyphs.size()), e.records);
    for (const Glyph &g : glyphs) EXPECT_FALSE(g.empty()) << "every record draws something";
    if (e.cap != 0) {  // H (code 72) stands on the baseline, capital high
      float y0 = 1e9f, y1 = -1e9f;
      for (const Stroke &r : glyphs[72 - 33])
        for (const Point &p : r) y0 = std::min(y0, p.second), y1 = std::max(y1, p.second);
      EXPECT_EQ(y0, 0.0f);
      EXPECT_EQ(y1, static_cast<float>(e.cap));
    }
  }
}

TEST_F(FontData, SharedPointTables) {
  // The two Greek alphabets that own no points stroke into their Roman's.
  EXPECT_TRUE(kFontTables[kFixedGreek].shares_points);
  EXPECT_EQ(kFontTables[kFixedGreek].xy, kFontTables[kFixedRoman].xy);
  EXPECT_TRUE(kFontTables[kSimplexGreek].shares_points);
  EXPECT_EQ(kFontTables[kSimplexGreek].xy, kFontTables[kSimplexRoman].xy);
  for (int i = 0; i < kFontTableCount; ++i) {
    if (i == kFixedGreek || i == kSimplexGreek) continue;
    EXPECT_FALSE(kFontTables[i].shares_points) << kFontTables[i].name;
  }
}

// One case per outline table, so that the four run side by side.
class Outline : public VelkorTest, public ::testing::WithParamInterface<FontTableId> {};

TEST_P(Outline, FitsTheFill) {
  const FontTable &t = kFontTables[GetParam()];
  ASSERT_LT(t.npts, 0);
  const std::vector<Glyph> glyphs = decode(t);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    SCOPED_TRACE(std::string(t.name) + ", record " + std::to_string(i + 1));
    for (const Stroke &r : glyphs[i]) {
      ASSERT_GE(r.size(), 4u);
      EXPECT_EQ(r.front(), r.back()) << "contours are closed";
    }
    const Stroke poly = chain(glyphs[i]);
    EXPECT_LE(poly.size(), 157u);
    EXPECT_LE(max_crossings(poly), 20);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, Outline,
                         ::testing::Values(kOutlineSans, kOutlineSans2, kOutlineSans3,
                                           kOutlineSerif));

TEST_F(FontData, ChartsGiveDistinctLetters) {
  // Mapped alphabets, and the fixed-pitch Roman drawn for this library: no
  // two records draw the same shape. (The Hershey Romans keep their
  // sources' look-alikes such as simplex I and l.)
  for (FontTableId id : {kFixedRoman, kFixedGreek, kMath, kCyrillic, kScript, kComplexGreek,
                         kComplexItalic, kSimplexGreek, kGothicItalic, kGothicScript}) {
    const FontTable &t = kFontTables[id];
    SCOPED_TRACE(t.name);
    std::vector<Glyph> glyphs = decode(t);
    std::map<Glyph, size_t> seen;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      std::sort(glyphs[i].begin(), glyphs[i].end());
      const auto [it, fresh] = seen.emplace(glyphs[i], i);
      EXPECT_TRUE(fresh) << "records " << it->second + 1 << " and " << i + 1 << " are alike";
    }
  }
}

// Every position that a font's slot serves reaches a glyph inside the slot's
// table; the mapped positions reach every record exactly once.
struct FontCase {
  const char *name;
  void (*select)();
  int set;
};

const FontCase kFonts[] = {
    {"velalf", velalf, 1}, {"complx", complx, 3}, {"simplx", simplx, 4},
    {"duplx", duplx, 5},   {"triplx", triplx, 6}, {"gothic", gothic, 7},
    {"helve", helve, 11},  {"helves", helves, 12}, {"helvet", helvet, 13},
    {"serif", serif, 14},
};

TEST_F(FontData, GcspecImagesInsideTheTables) {
  g_ivray.level = 1;
  for (const FontCase &fc : kFonts) {
    fc.select();
    for (int slot = 1; slot <= 6; ++slot) {
      SCOPED_TRACE(std::string(fc.name) + " slot " + std::to_string(slot));
      // Slot 4 of the fonts without an italic table draws slot 1 slanted.
      if (slot == 4 && fc.set != 3 && fc.set != 7) {
        EXPECT_EQ(ikptr[3], ikptr[0]);
        continue;
      }
      g_ivray.alpha_loaded = 0;
      g_ivray.text_height = 36;
      g_xvray.char_width_w = 1.0f;
      salfpa(slot);
      g_ivray.cur_alpha = slot;
      int records = 0;
      for (int g = 2;; ++g) {
        int rec, len;
        if (gcfind(g, rec, len) != 0) break;
        ++records;
      }
      std::map<int, int> hits;  // glyph -> positions reaching it
      for (int k = 1; k <= g_fonts.alph_nchar[slot - 1]; ++k) {
        int g = k, flag = 0;
        gcspec(g, flag);
        if (flag != 0) continue;
        if (slot == 1 && k == 1) continue;  // the blank is no glyph
        int rec, len;
        EXPECT_EQ(gcfind(g, rec, len), 0) << "position " << k << " gives glyph " << g;
        ++hits[g];
      }
      if (slot == 1) {
        EXPECT_EQ(static_cast<int>(hits.size()), records);
        continue;
      }
      EXPECT_EQ(static_cast<int>(hits.size()), records) << "every record is reachable";
      for (const auto &[g, n] : hits) EXPECT_EQ(n, 1) << "glyph " << g << " has one position";
    }
  }
}

}  // namespace
