// Solid areas on an X11 window under an Xvfb server of the test's own: the
// window's own polygon fill, read back through the pixel routines.
#include <cmath>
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
using veltest::run_in_child;

namespace {

// Each test starts its own Xvfb server at 1280x1024, 24-bit, after the base fixture's setup; if it
// is not running, the test stops before drawing anything.
class FillX11 : public veltest::VelkorTest {
 protected:
  void SetUp() override {
    VelkorTest::SetUp();
    server_ = std::make_unique<veltest::Xvfb>("1280x1024x24");
    ASSERT_TRUE(server_->running()) << "Xvfb did not start";
  }
  std::unique_ptr<veltest::Xvfb> server_;
};

TEST_F(FillX11, SolidStarByEvenOdd) {
  // Drawing runs in a child process, and the test checks only the line the child prints.
  const ChildResult r = run_in_child([] {
    metafl("XWIN");
    velini();
    const std::vector<int> rgb = veltest::distinct_colours();
    for (int i = 0; i < 256; ++i) g_cycles.color_table_rgb[i] = rgb[i];
    g_ivray.color_table = 1;
    shwvlt();
    erase();
    g_ivray.area_outline = 0;
    shdpat(16);
    setclr(40);
    // Star corners are 144 degrees apart, so the outline crosses itself and even-odd filling
    // leaves the centre pentagon empty; the top corner is (1000, 400), so (1000, 480) lies inside
    // its tip.
    int nx[5], ny[5];
    for (int i = 0; i < 5; ++i) {
      const double t = M_PI / 2 + i * 4 * M_PI / 5;
      nx[i] = static_cast<int>(std::lround(1000 + 600 * std::cos(t)));
      ny[i] = static_cast<int>(std::lround(1000 - 600 * std::sin(t)));
    }
    areaf(nx, ny, 5);
    // Plot units are scaled by dev_scale and rounded to window pixels; at 0.5, (1000, 480) reads
    // pixel (500, 240).
    const double ds = g_xvray.dev_scale;
    const auto pixel = [&](int x, int y) {
      int c = -1;
      rpixel(static_cast<int>(x * ds + 0.5), static_cast<int>(y * ds + 0.5), &c);
      return c;
    };
    // Pixels are read back only between imgini and imgfin.
    imgini();
    std::printf("centre %d tip %d outside %d\n", pixel(1000, 1000), pixel(1000, 480), pixel(1000, 1500));
    imgfin();
    winmod("NONE");
    velfin();
  });
  EXPECT_NE(r.output.find("centre 0 tip 40 outside 0\n"), std::string::npos) << r.output;
}

}  // namespace
