// The ten font routines and the registration of the six alphabet slots.
#include "core/checks.h"
#include "core/records.h"
#include "draw/font.h"
#include "draw/font_data.h"

// Element i describes slot i + 1; lcsets fills the elements in registration order, and salfpa
// copies one element into the loaded-slot globals.
const int16_t *ixptr[6];
const int16_t *iyptr[6];
const int16_t *ikptr[6];
int16_t ibopt[6];
int ixlen[6];
int iklen[6];

namespace {

void register_table(FontTableId id) {
  const FontTable &t = kFontTables[id];
  // A table that shares its points passes 0 points, so lcsets reuses slot 1's point table; in
  // velalf, for example, the fixed-pitch Greek of slot 2 is drawn from the fixed-pitch Roman
  // points.
  lcsets(t.xy, t.y, t.shares_points ? 0 : t.npts, t.index, t.nk, t.nchar);
}

// The slots of each font, 1 to 6.
using Registrar = void (*)();
struct FontRecipe {
  int set;
  Registrar slots[6];
};

void fixed_roman() { register_table(kFixedRoman); }
void fixed_greek() { register_table(kFixedGreek); }
void simplex_roman() { register_table(kSimplexRoman); }
void simplex_greek() { register_table(kSimplexGreek); }
void duplex_roman() { register_table(kDuplexRoman); }
void triplex_roman() { register_table(kTriplexRoman); }
void outline_sans() { register_table(kOutlineSans); }
void outline_sans2() { register_table(kOutlineSans2); }
void outline_sans3() { register_table(kOutlineSans3); }
void outline_serif() { register_table(kOutlineSerif); }

// Each entry pairs a set number, which lcinit receives as type, with its six registrars listed in
// slot order, since lcsets fills the next free slot on each call.
constexpr FontRecipe kFonts[] = {
    {1, {fixed_roman, fixed_greek, lcmath, lcital, lcomsc, lcomcy}},
    {3, {lcomro, lcomgr, lcmath, lcomit, lcomsc, lcomcy}},
    {4, {simplex_roman, simplex_greek, lcmath, lcital, lcomsc, lcomcy}},
    {5, {duplex_roman, lcomgr, lcmath, lcital, lcomsc, lcomcy}},
    {6, {triplex_roman, lcomgr, lcmath, lcital, lcomsc, lcomcy}},
    {7, {lgroma, lcomgr, lcmath, lgital, lgscri, lcomcy}},
    {11, {outline_sans, lcomgr, lcmath, lcital, lcomsc, lcomcy}},
    {12, {outline_sans2, lcomgr, lcmath, lcital, lcomsc, lcomcy}},
    {13, {outline_sans3, lcomgr, lcmath, lcital, lcomsc, lcomcy}},
    {14, {outline_serif, lcomgr, lcmath, lcital, lcomsc, lcomcy}},
};

// A set with no entry is ignored: not even lcinit runs, so the previous font stays registered.
void load_font(int set) {
  for (const FontRecipe &f : kFonts) {
    if (f.set != set) continue;
    // lcinit must come first because it resets the slot counter that lcsets advances.
    lcinit(set);
    for (Registrar r : f.slots) r();
    return;
  }
}

// A font routine needs an open library but loads its font all the same.
void select_font(const char *name, int set) {
  chkini(name);
  load_font(set);
}

}  // namespace

