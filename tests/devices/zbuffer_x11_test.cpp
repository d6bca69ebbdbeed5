// The z-buffer on an X11 window under an Xvfb server of the test's own: the
// triangle of the raster test gives the same pixels in the window image,
// the picture reaches the screen at zbffin, and a smooth shaded surface
// comes out pixel for pixel as on the raster device of the same size.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/zbuffer.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "support/xvfb.h"
#include "velkor.h"

using veltest::ChildResult;
using veltest::run_in_child;
using veltest::StdoutCapture;
using veltest::VelkorTest;
using veltest::Xvfb;
using veltest::XwdImage;

namespace {

class ZBufferX11 : public VelkorTest {
 protected:
  void SetUp() override {
    VelkorTest::SetUp();
    server_ = std::make_unique<Xvfb>("1280x1024x24");
    ASSERT_TRUE(server_->running()) << "Xvfb did not start";
  }
  std::unique_ptr<Xvfb> server_;
};

// A surface in a cube without axes, smoothly shaded with its mesh.
void shaded_surface() {
  g_ivray.no_graf_axes = 1;
  view3d(2.5f, -4.f, 3.f, "ABS");
  graf3d(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f);
  const int n = 21;
  std::vector<float> x(n), z(n * n);
  for (int i = 0; i < n; ++i) x[i] = -1.f + 0.1f * i;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) z[i * n + j] = 0.9f * x[i] * x[j];
  shdmod("SMOOTH", "SURFACE");
  surmsh("ON");
  setclr(255);
  surshd(x.data(), n, x.data(), n, z.data());
  endgrf();
}

// A checksum of the picture's colour indexes, read through pixel access.
unsigned long picture_sum() {
  imgini();
  const int w = 320, h = 240;
  std::vector<unsigned char> all(static_cast<size_t>(w) * h);
  rpixls(all.data(), 0, 0, w, h);
  imgfin();
  unsigned long sum = 0;
  for (size_t i = 0; i < all.size(); ++i) sum = sum * 31 + all[i] + i % 7;
  return sum;
}

TEST_F(ZBufferX11, TriangleAndSurfaceAsOnTheRaster) {
  const ChildResult r = run_in_child([] {
    metafl("XWIN");
    winsiz(320, 240);  // small, so that the sanitizer build stays quick
    velini();
    // Distinct colours, so that a colour read back names its index.
    const std::vector<int> rgb = veltest::distinct_colours();
    for (int i = 0; i < 256; ++i) g_cycles.color_table_rgb[i] = rgb[i];
    g_ivray.color_table = 1;
    shwvlt();
    erase();
    std::printf("zbfini %d\n", zbfini());
    const int x[3] = {2, 6, 3}, y[3] = {1, 3, 5}, c[3] = {10, 50, 20};
    const float z[3] = {0.5f, 0.5f, 0.5f};
    int mode = g_ivray.device;
    qqztri(x, y, c, z, &mode);
    zbffin();
    imgini();
    for (int row = 1; row <= 5; ++row) {
      std::printf("row");
      for (int col = 0; col <= 7; ++col) {
        int v = -1;
        rpixel(col, row, &v);
        std::printf(" %d", v);
      }
      std::printf("\n");
    }
    imgfin();
    erase();
    shaded_surface();
    std::printf("sum %lu\n", picture_sum());
    const std::vector<std::string> ids = veltest::find_windows("^VELKOR 1");
    if (ids.size() == 1) {
      const XwdImage shot(ids[0]);
      std::printf("screen %s\n", shot.rgb(160, 120) != shot.rgb(0, 0) ? "drawn" : "empty");
    }
    winmod("NONE");
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_NE(r.output.find("zbfini 0\n"
                          "row 0 0 10 0 0 0 0 0\n"
                          "row 0 0 13 21 30 0 0 0\n"
                          "row 0 0 0 15 27 38 50 0\n"
                          "row 0 0 0 18 26 35 0 0\n"
                          "row 0 0 0 20 0 0 0 0\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("screen drawn\n"), std::string::npos) << r.output;

  // The same surface on the raster device of the window's size.
  metafl("VIRT");
  winsiz(320, 240);
  StdoutCapture quiet;
  velini();
  shaded_surface();
  char sum[64];
  std::snprintf(sum, sizeof sum, "sum %lu\n", picture_sum());
  velfin();
  quiet.stop();
  EXPECT_NE(r.output.find(sum), std::string::npos) << r.output << "\nraster: " << sum;
}

}  // namespace
