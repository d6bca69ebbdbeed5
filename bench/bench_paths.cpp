// Writing speed of every output path against its limit.
//
// A curve of 10^5, 10^6 and 10^7 points (line mode, in an axis system) to
// GKSKOR, PostScript, CGM, the virtual raster and TIFF, and 50 contour
// levels of a 357 x 357 grid to GKSKOR and PostScript. Each run is timed
// from velini to velfin. Beside it stands the limit:
//   - a file: its finished bytes written from memory with one buffered
//     write (fopen, fwrite, fclose). It is written once after every run of
//     the library, over its copy of the last round as the library's file
//     replaces its own, so that both are measured in the same minutes and
//     the same state of the machine;
//   - the raster: the same lines set pixel by pixel into a byte picture
//     (Bresenham between the pixel positions of the points), best of five;
//   - TIFF: both.
// Times are processor times of the process, and each side is the median of
// its rounds: on this kind of shared virtual machine a few rounds of either
// side take several times as long as the rest (fresh pages of the page
// cache, other guests), and a median of paired rounds reads the same from
// run to run where a mean or a best of a few does not. Counters: ns_pt
// (library, ns per point; per grid cell and level for the contours),
// limit_ns_pt and ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../tests/support/workloads.h"
#include "bench_support.h"
#include "devices/devtable.h"
#include "devices/raster.h"

namespace {

// Processor time of the process: the machine is shared, and the writes to
// the page cache are charged to the writer either way.
double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

const workload::Curve &curve_of(int n) {
  static std::map<int, workload::Curve> cache;
  auto it = cache.find(n);
  if (it == cache.end()) it = cache.emplace(n, workload::make_curve(n)).first;
  return it->second;
}

std::string slurp(const char *name) {
  std::string bytes;
  if (FILE *f = std::fopen(name, "rb")) {
    char block[1 << 16];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, got);
    std::fclose(f);
  }
  return bytes;
}

// The finished bytes written with one buffered write, over the last
// round's copy: the seconds it took.
double write_limit(const std::string &bytes) {
  const double t0 = cpu_seconds();
  if (FILE *f = std::fopen("limit.out", "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return cpu_seconds() - t0;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  if (v.size() % 2) return *mid;
  return (*mid + *std::max_element(v.begin(), mid)) / 2;
}

// The seconds of one run of the library and of the limit's write, each the
// median of paired rounds.
struct Paired {
  double run = 0, limit = 0;
};

// Runs the library once per round and writes the limit's bytes after each
// run (for a file). The bytes are those of a first run, which is not
// counted.
template <typename Run>
Paired paired_rounds(benchmark::State &state, const char *file, Run run) {
  run();
  const std::string bytes = file[0] ? slurp(file) : std::string();
  std::vector<double> runs, limits;
  for (auto _ : state) {
    const double t0 = cpu_seconds();
    run();
    runs.push_back(cpu_seconds() - t0);
    if (!bytes.empty()) limits.push_back(write_limit(bytes));
  }
  std::remove("limit.out");
  return {median(runs), median(limits)};
}

// The pixel positions of the curve's points on the current raster device.
std::vector<DevPoint> pixel_points(const workload::Curve &c) {
  std::vector<DevPoint> p(c.x.size());
  for (size_t i = 0; i < c.x.size(); ++i) p[i] = dev_pixel_point(xposn(c.x[i]), yposn(c.y[i]), kDevPixelMax);
  return p;
}

// Best of a few: the lines between the points set into a w x h byte picture.
double pixel_limit(const std::vector<DevPoint> &p, int w, int h) {
  std::vector<unsigned char> picture(static_cast<size_t>(w) * static_cast<size_t>(h));
  double best = 1e30;
  for (int k = 0; k < 5; ++k) {
    const double t0 = cpu_seconds();
    for (size_t i = 1; i < p.size(); ++i) {
      int x = p[i - 1].x, y = p[i - 1].y;
      const int x2 = p[i].x, y2 = p[i].y;
      const int dx = std::abs(x2 - x), dy = -std::abs(y2 - y);
      const int sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
      int err = dx + dy;
      for (;;) {
        if (x >= 0 && y >= 0 && x < w && y < h) picture[static_cast<size_t>(y) * w + x] = 1;
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
      }
    }
    benchmark::DoNotOptimize(picture.data());
    best = std::min(best, cpu_seconds() - t0);
  }
  return best;
}

// Library and limit in ns per item, and their ratio.
void report(benchmark::State &state, double items, double seconds, double limit_seconds) {
  const double ns = seconds * 1e9 / items;
  const double limit = limit_seconds * 1e9 / items;
  state.counters["ns_pt"] = ns;
  state.counters["limit_ns_pt"] = limit;
  state.counters["ratio"] = limit > 0 ? ns / limit : 0;
}

void BM_curve(benchmark::State &state, workload::Target target) {
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  const int n = static_cast<int>(state.range(0));
  const workload::Curve &c = curve_of(n);
  const Paired t = paired_rounds(state, target.file, [&] {
    workload::open_axis_system(target);
    workload::draw_curve(c);
    workload::close_axis_system();
  });
  double limit = t.limit;
  const bool raster = target.file[0] == '\0' || std::string(target.device) == "TIFF";
  if (raster) {
    // The pixels: the positions are taken from an open run of the device.
    workload::open_axis_system(workload::kVirtual);
    int w = 0, h = 0;
    qqvsiz(&w, &h);
    const std::vector<DevPoint> p = pixel_points(c);
    workload::close_axis_system();
    limit += pixel_limit(p, w, h);
  }
  report(state, n, t.run, limit);
}

void BM_contour(benchmark::State &state, workload::Target target) {
  const BenchDir dir(state);
  if (!dir.ok()) return;
  vellog("none");
  static const workload::Grid grid = workload::make_grid(357);
  const Paired t = paired_rounds(state, target.file, [&] {
    workload::open_axis_system(target);
    workload::draw_contours(grid, 50);
    workload::close_axis_system();
  });
  // Per grid cell and level.
  const double items = 50.0 * 356 * 356;
  report(state, items, t.run, t.limit);
}

// Long enough for a median of several rounds at 10^7 points as well.
constexpr double kMinSeconds = 2.0;

}  // namespace

#define VELKOR_CURVE_BENCH(name, target)                                                  \
  BENCHMARK_CAPTURE(BM_curve, name, target)->Arg(100000)->Arg(1000000)->Arg(10000000)     \
      ->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond)

VELKOR_CURVE_BENCH(gkskor, workload::kGkskor);
VELKOR_CURVE_BENCH(postscript, workload::kPostscript);
VELKOR_CURVE_BENCH(cgm, workload::kCgm);
VELKOR_CURVE_BENCH(raster, workload::kVirtual);
VELKOR_CURVE_BENCH(tiff, workload::kTiff);
BENCHMARK_CAPTURE(BM_contour, gkskor, workload::kGkskor)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_contour, postscript, workload::kPostscript)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
