// The font routines, the slot registration, loading a slot, reading stroke
// entries and the mapping of character positions to glyphs.
#include <string>

#include "core/records.h"
#include "draw/font.h"
#include "draw/font_data.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// A marker in a slot list, never an index into kFontTables: the checks replace it by the first
// slot's table, and such a slot adds no index words or points to the running totals.
constexpr int kShared = -1;  // the slot shares slot 1's tables

// One selection routine, the font_set it must leave behind, and the table ids of slots 1 to 6 in
// order.
struct FontCase {
  const char *name;
  void (*select)();
  int set;
  int slots[6];  // table of each slot
};

// The expected character width follows the set number: set 1 gives 6, the outline sets above 10
// give 60, and every other set gives 9.
const FontCase kFonts[] = {
    {"velalf", velalf, 1, {kFixedRoman, kFixedGreek, kMath, kShared, kScript, kCyrillic}},
    {"complx", complx, 3,
     {kComplexRoman, kComplexGreek, kMath, kComplexItalic, kScript, kCyrillic}},
    {"simplx", simplx, 4, {kSimplexRoman, kSimplexGreek, kMath, kShared, kScript, kCyrillic}},
    {"duplx", duplx, 5, {kDuplexRoman, kComplexGreek, kMath, kShared, kScript, kCyrillic}},
    {"triplx", triplx, 6, {kTriplexRoman, kComplexGreek, kMath, kShared, kScript, kCyrillic}},
    {"gothic", gothic, 7,
     {kGothicRoman, kComplexGreek, kMath, kGothicItalic, kGothicScript, kCyrillic}},
    {"helve", helve, 11, {kOutlineSans, kComplexGreek, kMath, kShared, kScript, kCyrillic}},
    {"helves", helves, 12, {kOutlineSans2, kComplexGreek, kMath, kShared, kScript, kCyrillic}},
    {"helvet", helvet, 13, {kOutlineSans3, kComplexGreek, kMath, kShared, kScript, kCyrillic}},
    {"serif", serif, 14, {kOutlineSerif, kComplexGreek, kMath, kShared, kScript, kCyrillic}},
};

// Level 1 lets the selections run without the level warning. Height 36 and width factor 1.0 are
// the inputs behind the scale numbers checked in LoadingASlot.
class Fonts : public VelkorTest {
 protected:
  void SetUp() override {
    VelkorTest::SetUp();
    g_ivray.level = 1;  // an open library
    g_ivray.text_height = 36;
    g_xvray.char_width_w = 1.0f;
  }
};

TEST_F(Fonts, EachFontFillsTheSixSlots) {
  for (const FontCase &fc : kFonts) {
    SCOPED_TRACE(fc.name);
    // Both fields are set to non-zero values first, so the checks show that the selection resets
    // them to 0.
    g_ivray.font_kind = 1;  // a PostScript font was selected before
    g_ivray.alpha_loaded = 3;
    fc.select();
    EXPECT_EQ(g_ivray.font_set, fc.set);
    EXPECT_EQ(g_ivray.font_kind, 0);
    EXPECT_EQ(g_ivray.alpha_loaded, 0);
    EXPECT_EQ(g_ivray.font_tab_n, 6);
    EXPECT_EQ(g_ivray.alpha_param2, 0);
    EXPECT_EQ(g_xvray.fix_cell, 1.4f);
    EXPECT_EQ(g_ivray.font_char_w, fc.set == 1 ? 6 : (fc.set > 10 ? 60 : 9));
    // Running sums over the slots in order, of index words and of point counts. Each slot's
    // offsets are compared with the sums before it is added, and the final sums must equal
    // font_tab_k and font_tab_xy.
    int words = 0, points = 0;
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE("slot " + std::to_string(i + 1));
      const int id = fc.slots[i];
      const FontTable &t = kFontTables[id == kShared ? fc.slots[0] : id];
      EXPECT_EQ(ikptr[i], t.index);
      EXPECT_EQ(ixptr[i], t.xy);
      EXPECT_EQ(iyptr[i], t.y);
      EXPECT_EQ(iklen[i], t.nk);
      // A negative point count still gives the length |npts| but marks the slot with ibopt 0. A
      // positive count gives ibopt 1.
      EXPECT_EQ(ixlen[i], t.npts > 0 ? t.npts : -t.npts);
      EXPECT_EQ(ibopt[i], t.npts > 0 ? 1 : 0);
      EXPECT_EQ(g_fonts.alph_nchar[i], t.nchar);
      EXPECT_EQ(g_fonts.alph_direct[i], i == 0 ? 1 : 0);
      // Only a slot with an index table of its own after slot 1 has a
      // non-zero index offset; that is how outline glyphs are recognised.
      if (id == kShared || i == 0) {
        EXPECT_EQ(g_fonts.alph_kind_off[i], 0);
      } else {
        EXPECT_EQ(g_fonts.alph_kind_off[i], words);
      }
      // A shared slot, or a table flagged shares_points, has point offset 0 and adds nothing to
      // the point total. For example, velalf's Greek strokes into the Roman points.
      const bool own_points = id != kShared && !t.shares_points;
      EXPECT_EQ(g_fonts.alph_xy_off[i], own_points ? points : 0);
      if (id != kShared) words += t.nk;
      if (own_points) points += t.npts > 0 ? t.npts : -t.npts;
    }
    EXPECT_EQ(g_ivray.font_tab_k, words);
    EXPECT_EQ(g_ivray.font_tab_xy, points);
  }
}

