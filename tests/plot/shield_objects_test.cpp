// Automatic shielding of legends, bars and pies: the regions they register,
// the lines drawn after them, and the regions they remove again.
#include <cmath>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/raster_fixture.h"
#include "draw/pen.h"
#include "plot/plot_support.h"
#include "support/polylines.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::in_axes;
using veltest::RasterTest;
using veltest::Segment;
using veltest::segments;
using veltest::VelkorTest;

namespace {

// Tests on this fixture check the finished page through pixels() and px(), so they test what
// actually ends up in the picture.
class ShieldLegend : public RasterTest {};

// After shield is switched on and the first curve is drawn, exactly one region is registered.
// Curves drawn before legend must stop at its edge, and legend then removes the region.
TEST_F(ShieldLegend, CurvesLeaveTheLegendFreeAndResumeAtItsEdge) {
  open(2970, 2100);
  frame(0);
  veltest::open_plain_axes();
  // Sized as the product of the two numbers passed to legini, one slot for each character of each
  // of the two legend lines.
  static char cbuf[2 * 10];
  legini(cbuf, 2, 10);
  legopt(0.0f, 0.5f, 1.0f);  // no samples: only the texts inside
  leglin(cbuf, "alpha", 1);
  leglin(cbuf, "beta", 2);
  shield("LEGE", "ON");
  setclr(3);
  // y is a level line through the legend's height. yd is a slanted line drawn next, which shows
  // the region still cuts later curves.
  const float x[] = {0.f, 10.f}, y[] = {9.5f, 9.5f}, yd[] = {10.f, 8.f};
  curve(x, y, 2);  // plot y 650, through the upper right corner
  ASSERT_EQ(shlind(), 1);
  // The layout is read from shld_tab: entry 0 is the header checked below, and entries 2 to 5 are
  // the corners x1, y1, x2, y2 used by the pixel checks.
  const short *t = g_control.shld_tab;
  EXPECT_EQ(t[0], 150) << "a rectangle of the legend owner";
  const int x1 = t[2], y1 = t[3], x2 = t[4], y2 = t[5];
  // The place of corner 7: 18 inside the upper right of the axis rectangle.
  EXPECT_EQ(x2, 1500 - 18 - 1);
  EXPECT_EQ(y1, 600 + 18);
  curve(x, yd, 2);
  setclr(2);
  // Corner 7 matches the place checked for x2 and y1 above. The call paints the texts in colour 2
  // and, as the next check shows, leaves no region behind.
  legend(cbuf, 7);
  EXPECT_EQ(shlind(), 0) << "the legend removes its own region";
  endgrf();

  // Only w is used: it is the row stride for indexing the flat pixel buffer as py * w + px.
  int w, h;
  qqvsiz(&w, &h);
  const std::vector<unsigned char> all = pixels();
  int inside_line = 0, inside_text = 0;
  // Only the strict interior, x1 + 1 to x2 - 1 and y1 + 1 to y2 - 1, is scanned, since the border
  // columns may carry the line ends, as the edge checks below expect.
  for (int py = y1 + 1; py < y2; ++py)
    for (int px = x1 + 1; px < x2; ++px) {
      const unsigned char c = all[static_cast<size_t>(py) * w + px];
      // Curve colour 3 and text colour 2 are counted separately. The curve must leave nothing
      // inside, while the legend must have drawn there.
      inside_line += c == 3;
      inside_text += c == 2;
    }
  EXPECT_EQ(inside_line, 0);
  EXPECT_GT(inside_text, 50) << "the legend drew itself";
  // On row 650 the curve reaches the border columns x1 and x2 themselves, but the first column
  // inside each edge stays free of colour 3.
  EXPECT_EQ(px(x1 - 1, 650), 3);
  EXPECT_EQ(px(x1, 650), 3);
  EXPECT_NE(px(x1 + 1, 650), 3);
  EXPECT_NE(px(x2 - 1, 650), 3);
  EXPECT_EQ(px(x2, 650), 3);
  EXPECT_EQ(px(x2 + 1, 650), 3);
}

// Tests on this fixture compare the recorded drawing operations, as segment coordinates, instead
// of pixels.
class ShieldObjects : public VelkorTest {};

// The drawn segments with both ends on the line y.
std::vector<Segment> on_line(const std::vector<GksOp> &ops, long y) {
  std::vector<Segment> v;
  for (const Segment &s : segments(ops))
    if (s[1] == y && s[3] == y) v.push_back(s);
  return v;
}

// Shielded bars register one region per bar. A level line at 1450 lies below both bar tops (1300
// and 1100), so it must be cut into three pieces.
TEST_F(ShieldObjects, BarsKeepLaterLinesOff) {
  int count = -1, header = -1;
  // count and header are captured by reference and read during the run, while the regions exist.
  const auto ops = in_axes([&] {
    frame(0);
    shield("BARS", "ON");
    float x[] = {2, 4}, y1[] = {0, 0}, y2[] = {3, 5};
    bars(x, y1, y2, 2);  // bars 625..775 x 1300..1600 and 825..975 x 1100..1600
    count = shlind();
    header = g_control.shld_tab[0];
    xmove(500, 1450);
    xdraw(1500, 1450);
  });
  EXPECT_EQ(count, 2);
  EXPECT_EQ(header, 130);
  // The pieces run from 500 to bar one's left edge, through the gap 775 to 825 between the bars,
  // and from 975 to 1500. They end exactly on the bar edges.
  EXPECT_EQ(on_line(ops, 1450), (std::vector<Segment>{
                                    {500, 1450, 625, 1450},
                                    {775, 1450, 825, 1450},
                                    {975, 1450, 1500, 1450},
                                }));
}

// With a hatched fill, the inside label is kept free of hatch lines. No region remains once bars
// returns.
TEST_F(ShieldObjects, BarFillLeavesTheInsideLabelFree) {
  int count = -1;
  const auto ops = veltest::gks_run([&] {
    veltest::open_plain_axes();
    frame(0);
    setclr(3);
    shdpat(1);  // hatched with lines
    labels("SECOND", "BARS");
    labpos("INSIDE", "BARS");
    // Colour 5 separates the label's strokes from the colour 3 hatch in the recorded operations.
    labclr(5, "BARS");
    float x[] = {4}, y1[] = {0}, y2[] = {8};
    bars(x, y1, y2, 1);
    count = shlind();
    endgrf();
  });
  EXPECT_EQ(count, 0) << "the label's region goes with the fill";
  // The extent of the label's strokes (colour 5) and the hatch (colour 3).
  int colour = 0;
  veltest::Extent label;
  std::vector<std::pair<GksOp, GksOp>> hatch;
  const GksOp *prev = nullptr;
  // The current colour follows the kColour operations. Each kDraw together with the previous pen
  // position forms one stroke, which goes into the label's extent or the hatch list.
  for (const GksOp &op : ops) {
    if (op.kind == GksOp::kColour) colour = op.colour;
    if (op.kind == GksOp::kDraw && prev && colour == 5) {
      label.add({op.x, op.y});
      label.add({prev->x, prev->y});
    }
    if (op.kind == GksOp::kDraw && prev && colour == 3) hatch.push_back({*prev, op});
    if (op.kind == GksOp::kMove || op.kind == GksOp::kDraw) prev = &op;
  }
  ASSERT_FALSE(label.empty());
  ASSERT_GT(hatch.size(), 20u);
  int crossing = 0;
  for (const auto &[a, b] : hatch)
    for (int k = 0; k <= 20; ++k) {
      const double px = a.x + (b.x - a.x) * k / 20.0, py = a.y + (b.y - a.y) * k / 20.0;
      crossing += px > label.x1 && px < label.x2 && py > label.y1 && py < label.y2;
    }
  EXPECT_EQ(crossing, 0);
}

// Four equal pie segments register four regions. A chord drawn 10 off the centre must be cut where
// it crosses the disc.
TEST_F(ShieldObjects, PieSegmentsKeepLaterLinesOff) {
  int count = -1;
  int xc = 0, yc = 0, r = 0;
  std::vector<int> headers;
  const auto ops = veltest::gks_run([&] {
    frame(0);
    labels("NONE", "PIE");
    shield("PIE", "ON");
    const float v[] = {1, 1, 1, 1};
    piegrf(nullptr, 0, v, 4);
    count = shlind();
    for (int i = 0; i < 4; ++i) headers.push_back(g_control.shld_tab[7 * i]);
    // Centre and radius are taken from the first region's entries 2 to 4 only.
    xc = g_control.shld_tab[2], yc = g_control.shld_tab[3], r = g_control.shld_tab[4];
    endgrf();
    xmove(static_cast<float>(xc - r - 100), static_cast<float>(yc + 10));
    xdraw(static_cast<float>(xc + r + 100), static_cast<float>(yc + 10));
  });
  EXPECT_EQ(count, 4);
  EXPECT_EQ(headers, (std::vector<int>{540, 540, 540, 540}));
  ASSERT_GT(r, 10);
  // Only the parts outside the disc are drawn.
  const double half = std::sqrt(static_cast<double>(r) * r - 100.0);
  std::vector<std::pair<double, double>> drawn;
  const GksOp *prev = nullptr;
  for (const GksOp &op : ops) {
    // Only draws with both ends on y = yc + 10, within 1e-3, are kept, so other strokes cannot be
    // mistaken for pieces of the chord.
    if (op.kind == GksOp::kDraw && prev && std::fabs(op.y - (yc + 10)) < 1e-3 &&
        std::fabs(prev->y - (yc + 10)) < 1e-3)
      drawn.push_back({prev->x, op.x});
    if (op.kind == GksOp::kMove || op.kind == GksOp::kDraw) prev = &op;
  }
  // The ends the program gave are matched to 1e-3, while the cut points at the disc edge are
  // matched only to 0.05.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NEAR(drawn[0].first, xc - r - 100, 1e-3);
  EXPECT_NEAR(drawn[0].second, xc - half, 0.05);
  EXPECT_NEAR(drawn[1].first, xc + half, 0.05);
  EXPECT_NEAR(drawn[1].second, xc + r + 100, 1e-3);
}

// Internal percent labels leave no region after piegrf. The one region from shlrec must remain, so
// the count is 1 and not 0.
TEST_F(ShieldObjects, InsidePieLabelsLeaveNoRegion) {
  int count = -1;
  veltest::gks_run([&] {
    static char cbuf[2 * 10];
    legini(cbuf, 2, 10);
    leglin(cbuf, "A", 1);
    leglin(cbuf, "B", 2);
    labels("PERCENT", "PIE");
    labpos("INTERNAL", "PIE");
    shlrec(10, 10, 5, 5);  // a program region of its own stays
    const float v[] = {1, 1};
    piegrf(cbuf, 1, v, 2);
    count = shlind();
    endgrf();
  });
  EXPECT_EQ(count, 1);
}

}  // namespace
