// The output dispatch writing GKSKOR: 10^6 moves and draws per run.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "core/records.h"
#include "velkor.h"
#include "bench_support.h"

static void BM_xjdraw_gkskor(benchmark::State &state) {
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  constexpr int kPoints = 1000000;
  double bytes = 0;
  for (auto _ : state) {
    // Removing the old file and velini run with timing paused, so a round times only the draws and
    // velfin.
    state.PauseTiming();
    std::remove("velkor.met");
    velini();
    g_ivray.msg_unit = 0;
    state.ResumeTiming();
    for (int i = 0; i < kPoints; ++i) {
      // x cycles through 0..2969, and y advances every 7 points, wrapping at 2100.
      const float x = static_cast<float>(i % 2970);
      const float y = static_cast<float>((i / 7) % 2100);
      // Code 3 is passed at i = 0, 50, 100 and so on, code 2 otherwise, which splits the run into
      // 20000 pieces of 50 points.
      xjdraw(x, y, i % 50 == 0 ? 3 : 2);
    }
    velfin();
    // The stat call is untimed, and bytes keeps only the size from the last round.
    state.PauseTiming();
    struct stat st;
    if (stat("velkor.met", &st) == 0) bytes = static_cast<double>(st.st_size);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["points_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                                                      benchmark::Counter::kIsRate);
  state.counters["bytes_written"] = bytes;
}
BENCHMARK(BM_xjdraw_gkskor)->Unit(benchmark::kMillisecond);
