// Rectangular frames.
#pragma once

// |thick| nested rectangles of width w and height h with the upper-left
// corner (nx, ny) in plot coordinates (the page offset is added): growing
// outwards for thick > 0, inwards for thick < 0; turned by a degrees
// counter-clockwise about that corner.
void dframe(int nx, int ny, int w, int h, int thick, float a);
