// The affine transformation of plot coordinates that the pen pipeline
// applies to every line while it is in force. Each routine changes the
// matrix already in force, so the newest operation acts last.
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "velkor.h"

namespace {

// The smallest |determinant| of a transformation that is accepted: below
// it the picture collapses onto a line or a point, and the dash walk could
// no longer be limited to what is visible.
constexpr double kMinDet = 1e-12;

struct Matrix {
  float a11, a12, a13, a21, a22, a23;
};

// The matrix in force, or the identity when the transformation is off (so
// that the first routine after trfres starts from it).
Matrix current() {
  if (g_ivray.trf2d_init == 0) return {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
  const VelScales &t = g_scales;
  return {t.trf_a11, t.trf_a12, t.trf_a13, t.trf_a21, t.trf_a22, t.trf_a23};
}

// Puts a new matrix in force; a singular or non-finite one is refused
// with warning 38 and the old one stays.
void store(const Matrix &m) {
  const float all[6] = {m.a11, m.a12, m.a13, m.a21, m.a22, m.a23};
  for (float v : all) {
    if (!std::isfinite(v)) {
      warnin(38);
      return;
    }
  }
  const double det = static_cast<double>(m.a11) * m.a22 - static_cast<double>(m.a12) * m.a21;
  if (!(std::fabs(det) >= kMinDet)) {
    warnin(38);
    return;
  }
  VelScales &t = g_scales;
  t.trf_a11 = m.a11;
  t.trf_a12 = m.a12;
  t.trf_a13 = m.a13;
  t.trf_a21 = m.a21;
  t.trf_a22 = m.a22;
  t.trf_a23 = m.a23;
  g_ivray.trf2d_init = 1;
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
  Matrix m = current();
  m.a13 += static_cast<float>(nx);
  m.a23 += static_cast<float>(ny);
  store(m);
}

void trfscl(float xs, float ys) {
  chkini("trfscl");
  if (!std::isfinite(xs) || !std::isfinite(ys)) {
    warnin(2);
    return;
  }
  Matrix m = current();
  m.a11 *= xs;
  m.a12 *= xs;
  m.a13 *= xs;
  m.a21 *= ys;
  m.a22 *= ys;
  m.a23 *= ys;
  store(m);
}

void trfrot(float a, int nx, int ny) {
  chkini("trfrot");
  if (!std::isfinite(a)) {
    warnin(2);
    return;
  }
  Matrix m = current();
  // The centre P is a page point: the plot origin is added.
  const float px = static_cast<float>(static_cast<long long>(nx) + g_ivray.origin_x);
  const float py = static_cast<float>(static_cast<long long>(ny) + g_ivray.origin_y);
  const float r = a * 0.0174533f;
  const float s = std::sin(r);
  const float c = std::cos(r);
  m.a13 -= px;
  m.a23 -= py;
  const Matrix o = m;
  m.a11 = c * o.a11 + s * o.a21;
  m.a12 = c * o.a12 + s * o.a22;
  m.a13 = c * o.a13 + s * o.a23;
  m.a21 = c * o.a21 - s * o.a11;
  m.a22 = c * o.a22 - s * o.a12;
  m.a23 = c * o.a23 - s * o.a13;
  m.a13 += px;
  m.a23 += py;
  store(m);
}
