// Shapes at plot coordinates: the internal forms without a level check,
// shared by the user routines at plot and at user coordinates.
#pragma once

// Polygon of an ellipse or elliptic arc around the plot point (nx, ny) with
// semi-axes na, nb, from angle alpha to beta, turned by theta (degrees,
// counter-clockwise on the page); style 1 keeps the current line pattern, 0
// draws solid; close 1 closes an arc through the centre. Outlined when
// area outlines are on.
void elpsln(int nx, int ny, int na, int nb, float alpha, float beta, float theta, int style,
            int close);

// rectan without the level check: warning 2 for a width or height of 0,
// else the rectangle outlined and shaded like an area.
void qqrect(int nx, int ny, int nw, int nh);
// rndrec without the level check.
void qqrndr(int nx, int ny, int nw, int nh, int iopt);
// point without the level check: the box of nw x nh plot units around
// (nx, ny) filled by the device in colour ncol; the colour is restored.
void qqpoin(int nx, int ny, int nw, int nh, int ncol);
// sector without the level check.
void qqsect(int nx, int ny, int nr1, int nr2, float alpha, float beta, int ncol);
// vector without the level check.
void qqvect(int nx1, int ny1, int nx2, int ny2, int ivec);
