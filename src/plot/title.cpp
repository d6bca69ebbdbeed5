// The title block: up to four lines above or below the axis system,
// centred, left- or right-justified on the X axis, optionally underlined.
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "draw/pen.h"
#include "draw/text.h"
#include "plot/axis.h"
#include "velkor.h"

extern "C" void title() {
  if (jqqlev(2, 3, "title") != 0) return;
  const VelIvray &iv = g_ivray;
  const int old_height = iv.text_height;
  if (iv.title_height != 0) height(iv.title_height);
  const int h = iv.text_height;
  const double ls = g_xvray.line_space;

  for (int i = 1; i <= 4; ++i) {
    const char *text = g_titles.title_line[i - 1];
    const int w = nlmess(text);
    if (w == 0) continue;
    long long x = iv.axis_pos_x;  // LEFT
    if (iv.title_just == 0)
      x += (static_cast<long long>(iv.axis_len_x) - w) / 2;
    else if (iv.title_just == 2)
      x += static_cast<long long>(iv.axis_len_x) - w;
    // Line 4 is the lowest of a block above the axes, line 1 the highest
    // of a block below them; a positive shift moves the block up.
    double y;
    if (iv.title_pos == 0)
      y = static_cast<double>(iv.axis_pos_y) - iv.axis_len_y - iv.title_shift -
          ls * (4 - i) * h - 3.0 * h;
    else
      y = ls * (i - 1) * h + iv.axis_pos_y - iv.title_shift + 4.0 * h;
    const int ny = trunc_place(y);  // any line spacing lands within range
    const int nx = clamp_to_int(x);
    dtext(text, nx, ny, 0, h);
    if (g_titles.title_ul[i - 1] == '1') {
      const int yu = trunc_place(1.2 * h + ny);
      lineqq(clamp_to_int(x - h / 2), yu, clamp_to_int(x + w + h / 2), yu);
    }
  }
  if (iv.title_height != 0) height(old_height);
}
