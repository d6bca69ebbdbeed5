// The two-dimensional axis system: scaling, checks, clipping box, centring,
// axis sides, and the conversion between user and plot coordinates.
//
// The user-level routines (graf, endgrf, xposn, nxposn, trfrel, rlstrt, ...)
// are declared in velkor.h; these are the internal ones that the plotting,
// map, colour and 3-D routines share.
#pragma once

#include <climits>
#include <cmath>
#include <cstddef>

#include "core/util.h"
#include "velkor.h"

// Automatic scaling of axis 1 X, 2 Y or 3 Z: when setscl gave a data range
// for the axis, replaces start, end, first label and step by the computed
// scaling (and sets the axis's digits); otherwise leaves them alone.
void gscale(float &a, float &e, float &org, float &step, int axis);

// Checks one axis: start a, end e, first label org, step, length len and
// the page position nx, ny of its start. Returns 1 when the axis cannot be
// drawn (equal limits, zero step, length < 2, non-finite values), else 0;
// a position off the page, a first label outside the scaling and a step of
// the wrong sign are reported only.
int erraxs(float a, float e, float org, float step, int len, long long nx, long long ny);
// erraxs of the values only, for an axis system whose axes are placed
// later: a length of 2 and a start that lies on the page whatever the page
// offset.
int erraxs_values(float a, float e, float org, float step);

// Stores the scaling of both axes of the current axis system.
void sxyscl(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg,
            float ystp);

// Computes the clipping box and circle of the axis system and its ends.
void setclp();

// rlconn for each of n points in turn, converted in blocks.
void rlconn_run(const float *x, const float *y, int n);
// rlconn_run for the points from the first on while both their coordinates
// are finite numbers, with the test made in the same pass as the page
// points (linear axes and sixteen points a step only): returns how many it
// drew, or -1 where it draws nothing and the caller tests and calls
// rlconn_run itself.
int rlconn_finite(const float *x, const float *y, int n);

// 0: saves the clipping window and clips to the axis system; 1: restores
// the window saved by the matching sclpax(0). Calls nest.
void sclpax(int mode);
// Forgets every saved clipping window (a run ends or starts).
void sclpax_reset();
// Ends the clipping at the axis system held by clpbor("AXIS"): clip_mode
// back to 0 and the window saved then restored. Nothing while none is held.
void sclpax_release();

// Forgets the place in the current group of bars (a run starts).
void bars_group_reset();

// Computes origin_x, origin_y that centre the figure on the page.
void newori();

// Side 1 lower, 2 right, 3 upper, 4 left: mode 0 strips the axis settings
// that the side's setgrf value does not allow, mode 1 puts them back.
void sgrafp(int side, int mode);

// Reports each point outside the axis range on the message stream.
void chkscl(const float *x, const float *y, int n);
// One point: 0 inside, 1 X outside, 2 only Y outside; reports it.
int ckpkt2(float x, float y);
// xposn and yposn of n points (x[k], y[k]) into xp[k], yp[k].
void posn_run(const float *x, const float *y, float *xp, float *yp, int n);

// Logarithmic data checks: the number of arrays with values unfit for the
// logarithmic axes (0 = valid), after warning 27.
int jqqlgx(const float *v, int n, int axis);
int jqqlog(const float *x, const float *y, int n);

// Width in plot units of the widest label of an axis at the current height.
int maxnuy(float e, float org, float step, int axis);

// Plot coordinates converted from user values stay within this many plot
// units of the page.
constexpr double kPlotLimit = 1.0e6;

// A plot coordinate limited to +-kPlotLimit; a value that is no number
// counts as outside, at the low end.
inline double plot_limited(double v) {
  if (!(v >= -kPlotLimit)) return -kPlotLimit;
  if (v > kPlotLimit) return kPlotLimit;
  return v;
}

// A 64-bit sum of placement values, kept within the int range.
inline int clamp_to_int(long long v) {
  return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

// A placement value as an int, rounded (halves up) or truncated. It is
// limited to +-2e9 first, so a value far off the page stays far off and
// sums of two stay in range; NaN gives 0.
inline int nint_place(double v) {
  if (!(v == v)) return 0;
  return clamp_to_int(static_cast<long long>(std::floor(std::fmax(std::fmin(v, 2e9), -2e9) + 0.5)));
}
inline int trunc_place(double v) {
  if (!(v == v)) return 0;
  return clamp_to_int(static_cast<long long>(std::trunc(std::fmax(std::fmin(v, 2e9), -2e9))));
}

// Exchange two floats, two integers, two strings of one capacity.
inline void fswapq(float &a, float &b) {
  const float t = a;
  a = b;
  b = t;
}
inline void swapqq(int &a, int &b) {
  const int t = a;
  a = b;
  b = t;
}
template <std::size_t N>
void sswapq(char (&s1)[N], char (&s2)[N], char (&tmp)[N]) {
  qqcopy(tmp, s1, static_cast<int>(N - 1));
  qqcopy(s1, s2, static_cast<int>(N - 1));
  qqcopy(s2, tmp, static_cast<int>(N - 1));
}
