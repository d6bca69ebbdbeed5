// Spline interpolation of curve points: B-spline interpolation with the
// not-a-knot end condition, in single precision, and the points a spline
// yields for the curve modes SPLI (y as a function of x) and PSPL (x and y
// as functions of the accumulated chord length).
#pragma once

#include <vector>

// The B-spline routines. Arrays are addressed from 0 here; t holds n + k
// knots, q the (2k - 1)·n band matrix, bcoef n coefficients.

// Not-a-knot knots of order k for the n parameter values tau; returns n + k.
int spnak(const float *tau, int n, int k, float *t);
// Coefficients of the spline of order k that interpolates g at tau; q is
// the work space of the collocation matrix. Returns 1 on success, 2 when
// the system is singular (a parameter outside the knot support, or a zero
// pivot).
int splint(const float *tau, const float *g, const float *t, int n, int k, float *q,
           float *bcoef);
// The jhigh (index 1) or the next higher (index 2) non-zero B-splines at x
// in the knot interval left (from 1), in biatx[0..].
void bsplvb(const float *t, int jhigh, int index, float x, int left, float *biatx);
// Value at x of the spline of order k with n coefficients; 0 outside the
// knot range.
float bvalue(const float *t, const float *bcoef, int n, int k, float x);
// The knot interval (from 1) that holds x: xt[left-1] <= x < xt[left];
// mflag -1 left of xt[0], 1 at or right of xt[lxt-1], else 0.
void interv(const float *xt, int lxt, float x, int &left, int &mflag);
// LU factorisation without pivoting of a banded matrix stored by
// diagonals; returns 1, or 2 for a zero pivot.
int banfac(float *w, int nroww, int nrow, int nbandl, int nbandu);
// Solves with the factors of banfac; b is overwritten by the solution.
void banslv(const float *w, int nroww, int nrow, int nbandl, int nbandu, float *b);

// A spline fitted to curve points in the mode of curve_mode (3 SPLI, 4
// PSPL) with the order and point count of splmod. Points that are no
// numbers are left out of the fit. The program's arrays are only read.
struct SplineFit {
  std::vector<float> work;  // one block: band matrix, data, parameters, coefficients, knots
  float *q = nullptr;       // collocation matrix, (2k - 1)·n
  float *xd = nullptr, *yd = nullptr;    // the data points used
  float *tau = nullptr;     // parameter values (x for SPLI, chord length for PSPL)
  float *bcx = nullptr, *bcy = nullptr;  // coefficients of x (PSPL only) and y
  float *t = nullptr;       // knots, n + k
  int n = 0, k = 0;         // data points, B-spline order
  bool parametric = false;  // PSPL
  int intervals = 0;        // spline_points at the fit

  // Fits the spline; false after warning 31, 32, 38 or 53.
  bool fit(const float *x, const float *y, int count);
  // Point i = 0..intervals; points 0 and intervals are the end data points.
  void point(int i, float &xi, float &yi) const;
  // Draws the spline through the pen: a move to the first data point and
  // draws to the others.
  void draw() const;
};

// Draws the interpolating spline of the curve mode (SPLI or PSPL) through
// the n user points into the current axis system.
void bspllx(const float *x, const float *y, int n);
