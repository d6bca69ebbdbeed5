// The raster devices in a run: size and scale at velini, drawing through the
// output dispatch, and what velfin writes and reports for TIFF, IMAG, VIRT.
#include <string>
#include <utility>
#include <vector>

#include "devices/raster_fixture.h"
#include "output/dispatch.h"

using veltest::file_exists;
using veltest::RasterTest;
using veltest::StdoutCapture;

namespace {

class RasterRun : public RasterTest {};

TEST_F(RasterRun, DefaultSizeAndScale) {
  metafl("VIRT");
  velini();
  int w, h;
  qqvsiz(&w, &h);
  EXPECT_EQ(w, 853);
  EXPECT_EQ(h, 603);
  EXPECT_EQ(qqvrowlen(), 856);
  EXPECT_EQ(g_ivray.win_w, 853);
  EXPECT_EQ(g_ivray.win_h, 603);
  EXPECT_FLOAT_EQ(g_xvray.dev_scale, static_cast<float>(std::min(852.0 / 2969.0, 602.0 / 2099.0)));
}

TEST_F(RasterRun, TooSmallAWindowGivesTheDefault) {
  metafl("VIRT");
  winsiz(9, 500);
  StdoutCapture out;
  velini();
  EXPECT_EQ(out.stop(), " >>>> Bad size of virtual device\n");
  EXPECT_EQ(g_ivray.win_w, 853);
  EXPECT_EQ(g_ivray.win_h, 603);
}

TEST_F(RasterRun, LinesAtScaleOneArePixelExact) {
  metafl("VIRT");
  winsiz(2970, 2100);
  velini();
  ASSERT_EQ(g_xvray.dev_scale, 1.0f);
  const std::vector<std::pair<int, int>> shallow = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
  line(0, 0, 4, 2);  // through the pen pipeline
  sendbf();
  EXPECT_EQ(set_pixels(), shallow);
  erase();
  xjdraw(0.0f, 0.0f, 3);  // straight to the dispatch
  xjdraw(4.0f, 2.0f, 2);
  EXPECT_EQ(set_pixels(), shallow);
  erase();
  EXPECT_TRUE(set_pixels().empty());
  // A polyline continues from its last point; a move draws nothing.
  xjdraw(10.0f, 10.0f, 3);
  xjdraw(12.0f, 10.0f, 2);
  xjdraw(12.0f, 11.0f, 2);
  xjdraw(20.0f, 20.0f, 3);
  EXPECT_EQ(set_pixels(), (std::vector<std::pair<int, int>>{{10, 10}, {11, 10}, {12, 10}, {12, 11}}));
  erase();
  // Boxes fill both corners in the box's colour; the pen colour stays.
  dbox(5, 6, 7, 7, 300);
  int c, x = 7, y = 7;
  qqvrpx(&x, &y, &c);
  EXPECT_EQ(c, 300 - 256);
  EXPECT_EQ(set_pixels().size(), 6u);
}

TEST_F(RasterRun, VelfinReportsOnlyFilesItWrote) {
  struct Case {
    const char *keyword;
    const char *name;    // output name given before velini, or nullptr
    const char *report;  // the protocol's file line
    const char *file;    // the file that must exist afterwards, or nullptr
  } cases[] = {
      {"TIFF", nullptr, "Metafile: velkor.tif", "velkor.tif"},
      {"IMAG", nullptr, "Metafile: velkor.img", "velkor.img"},
      {"VIRT", nullptr, "Metafile:  ", nullptr},
      {"TIFF", "no/such/dir/pic.tif", "Metafile:  ", nullptr},
      {"IMAG", "no/such/dir/pic.img", "Metafile:  ", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + " " + (c.name ? c.name : ""));
    metafl(c.keyword);
    if (c.name) setfil(c.name);
    velini();
    StdoutCapture out;
    velfin();
    const std::string protocol = out.stop();
    EXPECT_NE(protocol.find(c.report), std::string::npos) << protocol;
    if (c.name) {
      EXPECT_NE(protocol.find("Warning  36: File error"), std::string::npos) << protocol;
    }
    if (c.file) {
      EXPECT_TRUE(file_exists(c.file));
    }
    EXPECT_EQ(qqvdata(), nullptr);  // the raster is released
  }
}

}  // namespace
