// contur hands the crossings of a traced line to the pen in runs and puts
// each run through the projection at once. What it draws must be what the
// pen draws point by point, as it does for concrv: the lines of conpts,
// drawn one by one with concrv, give the same moves and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "contour_support.h"
#include "core/records.h"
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

}  // namespace
