// Checks of user data against the current axis system.
#pragma once

// Warning 27 at the first value <= 0 when axis k (1 X, 2 Y) is logarithmic
// and neglog is not set; returns 1 then, else 0.
int jqqlgx(const float *v, int n, int k);
// jqqlgx of x on the X axis plus that of y on the Y axis.
int jqqlog(const float *x, const float *y, int n);
// Lists every point outside the axis scaling on the message stream, while
// check_scale and messages are on.
void chkscl(const float *x, const float *y, int n);
