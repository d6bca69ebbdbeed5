// Centring of an axis system on the page: the axis rectangle together with
// the room its ticks, labels, names, titles and colour bar take.
#include <algorithm>
#include <cmath>

#include "core/records.h"
#include "plot/axis.h"
#include "plot/axisdraw.h"
#include "velkor.h"

namespace {

bool blank(const char *s) { return trmlen(s) == 0; }

// Truncates a room computed from float settings; any setting a program can
// give stays convertible.
long long trunc_room(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<long long>(std::clamp(v, -1.0e15, 1.0e15));
}

// Room across one side for its setgrf value: 0 NONE, 1 LINE, 2 TICK,
// 3 LABE, 4 NAME.
long long side_extent(int setting, int ticks, int tick_pos, int label_type, long long label_w,
                      int label_dist, const char *name, int name_dist) {
  long long ext = 0;
  if (setting > 1) ext += tick_room(ticks, tick_pos);
  if (label_type != 0 && setting > 2) ext += label_w + label_dist;
  if (!blank(name) && setting == 4) ext += static_cast<long long>(name_dist) + g_ivray.name_height;
  return ext;
}

}  // namespace

void newori() {
  const VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const VelControl &c = g_control;
  const VelTitles &t = g_titles;
  long long left = 0, right = 0, bottom = 0, top = 0;

  // Pie charts and 3-D systems centre the bare rectangle.
  if (iv.no_graf_axes != 2) {
    const long long wx = iv.label_orient_x != 0
                             ? maxnuy(xv.ax_x_hi, xv.ax_x_lab0, xv.ax_x_step, 1)
                             : iv.text_height;
    bottom = side_extent(c.grf_side_bot, iv.ticks_x, iv.tick_pos_x, iv.label_type_x, wx,
                         iv.label_dist_x, t.axname_x, iv.name_dist_x);
    top = side_extent(c.grf_side_top, iv.ticks_x, iv.tick_pos_x, iv.label_type_x, wx,
                      iv.label_dist_x, t.axname_x, iv.name_dist_x);
    const long long wy = iv.label_orient_y == 0
                             ? maxnuy(xv.ax_y_hi, xv.ax_y_lab0, xv.ax_y_step, 2)
                             : iv.text_height;
    left = side_extent(c.grf_side_left, iv.ticks_y, iv.tick_pos_y, iv.label_type_y, wy,
                       iv.label_dist_y, t.axname_y, iv.name_dist_y);
    right = side_extent(c.grf_side_right, iv.ticks_y, iv.tick_pos_y, iv.label_type_y, wy,
                        iv.label_dist_y, t.axname_y, iv.name_dist_y);
    if (iv.ax2grf_on != 0) top = right = 0;

    // The title block takes the place of the top or bottom room.
    int first = 0, last = 0;
    for (int i = 1; i <= 4; ++i) {
      if (blank(t.title_line[i - 1])) continue;
      if (first == 0) first = i;
      last = i;
    }
    if (first != 0) {
      const double th = iv.title_height != 0 ? iv.title_height : iv.text_height;
      const double s = xv.line_space;
      if (iv.title_pos == 0) {
        top = trunc_room(s * (4 - first) * th + iv.title_shift + 3.0 * th - 1.0);
      } else {
        bottom = trunc_room(s * (last - 1) * th + iv.title_shift + 5.0 * th - 1.0);
      }
    }

    if (iv.cbar_on == 1 && iv.cbar_graf == 1) {
      right = static_cast<long long>(iv.cbar_shift_x) + iv.cbar_dist + iv.cbar_width +
              tick_room(iv.ticks_z, iv.tick_pos_z);
      if (iv.label_type_z == 1)
        right += maxnuy(xv.ax_z_hi, xv.ax_z_lab0, xv.ax_z_step, 3) +
                 static_cast<long long>(iv.label_dist_z);
      if (!blank(t.axname_z)) right += static_cast<long long>(iv.name_dist_z) + iv.name_height;
    }
  }

  const long long ox = (static_cast<long long>(iv.page_w) - iv.axis_len_x - left - right) / 2 +
                       left - iv.axis_pos_x;
  const long long oy = (static_cast<long long>(iv.page_h) + iv.axis_len_y + bottom + top) / 2 -
                       bottom - iv.axis_pos_y;
  g_ivray.origin_x = clamp_to_int(ox);
  g_ivray.origin_y = clamp_to_int(oy);
}
