// Rectangular frames around axis systems, texts, legends and boxes.
#include <cmath>

#include "core/records.h"
#include "core/util.h"
#include "draw/frame.h"
#include "draw/pen.h"

void dframe(int nx, int ny, int w, int h, int thick, float a) {
  const double x0 = static_cast<double>(nx) + g_ivray.origin_x;
  const double y0 = static_cast<double>(ny) + g_ivray.origin_y;
  const bool turned = std::fabs(a) > 0.001f;
  const double rad = qqang1(a);
  const double ca = std::cos(rad), sa = std::sin(rad);

  const long long count = thick < 0 ? -static_cast<long long>(thick) : thick;
  for (long long i = 0; i < count; ++i) {
    const double d = thick > 0 ? static_cast<double>(i) : -static_cast<double>(i);
    // Corners relative to (x0, y0), closed back to the first.
    const double u[5] = {-d, w + d - 1.0, w + d - 1.0, -d, -d};
    const double v[5] = {-d, -d, h + d - 1.0, h + d - 1.0, -d};
    for (int k = 0; k < 5; ++k) {
      double pu = u[k], pv = v[k];
      if (turned) {
        pu = u[k] * ca + v[k] * sa;
        pv = -u[k] * sa + v[k] * ca;
      }
      const float px = static_cast<float>(x0 + pu);
      const float py = static_cast<float>(y0 + pv);
      if (k == 0) {
        xmove(px, py);
      } else {
        xdraw(px, py);
      }
    }
  }
}
