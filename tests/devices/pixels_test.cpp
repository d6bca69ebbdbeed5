// The user-level pixel routines on the virtual raster device: the pixel
// access bracket, clipping of writes, warnings of reads, and nesting.
#include <string>
#include <vector>

#include "devices/raster_fixture.h"

using veltest::RasterTest;
using veltest::StdoutCapture;
using veltest::warning;

namespace {

class Pixels : public RasterTest {};

// Each case opens a fresh raster, captures standard output only around its calls, and compares
// that text with the case's expected warning. An empty expected string means the calls must stay
// silent.
TEST_F(Pixels, AccessBracketWarnings) {
  // The lambdas capture nothing, so each one converts to the plain function pointer held in calls.
  struct Case {
    const char *what;
    void (*calls)();
    std::string output;
  } cases[] = {
      {"write before imgini", [] { wpixel(1, 1, 3); }, warning(55, "No call to imgini", "wpixel")},
      {"read before imgini",
       [] {
         int c;
         rpixel(1, 1, &c);
       },
       warning(55, "No call to imgini", "rpixel")},
      {"imgfin before imgini", [] { imgfin(); }, warning(55, "No call to imgini", "imgfin")},
      {"imgini twice",
       [] {
         // The second imgini comes while the first bracket is still open, so it is answered with
         // warning 54, which names imgini.
         imgini();
         imgini();
       },
       warning(54, "No call to imgfin", "imgini")},
      {"a whole bracket", [] {
         imgini();
         wpixel(1, 1, 3);
         imgfin();
       },
       ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    open();
    StdoutCapture out;
    c.calls();
    EXPECT_EQ(out.stop(), c.output);
    // The warnings of velfin, such as one for a bracket left open, are caught here and thrown
    // away, so they never reach the case's comparison.
    StdoutCapture quiet;
    velfin();
  }
}

// The first block runs before any velini, so the level shown in warning 3 is 0. The GKSK device
// after it refuses imgini and all four file routines with warning 40.
TEST_F(Pixels, LevelZeroAndOtherDevicesAreRefused) {
  {
    StdoutCapture out;
    imgini();
    wpxrow(nullptr, 0, 0, 1);
    EXPECT_EQ(out.stop(), " <<<< Warning   3: Incorrect level in imgini!   (   0)\n"
                          " <<<< Warning   3: Incorrect level in wpxrow!   (   0)\n");
  }
  metafl("GKSK");
  velini();
  StdoutCapture out;
  imgini();
  rimage("x.img");
  wimage("x.img");
  rtiff("x.tif");
  wtiff("x.tif");
  const char *text = "File format and output device are incompatible";
  EXPECT_EQ(out.stop(), warning(40, text, "imgini") + warning(40, text, "rimage") +
                            warning(40, text, "wimage") + warning(40, text, "rtiff") +
                            warning(40, text, "wtiff"));
  // A refused imgini leaves image_state at 0, and the refused file routines create no files.
  EXPECT_EQ(g_ivray.image_state, 0);
  EXPECT_FALSE(veltest::file_exists("x.img"));
  EXPECT_FALSE(veltest::file_exists("x.tif"));
}

TEST_F(Pixels, WritesOutsideThePictureAreDroppedSilently) {
  open(20, 10);
  imgini();
  StdoutCapture out;
  // These three calls each land one step outside the 20 x 10 picture, while (19, 9) is its last
  // pixel and is kept.
  wpixel(-1, 5, 3);
  wpixel(20, 5, 3);
  wpixel(5, 10, 3);
  wpixel(19, 9, 4);
  const unsigned char row[5] = {1, 2, 3, 4, 5};
  wpxrow(row, -2, 0, 5);  // bytes 2, 3, 4 at columns 0, 1, 2
  wpxrow(row, 17, 1, 5);  // bytes 0, 1, 2 at columns 17, 18, 19
  wpxrow(row, 20, 2, 5);  // nothing
  wpxrow(row, -5, 3, 5);  // nothing
  wpxrow(row, 0, -1, 5);  // nothing
  wpxrow(row, 0, 4, 0);   // nothing
  // Writes outside the picture are clipped without a warning, unlike reads outside it.
  EXPECT_EQ(out.stop(), "");
  imgfin();

  std::vector<unsigned char> all(20 * 10);
  int x = 0, y = 0, w = 20, h = 10;
  // qqvrdr reads the whole 20 x 10 picture back row by row, so pixel (x, y) sits at index y * 20 +
  // x.
  qqvrdr(all.data(), &x, &y, &w, &h);
  std::vector<unsigned char> want(20 * 10, 0);
  want[9 * 20 + 19] = 4;
  // These come from wpxrow(row, -2, 0, 5): row[2..4], which are 3, 4 and 5, land in columns 0..2.
  want[0] = 3, want[1] = 4, want[2] = 5;
  want[20 + 17] = 1, want[20 + 18] = 2, want[20 + 19] = 3;
  EXPECT_EQ(all, want);
}

TEST_F(Pixels, RectanglesAreCutToThePicture) {
  struct Case {
    const char *what;
    int x, y, w, h;
  } cases[] = {
      {"inside", 2, 3, 4, 2},        {"over the left edge", -2, 1, 5, 3},
      {"over the top", 3, -2, 2, 4}, {"over the corner", 8, 8, 5, 5},
      {"right of it", 10, 0, 3, 3},  {"below it", 0, 10, 3, 3},
      {"left of it", -3, 0, 3, 3},   {"above it", 0, -3, 3, 3},
      {"empty", 1, 1, 0, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    open(10, 10);
    // The empty case has w = 0, so the source is an empty vector and no pixel may change.
    std::vector<unsigned char> src(static_cast<size_t>(c.w > 0 ? c.w * c.h : 0));
    // The values start at 1, so any pixel the write reached differs from the blank 0.
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<unsigned char>(i + 1);
    imgini();
    wpixls(src.data(), c.x, c.y, c.w, c.h);
    imgfin();
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        // For "over the corner" (8, 8, 5, 5), pixel (9, 9) must hold src[1 * 5 + 1] = src[6] = 7.
        const bool in = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        EXPECT_EQ(px(x, y), in ? src[static_cast<size_t>((y - c.y) * c.w + (x - c.x))] : 0) << x << "," << y;
      }
    }
    StdoutCapture quiet;
    velfin();
  }
}

TEST_F(Pixels, ReadsMustLieInsideThePicture) {
  open(10, 10);
  imgini();
  const unsigned char src[6] = {1, 2, 3, 4, 5, 6};
  // The 3 x 2 block covers columns 7..9 and rows 8..9, so (9, 9) gets src[5] = 6.
  wpixls(src, 7, 8, 3, 2);
  StdoutCapture out;
  int c = -7;
  // A read outside the picture leaves c untouched and warns.
  rpixel(-1, 5, &c);
  EXPECT_EQ(c, -7);
  rpixel(9, 9, &c);
  EXPECT_EQ(c, 6);
  unsigned char got[6] = {};
  rpixls(got, 7, 8, 3, 2);
  EXPECT_EQ(std::string(got, got + 6), std::string(src, src + 6));
  unsigned char untouched[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  rpixls(untouched, 8, 8, 3, 2);  // last column outside
  rpixls(untouched, 7, 9, 3, 2);  // last row outside
  rpxrow(untouched, -1, 0, 3);
  rpxrow(untouched, 0, 10, 3);
  // A row of length 0 is also refused with warning 58. It is the third of the three rpxrow
  // warnings expected below.
  rpxrow(untouched, 2, 0, 0);
  // Columns 7..9 of row 9 lie wholly inside the picture, so this read succeeds silently and
  // returns src[3..5].
  rpxrow(got, 7, 9, 3);
  EXPECT_EQ(std::string(got, got + 3), std::string(src + 3, src + 6));
  EXPECT_EQ(out.stop(), warning(58, "Array is out of screen", "rpixel") +
                            warning(58, "Array is out of screen", "rpixls") +
                            warning(58, "Array is out of screen", "rpixls") +
                            warning(58, "Array is out of screen", "rpxrow") +
                            warning(58, "Array is out of screen", "rpxrow") +
                            warning(58, "Array is out of screen", "rpxrow"));
  // None of the refused reads wrote even part of its array.
  for (unsigned char b : untouched) EXPECT_EQ(b, 9);
  imgfin();
}

TEST_F(Pixels, NullArraysAndNamesGiveWarningTwo) {
  // The pixel routines run inside the program's bracket, the file
  // routines outside it.
  struct Case {
    const char *routine;
    bool in_bracket;
    void (*call)();
  } cases[] = {
      {"wpxrow", true, [] { wpxrow(nullptr, 0, 0, 3); }},
      {"wpixls", true, [] { wpixls(nullptr, 0, 0, 3, 2); }},
      {"rpxrow", true, [] { rpxrow(nullptr, 0, 0, 3); }},
      {"rpixls", true, [] { rpixls(nullptr, 0, 0, 3, 2); }},
      {"rpixls", true, [] { rpixls(nullptr, 8, 8, 3, 3); }},  // also outside: the array first
      {"rpixel", true, [] { rpixel(0, 0, nullptr); }},
      {"rimage", false, [] { rimage(nullptr); }},
      {"wimage", false, [] { wimage(nullptr); }},
      {"rtiff", false, [] { rtiff(nullptr); }},
      {"wtiff", false, [] { wtiff(nullptr); }},
  };
  open(10, 10);
  imgini();
  const unsigned char seven[30] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
                                   7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  // Rows 0..2 are filled with 7, so the snapshot below is not blank and any stray write would
  // change it.
  wpixls(seven, 0, 0, 10, 3);
  imgfin();
  const std::string before = raster();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.routine);
    StdoutCapture out;
    if (c.in_bracket) imgini();
    c.call();
    if (c.in_bracket) imgfin();
    EXPECT_EQ(out.stop(), warning(2, "Incorrect parameter", c.routine));
  }
  EXPECT_EQ(raster(), before);
  EXPECT_EQ(g_ivray.image_state, 0);
}

