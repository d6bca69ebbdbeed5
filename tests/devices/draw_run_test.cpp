// The run entries of a device (draw_run, draw_strokes) give the same output
// as the same moves and draws passed one at a time to its point entry: CGM,
// PostScript (strokes) and the virtual raster, on both page orientations, with points that need
// clamping, rounding ties, values that are no number, runs longer than the
// devices' blocks, and a second page that continues the line after a colour
// change, at every register width of the bulk loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/simd.h"
#include "devices/devtable.h"
#include "devices/raster.h"
#include "support/fixture.h"
#include "velkor.h"

namespace {

using veltest::StdoutCapture;
using veltest::VelkorTest;

// Plot points that take every branch of the scaling and clamping.
void awkward_points(std::vector<float> &x, std::vector<float> &y) {
  const float nan = std::nanf(""), inf = INFINITY;
  const float special[][2] = {
      {100.f, 200.f},   {nan, 300.f},       {400.f, nan},    {inf, 10.f},     {-inf, -inf},
      {-5.f, -7.f},     {1e9f, 1e9f},       {-1e9f, 2e9f},   {2969.f, 2099.f}, {0.f, 0.f},
      {1484.5f, 1049.5f}, {0.25f, 0.75f},   {3.e38f, -3.e38f}, {1e6f, -1e6f}, {20000.f, 15.f},
      {-20000.f, 2000.f}, {1500.f, 2500.f}, {1500.f, -400.f}, {1234.5f, 987.5f}, {700.f, 700.f},
  };
  for (const auto &p : special) {
    x.push_back(p[0]);
    y.push_back(p[1]);
  }
  // Fine fractions, whose device values fall on and beside the halves where
  // rounding turns, and a sweep across the far limit of the VDC range.
  for (int i = 0; i < 128; ++i) {
    x.push_back(100.f + static_cast<float>(i) / 64.f);
    y.push_back(900.f - static_cast<float>(i) / 128.f);
  }
  for (int i = 0; i < 40; ++i) {
    x.push_back(32760.f + 0.37f * static_cast<float>(i));
    y.push_back(-10.f + 0.37f * static_cast<float>(i));
  }
  // A long wave inside the page, in steps of a fraction of a unit.
  for (int i = 0; i < 700; ++i) {
    x.push_back(300.f + 3.25f * static_cast<float>(i));
    y.push_back(1000.f + 600.f * std::sin(0.05f * static_cast<float>(i)) + 0.5f * static_cast<float>(i % 3));
  }
}

struct Output {
  std::string file;
  std::vector<unsigned char> picture;
};

// One run of the device: a move and the draws, one at a time or as runs of
// the given length, on two pages.
Output draw_on(const char *device, const char *orientation, int run) {
  std::vector<float> x, y;
  awkward_points(x, y);
  std::remove("velkor.cgm");
  metafl(device);
  pagmod(orientation);
  StdoutCapture quiet;
  velini();
  Output out;
  for (int page = 0; page < 2; ++page) {
    if (page == 1) newpag();
    setclr(40 + page);
    const DeviceEntries &dev = qqdev();
    EXPECT_NE(dev.draw_run, nullptr);
    // The second page goes on from the last point written, without a move,
    // and its draws end where a CGM element is full.
    if (page == 0) dev.point(x[0], y[0], 3);
    const int n = page == 0 ? static_cast<int>(x.size()) : 1 + 49 * 14;
    for (int i = 1; i < n; i += run) {
      const int k = n - i < run ? n - i : run;
      if (run == 1) {
        dev.point(x[i], y[i], 2);
      } else {
        dev.draw_run(x.data() + i, y.data() + i, k);
      }
    }
  }
  if (const unsigned char *p = qqvdata()) {
    int w = 0, h = 0;
    qqvsiz(&w, &h);
    out.picture.assign(p, p + static_cast<size_t>(qqvrowlen()) * static_cast<size_t>(h));
  }
  velfin();
  quiet.stop();
  out.file = veltest::read_file("velkor.cgm");
  return out;
}

class DrawRun : public VelkorTest {};

TEST_F(DrawRun, SameOutputAsOnePointAtATime) {
  for (const char *device : {"CGM", "VIRT"}) {
    for (const char *orientation : {"LAND", "PORT"}) {
      const Output one = draw_on(device, orientation, 1);
      const size_t lit = std::count(one.picture.begin(), one.picture.end(), 41);
      EXPECT_TRUE(one.file.size() > 4000 || lit > 1000) << device << " draws nothing";
      // Runs that end in every tail of the wide steps and cross the
      // devices' blocks, at every register width.
      for (const SimdLevel level : {kSimdNone, kSimdSse2, kSimdAvx2, kSimdAvx512}) {
        qqsimdcap(level);
        if (qqsimd() != level) continue;  // a width this processor lacks
        for (int run : {5, 6, 7, 8, 15, 99, 129, 1000}) {
          const Output many = draw_on(device, orientation, run);
          EXPECT_TRUE(many.file == one.file) << device << " " << orientation << ", runs of " << run << ", level " << level;
          EXPECT_TRUE(many.picture == one.picture) << device << " " << orientation << ", runs of " << run << ", level " << level;
        }
      }
      qqsimdcap(kSimdAvx512);
    }
  }
}

// A device with a strokes entry and the file it writes.
struct StrokesDevice {
  const char *keyword, *file;
};

// The file without its creation date, which may differ between two runs.
std::string without_date(std::string text) {
  const size_t at = text.find("%%CreationDate:");
  if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
  return text;
}

// The polylines of the strokes entry, given at once or as a move and
// draws each: first a move and `held` draws one at a time, then count
// polylines of step + 1 points; on the second page (after a colour change,
// with nothing held) the same again from a later point.
std::string strokes_on(const StrokesDevice &device, const char *orientation, int step, int held, bool at_once) {
  std::vector<float> x, y;
  for (int k = 0; k < 3; ++k) awkward_points(x, y);
  const int n = static_cast<int>(x.size());
  std::remove(device.file);
  metafl(device.keyword);
  pagmod(orientation);
  StdoutCapture quiet;
  velini();
  for (int page = 0; page < 2; ++page) {
    if (page == 1) newpag();
    setclr(40 + page);
    const DeviceEntries &dev = qqdev();
    EXPECT_NE(dev.draw_strokes, nullptr);
    int at = page;
    if (page == 0) {
      dev.point(x[0], y[0], 3);
      for (at = 1; at <= held; ++at) dev.point(x[at], y[at], 2);
    }
    const int count = (n - 1 - at) / step;
    if (at_once) {
      dev.draw_strokes(x.data() + at, y.data() + at, count, step);
    } else {
      for (int k = 0; k < count; ++k) {
        const int first = at + k * step;
        dev.point(x[first], y[first], 3);
        for (int i = first + 1; i <= first + step; ++i) dev.point(x[i], y[i], 2);
      }
    }
  }
  velfin();
  quiet.stop();
  return without_date(veltest::read_file(device.file));
}

TEST_F(DrawRun, StrokesSameAsMovesAndDraws) {
  // CGM's elements and PostScript's paths of 50 points and its blocks of
  // 400 (1600 points for CGM).
  for (const StrokesDevice device : {StrokesDevice{"CGM", "velkor.cgm"}, StrokesDevice{"POST", "velkor.psc"}}) {
    for (const char *orientation : {"LAND", "PORT"}) {
      // Polylines shorter and longer than an element or path and than the
      // entry's blocks, started with nothing, some and all but one of an
      // element's points held.
      for (const int step : {1, 2, 48, 49, 50, 99, 100, 341, 398, 399, 400, 1100, 1700}) {
        for (const int held : {0, 30, 48}) {
          const std::string one = strokes_on(device, orientation, step, held, false);
          EXPECT_GT(one.size(), 10000u);
          for (const SimdLevel level : {kSimdNone, kSimdSse2, kSimdAvx2, kSimdAvx512}) {
            qqsimdcap(level);
            if (qqsimd() != level) continue;
            EXPECT_TRUE(strokes_on(device, orientation, step, held, true) == one)
                << device.keyword << " " << orientation << ", step " << step << ", held " << held << ", level "
                << level;
          }
          qqsimdcap(kSimdAvx512);
        }
      }
    }
  }
}

}  // namespace
