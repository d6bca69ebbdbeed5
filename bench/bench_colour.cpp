// Colour plots and shaded contours: crvmat of a 1000 x 1000 matrix on the
// memory-only raster device and to colour PostScript, and conshd of a
// 357 x 357 grid with 50 levels by cells and by polygons; and switching
// between two colour tables on an X11 screen (needs DISPLAY, a true-colour
// server such as Xvfb).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "velkor.h"

namespace {

constexpr int kMat = 1000;

std::vector<float> matrix() {
  std::vector<float> z;
  z.reserve(static_cast<size_t>(kMat) * kMat);
  for (int i = 0; i < kMat; ++i)
    for (int k = 0; k < kMat; ++k)
      z.push_back(std::sin(0.01f * static_cast<float>(i)) * std::cos(0.013f * static_cast<float>(k)));
  return z;
}

void bench_crvmat(benchmark::State &state, const char *device) {
  BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  const std::vector<float> z = matrix();
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.ps");
    metafl(device);
    velini();
    g_ivray.msg_unit = 0;  // no end-of-run protocol
    autres(kMat, kMat);
    graf3(0.f, 1.f, 0.f, 0.2f, 0.f, 1.f, 0.f, 0.2f, -1.f, 1.f, -1.f, 0.5f);
    state.ResumeTiming();
    crvmat(z.data(), kMat, kMat, 1, 1);
    endgrf();
    velfin();  // the PostScript file is written out here
  }
  state.SetItemsProcessed(state.iterations() * kMat * kMat);
}

void BM_crvmat_raster(benchmark::State &state) { bench_crvmat(state, "VIRT"); }
void BM_crvmat_postscript(benchmark::State &state) { bench_crvmat(state, "PSCL"); }
BENCHMARK(BM_crvmat_raster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_crvmat_postscript)->Unit(benchmark::kMillisecond);

constexpr int kGrid = 357, kLevels = 50;

void bench_conshd(benchmark::State &state, const char *method) {
  BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  std::vector<float> x, y, z, lev;
  for (int i = 0; i < kGrid; ++i) x.push_back(10.0f * static_cast<float>(i) / (kGrid - 1));
  for (int j = 0; j < kGrid; ++j) y.push_back(10.0f * static_cast<float>(j) / (kGrid - 1));
  for (float xv : x)
    for (float yv : y) z.push_back(std::sin(xv) * std::cos(0.8f * yv) + 0.02f * xv * yv);
  for (int k = 0; k < kLevels; ++k) lev.push_back(-1.0f + 4.0f * static_cast<float>(k) / kLevels);
  for (auto _ : state) {
    state.PauseTiming();
    metafl("VIRT");
    velini();
    g_ivray.msg_unit = 0;
    shdmod(method, "CONT");
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
    state.ResumeTiming();
    conshd(x.data(), kGrid, y.data(), kGrid, z.data(), lev.data(), kLevels);
    state.PauseTiming();
    endgrf();
    velfin();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kGrid * kGrid);
}

void BM_conshd_cells(benchmark::State &state) { bench_conshd(state, "CELL"); }
void BM_conshd_polygons(benchmark::State &state) { bench_conshd(state, "POLY"); }
BENCHMARK(BM_conshd_cells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_conshd_polygons)->Unit(benchmark::kMillisecond);

// A program that alternates between two tables (one setvlt per plot).
void BM_setvlt_switch_x11(benchmark::State &state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY");
    return;
  }
  BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  metafl("XWIN");
  velini();
  winmod("NONE");
  g_ivray.msg_unit = 0;
  int k = 0;
  for (auto _ : state) setvlt(++k % 2 ? "RAIN" : "GREY");
  velfin();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_setvlt_switch_x11)->Unit(benchmark::kMicrosecond);

}  // namespace
