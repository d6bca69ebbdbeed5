// The z-buffer on the raster device: the pixels of a small triangle and a
// line worked out by hand from the scan rules (ties included), the depth
// tests of triangles and lines, clipping at the picture's edges, and the
// life cycle of zbfini / zbffin with its warnings.
#include <algorithm>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/raster_fixture.h"
#include "devices/zbuffer.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::RasterTest;
using veltest::StdoutCapture;
using veltest::warning;

namespace {

class ZBuffer : public RasterTest {
 protected:
  // A 40 x 30 raster with the z-buffer open.
  void open_zbuffer() {
    open(40, 30);
    ASSERT_EQ(zbfini(), 0);
  }
  void tri(std::vector<int> x, std::vector<int> y, std::vector<int> c, float d) {
    const float z[3] = {d, d, d};
    int mode = g_ivray.device;
    qqztri(x.data(), y.data(), c.data(), z, &mode);
  }
  void seg(int x1, int y1, int x2, int y2, int c, float d1, float d2) {
    const int x[2] = {x1, x2}, y[2] = {y1, y2};
    const float z[2] = {d1, d2};
    int device = g_ivray.device;
    qqzlin(x, y, &c, z, &device);
  }
  // The picture's rows y0..y1, columns x0..x1, as rows of colour indexes.
  std::vector<std::vector<int>> block(int x0, int x1, int y0, int y1) {
    std::vector<std::vector<int>> out;
    for (int y = y0; y <= y1; ++y) {
      out.emplace_back();
      for (int x = x0; x <= x1; ++x) out.back().push_back(px(x, y));
    }
    return out;
  }
};

TEST_F(ZBuffer, QqtriOrdersWithItsTieRule) {
  struct Case {
    std::vector<int> v;
    int i0, i1, i2;
  };
  const Case cases[] = {
      {{1, 3, 5}, 0, 1, 2}, {{1, 5, 3}, 0, 2, 1}, {{3, 5, 1}, 2, 0, 1}, {{5, 1, 3}, 1, 2, 0},
      {{3, 1, 5}, 1, 0, 2}, {{5, 3, 1}, 2, 1, 0}, {{2, 2, 2}, 2, 1, 0}, {{2, 2, 5}, 1, 0, 2},
      {{2, 5, 2}, 2, 0, 1}, {{5, 2, 2}, 2, 1, 0}, {{2, 1, 2}, 1, 0, 2},
  };
  for (const Case &c : cases) {
    int a = -1, b = -1, d = -1;
    qqtri1(c.v.data(), &a, &b, &d);
    EXPECT_EQ(std::vector<int>({a, b, d}), std::vector<int>({c.i0, c.i1, c.i2}))
        << c.v[0] << " " << c.v[1] << " " << c.v[2];
  }
}

// Corners A (2, 1) colour 10, B (6, 3) colour 50, C (3, 5) colour 20. Long
// edge A-C: x + 0.25, colour + 2.5 per row; A-B: x + 2, colour + 20; B-C
// from row 4 at B plus one step: x - 1.5, colour - 15. Row 2: 2.25 -> 2
// (12.5) to 4 (30), colours 13, 21, 30. Row 3: 2.5 rounds to 3 (15) to 6
// (50), colours 15, 27, 38, 50. Row 4: 2.75 -> 3 (17.5) to 4.5 -> 5 (35):
// 17.5 + 0.5 = 18, then 26, 35. Rows 1 and 5: both edges meet at a corner.
TEST_F(ZBuffer, TrianglePixelsByTheScanRules) {
  open_zbuffer();
  tri({2, 6, 3}, {1, 3, 5}, {10, 50, 20}, 0.5f);
  const std::vector<std::vector<int>> want = {
      {0, 0, 0, 0, 0, 0, 0, 0},       // row 0
      {0, 0, 10, 0, 0, 0, 0, 0},      // row 1
      {0, 0, 13, 21, 30, 0, 0, 0},    // row 2
      {0, 0, 0, 15, 27, 38, 50, 0},   // row 3
      {0, 0, 0, 18, 26, 35, 0, 0},    // row 4
      {0, 0, 0, 20, 0, 0, 0, 0},      // row 5
      {0, 0, 0, 0, 0, 0, 0, 0},       // row 6
  };
  EXPECT_EQ(block(0, 7, 0, 6), want);
  // The corners given in another order make the same pixels.
  zbffin();
  qqvers();
  ASSERT_EQ(zbfini(), 0);
  tri({3, 2, 6}, {5, 1, 3}, {20, 10, 50}, 0.5f);
  EXPECT_EQ(block(0, 7, 0, 6), want);
}

// A flat top (A and B on row 1) starts B-C on row 1 at B; all three on one
// row make two spans ordered by x.
TEST_F(ZBuffer, FlatTopAndOneRowTriangles) {
  open_zbuffer();
  // Corners (1, 1) 8, (5, 1) 48, (1, 3) 88: ordered (5, 1) first, so the
  // edge from (1, 1) runs straight down, the long edge 2 columns left per row.
  tri({1, 5, 1}, {1, 1, 3}, {8, 48, 88}, 0.5f);
  // One row: corners x 10 (100), 14 (140), 12 (120) -> spans 10..12 and 12..14.
  tri({10, 14, 12}, {6, 6, 6}, {100, 140, 120}, 0.5f);
  const std::vector<std::vector<int>> want_flat = {
      {0, 8, 18, 28, 38, 48},  // row 1: (1, 1) 8 to (5, 1) 48
      {0, 48, 58, 68, 0, 0},   // row 2: 1 (48) to 3 (68)
      {0, 88, 0, 0, 0, 0},     // row 3: the corner (1, 3)
  };
  EXPECT_EQ(block(0, 5, 1, 3), want_flat);
  EXPECT_EQ(block(9, 15, 6, 6), std::vector<std::vector<int>>({{0, 100, 110, 120, 130, 140, 0}}));
}

// The example of the line rule: columns 10 to 14 on rows 5, 6, 6, 7, 7.
TEST_F(ZBuffer, LinePixels) {
  open_zbuffer();
  seg(14, 7, 10, 5, 9, 0.5f, 0.5f);
  seg(20, 2, 22, 10, 8, 0.5f, 0.5f);  // steep: one pixel per row
  seg(30, 3, 30, 3, 7, 0.5f, 0.5f);  // a single point
  std::vector<std::pair<int, int>> want = {{10, 5}, {11, 6}, {12, 6}, {13, 7}, {14, 7}};
  std::vector<std::pair<int, int>> got;
  for (const auto &p : set_pixels())
    if (px(p.first, p.second) == 9) got.push_back(p);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
  // Rows 2..10 of the steep line: x 20 + k / 4, halves rounded up.
  std::vector<int> cols;
  for (int y = 2; y <= 10; ++y)
    for (int x = 19; x <= 23; ++x)
      if (px(x, y) == 8) cols.push_back(x);
  EXPECT_EQ(cols, std::vector<int>({20, 20, 21, 21, 21, 21, 22, 22, 22}));
  EXPECT_EQ(px(30, 3), 7);
}

// Equal depths keep what was drawn first; nearer wins; a line shows on a
// surface at its depth and up to 0.001 behind it, not farther.
TEST_F(ZBuffer, DepthTests) {
  open_zbuffer();
  tri({0, 20, 0}, {0, 0, 20}, {5, 5, 5}, 0.5f);
  tri({0, 20, 0}, {0, 0, 20}, {6, 6, 6}, 0.5f);  // same depth: stays 5
  EXPECT_EQ(px(3, 3), 5);
  tri({0, 20, 0}, {0, 0, 20}, {7, 7, 7}, 0.6f);  // behind
  EXPECT_EQ(px(3, 3), 5);
  tri({0, 20, 0}, {0, 0, 20}, {8, 8, 8}, 0.4f);  // in front
  EXPECT_EQ(px(3, 3), 8);
  seg(1, 1, 9, 1, 11, 0.4f, 0.4f);
  seg(1, 2, 9, 2, 12, 0.4009f, 0.4009f);
  seg(1, 3, 9, 3, 13, 0.4015f, 0.4015f);
  EXPECT_EQ(px(5, 1), 11);
  EXPECT_EQ(px(5, 2), 12);
  EXPECT_EQ(px(5, 3), 8);
  // Depth only: the picture stays, later things behind are hidden.
  int mode = 0;
  const int x[3] = {25, 35, 25}, y[3] = {10, 10, 20}, c[3] = {9, 9, 9};
  const float z[3] = {0.1f, 0.1f, 0.1f};
  qqztri(x, y, c, z, &mode);
  EXPECT_EQ(px(27, 12), 0);
  tri({25, 35, 25}, {10, 10, 20}, {4, 4, 4}, 0.2f);
  EXPECT_EQ(px(27, 12), 0);
}

// Depths interpolate along edges and spans: a triangle tilted against a
// flat one shows on the side where it is nearer.
TEST_F(ZBuffer, InterpolatedDepthsCross) {
  open_zbuffer();
  tri({0, 39, 0}, {0, 0, 29}, {3, 3, 3}, 0.5f);
  const int x[3] = {0, 39, 0}, y[3] = {0, 0, 29}, c[3] = {9, 9, 9};
  const float z[3] = {0.3f, 0.7f, 0.3f};  // nearer on the left
  int mode = g_ivray.device;
  qqztri(x, y, c, z, &mode);
  EXPECT_EQ(px(5, 2), 9);
  EXPECT_EQ(px(30, 2), 3);
}

// Corners far outside the picture: only the pixels inside are touched, and
// a huge triangle takes no longer than its rows inside.
TEST_F(ZBuffer, ClippedToThePicture) {
  open_zbuffer();
  tri({-1000000, 1000000, 20}, {-500000, -500000, 1000000}, {6, 6, 6}, 0.5f);
  EXPECT_EQ(px(0, 0), 6);
  EXPECT_EQ(px(39, 29), 6);
  seg(-100000, 15, 100000, 15, 7, 0.1f, 0.1f);
  EXPECT_EQ(px(0, 15), 7);
  EXPECT_EQ(px(39, 15), 7);
  seg(-5, -5, -1, -3, 8, 0.0f, 0.0f);  // wholly outside
  tri({50, 60, 55}, {50, 50, 60}, {8, 8, 8}, 0.0f);
  // The padding bytes of the rows (40 is already a multiple of 4) and the
  // picture outside the triangle are untouched: every pixel is 6 or 7.
  for (const auto &p : set_pixels()) EXPECT_NE(px(p.first, p.second), 8);
}

// An edge or a line that starts above the picture is walked row by row from
// its start, so the rows inside round as they would on a taller picture.
// Here the long edge reaches x = 21.5 (column 22) on row 7 after eleven
// steps, and the line x = 0.4999... (column 0) on row 8 after seventeen.
TEST_F(ZBuffer, StartsAboveThePictureWalkEveryRow) {
  open_zbuffer();
  tri({38, 9, 34}, {3, 18, -4}, {5, 5, 5}, 0.5f);
  EXPECT_EQ(px(21, 7), 0);
  EXPECT_EQ(px(22, 7), 5);
  seg(1, -9, 0, 25, 9, 0.5f, 0.5f);
  EXPECT_EQ(px(0, 8), 9);
  EXPECT_EQ(px(1, 8), 0);
}

// A raster whose rows are padded: the buffer has the padded layout and
// never draws into the padding.
TEST_F(ZBuffer, PaddedRows) {
  open(37, 12);
  ASSERT_EQ(zbfini(), 0);
  tri({0, 200, 0}, {0, 0, 200}, {6, 6, 6}, 0.5f);
  const std::string bytes = raster();
  ASSERT_EQ(bytes.size(), 40u * 12u);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 40; ++x)
      EXPECT_EQ(static_cast<unsigned char>(bytes[y * 40 + x]), x < 37 ? 6 : 0) << x << "," << y;
  }
}

