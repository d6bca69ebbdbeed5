// Annular sectors filled in one colour: by the device where its table has a
// sector entry (PostScript, Kyocera), as a solid polygon elsewhere.
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "core/checks.h"
#include "output/dispatch.h"
#include "output/polyfill.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/fill.h"
#include "draw/shapes.h"
#include "velkor.h"

namespace {

constexpr int kMaxPoints = 800;

// Points of an arc around (cx, cy) with radius r from angle a to angle e
// (degrees, either direction) in steps of one degree, the last exactly at e.
void arc_points(double cx, double cy, double r, double a, double e, std::vector<float> &x,
                std::vector<float> &y) {
  const double dir = e >= a ? 1.0 : -1.0;
  const int steps = static_cast<int>(std::fabs(e - a));  // at most 360
  for (int i = 0; i <= steps; ++i) {
    const double t = (a + dir * i) * 0.017453292519943295;
    x.push_back(static_cast<float>(cx + r * std::cos(t)));
    y.push_back(static_cast<float>(cy - r * std::sin(t)));
  }
  if (static_cast<double>(steps) < std::fabs(e - a)) {
    const double t = e * 0.017453292519943295;
    x.push_back(static_cast<float>(cx + r * std::cos(t)));
    y.push_back(static_cast<float>(cy - r * std::sin(t)));
  }
}

}  // namespace

void sector(int nx, int ny, int nr1, int nr2, float alpha, float beta, int ncol) {
  if (jqqlev(1, 3, "sector") != 0) return;
  qqsect(nx, ny, nr1, nr2, alpha, beta, ncol);
}

void qqsect(int nx, int ny, int nr1, int nr2, float alpha, float beta, int ncol) {
  bool stop = false;
  if (nr2 <= 0) {
    warni1(51, nr2);
    stop = true;
  }
  if (nr1 < 0) {
    warni1(1, nr1);
    stop = true;
  }
  if (stop) return;
  // An infinite angle has no place on the circle (and would make the arc's
  // step count NaN); a NaN one fails the span check below.
  if (std::isinf(alpha) || std::isinf(beta)) {
    warnin(2);
    return;
  }
  const double span = static_cast<double>(beta) - alpha;
  if (!(span >= g_xvray.eps)) {
    warnin(8);
    return;
  }
  if (nr2 < nr1) {
    warnin(7);
    return;
  }
  if (dsectr(nx, ny, nr1, nr2, alpha, beta, ncol)) return;
  double start = alpha;
  double end = span > 360.0 ? start + 360.0 : beta;
  // A start angle so large that a turn is lost in its precision is taken
  // within one turn, as on PostScript: a span beyond a turn is still the
  // full ring.
  if (!(std::fabs(start) < 1e9)) {
    start = std::fmod(start, 360.0);
    end = start + std::fmin(span, 360.0);
  }
  const double cx = static_cast<double>(nx) + g_ivray.origin_x;
  const double cy = static_cast<double>(ny) + g_ivray.origin_y;
  std::vector<float> x, y;
  try {
    x.reserve(kMaxPoints);
    y.reserve(kMaxPoints);
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }
  arc_points(cx, cy, nr2, start, end, x, y);
  if (nr1 > 0) {
    arc_points(cx, cy, nr1, end, start, x, y);
  } else {
    x.push_back(static_cast<float>(cx));
    y.push_back(static_cast<float>(cy));
  }
  const int before = g_ivray.cur_color;
  // A colour outside the table is refused as setclr refuses it (warning 2
  // naming setclr); the sector is then filled in the current colour.
  if (ncol >= 0 && ncol <= 255)
    qqcolr(ncol);
  else
    setclr(ncol);
  qqfsol(x.data(), y.data(), static_cast<int>(x.size()), 2.0f, 10);
  qqcolr(before);
}
