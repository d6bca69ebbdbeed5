// Drawing one linear or logarithmic axis: line, ticks, labels and name.
//
// graf draws the sides of a two-dimensional system through daxis; the
// stand-alone axes, the colour bar and the 3-D box axes reuse it, the map
// axes share the tick, label and name routines. Y-type axes are drawn with
// the Y settings, after swapxy has brought another axis's settings there.
// maxnuy, which measures the widest label, is declared in plot/axis.h.
#pragma once

#include <string>

#include "velkor.h"

// Draws one axis. a, e: values at the start and the end; org: first label;
// step: label step (exponents on a logarithmic axis, scale 1); len: length
// in plot units; side 0 puts ticks, labels and name below an X axis and
// right of a Y axis, side 1 above and left; (nx, ny): start point; axis 1
// an X-type (horizontal) axis, 2 a Y-type (vertical) axis.
void daxis(float a, float e, float org, float step, int len, const char *name, int side, int nx,
           int ny, int scale, int axis);

// Signs the label and name distances and the tick lengths for a side:
// side 0 positive, side 1 negative, the ticks once more reversed for tick
// position REVE. settic(0, 0) leaves them all positive.
void settic(int side, int tickpos);

// Room the ticks take on the label side of an axis with ticks intervals
// per step at tick position tick_pos: the major length for ticks there (0
// LABE), half of it for centred ticks (2 CENT), nothing for ticks on the
// other side or none. Signed as settic left the major length.
int tick_room(int ticks, int tick_pos);

// Where a tick of the signed length len starts across the axis line base:
// on the line, or half its length back for centred ticks (tick position
// 2), kept within the int range.
int tick_start(int base, int len, int tick_pos);

// The axis line from the start (nx, ny): rightwards for axis 1, upwards
// for axis 2, len plot units long.
void axis_line(int nx, int ny, int len, int axis);

// Draws one element of an axis (draw()) in colour c (-1: the current
// colour) and returns to the colour saved; an element that draws nothing
// changes no colour.
template <typename Draw>
void in_colour(bool drawn, int c, int saved, Draw draw) {
  const bool own = drawn && c != -1;
  if (own) setclr(c);
  draw();
  if (own) setclr(saved);
}

// Draws the ticks of an axis: nticks intervals per label step, the minor
// and major lengths signed by settic; decade sub-ticks on logarithmic axes.
// Returns 1, having drawn nothing, when the ticks would be absurdly many.
int markx(float a, float e, float org, float step, int len, int minor, int major, int nticks,
           int nx, int ny, int scale, int tickpos, int axis);

// Draws one tick, in the direction opposite to the one before.
void rvline(int x1, int y1, int x2, int y2);
// The next tick of a run is drawn from its first point again.
void rvline_reset();

// Draws the labels of an axis; returns their extent across the axis in
// plot units (0 for label type NONE).
int labelx(float a, float e, float org, float step, int len, int side, int nx, int ny, int scale,
           int axis);

// Draws the axis name outside the labels, whose extent labelx returned.
void namex(const char *name, int len, int side, int nx, int ny, int extent, int axis);

// The text of the label with value v and index i of axis 1 X, 2 Y or 3 Z
// (scale 1: v is an exponent).
void glabxy(float v, int i, int scale, int axis, std::string &buf);

// The value of label i of an axis whose labels start at org and follow
// each other by step, in the arithmetic of the axis values. A value that
// is zero within the rounding of that sum is 0: the label at zero of an
// axis from -2.7 by 0.9 reads 0.0, not -0.0, and counts as the origin.
float label_value(float org, float step, int i);

// First and last label index and the increment of labels 0..n for an end
// label kind (axends): 0 NONE, 1 NOFI, 2 NOLA, 3 NOEN, 4 ENDS, 5 FIRS,
// 6 LAST. With ENDS a single label is drawn once.
void endpar(int n, int kind, int &first, int &last, int &inc);

// Exchanges every per-axis setting of axes i and j (1 X, 2 Y, 3 Z).
void swapxy(int i, int j);

// Most labels one axis may carry; an axis whose step would give more is
// refused.
constexpr int kMaxAxisLabels = 10000;
// Most ticks one axis may carry.
constexpr int kMaxAxisTicks = 100000;

// The highest label index n of an axis, labels being 0..n: 0 when n is
// usable, -1 when the step points away from the end (no labels), 1 when
// the count is absurd or not a number.
int labcnt(float e, float org, float step, int &n);
