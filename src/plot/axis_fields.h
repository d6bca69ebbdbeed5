// The per-axis settings of one axis, gathered by reference, so that the
// axis drawing reads "the axis's digits" whichever axis it draws and
// swapxy exchanges two axes field by field.
#pragma once

#include "core/records.h"

struct AxisFields {
  int &line;          // axis_line: 1 = the axis line is drawn
  int &ticks;         // ticks: tick intervals per label step
  int &tick_pos;      // tick_pos: 0 LABE, 1 REVE, 2 CENT
  int &label_type;    // label_type: 0 NONE .. 13 FEXP
  int &label_mode;    // label_mode: 0 numbers, 1 time, 2 geographic
  int &log_label;     // log_label: 1 powers of ten, 2 values, 3 exponents
  int &exp_label;     // exp_label: 1 = whole label centred (EXP, CLOG)
  int &digits;        // digits: decimals, -1 integers
  int &label_dist;    // label_dist
  int &label_pos;     // label_pos: 0 TICK, 1 CENT, 2 SHIF
  int &label_orient;  // label_orient: 0 HORI, 1 VERT, 2 turned the other way
  int &label_just;    // label_just: 0 AUTO, 1 LEFT, 2 RIGH, 3 OUTW, 4 INWA
  int &axends;        // axends: 0 NONE .. 6 LAST
  int &mylab_count;   // mylab_count: user labels given; negative = reversed
  int &name_dist;     // name_dist
  int &name_just;     // name_just: 0 CENT, 1 LEFT, 2 RIGH
  int &scale;         // axis_scale: 0 linear, 1 logarithmic
  int (&colors)[4];   // axclr: line, ticks, labels, name; -1 current colour
  char (&mylab)[20][kUserLabelLen + 1];  // user label texts 1..20
};

// The settings of axis 1 X, 2 Y or 3 Z; any other number gives Y.
AxisFields axfields(int axis);
