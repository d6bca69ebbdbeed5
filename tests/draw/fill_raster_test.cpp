// Filled areas and shapes as pixels of the virtual raster device, at one
// pixel per plot unit: solid areas go to the device's own fill.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/raster_fixture.h"
#include "velkor.h"

using veltest::RasterTest;
using veltest::StdoutCapture;

namespace {

class FillRaster : public RasterTest {
 protected:
  // The whole default page, 2970 x 2100 pixels: one pixel per plot unit.
  void open_page() { open(2970, 2100); }
  int count(int colour) {
    int n = 0;
    for (unsigned char c : pixels()) n += c == colour;
    return n;
  }
};

TEST_F(FillRaster, FilledCircleArea) {
  open_page();
  g_ivray.area_outline = 0;
  shdpat(16);
  setclr(3);
  for (const int r : {40, 300}) {
    erase();
    circle(1200, 900, r);
    const double want = M_PI * r * r;
    EXPECT_NEAR(count(3), want, 0.02 * want) << "radius " << r;
  }
  EXPECT_EQ(px(1200, 900), 3);
  EXPECT_EQ(px(1200 + 301, 900), 0);
}

TEST_F(FillRaster, RecfllAndPointExactPixels) {
  open_page();
  setclr(9);
  recfll(100, 200, 30, 20, 7);
  point(100, 100, 4, 4, 5);
  EXPECT_EQ(g_ivray.cur_color, 9) << "the colour before is set again";
  std::vector<std::pair<int, int>> want;
  for (int y = 98; y <= 101; ++y)
    for (int x = 99; x <= 102; ++x) want.emplace_back(x, y);
  for (int y = 200; y <= 219; ++y)
    for (int x = 100; x <= 129; ++x) want.emplace_back(x, y);
  EXPECT_EQ(set_pixels(), want);
  EXPECT_EQ(px(100, 200), 7);
  EXPECT_EQ(px(99, 98), 5);
}

TEST_F(FillRaster, SelfOverlappingOutlineByEvenOdd) {
  open_page();
  g_ivray.area_outline = 0;
  setclr(4);
  shdpat(16);
  // A five-pointed star drawn in one stroke: its centre pentagon is
  // crossed twice and stays empty; the points are filled.
  int nx[5], ny[5];
  for (int i = 0; i < 5; ++i) {
    const double t = M_PI / 2 + i * 4 * M_PI / 5;
    nx[i] = static_cast<int>(std::lround(1000 + 400 * std::cos(t)));
    ny[i] = static_cast<int>(std::lround(1000 - 400 * std::sin(t)));
  }
  areaf(nx, ny, 5);
  EXPECT_EQ(px(1000, 1000), 0) << "the centre is inside twice";
  EXPECT_EQ(px(1000, 640), 4) << "upper point";
  EXPECT_EQ(px(700, 910), 4) << "left point";
  EXPECT_EQ(px(1000, 1300), 0) << "outside, between the lower points";
}

TEST_F(FillRaster, ShadedAreaBetweenTwoCurves) {
  open_page();
  g_ivray.area_outline = 0;
  graf(0, 10, 0, 2, 0, 10, 0, 2);
  setclr(6);
  shdpat(16);
  const float x[3] = {1, 5, 9}, low[3] = {2, 3, 2}, high[3] = {6, 7, 6};
  shdcrv(x, low, 3, x, high, 3);
  EXPECT_EQ(px(nxposn(5), nyposn(5)), 6) << "between the curves";
  EXPECT_EQ(px(nxposn(3), nyposn(4)), 6) << "between the curves";
  EXPECT_NE(px(nxposn(5), nyposn(8)), 6) << "above the upper curve";
  EXPECT_NE(px(nxposn(5), nyposn(2)), 6) << "below the lower curve";
  EXPECT_NE(px(nxposn(0.5f), nyposn(4)), 6) << "left of the area";
  endgrf();
}

TEST_F(FillRaster, ClippedToTheClippingWindow) {
  open_page();
  g_ivray.area_outline = 0;
  setclr(2);
  shdpat(16);
  clpwin(500, 500, 100, 100);
  rectan(400, 400, 400, 400);
  EXPECT_EQ(count(2), 100 * 100);
  EXPECT_EQ(px(500, 500), 2);
  EXPECT_EQ(px(599, 599), 2);
  EXPECT_EQ(px(600, 550), 0);
}

// An outlined solid area and a filled arrow head: the fill meets the
// outline with no pixel left out between them. Pixels are counted whose
// centre lies inside the triangle by more than a tenth of a unit.
TEST_F(FillRaster, OutlineAndFillLeaveNoGap) {
  struct Case {
    const char *name;
    double x[3], y[3];
    void (*draw)();
  };
  const double s = 50.0, h = (9 + 0.5) / 4.5 * s;  // the head of code 9401
  const double len = std::hypot(1000.0, 200.0), ca = 1000.0 / len, sa = 200.0 / len;
  const double bx = 200 + (len - s) * ca, by = 1500 - (len - s) * sa;
  const Case cases[] = {
      {"outlined solid triangle", {900, 1400, 1000}, {150, 300, 450}, [] {
         shdpat(16);
         const int x[3] = {900, 1400, 1000}, y[3] = {150, 300, 450};
         areaf(x, y, 3);
       }},
      {"filled arrow head", {bx - h * sa, 1200, bx + h * sa}, {by - h * ca, 1300, by + h * ca},
       [] { vector(200, 1500, 1200, 1300, 9401); }},
  };
  for (const Case &c : cases) {
    open_page();
    setclr(3);
    c.draw();
    // Inside when on the same side of all three edges as the opposite corner.
    auto side = [&](int i, double px_, double py_) {
      const int j = (i + 1) % 3, k = (i + 2) % 3;
      const double ex = c.x[j] - c.x[i], ey = c.y[j] - c.y[i];
      const double d = ex * (py_ - c.y[i]) - ey * (px_ - c.x[i]);
      const double o = ex * (c.y[k] - c.y[i]) - ey * (c.x[k] - c.x[i]);
      return (o > 0 ? d : -d) / std::hypot(ex, ey);
    };
    int inside = 0, missed = 0;
    for (int y = 100; y < 1600; ++y)
      for (int x = 800; x < 1500; ++x) {
        if (side(0, x, y) > 0.1 && side(1, x, y) > 0.1 && side(2, x, y) > 0.1) {
          ++inside;
          missed += px(x, y) != 3;
        }
      }
    EXPECT_GT(inside, 500) << c.name;
    EXPECT_EQ(missed, 0) << c.name;
    StdoutCapture quiet;
    velfin();
  }
}

TEST_F(FillRaster, SectorFilledInItsColour) {
  open_page();
  setclr(1);
  sector(1000, 1000, 100, 300, 0.0f, 90.0f, 8);
  EXPECT_EQ(g_ivray.cur_color, 1);
  EXPECT_EQ(px(1200, 800), 8) << "inside the ring quarter";
  EXPECT_EQ(px(1050, 950), 0) << "inside the inner radius";
  EXPECT_EQ(px(800, 800), 0) << "another quarter";
  const double want = M_PI / 4 * (300.0 * 300 - 100.0 * 100);
  EXPECT_NEAR(count(8), want, 0.02 * want);
}

// Without an inner radius the sector is a pie filled up to the centre; an
// angle between whole degrees ends the arc exactly there.
TEST_F(FillRaster, SectorWithoutInnerRadiusIsAPie) {
  open_page();
  sector(1000, 1000, 0, 300, 0.0f, 90.0f, 8);
  EXPECT_EQ(px(1010, 990), 8) << "next to the centre";
  const double quarter = M_PI / 4 * 300.0 * 300;
  EXPECT_NEAR(count(8), quarter, 0.02 * quarter);
  erase();
  sector(1000, 1000, 0, 1000, 0.0f, 30.9f, 8);
  // 900 from the centre, 0.4 degrees (about 6 units) inside and beyond the
  // end at 30.9 degrees.
  const auto at = [](double deg, int &x, int &y) {
    x = static_cast<int>(std::lround(1000 + 900 * std::cos(deg * M_PI / 180)));
    y = static_cast<int>(std::lround(1000 - 900 * std::sin(deg * M_PI / 180)));
  };
  int x = 0, y = 0;
  at(30.5, x, y);
  EXPECT_EQ(px(x, y), 8);
  at(31.3, x, y);
  EXPECT_EQ(px(x, y), 0);
}

// Under an affine transformation that shrinks a polygon larger than the
// page onto it, the shading covers the whole shrunk polygon, not only the
// part that lay on the page before the transformation.
TEST_F(FillRaster, HatchOfAPolygonShrunkOntoThePage) {
  open_page();
  g_ivray.area_outline = 0;
  setclr(5);
  mypat(0, 1, 1, 0);  // lines 6.9999 apart, 0.7 after the shrinking
  trfscl(0.1f, 0.1f);
  const int nx[4] = {0, 9999, 9999, 0}, ny[4] = {0, 0, 9999, 9999};
  areaf(nx, ny, 4);
  EXPECT_EQ(px(900, 900), 5) << "beyond the untransformed page";
  EXPECT_NEAR(count(5), 1000.0 * 1000.0, 0.01 * 1000.0 * 1000.0);
}

// Start angles far beyond a turn: a span over a full turn fills the whole
// ring, as a span of 400 degrees does.
TEST_F(FillRaster, SectorOfHugeAnglesFillsTheRing) {
  open_page();
  const double want = M_PI * (300.0 * 300 - 100.0 * 100);
  const float cases[][2] = {{0.0f, 400.0f}, {-1e30f, 1e30f}, {1e30f, 2e30f}, {3e38f, 3.4e38f}};
  for (const auto &c : cases) {
    erase();
    sector(1000, 1000, 100, 300, c[0], c[1], 8);
    EXPECT_NEAR(count(8), want, 0.01 * want) << c[0] << " to " << c[1];
  }
}

// A colour outside the table is refused as setclr refuses it: warning 2
// naming setclr, and the sector is filled in the current colour.
TEST_F(FillRaster, SectorColourOutsideTheTableIsRefused) {
  open_page();
  setclr(1);
  for (const int ncol : {264, -248}) {
    erase();
    StdoutCapture out;
    sector(1000, 1000, 100, 300, 0.0f, 90.0f, ncol);
    char want[80];
    std::snprintf(want, sizeof want, " <<<< Warning   2: Incorrect parameter in setclr!   (%4d)\n", ncol);
    EXPECT_EQ(out.stop(), want);
    EXPECT_EQ(px(1200, 800), 1) << ncol;
    EXPECT_EQ(g_ivray.cur_color, 1);
  }
}

}  // namespace
