// Shielding engine. So far the line intersection that the thick-line
// stroker uses for its miter points and the exit of the hidden-line filter;
// the shielding table, the cutting of segments at regions and the inside
// tests come with shielding.
#include "draw/shield_engine.h"

#include <cmath>

#include "core/records.h"
#include "velkor.h"

int qqcut2(const double xa[2], const double ya[2], const double xb[2], const double yb[2],
           double &xs, double &ys) {
  const bool a_vertical = xa[1] == xa[0];
  const bool b_vertical = xb[1] == xb[0];
  if (a_vertical && b_vertical) return 0;
  if (a_vertical) {
    const double mb = (yb[1] - yb[0]) / (xb[1] - xb[0]);
    xs = xa[0];
    ys = yb[0] + (xs - xb[0]) * mb;
    return 1;
  }
  const double ma = (ya[1] - ya[0]) / (xa[1] - xa[0]);
  if (b_vertical) {
    xs = xb[0];
    ys = ya[0] + (xs - xa[0]) * ma;
    return 1;
  }
  const double mb = (yb[1] - yb[0]) / (xb[1] - xb[0]);
  if (!(std::fabs(ma - mb) >= 0.001)) return 0;
  const double ka = ya[0] - xa[0] * ma;
  const double kb = yb[0] - xb[0] * mb;
  xs = (ka - kb) / (mb - ma);
  ys = (mb * ka - kb * ma) / (mb - ma);
  return 1;
}

// No shielding regions can exist yet, so the runs of the hidden-line filter
// go straight to the output; with regions a draw will be cut at them.
void qqbldr(float x, float y, int code) { xjdraw(x, y, code); }
