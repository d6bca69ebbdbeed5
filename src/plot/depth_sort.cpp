// The depth-sort buffer of flat shaded surfaces whose cells come in no
// natural order: each quadrilateral is projected and stored with its mean
// depth; at the end they are drawn from the farthest to the nearest (the
// painter's algorithm).
//
// The sort is a comparison sort, O(n log n). Records of equal depth are put
// in an order of their own content (colour, then corners), so that the
// picture does not depend on the order in which equal records arrived.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "draw/area.h"
#include "draw/pen.h"
#include "output/dispatch.h"
#include "plot/axis3d.h"
#include "plot/shade3d.h"

namespace {

// xdbuff and ydbuff: four X / W and four Y / W per record; zdbuff: the
// depth per record; idbuff: record numbers in drawing order once sorted;
// icbuff: colour per record.
std::vector<float> xdbuff, ydbuff, zdbuff;
std::vector<size_t> idbuff;
std::vector<unsigned char> icbuff;
size_t ndmax = 0;
size_t ndrec = 0;

// A surface whose function draws another surface opens a buffer while its
// own is in use: its own waits here until the inner one is drawn and freed.
struct Waiting {
  std::vector<float> x, y, z;
  std::vector<size_t> id;
  std::vector<unsigned char> ic;
  size_t max = 0, rec = 0;
};
std::vector<Waiting> waiting;

void free_all() {
  std::vector<float>().swap(xdbuff);
  std::vector<float>().swap(ydbuff);
  std::vector<float>().swap(zdbuff);
  std::vector<size_t>().swap(idbuff);
  std::vector<unsigned char>().swap(icbuff);
  ndmax = ndrec = 0;
}

void put_aside() {
  waiting.push_back({std::move(xdbuff), std::move(ydbuff), std::move(zdbuff), std::move(idbuff),
                     std::move(icbuff), ndmax, ndrec});
  free_all();
}

void take_back() {
  Waiting &w = waiting.back();
  xdbuff = std::move(w.x);
  ydbuff = std::move(w.y);
  zdbuff = std::move(w.z);
  idbuff = std::move(w.id);
  icbuff = std::move(w.ic);
  ndmax = w.max;
  ndrec = w.rec;
  waiting.pop_back();
}

// Far to near; equal depths by colour, then by corners.
bool drawn_before(size_t a, size_t b) {
  if (zdbuff[a] != zdbuff[b]) return zdbuff[a] > zdbuff[b];
  if (icbuff[a] != icbuff[b]) return icbuff[a] < icbuff[b];
  for (size_t k = 0; k < 4; ++k) {
    const float xa = xdbuff[4 * a + k], xb = xdbuff[4 * b + k];
    if (xa != xb) return xa < xb;
    const float ya = ydbuff[4 * a + k], yb = ydbuff[4 * b + k];
    if (ya != yb) return ya < yb;
  }
  return false;
}

// Tests and projects the four corners: homogeneous X / W, Y / W, Z / W.
bool project4(const float *x, const float *y, const float *z, double *px, double *py,
              double *pz) {
  for (int k = 0; k < 4; ++k) {
    double X, Y, Z, W;
    if (g_ivray.clip3d_mode == 0) {
      int ix, iy, iz;
      if (chkvl3(x[k], y[k], z[k], ix, iy, iz) != 0) return false;
      qqgsc3(x[k], y[k], z[k], X, Y, Z, W);
    } else {
      qqgsc3(x[k], y[k], z[k], X, Y, Z, W);
      if (qqcsc3(X, Y, Z, W) != 0) return false;
    }
    if (!(W > 0.0)) return false;
    px[k] = X / W;
    py[k] = Y / W;
    pz[k] = Z / W;
    if (!std::isfinite(px[k]) || !std::isfinite(py[k]) || !std::isfinite(pz[k])) return false;
  }
  return true;
}

// Plot coordinates of a projected corner: trunc(v + 0.5), as whole units.
float plot_unit(double v) {
  const double limited = std::max(-1e6, std::min(1e6, v));
  return static_cast<float>(std::trunc(limited + 0.5));
}

void fill4(const double *px, const double *py, int ic) {
  const double s = g_xvray.p3_scale;
  float fx[4], fy[4];
  for (int k = 0; k < 4; ++k) {
    fx[k] = plot_unit(s * px[k] + g_xvray.p3_cx);
    fy[k] = plot_unit(-s * py[k] + g_xvray.p3_cy);
  }
  qqcolr(ic);
  qqarea(fx, fy, 4);
}

}  // namespace