TEST_F(ZBuffer, LifeCycleWarnings) {
  {
    StdoutCapture out;
    EXPECT_EQ(zbfini(), 1);
    EXPECT_EQ(out.stop(), " <<<< Warning   3: Incorrect level in zbfini!   (   0)\n");
  }
  open(40, 30);
  StdoutCapture out;
  EXPECT_EQ(zbfini(), 0);
  EXPECT_EQ(g_ivray.zbuf_active, 1);
  EXPECT_EQ(g_ivray.image_state, 1);
  EXPECT_EQ(zbfini(), 2);
  zbffin();
  EXPECT_EQ(g_ivray.zbuf_active, 0);
  EXPECT_EQ(g_ivray.image_state, 0);
  zbffin();
  EXPECT_EQ(out.stop(), warning(101, "z-buffer is already in use", "zbfini") +
                            warning(101, "no initialization of z-buffer", "zbffin"));
}

// Inside the program's own pixel access the z-buffer neither takes nor
// ends it.
TEST_F(ZBuffer, InsideTheProgramsPixelAccess) {
  open(40, 30);
  imgini();
  StdoutCapture out;
  EXPECT_EQ(zbfini(), 0);
  zbffin();
  EXPECT_EQ(g_ivray.image_state, 1);
  EXPECT_EQ(out.stop(), warning(54, "No call to imgfin", "zbfini"));
  imgfin();
}

TEST_F(ZBuffer, VectorDevicesRefused) {
  metafl("POST");
  StdoutCapture out;
  velini();
  out.stop();
  StdoutCapture w;
  EXPECT_EQ(zbfini(), 1);
  zbffin();
  EXPECT_EQ(w.stop(), warning(40, "File format and output device are incompatible", "zbfini") +
                          warning(40, "File format and output device are incompatible", "zbffin"));
}

// velfin ends a z-buffer left open: the next run opens a new one at once.
TEST_F(ZBuffer, VelfinReleasesIt) {
  open(40, 30);
  ASSERT_EQ(zbfini(), 0);
  {
    StdoutCapture quiet;
    velfin();
  }
  EXPECT_EQ(g_ivray.zbuf_active, 0);
  EXPECT_EQ(g_ivray.image_state, 0);
  metafl("VIRT");
  winsiz(20, 20);
  StdoutCapture out;
  velini();
  EXPECT_EQ(zbfini(), 0);
  zbffin();
  const std::string s = out.stop();
  EXPECT_EQ(s.find("Warning"), std::string::npos) << s;
}

}  // namespace
