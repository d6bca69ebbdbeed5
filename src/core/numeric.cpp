// Rounding, angles and point rotation.
#include <climits>
#include <cmath>

#include "core/records.h"
#include "core/util.h"

int nintqq(float x) {
  // Evaluated in double; a value beyond the int range saturates and NaN is 0,
  // so no conversion is ever undefined.
  const double v = x;
  if (!(v == v)) return 0;
  const double r = v >= 0.0 ? v + 0.5 : v - 0.5;
  if (r >= 2147483647.0) return INT_MAX;
  if (r <= -2147483648.0) return INT_MIN;
  return static_cast<int>(r);
}

float qqang1(float deg) { return deg * 0.017453292f; }

float qqang2(float rad) {
  if (std::isinf(rad) || std::isnan(rad)) return rad;
  const float two_pi = 2.0f * g_xvray.pi;
  if (!(two_pi > 0.0f)) return rad;  // constants not set yet
  // Far-off angles are reduced first, so the stepping below runs only a few
  // rounds; angles within a few turns keep the exact stepped result.
  if (std::fabs(rad) > 64.0f * two_pi) rad = std::fmod(rad, two_pi);
  while (rad < -0.00001f) rad += two_pi;
  while (rad > two_pi + 0.00001f) rad -= two_pi;
  return rad;
}

void trfro2(float *x, float *y, int n, float s, float c) {
  if (!x || !y) return;
  for (int i = 0; i < n; ++i) {
    const float xi = x[i];
    x[i] = c * xi - s * y[i];
    y[i] = s * xi + c * y[i];
  }
}

int qqdrnd(double v, int lo, int hi) {
  const double r = std::trunc(v + 0.5);
  if (!(r >= lo)) return lo;
  if (r > hi) return hi;
  return static_cast<int>(r);
}
