// The virtual raster device on its own: sizes, the exact line algorithm,
// filled rectangles and pixel and row access, all clipped to the raster.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "devices/raster_fixture.h"

using veltest::RasterTest;
using veltest::StdoutCapture;

namespace {

// make() builds a raster straight through qqvini, without velini; the fixture's TearDown releases
// it with qqvfin.
class RasterDevice : public RasterTest {
 protected:
  // Creates a raster of w x h pixels (mode 1, a landscape page).
  void make(int w, int h) {
    // Mode 1 asks for the given w x h, as in the "given size" case below.
    int pw = 2969, ph = 2099, mode = 1;
    qqvini(&pw, &ph, &w, &h, &mode);
  }
  // qqvlin takes pointers, so the arguments are copied into locals that can be passed.
  void line(int x1, int y1, int x2, int y2) { qqvlin(&x1, &y1, &x2, &y2); }
};

// Rows are padded to a multiple of 4 bytes: width 101 gives 104, 10 gives 12, 65535 gives 65536.
// Sizes below 10, negative or above 65535 print the message and fall back to the 853 x 603
// default; a square page counts as portrait.
TEST_F(RasterDevice, SizesAndBadSizes) {
  struct Case {
    const char *what;
    int pw, ph, mode, w, h;
    int want_w, want_h, want_rowlen;
    const char *message;
  } cases[] = {
      {"landscape default", 2969, 2099, 0, 0, 0, 853, 603, 856, ""},
      {"portrait default", 2099, 2969, 0, 0, 0, 603, 853, 604, ""},
      {"square page is portrait", 1000, 1000, 0, 0, 0, 603, 853, 604, ""},
      {"given size", 2969, 2099, 1, 101, 50, 101, 50, 104, ""},
      {"smallest size", 2969, 2099, 1, 10, 10, 10, 10, 12, ""},
      {"width 9", 2969, 2099, 1, 9, 500, 853, 603, 856, " >>>> Bad size of virtual device\n"},
      {"negative height", 2969, 2099, 2, 500, -3, 853, 603, 856, " >>>> Bad size of virtual device\n"},
      {"absurd width", 2969, 2099, 1, 70000, 20, 853, 603, 856, " >>>> Bad size of virtual device\n"},
      {"largest side", 2969, 2099, 1, 65535, 10, 65535, 10, 65536, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    int pw = c.pw, ph = c.ph, w = c.w, h = c.h, mode = c.mode;
    StdoutCapture out;
    // w and h are in-out: qqvini writes back the size it actually used.
    qqvini(&pw, &ph, &w, &h, &mode);
    EXPECT_EQ(out.stop(), c.message);
    int rw, rh;
    qqvsiz(&rw, &rh);
    EXPECT_EQ(rw, c.want_w);
    EXPECT_EQ(rh, c.want_h);
    EXPECT_EQ(w, c.want_w);  // the size in use is written back
    EXPECT_EQ(h, c.want_h);
    EXPECT_EQ(qqvrowlen(), c.want_rowlen);
    EXPECT_EQ(px(0, 0), 0);
    // After qqvfin the size reads 0 and the data pointer is null, so each case starts from
    // nothing.
    qqvfin();
    qqvsiz(&rw, &rh);
    EXPECT_EQ(rw, 0);
    EXPECT_EQ(qqvdata(), nullptr);
  }
}

// The algorithm depends on direction: 0,0 to 4,2 and 4,2 to 0,0 set different middle pixels. A
// clipped line keeps the pixels of the unclipped path.
TEST_F(RasterDevice, LinesSetExactlyTheAlgorithmsPixels) {
  using P = std::vector<std::pair<int, int>>;
  struct Case {
    const char *what;
    int x1, y1, x2, y2;
    P pixels;  // sorted by row, then column
  } cases[] = {
      {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {"shallow reversed", 4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {"diagonal", 0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
      {"one-step diagonal keeps both end points", 3, 3, 4, 4, {{3, 3}, {4, 4}}},
      {"one-step anti-diagonal", 4, 3, 3, 4, {{4, 3}, {3, 4}}},
      {"steep", 1, 0, 2, 4, {{1, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      {"vertical", 2, 5, 2, 2, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
      {"horizontal reversed", 5, 1, 2, 1, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {"point", 7, 7, 7, 7, {{7, 7}}},
      {"one-step steep", 0, 0, 0, 1, {{0, 0}, {0, 1}}},
      {"clipped at the left edge", -3, 0, 3, 2, {{0, 1}, {1, 1}, {2, 2}, {3, 2}}},
      {"wholly outside", -10, -10, -1, 20, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh 12 x 12 raster per case, released at the end of the loop.
    make(12, 12);
    int colour = 5;
    qqvclr(&colour);
    line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(set_pixels(), c.pixels);
    qqvfin();
  }
}

// The line algorithm step by step, setting only the pixels inside.
void reference_line(std::vector<unsigned char> &img, int w, int h, int64_t x1, int64_t y1, int64_t x2,
                    int64_t y2, unsigned char c) {
  // Each pixel is clipped on its own, so the device's clipping must give exactly the pixels of the
  // whole line.
  auto set = [&](int64_t x, int64_t y) {
    if (x >= 0 && x < w && y >= 0 && y < h) img[static_cast<size_t>(y * w + x)] = c;
  };
  // Horizontal lines run from the smaller x to the larger, whatever the direction.
  if (y1 == y2) {
    for (int64_t x = std::min(x1, x2); x <= std::max(x1, x2); ++x) set(x, y1);
    return;
  }
  // Differences of two int coordinates can exceed int; 64 bits hold them.
  const int64_t dx = x2 > x1 ? x2 - x1 : x1 - x2, dy = y2 > y1 ? y2 - y1 : y1 - y2;
  const int64_t sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  int64_t x = x1, y = y1;
  set(x, y);
  // The error starts at half the major delta and the minor axis steps only when it strictly
  // exceeds it. For 0,0 to 4,2: e = 2, then 4 (no step), 6 (step, back to 2), 4, 6, giving (1,0),
  // (2,1), (3,1), (4,2).
  if (dx > dy) {
    int64_t e = dx / 2;
    for (int64_t i = 0; i < dx; ++i) {
      x += sx;
      e += dy;
      if (e > dx) {
        e -= dx;
        y += sy;
      }
      set(x, y);
    }
  } else if (dx == dy) {  // a diagonal steps both every time
    // Both coordinates step on each of the dy steps.
    for (int64_t i = 0; i < dy; ++i) set(x += sx, y += sy);
  } else {
    // The steep case mirrors the shallow one with x and y swapped.
    int64_t e = dy / 2;
    for (int64_t i = 0; i < dy; ++i) {
      y += sy;
      e += dx;
      if (e > dy) {
        e -= dy;
        x += sx;
      }
      set(x, y);
    }
  }
}

TEST_F(RasterDevice, RandomLinesMatchTheStepByStepAlgorithmAlsoWhenClipped) {
  // 61 rounds up to a row length of 64.
  const int w = 61, h = 37;  // rows padded to 64 bytes
  make(w, h);
  std::vector<unsigned char> want(static_cast<size_t>(w * h), 0);
  // A fixed seed makes a failure repeatable.
  std::mt19937 rng(7);
  struct Range {
    int lo, hi;
  } ranges[] = {{0, 4}, {-2, 8}, {0, 36}, {-40, 100}, {-400, 400}};
  for (const Range &r : ranges) {
    std::uniform_int_distribution<int> d(r.lo, r.hi);
    for (int i = 0; i < 3000; ++i) {
      const int x1 = d(rng), y1 = d(rng), x2 = d(rng), y2 = d(rng);
      // Colours 1..255 are never the background 0; overlapping lines are drawn in the same order
      // in both pictures, so the last one wins in each.
      int colour = 1 + i % 255;
      qqvclr(&colour);
      line(x1, y1, x2, y2);
      // Neither picture is cleared between ranges; both accumulate.
      reference_line(want, w, h, x1, y1, x2, y2, static_cast<unsigned char>(colour));
    }
    std::vector<unsigned char> got(static_cast<size_t>(w * h));
    int x = 0, y = 0, ww = w, hh = h;
    qqvrdr(got.data(), &x, &y, &ww, &hh);
    ASSERT_EQ(got, want) << "coordinates " << r.lo << ".." << r.hi;
  }
  // Padding bytes at the end of each row stay untouched.
  const unsigned char *data = qqvdata();
  // Padding is read from the raw buffer at y * rowlen + x.
  for (int y = 0; y < h; ++y)
    for (int x = w; x < qqvrowlen(); ++x) ASSERT_EQ(data[y * qqvrowlen() + x], 0);
}

TEST_F(RasterDevice, HugeCoordinatesDrawOnlyTheVisiblePartAtOnce) {
  make(20, 20);
  int colour = 9;
  qqvclr(&colour);
  // A step-by-step walk would take two billion steps; only (i, i) for i in 0..19 is visible.
  line(-1000000000, -1000000000, 1000000000, 1000000000);  // through (i, i)
  line(INT32_MIN, 3, INT32_MAX, 3);                         // all of row 3
  // INT32_MAX + INT32_MIN is -1, so every point has x + y = -1 and none has both x and y at least
  // 0.
  line(INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX);         // x + y = -1: misses
  line(0, INT32_MIN, 0, -1);                                // above the picture
  std::vector<std::pair<int, int>> want;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x)
      if (x == y || y == 3) want.emplace_back(x, y);
  }
  EXPECT_EQ(set_pixels(), want);
}

// Both corners count: 1..3 by 2..5 is 3 x 4 pixels; clipping -5..2 by -5..100 leaves 3 x 10.
TEST_F(RasterDevice, FillsIncludeBothCornersAndAreClipped) {
  make(10, 10);
  struct Case {
    const char *what;
    int x1, y1, x2, y2, colour;
    int count;  // pixels set
  } cases[] = {
      {"plain", 1, 2, 3, 5, 7, 3 * 4},
      {"reversed corners", 3, 5, 1, 2, 7, 3 * 4},
      {"one pixel", 4, 4, 4, 4, 7, 1},
      {"clipped", -5, -5, 2, 100, 7, 3 * 10},
      {"outside", 10, 0, 20, 9, 7, 0},
      {"colour taken modulo 256", 0, 0, 0, 0, 256 + 7, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // One raster serves every case; qqvers clears it between them.
    qqvers();
    int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2, colour = c.colour;
    qqvfll(&x1, &y1, &x2, &y2, &colour);
    const auto set = set_pixels();
    EXPECT_EQ(static_cast<int>(set.size()), c.count);
    for (auto [x, y] : set) EXPECT_EQ(px(x, y), 7);
  }
}

TEST_F(RasterDevice, PixelAndRowAccessStayInsideThePicture) {
  make(10, 10);
  int x = -1, y = 5, c = 3;
  qqvwpx(&x, &y, &c);  // ignored
  x = 10;
  // Column 10 exists only as padding in the 12-byte row; the check on byte 5 * 12 + 10 shows it
  // stays 0.
  qqvwpx(&x, &y, &c);  // a padding column: ignored too
  EXPECT_TRUE(set_pixels().empty());
  EXPECT_EQ(qqvdata()[5 * 12 + 10], 0);
  x = 9;
  qqvwpx(&x, &y, &c);
  EXPECT_EQ(px(9, 5), 3);
  EXPECT_EQ(px(-1, 5), 0);
  EXPECT_EQ(px(10, 5), 0);

  const unsigned char bytes[5] = {1, 2, 3, 4, 5};
  x = -2, y = 0;
  int n = 5;
  // Starting at x = -2, bytes 1 and 2 fall left of the picture, so 3, 4, 5 land in columns 0 to 2.
  qqvrow(bytes, &x, &y, &n);
  EXPECT_EQ(px(0, 0), 3);
  EXPECT_EQ(px(1, 0), 4);
  EXPECT_EQ(px(2, 0), 5);
  x = 8, y = 1;
  // At x = 8 only 1 and 2 fit; 3, 4, 5 would reach columns 10 to 12 and are dropped.
  qqvrow(bytes, &x, &y, &n);
  EXPECT_EQ(px(8, 1), 1);
  EXPECT_EQ(px(9, 1), 2);
  EXPECT_EQ(qqvdata()[1 * 12 + 10], 0);  // nothing past the picture

  unsigned char out[6];
  x = 8, y = 0;
  int w = 3, h = 2;
  // A 3 x 2 block from (8, 0): column 10 lies outside the picture and reads as 0, giving 0 0 0
  // then 1 2 0.
  qqvrdr(out, &x, &y, &w, &h);
  const unsigned char want[6] = {0, 0, 0, 1, 2, 0};
  EXPECT_EQ(std::string(out, out + 6), std::string(want, want + 6));

  qqvers();
  EXPECT_TRUE(set_pixels().empty());
}

}  // namespace
