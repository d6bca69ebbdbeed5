// The cost inside a file writer's device entry: 10^6 draws handed to the
// device as the pen hands them, in runs of 100 points (xjdraw_run), or one
// point call each (the path of a device without a run entry). Reported as
// CPU ns per point; velini and velfin are included but small.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "devices/devtable.h"
#include "output/dispatch.h"
#include "velkor.h"

namespace {

constexpr int kPoints = 1000000;
constexpr int kRun = 100;  // the pen's buffer

struct Page {
  std::vector<float> x, y;
};

// A wave over the default page in plot units, neighbouring points apart in
// both directions.
const Page &page() {
  static const Page p = [] {
    Page q;
    for (int i = 0; i < kPoints; ++i) {
      const double t = static_cast<double>(i) / kPoints;
      q.x.push_back(static_cast<float>(300.0 + 2400.0 * t));
      q.y.push_back(static_cast<float>(1050.0 + 600.0 * std::sin(40.0 * t) + static_cast<double>(i * 7919LL % 101) * 0.37));
    }
    return q;
  }();
  return p;
}

void draw(benchmark::State &state, const char *device, bool runs) {
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  const Page &p = page();
  for (auto _ : state) {
    metafl(device);
    velini();
    g_ivray.msg_unit = 0;  // no end-of-run protocol
    const DeviceEntries &dev = qqdev();
    for (int i = 0; i < kPoints; i += kRun) {
      xjdraw(p.x[i], p.y[i], 3);
      if (runs) {
        xjdraw_run(&p.x[i + 1], &p.y[i + 1], kRun - 1);
      } else {
        for (int k = i + 1; k < i + kRun; ++k) dev.point(p.x[k], p.y[k], 2);
      }
    }
    velfin();
  }
  state.counters["ns_pt"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(draw, gkskor_run, "GKSK", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, gkskor_points, "GKSK", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, postscript_run, "POST", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, postscript_points, "POST", false)->Unit(benchmark::kMillisecond);
