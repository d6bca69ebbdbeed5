// Polylines that leave the clipping window and come back into it many times
// within one 100-point pen buffer keep their output files byte for byte:
// short and long stretches inside and outside at every position of the
// bulk loops' steps, points exactly on the edges and corners and one float
// step beyond them, gaps (NaN, infinity) next to the crossings, circle
// clipping (points on the circle, a circle reaching off the page), lines
// that start one unit outside (as contour lines on a grid border do), the
// filtered paths (shielding, hidden lines) and thick lines. Each case is
// written to GKSKOR, CGM and the raster image file at every register width,
// and the files' SHA-256 are compared with fingerprints taken from the pen
// that clipped every segment after the first point outside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/simd.h"
#include "draw/pen.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "support/file_cases.h"
#include "velkor.h"

namespace {

using veltest::kInf;
using veltest::kNaN;
using veltest::StdoutCapture;
using veltest::VelkorTest;

// The window of every rectangle case: x 1000..1499, y 500..999.
constexpr float kX1 = 1000.f, kX2 = 1499.f, kY1 = 500.f, kY2 = 999.f;

struct Pt {
  float x, y;
};

// A small generator, so that the fingerprints hold on every platform.
struct Lcg {
  uint32_t s;
  uint32_t next() { return s = s * 1664525u + 1013904223u; }
  float in(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() >> 8) / 16777216.f; }
};

void polyline(const std::vector<Pt> &p) {
  if (p.empty()) return;
  xmove(p[0].x, p[0].y);
  for (size_t i = 1; i < p.size(); ++i) xdraw(p[i].x, p[i].y);
  qqstrk();
}

// A point outside the window in one of eight directions, near or far.
Pt outside(Lcg &g) {
  const float far = (g.next() >> 28) == 0 ? 1e30f : 0.f;
  const float x = g.in(kX1, kX2), y = g.in(kY1, kY2);
  switch (g.next() >> 29) {
    case 0: return {kX1 - 1.f - g.in(0, 300) - far, y};
    case 1: return {kX2 + 1.f + g.in(0, 300) + far, y};
    case 2: return {x, kY1 - 1.f - g.in(0, 300) - far};
    case 3: return {x, kY2 + 1.f + g.in(0, 300) + far};
    case 4: return {kX1 - g.in(1, 200), kY1 - g.in(1, 200)};
    case 5: return {kX2 + g.in(1, 200), kY2 + g.in(1, 200)};
    case 6: return {kX1 - g.in(1, 200), kY2 + g.in(1, 200)};
    default: return {kX2 + g.in(1, 200), kY1 - g.in(1, 200)};
  }
}

// Stretches inside of 1..13 points and outside of 1..3 points, each phase
// of the buffer and the steps of four and eight met several times.
std::vector<Pt> weave(uint32_t seed, int n) {
  Lcg g{seed};
  std::vector<Pt> p;
  int run = 1;
  while (static_cast<int>(p.size()) < n) {
    for (int k = 0; k < run; ++k) p.push_back({g.in(kX1, kX2), g.in(kY1, kY2)});
    const int out = 1 + static_cast<int>(g.next() % 3);
    for (int k = 0; k < out; ++k) p.push_back(outside(g));
    run = run % 13 + 1;
  }
  p.resize(static_cast<size_t>(n));
  return p;
}

void set_window() { veltest::set_clpwin(1000, 500, 500, 500); }

void weaving() {
  set_window();
  for (uint32_t seed : {1u, 2u, 3u}) polyline(weave(seed, 420));
  // Starting outside, and a line of two points in every in/out pairing.
  std::vector<Pt> p = weave(9, 230);
  p[0] = {kX1 - 1.f, 700.f};
  polyline(p);
  for (const Pt &a : {Pt{1100.f, 600.f}, Pt{900.f, 600.f}})
    for (const Pt &b : {Pt{1200.f, 900.f}, Pt{1600.f, 900.f}}) polyline({a, b});
}

