// The virtual raster device at 4000 x 3000 pixels: random lines and boxes
// through the output dispatch, and writing the picture as a TIFF file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "core/records.h"
#include "devices/raster.h"
#include "output/dispatch.h"
#include "velkor.h"

namespace {

// Opens the memory-only raster device of 4000 x 3000 pixels.
void open_raster() {
  // The device and the window size are given before velini, so the run starts on the 4000 x 3000
  // raster that every benchmark in this file shares.
  metafl("VIRT");
  winsiz(4000, 3000);
  velini();
}

void close_raster() {
  g_ivray.msg_unit = 0;  // no end-of-run protocol between the timings
  velfin();
}

struct Segment {
  float x1, y1, x2, y2;
};

// The million segments come from a fixed seed, so every run draws the same lines, and the expected
// pixel count is worked out before the timed loop.
void BM_RandomLines(benchmark::State &state) {
  open_raster();
  const int n = 1000000;
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> x(0.0f, static_cast<float>(g_ivray.page_w));
  std::uniform_real_distribution<float> y(0.0f, static_cast<float>(g_ivray.page_h));
  std::vector<Segment> lines(n);
  for (Segment &s : lines) s = {x(rng), y(rng), x(rng), y(rng)};
  int64_t pixels = 0;
  for (const Segment &s : lines) {  // pixels per pass: the longer extent + 1
    const double ds = g_xvray.dev_scale;
    const double dx = std::abs(s.x2 - s.x1) * ds, dy = std::abs(s.y2 - s.y1) * ds;
    // A segment from (0, 0) to (10, 4) at a dev_scale of 1 gives dx = 10 and dy = 4, which counts
    // as 11 pixels; a fractional extent is cut towards zero first.
    pixels += static_cast<int64_t>(std::max(dx, dy)) + 1;
  }
  for (auto _ : state) {
    for (const Segment &s : lines) {
      // Code 3 starts a polyline at the first point and code 2 draws to the second, so each
      // segment is drawn on its own.
      xjdraw(s.x1, s.y1, 3);
      xjdraw(s.x2, s.y2, 2);
    }
    // Passing the result of qqvdata to DoNotOptimize keeps the compiler from treating the drawing
    // as work that has no use.
    benchmark::DoNotOptimize(qqvdata());
  }
  state.SetItemsProcessed(state.iterations() * pixels);  // pixels per second
  state.counters["lines"] = benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate);
  close_raster();
}
BENCHMARK(BM_RandomLines)->Unit(benchmark::kMillisecond);

void BM_RandomBoxes(benchmark::State &state) {
  open_raster();
  const int n = 100000;
  std::mt19937 rng(2);
  std::uniform_int_distribution<int> x(0, g_ivray.page_w), y(0, g_ivray.page_h), c(0, 255);
  struct Box {
    int x1, y1, x2, y2, c;
  };
  std::vector<Box> boxes(n);
  int64_t pixels = 0;
  const double ds = g_xvray.dev_scale;
  for (Box &b : boxes) {
    int x1 = x(rng), x2 = x(rng), y1 = y(rng), y2 = y(rng);
    // The corners are sorted so that both extents below are never negative.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    b = {x1, y1, x2, y2, c(rng)};
    // Each corner is rounded to a device pixel and the count includes both ends: at ds = 0.5, x1 =
    // 10 and x2 = 20 give pixels 5 and 10, so 6 columns.
    pixels += (static_cast<int64_t>(x2 * ds + 0.5) - static_cast<int64_t>(x1 * ds + 0.5) + 1) *
              (static_cast<int64_t>(y2 * ds + 0.5) - static_cast<int64_t>(y1 * ds + 0.5) + 1);
  }
  for (auto _ : state) {
    for (const Box &b : boxes) dbox(b.x1, b.y1, b.x2, b.y2, b.c);
    benchmark::DoNotOptimize(qqvdata());
  }
  state.SetItemsProcessed(state.iterations() * pixels);  // pixels per second
  state.counters["boxes"] = benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate);
  close_raster();
}
BENCHMARK(BM_RandomBoxes)->Unit(benchmark::kMillisecond);

void BM_WriteTiff(benchmark::State &state) {
  open_raster();
  for (int i = 0; i < 1000; ++i) {
    setclr(i % 256);
    xjdraw(static_cast<float>(i * 2), 0.0f, 3);
    xjdraw(static_cast<float>(g_ivray.page_w - i), static_cast<float>(g_ivray.page_h), 2);
  }
  char name[] = "/tmp/velkor-bench-XXXXXX";
  // Only the unique name is needed, so the descriptor is closed at once and rtiff writes the file
  // by name.
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  g_ivray.file_mode = 1;  // replace the file each time
  for (auto _ : state) rtiff(name);
  // The bytes counted per write are the 4000 x 3000 pixel count plus the fixed terms as given.
  state.SetBytesProcessed(state.iterations() * (4000LL * 3000LL + 146 + 6 * 3000 + 1536));
  std::remove(name);
  close_raster();
}
BENCHMARK(BM_WriteTiff)->Unit(benchmark::kMillisecond);

}  // namespace
