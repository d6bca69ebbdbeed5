// The label boxes of pie segments: their size, their contents and the
// value texts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/records.h"
#include "plot/axis.h"
#include "plot/legend.h"
#include "plot/pie.h"
#include "draw/text.h"
#include "velkor.h"

namespace {

// The text lines of segment i: lines (i - 1) nlin + 1 to i nlin of the
// buffer, those beyond the legend's lines left out.
std::vector<std::string> segment_lines(const char *cbuf, int nlin, int i) {
  std::vector<std::string> v;
  if (!cbuf || nlin <= 0) return v;
  const long long first = static_cast<long long>(i - 1) * nlin + 1;
  // The loop also stops at the legend's line count, so a segment past the last line gets fewer
  // lines or none.
  for (long long k = first; k < first + nlin && k <= g_ivray.leg_nlines; ++k) {
    std::string s = legend_subline(cbuf, static_cast<int>(k), 1);
    // Sub-line 1 of a line is the whole line unless mixleg splits it.
    int pos = 0, len = 0;
    qqgstr(cbuf, static_cast<int>(k), 0, pos, len);
    // Several sub-lines are joined again with g_control.mix_leg between them.
    if (len > 1) {
      s.clear();
      for (int j = 1; j <= len; ++j) {
        if (j > 1) s += g_control.mix_leg;
        s += legend_subline(cbuf, static_cast<int>(k), j);
      }
    }
    v.push_back(s);
  }
  return v;
}

std::string value_text(float v, int digits, bool pct, bool with_sides) {
  // Only with_sides adds the pie label's left and right texts around the number.
  return bldstr(with_sides ? g_labels.pie_lab_left : "", with_sides ? g_labels.pie_lab_right : "",
                v, digits, pct);
}

// The value lines of the box in the order boxdrw writes them.
std::vector<std::string> value_lines(float v, float p) {
  const VelIvray &iv = g_ivray;
  switch (iv.pie_lab_mode) {
    case 1: return {value_text(p, iv.pct_digits, true, true)};
    case 2: return {value_text(v, iv.data_digits, false, true)};
    case 3:
      // Mode 3 gives two lines: the value with the side texts, then the percentage without them.
      return {value_text(v, iv.data_digits, false, true), value_text(p, iv.pct_digits, true, false)};
    default: return {};
  }
}

}  // namespace

std::string bldstr(const char *left, const char *right, float v, int digits, bool pct) {
  std::string s;
  const int nl = trmlen(left);
  if (nl > 0) {
    s.assign(left, static_cast<size_t>(nl));
    s += ' ';
  }
  char num[160];
  // The digit count is limited to -1..100 before fcha writes into num.
  fcha(v, std::clamp(digits, -1, 100), num);
  s += num;
  s += pct ? " % " : " ";
  const int nr = trmlen(right);
  if (nr > 0) s.append(right, static_cast<size_t>(nr));
  return s;
}

void boxsiz(const char *cbuf, int nlin, int i, float v, float p, int &w, int &h) {
  int count = 0, widest = 0;
  for (const std::string &s : segment_lines(cbuf, nlin, i)) {
    // Blank text lines add neither height nor width, while every value line counts.
    if (trmlen(s.c_str()) == 0) continue;
    ++count;
    widest = std::max(widest, nlmess(s.c_str()));
  }
  for (const std::string &s : value_lines(v, p)) {
    ++count;
    widest = std::max(widest, nlmess(s.c_str()));
  }
  w = h = 0;
  if (count == 0) return;
  const VelIvray &iv = g_ivray;
  const double hh = iv.text_height, ls = g_xvray.line_space, t = iv.frame_thick;
  // With text height 30, line spacing 1.5, two lines and no frame, h = 30 + 1.5 * 45 = 97.5,
  // rounded to 98, and w = 22.5 + widest, rounded.
  h = nint_place(hh + (count - 0.5) * hh * ls + 2.0 * t);
  w = nint_place(0.5 * hh * ls + widest + 2.0 * t);
}

void boxdrw(const char *cbuf, int nlin, int i, float v, float p, int x, int y, int w, int just) {
  const VelIvray &iv = g_ivray;
  const int hh = iv.text_height;
  const double l = g_xvray.line_space * hh, t = iv.frame_thick;
  // The first line starts a quarter line step below the frame's inner edge.
  double top = std::trunc(y + t + l / 4.0);
  auto write = [&](const std::string &s) {
    const int lw = nlmess(s.c_str());
    double x0;
    if (just == 1)
      x0 = std::trunc(x + t + l / 4.0);
    else if (just == 2)
      x0 = std::trunc(x + w - t - l / 4.0 - lw);
    else
      x0 = static_cast<double>(x) + (static_cast<long long>(w) - lw) / 2;
    if (lw > 0) dtext(s.c_str(), trunc_place(x0), trunc_place(top), 0, hh);
    // Each line advances by one line step, even an empty one that draws nothing.
    top += l;
  };
  for (const std::string &s : segment_lines(cbuf, nlin, i)) write(s);
  for (const std::string &s : value_lines(v, p)) write(s);
}
