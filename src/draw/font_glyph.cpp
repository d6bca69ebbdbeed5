// Loading a slot's parameters and reading glyphs from the loaded tables.
//
// The tables are the library's own, but every read is still bounded by the
// registered table sizes, so that a broken chain or stroke entry draws
// nothing instead of reading outside the data.
#include "core/records.h"
#include "core/util.h"
#include "draw/font.h"

const int16_t *nxptr = nullptr;
const int16_t *nyptr = nullptr;
const int16_t *nkptr = nullptr;
int16_t nbopt = 0;
int nxlen = 0;
int nklen = 0;

void salfpa(int slot) {
  if (slot == g_ivray.alpha_loaded) return;
  if (!(slot >= 1 && slot <= 6)) return;
  if (g_ivray.font_tab_n < slot) load_default_font();
  const int i = slot - 1;
  const int h = g_ivray.text_height;
  g_xvray.font_xscale = static_cast<float>(h - 1) * g_xvray.char_width_w /
                        static_cast<float>(g_fonts.alph_width[i]);
  g_xvray.font_yscale = static_cast<float>(h - 1) / static_cast<float>(g_fonts.alph_height[i]);
  if (g_ivray.msg_fixed_sp != 0)
    g_xvray.char_gap = g_xvray.char_space_w * static_cast<float>(h);
  else
    g_xvray.char_gap = (g_xvray.char_space_w + g_fonts.alph_space[i]) * static_cast<float>(h);
  nxptr = ixptr[i];
  nyptr = iyptr[i];
  nkptr = ikptr[i];
  nbopt = ibopt[i];
  nxlen = ixlen[i];
  nklen = iklen[i];
  g_ivray.alpha_param = g_fonts.alph_kind_off[i];
  g_ivray.alpha_param2 = 0;
  g_ivray.alpha_loaded = slot;
}

int gconpa(int rec, int &pos, float f, int &start, int &n, float &dx, float &dy) {
  const long w = static_cast<long>(rec) + pos;  // first word of the entry
  dx = dy = 0.0f;
  pos += 2;
  if (nkptr == nullptr || rec < 0 || w < 0 || w + 1 >= nklen) {
    start = n = 0;
    return 1;
  }
  n = nkptr[w];
  start = nkptr[w + 1] + g_ivray.alpha_param2 - 1;
  if (n < 0) {
    n = -n;
    pos += 1;
    if (w + 2 >= nklen) {
      start = n = 0;
      return 1;
    }
    short a = 0, b = 0;
    gbyt01(nkptr[w + 2], a, b);
    dx = f * static_cast<float>(a);
    dy = f * static_cast<float>(b);
  }
  if (nxptr == nullptr || start < 0 || static_cast<long>(start) + n > nxlen) {
    start = n = 0;
    return 1;
  }
  return 0;
}

void gcspec(int &k, int &flag) {
  flag = 0;
  const int alpha = g_ivray.cur_alpha;
  if (!(alpha >= 1 && alpha <= 6)) {
    flag = 1;  // not an alphabet: the standard one serves
    return;
  }
  if (g_fonts.alph_direct[alpha - 1] == 1) return;
  if (alpha == 6) {  // Cyrillic
    if (k >= 5 && k <= 7)
      k -= 3;
    else if (k >= 29 && k <= 31)
      k -= 24;
    else if (k >= 34 && k <= 63)
      k -= 26;
    else if (k >= 66 && k <= 95)
      k -= 28;
    else if (k > 95) {
      flag = 1;
      k = 32;
    } else
      flag = 1;
    return;
  }
  if (alpha == 4 && g_ivray.font_set == 3) {  // the complex italic
    if (k >= 66 && k <= 91)
      k -= 64;
    else if (k >= 99 && k <= 101)
      k -= 71;
    else
      flag = 1;
    return;
  }
  if (k >= 34 && k <= 59)
    k -= 32;
  else if (k >= 66 && k <= 91)
    k -= 38;
  else if (k > 95 && alpha == 5)
    k -= 42;
  else if (k > 95) {
    flag = 1;
    k = 32;
  } else
    flag = 1;
}

int gcfind(int g, int &rec, int &len) {
  rec = len = 0;
  if (nkptr == nullptr || g < 2) return 1;
  long w = 0;
  for (int i = 0;; ++i) {
    if (w >= nklen) return 1;
    const int l = nkptr[w];
    if (l < 1 || w + l > nklen) return 1;  // a broken chain ends the walk
    if (i == g - 2) {
      rec = static_cast<int>(w);
      len = l;
      return 0;
    }
    w += l;
  }
}
