// Shielding as pixels of the virtual raster device, one pixel per plot unit:
// lines drawn after a shielded symbol or text leave its region free and
// resume exactly at the region's edge.
#include <vector>

#include "core/records.h"
#include "devices/raster_fixture.h"
#include "draw/shield_engine.h"
#include "velkor.h"

using veltest::RasterTest;

namespace {

constexpr int kLine = 3;  // colour of the lines drawn across

class ShieldRaster : public RasterTest {
 protected:
  void open_page() { open(2970, 2100); }
  // Pixels of the line colour whose four neighbours all lie inside a
  // region: a line drawn where it must not be.
  int deep_inside(int colour) {
    int w, h;
    qqvsiz(&w, &h);
    const std::vector<unsigned char> all = pixels();
    int n = 0;
    for (int y = 1; y + 1 < h; ++y)
      for (int x = 1; x + 1 < w; ++x) {
        if (all[static_cast<size_t>(y) * w + x] != colour) continue;
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (qqbl06(fx - 1, fy) == 3 && qqbl06(fx + 1, fy) == 3 && qqbl06(fx, fy - 1) == 3 &&
            qqbl06(fx, fy + 1) == 3)
          ++n;
      }
    return n;
  }
  // Lines across the page through (x, y) in the line colour.
  void cross_at(int x, int y) {
    setclr(kLine);
    line(x - 400, y, x + 400, y);
    line(x, y - 400, x, y + 400);
    line(x - 300, y - 300, x + 300, y + 300);
  }
};

TEST_F(ShieldRaster, StarStaysFreeAndLinesResumeAtItsEdge) {
  open_page();
  shield("SYMB", "ON");
  hsymbl(100);
  setclr(2);
  symbol(8, 1000, 1000);  // the star
  ASSERT_EQ(shlind(), 1);
  // The square 1.2 times the symbol: x and y 940..1059.
  EXPECT_EQ(std::vector<int>(g_control.shld_tab, g_control.shld_tab + 6),
            (std::vector<int>{120, 1, 940, 940, 1059, 1059}));
  cross_at(1000, 1000);
  EXPECT_EQ(deep_inside(kLine), 0);
  EXPECT_EQ(px(1000, 1000), 2) << "the star's centre is not drawn over";
  // The horizontal line ends on the left edge and starts again on the right.
  EXPECT_EQ(px(939, 1000), kLine);
  EXPECT_EQ(px(940, 1000), kLine);
  EXPECT_NE(px(941, 1000), kLine);
  EXPECT_NE(px(1058, 1000), kLine);
  EXPECT_EQ(px(1059, 1000), kLine);
  EXPECT_EQ(px(1000, 940), kLine);
  EXPECT_EQ(px(1000, 1059), kLine);
  EXPECT_NE(px(1000, 941), kLine);

  // Switched off, the next star lets the lines through.
  shield("SYMB", "OFF");
  setclr(2);
  symbol(8, 2000, 1000);
  EXPECT_EQ(shlind(), 1);
  cross_at(2000, 1000);
  EXPECT_EQ(px(2000, 1000), kLine);
}

TEST_F(ShieldRaster, TurnedStarKeepsItsRegionCentred) {
  open_page();
  shield("SYMB", "ON");
  hsymbl(100);
  symrot(45.0f);
  setclr(2);
  symbol(8, 1000, 1000);
  cross_at(1000, 1000);
  EXPECT_EQ(deep_inside(kLine), 0);
  // Both arms of the turned star along y = 1000 stay as drawn.
  EXPECT_EQ(px(935, 1000), 2);
  EXPECT_EQ(px(1065, 1000), 2);
  EXPECT_EQ(px(1000, 1000), 2);
  // The square's corners on y = 1000 lie 84.9 to the left and right.
  EXPECT_EQ(px(914, 1000), kLine);
  EXPECT_NE(px(917, 1000), kLine);
  EXPECT_NE(px(1082, 1000), kLine);
  EXPECT_EQ(px(1085, 1000), kLine);
}

// A text written with text shielding on, then lines across it.
class ShieldText : public ShieldRaster, public ::testing::WithParamInterface<int> {};

TEST_P(ShieldText, StaysFree) {
  const int a = GetParam();
  {
    open_page();
    shield("MESS", "ON");
    height(40);
    angle(a);
    setclr(2);
    messag("SHIELD", 600, 600);
    angle(0);
    ASSERT_EQ(shlind(), 1);
    const short *t = g_control.shld_tab;
    EXPECT_EQ(t[0], a == 0 ? 110 : 210) << "registered by the text";
    // Every pixel of the text lies in its region.
    int w, h;
    qqvsiz(&w, &h);
    const std::vector<unsigned char> all = pixels();
    int text_pixels = 0, outside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (all[static_cast<size_t>(y) * w + x] != 0) {
          ++text_pixels;
          outside += qqbl06(static_cast<float>(x), static_cast<float>(y)) != 3;
        }
    EXPECT_GT(text_pixels, 100);
    EXPECT_EQ(outside, 0);
    const int cx = a == 0 ? (t[2] + t[4]) / 2 : 620;
    const int cy = a == 0 ? (t[3] + t[5]) / 2 : 560;
    cross_at(cx, cy);
    EXPECT_EQ(deep_inside(kLine), 0) << "angle " << a;
    if (a == 0) {
      // The region is (t[2], t[3]) to (t[4], t[5]); the line across its middle.
      EXPECT_EQ(px(t[2], cy), kLine);
      EXPECT_NE(px(t[2] + 1, cy), kLine);
      EXPECT_NE(px(t[4] - 1, cy), kLine);
      EXPECT_EQ(px(t[4], cy), kLine);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, ShieldText, ::testing::Values(0, 90));

}  // namespace
