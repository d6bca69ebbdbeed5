// The PostScript and CGM writers: 10^6 points through the output dispatch
// into a file, reported as points per second and bytes per point.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "core/records.h"
#include "velkor.h"
#include "bench_support.h"

namespace {

constexpr int kPoints = 1000000;

// One run of the library writing a zig-zag of kPoints points in polylines
// of 1000 points; returns the size of the file written.
long long draw_run(const char *device, const char *file) {
  std::remove(file);
  metafl(device);
  velini();
  unit(nullptr);  // no end-of-run protocol
  for (int i = 0; i < kPoints; ++i) {
    const float x = static_cast<float>(i % 2900) + 0.37f;
    const float y = static_cast<float>((i * 7) % 2000) + 0.61f;
    xjdraw(x, y, i % 1000 == 0 ? 3 : 2);
  }
  velfin();
  struct stat st {};
  return stat(file, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

void run(benchmark::State &state, const char *device, const char *file) {
  const BenchDir dir(state);
  if (!dir.ok()) return;
  long long bytes = 0;
  for (auto _ : state) bytes = draw_run(device, file);
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["bytes_per_point"] = static_cast<double>(bytes) / kPoints;
}

void BM_postscript_points(benchmark::State &state) { run(state, "POST", "velkor.psc"); }
void BM_cgm_points(benchmark::State &state) { run(state, "CGM", "velkor.cgm"); }

}  // namespace

BENCHMARK(BM_postscript_points)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cgm_points)->Unit(benchmark::kMillisecond);
