// The dash walk: a dashed zig-zag across the page, and long lines whose
// ends lie far outside the page. The time per line must not grow with the
// distance of the ends: only the part near the clipping area is walked.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/records.h"
#include "velkor.h"
#include "bench_support.h"

static void BM_dash_zigzag(benchmark::State &state) {
  const int segments = static_cast<int>(state.range(0));
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.met");
    velini();
    g_ivray.msg_unit = 0;
    chndsh();
    state.ResumeTiming();
    strtpt(0.0f, 1000.0f);
    for (int i = 1; i < segments; ++i)
      connpt(static_cast<float>((i * 37) % 2970), static_cast<float>(300 + (i * 53) % 1500));
    velfin();
  }
  state.counters["segments_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * segments, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_dash_zigzag)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_dash_far_ends(benchmark::State &state) {
  const float far = static_cast<float>(state.range(0));
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.met");
    velini();
    g_ivray.msg_unit = 0;
    dot();
    state.ResumeTiming();
    for (int i = 0; i < 100; ++i) line(static_cast<int>(-far), 20 * i, static_cast<int>(far), 20 * i);
    velfin();
  }
}
BENCHMARK(BM_dash_far_ends)->Arg(3000)->Arg(1000000)->Arg(1000000000)->Unit(benchmark::kMillisecond);
