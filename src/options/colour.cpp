// The colour table routines: loading a predefined or the program's table,
// single entries, the named colours, the colour range and RGB selection.
#include <cstdlib>
#include <utility>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/colour.h"
#include "output/dispatch.h"
#include "velkor.h"

namespace {

constexpr char kColourList[] = "WHIT+RED +GREE+YELL+BLUE+ORAN+CYAN+MAGE+BLAC+FORE";

// Names getvlt returns, by color_table.
constexpr const char *kTableNames[kTableCount] = {"SMALL", "RAIN",  "SPEC",  "GREY",
                                                  "RRAIN", "RSPEC", "RGREY", "VGA"};

bool reversed(int table) { return table == kVltRrai || table == kVltRspe || table == kVltRgre; }

// A component of the program's table: 0..1 with the library's epsilon as
// tolerance (an acceptance test, so NaN fails).
bool unit_component(float x) { return x >= -1.0e-35f && x <= 1.0f; }

// 0..1 to 0..255, rounded half away from zero.
int to_byte(float x) { return nintqq(255.0f * x); }

void load_entries(const Rgb *colours, int n) {
  for (int i = 0; i < n; ++i) g_cycles.color_table_rgb[i] = pack_rgb(colours[i]);
}

void load_table(int table, bool grey_paper) {
  int *t = g_cycles.color_table_rgb;
  const std::array<int, 256> *full = nullptr;
  switch (table) {
    case kVltSmal:
      load_entries(kSmalTable, 9);
      if (grey_paper) std::swap(t[0], t[1]);  // black on white paper
      break;
    case kVltVga: load_entries(kVgaTable, 16); break;
    case kVltRain: case kVltRrai: full = &rain_table(); break;
    case kVltSpec: case kVltRspe: full = &spec_table(); break;
    default: full = &grey_table(); break;
  }
  if (full)
    for (int i = 0; i < 256; ++i) t[i] = (*full)[i];
  if (reversed(table))
    for (int m = 0; m <= 127; ++m) std::swap(t[m], t[255 - m]);
}

// Entry i's components as floats 0..1.
void entry_components(int i, float *r, float *g, float *b) {
  int cr, cg, cb;
  gbyt03(g_cycles.color_table_rgb[i], cr, cg, cb);
  *r = static_cast<float>(cr) / 255.0f;
  *g = static_cast<float>(cg) / 255.0f;
  *b = static_cast<float>(cb) / 255.0f;
}

void swap_background(int table) {
  std::swap(g_cycles.color_table_rgb[0], g_cycles.color_table_rgb[foreground_entry(table)]);
}

}  // namespace

void default_color_cycle() {
  for (int i = 1; i <= 30; ++i) {
    const int k = i % 8 == 0 ? 8 : i % 8;
    g_cycles.color_cycle[i - 1] = g_cycles.named_colors[k - 1];
  }
}

void setvlt(const char *name) {
  if (jqqlev(1, 3, "setvlt") != 0) return;
  const int entry = jqqind(kTableList, kTableCount, name);
  if (entry == 0) return;
  qqsvlt(entry - 1);
}

void qqsvlt(int table) {
  // The Kyocera printer has only the small table.
  if (qqdcap(kCapSmallTable)) table = kVltSmal;
  g_ivray.color_table = table;
  named_colours_of(table, g_cycles.named_colors);

  // A table the program loaded before velini survives one load.
  if (g_ivray.user_vlt == 1)
    g_ivray.user_vlt = 0;
  else
    load_table(table, qqdcap(kCapGreyPaper));

  default_color_cycle();
  if (g_ivray.screen_mode == 2 && qqdcap(kCapSwapBackground))
    swap_background(table);

  g_ivray.color_min = 0;
  g_ivray.color_max = table == kVltSmal ? 9 : table == kVltVga ? 15 : 255;
  g_ivray.cbar_color_lo = g_ivray.color_min + 1;
  g_ivray.cbar_color_hi = g_ivray.color_max - 1;

  if (g_ivray.level > 0) shwvlt();
  qqcolr(foreground_colour(g_ivray.device, table));
}