TEST_F(Pixels, ClippingFollowsTheRasterNotTheWindowOptions) {
  open(20, 10);
  // A program that changes the window fields after velini cannot make the
  // pixel routines leave the raster.
  g_ivray.win_w = 5000;
  g_ivray.win_h = 5000;
  imgini();
  const std::vector<unsigned char> row(100, 7);
  // Only columns 0..19 of row 9 are written; the other 80 bytes are clipped.
  wpxrow(row.data(), 0, 9, 100);
  // Rows 8..9 and columns 15..19 are kept. Row 9 is already counted, which leaves the 5 pixels of
  // row 8.
  wpixls(row.data(), 15, 8, 10, 10);
  wpixel(25, 5, 7);
  StdoutCapture out;
  int c;
  rpixel(20, 0, &c);
  EXPECT_EQ(out.stop(), warning(58, "Array is out of screen", "rpixel"));
  imgfin();
  int count = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) count += px(x, y) == 7;
  EXPECT_EQ(count, 20 + 5);  // row 9, and columns 15..19 of row 8
  // Rows may be stored wider than the picture (stride qqvrowlen()), and the bytes past column 19
  // must stay 0.
  for (int y = 0; y < 10; ++y)
    for (int x = 20; x < qqvrowlen(); ++x) EXPECT_EQ(qqvdata()[y * qqvrowlen() + x], 0);
}

