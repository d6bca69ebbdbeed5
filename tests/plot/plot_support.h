// Shared by the tests of titles, grids, legends, bars and pies: a fixed axis
// system without axes and the comparison of two drawings.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

namespace veltest {

// X 0..10 on plot 500..1500, Y 0..10 on plot 1600..600: the user point
// (x, y) is the plot point (500 + 100 x, 1600 - 100 y). No axes drawn.
inline void open_plain_axes(float xa = 0.f, float xe = 10.f, float xstep = 2.f, float ya = 0.f,
                            float ye = 10.f, float ystep = 2.f) {
  g_ivray.axis_pos_x = 500;
  g_ivray.axis_pos_y = 1600;
  g_ivray.axis_len_x = 1001;
  g_ivray.axis_len_y = 1001;
  g_ivray.grace_margin = 0;
  g_ivray.no_graf_axes = 1;
  graf(xa, xe, xa, xstep, ya, ye, ya, ystep);
}

// The moves and draws of body run in the plain axis system.
inline std::vector<GksOp> in_axes(const std::function<void()> &body) {
  return gks_vectors([&] {
    open_plain_axes();
    body();
    endgrf();
  });
}

// Two drawings are the same path within tol plot units.
inline ::testing::AssertionResult same_ops(const std::vector<GksOp> &got,
                                           const std::vector<GksOp> &want, double tol = 1e-3) {
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < got.size(); ++i)
    same = got[i].kind == want[i].kind && std::fabs(got[i].x - want[i].x) <= tol &&
           std::fabs(got[i].y - want[i].y) <= tol;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\n  got:  " << describe(got)
                                       << "\n  want: " << describe(want);
}

// The drawn segments, each with its ends in ascending order and rounded to
// whole plot units, sorted: a drawing regardless of direction and order.
using Segment = std::array<long, 4>;
inline std::vector<Segment> segments(const std::vector<GksOp> &ops) {
  std::vector<Segment> v;
  for (size_t i = 1; i < ops.size(); ++i) {
    if (ops[i].kind != GksOp::kDraw) continue;
    Segment s{std::lround(ops[i - 1].x), std::lround(ops[i - 1].y), std::lround(ops[i].x),
              std::lround(ops[i].y)};
    if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1])) {
      std::swap(s[0], s[2]);
      std::swap(s[1], s[3]);
    }
    if (s[0] == s[2] && s[1] == s[3]) continue;
    v.push_back(s);
  }
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace veltest
