// The view matrix of the 3-D axis system: from the view point, the focus,
// the up angle, the view angle and the clipping distances to a 4 x 4
// homogeneous matrix that takes box coordinates to the view volume.
#include <cmath>

#include "core/records.h"
#include "plot/axis3d.h"

namespace {

double dot3(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

// The eye system has its origin at the view point, so that the focus stays
// on the line of sight, in the centre of the axis area. Its rows X and Y
// span the screen, row Z points from the eye along the line of sight.
void trfmat(const double view[3], const double focus[3], double up, double half_angle,
            double front, double back, float matrix[4][4]) {
  const double t = std::tan(half_angle);
  const double D[3] = {view[0] - focus[0], view[1] - focus[1], view[2] - focus[2]};
  const double d = std::sqrt(D[0] * D[0] + D[1] * D[1]);
  const double c = std::cos(up);
  const double s = std::sin(up);

  double rows[3][4];
  if (d >= 1.0e-6) {
    const double len = std::sqrt(d * d + D[2] * D[2]);
    const double e = d / len;
    const double w = D[2] / len;
    const double h[3] = {-D[1] / d, D[0] / d, 0.0};
    const double v[3] = {-w * D[0] / d, -w * D[1] / d, e};
    for (int k = 0; k < 3; ++k) {
      rows[0][k] = c * h[k] - s * v[k];
      rows[1][k] = s * h[k] + c * v[k];
      rows[2][k] = -D[k] / len;
    }
    // Translation to the eye at V = D + F: the screen rows are
    // perpendicular to D and row Z meets it at -|D|, so only the part of
    // F needs computing; the centre of the box then lands on the line of
    // sight exactly.
    for (int r = 0; r < 3; ++r) rows[r][3] = -dot3(rows[r], focus);
    rows[2][3] += len;
  } else {
    // The eye straight above or below the focus: the screen axes follow
    // the up angle alone.
    const double fixed[3][3] = {{c, -s, 0.0}, {s, c, 0.0}, {0.0, 0.0, -1.0}};
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 3; ++k) rows[r][k] = fixed[r][k];
      rows[r][3] = -dot3(rows[r], view);
    }
  }

  // Perspective: W = t * depth; Z = t * (depth - front), divided by
  // 1 - front / back with a back plane, so that Z = W there. A back plane
  // at the front distance would leave no volume at all; it counts as none.
  double row_w[4];
  for (int k = 0; k < 4; ++k) row_w[k] = t * rows[2][k];
  const double k_back = back > front ? 1.0 - front / back : 1.0;
  for (int k = 0; k < 4; ++k) rows[2][k] = t * rows[2][k] / k_back;
  rows[2][3] -= t * front / k_back;

  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k) matrix[r][k] = static_cast<float>(rows[r][k]);
  for (int k = 0; k < 4; ++k) matrix[3][k] = static_cast<float>(row_w[k]);
}
