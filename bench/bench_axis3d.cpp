// The 3-D pen: a long polyline of box points, part of it outside the box,
// projected, clipped at the box (WORL) or at the view volume (EYE) and
// written through the pen pipeline. The rate must not fall with the length
// of the polyline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "core/records.h"
#include "velkor.h"
#include "bench_support.h"

static void BM_conn3d(benchmark::State &state) {
  const int points = static_cast<int>(state.range(0));
  const bool eye = state.range(1) != 0;
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.met");
    velini();
    g_ivray.msg_unit = 0;
    g_ivray.no_graf_axes = 1;
    if (eye) clip3d("EYE");
    graf3d(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f);
    state.ResumeTiming();
    strt3d(0.f, 0.f, 0.f);
    for (int i = 1; i < points; ++i) {
      // A spiral whose radius swings out of the box and back.
      const float t = static_cast<float>(i) * 0.01f;
      const float r = 1.3f * std::fabs(std::sin(t * 0.05f));
      conn3d(r * std::cos(t), r * std::sin(t), std::sin(t * 0.3f) * 1.2f);
    }
    endgrf();
    velfin();
  }
  state.SetItemsProcessed(state.iterations() * points);
  state.counters["points_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * points, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_conn3d)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"points", "eye"})
    ->Unit(benchmark::kMillisecond);
