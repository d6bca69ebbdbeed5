// Device fonts: the 35 standard PostScript fonts (psfont, hwfont) and the
// screen-font selections, which this library does not draw with.
//
// With a PostScript font, characters of the standard alphabet are written
// as characters of the font (chardraw.cpp) and advance by the font's own
// widths; the other alphabets still come from the complex stroke font,
// which psfont loads as well.
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/psfont_widths.h"
#include "draw/textshift.h"
#include "output/dispatch.h"
#include "velkor.h"

namespace {

constexpr int kWarnNotPostscript = 49;
// Characters of a font name that count.
constexpr int kNameMax = 30;
constexpr char kCopySuffix[] = "-German";
// Courier and its styles: every character is 84 wide.
constexpr int kFixedPitchWidth = 84;

// The standard fonts and the number of their width table (0 fixed pitch).
struct StandardFont {
  const char *name;
  int table;
};
constexpr StandardFont kStandardFonts[] = {
    {"Times-Roman", 1},
    {"Times-Bold", 2},
    {"Times-Italic", 3},
    {"Times-BoldItalic", 4},
    {"Helvetica", 5},
    {"Helvetica-Bold", 6},
    {"Helvetica-Oblique", 5},
    {"Helvetica-BoldOblique", 6},
    {"Helvetica-Narrow", 7},
    {"Helvetica-Narrow-Bold", 8},
    {"Helvetica-Narrow-Oblique", 7},
    {"Helvetica-Narrow-BoldOblique", 8},
    {"NewCenturySchlbk-Roman", 9},
    {"NewCenturySchlbk-Italic", 10},
    {"NewCenturySchlbk-Bold", 11},
    {"NewCenturySchlbk-BoldItalic", 12},
    {"ZapfChancery-MediumItalic", 13},
    {"ZapfDingbats", 14},
    {"Courier", 0},
    {"Courier-Bold", 0},
    {"Courier-Oblique", 0},
    {"Courier-BoldOblique", 0},
    {"AvantGarde-Book", 15},
    {"AvantGarde-Demi", 16},
    {"AvantGarde-BookOblique", 15},
    {"AvantGarde-DemiOblique", 16},
    {"Bookman-Light", 22},
    {"Bookman-LightItalic", 23},
    {"Bookman-Demi", 24},
    {"Bookman-DemiItalic", 25},
    {"Palatino-Roman", 17},
    {"Palatino-Italic", 18},
    {"Palatino-Bold", 19},
    {"Palatino-BoldItalic", 20},
    {"Symbol", 21},
};

bool same_upper(const char *a, const char *b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (upper_ascii(*a) != upper_ascii(*b))
      return false;
  return *a == *b;
}

const StandardFont *find_font(const char *name) {
  for (const StandardFont &f : kStandardFonts)
    if (same_upper(f.name, name)) return &f;
  return nullptr;
}

// ps_width for width table t (0: fixed pitch). The national letters from
// code 134 on take the width of the letter they are formed from; the two
// ligatures are made of theirs.
void load_widths(int table) {
  short *w = g_fonts.ps_width;
  constexpr int kCount = static_cast<int>(sizeof g_fonts.ps_width / sizeof g_fonts.ps_width[0]);
  if (table == 0) {
    for (int i = 0; i < kCount; ++i) w[i] = kFixedPitchWidth;
    return;
  }
  const uint8_t *t = kPsWidths[table - 1];
  for (int i = 0; i < kPsWidthCodes; ++i) w[i] = t[i];
  const auto of = [w](char c) { return static_cast<int>(w[c - 32]); };
  for (int code = 32 + kPsWidthCodes; code < 32 + kCount; ++code)
    w[code - 32] = static_cast<short>(of(static_cast<char>(national_base(code))));
  w[136 - 32] = static_cast<short>(of('A') / 2 + of('E'));      // AE
  w[139 - 32] = static_cast<short>(of('e') + 2 * of('a') / 3);  // ae
}

}  // namespace

extern "C" {

void psfont(const char *name) {
  const bool open = chkini("psfont") == 0;
  if (!name) {
    warnin(2);
    return;
  }
  if (!dfont_named()) {
    warnin(kWarnNotPostscript);
    return;
  }
  // Before velini there is no PostScript output to select the font in, and
  // velini starts with the default font all the same.
  if (!open) return;
  char given[kNameMax + 1];
  int n = qqcopy(given, name, kNameMax);
  while (n > 0 && given[n - 1] == ' ') given[--n] = '\0';  // a Fortran name's padding

  const StandardFont *font = find_font(given);
  char *selected = g_fonts.font_name;
  if (font) {
    qqcopy(selected, font->name, kNameMax);
  } else {
    FILE *out = g_control.msg_file;
    if (g_ivray.msg_unit != 0 && out)
      std::fprintf(out, " <<<< Warning: %s is not a standard font!\n", given);
    qqcopy(selected, given, kNameMax);
  }

  complx();  // the other alphabets; sets font_kind 0 for now
  load_widths(font ? font->table : 1);

  // The copy's name: at most 30 characters and the suffix, which fit.
  char copy[sizeof g_fonts.font_name];
  const int used = qqcopy(copy, selected, kNameMax);
  qqcopy(copy + used, kCopySuffix, static_cast<int>(sizeof copy) - 1 - used);
  dfont_encode(selected, copy);
  qqcopy(selected, copy, static_cast<int>(sizeof g_fonts.font_name) - 1);
  dfont(selected, g_ivray.text_height);
  g_ivray.font_kind = 1;
}

void hwfont() {
  chkini("hwfont");
  if (dfont_named())
    psfont("Times-Roman");
  else
    complx();
}

// No text of this library is drawn with a screen device's own fonts, so
// these only say so, also before velini. They name themselves in capitals.
void winfnt(const char * /*name*/) {
  chkini("WINFNT");
  warnin(kWarnNotPostscript);
}

void x11fnt(const char * /*name*/) {
  chkini("X11FNT");
  warnin(kWarnNotPostscript);
}

void qqchar() {}

}  // extern "C"
