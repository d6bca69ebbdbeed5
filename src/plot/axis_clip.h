// Clipping at the axis system.
#pragma once

// 0: saves the clipping window and clips to the axis system (or its circle,
// by the map clipping mode); 1: restores the saved window. Saves nest.
void sclpax(int mode);
