// The affine transformation of plot coordinates that the pen pipeline
// applies to every line while it is in force. Each routine changes the
// matrix already in force, so the newest operation acts last.
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "velkor.h"

namespace {

// Row 1 of the matrix (x' = a11 x + a12 y + a13) and row 2 (y').
struct Row {
  float &a1, &a2, &a3;
};

void scale_row(Row r, float f) {
  r.a1 *= f;
  r.a2 *= f;
  r.a3 *= f;
}

}  // namespace

void btrini() {
  if (g_ivray.trf2d_init != 0) return;
  VelScales &t = g_scales;
  t.trf_a11 = 1.0f;
  t.trf_a12 = 0.0f;
  t.trf_a13 = 0.0f;
  t.trf_a21 = 0.0f;
  t.trf_a22 = 1.0f;
  t.trf_a23 = 0.0f;
  g_ivray.trf2d_init = 1;
}

void trfres() { g_ivray.trf2d_init = 0; }

void trfshf(int nx, int ny) {
  chkini("trfshf");
  btrini();
  g_scales.trf_a13 += static_cast<float>(nx);
  g_scales.trf_a23 += static_cast<float>(ny);
}

void trfscl(float xs, float ys) {
  chkini("trfscl");
  btrini();
  VelScales &t = g_scales;
  scale_row({t.trf_a11, t.trf_a12, t.trf_a13}, xs);
  scale_row({t.trf_a21, t.trf_a22, t.trf_a23}, ys);
}

void trfrot(float a, int nx, int ny) {
  chkini("trfrot");
  btrini();
  VelScales &t = g_scales;
  // The centre P is a page point: the plot origin is added.
  const float px = static_cast<float>(static_cast<long long>(nx) + g_ivray.origin_x);
  const float py = static_cast<float>(static_cast<long long>(ny) + g_ivray.origin_y);
  const float r = a * 0.0174533f;
  const float s = std::sin(r);
  const float c = std::cos(r);
  t.trf_a13 -= px;
  t.trf_a23 -= py;
  const float r11 = t.trf_a11, r12 = t.trf_a12, r13 = t.trf_a13;
  const float r21 = t.trf_a21, r22 = t.trf_a22, r23 = t.trf_a23;
  t.trf_a11 = c * r11 + s * r21;
  t.trf_a12 = c * r12 + s * r22;
  t.trf_a13 = c * r13 + s * r23;
  t.trf_a21 = c * r21 - s * r11;
  t.trf_a22 = c * r22 - s * r12;
  t.trf_a23 = c * r23 - s * r13;
  t.trf_a13 += px;
  t.trf_a23 += py;
}
