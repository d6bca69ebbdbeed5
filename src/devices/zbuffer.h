// The z-buffer: one depth per pixel of the picture (raster device or X11
// window image), so that triangles and lines of a 3-D plot are drawn only
// where they lie nearer to the viewer than what was drawn there before.
// Depths are the normalised Z / W of the view, 0 at the front, 1 at the
// back; an empty pixel holds 2.
//
// zbfini and zbffin (velkor.h) open and close it; the 3-D layer projects its
// triangles and lines to pixels and hands them to qqztri and qqzlin. Like the
// other drivers these take their arguments by address; the span routines
// take values.
#pragma once

// Buffer management: op 0 creates the buffer for the current picture (status
// 1 no memory or no picture, 2 already there), any other op releases it
// (status 2 when there is none). Status 0 when done.
void qqzbuf(int *op, int *status);

// Orders the three values v[0..2] ascending into positions i0, i1, i2, with
// the tie rule of the triangle scan conversion.
void qqtri1(const int *v, int *i0, int *i1, int *i2);

// A triangle of pixel corners (px, py) with a colour ic and a depth z per
// corner, colours and depths interpolated linearly. mode 0 records depths
// only; otherwise mode is the device code and pixels are drawn too.
void qqztri(const int *px, const int *py, const int *ic, const float *z, int *mode);

// A line between two pixel points in colour ic, with depths z; it is drawn
// where it lies at most 0.001 behind what is there, so that a line on a
// surface stays visible.
void qqzlin(const int *px, const int *py, int *ic, const float *z, int *device);

// One horizontal span from x1 to x2 (both included) on row y, colours and
// depths at its ends: into the X11 image, into the raster, depths only.
void qqwhln(int x1, int x2, int y, double c1, double c2, double d1, double d2);
void qqvhln(int x1, int x2, int y, double c1, double c2, double d1, double d2);
void qqzhln(int x1, int x2, int y, double c1, double c2, double d1, double d2);

// velfin: releases the buffer and ends the pixel access it took, so that a
// second run starts without one.
void zbuffer_close();
