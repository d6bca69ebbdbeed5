// The scan-line polygon fill behind every software fill of the library.
//
// A polygon is cut with horizontal lines on a global grid of multiples of
// the step; every inside span goes to a span routine chosen by the caller,
// which may turn it back into another frame. The caller owns all work
// storage, so the fill allocates nothing.
#pragma once

#include <cstdint>

// A span routine: receives one span as X = (start, end), Y = (y, y).
using SpanRoutine = void (*)(const float *xs, const float *ys);

// Sorts n values ascending into a link array of n + 1 entries, addressed
// from 1 as link[i - 1]: entry n + 1 holds the first (smallest) value's
// index, entry i the index of the value after value i, 0 ends the list.
// Equal values keep their input order; the values are not moved. cap is the
// link array's capacity; with cap < n + 1 nothing is sorted and the list
// is left empty (entry 1 is 0 when cap allows it).
void gksort(const float *values, int n, int32_t *link, int cap);

// Fills the polygon (x[0..n-1], y[0..n-1]), closed implicitly, with spans
// `step` apart. link (nlink entries, at least n + 1) orders the vertices,
// cut (maxcut entries) holds the crossings of one scan line, link2 (nlink2
// entries, at least maxcut + 1) orders them. Returns the largest number of
// crossings found on a scan line. A line with more than maxcut crossings
// gives warning 26 with their number and ends the fill.
int gkwfa(int n, const float *x, const float *y, float step, int nlink, int32_t *link,
          int maxcut, float *cut, int nlink2, int32_t *link2, SpanRoutine span);
// The same, looking only at the scan lines from y = band_lo to band_hi (the
// part that can be seen): the spans on them are the same, in the same
// order and direction, as those of the whole fill, and the lines outside
// cost nothing.
int gkwfa_band(int n, const float *x, const float *y, float step, int nlink, int32_t *link,
               int maxcut, float *cut, int nlink2, int32_t *link2, SpanRoutine span,
               double band_lo, double band_hi);
