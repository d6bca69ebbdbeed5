// Numbers drawn by the library's own labels.
#pragma once

// A plain decimal number (fcha) at the upper-left corner (nx, ny), without
// number format or number mode: the labels of contours and bars.
void dnumqq(float x, int ndig, int nx, int ny);
