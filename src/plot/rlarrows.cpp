// Arrows in user coordinates: field and rlvec convert their points through
// the current axis system and draw the arrows of the drawing layer, clipped
// to the axis system.
#include <cmath>

#include "core/checks.h"
#include "core/util.h"
#include "draw/shapes.h"
#include "plot/axis.h"
#include "velkor.h"

namespace {

// One arrow of field or rlvec: skipped when its points fail the
// logarithmic check, else drawn between the rounded plot points.
bool user_arrow(float x1, float y1, float x2, float y2, int ivec) {
  // A point that is no number lies nowhere: the arrow is skipped.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return false;
  float x[2] = {x1, x2}, y[2] = {y1, y2};
  if (jqqlog(x, y, 2) != 0) return false;
  chkscl(x, y, 2);
  trfrel(x, y, 2);
  qqvect(nintqq(x[0]), nintqq(y[0]), nintqq(x[1]), nintqq(y[1]), ivec);
  return true;
}

}  // namespace

void field(const float *x1, const float *y1, const float *x2, const float *y2, int n, int ivec) {
  if (jqqlev(2, 3, "field") != 0) return;
  if (n <= 0 || !x1 || !y1 || !x2 || !y2) {
    warnin(2);
    return;
  }
  sclpax(0);
  for (int i = 0; i < n; ++i) user_arrow(x1[i], y1[i], x2[i], y2[i], ivec);
  sclpax(1);
}

void rlvec(float x1, float y1, float x2, float y2, int ivec) {
  if (jqqlev(2, 3, "rlvec") != 0) return;
  sclpax(0);
  user_arrow(x1, y1, x2, y2, ivec);
  sclpax(1);
}