void qqsini(int mode, long long n, long long *ierr) {
  *ierr = 0;
  switch (mode) {
    case 0: {
      if (n < 0) n = 0;
      const size_t cap = static_cast<size_t>(n);
      bool aside = false;
      try {
        if (ndmax > 0) {
          put_aside();
          aside = true;
        } else {
          free_all();
        }
        xdbuff.resize(4 * cap);
        ydbuff.resize(4 * cap);
        zdbuff.resize(cap);
        idbuff.resize(cap);
        icbuff.resize(cap);
      } catch (const std::bad_alloc &) {
        *ierr = 1;
      } catch (const std::length_error &) {
        *ierr = 1;
      }
      if (*ierr != 0) {
        free_all();
        if (aside) take_back();
        return;
      }
      ndmax = cap;
      return;
    }
    case 1:
      free_all();
      if (!waiting.empty()) take_back();
      return;
    case 2:
      for (size_t i = 0; i < ndrec; ++i) idbuff[i] = i;
      std::sort(idbuff.begin(), idbuff.begin() + static_cast<std::ptrdiff_t>(ndrec), drawn_before);
      return;
    default:
      *ierr = static_cast<long long>(ndrec);
      return;
  }
}

void qqsput(const float *x4, const float *y4, float depth, int colour, int *ierr) {
  *ierr = 1;
  if (ndrec >= ndmax) return;
  for (size_t k = 0; k < 4; ++k) {
    xdbuff[4 * ndrec + k] = x4[k];
    ydbuff[4 * ndrec + k] = y4[k];
  }
  zdbuff[ndrec] = depth;
  icbuff[ndrec] = static_cast<unsigned char>(colour & 0xFF);
  ++ndrec;
  *ierr = 0;
}

void qqsget(float *x4, float *y4, long long k, int *colour, int *ierr) {
  *ierr = 1;
  if (k < 0 || static_cast<size_t>(k) >= ndrec) return;
  const size_t r = idbuff[static_cast<size_t>(k)];
  for (size_t j = 0; j < 4; ++j) {
    x4[j] = xdbuff[4 * r + j];
    y4[j] = ydbuff[4 * r + j];
  }
  *colour = icbuff[r];
  *ierr = 0;
}

void dbfini(long long n, int *ierr) {
  long long status;
  qqsini(0, n, &status);
  *ierr = status != 0 ? 1 : 0;
  if (*ierr != 0) warnin(53);
}

void qqds3d(const float *x, const float *y, const float *z, int ic) {
  double px[4], py[4], pz[4];
  if (!project4(x, y, z, px, py, pz)) return;
  const float fx[4] = {static_cast<float>(px[0]), static_cast<float>(px[1]),
                       static_cast<float>(px[2]), static_cast<float>(px[3])};
  const float fy[4] = {static_cast<float>(py[0]), static_cast<float>(py[1]),
                       static_cast<float>(py[2]), static_cast<float>(py[3])};
  const float depth = static_cast<float>((pz[0] + pz[1] + pz[2] + pz[3]) / 4.0);
  int ierr;
  qqsput(fx, fy, depth, ic, &ierr);  // a full buffer drops the record
}

void dbffin() {
  const int saved = g_ivray.cur_color;
  long long status;
  qqsini(2, 0, &status);
  const bool outline = g_ivray.surf_mesh != 0;
  float x4[4], y4[4];
  int colour, ierr;
  for (long long k = 0;; ++k) {
    qqsget(x4, y4, k, &colour, &ierr);
    if (ierr != 0) break;
    const double px[4] = {x4[0], x4[1], x4[2], x4[3]};
    const double py[4] = {y4[0], y4[1], y4[2], y4[3]};
    fill4(px, py, colour);
    if (outline) {
      const double s = g_xvray.p3_scale;
      int ix[4], iy[4];
      for (int j = 0; j < 4; ++j) {
        ix[j] = static_cast<int>(plot_unit(s * px[j] + g_xvray.p3_cx));
        iy[j] = static_cast<int>(plot_unit(-s * py[j] + g_xvray.p3_cy));
      }
      qqcolr(saved);
      for (int j = 0; j < 4; ++j) lineqq(ix[j], iy[j], ix[(j + 1) % 4], iy[(j + 1) % 4]);
    }
  }
  qqsini(1, 0, &status);
}

void qqsq3d(const float *x, const float *y, const float *z, int ic) {
  double px[4], py[4], pz[4];
  if (!project4(x, y, z, px, py, pz)) return;
  fill4(px, py, ic);
}
