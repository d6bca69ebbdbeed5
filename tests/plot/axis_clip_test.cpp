// The clipping box of the axis system, the switch of the clipping window to
// it and back, and the axis settings each side of graf allows.
#include <string>

#include "core/records.h"
#include "plot/axis.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"


namespace {

class AxisClip : public veltest::OpenedTest {};

struct Window {
  int x1, y1, x2, y2, circle;
  bool operator==(const Window &) const = default;
};

Window clip_window() {
  const VelIvray &v = g_ivray;
  return {v.clip_x1, v.clip_y1, v.clip_x2, v.clip_y2, v.clip_circle};
}

Window axis_box() {
  const VelIvray &v = g_ivray;
  return {v.axclip_x1, v.axclip_y1, v.axclip_x2, v.axclip_y2, 0};
}

TEST_F(AxisClip, BoxAndCircleOfTheDefaultSystem) {
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  // A file device keeps the default margin -1: one unit inside the axes.
  EXPECT_EQ(axis_box(), (Window{495, 401, 2472, 1798, 0}));
  EXPECT_EQ(g_ivray.axis_end_x, 2473);
  EXPECT_EQ(g_ivray.axis_top_y, 400);
  EXPECT_FLOAT_EQ(g_xvray.clip_cx, 1484.f);
  EXPECT_FLOAT_EQ(g_xvray.clip_cy, 1099.f);
  EXPECT_FLOAT_EQ(g_xvray.clip_r, 699.f);
}

TEST_F(AxisClip, MarginOffsetAndPageLimits) {
  g_ivray.grace_margin = 10;
  g_ivray.origin_x = 100;
  g_ivray.origin_y = -50;
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  EXPECT_EQ(axis_box(), (Window{584, 340, 2583, 1759, 0}));
  EXPECT_FLOAT_EQ(g_xvray.clip_cx, 1584.f);
  EXPECT_FLOAT_EQ(g_xvray.clip_cy, 1049.f);
  EXPECT_FLOAT_EQ(g_xvray.clip_r, 710.f);
  endgrf();

  // A box reaching over the page edges ends at them.
  g_ivray.origin_x = g_ivray.origin_y = 0;
  g_ivray.axis_pos_x = 5;
  g_ivray.axis_pos_y = 2095;
  g_ivray.axis_len_x = 2965;
  g_ivray.axis_len_y = 2096;
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  EXPECT_EQ(axis_box(), (Window{0, 0, 2969, 2099, 0}));
}

TEST_F(AxisClip, ScreenMarginIsAboutOnePixel) {
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  g_ivray.device = 80;
  g_xvray.dev_scale = 0.5f;  // two plot units per pixel
  setclp();
  // m = -(nint(0.99 / 0.5) + 1) = -3; the circle keeps the stored margin.
  EXPECT_EQ(axis_box(), (Window{497, 403, 2470, 1796, 0}));
  EXPECT_FLOAT_EQ(g_xvray.clip_r, 699.f);
}

TEST_F(AxisClip, SclpaxSwitchesToTheAxisBoxAndBack) {
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  const Window page{0, 0, 2969, 2099, 0};
  ASSERT_EQ(clip_window(), page);
  sclpax(0);
  EXPECT_EQ(clip_window(), axis_box());
  // A routine called inside the bracket brackets its own drawing.
  sclpax(0);
  EXPECT_EQ(clip_window(), axis_box());
  sclpax(1);
  EXPECT_EQ(clip_window(), axis_box());
  sclpax(1);
  EXPECT_EQ(clip_window(), page);

  // The window only shrinks to the box.
  g_ivray.clip_x1 = 1000;
  g_ivray.clip_y2 = 1500;
  sclpax(0);
  EXPECT_EQ(clip_window(), (Window{1000, 401, 2472, 1500, 0}));
  sclpax(1);
  EXPECT_EQ(clip_window(), (Window{1000, 0, 2969, 1500, 0}));
}

TEST_F(AxisClip, SclpaxByMapClippingMode) {
  graf(0, 10, 0, 2, 0, 5, 0, 1);
  const Window page{0, 0, 2969, 2099, 0};
  g_ivray.map_clip_mode = 1;  // NONE
  sclpax(0);
  EXPECT_EQ(clip_window(), page);
  sclpax(1);

  g_ivray.map_clip_mode = 2;  // CIRC
  sclpax(0);
  EXPECT_EQ(clip_window(), (Window{0, 0, 2969, 2099, 1}));
  sclpax(0);  // nested: the circle holds after the inner bracket
  sclpax(1);
  EXPECT_EQ(g_ivray.clip_circle, 1);
  sclpax(1);
  EXPECT_EQ(clip_window(), page);

  g_ivray.map_clip_mode = 0;  // AUTO: the circle for an azimuthal map
  g_ivray.projection = 31;
  g_ivray.map_special = 1;
  sclpax(0);
  EXPECT_EQ(g_ivray.clip_circle, 1);
  sclpax(1);
  g_ivray.map_special = 0;
  sclpax(0);
  EXPECT_EQ(clip_window(), axis_box());
  sclpax(1);

  // clpbor("AXIS") holds the axis clipping: sclpax leaves it alone.
  g_ivray.clip_mode = 2;
  sclpax(1);
  EXPECT_EQ(clip_window(), page);
  g_ivray.map_clip_mode = 3;
  g_ivray.clip_mode = 0;
  sclpax(1);  // nothing saved: the window stays
  EXPECT_EQ(clip_window(), page);
}

// A globe's circle clipping belongs to its map: once the map is closed, the
// next axis system clips at its own rectangle, though the projection stays.
class AxisClipAfterMap : public veltest::VelkorTest {};

TEST_F(AxisClipAfterMap, GlobeCircleEndsWithItsMap) {
  const float x[2] = {0.f, 10.f}, y[2] = {0.f, 5.f};
  float corners[4] = {};
  Window inside{}, box{};
  const auto ops = veltest::gks_vectors([&] {
    projct("ORTH");
    grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
    endgrf();
    EXPECT_EQ(g_ivray.projection, 31);
    g_ivray.no_graf_axes = 1;
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    sclpax(0);
    inside = clip_window();
    box = axis_box();
    sclpax(1);
    corners[0] = xposn(0.f);
    corners[1] = yposn(0.f);
    corners[2] = xposn(10.f);
    corners[3] = yposn(5.f);
    curve(x, y, 2);
    endgrf();
  });
  EXPECT_EQ(inside, box);
  // The globe's outline comes first; the curve from corner to corner is the
  // last line and reaches both corners, not the circle.
  ASSERT_GE(ops.size(), 2u);
  const auto &a = ops[ops.size() - 2], &b = ops[ops.size() - 1];
  EXPECT_NEAR(a.x, corners[0], 1.5);
  EXPECT_NEAR(a.y, corners[1], 1.5);
  EXPECT_NEAR(b.x, corners[2], 1.5);
  EXPECT_NEAR(b.y, corners[3], 1.5);
}

// sgrafp strips the settings a side does not allow and puts them back.
TEST_F(AxisClip, AxisSidesStripAndRestore) {
  struct Expect {
    int setting, line, ticks, label_type;
    const char *name;
  };
  const Expect cases[] = {
      {0, 0, 0, 0, ""},      {1, 1, 0, 0, ""},     {2, 1, 3, 0, ""},
      {3, 1, 3, 5, ""},      {4, 1, 3, 5, "Time"},
  };
  for (const Expect &c : cases) {
    g_ivray.axis_line_x = 1;
    g_ivray.ticks_x = 3;
    g_ivray.label_type_x = 5;
    qqcopy(g_titles.axname_x, "Time", kNameLen);
    g_control.grf_side_top = c.setting;
    sgrafp(3, 0);
    EXPECT_EQ(g_ivray.axis_line_x, c.line) << c.setting;
    EXPECT_EQ(g_ivray.ticks_x, c.ticks) << c.setting;
    EXPECT_EQ(g_ivray.label_type_x, c.label_type) << c.setting;
    EXPECT_STREQ(g_titles.axname_x, c.name) << c.setting;
    sgrafp(3, 1);
    EXPECT_EQ(g_ivray.axis_line_x, 1);
    EXPECT_EQ(g_ivray.ticks_x, 3);
    EXPECT_EQ(g_ivray.label_type_x, 5);
    EXPECT_STREQ(g_titles.axname_x, "Time");
  }
  // The Y sides work on the Y settings.
  g_ivray.ticks_y = 4;
  g_control.grf_side_right = 1;
  sgrafp(2, 0);
  EXPECT_EQ(g_ivray.ticks_y, 0);
  EXPECT_EQ(g_ivray.ticks_x, 3);
  sgrafp(2, 1);
  EXPECT_EQ(g_ivray.ticks_y, 4);
}

}  // namespace
