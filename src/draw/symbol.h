// Plot symbols drawn by the library's curves, legends and bars.
#pragma once

// Number of symbols: 0..15 outlines, 16..21 filled.
constexpr int kSymbolCount = 22;

// Draws symbol n (0..21) centred on plot point (nx, ny), the page offset
// added, at the symbol size and rotation of the run. No level check.
void dsymbl(int n, int nx, int ny);