void lcinit(int type) {
  g_ivray.font_kind = 0;
  g_ivray.font_tab_n = g_ivray.font_tab_xy = g_ivray.font_tab_k = 0;
  // Zeroing the loaded slot makes the next salfpa reload, even for a slot number it had loaded
  // before.
  g_ivray.alpha_loaded = 0;
  g_ivray.font_set = type;
  for (int i = 0; i < 6; ++i) {
    const int slot = i + 1;
    int width = 20, height = 21;
    float space = 0.25f;
    // These are the units salfpa divides by: with the default height 21, font_yscale is (text
    // height - 1) / 21, while slot 1 of set 1 uses 7 and the outline slots use 200.
    if (type == 1 && (slot == 1 || slot == 2 || slot == 4)) {
      width = 6;
      height = 7;
      space = 0.0f;
    } else if (type > 10 && (slot == 1 || slot == 4)) {
      width = height = 200;
      space = 0.2f;
    }
    g_fonts.alph_width[i] = width;
    g_fonts.alph_height[i] = height;
    g_fonts.alph_space[i] = space;
    g_fonts.alph_direct[i] = 0;
  }
  // Only slot 1 takes character positions as glyph numbers; gcspec remaps the positions of the
  // other slots.
  g_fonts.alph_direct[0] = 1;
  g_fonts.alph_nchar[0] = 102;
  // Script letters get no extra spacing, except in the gothic font.
  if (type != 7) g_fonts.alph_space[4] = 0.0f;
  g_xvray.fix_cell = 1.4f;
  g_ivray.font_char_w = type == 1 ? 6 : (type > 10 ? 60 : 9);
}

void lcsets(const int16_t *xtab, const int16_t *ytab, int npts, const int16_t *ktab,
            int nk, int nchar) {
  const int q = g_ivray.font_tab_n;  // element of the slot being registered
  // A seventh or later registration changes nothing.
  if (q < 0 || q >= 6) return;       // all six slots are filled
  if (npts != 0) {
    ixptr[q] = xtab;
    iyptr[q] = ytab;
    ibopt[q] = npts > 0 ? 1 : 0;
    ixlen[q] = npts > 0 ? npts : -npts;
  } else {
    ixptr[q] = ixptr[0];
    iyptr[q] = iyptr[0];
    ibopt[q] = ibopt[0];
    ixlen[q] = ixlen[0];
  }
  if (nk != 0) {
    ikptr[q] = ktab;
    iklen[q] = nk;
  } else {
    ikptr[q] = ikptr[0];
    iklen[q] = iklen[0];
  }
  // The offsets are running totals taken before this slot is added: if slot 1 has 500 index words,
  // slot 2's index offset is 500.
  g_fonts.alph_kind_off[q] = nk != 0 ? g_ivray.font_tab_k : 0;
  g_fonts.alph_xy_off[q] = npts != 0 ? g_ivray.font_tab_xy : 0;
  g_fonts.alph_nchar[q] = nchar;
  g_ivray.font_tab_n += 1;
  // Outline fonts pass negative counts, so the running total adds their number of points.
  g_ivray.font_tab_xy += npts > 0 ? npts : -npts;
  g_ivray.font_tab_k += nk;
}

void lcmath() { register_table(kMath); }
void lcomcy() { register_table(kCyrillic); }
void lcomsc() { register_table(kScript); }
void lcomro() { register_table(kComplexRoman); }
void lcomgr() { register_table(kComplexGreek); }
void lcomit() { register_table(kComplexItalic); }
// Passing no tables and zero counts gives slot 4 exactly slot 1's points, index and character
// count.
void lcital() { lcsets(nullptr, nullptr, 0, nullptr, 0, g_fonts.alph_nchar[0]); }
void lgroma() { register_table(kGothicRoman); }
void lgital() { register_table(kGothicItalic); }
void lgscri() { register_table(kGothicScript); }

// Loads the default font when a slot is needed before any font was chosen.
void load_default_font() { load_font(1); }

extern "C" {
// These entry points have C linkage; each checks the library by its own name, then loads its set.
void velalf() { select_font("velalf", 1); }
void complx() { select_font("complx", 3); }
void simplx() { select_font("simplx", 4); }
void duplx() { select_font("duplx", 5); }
void triplx() { select_font("triplx", 6); }
void gothic() { select_font("gothic", 7); }
void helve() { select_font("helve", 11); }
void helves() { select_font("helves", 12); }
void helvet() { select_font("helvet", 13); }
void serif() { select_font("serif", 14); }
}
