// Text drawing: 10^5 strings of 20 characters through messag, in the
// fixed-pitch stroke font, the outline font and the filled outline font,
// and measured with nlmess. The strokes run through the whole pen pipeline;
// a small clipping window keeps the metafile small.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/records.h"
#include "velkor.h"
#include "bench_support.h"

namespace {

constexpr int kStrings = 100000;
constexpr const char *kText = "Velkor plots: x=3.14";  // 20 characters

enum Kind { kVelalf, kHelve, kHelveFilled, kMeasure };

void BM_text(benchmark::State &state) {
  const int kind = static_cast<int>(state.range(0));
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  long long sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.met");
    velini();
    g_ivray.msg_unit = 0;
    g_ivray.clip_x1 = g_ivray.clip_y1 = 0;
    g_ivray.clip_x2 = g_ivray.clip_y2 = 50;  // the corner of the page
    if (kind == kHelve || kind == kHelveFilled) helve();
    g_ivray.shd_chars = kind == kHelveFilled ? 1 : 0;
    state.ResumeTiming();
    for (int i = 0; i < kStrings; ++i) {
      if (kind == kMeasure)
        sum += nlmess(kText);
      else
        messag(kText, (i * 7) % 2000, 100 + (i * 13) % 1900);
    }
    state.PauseTiming();
    velfin();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["chars_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kStrings * 20, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_text)
    ->Arg(kVelalf)
    ->Arg(kHelve)
    ->Arg(kHelveFilled)
    ->Arg(kMeasure)
    ->ArgName("font")
    ->Unit(benchmark::kMillisecond);
