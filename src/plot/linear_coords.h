// Plot coordinates of user points on two linear axes, many at a time: the
// loop behind trfrel and the curve path, with the wide registers of the
// processor where it has them.
#pragma once

// (px[i], py[i]) = trfrel of (x[i], y[i]) for two linear axes: NaN for a
// value that is no finite number, the plot range limits applied. The output
// may be the input itself.
void linear_to_plot(const float *x, const float *y, float *px, float *py, int n);

// linear_to_plot, then (ox, oy) added to each point in float: the page
// points that connqq's solid branch makes of them, in one pass.
void linear_to_page(const float *x, const float *y, float *px, float *py, int n, float ox, float oy);

// linear_to_page of the points from the first on while both their
// coordinates are finite numbers: returns how many. Points after them may
// be written as well.
int linear_to_page_finite(const float *x, const float *y, float *px, float *py, int n, float ox, float oy);
