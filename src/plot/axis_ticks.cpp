// Ticks of an axis: the side signs, the linear and logarithmic ticks and
// the single tick line.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/records.h"
#include "draw/pen.h"
#include "plot/axis.h"
#include "plot/axisdraw.h"

namespace {

// Drawing direction of the next tick: 0 from its first point, 1 from its
// second. Successive ticks alternate, so a pen plotter travels little.
int irv = 0;

// Tick and decade indices beyond this mark values far outside the axis.
constexpr double kMaxIndex = 1.0e9;

// |v|, also for the most negative int.
int magnitude(int v) { return v == INT_MIN ? INT_MAX : std::abs(v); }

// A position along the axis, truncated toward zero and kept near the
// page.
int along(double v) {
  if (v > kPlotLimit) return static_cast<int>(kPlotLimit);
  if (v < -kPlotLimit) return static_cast<int>(-kPlotLimit);
  return static_cast<int>(std::trunc(v));
}

// Halves away from zero, kept near the page (an offset added to a start).
int rounded(double v) { return along(std::round(v)); }

// One tick across the axis at position pos along it, from start over the
// signed length len: vertical on an X axis, horizontal on a Y axis.
void tick(int axis, int pos, int start, int len) {
  const long long end = static_cast<long long>(start) + len;
  const int stop = static_cast<int>(end > INT_MAX ? INT_MAX : end < INT_MIN ? INT_MIN : end);
  if (axis == 1)
    rvline(pos, start, pos, stop);
  else
    rvline(start, pos, stop, pos);
}

// True when |v - nearest whole number| < 0.0001.
bool whole(double v) { return std::fabs(v - std::round(v)) < 0.0001; }

}  // namespace

void settic(int side, int tickpos) {
  VelIvray &v = g_ivray;
  int c = side == 0 ? 1 : -1;
  for (int *d : {&v.label_dist_x, &v.label_dist_y, &v.label_dist_z, &v.name_dist_x,
                 &v.name_dist_y, &v.name_dist_z})
    *d = c * magnitude(*d);
  if (tickpos == 1) c = -c;  // REVE: ticks on the other side
  v.tick_len_minor = c * magnitude(v.tick_len_minor);
  v.tick_len_major = c * magnitude(v.tick_len_major);
}

int tick_room(int ticks, int tick_pos) {
  if (ticks <= 0) return 0;
  if (tick_pos == 0) return g_ivray.tick_len_major;
  if (tick_pos == 2) return g_ivray.tick_len_major / 2;
  return 0;
}

int tick_start(int base, int len, int tick_pos) {
  return tick_pos == 2 ? clamp_to_int(static_cast<long long>(base) - len / 2) : base;
}

void rvline(int x1, int y1, int x2, int y2) {
  if (irv == 0)
    lineqq(x1, y1, x2, y2);
  else
    lineqq(x2, y2, x1, y1);
  irv = 1 - irv;
}

void rvline_reset() { irv = 0; }

int markx(float a, float e, float org, float step, int len, int minor, int major, int nticks,
          int nx, int ny, int scale, int tickpos, int axis) {
  int k = nticks;
  if (k <= 0) return 0;
  double s = step;
  // Decades on a logarithmic axis: major ticks at every decade and the
  // logarithms of 2..9 times each power of ten between them.
  bool decades = false;
  if (scale == 1 && k > 1) {
    const bool decade_step = g_ivray.log_ticks == 1 ? whole(s) && std::round(s) != 0.0
                                                    : std::fabs(std::fabs(s) - 1.0) < 0.0001;
    if (decade_step && whole(org)) {
      s = s > 0.0 ? 1.0 : -1.0;
      k = 1;
      decades = true;
    }
  }
  const double d = s / k;
  const double f = (static_cast<double>(len) - 1.0) / (static_cast<double>(e) - a);
  const double lo = -std::trunc((static_cast<double>(org) - a) / d + 0.0001);
  const double hi = std::trunc((static_cast<double>(e) - org) / d + 0.0001);
  if (hi < lo) return 0;  // the step points away from the end
  if (!(hi - lo <= kMaxAxisTicks && std::fabs(lo) <= kMaxIndex && std::fabs(hi) <= kMaxIndex) ||
      !std::isfinite(f))
    return 1;

  const int base = axis == 1 ? ny : nx;
  const int minor_start = tick_start(base, minor, tickpos);
  const int major_start = tick_start(base, major, tickpos);
  const double offset = (static_cast<double>(org) - a) * f;
  for (int i = static_cast<int>(lo); i <= static_cast<int>(hi); ++i) {
    const bool is_major = i % k == 0;
    const int pos = axis == 1 ? along(nx + 0.5 + offset + f * d * i)
                              : along(ny + 0.5 - offset - f * d * i);
    tick(axis, pos, is_major ? major_start : minor_start, is_major ? major : minor);
  }
  if (!decades) return 0;

  const double jlo = -std::trunc((static_cast<double>(org) - a) / s + 1.0001);
  const double jhi = std::trunc((static_cast<double>(e) - org) / s + 1.0001);
  if (!(std::fabs(jlo) <= kMaxIndex && std::fabs(jhi) <= kMaxIndex)) return 1;
  const double amin = std::fmin(a, e), amax = std::fmax(a, e);
  for (int j = static_cast<int>(jlo); j <= static_cast<int>(jhi); ++j) {
    for (int m = 2; m <= 9; ++m) {
      // log10(m * 10^(org + s j)), without forming the power.
      const double t = std::log10(static_cast<double>(m)) + (org + s * j);
      if (!(t >= amin && t <= amax)) continue;
      const long long step_pos = rounded((t - a) * f);
      const int pos = clamp_to_int(axis == 1 ? nx + step_pos : ny - step_pos);
      tick(axis, pos, minor_start, minor);
    }
  }
  return 0;
}