void myvlt(const float *r, const float *g, const float *b, int n) {
  jqqlev(0, 3, "myvlt");
  if (jqqval(n, 1, 256) != 0) return;
  if (!r || !g || !b) {
    warnin(2);
    return;
  }
  // All values are checked before anything changes.
  for (int j = 0; j < n; ++j) {
    if (!unit_component(r[j]) || !unit_component(g[j]) || !unit_component(b[j])) {
      warnin(2);
      return;
    }
  }
  for (int j = 0; j < n; ++j)
    g_cycles.color_table_rgb[j] = pack_rgb({to_byte(r[j]), to_byte(g[j]), to_byte(b[j])});
  if (g_ivray.level > 0)
    shwvlt();
  else
    g_ivray.user_vlt = 1;  // kept through the default load of velini
}

void setind(int i, float r, float g, float b) {
  chkini("setind");
  if (jqqval(i, 0, 255) != 0) return;
  if (!unit_component(r) || !unit_component(g) || !unit_component(b)) {
    warnin(2);
    return;
  }
  g_cycles.color_table_rgb[i] = pack_rgb({to_byte(r), to_byte(g), to_byte(b)});
  if (g_ivray.level > 0) shwvlt();  // reloads an X11 window's colours
}

void getind(int i, float *r, float *g, float *b) {
  chkini("getind");
  if (jqqval(i, 0, 255) != 0 || jqqptrs(r, g, b) != 0) return;
  entry_components(i, r, g, b);
}

const char *getvlt(void) {
  chkini("getvlt");
  const int table = g_ivray.color_table;
  return table >= 0 && table < kTableCount ? kTableNames[table] : kTableNames[0];
}

void setrgb(float r, float g, float b) {
  if (jqqlev(1, 3, "setrgb") != 0) return;
  const auto ok = [](float x) { return x >= -0.001f && x <= 1.001f; };
  if (!ok(r) || !ok(g) || !ok(b)) {
    warnin(2);
    return;
  }
  const int tr = to_byte(r), tg = to_byte(g), tb = to_byte(b);
  const int table = g_ivray.color_table;
  const int n = table == kVltSmal ? 9 : table == kVltVga ? 16 : 256;
  // Nearest entry by the sum of component differences; the lowest index
  // wins among equal distances.
  int best = 0;
  int best_dist = 0;
  for (int i = 0; i < n; ++i) {
    int cr, cg, cb;
    gbyt03(g_cycles.color_table_rgb[i], cr, cg, cb);
    const int dist = std::abs(tr - cr) + std::abs(tg - cg) + std::abs(tb - cb);
    if (i == 0 || dist < best_dist) {
      best = i;
      best_dist = dist;
    }
  }
  qqstate();
  qqsclr(best);
}

void getrgb(float *r, float *g, float *b) {
  if (jqqlev(1, 3, "getrgb") != 0 || jqqptrs(r, g, b) != 0) return;
  entry_components(0, r, g, b);  // the background entry
}

void revscr(void) {
  chkini("revscr");
  swap_background(g_ivray.color_table);
  if (g_ivray.level == 0) return;  // no device is open to show it
  if (qqdcap(kCapRgbSelect))
    setclr(g_ivray.cur_color);  // PostScript takes the new value at selection
  else
    shwvlt();
}

void color(const char *name) {
  if (jqqlev(1, 3, "color") != 0) return;
  const int k = jqqind(kColourList, 10, name);
  if (k == 0) return;
  setclr(k <= 9 ? g_cycles.named_colors[k - 1]
                : foreground_colour(g_ivray.device, g_ivray.color_table));
}

void colran(int nlo, int nhi) {
  chkini("colran");
  // Both values are checked, each with its own warning.
  const int bad_lo = jqqval(nlo, g_ivray.color_min, g_ivray.color_max);
  const int bad_hi = jqqval(nhi, g_ivray.color_min, g_ivray.color_max);
  if (bad_lo != 0 || bad_hi != 0) return;
  g_ivray.cbar_color_lo = nlo;
  g_ivray.cbar_color_hi = nhi;
}

void getran(int *nlo, int *nhi) {
  chkini("getran");
  if (jqqptrs(nlo, nhi) != 0) return;
  *nlo = g_ivray.cbar_color_lo;
  *nhi = g_ivray.cbar_color_hi;
}
