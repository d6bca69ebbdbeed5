// The axes of a map axis system. On a plain longitude-latitude map (CYLI)
// they are the linear axes of graf. On projected maps ticks and labels
// belong where meridians and parallels cross the axis line; until those
// crossings are drawn, a projected map's axis is its line alone.
#include "core/checks.h"
#include "core/records.h"
#include "draw/pen.h"
#include "output/dispatch.h"
#include "plot/axis.h"
#include "plot/axisdraw.h"
#include "plot/map.h"
#include "velkor.h"

namespace {

// The checks of a map axis: the map ranges with the other axis's range,
// and the axis values (positions that raise no page warning).
bool map_axis_ok(float a, float e, float org, float step, bool longitudes) {
  const VelXvray &v = g_xvray;
  const int bad_map = longitudes ? errmap(a, e, v.ax_y_lo, v.ax_y_hi)
                                 : errmap(v.ax_x_lo, v.ax_x_hi, a, e);
  const long long on_page_x = -static_cast<long long>(g_ivray.origin_x);
  const long long on_page_y = -static_cast<long long>(g_ivray.origin_y);
  const int bad_axis = erraxs(a, e, org, step, 2, on_page_x, on_page_y);
  return bad_map == 0 && bad_axis == 0;
}

// The axis line of a projected map, in the axis line's colour.
void axis_line(int x1, int y1, int x2, int y2, int line_on, int colour) {
  if (line_on == 0 || g_ivray.map_special == 1) return;
  const int saved = g_ivray.cur_color;
  if (colour >= 0) qqcolr(colour);
  lineqq(x1, y1, x2, y2);
  if (colour >= 0) qqcolr(saved);
}

}  // namespace

void xaxmap(float a, float e, float org, float step, const char *name, int side, int ny) {
  if (jqqlev(2, 3, "xaxmap") != 0) return;
  if (!map_axis_ok(a, e, org, step, true)) return;
  const VelIvray &iv = g_ivray;
  if (iv.projection == 0) {
    daxis(a, e, org, step, iv.axis_len_x, name ? name : "", side, iv.axis_pos_x, ny,
          iv.axis_scale_x, 1);
    return;
  }
  axis_line(iv.axis_pos_x, ny, clamp_to_int(static_cast<long long>(iv.axis_pos_x) + iv.axis_len_x - 1),
            ny, iv.axis_line_x, g_control.axclr_x[0]);
}

void yaxmap(float a, float e, float org, float step, const char *name, int side, int nx) {
  if (jqqlev(2, 3, "yaxmap") != 0) return;
  if (!map_axis_ok(a, e, org, step, false)) return;
  const VelIvray &iv = g_ivray;
  if (iv.projection == 0) {
    daxis(a, e, org, step, iv.axis_len_y, name ? name : "", side, nx, iv.axis_pos_y,
          iv.axis_scale_y, 2);
    return;
  }
  axis_line(nx, iv.axis_pos_y, nx, clamp_to_int(static_cast<long long>(iv.axis_pos_y) - iv.axis_len_y + 1),
            iv.axis_line_y, g_control.axclr_y[0]);
}
