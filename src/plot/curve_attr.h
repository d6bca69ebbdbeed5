// What every curve-like plot shares with curve: the attributes taken from
// the cycles and the legend entry at the start, their return and the next
// step of the cycles at the end, and the offsets of the parallel passes.
#pragma once

// The attributes in force before a curve, and which of them it changes.
struct CurveAttrs {
  int color, type, check;
  bool colours, types;
};

// Takes colour and line style from the attribute cycles as chg_curve_attr
// asks and records the legend entry when one is pending, as entry number
// legend_entry.
CurveAttrs curve_attr_begin(int legend_entry);
// Restores colour, line style and the scaling report, and advances the
// cycles when curve_incr curves have shared the attributes.
void curve_attr_end(const CurveAttrs &a);

// Parallel offset of pass p = 1, 2, 3, ...: 0, 1, -1, 2, -2, ...
inline float curve_pass_offset(int p) {
  return p % 2 == 0 ? static_cast<float>(p / 2) : -static_cast<float>((p - 1) / 2);
}