// Points exactly on the edges and corners (inside) and one float step
// beyond them (outside), in turn with points well inside.
void edges() {
  set_window();
  const float lx = std::nextafter(kX1, 0.f), hx = std::nextafter(kX2, 1e9f);
  const float ly = std::nextafter(kY1, 0.f), hy = std::nextafter(kY2, 1e9f);
  const Pt on[] = {{kX1, 700.f}, {kX2, 650.f}, {1200.f, kY1}, {1300.f, kY2},
                   {kX1, kY1},   {kX2, kY2},   {kX1, kY2},    {kX2, kY1}};
  const Pt off[] = {{lx, 700.f}, {hx, 650.f}, {1200.f, ly}, {1300.f, hy},
                    {lx, kY1},   {kX2, hy},   {lx, hy},     {hx, ly}};
  std::vector<Pt> p;
  Lcg g{7};
  for (int round = 0; round < 4; ++round) {
    for (int k = 0; k < 8; ++k) {
      p.push_back(on[(k + round) % 8]);
      for (int j = 0; j < round; ++j) p.push_back({g.in(1100, 1400), g.in(600, 900)});
      p.push_back(off[(k + 3 * round) % 8]);
      p.push_back(on[(k + 5) % 8]);
      if (round % 2) p.push_back(off[k]);
    }
  }
  polyline(p);
  // Lines along the edges, and ones starting just beyond an edge.
  polyline({{kX1, kY1}, {kX1, kY2}, {kX2, kY2}, {kX2, kY1}, {kX1, kY1}});
  polyline({{lx, 600.f}, {kX1, 600.f}, {kX1, 900.f}, {1200.f, 900.f}, {1200.f, hy}, {1250.f, kY2}});
}

// Gaps beside the crossings: NaN or infinity just outside, as the first
// point back, right after it, and at the buffer's last place.
void gaps() {
  set_window();
  std::vector<Pt> p = weave(4, 390);
  for (size_t i = 2; i + 2 < p.size(); i += 9) {
    const bool in = p[i].x >= kX1 && p[i].x <= kX2 && p[i].y >= kY1 && p[i].y <= kY2;
    if (in) p[i].y = kNaN;
    else p[i + 1].x = (i % 2) ? kInf : kNaN;
  }
  p[98] = {kNaN, kNaN};
  p[99] = {-kInf, 700.f};
  p[198] = {1200.f, 700.f};
  p[199] = {kNaN, 700.f};
  polyline(p);
  polyline({{900.f, 700.f}, {kNaN, 0.f}, {1200.f, 700.f}, {1250.f, 750.f}, {kNaN, kNaN}, {1300.f, 800.f},
            {1600.f, 800.f}, {1300.f, 850.f}, {1350.f, 850.f}});
}

// Lines that start one unit outside and then stay inside for a long way,
// over several buffers, ending on an edge or crossing it.
void border_starts() {
  set_window();
  Lcg g{11};
  for (int k = 0; k < 12; ++k) {
    std::vector<Pt> p;
    const float y0 = g.in(kY1, kY2);
    p.push_back(k % 3 == 0 ? Pt{kX1 - 1.f, y0} : k % 3 == 1 ? Pt{kX2 + 1.f, y0} : Pt{y0 + 500.f, kY2 + 1.f});
    const int n = 20 + 37 * k;
    for (int i = 0; i < n; ++i) p.push_back({g.in(kX1 + 1, kX2 - 1), g.in(kY1 + 1, kY2 - 1)});
    p.push_back(k % 2 ? Pt{kX1, g.in(kY1, kY2)} : Pt{kX2 + 1.f, g.in(kY1, kY2)});
    polyline(p);
  }
}

// Circle clipping: points on the circle (whole-number triples), inside and
// outside, and a circle reaching beyond the page's left edge, where points
// in the circle but off the page are outside.
void circle() {
  g_ivray.clip_circle = 1;
  g_xvray.clip_cx = 1000;
  g_xvray.clip_cy = 1000;
  g_xvray.clip_r = 300;
  const Pt on[] = {{1300, 1000}, {1180, 1240}, {820, 760}, {1000, 700}, {760, 1180}, {1240, 820}};
  Lcg g{5};
  std::vector<Pt> p;
  for (int k = 0; k < 60; ++k) {
    const int run = k % 7;
    for (int j = 0; j < run; ++j) {
      const float a = g.in(0, 6.2831f), r = g.in(0, 290);
      p.push_back({1000.f + r * std::cos(a), 1000.f + r * std::sin(a)});
    }
    p.push_back(on[k % 6]);
    const float a = g.in(0, 6.2831f), r = g.in(301, 700);
    p.push_back({1000.f + r * std::cos(a), 1000.f + r * std::sin(a)});
    if (k % 5 == 0) p.push_back({kNaN, 1000.f});
  }
  polyline(p);
  g_xvray.clip_cx = 100;
  std::vector<Pt> q;
  for (int k = 0; k < 150; ++k) {
    const float a = 0.37f * static_cast<float>(k), r = 50.f + static_cast<float>((k * 37) % 280);
    q.push_back({100.f + r * std::cos(a), 1000.f + r * std::sin(a)});
  }
  polyline(q);
}

