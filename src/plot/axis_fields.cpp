// The per-axis settings of one axis.
#include "plot/axis_fields.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "plot/axisdraw.h"

AxisFields axfields(int axis) {
  VelIvray &v = g_ivray;
  VelControl &c = g_control;
  VelLabels &l = g_labels;
  if (axis == 1)
    return {v.axis_line_x,   v.ticks_x,       v.tick_pos_x,   v.label_type_x, v.label_mode_x,
            v.log_label_x,   v.exp_label_x,   v.digits_x,     v.label_dist_x, v.label_pos_x,
            v.label_orient_x, v.label_just_x, v.axends_x,     v.mylab_count_x, v.name_dist_x,
            v.name_just_x,   v.axis_scale_x,  c.axclr_x,      l.mylab_x};
  if (axis == 3)
    return {v.axis_line_z,   v.ticks_z,       v.tick_pos_z,   v.label_type_z, v.label_mode_z,
            v.log_label_z,   v.exp_label_z,   v.digits_z,     v.label_dist_z, v.label_pos_z,
            v.label_orient_z, v.label_just_z, v.axends_z,     v.mylab_count_z, v.name_dist_z,
            v.name_just_z,   v.axis_scale_z,  c.axclr_z,      l.mylab_z};
  return {v.axis_line_y,   v.ticks_y,       v.tick_pos_y,   v.label_type_y, v.label_mode_y,
          v.log_label_y,   v.exp_label_y,   v.digits_y,     v.label_dist_y, v.label_pos_y,
          v.label_orient_y, v.label_just_y, v.axends_y,     v.mylab_count_y, v.name_dist_y,
          v.name_just_y,   v.axis_scale_y,  c.axclr_y,      l.mylab_y};
}

namespace {

void swap_int(int &a, int &b) {
  const int t = a;
  a = b;
  b = t;
}

}  // namespace

void swapxy(int i, int j) {
  const bool pair = (i == 1 || i == 2 || i == 3) && (j == 1 || j == 2 || j == 3) && i != j;
  if (!pair) return;
  // Both `AxisFields` hold references, so `swap_int` on their members writes straight into the
  // global records even though `a` and `b` are const; copying values here would exchange nothing.
  const AxisFields a = axfields(i);
  const AxisFields b = axfields(j);
  swap_int(a.label_mode, b.label_mode);
  swap_int(a.line, b.line);
  swap_int(a.label_type, b.label_type);
  swap_int(a.label_dist, b.label_dist);
  swap_int(a.name_dist, b.name_dist);
  swap_int(a.digits, b.digits);
  swap_int(a.ticks, b.ticks);
  swap_int(a.scale, b.scale);
  swap_int(a.log_label, b.log_label);
  swap_int(a.exp_label, b.exp_label);
  // The texts are exchanged as far as either count reaches (before the
  // counts themselves change places).
  const long long na = std::llabs(static_cast<long long>(a.mylab_count));
  const long long nb = std::llabs(static_cast<long long>(b.mylab_count));
  // The absolute values are used because a negative count only marks reversed order. The result is
  // capped at 20, the number of label rows. For example, counts -3 and 5 swap rows 0..4, and
  // counts 0 and 0 swap none.
  const int n = static_cast<int>(std::min(std::max(na, nb), 20LL));
  for (int k = 0; k < n; ++k) {
    char tmp[kUserLabelLen + 1];
    // `tmp` is exactly one label row, terminator included, so each row moves whole.
    std::memcpy(tmp, a.mylab[k], sizeof tmp);
    std::memcpy(a.mylab[k], b.mylab[k], sizeof tmp);
    std::memcpy(b.mylab[k], tmp, sizeof tmp);
  }
  swap_int(a.mylab_count, b.mylab_count);
  swap_int(a.tick_pos, b.tick_pos);
  swap_int(a.label_pos, b.label_pos);
  swap_int(a.label_orient, b.label_orient);
  swap_int(a.axends, b.axends);
  swap_int(a.name_just, b.name_just);
  swap_int(a.label_just, b.label_just);
  // All four colours move: line, ticks, labels and name.
  for (int k = 0; k < 4; ++k) swap_int(a.colors[k], b.colors[k]);
}
