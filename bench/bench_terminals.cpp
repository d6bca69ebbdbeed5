// The terminal, printer and applet formats: a curve of 10^5 points in an
// axis system written as a Tektronix file, LN03, Kyocera, HPGL and the Java
// applet, reported as points per second and bytes per point.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "velkor.h"
#include "bench_support.h"

namespace {

constexpr int kPoints = 100000;

long long curve_run(const char *device, const char *file, const std::vector<float> &x, const std::vector<float> &y) {
  std::remove(file);
  metafl(device);
  setfil(file);
  filmod("DELE");
  velini();
  unit(nullptr);  // no end-of-run protocol
  graf(0.f, 10.f, 0.f, 2.f, -1.5f, 1.5f, -1.5f, 0.5f);
  curve(x.data(), y.data(), kPoints);
  endgrf();
  velfin();
  struct stat st {};
  return stat(file, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

void run(benchmark::State &state, const char *device, const char *file) {
  const BenchDir dir(state);
  if (!dir.ok()) return;
  std::vector<float> x(kPoints), y(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    x[i] = 10.0f * static_cast<float>(i) / (kPoints - 1);
    y[i] = static_cast<float>(std::sin(40.0 * x[i]) * std::exp(-0.1 * x[i]));
  }
  long long bytes = 0;
  for (auto _ : state) bytes = curve_run(device, file, x, y);
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["bytes_per_point"] = static_cast<double>(bytes) / kPoints;
}

void BM_tektronix_curve(benchmark::State &state) { run(state, "TEKT", "curve.tek"); }
void BM_ln03_curve(benchmark::State &state) { run(state, "LN03", "curve.ln3"); }
void BM_kyocera_curve(benchmark::State &state) { run(state, "KYOC", "curve.kyo"); }
void BM_hpgl_curve(benchmark::State &state) { run(state, "HPGL", "curve.hpg"); }
void BM_java_curve(benchmark::State &state) { run(state, "JAVA", "curve.java"); }

}  // namespace

BENCHMARK(BM_tektronix_curve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ln03_curve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_kyocera_curve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_hpgl_curve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_java_curve)->Unit(benchmark::kMillisecond);
