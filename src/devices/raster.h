// The virtual raster device: an in-memory picture of one byte per pixel,
// each byte a colour index, rows padded to a multiple of four bytes.
//
// The operations take their arguments by address and return results and a
// status through them, like the X11 driver's. They are called by velini and
// velfin, by the output dispatch and by the pixel and image routines.
#pragma once

#include <cstddef>

// Largest width or height of the raster: the header fields of the raster
// file and the TIFF dimensions hold at most this.
constexpr int kRasterMaxSide = 65535;

// Creates the raster for a page of pw x ph plot units. With mode not 0 the
// size *w x *h is used when both exceed 9 (and do not exceed kRasterMaxSide);
// otherwise the default 853 x 603 (portrait 603 x 853) is written back.
void qqvini(int *pw, int *ph, int *w, int *h, int *mode);
// Sets every byte to colour 0.
void qqvers();
// Current drawing colour; its low 8 bits are drawn.
void qqvclr(int *colour);
// Line in the current colour, both end points included.
void qqvlin(int *x1, int *y1, int *x2, int *y2);
// The n - 1 lines of the polyline through n points, each as qqvlin draws it.
void qqvlns(const int *x, const int *y, int n);
// Fills the rectangle with corners (x1, y1) and (x2, y2), both included.
void qqvfll(int *x1, int *y1, int *x2, int *y2, int *colour);
// Fills the polygon of *n device points in colour *colour: the pixels whose
// centres lie inside by the even-odd rule.
void qqvpol(const int *x, const int *y, int *n, int *colour);
// Releases the raster.
void qqvfin();
// One pixel; ignored outside the picture.
void qqvwpx(int *x, int *y, int *colour);
// n bytes into row y from column x (the part inside the picture).
void qqvrow(const unsigned char *bytes, int *x, int *y, int *n);
// One pixel; 0 outside the picture.
void qqvrpx(int *x, int *y, int *colour);
// A rectangle, row after row (bytes outside the picture read as 0).
void qqvrdr(unsigned char *bytes, int *x, int *y, int *w, int *h);
// Raster file: operation 0 writes, any other reads. Status 0 done, 1 the
// file cannot be opened or written, 3 not a raster file of this device.
void qqvfil(const char *name, int *op, int *status);

// The picture's real size: width in pixels and height in rows (0, 0 when no
// raster exists). Pixel routines clip against this, never against win_w.
void qqvsiz(int *w, int *h);
// Row length in bytes (the width rounded up to a multiple of 4).
int qqvrowlen();
// The raster's bytes, rows top first (nullptr when no raster exists).
unsigned char *qqvdata();
