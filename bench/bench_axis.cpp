// User-to-plot conversion of whole arrays: trfrel on linear and logarithmic
// axes, 10^6 points per run.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/records.h"
#include "velkor.h"

namespace {

// The scaling of graf(0, 10, 0, 2, 0, 5, 0, 1) on the default page, set
// directly so that no run of the library is needed.
void set_axes(int log_x) {
  g_ivray.axis_scale_x = log_x;
  g_ivray.axis_scale_y = 0;
  g_xvray.ax_x_lo = log_x ? -1.0f : 0.0f;
  g_xvray.ax_x_fac = log_x ? 1979.0f / 4.0f : 197.9f;
  g_xvray.ax_x_org = 494.0f;
  g_xvray.ax_y_lo = 0.0f;
  g_xvray.ax_y_fac = 279.8f;
  g_xvray.ax_y_org = 1799.0f;
}

void BM_trfrel(benchmark::State &state) {
  constexpr int kPoints = 1000000;
  set_axes(static_cast<int>(state.range(0)));
  std::vector<float> x(kPoints), y(kPoints);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kPoints; ++i) {
      x[i] = 0.01f + 9.99f * static_cast<float>(i) / kPoints;
      y[i] = 5.0f * static_cast<float>(i % 1000) / 1000.0f;
    }
    state.ResumeTiming();
    trfrel(x.data(), y.data(), kPoints);
    benchmark::DoNotOptimize(x.data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_trfrel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