void shielded() {
  set_window();
  shlrec(1100, 600, 150, 120);
  shlcir(1350, 850, 60);
  polyline(weave(6, 260));
}

void hidden() {
  set_window();
  hidlin("ON");
  polyline(weave(8, 260));
  hidlin("OFF");
}

void thick() {
  set_window();
  linwid(5);
  polyline(weave(10, 230));
}

using Case = veltest::FileCase;

std::string write_case(const Case &c, const char *device, const char *file) {
  std::remove(file);
  metafl(device);
  StdoutCapture quiet;
  velini();
  g_ivray.msg_unit = 0;
  c.body();
  velfin();
  quiet.stop();
  return veltest::read_file(file);
}

class PenReentry : public VelkorTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PenReentry, BytesAreUnchanged) {
  veltest::expect_files_at_every_width(GetParam(), write_case);
}

const Case kCases[] = {
    {"weaving", weaving,
     "750d9422afab619b3fe3f1b8087f0137ea2e4c667d6d34e04c7f6f851cb6f0d4",
     "cf52d099db3408af09b40c4099bf163030a5fc0ff9bfa2b390db2fedac7835bd",
     "1231c43271f37588e6dc7daf5b15b80a901997468fa935e4bb4895727c045309"},
    {"edges", edges,
     "948ee1c85d8f3b989d28a3280c8b5bd805504e9807cbb673b9e71d420582cddf",
     "3fba8183d1de2ab5e9d77836a042e82b64feb57e20f3e12c4fbe41f69725b16d",
     "5e7b09c2635cea1eb686c1fb443d2c31169809b3d4447a6ee3e72304e11ac2b6"},
    {"gaps", gaps,
     "005a80865fb5b87d4875151911b1417cb048933efc7e9f2a416fd1c7b13d4254",
     "77421409affdee2ac2994ce54b7bd3c7ba8df4caefe4dcd87fd5d1eb45ec9a9b",
     "43a33b6f633c4f9d38d36fb9d433e36d9f9ddfa2e618b4cf5f52993b5f188067"},
    {"border_starts", border_starts,
     "f01c8ecabbf7e4a63ba96f55f01d80fde07b65196224eed734e5bd6268151740",
     "2fcfb4821c764305e2da0b9cc11124a84dcfe8ff246815903c3d9d4a7ec80e8a",
     "701871e8318e5dce5f4861180b4178d294a9c8eab45629cbe62f4a3b8b1714bb"},
    {"circle", circle,
     "722b65ba013d74c05e7f56249459eb35c5888de82e3d71ef72988d784cb8ae07",
     "1a1527e2742bbf37e6ce50a0c4da5785f455c7c93168e4dfd70a0e20b9b0e826",
     "c6327027ffe3b61e9ba1f8e8590eaf2d8bf0df2c99caae8e103e5961f696399a"},
    {"shielded", shielded,
     "315794e80e7ff3f2beacd83d2685e8b59c60a4005f8fd731793c75ecbcf0be81",
     "d3e991e93c3e16cf7bfbdd13d767a37c232e19ca4b1427b3ee467e7ef273bc95",
     "a9a758039ea663c67b5a23903d0ab33649eff4ebf7a824ec7d3770139dab3fb8"},
    {"hidden", hidden,
     "34b0dba68b1bc6f7d9f3fd0cf025367f12880e070aae3cf3a3dda763bf255f9f",
     "b05889769ac4e4af55da950ce17d2502736ab6132e0d4777179cb87aeaaa9a40",
     "036b23e04c624c51db69220be037d1d07ab115124dae7ef4e0461c1c58dc3851"},
    {"thick", thick,
     "409f4909ce6765214077be758aaacd11d21b33012d2709638f0e0d07f572e55e",
     "a32772f302c29f347e4b3750450c7c84d58fc3f64df21dea2d610a1ce07e6771",
     "e43a89824dff4c77a4d2e4b11d1dee256d270ba2be21dd7c8c48791858222120"},
};

INSTANTIATE_TEST_SUITE_P(Pen, PenReentry, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