// Through the life cycle: every run starts with the fixed-pitch font, and a
// font chosen inside a run gives no warning.
class FontRuns : public VelkorTest {};

// Fonts chosen in the first run must not survive velfin: the second velini again loads set 1, with
// the script table in slot 5.
TEST_F(FontRuns, EachRunStartsWithTheFixedPitchFont) {
  StdoutCapture cap;
  metafl("post");
  velini();
  EXPECT_EQ(g_ivray.font_set, 1);
  EXPECT_EQ(ikptr[0], kFontTables[kFixedRoman].index);
  serif();
  EXPECT_EQ(g_ivray.font_set, 14);
  gothic();
  EXPECT_EQ(g_ivray.font_set, 7);
  velfin();
  const std::string printed = cap.stop();
  EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
  velini();
  EXPECT_EQ(g_ivray.font_set, 1);
  EXPECT_EQ(ikptr[4], kFontTables[kScript].index);
  // This capture only keeps the second run's output off the console; nothing in it is checked.
  StdoutCapture quiet;
  velfin();
}

// Slots are given from 1 and the arrays are indexed from 0. velalf slot 4 and serif slot 4 are
// shared, so they repeat slot 1's metrics: 6, 7, 0.0 and 200, 200, 0.2.
TEST_F(Fonts, SlotMetrics) {
  struct Metric {
    void (*select)();
    int slot, width, height;
    float space;
  };
  const Metric cases[] = {
      {velalf, 1, 6, 7, 0.0f},     {velalf, 2, 6, 7, 0.0f},     {velalf, 3, 20, 21, 0.25f},
      {velalf, 4, 6, 7, 0.0f},     {velalf, 5, 20, 21, 0.0f},   {velalf, 6, 20, 21, 0.25f},
      {complx, 1, 20, 21, 0.25f},  {complx, 5, 20, 21, 0.0f},   {gothic, 5, 20, 21, 0.25f},
      {helve, 1, 200, 200, 0.2f},  {serif, 4, 200, 200, 0.2f},  {helvet, 2, 20, 21, 0.25f},
      {helves, 5, 20, 21, 0.0f},   {simplx, 4, 20, 21, 0.25f},
  };
  for (const Metric &m : cases) {
    m.select();
    SCOPED_TRACE("font " + std::to_string(g_ivray.font_set) + " slot " + std::to_string(m.slot));
    EXPECT_EQ(g_fonts.alph_width[m.slot - 1], m.width);
    EXPECT_EQ(g_fonts.alph_height[m.slot - 1], m.height);
    EXPECT_EQ(g_fonts.alph_space[m.slot - 1], m.space);
  }
}

// font_set is cleared before each call, so the expected set can only come from this selection. The
// level in the warning is printed right-aligned in four columns.
TEST_F(Fonts, AtLevelZeroWarnsAndStillLoads) {
  for (const FontCase &fc : kFonts) {
    g_ivray.level = 0;
    g_ivray.font_set = 0;
    StdoutCapture cap;
    fc.select();
    EXPECT_EQ(cap.stop(), std::string(" <<<< Warning   3: Incorrect level in ") + fc.name +
                              "!   (   0)\n");
    EXPECT_EQ(g_ivray.font_set, fc.set);
    EXPECT_EQ(g_ivray.font_tab_n, 6);
  }
}

