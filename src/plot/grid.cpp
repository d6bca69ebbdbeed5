// Lines added to an open axis system: rectangular grids, lines and
// unlabelled axes through the user origin, and the frame of the axis
// rectangle.
#include <string>

#include "core/checks.h"
#include "core/records.h"
#include "draw/frame.h"
#include "draw/pen.h"
#include "plot/axis.h"
#include "plot/axisdraw.h"
#include "velkor.h"

namespace {

// Which lines through the origin: bit 0 the horizontal one (Y = 0), bit 1
// the vertical one (X = 0).
constexpr int kHorizontal = 1;
constexpr int kVertical = 2;

// The user origin lies strictly inside the Y (X) range: a zero on the
// edge of the range gives no line.
bool zero_inside_y() {
  const VelXvray &xv = g_xvray;
  return xv.ax_y_umin + xv.eps < 0.0f && xv.ax_y_umax - xv.eps > 0.0f;
}
bool zero_inside_x() {
  const VelXvray &xv = g_xvray;
  return xv.ax_x_umin + xv.eps < 0.0f && xv.ax_x_umax - xv.eps > 0.0f;
}

void daxgit(int which) {
  const VelIvray &iv = g_ivray;
  if ((which & kHorizontal) && zero_inside_y()) {
    const int y0 = nyposn(0.0f);
    lineqq(iv.axis_pos_x, y0, clamp_to_int(static_cast<long long>(iv.axis_pos_x) + iv.axis_len_x - 1),
           y0);
  }
  if ((which & kVertical) && zero_inside_x()) {
    const int x0 = nxposn(0.0f);
    lineqq(x0, iv.axis_pos_y, x0,
           clamp_to_int(static_cast<long long>(iv.axis_pos_y) - iv.axis_len_y + 1));
  }
}

// Line and ticks of an axis through the origin, its labels switched off
// for the call.
void dcross(int which) {
  VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  if ((which & kHorizontal) && zero_inside_y()) {
    const int saved = iv.label_type_x;
    iv.label_type_x = 0;
    daxis(xv.ax_x_lo, xv.ax_x_hi, xv.ax_x_lab0, xv.ax_x_step, iv.axis_len_x, "", 0, iv.axis_pos_x,
          nyposn(0.0f), 0, 1);
    iv.label_type_x = saved;
  }
  if ((which & kVertical) && zero_inside_x()) {
    const int saved = iv.label_type_y;
    iv.label_type_y = 0;
    daxis(xv.ax_y_lo, xv.ax_y_hi, xv.ax_y_lab0, xv.ax_y_step, iv.axis_len_y, "", 0, nxposn(0.0f),
          iv.axis_pos_y, 0, 2);
    iv.label_type_y = saved;
  }
}

}  // namespace

extern "C" {

void grid(int nx, int ny) {
  if (jqqlev(2, 3, "grid") != 0) return;
  if (nx < 0) warni1(2, nx);
  if (ny < 0) warni1(2, ny);
  const VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  // The grid lines are ticks as long as the axis system is high (wide).
  settic(0, 0);
  rvline_reset();
  if (nx > 0) {
    const int len = clamp_to_int(1LL - iv.axis_len_y);
    markx(xv.ax_x_lo, xv.ax_x_hi, xv.ax_x_lab0, xv.ax_x_step, iv.axis_len_x, len, len, nx,
          iv.axis_pos_x, iv.axis_pos_y, iv.axis_scale_x, 0, 1);
  }
  if (ny > 0) {
    // Horizontal lines span the width of the rectangle.
    const int len = clamp_to_int(static_cast<long long>(iv.axis_len_x) - 1);
    markx(xv.ax_y_lo, xv.ax_y_hi, xv.ax_y_lab0, xv.ax_y_step, iv.axis_len_y, len, len, ny,
          iv.axis_pos_x, iv.axis_pos_y, iv.axis_scale_y, 0, 2);
  }
}

void axgit() {
  if (jqqlev(2, 3, "axgit") != 0) return;
  daxgit(kHorizontal | kVertical);
}

void xaxgit() {
  if (jqqlev(2, 3, "axgit") != 0) return;
  daxgit(kHorizontal);
}

void yaxgit() {
  if (jqqlev(2, 3, "axgit") != 0) return;
  daxgit(kVertical);
}

void cross() {
  if (jqqlev(2, 3, "cross") != 0) return;
  dcross(kHorizontal | kVertical);
}

void xcross() {
  if (jqqlev(2, 3, "cross") != 0) return;
  dcross(kHorizontal);
}

void ycross() {
  if (jqqlev(2, 3, "cross") != 0) return;
  dcross(kVertical);
}

void box2d() {
  if (jqqlev(1, 3, "box2d") != 0) return;
  const VelIvray &iv = g_ivray;
  if (iv.frame_thick == 0) return;
  dframe(iv.axis_pos_x, clamp_to_int(static_cast<long long>(iv.axis_pos_y) - iv.axis_len_y + 1),
         iv.axis_len_x, iv.axis_len_y, iv.frame_thick, 0.0f);
}

}  // extern "C"
