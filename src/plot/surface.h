// What the surface routines share: the checks at their start, the frame
// around their drawing (axis clipping, hidden-line filter, side colours),
// the grid range of equidistant matrices, the drawing order towards the
// eye and a pen over user points that lifts where a point has no place.
//
// Mesh surfaces (surfce, surmat, surfun) and the gridding (getmat) are
// built on it; shaded surfaces can reuse the range, order and point
// conversion.
#pragma once

#include <cstddef>
#include <vector>

// Most points one surface call may draw; larger requests are refused with
// warning 2.
constexpr double kMaxSurfPoints = 2147483647.0;

// Level 3 inside a 3-D axis system (warning 3 or 35 otherwise); names the
// routine. Returns 0 when the surface may be drawn.
int surf_check(const char *name);

// The rectangle of an equidistant grid: the sursze range when given,
// else the axis limits of the 3-D system (three_d) or of the 2-D system;
// on a logarithmic axis its ends are 10 to their power.
struct SurfRange {
  float xmin, xmax, ymin, ymax;
};
SurfRange surf_range(bool three_d);

// Indices 0..n-1, or every step-th from 0 when step > 1, in drawing order:
// ascending when the eye is on the low side (`ascending`), else descending
// from the last selected index.
std::vector<int> surf_order(int n, int step, bool ascending);

// The frame of a mesh surface. begin: axis clipping on, side colour state
// reset, the line colour saved, the hidden-line filter on (unless nohide)
// with mode `mode`. end: the pen flushed, clipping restored, the filter
// off (unless shlsur keeps it testing), the line colour back.
void surf_begin(int mode);
void surf_end();
// Flushes the pen and sets the filter mode for what follows.
void surf_mode(int mode);
// Empties the horizons when the filter is on.
void surf_horizon();

// User coordinates to box coordinates; false when the point has no place:
// a value that is no number, or a value <= 0 on a logarithmic axis (then
// warning 27, once per surface call).
bool surf_point(float x, float y, float z, float &bx, float &by, float &bz);

// A polyline through user points with the 3-D pen; a point without a
// place lifts the pen.
struct SurfPen {
  bool down = false;
  void move(float x, float y, float z);
  void draw(float x, float y, float z);
};
