// Contour lines of a 400 x 320 grid (128000 points, the largest accepted)
// into a GKSKOR metafile: ten levels of a field of many hills drawn with
// contur, with and without labels, and the same levels traced by conpts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "velkor.h"

namespace {

constexpr int kNx = 400, kNy = 320, kLevels = 10;

struct Field {
  std::vector<float> x, y, z;
};

// Hills and valleys over X 0..10 and Y 0..8: many closed lines and many
// lines that end on the border.
Field make_field() {
  Field f;
  for (int i = 0; i < kNx; ++i) f.x.push_back(10.0f * static_cast<float>(i) / (kNx - 1));
  for (int j = 0; j < kNy; ++j) f.y.push_back(8.0f * static_cast<float>(j) / (kNy - 1));
  for (float x : f.x)
    for (float y : f.y) f.z.push_back(std::sin(2.0f * x) * std::cos(2.5f * y) + 0.05f * x);
  return f;
}

float level(int k) { return -0.9f + 1.8f * static_cast<float>(k) / (kLevels - 1); }

void bench_contur(benchmark::State &state, bool labels) {
  BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  const Field f = make_field();
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("velkor.met");
    velini();
    g_ivray.msg_unit = 0;  // no end-of-run protocol
    g_ivray.no_graf_axes = 1;
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 8.f, 0.f, 2.f);
    if (labels) {
      g_ivray.con_lab_mode = 1;
      g_ivray.con_lab_cont = 1;
      std::strcpy(g_labels.CONLB, "level");
    }
    state.ResumeTiming();
    for (int k = 0; k < kLevels; ++k) contur(f.x.data(), kNx, f.y.data(), kNy, f.z.data(), level(k));
    state.PauseTiming();
    endgrf();
    velfin();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLevels * kNx * kNy);
}

void BM_contur(benchmark::State &state) { bench_contur(state, false); }
void BM_contur_labels(benchmark::State &state) { bench_contur(state, true); }

void BM_conpts(benchmark::State &state) {
  const Field f = make_field();
  std::vector<float> xc(400000), yc(400000);
  std::vector<int> len(20000);
  int nlin = 0;
  long long points = 0;
  for (auto _ : state) {
    for (int k = 0; k < kLevels; ++k) {
      conpts(f.x.data(), kNx, f.y.data(), kNy, f.z.data(), level(k), xc.data(), yc.data(),
             static_cast<int>(xc.size()), len.data(), static_cast<int>(len.size()), &nlin);
      for (int m = 0; m < nlin; ++m) points += len[m];
    }
    benchmark::DoNotOptimize(points);
  }
  state.SetItemsProcessed(state.iterations() * kLevels * kNx * kNy);
  state.counters["points"] = static_cast<double>(points) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_contur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_contur_labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_conpts)->Unit(benchmark::kMillisecond);
