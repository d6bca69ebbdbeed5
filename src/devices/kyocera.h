// Kyocera printer commands beyond the moves, draws and boxes of the output
// dispatch.
#pragma once

// Filled ring sector at the plot point (x, y) (origin added here) with radii
// r1 and r2 (plot units) from angle a1 to a2 (degrees), in fill pattern k
// 1..9; k = 0 writes nothing.
void kdarc(int x, int y, int r1, int r2, float a1, float a2, int k);
