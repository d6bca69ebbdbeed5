// conpts: the lines of one level traced as contur traces them, returned in
// the program's arrays instead of being drawn.
#include <algorithm>

#include "core/checks.h"
#include "core/records.h"
#include "plot/contour.h"
#include "velkor.h"

namespace {

// The point store: the program's arrays and their capacities. The point
// counter of the call is con_work_state.
int IPNCPT = kPenStart;
float *store_x = nullptr, *store_y = nullptr;
int *store_len = nullptr;
int store_maxpts = 0, store_maxlin = 0;
int *store_nlin = nullptr;
bool points_full = false;  // the overflow of the points was reported

void store_point(float x, float y, bool start) {
  int &nlin = *store_nlin;
  if (start) IPNCPT = kPenStart;
  if (IPNCPT == kPenStart) {
    if (nlin < store_maxlin) {
      store_len[nlin] = 0;
      ++nlin;
    } else {
      // Further lines go on in the last entry.
      qqserr("Overflow - Too many contour lines");
      warnin(101);
    }
    IPNCPT = kPenDraw;
  }
  const int n = ++g_ivray.con_work_state;
  if (n <= store_maxpts) {
    if (nlin > 0) {
      store_x[n - 1] = x;
      store_y[n - 1] = y;
      ++store_len[nlin - 1];
    }
  } else if (!points_full) {
    points_full = true;
    qqserr("Overflow - Too many contour points");
    warnin(101);
  }
}

// The point store of conpts.
void qqcpt3(const float *x, const float *y, int n, bool start) {
  if (n <= 0) return;
  store_point(x[0], y[0], start);
  // The rest continue the line: copied at once where they all fit.
  const int have = g_ivray.con_work_state, rest = n - 1;
  if (*store_nlin > 0 && static_cast<long long>(have) + rest <= store_maxpts) {
    std::copy(x + 1, x + n, store_x + have);
    std::copy(y + 1, y + n, store_y + have);
    g_ivray.con_work_state = have + rest;
    store_len[*store_nlin - 1] += rest;
    return;
  }
  for (int k = 1; k < n; ++k) store_point(x[k], y[k], false);
}

}  // namespace

extern "C" void conpts(const float *x, int nx, const float *y, int ny, const float *z, float zlev,
                       float *xc, float *yc, int maxpts, int *ilen, int maxlin, int *nlin) {
  jqqlev(0, 3, "conpts");
  if (contour_grid_check(x, nx, y, ny, z) != 0) return;
  if (!nlin || (maxpts > 0 && (!xc || !yc)) || (maxlin > 0 && !ilen)) {
    warnin(2);
    return;
  }
  *nlin = 0;
  store_x = xc;
  store_y = yc;
  store_len = ilen;
  store_maxpts = maxpts;
  store_maxlin = maxlin;
  store_nlin = nlin;
  points_full = false;
  g_ivray.con_work_state = 0;
  contour_trace({x, nx, y, ny, z, zlev}, qqcpt3);
}
