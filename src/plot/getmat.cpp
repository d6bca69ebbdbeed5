// Gridding of scattered points: each node of an equidistant grid gets the
// inverse-distance weighted mean of the points within a window of cells
// around it, the value of a point lying exactly on it, or a given value
// when no point is near.
#include <cmath>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "plot/surface.h"
#include "velkor.h"

namespace {

// First and last node index (from 1, clipped to 1..n) within w cells of the
// grid position g; first > last when there is none.
void window(double g, int w, int n, long long &first, long long &last) {
  if (!std::isfinite(g) || std::fabs(g) > 4.0e18) {
    first = 1;
    last = 0;
    return;
  }
  const double lo = std::trunc(g - w) + 1.0, hi = std::trunc(g + w);
  first = lo < 1.0 ? 1 : static_cast<long long>(lo);
  last = hi > n ? n : static_cast<long long>(hi);
}

}  // namespace

void getmat(const float *x, const float *y, const float *z, int n, float *zmat, int nx, int ny,
            float zval, int *imat, float *wmat) {
  if (jqqlev(2, 3, "getmat")) return;
  if (n <= 0 || nx <= 1 || ny <= 1 || !x || !y || !z || !zmat || !imat || !wmat) {
    warnin(2);
    return;
  }
  const size_t nodes = static_cast<size_t>(nx) * static_cast<size_t>(ny);
  // The sums are kept in double; the caller's arrays get the results.
  std::vector<double> zsum, wsum;
  try {
    zsum.assign(nodes, 0.0);
    wsum.assign(nodes, 0.0);
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  } catch (const std::length_error &) {
    // More nodes than any vector can hold.
    warnin(53);
    return;
  }
  for (size_t k = 0; k < nodes; ++k) {
    zmat[k] = 0.0f;
    imat[k] = 0;
    wmat[k] = 0.0f;
  }

  const VelIvray &iv = g_ivray;
  const SurfRange r = surf_range(iv.graf3d_active == 1);
  const float dx = static_cast<float>((static_cast<double>(r.xmax) - r.xmin) / (nx - 1));
  const float dy = static_cast<float>((static_cast<double>(r.ymax) - r.ymin) / (ny - 1));
  const double power = g_xvray.idw_power;

  for (int k = 0; k < n; ++k) {
    // A point without a value, or without a place, is left out.
    if (!std::isfinite(x[k]) || !std::isfinite(y[k]) || !std::isfinite(z[k])) continue;
    long long i0, i1, j0, j1;
    window((static_cast<double>(x[k]) - r.xmin) / dx + 1.0, iv.mat_win_x, nx, i0, i1);
    window((static_cast<double>(y[k]) - r.ymin) / dy + 1.0, iv.mat_win_y, ny, j0, j1);
    for (long long i = i0; i <= i1; ++i) {
      const double ddx = r.xmin + static_cast<double>(i - 1) * dx - x[k];
      for (long long j = j0; j <= j1; ++j) {
        const double ddy = r.ymin + static_cast<double>(j - 1) * dy - y[k];
        const double d2 = ddx * ddx + ddy * ddy;
        const size_t m = static_cast<size_t>(i - 1) * static_cast<size_t>(ny) +
                         static_cast<size_t>(j - 1);
        const double w = d2 > 0.0 ? std::pow(d2, -power / 2.0) : 0.0;
        // A point on the node, or so close that its weight overflows, fixes
        // the node to its value.
        if (d2 == 0.0 || !std::isfinite(w)) {
          zmat[m] = z[k];
          imat[m] = -1;
        } else if (imat[m] != -1) {
          ++imat[m];
          zsum[m] += w * z[k];
          wsum[m] += w;
        }
      }
    }
  }
  for (size_t m = 0; m < nodes; ++m) {
    if (imat[m] == 0) {
      zmat[m] = zval;
    } else if (imat[m] > 0) {
      // Weights that all vanished leave nothing to average.
      zmat[m] = wsum[m] > 0.0 ? static_cast<float>(zsum[m] / wsum[m]) : zval;
      wmat[m] = static_cast<float>(wsum[m]);
    }
  }
}
