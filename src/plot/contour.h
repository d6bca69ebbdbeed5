// Contour lines: the tracer that finds the lines of one level on a grid, and
// the contour pen that draws them with labels. The user-level contur,
// conmat, concrv and conpts are in velkor.h.
#pragma once

#include <cstdint>

// Grids up to this many points are traced.
constexpr long long kContourMaxPoints = 128000;

// One level on a grid: x[nx], y[ny], z[nx * ny] with the value of point
// (i, j) at z[i * ny + j].
struct ContourGrid {
  const float *x;
  int nx;
  const float *y;
  int ny;
  const float *z;
  float level;
};

// Checks the grid of contur and conpts: more than kContourMaxPoints points
// (warning 30 with nx * ny), a count below 1 or a missing array (warning
// 2). Returns 0 when the grid can be traced.
int contour_grid_check(const float *x, int nx, const float *y, int ny, const float *z);

// Receives the crossings of a traced line in user coordinates, in runs of
// n points in line order; start is true when the run's first point starts
// a line.
using ContourSink = void (*)(const float *x, const float *y, int n, bool start);

// Traces every line of the level in start order (border counter-clockwise,
// then the interior row by row) and hands the crossings to sink. Returns
// false after warning 53 when its work memory cannot be allocated.
bool contour_trace(const ContourGrid &g, ContourSink sink);

// Bit j of above[j / 64] is set for the values v[j] > level (a value that
// is no number is not above), j < n; the bits of the last word beyond n
// are 0. The tracer's scan uses the wide compares where the processor has
// them (wide true), else the plain ones, which give the same bits.
void contour_above_bits(const float *v, int n, float level, std::uint64_t *above, bool wide);

// The contour pen. contour_pen_level prepares a traced level or polyline:
// its level and, while labels are on, the length of a label gap.
void contour_pen_level(float level);
// Pen codes of contu4.
enum ContourPenCode { kPenEnd = 4, kPenStart = 3, kPenDraw = 2 };
// One user point under the pen code: 3 starts a line, 2 continues it, 4
// ends the last line (the point is then ignored).
void contu4(float x, float y, int code);
// The tracer's sink that feeds the contour pen.
void contour_pen_sink(const float *x, const float *y, int n, bool start);

// The collector of shaded contours, which the pen feeds while con_collect
// is 1: points under the pen codes of contu4, in user coordinates. Lines
// that close on themselves are filled in the current colour. The work
// arrays are allocated at the first point of a call (con_work_state -1)
// and released by contour_collect_release.
void contour_collect(float x, float y, int code);
void contour_collect_release();
