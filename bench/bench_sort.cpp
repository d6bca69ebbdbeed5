// sortr1 and sortr2 on runs of equal values, where the plain insertion walk
// of a Shell sort takes quadratic time, and on random and measured-like
// values (distinct keys, no -0 beside +0), and histog on rounded values.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "velkor.h"

// sortr1 sorts in place, so the loop fills the buffer with 1.0 again before each call, and that
// fill is timed too.
static void BM_sortr1_equal(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> work(static_cast<size_t>(n));
  for (auto _ : state) {
    std::fill(work.begin(), work.end(), 1.0f);
    sortr1(work.data(), n, "A");
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_sortr1_equal)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

static void BM_sortr2_equal(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
  for (auto _ : state) {
    std::fill(x.begin(), x.end(), 1.0f);
    // Both arrays are restored before every call, so each pass sorts the same all-equal keys in x.
    for (int i = 0; i < n; ++i) y[static_cast<size_t>(i)] = static_cast<float>(i);
    sortr2(x.data(), y.data(), n, "D");
    benchmark::DoNotOptimize(y.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_sortr2_equal)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

static void BM_sortr2_random(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  // This is the same seed and range as random_values, so x0 holds the values that BM_sortr1_random
  // sorts.
  std::mt19937 rng(26);
  std::uniform_real_distribution<float> dist(-1e6f, 1e6f);
  std::vector<float> x0(static_cast<size_t>(n));
  for (float &v : x0) v = dist(rng);
  // y stays zero-filled and is never reset; only x is restored from x0.
  std::vector<float> x, y(static_cast<size_t>(n));
  for (auto _ : state) {
    // The copy brings back the unsorted input, and its cost is inside the timing.
    x = x0;
    sortr2(x.data(), y.data(), n, "A");
    benchmark::DoNotOptimize(x.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_sortr2_random)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Random values: every key distinct in practice, no zero of either sign.
static std::vector<float> random_values(int n) {
  std::mt19937 rng(26);
  std::uniform_real_distribution<float> dist(-1e6f, 1e6f);
  std::vector<float> v(static_cast<size_t>(n));
  for (float &f : v) f = dist(rng);
  return v;
}

static void BM_sortr1_random(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<float> x0 = random_values(n);
  std::vector<float> x;
  for (auto _ : state) {
    x = x0;
    sortr1(x.data(), n, "A");
    benchmark::DoNotOptimize(x.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_sortr1_random)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A time series sorted already, as measurements often come.
static void BM_sortr2_sorted(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
  for (auto _ : state) {
    // The keys 0.5, 1.0, 1.5 and so on are ascending before every call.
    for (int i = 0; i < n; ++i) x[static_cast<size_t>(i)] = 0.5f * static_cast<float>(i + 1);
    sortr2(x.data(), y.data(), n, "A");
    benchmark::DoNotOptimize(y.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_sortr2_sorted)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Readings rounded to a thousand classes: many equal values, no -0.
static void BM_histog_rounded(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> x = random_values(n);
  // Values in -1e6 to 1e6 fall into the 1000 classes -499.5 to 499.5, and none of them is zero:
  // 1234.5 gives 0.5 and -1 gives -0.5.
  for (float &f : x) f = std::floor(f / 2000.0f) + 0.5f;
  // xh and yh have room for n entries, as if every value were distinct, and nh receives the count
  // used.
  std::vector<float> xh(static_cast<size_t>(n)), yh(static_cast<size_t>(n));
  int nh = 0;
  for (auto _ : state) {
    histog(x.data(), n, xh.data(), yh.data(), &nh);
    benchmark::DoNotOptimize(yh.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_histog_rounded)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
