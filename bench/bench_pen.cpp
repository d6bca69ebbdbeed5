// The pen pipeline: one long polyline, half of it outside the clipping
// window, through buffer, clipping, outlines and the GKSKOR writer. The rate
// must not fall with the length of the polyline.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/records.h"
#include "draw/pen.h"
#include "velkor.h"
#include "bench_support.h"

static void BM_pen_polyline(benchmark::State &state) {
  const int points = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.met");
    velini();
    g_ivray.msg_unit = 0;
    g_ivray.clip_x2 = g_ivray.page_w / 2;  // the right half of the page is outside
    g_ivray.line_width = width;
    g_ivray.line_join = 0;  // mitred joins, the costliest
    state.ResumeTiming();
    xmove(0.0f, 1000.0f);
    for (int i = 1; i < points; ++i) {
      // A zig-zag across the whole page width.
      const float x = static_cast<float>((i * 37) % 2970);
      const float y = static_cast<float>(300 + (i * 53) % 1500);
      xdraw(x, y);
    }
    velfin();
  }
  state.SetItemsProcessed(state.iterations() * points);
  state.counters["points_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * points, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_pen_polyline)
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 10}})
    ->ArgNames({"points", "width"})
    ->Unit(benchmark::kMillisecond);
