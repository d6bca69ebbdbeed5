// The output workloads shared by the writing-speed benchmark
// (bench/bench_paths.cpp) and the test that keeps their files unchanged
// byte for byte (tests/output/workload_files_test.cpp): a curve in line
// mode inside an axis system, and the contour lines of a grid.
#pragma once

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/records.h"
#include "velkor.h"

namespace workload {

// The default file name of each device the workloads write.
struct Target {
  const char *device;  // metafl keyword
  const char *file;    // file written, "" for the virtual raster
};
constexpr Target kGkskor = {"GKSK", "velkor.met"};
constexpr Target kPostscript = {"POST", "velkor.psc"};
constexpr Target kCgm = {"CGM", "velkor.cgm"};
constexpr Target kImage = {"IMAG", "velkor.img"};
constexpr Target kVirtual = {"VIRT", ""};
constexpr Target kTiff = {"TIFF", "velkor.tif"};

struct Curve {
  std::vector<float> x, y;
};

// A wave of n points over X 0..10 with a small saw on it, so that
// neighbouring points differ in both coordinates.
inline Curve make_curve(int n) {
  Curve c;
  c.x.resize(static_cast<size_t>(n));
  c.y.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    c.x[i] = static_cast<float>(10.0 * t);
    c.y[i] = static_cast<float>(5.0 + 3.5 * std::sin(40.0 * t) + 0.4 * ((i * 7919LL) % 101) / 101.0);
  }
  return c;
}

// Opens the library on the device with an axis system over 0..10 in both
// directions (scaled and clipped, no axes drawn).
inline void open_axis_system(const Target &t) {
  if (t.file[0]) std::remove(t.file);
  metafl(t.device);
  velini();
  g_ivray.msg_unit = 0;  // no end-of-run protocol
  g_ivray.no_graf_axes = 1;
  graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
}

inline void close_axis_system() {
  endgrf();
  velfin();
}

inline void draw_curve(const Curve &c) { curve(c.x.data(), c.y.data(), static_cast<int>(c.x.size())); }

struct Grid {
  int n = 0;
  std::vector<float> x, y, z;
};

// Hills and valleys over 0..10 x 0..10: closed lines and lines that end on
// the border.
inline Grid make_grid(int n) {
  Grid g;
  g.n = n;
  for (int i = 0; i < n; ++i) g.x.push_back(10.0f * static_cast<float>(i) / static_cast<float>(n - 1));
  g.y = g.x;
  for (float x : g.x)
    for (float y : g.y) g.z.push_back(std::sin(1.7f * x) * std::cos(2.3f * y) + 0.04f * x);
  return g;
}

inline float contour_level(int k, int levels) {
  return -0.95f + 1.9f * static_cast<float>(k) / static_cast<float>(levels - 1);
}

inline void draw_contours(const Grid &g, int levels) {
  for (int k = 0; k < levels; ++k)
    contur(g.x.data(), g.n, g.y.data(), g.n, g.z.data(), contour_level(k, levels));
}

}  // namespace workload
