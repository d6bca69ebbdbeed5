// The legend's text buffer, which belongs to the program: legini gives its
// dimensions, leglin fills its lines, and the library reads only lines
// that leglin filled, never beyond nlin lines of nmaxln characters.
#include <cstring>

#include "core/checks.h"
#include "options/legend_options.h"
#include "core/records.h"
#include "core/util.h"
#include "plot/legend.h"
#include "velkor.h"

namespace {

// Lines of the current legend that leglin filled (index 0 is line 1).
bool g_filled[30] = {};

}  // namespace

// Only lines of this run's legend count: after velini no legend is open
// until legini, and the lines of an earlier run's buffer are gone.
bool leglin_filled(int i) {
  return g_ivray.leg_initialised == 1 && i >= 1 && i <= 30 && i <= g_ivray.leg_nlines && g_filled[i - 1];
}

void qqgstr(const char *cbuf, int i, int k, int &pos, int &len) {
  const VelIvray &iv = g_ivray;
  const int n = iv.leg_linelen;
  pos = (i - 1) * n;
  len = 0;
  // A line leglin has not filled is one empty sub-line.
  if (!cbuf || !leglin_filled(i)) {
    if (k == 0) len = 1;
    return;
  }
  if (iv.mixleg_on != 1) {
    len = k == 0 ? 1 : k == 1 ? n : 0;
    return;
  }
  const char sep = g_control.mix_leg;
  const char *line = cbuf + pos;
  if (k == 0) {
    int count = 1;
    for (int j = 0; j < n; ++j)
      if (line[j] == sep) ++count;
    len = count;
    return;
  }
  // Sub-line k lies between separators k - 1 and k.
  int start = 0, seen = 0;
  for (int j = 0; j < n && seen < k - 1; ++j)
    if (line[j] == sep) {
      ++seen;
      start = j + 1;
    }
  if (seen < k - 1) return;  // no such sub-line
  int end = start;
  while (end < n && line[end] != sep) ++end;
  pos += start;
  len = end - start;
}

int legend_sublines(const char *cbuf, int i) {
  int pos = 0, len = 0;
  qqgstr(cbuf, i, 0, pos, len);
  return len;
}

std::string legend_subline(const char *cbuf, int i, int k) {
  int pos = 0, len = 0;
  qqgstr(cbuf, i, k, pos, len);
  std::string s;
  if (len <= 0) return s;
  const char *p = cbuf + pos;
  // A text stops at a terminator the program may have put into the line.
  const void *nul = std::memchr(p, '\0', static_cast<size_t>(len));
  if (nul) len = static_cast<int>(static_cast<const char *>(nul) - p);
  s.assign(p, static_cast<size_t>(len));
  return s;
}

extern "C" {

void legini(char *cbuf, int nlin, int nmaxln) {
  if (chkini("legini") != 0 || jqqptr(cbuf) != 0) return;
  const int bad = jqqval(nlin, 1, 30) + jqqval(nmaxln, 1, 80);
  if (bad != 0) return;
  if (cbuf) cbuf[0] = '\0';
  VelIvray &iv = g_ivray;
  iv.leg_nlines = nlin;
  iv.leg_linelen = nmaxln;
  iv.leg_initialised = 1;
  iv.leg_maxchars = 0;
  iv.leg_max_w = 0;
  iv.leg_max_h = 0;
  iv.leg_auto_pos = 1;
  iv.legpat_used = 0;
  iv.leg_width_given = 0;
  VelXvray &xv = g_xvray;
  xv.leg_line_len = 4.0f;
  xv.leg_margin = 0.5f;
  xv.leg_line_sep = 1.0f;
  qqcopy(g_legend.leg_title, "Legende", kPieLabelLen);
  for (int i = 0; i < 30; ++i) g_legend.leg_explicit[i] = ' ';
  g_legend.leg_explicit[30] = '\0';
  for (bool &f : g_filled) f = false;
}

void leglin(char *cbuf, const char *text, int i) {
  chkini("leglin");
  if (chkleg() != 0) return;
  if (!cbuf || !text) {
    warnin(2);
    return;
  }
  VelIvray &iv = g_ivray;
  if (jqqval(i, 1, iv.leg_nlines) != 0) return;
  const int n = iv.leg_linelen;
  const int len = trmlen(text);
  if (len > n) {
    warnc1(16, text);
    return;
  }
  char *line = cbuf + static_cast<long>(i - 1) * n;
  std::memcpy(line, text, static_cast<size_t>(len));
  std::memset(line + len, ' ', static_cast<size_t>(n - len));
  g_filled[i - 1] = true;
  const int w = nlmess(text);
  if (w > iv.leg_maxchars) iv.leg_maxchars = w;
  const int lw = legend_width(cbuf);
  const int lh = legend_height(cbuf);
  if (lw > iv.leg_max_w) iv.leg_max_w = lw;
  if (lh > iv.leg_max_h) iv.leg_max_h = lh;
}

}  // extern "C"
