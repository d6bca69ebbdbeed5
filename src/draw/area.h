// Areas and shading patterns.
#pragma once

// Closed outline through n plot points in the current line style: a line
// from point 1 through the others and back to point 1.
void arealx(const float *x, const float *y, int n);

// Selects standard pattern n (0..17) without a level check or warnings, as
// shdpat(n) does: the reset of the pattern.
void qqshdp(int n);