// With msg_fixed_sp 0 and no extra width, char_gap is just the slot's own space, which is 0 for
// slot 1.
TEST_F(Fonts, LoadingASlot) {
  velalf();
  g_ivray.msg_fixed_sp = 0;
  g_xvray.char_space_w = 0.0f;
  salfpa(1);
  // Fixed-pitch cell of 6 units at height 36: every character advances 35,
  // so "HELLO" is 175 long.
  EXPECT_FLOAT_EQ(6 * g_xvray.font_xscale, 35.0f);
  EXPECT_EQ(g_xvray.font_yscale, 5.0f);
  EXPECT_EQ(g_xvray.char_gap, 0.0f);
  EXPECT_EQ(g_ivray.alpha_loaded, 1);
  EXPECT_EQ(g_ivray.alpha_param, 0);
  EXPECT_EQ(nkptr, kFontTables[kFixedRoman].index);
  EXPECT_EQ(nbopt, 1);

  // Loading it again without a change does nothing.
  g_ivray.text_height = 71;
  salfpa(1);
  EXPECT_EQ(g_xvray.font_yscale, 5.0f);
  // Without this, the next call would keep the yscale of 5 computed at height 36. With it, height
  // 71 gives 10.
  g_ivray.alpha_loaded = 0;  // what a change of height does
  salfpa(1);
  EXPECT_EQ(g_xvray.font_yscale, 10.0f);

  // The Greek of velalf strokes into the fixed-pitch Roman points.
  salfpa(2);
  EXPECT_EQ(nkptr, kFontTables[kFixedGreek].index);
  EXPECT_EQ(nxptr, kFontTables[kFixedRoman].xy);
  EXPECT_NE(g_ivray.alpha_param, 0);

  // Extra spacing: the slot's own, unless spacing is fixed.
  g_ivray.text_height = 36;
  g_xvray.char_space_w = 0.5f;
  // The gap is (char_space_w + slot space) * height: (0.5 + 0.25) * 36 = 27. With fixed spacing
  // the slot's 0.25 drops out, leaving 0.5 * 36 = 18.
  salfpa(3);
  EXPECT_EQ(g_xvray.char_gap, (0.5f + 0.25f) * 36.0f);
  EXPECT_FLOAT_EQ(g_xvray.font_xscale, 35.0f / 20.0f);
  g_ivray.msg_fixed_sp = 1;
  g_ivray.alpha_loaded = 0;
  salfpa(3);
  EXPECT_EQ(g_xvray.char_gap, 0.5f * 36.0f);

  complx();
  g_ivray.msg_fixed_sp = 0;
  g_xvray.char_space_w = 0.0f;
  g_xvray.char_width_w = 2.0f;
  // With width factor 2 the x scale doubles to 3.5. With no extra space the gap is the slot's 0.25
  // * 36 = 9.
  salfpa(2);  // complex Greek
  EXPECT_EQ(nkptr, kFontTables[kComplexGreek].index);
  EXPECT_FLOAT_EQ(g_xvray.font_xscale, 35.0f * 2.0f / 20.0f);
  EXPECT_EQ(g_xvray.char_gap, 9.0f);
}

// Loading a slot with no font chosen first selects set 1. Slot 5 is then the script table, whose
// height of 21 gives yscale 35 / 21.
TEST_F(Fonts, ASlotBeforeAnyFontGetsTheDefaultFont) {
  salfpa(5);
  EXPECT_EQ(g_ivray.font_set, 1);
  EXPECT_EQ(nkptr, kFontTables[kScript].index);
  EXPECT_EQ(g_xvray.font_yscale, 35.0f / 21.0f);
}

// A small table of our own: two records, an offset, and broken entries.
const int16_t kPoints[] = {0x0000, 0x0102, 0x0304, 0x0506};
// A record is a length word followed by entries. A count of 2 at a 1-based start gives a 0-based
// start of 1 less. A negative count marks an entry whose third word holds a signed byte offset
// pair.
const int16_t kIndex[] = {
    6, 2, 1, -2, 3, static_cast<int16_t>(0x80FF),  // record 1: plain, then offset (-1, -128)
    3, 2, 4,                                      // record 2: points 4..5, past the end
    4, 0x7FFF, 1, 2,                              // record 3: absurd count
    0,                                            // a broken chain
};

class Entries : public Fonts {
 protected:
  void SetUp() override {
    Fonts::SetUp();
    lcinit(4);
    lcsets(kPoints, kPoints, 4, kIndex, sizeof kIndex / sizeof kIndex[0], 102);
    salfpa(1);
  }
};

