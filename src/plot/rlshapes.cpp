// Shapes and areas in user coordinates: the position and sizes are
// converted through the current axis system and the plot-coordinate shape
// draws them, clipped to the axis system.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/area.h"
#include "draw/shapes.h"
#include "plot/axis.h"
#include "velkor.h"

namespace {

// Every argument a number; else warning 2 and nothing is drawn.
bool finite_all(std::initializer_list<float> values) {
  for (const float v : values) {
    if (!std::isfinite(v)) {
      warnin(2);
      return false;
    }
  }
  return true;
}

// Checks the points against logarithmic axes (stop when they fail),
// reports the first `checked` of them outside the scaling, and converts all
// of them to plot coordinates.
bool convert(float *x, float *y, int n, int checked) {
  if (jqqlog(x, y, n) != 0) return false;
  chkscl(x, y, checked);
  trfrel(x, y, n);
  return true;
}

int size_of(float a, float b) { return nintqq(std::fabs(a - b)); }

}  // namespace

void rlcirc(float x, float y, float r) {
  if (jqqlev(2, 3, "rlcirc") != 0 || !finite_all({x, y, r})) return;
  float px[2] = {x, x + r}, py[2] = {y, y};
  if (!convert(px, py, 2, 1)) return;
  const int nr = size_of(px[1], px[0]);
  sclpax(0);
  elpsln(nintqq(px[0]), nintqq(py[0]), nr, nr, 0.0f, 360.0f, 0.0f, 1, 0);
  sclpax(1);
}

void rlell(float x, float y, float a, float b) {
  if (jqqlev(2, 3, "rlell") != 0 || !finite_all({x, y, a, b})) return;
  float px[2] = {x, x + a}, py[2] = {y, y + b};
  if (!convert(px, py, 2, 1)) return;
  sclpax(0);
  elpsln(nintqq(px[0]), nintqq(py[0]), size_of(px[1], px[0]), size_of(py[1], py[0]), 0.0f, 360.0f,
         0.0f, 1, 0);
  sclpax(1);
}

void rlarc(float x, float y, float a, float b, float alpha, float beta, float theta) {
  if (jqqlev(2, 3, "rlarc") != 0 || !finite_all({x, y, a, b})) return;
  float px[3] = {x, x + a, x}, py[3] = {y, y, y + b};
  if (!convert(px, py, 3, 1)) return;
  sclpax(0);
  elpsln(nintqq(px[0]), nintqq(py[0]), size_of(px[1], px[0]), size_of(py[2], py[0]), alpha, beta,
         theta, 1, 0);
  sclpax(1);
}

void rlpie(float x, float y, float r, float alpha, float beta) {
  if (jqqlev(2, 3, "rlpie") != 0 || !finite_all({x, y, r})) return;
  float px[2] = {x, x + r}, py[2] = {y, y};
  if (!convert(px, py, 2, 1)) return;
  const int nr = size_of(px[1], px[0]);
  sclpax(0);
  elpsln(nintqq(px[0]), nintqq(py[0]), nr, nr, alpha, beta, 0.0f, 1, 1);
  sclpax(1);
}

void rlrec(float x, float y, float w, float h) {
  if (jqqlev(2, 3, "rlrec") != 0 || !finite_all({x, y, w, h})) return;
  float px[2] = {x, x + w}, py[2] = {y, y - h};
  if (!convert(px, py, 2, 2)) return;
  // Sizes rounded by adding 0.5 and truncating; a corner beyond float's
  // range (x + w overflowing) gives no number and so no size.
  const int nw = qqdrnd(std::fabs(px[1] - px[0]), 0, INT_MAX);
  const int nh = qqdrnd(std::fabs(py[1] - py[0]), 0, INT_MAX);
  sclpax(0);
  qqrect(nintqq(px[0]), nintqq(py[0]), nw, nh);
  sclpax(1);
}

void rlrnd(float x, float y, float w, float h, int iopt) {
  if (jqqlev(2, 3, "rlrnd") != 0 || !finite_all({x, y, w, h})) return;
  float px[2] = {x, x + w}, py[2] = {y, y - h};
  if (!convert(px, py, 2, 2)) return;
  sclpax(0);
  qqrndr(nintqq(px[0]), nintqq(py[0]), size_of(px[1], px[0]), size_of(py[1], py[0]), iopt);
  sclpax(1);
}

void rlpoin(float x, float y, int nw, int nh, int ncol) {
  if (jqqlev(2, 3, "rlpoin") != 0 || !finite_all({x, y})) return;
  if (ckpkt2(x, y) != 0) return;
  sclpax(0);
  qqpoin(nxposn(x), nyposn(y), nw, nh, ncol);
  sclpax(1);
}

void rlsec(float x, float y, float r1, float r2, float alpha, float beta, int ncol) {
  if (jqqlev(2, 3, "rlsec") != 0 || !finite_all({x, y, r1, r2})) return;
  const int nx = nxposn(x), ny = nyposn(y);
  const int nr1 = static_cast<int>(std::min(std::llabs(static_cast<long long>(nx) - nxposn(x + r1)), 2147483647LL));
  const int nr2 = static_cast<int>(std::min(std::llabs(static_cast<long long>(nx) - nxposn(x + r2)), 2147483647LL));
  qqsect(nx, ny, nr1, nr2, alpha, beta, ncol);
}

void rlarea(const float *x, const float *y, int n) {
  if (jqqlev(2, 3, "rlarea") != 0) return;
  if (jqqval(n, 2, 2000) != 0) return;
  if (!x || !y) {
    warnin(2);
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) {
      warni1(2, i + 1);
      return;
    }
  }
  if (jqqlog(x, y, n) != 0) return;
  chkscl(x, y, n);
  std::vector<float> px, py;
  try {
    px.assign(x, x + n);
    py.assign(y, y + n);
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }
  sclpax(0);
  trfrel(px.data(), py.data(), n);
  qqarea(px.data(), py.data(), n);
  sclpax(1);
}
