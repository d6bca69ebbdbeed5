// Lines and symbols at user coordinates of the axis system: the scaling
// checks, the conversion to plot coordinates and the clipping at the axis
// system around the drawing routines of the pen and the symbols.
#include <cmath>

#include "core/checks.h"
#include "core/util.h"
#include "draw/symbol.h"
#include "plot/axis.h"
#include "velkor.h"

namespace {

bool near_999(float v) { return std::fabs(v - 999.0f) < 0.1f; }

}  // namespace

void rline(float x1, float y1, float x2, float y2) {
  if (jqqlev(2, 3, "rline") != 0) return;
  float x[2] = {x1, x2};
  float y[2] = {y1, y2};
  if (jqqlog(x, y, 2) != 0) return;
  chkscl(x, y, 2);
  sclpax(0);
  rlstrt(x1, y1);
  rlconn(x2, y2);
  sclpax(1);
}

void rlsymb(int n, float x, float y) {
  if (jqqlev(2, 3, "rlsymb")) return;
  // Warning 2 for a symbol number outside 0..21.
  if (jqqval(n, 0, kSymbolCount - 1) != 0) return;
  if (!(near_999(x) && near_999(y))) {
    if (jqqlog(&x, &y, 1) != 0) return;
    chkscl(&x, &y, 1);
    trfrel(&x, &y, 1);
    // A point with no place on the axes is not drawn.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
  }
  sclpax(0);
  dsymbl(n, nintqq(x), nintqq(y));
  sclpax(1);
}
