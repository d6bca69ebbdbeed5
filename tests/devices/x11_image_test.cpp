// Pixels and raster files of an X11 window, through the program's calls,
// under an Xvfb server of each test's own.
#include <cstdio>
#include <string>
#include <vector>

#include "core/records.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "support/xvfb.h"
#include "velkor.h"

using veltest::XwdImage;

namespace {

using X11Image = veltest::XvfbTest;

// The colour of a page point in the window, as xwd reads it.
int window_colour(float x, float y) {
  // Takes the single window whose title starts with "VELKOR 1" and returns -1 when there are none
  // or several. It maps the page point to a pixel by multiplying by dev_scale and rounding to
  // nearest: with a scale of 0.5, x = 500 gives 250.5, which truncates to 250.
  const std::vector<std::string> ids = veltest::find_windows("^VELKOR 1");
  if (ids.size() != 1) return -1;
  const float ds = g_xvray.dev_scale;
  return XwdImage(ids[0]).rgb(static_cast<int>(x * ds + 0.5f), static_cast<int>(y * ds + 0.5f));
}

TEST_F(X11Image, RimageWritesTheHeaderAndWimageRestoresThePicture) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    metafl("XWIN");
    velini();
    setvlt("RAIN");
    erase();
    dbox(200, 200, 800, 600, 60);
    rimage("window.img");
    const std::string file = veltest::read_file("window.img");
    std::printf("size %zu\n[%s]\n", file.size(), file.substr(0, 80).c_str());
    // Reads the box colour and the background colour from the table before the second erase, so
    // both comparisons use the rainbow table the picture was drawn with.
    const int box = g_cycles.color_table_rgb[60], background = g_cycles.color_table_rgb[0];
    erase();
    // Flushes the erase so that xwd sees the emptied window before wimage draws the stored picture
    // back.
    sendbf();
    std::printf("erased %d\n", window_colour(500, 400) == background);
    wimage("window.img");
    std::printf("restored %d\n", window_colour(500, 400) == box);
    winmod("NONE");
    velfin();
  });
  // The expected size is an 80-byte header plus 603 rows of 3412 bytes each, since 853 pixels at 4
  // bytes take 3412 bytes.
  EXPECT_EQ(r.exit_status, 0);
  // 853 x 603 pixels of 32 bits; rainbow entry 0 is black, pixel 0.
  const std::string expected =
      "size " + std::to_string(80 + 3412 * 603) +
      "\n[!Bitmap VELKOR X11    853   603    24  3412    32    32     0     0     0       ]\n"
      "erased 1\nrestored 1\n";
  // Only the prefix is compared, so any output that velfin prints afterwards does not matter.
  EXPECT_EQ(r.output.substr(0, expected.size()), expected);
}

// A plain text file and a truncated image each give warning 56, and a missing file gives warning
// 36. None of them ends the run.
TEST_F(X11Image, ADamagedFileGivesWarning56AndTheProgramGoesOn) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    metafl("XWIN");
    velini();
    rimage("good.img");
    std::string bad = veltest::read_file("good.img");
    // Halving the file keeps the header but cuts the pixel data, so only the data is at fault.
    bad.resize(bad.size() / 2);  // truncated
    for (const auto &[name, bytes] : std::vector<std::pair<const char *, std::string>>{
             {"text.img", "just some text\n"}, {"short.img", bad}}) {
      FILE *f = std::fopen(name, "wb");
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
      wimage(name);
    }
    wimage("missing.img");
    std::puts("goes on");
    winmod("NONE");
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0);
  // The output is compared up to and including the "goes on" line.
  EXPECT_EQ(r.output.substr(0, r.output.find("goes on\n") + 8),
            " <<<< Warning  56: Incorrect file format in wimage!\n"
            " <<<< Warning  56: Incorrect file format in wimage!\n"
            " <<<< Warning  36: File error in wimage!\n"
            "goes on\n");
}

TEST_F(X11Image, PixelAccessOnTheWindow) {
  struct Case {
    const char *screen, *mode;
  };
  for (const Case &c : {Case{"1280x1024x24", "NONE"}, Case{"1280x1024x8", "NONE"},
                        Case{"1280x1024x8", "FULL"}}) {
    const veltest::ChildResult r = veltest::run_in_child([&] {
      start(c.screen);
      metafl("XWIN");
      clrmod(c.mode);
      velini();
      setvlt("RAIN");
      erase();
      imgini();
      // Writes colours 20, 21 and 22 at row 10, columns 10 to 12, then puts 201 at (11, 11).
      const unsigned char row[3] = {20, 21, 22};
      wpxrow(row, 10, 10, 3);
      wpixel(11, 11, 201);
      imgfin();
      imgini();
      int c1 = -1, c2 = -1;
      rpixel(11, 10, &c1);
      rpixel(11, 11, &c2);
      unsigned char got[3] = {};
      rpxrow(got, 10, 10, 3);
      imgfin();
      std::printf("%d %d %d %d %d\n", c1, c2, got[0], got[1], got[2]);
      const std::vector<std::string> ids = veltest::find_windows("^VELKOR 1");
      if (ids.size() == 1)
        std::printf("%d\n", XwdImage(ids[0]).rgb(11, 11) == g_cycles.color_table_rgb[c2]);
      winmod("NONE");
      velfin();
    });
    // 8-bit NONE keeps every second colour: 20 reads back as 19, 22 as 21.
    const bool halves = std::string(c.mode) == "NONE" && std::string(c.screen).ends_with("x8");
    const std::string expected = halves ? "21 201 19 21 21\n1\n" : "21 201 20 21 22\n1\n";
    EXPECT_EQ(r.output.substr(0, expected.size()), expected) << c.screen << " " << c.mode;
  }
}

}  // namespace
