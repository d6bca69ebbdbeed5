// The pen pipeline: every line of the library passes through it.
//
// Stages, in order: the draw entry (dash pattern and parallel offset) and
// strtqq add the plot origin; xmove and xdraw map each point onto an axis
// plane of a 3-D box and through the affine transformation and collect it in
// a 100-point polyline buffer; the flush qqstrk clips each segment, hands the
// visible parts on to the output and finally strokes the outlines of lines
// wider than one plot unit.
#pragma once

#include "velkor.h"

// Starts a line at a plot point (origin added); a deferred start while a
// parallel offset is in force.
void strtqq(float x, float y);
// line without the level check, for the library's own drawing.
void lineqq(int nx1, int ny1, int nx2, int ny2);

// Page points (origin included): xmove flushes and starts a polyline, xdraw
// appends a point; at 100 points the buffer is flushed and goes on from the
// last point. Both are also user routines (velkor.h) without a level check:
// while nothing is open the funnel draws nothing, and velini empties the
// buffer.
void xmove(float x, float y);
void xdraw(float x, float y);
// xdraw of (x[i] + ox, y[i] + oy) for each of n points in turn, filling the
// buffer a stretch at a time.
void xdraw_run(const float *x, const float *y, int n, float ox, float oy);
// xdraw_run for a caller that makes its page points in place: xdraw_room
// gives where the next points go in the buffer and how many it takes at
// once, several flushes' worth (0 while the pen projects or transforms its
// points: xdraw_run then); xdraw_fill takes the n points written there as
// n xdraw calls, flushing each 100 in turn.
int xdraw_room(float **x, float **y);
void xdraw_fill(int n);
// xmove to (xa[0], ya[0]) and xdraw to (xa[1], ya[1]): the span routine of
// the scan-line fill.
void xline(const float *xa, const float *ya);

// Flushes the polyline buffer. Every routine that changes something the
// output depends on calls it first.
void qqstrk();

// The 3-D axis system registers the projection of a point onto an open
// axis plane (grfini); the pen applies it while grf3d_2d is 1.
void qqsetprj(void (*project)(float &x, float &y));
// The projection of a page point onto the open axis plane (only while
// grf3d_2d is 1): what the pen does to every point it buffers.
void qqprjpt(float &x, float &y);
// Whether the pen projects its points onto an axis plane now.
bool qqplane();

// Applies the affine matrix in place.
void btrf01(float &x, float &y);
// The box x1..x2, y1..y2 of the page as drawn, taken back through the
// affine transformation when one is in force: the bounding box of the page
// points that land in it. False (the box unchanged) when the matrix
// cannot be inverted or the result is no box.
bool btrfbx(double &x1, double &y1, double &x2, double &y2);

// Direction angle of a page vector (a = -dy, b = dx): atan2(a, b), or
// +-pi/2 when |b| <= 1e-6. qqatand is the same rule in double, for the
// stroker's geometry.
float qqatan(float a, float b);
double qqatand(double a, double b);

// Hands a visible segment on to the output; the pen stands at (x1, y1).
void qqvseg(float x1, float y1, float x2, float y2);

// The thick-line stroker: outlines around the n points of a polyline
// (page coordinates, at most the 100 of the buffer) for the current width,
// cap, join and miter limit.
void qqthck(const float *x, const float *y, int n);
// The round-cap fan around (cx, cy) with radius r for the direction angle,
// drawn from (px, py); leaves the last fan point in (px, py).
void qqlcap(float cx, float cy, float r, float angle, float &px, float &py);