// rtiff and wtiff inside an open bracket each warn with 54. The bracket stays open (image_state 1)
// and the picture keeps its pixels.
TEST_F(Pixels, FileRoutinesInsideTheProgramsBracketLeaveItOpen) {
  open(20, 10);
  imgini();
  wpixel(3, 4, 9);
  StdoutCapture out;
  rtiff("in.tif");
  EXPECT_EQ(g_ivray.image_state, 1);
  wtiff("in.tif");
  EXPECT_EQ(g_ivray.image_state, 1);
  wpixel(5, 5, 8);  // still open
  imgfin();
  EXPECT_EQ(out.stop(), warning(54, "No call to imgfin", "rtiff") + warning(54, "No call to imgfin", "wtiff"));
  EXPECT_EQ(px(3, 4), 9);
  EXPECT_EQ(px(5, 5), 8);
}

// A TIFF file that cannot be created inside the program's bracket: the file
// error alone, before any pixel is touched.
TEST_F(Pixels, AnUncreatableTiffInsideTheBracketGivesOnlyTheFileError) {
  open(20, 10);
  imgini();
  StdoutCapture out;
  rtiff("no-such-dir/in.tif");
  // Only warning 36 appears: unlike the test above, no warning 54 comes with it.
  EXPECT_EQ(out.stop(), warning(36, "File error", "rtiff"));
  EXPECT_EQ(g_ivray.image_state, 1);
  imgfin();
}

// velfin with the bracket still open resets image_state to 0. The next run can then open a bracket
// without warning 54.
TEST_F(Pixels, VelfinEndsPixelAccessForTheNextRun) {
  open(20, 10);
  imgini();
  {
    StdoutCapture quiet;
    velfin();
  }
  EXPECT_EQ(g_ivray.image_state, 0);
  open(20, 10);
  EXPECT_EQ(g_ivray.image_state, 0);
  StdoutCapture out;
  imgini();
  imgfin();
  EXPECT_EQ(out.stop(), "");
}

}  // namespace
