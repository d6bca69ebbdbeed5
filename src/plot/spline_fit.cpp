// B-spline interpolation after de Boor: the not-a-knot knots, the banded
// collocation system, its factorisation and solution, and the evaluation
// of a spline. Single precision throughout. The routines keep the 1-based
// index arithmetic of their classic formulation; at(a, i) reads a[i - 1].
#include <algorithm>

#include "plot/spline.h"

namespace {

// Highest order the evaluation state holds.
constexpr int kMaxOrder = 20;

// State of bsplvb between its calls: the order reached and the knot
// differences to the left and right of x.
int bsplvb_j = 1;
float deltal[kMaxOrder];
float deltar[kMaxOrder];

// Where interv starts its search: consecutive evaluations in increasing x
// find their interval in one or two steps.
int interv_ilo = 1;

template <typename T>
T &at(T *a, int i) {
  return a[i - 1];
}

// Element (row r, column c) of a band matrix stored by diagonals, nroww
// rows per column.
float &band(float *w, int nroww, int r, int c) { return w[(c - 1) * nroww + (r - 1)]; }
float band(const float *w, int nroww, int r, int c) { return w[(c - 1) * nroww + (r - 1)]; }

}  // namespace

int spnak(const float *tau, int n, int k, float *t) {
  for (int i = 0; i < k; ++i) t[i] = tau[0];
  for (int i = k; i < n; ++i) {
    if (k % 2 == 0) {
      t[i] = tau[i - k / 2];
    } else {
      const int j = i - (k - 1) / 2;
      t[i] = (tau[j] + tau[j - 1]) / 2.0f;
    }
  }
  // Just right of the last parameter, so that it lies inside the knot range.
  const float end = tau[n - 1] + 1.0e-7f;
  for (int i = n; i < n + k; ++i) t[i] = end;
  return n + k;
}

void bsplvb(const float *t, int jhigh, int index, float x, int left, float *biatx) {
  int &j = bsplvb_j;
  jhigh = std::min(jhigh, kMaxOrder);
  if (index != 2) {
    j = 1;
    biatx[0] = 1.0f;
    if (j >= jhigh) return;
  }
  do {
    if (j >= kMaxOrder) return;
    const int jp1 = j + 1;
    at(deltar, j) = at(t, left + j) - x;
    at(deltal, j) = x - at(t, left + 1 - j);
    float saved = 0.0f;
    for (int i = 1; i <= j; ++i) {
      const float term = at(biatx, i) / (at(deltar, i) + at(deltal, jp1 - i));
      at(biatx, i) = saved + at(deltar, i) * term;
      saved = at(deltal, jp1 - i) * term;
    }
    at(biatx, jp1) = saved;
    j = jp1;
  } while (j < jhigh);
}

void interv(const float *xt, int lxt, float x, int &left, int &mflag) {
  int &ilo = interv_ilo;
  if (ilo < 1) ilo = 1;
  const auto xt_at = [xt](int m) { return xt[m - 1]; };
  int ihi = ilo + 1;
  if (ihi >= lxt) {
    if (x >= xt_at(lxt)) {
      left = lxt;
      mflag = 1;
      return;
    }
    if (lxt <= 1) {
      left = 1;
      mflag = -1;
      return;
    }
    ilo = lxt - 1;
    ihi = lxt;
  }
  if (x >= xt_at(ihi)) {
    // Right of the last interval: widen the step upwards until x is caught.
    for (int istep = 1;; istep *= 2) {
      ilo = ihi;
      ihi = ilo + istep;
      if (ihi >= lxt) {
        if (x >= xt_at(lxt)) {
          left = lxt;
          mflag = 1;
          return;
        }
        ihi = lxt;
        break;
      }
      if (x < xt_at(ihi)) break;
    }
  } else if (x >= xt_at(ilo)) {
    left = ilo;
    mflag = 0;
    return;
  } else {
    // Left of it: widen the step downwards.
    for (int istep = 1;; istep *= 2) {
      ihi = ilo;
      ilo = ihi - istep;
      if (ilo <= 1) {
        ilo = 1;
        if (x < xt_at(1)) {
          left = 1;
          mflag = -1;
          return;
        }
        break;
      }
      if (x >= xt_at(ilo)) break;
    }
  }
  // xt(ilo) <= x < xt(ihi): bisect.
  for (;;) {
    const int middle = (ilo + ihi) / 2;
    if (middle == ilo) {
      left = ilo;
      mflag = 0;
      return;
    }
    if (x < xt_at(middle)) {
      ihi = middle;
    } else {
      ilo = middle;
    }
  }
}

