// Mesh surfaces with hidden lines: surmat of a 500 x 500 matrix (every
// grid line, no interpolated lines) through the floating horizon, to
// PostScript and to the raster device held in memory. The work grows with
// the number of rasterised points, not with the length of what was drawn
// before.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/records.h"
#include "velkor.h"
#include "bench_support.h"

static void BM_surmat_hidden(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const bool raster = state.range(1) != 0;
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  std::vector<float> z(static_cast<size_t>(n) * n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double x = 8.0 * i / (n - 1) - 4.0, y = 8.0 * j / (n - 1) - 4.0;
      z[static_cast<size_t>(i) * n + j] =
          static_cast<float>(std::sin(x) * std::cos(y) * std::exp(-(x * x + y * y) / 8.0));
    }
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.psc");
    metafl(raster ? "VIRT" : "PSCL");
    velini();
    g_ivray.msg_unit = 0;
    g_ivray.no_graf_axes = 1;
    graf3d(-4.f, 4.f, -4.f, 2.f, -4.f, 4.f, -4.f, 2.f, -1.f, 1.f, -1.f, 0.5f);
    state.ResumeTiming();
    surmat(z.data(), n, n, 1, 1);
    endgrf();
    velfin();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(n) * n);
  state.counters["nodes_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n * n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_surmat_hidden)
    ->ArgsProduct({{500}, {0, 1}})
    ->ArgNames({"n", "raster"})
    ->Unit(benchmark::kMillisecond);
