// Solid polygons and ring sectors through the device's own fill, on the
// devices whose table entries have one (X11 windows, PostScript, the virtual
// raster device; ring sectors on PostScript and Kyocera printers).
#pragma once

// 1 when the current device fills polygons itself, else 0.
int qqdpfl();

// Fills the polygon of n page points (origin, transformations and clipping
// already applied) in the current colour by the even-odd rule. Does nothing
// on a device without a fill of its own.
void dpolyf(const float *x, const float *y, int n);

// Hands a checked ring sector (see sector in velkor.h) to the device's own
// sector fill; false when the device has none and the caller must fill it
// as a polygon.
bool dsectr(int nx, int ny, int nr1, int nr2, float alpha, float beta, int ncol);
