// 3-D triangles and lines into the z-buffer: each point is tested against
// the box or the view volume, projected onto the page and then taken
// through the pen's own stages (plot origin, affine transformation) and the
// device's pixel rounding, so that the z-buffer's pixels fall where the
// lines of the same picture fall.
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "devices/devtable.h"
#include "devices/zbuffer.h"
#include "draw/pen.h"
#include "plot/axis3d.h"
#include "plot/shade3d.h"
#include "velkor.h"

namespace {

// Pixel position and depth of a box point; false when it is outside.
bool to_pixel(float x, float y, float z, int &px, int &py, float &depth) {
  const VelIvray &iv = g_ivray;
  if (iv.clip3d_mode == 0) {
    int ix, iy, iz;
    if (chkvl3(x, y, z, ix, iy, iz) != 0) return false;
  }
  double X, Y, Z, W;
  qqgsc3(x, y, z, X, Y, Z, W);
  if (iv.clip3d_mode == 1 && qqcsc3(X, Y, Z, W) != 0) return false;
  float fx, fy;
  if (!qqpl3d(X, Y, W, fx, fy)) return false;
  const double d = Z / W;
  if (!std::isfinite(d)) return false;
  fx += static_cast<float>(iv.origin_x);
  fy += static_cast<float>(iv.origin_y);
  if (iv.trf2d_init == 1) btrf01(fx, fy);
  const DevPoint p = dev_pixel_point(fx, fy, kDevPixelMax);
  px = p.x;
  py = p.y;
  depth = static_cast<float>(d);
  return true;
}

// The checks of zbflin and zbftri: 0 when the z-buffer may be drawn into.
int zcheck(const char *name) {
  if (jqqlev(3, 3, name) != 0) return 1;
  if (g_ivray.graf3d_active != 1) {
    warnin(35);
    return 1;
  }
  if (g_ivray.zbuf_active != 1) {
    qqserr("no initialization of z-buffer");
    warnin(101);
    return 1;
  }
  return 0;
}

}  // namespace

void qqtr3d(const float *x, const float *y, const float *z, const int *ic) {
  int px[3], py[3];
  float d[3];
  for (int k = 0; k < 3; ++k)
    if (!to_pixel(x[k], y[k], z[k], px[k], py[k], d[k])) return;
  // In mesh-only mode surfaces only hide: depths, no pixels.
  int mode = g_ivray.surf_mesh == 2 ? 0 : g_ivray.device;
  qqztri(px, py, ic, d, &mode);
}

void qqln3d(float x1, float y1, float z1, float x2, float y2, float z2, int ic) {
  int px[2], py[2];
  float d[2];
  if (!to_pixel(x1, y1, z1, px[0], py[0], d[0])) return;
  if (!to_pixel(x2, y2, z2, px[1], py[1], d[1])) return;
  int device = g_ivray.device;
  qqzlin(px, py, &ic, d, &device);
}

void zbflin(float x1, float y1, float z1, float x2, float y2, float z2) {
  if (zcheck("zbflin") != 0) return;
  float a[3], b[3];
  pos3pt(x1, y1, z1, &a[0], &a[1], &a[2]);
  pos3pt(x2, y2, z2, &b[0], &b[1], &b[2]);
  qqln3d(a[0], a[1], a[2], b[0], b[1], b[2], g_ivray.cur_color);
}

void zbftri(const float *x, const float *y, const float *z, const int *ic) {
  if (zcheck("zbftri") != 0) return;
  if (!x || !y || !z || !ic) {
    warnin(2);
    return;
  }
  float bx[3], by[3], bz[3];
  for (int k = 0; k < 3; ++k) pos3pt(x[k], y[k], z[k], &bx[k], &by[k], &bz[k]);
  qqtr3d(bx, by, bz, ic);
}
