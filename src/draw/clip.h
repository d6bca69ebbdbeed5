// Clipping of the pen pipeline's segments against the clipping window
// (clip_x1..clip_y2, edges inside) or the clipping circle (clip_circle 1).
#pragma once

// 1 when the point lies outside the clipping area, else 0. Non-finite points
// are outside; with the circle, so are points off the page.
int jqqclp(float x, float y);

// How many of the n points, from the first on, lie inside the clipping
// area (jqqclp 0) before the first that lies outside.
int qqclprun(const float *x, const float *y, int n);

// Draws the visible part of a segment (page coordinates). The pen is taken
// to stand at (x1, y1) when that point is visible; otherwise the visible
// part starts with a move.
void clip2d(float x1, float y1, float x2, float y2);

// Region codes of a point: cx 1 left of xmin, 3 right of xmax, 2 between
// (a NaN counts as 1); cy alike. Returns how many coordinates are outside.
int chkval(float x, float y, int &cx, int &cy, float xmin, float ymin, float xmax, float ymax);

// X where the line through two points reaches height y; x1 for a flat line.
float xcut(float x1, float y1, float x2, float y2, float y);
// Y where the line through two points reaches x; y1 for a vertical line.
float ycut(float x1, float y1, float x2, float y2, float x);

// Crossings of the line through (x1, y1), (x2, y2) (relative to the centre)
// with the ellipse x^2/a^2 + y^2/b^2 = 1, in double so that steep lines keep
// their precision. Writes up to two points; returns 0 none, 1 tangent, 2.
int cutcrc(double a, double b, double x1, double y1, double x2, double y2, double xs[2],
           double ys[2]);
