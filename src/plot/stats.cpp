// Calculations on data that draw nothing: the distinct values of a data
// set and their counts, the mean and higher moments, and the points of a
// Bezier curve.
#include <algorithm>
#include <cmath>

#include "core/checks.h"
#include "core/sort.h"
#include "velkor.h"

void histog(const float *x, int n, float *xh, float *yh, int *nh) {
  if (jqqlev(0, 3, "histog") != 0) return;
  if (n <= 0) {
    warni1(2, n);
    return;
  }
  if (!x || !xh || !yh || !nh) {
    warnin(2);
    return;
  }
  // Values that are no numbers (NaN) are not counted: they equal nothing,
  // not even themselves, and would break the order of the sort. Infinite
  // values are numbers and are counted like any other.
  int m = 0;
  for (int i = 0; i < n; ++i)
    if (!std::isnan(x[i])) xh[m++] = x[i];
  // sortr1's order decides which of -0 and +0 stands for their bin.
  if (!shell_sort(xh, m, true)) {
    warnin(53);
    return;
  }
  int k = 0;
  for (int i = 0; i < m;) {
    const float v = xh[i];
    int j = i + 1;
    while (j < m && xh[j] == v) ++j;
    xh[k] = v;
    yh[k] = static_cast<float>(j - i);
    ++k;
    i = j;
  }
  *nh = k;
}

float moment(const float *x, int n, const char *opt) {
  if (jqqlev(0, 3, "moment") != 0) return 0.0f;
  if (n <= 1) {
    qqserr("n must be greater than 1");
    warnin(101);
    return 0.0f;
  }
  const int key = jqqind("MEAN+AVER+VARI+STAN+THIR+FOUR", 6, opt ? opt : "");
  if (key == 0) return 0.0f;
  if (!x) {
    warnin(2);
    return 0.0f;
  }
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += x[i];
  const double mean = sum / n;
  if (key == 1) return static_cast<float>(mean);
  if (key == 2) {
    double dev = 0.0;
    for (int i = 0; i < n; ++i) dev += std::fabs(x[i] - mean);
    return static_cast<float>(dev / n);
  }
  double sq = 0.0;
  for (int i = 0; i < n; ++i) sq += (x[i] - mean) * (x[i] - mean);
  const double var = sq / (n - 1);
  if (key == 3) return static_cast<float>(var);
  const double s = std::sqrt(var);
  if (key == 4) return static_cast<float>(s);
  if (s == 0.0) {
    qqserr("Variance = 0. Value cannot be calculated");
    warnin(101);
    return 0.0f;
  }
  const int power = key == 5 ? 3 : 4;
  double sum_p = 0.0;
  for (int i = 0; i < n; ++i) sum_p += std::pow((x[i] - mean) / s, power);
  return static_cast<float>(key == 5 ? sum_p / n : sum_p / n - 3.0);
}

void bezier(const float *xp, const float *yp, int n, float *xs, float *ys, int m) {
  if (jqqlev(0, 3, "bezier") != 0) return;
  if (jqqval(n, 2, 21) != 0 || jqqval(m, 2, 32000) != 0) return;
  if (!xp || !yp || !xs || !ys) {
    warnin(2);
    return;
  }
  // A copy of the control points: the output may share their arrays.
  float bx[21], by[21];
  std::copy(xp, xp + n, bx);
  std::copy(yp, yp + n, by);
  xs[0] = bx[0];
  ys[0] = by[0];
  for (int i = 1; i < m - 1; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(m - 1);
    // de Casteljau: neighbours are combined level by level to one point.
    float wx[21], wy[21];
    std::copy(bx, bx + n, wx);
    std::copy(by, by + n, wy);
    for (int level = n - 1; level > 0; --level) {
      for (int j = 0; j < level; ++j) {
        wx[j] = wx[j] + t * (wx[j + 1] - wx[j]);
        wy[j] = wy[j] + t * (wy[j + 1] - wy[j]);
      }
    }
    xs[i] = wx[0];
    ys[i] = wy[0];
  }
  xs[m - 1] = bx[n - 1];
  ys[m - 1] = by[n - 1];
}
