// Core helpers on the hot paths: sorting and keyword lookup.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "velkor.h"

static void BM_sortr1(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> dist(-1e6f, 1e6f);
  std::vector<float> data(n);
  for (float &v : data) v = dist(rng);
  std::vector<float> work(n);
  for (auto _ : state) {
    work = data;
    // The copy above runs inside the timed loop, so each sort gets the same unsorted input, and
    // the time includes that copy.
    sortr1(work.data(), n, "A");
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
// Two sizes, 1000 and 100000 values.
BENCHMARK(BM_sortr1)->Arg(1000)->Arg(100000);

static void BM_jqqind(benchmark::State &state) {
  // qqfirst runs once before the loop, so only the lookup is timed.
  qqfirst();
  // Looks up "elog" in a list of 4 keywords; DoNotOptimize keeps the result from being discarded.
  for (auto _ : state) benchmark::DoNotOptimize(jqqind("LIN +LOG +FLOG+ELOG", 4, "elog"));
}
BENCHMARK(BM_jqqind);
