// Shielding engine: geometry shared with the pen pipeline.
#pragma once

// Intersection of the infinite line A through (xa[0], ya[0]), (xa[1], ya[1])
// with line B through (xb[0], yb[0]), (xb[1], yb[1]). Returns 1 with the
// point in (xs, ys), or 0 when the lines count as parallel: slopes differing
// by less than 0.001, or both vertical. In double, so that steep lines keep
// their precision.
int qqcut2(const double xa[2], const double ya[2], const double xb[2], const double yb[2],
           double &xs, double &ys);

// The output of the hidden-line filter: its visible runs as moves (code 3)
// and draws (code 2) in page coordinates.
void qqbldr(float x, float y, int code);
