// contur hands the crossings of a traced line to the pen in runs and puts
// each run through the projection at once. What it draws must be what the
// pen draws point by point, as it does for concrv: the lines of conpts,
// drawn one by one with concrv, give the same moves and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "contour_support.h"
#include "core/records.h"
#include "core/simd.h"
#include "plot/map.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using contest::Grid;
using contest::make_grid;
using contest::steps;

namespace {

class ContourRuns : public veltest::VelkorTest {};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Waves in x and y: long closed lines and many lines cut by the border.
float waves(float x, float y) { return std::sin(x / 160.0f) * std::cos(y / 120.0f) + x / 4000.0f; }

// Every move and draw with all the digits the file holds.
std::string exact(const std::vector<veltest::GksOp> &ops) {
  std::string s;
  char line[80];
  for (const auto &op : ops) {
    std::snprintf(line, sizeof line, "%c %.17g %.17g\n", op.kind == veltest::GksOp::kMove ? 'M' : 'D',
                  op.x, op.y);
    s += line;
  }
  return s;
}

TEST_F(ContourRuns, SameDrawingAsPointByPoint) {
  struct Case {
    const char *name;
    std::function<void()> axes;
    Grid grid;
    float level;
  };
  Grid holes = make_grid(steps(500, 1500, 120), steps(0, 1000, 90), waves);
  // Crossings without a place on the page lift the pen; far ones are
  // limited to the plot range.
  holes.x[7] = kNaN;
  holes.x[30] = kInf;
  holes.x[31] = 1.0e30f;
  holes.y[50] = -kInf;
  holes.y[51] = kNaN;
  const Case cases[] = {
      {"linear axes", [] { contest::open_axes(); },
       make_grid(steps(500, 1500, 150), steps(0, 1000, 140), waves), 0.3f},
      {"numbers missing in the axes", [] { contest::open_axes(); }, holes, 0.0f},
      {"logarithmic X", [] { contest::open_axes(true); },
       make_grid(steps(1, 100, 200), steps(0, 1000, 150), [](float x, float y) { return waves(10 * x, y); }),
       -0.2f},
      {"dashed", [] { contest::open_axes(); dash(); },
       make_grid(steps(500, 1500, 150), steps(0, 1000, 140), waves), 0.5f},
      {"map", [] {
         g_ivray.no_graf_axes = 1;
         g_ivray.frame_thick = 0;
         projct("ORTH");
         grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
       },
       make_grid(steps(-180, 180, 240), steps(-90, 90, 120),
                 [](float lon, float lat) { return waves(lon * 8, lat * 8); }),
       0.1f},
      {"projected map", [] {
         g_ivray.no_graf_axes = 1;
         g_ivray.frame_thick = 0;
         projct("AITO");
         grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
       },
       make_grid(steps(-180, 180, 240), steps(-90, 90, 120),
                 [](float lon, float lat) { return waves(lon * 4, lat * 4); }),
       0.1f},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Grid &g = c.grid;
    const auto traced = veltest::gks_vectors([&] {
      c.axes();
      contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), c.level);
      endgrf();
    });
    int longest = 0;
    const auto by_point = veltest::gks_vectors([&] {
      c.axes();
      const int maxpts = 100000, maxlin = 2000;
      std::vector<float> xc(maxpts), yc(maxpts);
      std::vector<int> len(maxlin);
      int nlin = 0;
      conpts(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), c.level, xc.data(), yc.data(),
             maxpts, len.data(), maxlin, &nlin);
      int first = 0;
      for (int k = 0; k < nlin; ++k) {
        concrv(xc.data() + first, yc.data() + first, len[k], c.level);
        first += len[k];
        longest = std::max(longest, len[k]);
      }
      endgrf();
    });
    EXPECT_GT(longest, 300) << "a line of several runs";
    ASSERT_GT(traced.size(), 1000u);
    EXPECT_EQ(exact(traced), exact(by_point));
  }
}

// The run conversion against pos2pt point by point, bit for bit, on values
// without a place, far beyond the plot range and at its limit, for every
// length up to a few blocks of eight and at every offset in a block, with
// each register width; its count is the number of points with a place.
TEST_F(ContourRuns, RunConversionIsPos2ptBitForBit) {
  const float odd_values[] = {kNaN, kInf, -kInf, 1.0e30f, -1.0e30f, std::numeric_limits<float>::max(),
                              -std::numeric_limits<float>::denorm_min(), 0.0f, -0.0f, 750.0f, 1.0e6f,
                              -1.0e6f, 3.0e6f, 499.9f, 1500.1f, 1.0f, 1.0e-3f};
  const int nodd = static_cast<int>(std::size(odd_values));
  const auto bits = [](float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  // The conversion of one case, compared point by point.
  const auto check = [&](int n, int shift) {
    std::vector<float> x(n), y(n), px(n, -7.f), py(n, -7.f);
    for (int k = 0; k < n; ++k) {
      x[k] = odd_values[(k + shift) % nodd];
      y[k] = odd_values[(3 * k + 2 * shift + 1) % nodd];
    }
    const int placed = pos2pt_run(x.data(), y.data(), px.data(), py.data(), n);
    int want = 0;
    for (int k = 0; k < n; ++k) {
      float qx, qy;
      pos2pt(x[k], y[k], &qx, &qy);
      ASSERT_EQ(bits(px[k]), bits(qx)) << n << " " << shift << " " << k;
      ASSERT_EQ(bits(py[k]), bits(qy)) << n << " " << shift << " " << k;
      want += std::isfinite(qx) && std::isfinite(qy);
    }
    EXPECT_EQ(placed, want) << n << " " << shift;
  };
  for (const SimdLevel width : {kSimdNone, kSimdSse2, kSimdAvx2, kSimdAvx512}) {
    SCOPED_TRACE(width);
    qqsimdcap(width);
    if (qqsimd() != width) continue;  // a width this processor lacks
    for (bool log_x : {false, true}) {
      SCOPED_TRACE(log_x ? "logarithmic X" : "linear axes");
      veltest::gks_vectors([&] {
        contest::open_axes(log_x);
        for (int n = 0; n <= 21; ++n)
          for (int shift = 0; shift < nodd; ++shift) check(n, shift);
      });
    }
  }
}

}  // namespace
