// Points made in place in the pen's buffer (xdraw_room, xdraw_fill), which
// takes many flushes' worth at once, give the files of the same points
// passed to xdraw one at a time: on CGM (whose output takes the flushes as
// runs of polylines), PostScript and GKSKOR (point by point), with the
// line inside the clipping area, leaving it, through a point that is no
// number, wide, and clipped by a circle, at every register width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/simd.h"
#include "draw/pen.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

namespace {

using veltest::StdoutCapture;
using veltest::VelkorTest;

struct Target {
  const char *device, *file;
};
constexpr Target kTargets[] = {{"CGM", "velkor.cgm"}, {"POST", "velkor.psc"}, {"GKSK", "velkor.met"}};

// A wave over the page with fine steps.
void wave(std::vector<float> &x, std::vector<float> &y, int n) {
  for (int i = 0; i < n; ++i) {
    x.push_back(200.0f + 0.6f * static_cast<float>(i));
    y.push_back(1000.0f + 700.0f * std::sin(0.013f * static_cast<float>(i)) + 0.25f * static_cast<float>(i % 5));
  }
}

struct Case {
  const char *name;
  std::function<void(std::vector<float> &, std::vector<float> &)> points;
  std::function<void()> setup;  // after velini
};

const Case kCases[] = {
    {"inside", [](auto &x, auto &y) { wave(x, y, 4000); }, [] {}},
    // Out of the window just before, at and after the ends of the first
    // flushes, and far on.
    {"leaving",
     [](auto &x, auto &y) {
       wave(x, y, 4000);
       for (int i : {150, 1583, 1584, 1585, 3000}) y[static_cast<size_t>(i)] = -40.0f;
     },
     [] {}},
    // The first point out of the window ends a flush (the tenth).
    {"leaving_at_an_end",
     [](auto &x, auto &y) {
       wave(x, y, 4000);
       y[990] = -40.0f;
     },
     [] {}},
    {"not_a_number",
     [](auto &x, auto &y) {
       wave(x, y, 4000);
       x[700] = veltest::kNaN;
     },
     [] {}},
    {"window", [](auto &x, auto &y) { wave(x, y, 4000); }, [] { veltest::set_clpwin(600, 500, 900, 1000); }},
    {"wide", [](auto &x, auto &y) { wave(x, y, 1500); }, [] { linwid(5); }},
    {"circle",
     [](auto &x, auto &y) { wave(x, y, 4000); },
     [] {
       g_ivray.clip_circle = 1;
       g_xvray.clip_cx = 1300.0;
       g_xvray.clip_cy = 1000.0;
       g_xvray.clip_r = 800.0;
     }},
};

// The points of a case drawn after a move and `before` single draws: one at
// a time (chunk 0) or written in place chunk points at a time.
std::string draw(const Target &t, const Case &c, int before, int chunk) {
  std::vector<float> x, y;
  c.points(x, y);
  const int n = static_cast<int>(x.size());
  std::remove(t.file);
  metafl(t.device);
  StdoutCapture quiet;
  velini();
  c.setup();
  xmove(x[0], y[0]);
  int i = 1;
  for (; i <= before; ++i) xdraw(x[i], y[i]);
  while (i < n) {
    if (chunk == 0) {
      xdraw(x[i], y[i]);
      ++i;
      continue;
    }
    float *bx = nullptr, *by = nullptr;
    const int room = xdraw_room(&bx, &by);
    EXPECT_GT(room, 1000) << "the buffer takes one flush's worth only";
    if (room <= 0) break;
    const int k = std::min({room, chunk, n - i});
    std::copy(x.begin() + i, x.begin() + i + k, bx);
    std::copy(y.begin() + i, y.begin() + i + k, by);
    xdraw_fill(k);
    i += k;
  }
  velfin();
  quiet.stop();
  std::string file = veltest::read_file(t.file);
  // The creation date of a PostScript file differs from run to run.
  const size_t at = file.find("%%CreationDate:");
  if (at != std::string::npos) file.erase(at, file.find('\n', at) - at);
  return file;
}

class PenBulk : public VelkorTest {};

TEST_F(PenBulk, SameFilesAsOnePointAtATime) {
  for (const Target &t : kTargets) {
    for (const Case &c : kCases) {
      for (const int before : {0, 37}) {
        const std::string one = draw(t, c, before, 0);
        EXPECT_GT(one.size(), 3000u) << t.device << " " << c.name << " draws nothing";
        for (const SimdLevel level : {kSimdNone, kSimdSse2, kSimdAvx2, kSimdAvx512}) {
          qqsimdcap(level);
          if (qqsimd() != level) continue;  // a width this processor lacks
          for (const int chunk : {1, 7, 99, 197, 250, 1584, 5000}) {
            EXPECT_TRUE(draw(t, c, before, chunk) == one) << t.device << " " << c.name << ", " << before
                                                          << " before, chunks of " << chunk << ", level " << level;
          }
        }
        qqsimdcap(kSimdAvx512);
      }
    }
  }
}

}  // namespace
