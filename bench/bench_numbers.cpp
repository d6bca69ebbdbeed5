// Number texts on the label paths: fcha at a few widths, the power-of-ten
// form and the number mode.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "draw/numfmt.h"
#include "velkor.h"

namespace {

std::vector<float> values() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> dist(-1e5f, 1e5f);
  std::vector<float> v(1024);
  for (float &x : v) x = dist(rng);
  return v;
}

}  // namespace

static void BM_fcha(benchmark::State &state) {
  const int ndig = static_cast<int>(state.range(0));
  const std::vector<float> v = values();
  char buf[256];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fcha(v[i++ & 1023], ndig, buf));
  }
}
BENCHMARK(BM_fcha)->Arg(-1)->Arg(2)->Arg(100);

static void BM_gexpno_grouped(benchmark::State &state) {
  const std::vector<float> v = values();
  size_t i = 0;
  for (auto _ : state) {
    std::string t = gexpno(v[i++ & 1023], 3, 2);
    gnustr(t, ",.+1");
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_gexpno_grouped);
