// Shaded surfaces: the projection of 3-D triangles and lines into the
// z-buffer (devices/zbuffer.h), quadrilaterals filled at once or collected
// in the depth-sort buffer and drawn far to near. surshd, surfcp, zbflin
// and zbftri (velkor.h) are built on these.
#pragma once

// A triangle of three box points with a colour per corner, and a line
// between two box points, projected with the view of the 3-D axis system
// into the z-buffer. Dropped when a point lies outside the box (WORL
// clipping) or the view volume (EYE).
void qqtr3d(const float *x, const float *y, const float *z, const int *ic);
void qqln3d(float x1, float y1, float z1, float x2, float y2, float z2, int ic);

// The quadrilateral of four box points filled at once in colour ic (left
// set), unless a corner lies outside.
void qqsq3d(const float *x, const float *y, const float *z, int ic);

// The depth-sort buffer. dbfini makes room for n quadrilaterals (ierr 1 and
// warning 53 when memory is short); qqds3d projects and stores one; dbffin
// draws them from the farthest to the nearest (with outlines while a
// surface mesh is asked for) and frees the buffer.
void dbfini(long long n, int *ierr);
void qqds3d(const float *x, const float *y, const float *z, int ic);
void dbffin();

// The buffer's operations: qqsini mode 0 allocates for n records (ierr 1
// when memory is short), 1 frees, 2 sorts far to near, 3 returns the
// record count in ierr. qqsput appends a record (ierr 1 when full); qqsget
// gives the record at sorted position k from 0 (ierr 1 beyond the count).
void qqsini(int mode, long long n, long long *ierr);
void qqsput(const float *x4, const float *y4, float depth, int colour, int *ierr);
void qqsget(float *x4, float *y4, long long k, int *colour, int *ierr);

// What surshd and surfcp share.
#include "draw/area.h"

// A corner of the surface projected into the box; ok is false when it lies
// outside (then triangles and lines through it are dropped).
struct ShadeCorner {
  float x, y, z;  // box coordinates
  float uz;       // the surface value, which gives the colour
  int colour;
  bool ok;
};
void shade_triangle(const ShadeCorner &a, const ShadeCorner &b, const ShadeCorner &c);
void shade_segment(const ShadeCorner &a, const ShadeCorner &b, int colour);

// The checks at their start: level 3 inside a 3-D axis system, and in
// SMOOTH mode a device with pixels (warning 40). 0 when they may go on.
int shade_check(const char *name);
// The colour scale over the zscale range when given, else the Z axis.
void shade_scale();
// The colour and pattern of the program, kept across the call; the solid
// pattern is selected by shade_save.
struct ShadeSaved {
  int colour;
  SavedPattern pattern;
};
ShadeSaved shade_save();
