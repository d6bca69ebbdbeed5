// Shaded surfaces: surshd of a 300 x 300 matrix, SMOOTH through the
// z-buffer on a 1600 x 1200 raster held in memory, and FLAT (cells filled
// from the back to the front) to colour PostScript. The z-buffer's work
// grows with the pixels covered, the flat fill's with the cells.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/records.h"
#include "velkor.h"
#include "bench_support.h"

static void BM_surshd(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const bool raster = state.range(1) != 0;
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  std::vector<float> x(n), z(static_cast<size_t>(n) * n);
  for (int i = 0; i < n; ++i) x[i] = static_cast<float>(8.0 * i / (n - 1) - 4.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double a = x[i], b = x[j];
      z[static_cast<size_t>(i) * n + j] =
          static_cast<float>(std::sin(a) * std::cos(b) * std::exp(-(a * a + b * b) / 8.0));
    }
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.ps");
    metafl(raster ? "VIRT" : "PSCL");
    if (raster) winsiz(1600, 1200);
    velini();
    g_ivray.msg_unit = 0;
    g_ivray.no_graf_axes = 1;
    graf3d(-4.f, 4.f, -4.f, 2.f, -4.f, 4.f, -4.f, 2.f, -1.f, 1.f, -1.f, 0.5f);
    shdmod(raster ? "SMOOTH" : "FLAT", "SURFACE");
    state.ResumeTiming();
    surshd(x.data(), n, x.data(), n, z.data());
    endgrf();
    velfin();
  }
  state.counters["cells_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (n - 1) * (n - 1), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_surshd)
    ->ArgsProduct({{300}, {1, 0}})
    ->ArgNames({"n", "raster"})
    ->Unit(benchmark::kMillisecond);
