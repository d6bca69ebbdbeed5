// curve of 10^6 points into a GKSKOR metafile: as a line and as symbols,
// with all points inside the axis scaling and with every other point
// outside it (the report switched off with nochek).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "velkor.h"

namespace {

constexpr int kPoints = 1000000;

struct Data {
  std::vector<float> x, y;
};

// A wave over X 0..10 and Y 0..10; with outside set, every other point
// lies above the axis scaling.
Data make_data(bool outside) {
  Data d;
  d.x.resize(kPoints);
  d.y.resize(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    d.x[i] = 10.0f * static_cast<float>(i) / kPoints;
    d.y[i] = 5.0f + 4.0f * static_cast<float>((i * 7919LL) % 1000) / 1000.0f;
    if (outside && i % 2 == 1) d.y[i] += 20.0f;
  }
  return d;
}

void bench_curve(benchmark::State &state, int mark, bool outside) {
  BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  const Data d = make_data(outside);
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.met");
    velini();
    g_ivray.msg_unit = 0;  // no end-of-run protocol
    g_ivray.no_graf_axes = 1;
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
    if (outside) nochek();
    incmrk(mark);
    state.ResumeTiming();
    curve(d.x.data(), d.y.data(), kPoints);
    state.PauseTiming();
    endgrf();
    velfin();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["points_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kPoints, benchmark::Counter::kIsRate);
}

void BM_curve_line(benchmark::State &state) { bench_curve(state, 0, false); }
void BM_curve_symbols(benchmark::State &state) { bench_curve(state, -1, false); }
void BM_curve_line_half_outside(benchmark::State &state) { bench_curve(state, 0, true); }
void BM_curve_symbols_half_outside(benchmark::State &state) { bench_curve(state, -1, true); }

}  // namespace

BENCHMARK(BM_curve_line)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_curve_symbols)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_curve_line_half_outside)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_curve_symbols_half_outside)->Unit(benchmark::kMillisecond);
