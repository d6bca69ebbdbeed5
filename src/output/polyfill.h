// Solid polygon fills through the device's own fill, on the devices that
// have one (X11 windows, PostScript, the virtual raster device).
#pragma once

// 1 when the current device fills polygons itself, else 0.
int qqdpfl();

// Fills the polygon of n page points (origin, transformations and clipping
// already applied) in the current colour by the even-odd rule. Does nothing
// on a device without a fill of its own.
void dpolyf(const float *x, const float *y, int n);
