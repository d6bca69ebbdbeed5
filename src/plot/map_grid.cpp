// The map grid: parallels and meridians at fractions of the label steps.
#include <algorithm>
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "plot/axis.h"
#include "plot/map.h"
#include "velkor.h"

namespace {

// Most grid lines of one direction; a finer step draws nothing.
constexpr long long kMaxLines = 100000;

// Part of a step by which a value may pass an end of the range and still
// count as lying on it, as the ticks of the map axes allow: a decimal step
// held as a float lands the last label a hair beyond the range end.
constexpr double kEndSlack = 1.0e-4;

// The values first + k * step inside lo..hi: k = 0, 1, ... then -1, -2, ...
// A value within the slack beyond an end is drawn at that end.
template <typename Line>
void each_value(double first, double step, double lo, double hi, Line line) {
  if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(first) || !(lo <= hi)) return;
  if (!((hi - lo) / step <= kMaxLines) || !(std::fabs(first - lo) / step <= 1.0e9) ||
      !(std::fabs(first - hi) / step <= 1.0e9))
    return;
  const double slack = kEndSlack * step;
  const long long up = static_cast<long long>(std::floor((hi - first) / step + kEndSlack));
  for (long long k = 0; k <= up; ++k) {
    const double v = first + step * k;
    if (v >= lo - slack) line(std::clamp(v, lo, hi));
  }
  const long long down = static_cast<long long>(std::floor((first - lo) / step + kEndSlack));
  for (long long k = 1; k <= down; ++k) {
    const double v = first - step * k;
    if (v <= hi + slack) line(std::clamp(v, lo, hi));
  }
}

// A line from a to b at the fixed coordinate c: through every whole degree
// between them (pseudo-cylindrical and other whole-globe maps), or one map
// pen draw.
void grid_line(bool whole_degrees, bool parallel, double c, double a, double b) {
  const auto point = [&](double t, bool draw) {
    const float lon = static_cast<float>(parallel ? t : c);
    const float lat = static_cast<float>(parallel ? c : t);
    if (!draw)
      movemp(lon, lat);
    else if (whole_degrees)
      pjdraw(lon, lat);
    else
      drawmp(lon, lat);
  };
  point(a, false);
  if (whole_degrees) {
    const long long first = static_cast<long long>(std::floor(a)) + 1;
    for (long long d = first; static_cast<double>(d) < b; ++d) point(static_cast<double>(d), true);
  }
  point(b, true);
}

}  // namespace

void gridmp(int ixgrid, int iygrid) {
  if (jqqlev(2, 3, "gridmp") != 0) return;
  const VelXvray &v = g_xvray;
  // The whole globe belongs to the maps that project it, not to a plain
  // system drawn after one.
  const bool globe = map_projection() >= 10;
  const double west = globe ? -180.0 : v.ax_x_lo, east = globe ? 180.0 : v.ax_x_hi;
  const double south = globe ? -90.0 : v.ax_y_lo, north = globe ? 90.0 : v.ax_y_hi;
  sclpax(0);
  if (iygrid > 0) {
    each_value(v.ax_y_lab0, static_cast<double>(v.ax_y_step) / iygrid, south, north,
               [&](double lat) { grid_line(globe, true, lat, west, east); });
  }
  if (ixgrid > 0) {
    each_value(v.ax_x_lab0, static_cast<double>(v.ax_x_step) / ixgrid, west, east,
               [&](double lon) { grid_line(globe, false, lon, south, north); });
  }
  sclpax(1);
}
