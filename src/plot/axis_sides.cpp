// What graf draws on each side of an axis system: the axis settings that a
// side's setgrf value does not allow are stripped while its axis is drawn.
#include "core/records.h"
#include "plot/axis.h"

namespace {

// The caller's settings of one axis while its stripped copy is in force.
int iline = 0;
int itick = 0;
int ilab = 0;
char cname[kNameLen + 1] = "";
char ctmp[kNameLen + 1] = "";

struct SideFields {
  int &setting;
  int &line, &ticks, &label_type;
  char (&name)[kNameLen + 1];
};

SideFields side_fields(int side) {
  VelIvray &iv = g_ivray;
  VelControl &c = g_control;
  VelTitles &t = g_titles;
  switch (side) {
    case 1:
      return {c.grf_side_bot, iv.axis_line_x, iv.ticks_x, iv.label_type_x, t.axname_x};
    case 3:
      return {c.grf_side_top, iv.axis_line_x, iv.ticks_x, iv.label_type_x, t.axname_x};
    case 2:
      return {c.grf_side_right, iv.axis_line_y, iv.ticks_y, iv.label_type_y, t.axname_y};
    default:
      return {c.grf_side_left, iv.axis_line_y, iv.ticks_y, iv.label_type_y, t.axname_y};
  }
}

}  // namespace

void sgrafp(int side, int mode) {
  if (side < 1 || side > 4 || mode < 0 || mode > 1) return;
  const SideFields f = side_fields(side);
  if (mode == 0) {
    iline = f.line;
    itick = f.ticks;
    ilab = f.label_type;
    qqcopy(cname, f.name, kNameLen);
    const int g = f.setting;  // 0 NONE, 1 LINE, 2 TICK, 3 LABE, 4 NAME
    if (g <= 3) cname[0] = '\0';
    if (g <= 2) ilab = 0;
    if (g <= 1) itick = 0;
    if (g <= 0) iline = 0;
  }
  // Mode 0 puts the stripped copy in force, mode 1 the caller's settings.
  swapqq(iline, f.line);
  swapqq(itick, f.ticks);
  swapqq(ilab, f.label_type);
  sswapq(cname, f.name, ctmp);
}