float bvalue(const float *t, const float *bcoef, int n, int k, float x) {
  if (k < 1 || k > kMaxOrder) return 0.0f;
  float aj[kMaxOrder], dm[kMaxOrder], dp[kMaxOrder];
  // The interval i with t(i) <= x < t(i + 1); the right end of the knot
  // range belongs to the last interval.
  int i = n;
  if (x != at(t, n + 1) || at(t, n + 1) != at(t, n + k)) {
    int mflag = 0;
    interv(t, n + k, x, i, mflag);
    if (mflag != 0) return 0.0f;
  }
  const int km1 = k - 1;
  if (km1 <= 0) return at(bcoef, i);

  // The k coefficients that act on the interval, and the distances of x
  // from the knots around it; coefficients beyond the ends count as 0.
  int jcmin = 1;
  const int imk = i - k;
  if (imk < 0) {
    jcmin = 1 - imk;
    for (int j = 1; j <= i; ++j) at(dm, j) = x - at(t, i + 1 - j);
    for (int j = i; j <= km1; ++j) {
      at(aj, k - j) = 0.0f;
      at(dm, j) = at(dm, i);
    }
  } else {
    for (int j = 1; j <= km1; ++j) at(dm, j) = x - at(t, i + 1 - j);
  }
  int jcmax = k;
  const int nmi = n - i;
  if (nmi < 0) {
    jcmax = k + nmi;
    for (int j = 1; j <= jcmax; ++j) at(dp, j) = at(t, i + j) - x;
    for (int j = jcmax; j <= km1; ++j) {
      at(aj, j + 1) = 0.0f;
      at(dp, j) = at(dp, jcmax);
    }
  } else {
    for (int j = 1; j <= km1; ++j) at(dp, j) = at(t, i + j) - x;
  }
  for (int jc = jcmin; jc <= jcmax; ++jc) at(aj, jc) = at(bcoef, imk + jc);

  // Convex combinations down to the value.
  for (int j = 1; j <= km1; ++j) {
    const int kmj = k - j;
    int ilo = kmj;
    for (int jj = 1; jj <= kmj; ++jj) {
      at(aj, jj) = (at(aj, jj + 1) * at(dm, ilo) + at(aj, jj) * at(dp, jj)) /
                   (at(dm, ilo) + at(dp, jj));
      --ilo;
    }
  }
  return aj[0];
}

int banfac(float *w, int nroww, int nrow, int nbandl, int nbandu) {
  const int middle = nbandu + 1;  // row of the main diagonal
  const int nrowm1 = nrow - 1;
  if (nrowm1 < 0) return 2;
  if (nrowm1 > 0) {
    if (nbandl <= 0) {
      // Upper triangular: only the diagonal needs checking.
      for (int i = 1; i <= nrowm1; ++i)
        if (band(w, nroww, middle, i) == 0.0f) return 2;
    } else if (nbandu <= 0) {
      // Lower triangular: each column is divided by its diagonal.
      for (int i = 1; i <= nrowm1; ++i) {
        const float pivot = band(w, nroww, middle, i);
        if (pivot == 0.0f) return 2;
        const int jmax = std::min(nbandl, nrow - i);
        for (int j = 1; j <= jmax; ++j) band(w, nroww, middle + j, i) /= pivot;
      }
      return 1;
    } else {
      for (int i = 1; i <= nrowm1; ++i) {
        const float pivot = band(w, nroww, middle, i);
        if (pivot == 0.0f) return 2;
        const int jmax = std::min(nbandl, nrow - i);
        for (int j = 1; j <= jmax; ++j) band(w, nroww, middle + j, i) /= pivot;
        const int kmax = std::min(nbandu, nrow - i);
        for (int kk = 1; kk <= kmax; ++kk) {
          const int ipk = i + kk;
          const int midmk = middle - kk;
          const float factor = band(w, nroww, midmk, ipk);
          for (int j = 1; j <= jmax; ++j)
            band(w, nroww, midmk + j, ipk) -= band(w, nroww, middle + j, i) * factor;
        }
      }
    }
  }
  return band(w, nroww, middle, nrow) != 0.0f ? 1 : 2;
}

void banslv(const float *w, int nroww, int nrow, int nbandl, int nbandu, float *b) {
  const int middle = nbandu + 1;
  if (nrow < 1) return;
  if (nrow > 1) {
    const int nrowm1 = nrow - 1;
    if (nbandl > 0) {
      // Forward pass with the unit lower triangle.
      for (int i = 1; i <= nrowm1; ++i) {
        const int jmax = std::min(nbandl, nrow - i);
        for (int j = 1; j <= jmax; ++j) at(b, i + j) -= at(b, i) * band(w, nroww, middle + j, i);
      }
    }
    if (nbandu <= 0) {
      for (int i = 1; i <= nrow; ++i) at(b, i) /= band(w, nroww, 1, i);
      return;
    }
    // Backward pass with the upper triangle.
    for (int i = nrow; i > 1; --i) {
      at(b, i) /= band(w, nroww, middle, i);
      const int jmax = std::min(nbandu, i - 1);
      for (int j = 1; j <= jmax; ++j) at(b, i - j) -= at(b, i) * band(w, nroww, middle - j, i);
    }
  }
  at(b, 1) /= band(w, nroww, middle, 1);
}

int splint(const float *tau, const float *g, const float *t, int n, int k, float *q,
           float *bcoef) {
  const int km1 = k - 1;
  const int kpkm2 = 2 * km1;
  const int np1 = n + 1;
  std::fill(q, q + static_cast<long>(2 * k - 1) * n, 0.0f);

  // Row i of the collocation matrix holds the k B-splines that are not
  // zero at tau(i); left is the knot interval that holds tau(i).
  int left = k;
  for (int i = 1; i <= n; ++i) {
    const float taui = at(tau, i);
    const int ilp1mx = std::min(i + k, np1);
    left = std::max(left, i);
    if (taui < at(t, left)) return 2;
    while (taui >= at(t, left + 1)) {
      ++left;
      if (left >= ilp1mx) {
        --left;
        if (taui > at(t, left + 1)) return 2;
        break;
      }
    }
    bsplvb(t, k, 1, taui, left, bcoef);
    // Entry (i, left - k + j) of the matrix goes to row i - (left + j) + 2k
    // of column left + j - k of the band storage.
    int jj = i - left + 1 + (left - k) * (k + km1);
    for (int j = 1; j <= k; ++j) {
      jj += kpkm2;
      at(q, jj) = at(bcoef, j);
    }
  }

  if (banfac(q, k + km1, n, km1, km1) != 1) return 2;
  for (int i = 0; i < n; ++i) bcoef[i] = g[i];
  banslv(q, k + km1, n, km1, km1, bcoef);
  return 1;
}
