// Splines through curve points: drawn for the curve modes SPLI and PSPL,
// or returned to the program by spline.
#include <cmath>
#include <new>

#include "core/checks.h"
#include "core/records.h"
#include "plot/spline.h"
#include "velkor.h"

namespace {

// Sizes of the work block: the collocation matrix holds at most 1000
// entries, so a spline has at most 200 data points and 211 knots.
constexpr int kBandSize = 1000;
constexpr int kMaxPoints = 200;
constexpr int kKnotSize = 220;

bool finite_point(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

bool SplineFit::fit(const float *x, const float *y, int count) {
  k = g_ivray.spline_order + 1;
  parametric = g_ivray.curve_mode == 4;
  intervals = g_ivray.spline_points;

  // Points that are no numbers are left out.
  long long used = 0;
  for (int i = 0; i < count; ++i)
    if (finite_point(x[i], y[i])) ++used;
  if (!(k >= 3 && k <= 11) || used * (2 * k - 1) > kBandSize || used < k || intervals < 1) {
    warni1(31, count);
    return false;
  }
  n = static_cast<int>(used);

  try {
    work.assign(kBandSize + 5 * kMaxPoints + kKnotSize, 0.0f);
  } catch (const std::bad_alloc &) {
    warnin(53);
    return false;
  }
  q = work.data();
  xd = q + kBandSize;
  yd = xd + kMaxPoints;
  tau = yd + kMaxPoints;
  bcx = tau + kMaxPoints;
  bcy = bcx + kMaxPoints;
  t = bcy + kMaxPoints;

  int m = 0;
  for (int i = 0; i < count; ++i) {
    if (!finite_point(x[i], y[i])) continue;
    xd[m] = x[i];
    yd[m] = y[i];
    ++m;
  }

  if (parametric) {
    // The accumulated chord length.
    tau[0] = 0.0f;
    for (int i = 0; i + 1 < n; ++i) {
      const float dx = xd[i + 1] - xd[i], dy = yd[i + 1] - yd[i];
      tau[i + 1] = tau[i] + std::sqrt(dx * dx + dy * dy);
    }
  } else {
    for (int i = 0; i < n; ++i) tau[i] = xd[i];
    for (int i = 0; i + 1 < n; ++i) {
      if (!(xd[i + 1] > xd[i])) {
        warnin(32);
        return false;
      }
    }
  }

  bool ok = std::isfinite(tau[n - 1]);
  if (ok) {
    spnak(tau, n, k, t);
    ok = splint(tau, yd, t, n, k, q, bcy) == 1;
    if (ok && parametric) ok = splint(tau, xd, t, n, k, q, bcx) == 1;
    // A system too ill-conditioned for single precision is as good as singular.
    for (int i = 0; ok && i < n; ++i)
      ok = std::isfinite(bcy[i]) && (!parametric || std::isfinite(bcx[i]));
  }
  if (!ok) {
    warnin(38);
    return false;
  }
  return true;
}

void SplineFit::point(int i, float &xi, float &yi) const {
  if (i <= 0) {
    xi = xd[0];
    yi = yd[0];
    return;
  }
  if (i >= intervals) {
    xi = xd[n - 1];
    yi = yd[n - 1];
    return;
  }
  const float fi = static_cast<float>(i), fn = static_cast<float>(intervals);
  if (parametric) {
    const float u = tau[0] + fi * (tau[n - 1] - tau[0]) / fn;
    xi = bvalue(t, bcx, n, k, u);
    yi = bvalue(t, bcy, n, k, u);
    return;
  }
  // On a logarithmic X axis the points are spaced evenly in the logarithm
  // (when both ends have one).
  if (g_ivray.axis_scale_x != 0 && xd[0] > 0.0f && xd[n - 1] > 0.0f) {
    const float l0 = std::log10(xd[0]), l1 = std::log10(xd[n - 1]);
    xi = std::pow(10.0f, l0 + fi * (l1 - l0) / fn);
  } else {
    xi = xd[0] + fi * (xd[n - 1] - xd[0]) / fn;
  }
  yi = bvalue(t, bcy, n, k, xi);
}

void SplineFit::draw() const {
  // A logarithmic Y axis takes no value <= 0 from the interpolation.
  const bool log_y = !parametric && g_ivray.axis_scale_y != 0;
  rlstrt(xd[0], yd[0]);
  for (int i = 1; i < intervals; ++i) {
    float xi, yi;
    point(i, xi, yi);
    if (log_y && yi <= 0.0f) yi = 1.0e-6f;
    rlconn(xi, yi);
  }
  rlconn(xd[n - 1], yd[n - 1]);
}

void bspllx(const float *x, const float *y, int n) {
  SplineFit fit;
  if (fit.fit(x, y, n)) fit.draw();
}

void spline(const float *x, const float *y, int n, float *xs, float *ys, int *m) {
  if (jqqlev(1, 3, "spline") != 0) return;
  if (!x || !y || !xs || !ys || !m) {
    warnin(2);
    return;
  }
  SplineFit fit;
  if (!fit.fit(x, y, n)) return;
  // spline_points + 1 values: the size the program gave with splmod.
  for (int i = 0; i <= fit.intervals; ++i) fit.point(i, xs[i], ys[i]);
  *m = fit.intervals + 1;
}
