// The pixel routines, raster files and TIFF files on an X11 window, under an
// Xvfb server of the test's own: what the program writes into the window
// image appears on the screen, reads give colour indexes back, and files
// carry the window's picture.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/records.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "support/xvfb.h"
#include "velkor.h"

using veltest::ChildResult;
using veltest::read_file;
using veltest::run_in_child;
using veltest::VelkorTest;
using veltest::Xvfb;
using veltest::XwdImage;

namespace {

class PixelsX11 : public VelkorTest {
 protected:
  void SetUp() override {
    VelkorTest::SetUp();
    server_ = std::make_unique<Xvfb>("1280x1024x24");
    ASSERT_TRUE(server_->running()) << "Xvfb did not start";
  }
  std::unique_ptr<Xvfb> server_;
};

// Opens window 1 with a table of distinct colours, so that a colour read
// from the screen names its entry.
void open_window() {
  metafl("XWIN");
  velini();
  const std::vector<int> rgb = veltest::distinct_colours();
  for (int i = 0; i < 256; ++i) g_cycles.color_table_rgb[i] = rgb[i];
  g_ivray.color_table = 1;
  shwvlt();
  erase();
}

void close_window() {
  winmod("NONE");
  velfin();
}

TEST_F(PixelsX11, WritesAppearOnTheScreenAndReadsGiveTheColours) {
  const ChildResult r = run_in_child([] {
    open_window();
    imgini();
    wpixel(10, 10, 17);
    wpixel(-1, 10, 17);  // dropped
    const unsigned char row[5] = {1, 2, 3, 4, 5};
    wpxrow(row, -2, 20, 5);  // bytes 2, 3, 4 at columns 0, 1, 2
    const unsigned char block[4] = {200, 201, 202, 203};
    wpixls(block, 851, 601, 2, 2);
    int c = -1, d = -1;
    rpixel(10, 10, &c);
    rpixel(852, 602, &d);
    unsigned char got[3] = {};
    rpxrow(got, 0, 20, 3);
    std::printf("read %d %d %d %d %d\n", c, d, got[0], got[1], got[2]);
    rpixel(853, 0, &c);  // outside: warning 58
    imgfin();
    const std::vector<std::string> ids = veltest::find_windows("^VELKOR 1");
    if (ids.size() == 1) {
      const XwdImage shot(ids[0]);
      std::printf("screen %06x %06x %06x %06x\n", shot.rgb(10, 10), shot.rgb(0, 20), shot.rgb(2, 20),
                  shot.rgb(852, 602));
    }
    close_window();
  });
  const std::vector<int> rgb = veltest::distinct_colours();
  char screen[80];
  std::snprintf(screen, sizeof screen, "screen %06x %06x %06x %06x\n", rgb[17], rgb[3], rgb[5], rgb[203]);
  EXPECT_NE(r.output.find("read 17 203 3 4 5\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" <<<< Warning  58: Array is out of screen in rpixel!\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(screen), std::string::npos) << r.output;
}

TEST_F(PixelsX11, ClippingFollowsTheWindowImage) {
  const ChildResult r = run_in_child([] {
    open_window();
    winsiz(3000, 3000);  // the window option changes, the window does not
    imgini();
    const std::vector<unsigned char> row(3000, 9);
    wpxrow(row.data(), 0, 602, 3000);
    wpixls(row.data(), 800, 600, 100, 30);
    wpixel(2000, 10, 9);
    int c = -1;
    rpixel(852, 602, &c);
    std::printf("corner %d\n", c);
    rpixel(900, 10, &c);
    imgfin();
    close_window();
  });
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_NE(r.output.find("corner 9\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" <<<< Warning  58: Array is out of screen in rpixel!\n"), std::string::npos) << r.output;
}

TEST_F(PixelsX11, TiffOfTheWindowAndBack) {
  const ChildResult r = run_in_child([] {
    open_window();
    dbox(0, 0, 1000, 700, 17);  // the upper left part of the window
    dbox(1500, 1000, 2969, 2099, 200);
    rtiff("win.tif");
    std::printf("image state %d\n", g_ivray.image_state);
    erase();
    tiforg(10, 5);
    wtiff("win.tif");
    imgini();
    int a = -1, b = -1, c = -1;
    rpixel(5, 2, &a);    // left of and above the placed image
    rpixel(10, 5, &b);   // its first pixel
    rpixel(852, 602, &c);
    imgfin();
    std::printf("placed %d %d %d\n", a, b, c);
    close_window();
  });
  EXPECT_NE(r.output.find("image state 0\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("placed 0 17 200\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("<<<< Warning"), std::string::npos) << r.output;
  const veltest::ProgramResult info = veltest::run_program({"tiffinfo", "win.tif"});
  EXPECT_EQ(info.status, 0);
  EXPECT_NE(info.out.find("Image Width: 853 Image Length: 603"), std::string::npos) << info.out;
  const veltest::ProgramResult pixel =
      veltest::run_program({"convert", "win.tif", "-format", "%[hex:p{1,1}]", "info:"});
  char want[16];
  std::snprintf(want, sizeof want, "%06X", veltest::distinct_colours()[17]);
  EXPECT_NE(pixel.out.find(want), std::string::npos) << pixel.out;
}

TEST_F(PixelsX11, RasterFileOfTheWindowAndBack) {
  const ChildResult r = run_in_child([] {
    open_window();
    dbox(0, 0, 1000, 700, 17);
    rimage("win.img");
    erase();
    wimage("win.img");
    imgini();
    int a = -1, b = -1;
    rpixel(1, 1, &a);
    rpixel(852, 602, &b);
    imgfin();
    std::printf("restored %d %d\n", a, b);
    close_window();
  });
  EXPECT_NE(r.output.find("restored 17 0\n"), std::string::npos) << r.output;
  EXPECT_EQ(read_file("win.img").substr(0, 20), "!Bitmap VELKOR X11  ");
}

}  // namespace
