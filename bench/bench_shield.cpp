// Shielding: 10^5 segments across the page against 100 regions of every
// kind (rectangles, turned rectangles, circles, ellipses, pies, polygons),
// through the pen pipeline into the GKSKOR writer.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/records.h"
#include "draw/pen.h"
#include "velkor.h"
#include "bench_support.h"

namespace {

// 100 regions spread over a 10 x 10 grid of the page.
void define_regions() {
  for (int i = 0; i < 100; ++i) {
    const int cx = 150 + (i % 10) * 280, cy = 120 + (i / 10) * 200;
    switch (i % 6) {
      case 0: shlrec(cx - 60, cy - 40, 120, 80); break;
      case 1: shlrct(cx - 50, cy - 30, 100, 60, 30.0f); break;
      case 2: shlcir(cx, cy, 60); break;
      case 3: shlell(cx, cy, 80, 40, 20.0f); break;
      case 4: shlpie(cx, cy, 70, 30.0f, 250.0f); break;
      default: {
        const int x[] = {cx - 60, cx, cx + 60, cx + 40, cx - 40};
        const int y[] = {cy, cy - 60, cy, cy + 50, cy + 50};
        shlpol(x, y, 5);
      }
    }
  }
}

}  // namespace

static void BM_shield_segments(benchmark::State &state) {
  const int segments = static_cast<int>(state.range(0));
  const bool shielded = state.range(1) != 0;
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  int regions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.met");
    velini();
    g_ivray.msg_unit = 0;
    frame(0);
    if (shielded) define_regions();
    regions = shlind();
    state.ResumeTiming();
    // Segments of about 300 units in every direction over the whole page.
    unsigned s = 12345u;
    for (int i = 0; i < segments; ++i) {
      s = s * 1103515245u + 12345u;
      const float x = static_cast<float>((s >> 8) % 2900u);
      s = s * 1103515245u + 12345u;
      const float y = static_cast<float>((s >> 8) % 2050u);
      xmove(x, y);
      xdraw(x + static_cast<float>(static_cast<int>(i % 7) * 50 - 150),
            y + static_cast<float>(static_cast<int>(i % 5) * 60 - 120));
    }
    velfin();
  }
  state.counters["regions"] = regions;
  state.counters["segments_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * segments, benchmark::Counter::kIsRate);
}
// Without regions for comparison: the same segments straight to the writer.
BENCHMARK(BM_shield_segments)
    ->ArgsProduct({{100000}, {0, 100}})
    ->ArgNames({"segments", "regions"})
    ->Unit(benchmark::kMillisecond);
