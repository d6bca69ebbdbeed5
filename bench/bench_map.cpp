// Projecting 10^6 map points with pos2pt, for one projection of each
// class, and drawing them as one map curve on a globe.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "velkor.h"

namespace {

constexpr int kPoints = 1000000;

struct Points {
  std::vector<float> lon, lat;
};

// Points spread over the whole globe.
Points make_points() {
  Points p;
  p.lon.resize(kPoints);
  p.lat.resize(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    // The 64-bit product is needed because i*7919 reaches about 7.9e9; the modulo scatters
    // longitudes over -180 up to just under 180.
    p.lon[i] = -180.0f + 360.0f * static_cast<float>((i * 7919LL) % 100000) / 100000.0f;
    // Latitudes step by 0.178 from -89 and repeat every 1000 points.
    p.lat[i] = -89.0f + 178.0f * static_cast<float>(i % 1000) / 1000.0f;
  }
  return p;
}

void open_map(const char *projection, float ya, float ye) {
  std::remove("velkor.met");
  velini();
  g_ivray.msg_unit = 0;  // no end-of-run protocol
  g_ivray.no_graf_axes = 1;
  projct(projection);
  // ya goes in as the fifth and seventh arguments, and ye as the sixth.
  grafmp(-180.f, 180.f, -180.f, 90.f, ya, ye, ya, 30.f);
}

void bench_project(benchmark::State &state, const char *projection, float ya, float ye) {
  BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  const Points p = make_points();
  // The map is opened once, outside the loop, so the rounds time only the pos2pt calls.
  open_map(projection, ya, ye);
  float sum = 0.0f;
  for (auto _ : state) {
    for (int i = 0; i < kPoints; ++i) {
      float x, y;
      pos2pt(p.lon[i], p.lat[i], &x, &y);
      // Summing the results keeps the projection work from being optimised away.
      sum += x + y;
    }
    benchmark::DoNotOptimize(sum);
  }
  // velfin runs once, after all rounds, to close the single map opened above.
  velfin();
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void bench_curvmp(benchmark::State &state) {
  BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  const Points p = make_points();
  for (auto _ : state) {
    // Each round sets up a fresh globe with timing paused; STRA mode is set before curvmp.
    state.PauseTiming();
    open_map("ORTH", -90.f, 90.f);
    nochek();
    mapmod("STRA");
    state.ResumeTiming();
    curvmp(p.lon.data(), p.lat.data(), kPoints);
    state.PauseTiming();
    endgrf();
    velfin();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

}  // namespace

// Each projection gets its own latitude bounds, such as -80..80 for Mercator and 10..60 for the
// conformal cone.
BENCHMARK_CAPTURE(bench_project, mercator, "MERC", -80.f, 80.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bench_project, hammer, "HAMM", -90.f, 90.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bench_project, conformal_cone, "CONF", 10.f, 60.f)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bench_project, orthographic_globe, "ORTH", -90.f, 90.f)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench_curvmp)->Unit(benchmark::kMillisecond);