TEST_F(Entries, ReadsStrokesAndOffsets) {
  int pos = 1, start = -1, n = -1;
  float dx = 9, dy = 9;
  // pos counts words from the record's length word and is left on the next entry: 1 to 3 here,
  // then 3 to 6 over the three-word offset entry.
  EXPECT_EQ(gconpa(0, pos, 0.5f, start, n, dx, dy), 0);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(dx, 0.0f);
  EXPECT_EQ(dy, 0.0f);
  EXPECT_EQ(gconpa(0, pos, 0.5f, start, n, dx, dy), 0);
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(dx, -0.5f);   // low byte 0xFF
  EXPECT_EQ(dy, -64.0f);  // high byte 0x80
  // Rereading the offset entry with factor 2 shows the offsets are the signed bytes times the
  // factor: -1 * 2 and -128 * 2.
  pos = 3;
  gconpa(0, pos, 2.0f, start, n, dx, dy);
  EXPECT_EQ(dx, -2.0f);
  EXPECT_EQ(dy, -256.0f);
}

TEST_F(Entries, RefusesEntriesOutsideTheTables) {
  struct Case {
    int rec, pos;
  };
  // The cases are points past the fourth, the 0x7FFF count, the zero word, a position beyond the
  // table and a negative record.
  for (Case c : {Case{6, 1}, Case{9, 1}, Case{13, 1}, Case{0, 100}, Case{-5, 1}}) {
    int pos = c.pos, start = 7, n = 7;
    float dx, dy;
    EXPECT_EQ(gconpa(c.rec, pos, 0.5f, start, n, dx, dy), 1) << c.rec << "/" << c.pos;
    EXPECT_EQ(n, 0);
    EXPECT_EQ(start, 0);
    EXPECT_GT(pos, c.pos) << "a reader loop always moves on";
  }
}

// The record of code c follows those of codes 2 to c-1. Code 3 takes words 6..8, so code 4 starts
// at word 9, and code 5 meets the zero length word.
TEST_F(Entries, FindsRecordsAndStopsAtABrokenChain) {
  int rec, len;
  EXPECT_EQ(gcfind(2, rec, len), 0);
  EXPECT_EQ(rec, 0);
  EXPECT_EQ(len, 6);
  EXPECT_EQ(gcfind(4, rec, len), 0);
  EXPECT_EQ(rec, 9);
  EXPECT_EQ(len, 4);
  EXPECT_EQ(gcfind(5, rec, len), 1);       // length word 0
  EXPECT_EQ(gcfind(1, rec, len), 1);       // the blank has no record
  EXPECT_EQ(gcfind(100000, rec, len), 1);  // far beyond the chain
  simplx();
  salfpa(1);
  // Simplex Roman's 101 records cover codes 2 to 102, and the last one ends exactly at the table's
  // word count.
  EXPECT_EQ(gcfind(102, rec, len), 0);  // the last of 101 records
  EXPECT_EQ(rec + len, kFontTables[kSimplexRoman].nk);
  EXPECT_EQ(gcfind(103, rec, len), 1);
}

TEST_F(Fonts, PositionsToGlyphs) {
  struct Case {
    void (*select)();
    int alpha, code, glyph, flag;  // glyph: the k after gcspec
  };
  const Case cases[] = {
      {complx, 2, 'A', 2, 0},    {velalf, 2, 'A', 2, 0},    {velalf, 2, 'z', 53, 0},
      {velalf, 6, '$', 2, 0},    {velalf, 6, '0', 17, 1},   {velalf, 6, '<', 5, 0},
      {velalf, 6, '^', 37, 0},   {velalf, 6, 'a', 38, 0},   {velalf, 6, '~', 67, 0},
      {velalf, 6, '_', 64, 1},   {velalf, 6, 127, 32, 1},   {complx, 4, 'a', 2, 0},
      {complx, 4, 'z', 27, 0},   {complx, 4, 130, 28, 0},   {complx, 4, 132, 30, 0},
      {complx, 4, 'A', 34, 1},   {complx, 4, 127, 96, 1},   {velalf, 5, 127, 54, 0},
      {velalf, 5, 133, 60, 0},   {velalf, 5, '1', 18, 1},   {velalf, 2, 127, 32, 1},
      {velalf, 3, '[', 60, 1},   {gothic, 4, 'A', 2, 0},    {gothic, 4, 130, 32, 1},
      {velalf, 1, 'A', 34, 0},   {velalf, 1, 200, 169, 0},
  };
  for (const Case &c : cases) {
    c.select();
    g_ivray.cur_alpha = c.alpha;
    // Codes enter gcspec shifted by 31, so 'A' enters as 34. Alphabet 1 keeps it (34, and 200
    // stays 169), while alphabet 2 maps it to 2. flag starts at 7 to show that gcspec always
    // writes it.
    int k = c.code - 31, flag = 7;
    gcspec(k, flag);
    EXPECT_EQ(k, c.glyph) << "alphabet " << c.alpha << " code " << c.code;
    EXPECT_EQ(flag, c.flag) << "alphabet " << c.alpha << " code " << c.code;
  }
}

}  // namespace
