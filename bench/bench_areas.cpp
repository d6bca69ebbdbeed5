// Filled areas: 10^5 solid polygons of 20 corners on the virtual raster
// device (its own fill) and to PostScript (eofill paths), and 10^4 hatched
// circles (scan lines through the pen pipeline).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "velkor.h"

namespace {

// 100000 polygons of 20 corners give 2,000,000 coordinates in each of x and y.
constexpr int kPolygons = 100000;
constexpr int kCorners = 20;

// 10^5 star-shaped polygons of 20 corners at random places, 20 to 80 plot
// units across.
struct Polygons {
  std::vector<int> x, y;
  // y takes its size from x.size(), which works only because x is declared before y and so is
  // built first.
  Polygons() : x(static_cast<size_t>(kPolygons) * kCorners), y(x.size()) {
    // The fixed seed makes every run draw the same polygons.
    std::mt19937 rng(7);
    // Centres lie in 100..2869 by 100..1999, and radii are at most 40, so corners stay within
    // 60..2909 by 60..2039.
    std::uniform_int_distribution<int> cx(100, 2869), cy(100, 1999);
    std::uniform_real_distribution<double> r(10.0, 40.0);
    for (int p = 0; p < kPolygons; ++p) {
      const int mx = cx(rng), my = cy(rng);
      for (int k = 0; k < kCorners; ++k) {
        // The angle steps by 2π/20, and each corner draws its own radius between 10 and 40, which
        // gives the star shape.
        const double t = 2.0 * M_PI * k / kCorners, rr = r(rng);
        x[p * kCorners + k] = mx + static_cast<int>(rr * std::cos(t));
        y[p * kCorners + k] = my - static_cast<int>(rr * std::sin(t));
      }
    }
  }
};

// The local static is built once, on the first call before the timed loop, so the random set-up is
// never timed.
const Polygons &polygons() {
  static const Polygons p;
  return p;
}

void fill_all(benchmark::State &state, const char *device) {
  BenchDir dir(state);
  if (!dir.ok()) return;
  const Polygons &p = polygons();
  for (auto _ : state) {
    metafl(device);
    // Of the two callers, only "VIRT" starts with 'V', so only the raster run sets the window
    // size, and it does so before velini.
    if (device[0] == 'V') winsiz(2970, 2100);
    velini();
    g_ivray.area_outline = 0;
    shdpat(16);
    for (int i = 0; i < kPolygons; ++i) {
      // Colours cycle through 1..254: i = 253 gives 254, and i = 254 wraps back to 1.
      setclr(1 + i % 254);
      // Polygon i's corners start at element i*20; for example, i = 3 uses elements 60..79.
      areaf(&p.x[static_cast<size_t>(i) * kCorners], &p.y[static_cast<size_t>(i) * kCorners], kCorners);
    }
    g_ivray.msg_unit = 0;
    velfin();
  }
  state.SetItemsProcessed(state.iterations() * kPolygons);
}

void BM_FilledPolygonsRaster(benchmark::State &state) { fill_all(state, "VIRT"); }
void BM_FilledPolygonsPostScript(benchmark::State &state) { fill_all(state, "PSCL"); }

void BM_HatchedCircles(benchmark::State &state) {
  BenchDir dir(state);
  if (!dir.ok()) return;
  // Arg 0 selects the raster device, and Arg 1 selects PostScript.
  const char *device = state.range(0) == 0 ? "VIRT" : "PSCL";
  for (auto _ : state) {
    metafl(device);
    velini();
    for (int i = 0; i < 10000; ++i) {
      shdpat(1 + i % 15);  // the hatched standard patterns
      // Centres run over x 200..2699 and y 200..1899, each with radius 60.
      circle(200 + (i * 37) % 2500, 200 + (i * 53) % 1700, 60);
    }
    g_ivray.msg_unit = 0;
    velfin();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

}  // namespace

BENCHMARK(BM_FilledPolygonsRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilledPolygonsPostScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HatchedCircles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
