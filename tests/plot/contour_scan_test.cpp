// The tracer finds the start pairs of closed lines from a bit map of the
// values above the level instead of testing every pair: the lines, their
// order and their points must stay exactly as before. Awkward grids (values
// at the level, plateaus, cells without numbers, saddles, levels beyond the
// data, one-row and one-column grids, widths across the 64-pair words) are
// traced with conpts and their points compared with fingerprints taken
// from the tracer that tested every pair.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/simd.h"
#include "plot/contour.h"
#include "support/fixture.h"
#include "support/sha256.h"
#include "velkor.h"

namespace {

class ContourScan : public veltest::VelkorTest {};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A small deterministic generator, so that the fingerprints hold anywhere.
struct Lcg {
  std::uint32_t s;
  std::uint32_t next() {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
  }
  // 0 .. n-1
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

struct Field {
  int nx, ny;
  std::vector<float> x, y, z;
};

Field field(int nx, int ny, float (*f)(int i, int j, Lcg &r)) {
  Field g{nx, ny, {}, {}, {}};
  for (int i = 0; i < nx; ++i) g.x.push_back(static_cast<float>(i) * 1.5f);
  for (int j = 0; j < ny; ++j) g.y.push_back(static_cast<float>(j) * 0.75f);
  Lcg r{12345u};
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) g.z.push_back(f(i, j, r));
  return g;
}

// Small whole numbers: many values and cell centres exactly at the levels.
float steps_field(int i, int j, Lcg &) { return static_cast<float>((i * 7 + j * 3) % 11); }
// Plateaus at 2 with hills of 3 and pits of 1.
float plateau_field(int i, int j, Lcg &) {
  if ((i / 5 + j / 4) % 3 == 0) return 3.0f;
  if ((i / 3 + j / 7) % 5 == 0) return 1.0f;
  return 2.0f;
}
// A checkerboard: every cell is a saddle whose centre lies at 0.
float saddle_field(int i, int j, Lcg &) { return (i + j) % 2 == 0 ? 1.0f : -1.0f; }
// Noise with numbers missing here and there.
float holes_field(int, int, Lcg &r) {
  if (r.below(9) == 0) return kNaN;
  return static_cast<float>(r.below(1000)) / 100.0f;
}
// Noise in small steps: many short closed lines everywhere.
float noise_field(int, int, Lcg &r) { return static_cast<float>(r.below(5)); }
// Rings around the middle of a wide grid.
float rings_field(int i, int j, Lcg &) {
  const float dx = static_cast<float>(i - 70), dy = static_cast<float>(j - 30);
  return std::sin(std::sqrt(dx * dx + dy * dy) / 3.0f);
}

// Everything conpts returns for one level, as bytes.
std::string traced(const Field &g, float level) {
  const int maxpts = 200000, maxlin = 20000;
  std::vector<float> xc(maxpts), yc(maxpts);
  std::vector<int> len(maxlin);
  int nlin = -1;
  conpts(g.x.data(), g.nx, g.y.data(), g.ny, g.z.data(), level, xc.data(), yc.data(), maxpts,
         len.data(), maxlin, &nlin);
  int points = 0;
  for (int k = 0; k < nlin; ++k) points += len[k];
  std::string bytes(reinterpret_cast<const char *>(&nlin), sizeof nlin);
  bytes.append(reinterpret_cast<const char *>(len.data()), sizeof(int) * static_cast<size_t>(nlin));
  bytes.append(reinterpret_cast<const char *>(xc.data()), sizeof(float) * static_cast<size_t>(points));
  bytes.append(reinterpret_cast<const char *>(yc.data()), sizeof(float) * static_cast<size_t>(points));
  return bytes;
}

TEST_F(ContourScan, SameLinesAsTestingEveryPair) {
  struct Case {
    const char *name;
    int nx, ny;
    float (*f)(int, int, Lcg &);
    std::vector<float> levels;
    const char *fingerprint;
  };
  const Case cases[] = {
      {"values at the levels", 70, 40, steps_field, {0, 3, 5, 9.5f, 10},
       "df78d0eb5d36f3d3b64a4f6002e54f3cb6c97b3d6e61f284f39789172971400a"},
      {"plateaus", 66, 50, plateau_field, {1, 2, 2.5f, 3},
       "8fca5d0b0f96ad13d467842515bd9360031a92502870b5cf83bd3f511c7e9847"},
      {"saddles", 65, 9, saddle_field, {0, -1, 0.5f},
       "d20876eedca1208a429dc2b51ea1218e385df2ba0aee3c4d1398f36d25e4cb9f"},
      {"cells without numbers", 131, 67, holes_field, {0, 2.5f, 5, 9.99f},
       "6c1dc6c7637ae5b4b55c7bb4926b2e4294e02cdeb5683abdbebdacf4a41a1199"},
      {"noise", 129, 130, noise_field, {0, 1, 1.5f, 3, 4},
       "5f3df7f4ea01ecbddc6ee1019033f5e91cc35045057c9b63461af3510983fbf4"},
      {"rings", 140, 60, rings_field, {-0.5f, 0, 0.25f, 0.9f},
       "11a37a326ac2b86d641220a321f6d6fdc6bc1361cf71e973c4f757f65130630e"},
      {"beyond the data", 70, 70, rings_field, {-2, 2, kNaN},
       "15ec7bf0b50732b49f8228e07d24365338f9e3ab994b00af08e5a3bffe55fd8b"},
      {"one row", 80, 1, steps_field, {4.5f},
       "33f5ef0933aa628e9addfc457dea56fdbb33f83304a55462a75ed9a29256c5d0"},
      {"one column", 1, 80, steps_field, {4.5f},
       "9d451092a63fbaf05d2a3f3ef0f70455b46357f7538681aa86272659d35778cf"},
      {"two rows", 80, 2, noise_field, {1.5f},
       "2c8489cabd8aa5d8b72f1d0c88d41762cee1db01cbc6443a239a83a3e4157c7d"},
      {"three rows", 3, 200, noise_field, {0.5f, 2},
       "40e57e1e649e1f970d426c0725ea345a6cc1ae506099ccfaf5fe616137c4d6ee"},
      // Border rows and columns of whole 64-bit words: lines start at the
      // corners and on both sides of every word boundary.
      {"whole words", 128, 64, noise_field, {0.5f, 1.5f, 3.5f},
       "fdce3b6f5359151feddef5840c383f21ff025f02448c08fe129ca7f02d592424"},
  };
  // The line following is compiled for each register width: every width
  // gives the same lines.
  for (const SimdLevel width : {kSimdNone, kSimdSse2, kSimdAvx2, kSimdAvx512}) {
    SCOPED_TRACE(width);
    qqsimdcap(width);
    if (qqsimd() != width) continue;  // a width this processor lacks
    for (const Case &c : cases) {
      SCOPED_TRACE(c.name);
      const Field g = field(c.nx, c.ny, c.f);
      std::string all;
      for (float level : c.levels) all += traced(g, level);
      EXPECT_EQ(veltest::sha256_hex(all), c.fingerprint);
    }
  }
}

// A closed line is found wherever it starts: around a single point above
// the level, placed at the corners of the interior and on both sides of
// the 64-bit word boundaries, on grids whose rows end in every part of a
// word, the line comes out once and closes on its first point.
TEST_F(ContourScan, FindsAClosedLineAnywhere) {
  for (const SimdLevel width : {kSimdNone, kSimdSse2, kSimdAvx2, kSimdAvx512}) {
    qqsimdcap(width);
    if (qqsimd() != width) continue;  // a width this processor lacks
    for (const int nx : {3, 64, 65, 127, 130, 200, 257}) {
      for (const int ny : {3, 4, 7, 40, 41}) {
        for (const int i : {1, 2, 62, 63, 64, 65, 126, 127, 128, nx - 3, nx - 2}) {
          for (const int j : {1, 2, ny / 2, ny - 3, ny - 2}) {
            if (i < 1 || i > nx - 2 || j < 1 || j > ny - 2) continue;
            SCOPED_TRACE(::testing::Message() << "width " << width << " grid " << nx << " x " << ny << " peak "
                                              << i << ", " << j);
            Field g = field(nx, ny, [](int, int, Lcg &) { return 0.0f; });
            g.z[static_cast<size_t>(i) * static_cast<size_t>(ny) + static_cast<size_t>(j)] = 1.0f;
            std::vector<float> xc(64), yc(64);
            std::vector<int> len(4);
            int nlin = -1;
            conpts(g.x.data(), nx, g.y.data(), ny, g.z.data(), 0.5f, xc.data(), yc.data(), 64, len.data(), 4,
                   &nlin);
            ASSERT_EQ(nlin, 1);
            ASSERT_GE(len[0], 3);
            EXPECT_EQ(xc[0], xc[static_cast<size_t>(len[0] - 1)]);
            EXPECT_EQ(yc[0], yc[static_cast<size_t>(len[0] - 1)]);
          }
        }
      }
    }
  }
}

// The scan's wide and plain compares give the bits of v > level for every
// length and every kind of value: at the level, either zero, no number,
// infinities, the smallest values.
TEST_F(ContourScan, WideAndPlainComparesAgree) {
  const float odd_values[] = {0.0f, -0.0f, 1.0f, -1.0f, kNaN, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(), 1.0f + 1e-7f, 0.999999f};
  const float levels[] = {1.0f, 0.0f, -0.0f, kNaN, std::numeric_limits<float>::infinity(), -1.0f};
  Lcg r{7u};
  for (int n : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 96, 127, 128, 129, 200, 357}) {
    std::vector<float> v(static_cast<size_t>(n));
    for (float &x : v) x = odd_values[r.below(10)];
    for (float level : levels) {
      SCOPED_TRACE(::testing::Message() << "n " << n << " level " << level);
      const size_t words = static_cast<size_t>(n + 63) / 64;
      std::vector<std::uint64_t> want(words, 0), wide(words, ~0ull), plain(words, ~0ull);
      for (int j = 0; j < n; ++j)
        if (v[static_cast<size_t>(j)] > level) want[static_cast<size_t>(j) / 64] |= std::uint64_t{1} << (j % 64);
      contour_above_bits(v.data(), n, level, wide.data(), true);
      contour_above_bits(v.data(), n, level, plain.data(), false);
      EXPECT_EQ(wide, want);
      EXPECT_EQ(plain, want);
    }
  }
}

}  // namespace
