// Solid fills of polygons in page coordinates: through the device's own
// fill where it has one and nothing in the pen pipeline stands in the way,
// else by the scan-line fill with spans drawn as lines.
#pragma once

#include <vector>

// 1 when a solid fill can go to the device's own fill now: the device has
// one, and no shielding region, hidden-line filter, axis plane of a 3-D box
// or clipping circle needs to see the lines.
int qqfdev();

// Device fill of the polygon of n page points (origin included): applies
// the affine transformation, clips to the clipping window and hands the
// rest to the device. Only when qqfdev() is 1.
void qqfpol(const float *x, const float *y, int n);

// Solid fill of the polygon of n page points in the current colour: the
// device fill when qqfdev() is 1, else horizontal spans `step` plot units
// apart through xline, at most maxcut crossings a line (warning 26).
void qqfsol(const float *x, const float *y, int n, float step, int maxcut);

// Clips the polygon (x, y) to the rectangle x1..x2, y1..y2, writing the
// result to (ox, oy) (cleared first). Inside points keep their even-odd
// inside state; the parts outside collapse onto the rectangle's edges.
void qqpclp(const float *x, const float *y, int n, float x1, float y1, float x2, float y2,
            std::vector<float> &ox, std::vector<float> &oy);
