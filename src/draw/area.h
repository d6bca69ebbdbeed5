// Areas and shading patterns.
#pragma once

#include "core/records.h"

// Closed outline through n plot points in the current line style: a line
// from point 1 through the others and back to point 1.
void arealx(const float *x, const float *y, int n);

// Selects standard pattern n (0..17) without a level check or warnings, as
// shdpat(n) does: the reset of the pattern.
void qqshdp(int n);

// Shades the polygon of n plot points with the current pattern (nothing for
// the empty pattern, fewer than 3 points or a point that is no number). The
// points are not changed: the turning is done on a copy. The line style is
// solid afterwards.
void dareaf(const float *x, const float *y, int n);
// The span routine of the shading: turns a span back onto the page and
// draws it, or leaves it out in a gap of a grouped pattern.
void dlinef(const float *xs, const float *ys);

// Outlines (when area outlines are on) and shades (when a pattern is set)
// the polygon of n plot points: the common rule of areas and shapes.
void qqarea(const float *x, const float *y, int n);

// The pattern fields, saved by routines that shade with a pattern of their
// own (solid) and give the program's pattern back at their end.
struct SavedPattern {
  int angle, type, density, cross, lines, step, cur;
  float hatch_step;
};

inline SavedPattern save_pattern() {
  const VelIvray &iv = g_ivray;
  return {iv.pat_angle, iv.pat_type, iv.pat_density, iv.pat_cross,
          iv.pat_lines, iv.pat_step, g_cycles.cur_pattern, g_xvray.hatch_step};
}

inline void restore_pattern(const SavedPattern &p) {
  VelIvray &iv = g_ivray;
  iv.pat_angle = p.angle;
  iv.pat_type = p.type;
  iv.pat_density = p.density;
  iv.pat_cross = p.cross;
  iv.pat_lines = p.lines;
  iv.pat_step = p.step;
  g_cycles.cur_pattern = p.cur;
  g_xvray.hatch_step = p.hatch_step;
}
