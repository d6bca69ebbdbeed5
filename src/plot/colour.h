// The colour scale of colour plots: the mapping of Z values to colour
// indexes (setzpa, nzposn), the colour bar with its axis, and the colour
// points. The shaded surfaces and the shaded contours colour through the
// same scale. The user-level graf3, curve3, crvmat, colray, zaxis and
// zaxlg are in velkor.h.
#pragma once

#include "velkor.h"

// Sets the colour scale: Z limits zmin, zmax in axis units (exponents on a
// logarithmic Z axis), mapped onto cbar_color_lo .. cbar_color_hi.
void setzpa(float zmin, float zmax);
// First label and label step of the Z axis.
void setzsc(float first, float step);
// nzposn, the colour index of a user Z value, is user-level (velkor.h).

// Widens a logarithmic range to whole exponents: mode 1 the start, mode 2
// both ends, 0 nothing. The first label becomes the new start.
void newzsc(float &a, float &e, float &first, int mode);

// Draws a colour bar of the scale's colours, cbar_width wide, along an
// axis of length nl from the page point (nx, ny): vertical when ihor is 0,
// logarithmic when ilog is 1; iside 0 puts the axis right of (below) the
// bar, 1 left of (above) it.
void colbar(float za, float ze, float zor, float zstp, int nl, int ilog, int ihor,
            const char *name, int iside, int nx, int ny);

// Point size nw by nh in plot units for npx by npy points over lengths lx
// by ly.
void gautrs(int &nw, int &nh, long long npx, long long npy, long long lx, long long ly);

// One colour point of nw by nh plot units at the user point (x, y).
void rpoint(float x, float y, float z, int nw, int nh);
