// Shared set-up of the contour tests: an axis system whose user
// coordinates are plot coordinates, grids of analytic fields, and the
// moves and draws of a contour run read back from the GKSKOR metafile.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "support/polylines.h"
#include "velkor.h"

namespace contest {

// X 500..1500 and Y 0..1000 on the axis rectangle from plot (500, 1600) to
// (1500, 600): the user point (x, y) is the plot point (x, 1600 - y).
inline void open_axes(bool log_x = false) {
  g_ivray.axis_pos_x = 500;
  g_ivray.axis_pos_y = 1600;
  g_ivray.axis_len_x = 1001;
  g_ivray.axis_len_y = 1001;
  g_ivray.grace_margin = 0;
  g_ivray.no_graf_axes = 1;
  g_ivray.axis_scale_x = log_x ? 1 : 0;
  if (log_x)
    graf(0.f, 2.f, 0.f, 1.f, 0.f, 1000.f, 0.f, 100.f);
  else
    graf(500.f, 1500.f, 500.f, 100.f, 0.f, 1000.f, 0.f, 100.f);
}

inline double plot_y(double y) { return 1600.0 - y; }

// A grid of nx by ny points with the value f(x, y) of point (i, j) at
// z[i * ny + j].
struct Grid {
  std::vector<float> x, y, z;
  int nx() const { return static_cast<int>(x.size()); }
  int ny() const { return static_cast<int>(y.size()); }
};

inline Grid make_grid(const std::vector<float> &x, const std::vector<float> &y,
                      const std::function<float(float, float)> &f) {
  Grid g{x, y, {}};
  for (float xv : x)
    for (float yv : y) g.z.push_back(f(xv, yv));
  return g;
}

// n + 1 equidistant values from a to b.
inline std::vector<float> steps(float a, float b, int n) {
  std::vector<float> v;
  for (int k = 0; k <= n; ++k) v.push_back(a + (b - a) * static_cast<float>(k) / static_cast<float>(n));
  return v;
}

// The polylines drawn by body in the axis system; what was printed
// meanwhile goes to *printed when given.
inline std::vector<veltest::Polyline> contour_lines(const std::function<void()> &body,
                                                    std::string *printed = nullptr,
                                                    bool log_x = false) {
  const auto ops = veltest::gks_vectors([&] {
    open_axes(log_x);
    veltest::StdoutCapture out;
    body();
    const std::string text = out.stop();
    if (printed) *printed = text;
    endgrf();
  });
  // The pen buffer is written in pieces of 100 points, each starting with a
  // move to the last point of the piece before: such pieces are one line.
  std::vector<veltest::Polyline> lines;
  for (const veltest::Polyline &l : veltest::polylines(ops)) {
    if (!lines.empty() && std::fabs(lines.back().back().x - l.front().x) < 1e-4 &&
        std::fabs(lines.back().back().y - l.front().y) < 1e-4 && lines.back().size() % 99 == 1)
      lines.back().insert(lines.back().end(), l.begin() + 1, l.end());
    else
      lines.push_back(l);
  }
  return lines;
}

inline size_t point_count(const std::vector<veltest::Polyline> &lines) {
  size_t n = 0;
  for (const auto &l : lines) n += l.size();
  return n;
}

}  // namespace contest
