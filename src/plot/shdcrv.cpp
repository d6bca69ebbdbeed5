// The area between two curves: the first curve followed by the second in
// reverse order, outlined and shaded with the current pattern; the next
// area takes the next pattern of the cycle.
#include <cmath>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "draw/area.h"
#include "plot/axis.h"
#include "plot/legend.h"
#include "velkor.h"

void shdcrv(const float *xa, const float *ya, int na, const float *xb, const float *yb, int nb) {
  VelIvray &iv = g_ivray;
  iv.leg_item_kind = 1;
  ++iv.shdcrv_count;
  if (jqqlev(2, 3, "shdcrv") != 0) return;
  if (jqqval(na, 0, 2000) != 0 || jqqval(nb, 0, 2000) != 0 || jqqval(na + nb, 0, 2000) != 0)
    return;
  if ((na > 0 && (!xa || !ya)) || (nb > 0 && (!xb || !yb))) {
    warnin(2);
    return;
  }
  // Both curves are checked, on both axes.
  int refused = 0;
  if (na > 0) refused += jqqlog(xa, ya, na);
  if (nb > 0) refused += jqqlog(xb, yb, nb);
  if (refused != 0) return;

  std::vector<float> px, py;
  try {
    px.reserve(static_cast<size_t>(na + nb));
    py.reserve(static_cast<size_t>(na + nb));
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }
  slegnd(iv.shdcrv_count);

  // The polygon; points that are no numbers are left out.
  const auto add = [&](float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    px.push_back(x);
    py.push_back(y);
  };
  for (int i = 0; i < na; ++i) add(xa[i], ya[i]);
  for (int i = nb - 1; i >= 0; --i) add(xb[i], yb[i]);
  const int n = static_cast<int>(px.size());
  if (n > 0) {
    chkscl(px.data(), py.data(), n);
    trfrel(px.data(), py.data(), n);
    sclpax(0);
    qqarea(px.data(), py.data(), n);
    sclpax(1);
  }

  // The next area takes the next pattern of the cycle.
  int k = (iv.shdcrv_count + 1) % 30;
  if (k <= 0) k += 30;
  shdpat(g_cycles.pattern_cycle[k - 1]);
}
