// Areas: outlines and the shading pattern that fills them. A pattern is a
// code of four digits (angle, type, density, cross); 18 standard patterns
// are numbered.
#include "draw/area.h"

#include <cmath>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "velkor.h"

namespace {

// The codes of the standard patterns 0..17.
constexpr int kStandardPatterns[18] = {0,     45150, 150450, 135150, 45450, 45151,
                                       135210, 45451, 30140,  45211,  151,   45310,
                                       70470, 45311, 451,    45210,  100,   550};

}  // namespace

namespace {

// The four digits of pattern number n >= 0: a standard pattern 0..17, or
// a code angle * 1000 + type * 100 + density * 10 + cross.
struct PatternDigits {
  int angle, type, density, cross;
};

PatternDigits pattern_digits(int n) {
  const int code = n <= 17 ? kStandardPatterns[n] : n;
  return {code / 1000, code % 1000 / 100, code % 100 / 10, code % 2};
}

// Stores a pattern whose digits are in range, with its hatch geometry.
void store_pattern(const PatternDigits &p) {
  VelIvray &iv = g_ivray;
  iv.pat_angle = p.angle;
  iv.pat_type = p.type;
  iv.pat_density = p.density;
  iv.pat_cross = p.cross;
  g_cycles.cur_pattern = p.angle * 1000 + p.type * 100 + p.density * 10 + p.cross;
  // Hatch geometry: distance of the scan lines, lines per group and lines
  // left out after each group.
  switch (p.type) {
    case 1:
    case 5:
      g_xvray.hatch_step = 5.0f * static_cast<float>(p.density) + 1.9999f;
      iv.pat_lines = 1;
      iv.pat_step = 0;
      break;
    case 2:
      g_xvray.hatch_step = 20.0f;
      iv.pat_lines = 2;
      iv.pat_step = p.density;
      break;
    case 3:
      g_xvray.hatch_step = 15.0f;
      iv.pat_lines = 3;
      iv.pat_step = p.density;
      break;
    case 4:
      g_xvray.hatch_step = 1.0f;
      iv.pat_lines = 8;
      iv.pat_step = 5 * p.density + 4;
      break;
    default:
      break;  // the empty pattern keeps the geometry
  }
}

}  // namespace

void mypat(int angle, int type, int density, int cross) {
  chkini("mypat");
  // Each value is checked, so that every one out of range is reported.
  int bad = jqqval(angle, 0, 179);
  bad += jqqval(cross, 0, 1);
  bad += jqqval(type, 0, 5);
  bad += jqqval(density, 0, 9);
  if (bad != 0) return;
  store_pattern({angle, type, density, cross});
}

void shdpat(int n) {
  chkini("shdpat");
  if (n < 0) {
    warni1(2, n);
    return;
  }
  const PatternDigits p = pattern_digits(n);
  mypat(p.angle, p.type, p.density, p.cross);
  g_cycles.cur_pattern = n;
}

void qqshdp(int n) {
  if (n < 0 || n > 17) return;
  store_pattern(pattern_digits(n));
  g_cycles.cur_pattern = n;
}

void arealx(const float *x, const float *y, int n) {
  if (n < 1) return;
  strtqq(x[0], y[0]);
  for (int i = 1; i < n; ++i) connqq(x[i], y[i]);
  connqq(x[0], y[0]);
}

void qqarea(const float *x, const float *y, int n) {
  if (g_ivray.area_outline == 1) arealx(x, y, n);
  if (g_ivray.pat_type != 0) dareaf(x, y, n);
}

void areaf(const int *nx, const int *ny, int n) {
  if (jqqlev(1, 3, "areaf") != 0) return;
  if (n < 3) {
    warni1(2, n);
    return;
  }
  if (jqqptrs(nx, ny) != 0) return;
  std::vector<float> x, y;
  try {
    x.assign(nx, nx + n);
    y.assign(ny, ny + n);
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }
  qqarea(x.data(), y.data(), n);
}
