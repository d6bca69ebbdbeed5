// The predefined colour tables as data: the entries their rules fix.
#include <cmath>
#include <cstdlib>

#include "core/util.h"
#include "devices/colour.h"
#include "support/fixture.h"

namespace {

// Tests the built-in colour tables as plain data, without a library run. Each 256-entry table of
// packed colours is unpacked with gbyt03 and compared with an independent rule. Grey must equal
// its index, and the rainbow must interpolate linearly between its anchor list. The spectrum must
// follow a hue ramp, with four entries snapped to exact primaries. The named-colour indices per
// table and the default foreground per device and table are checked against fixed tables of
// numbers.
Rgb unpack(int packed) {
  Rgb c{};
  gbyt03(packed, c.r, c.g, c.b);
  return c;
}

// The entry number is streamed into every failure so that a mismatch inside a 256-entry loop can
// be located.
void expect_rgb(int packed, Rgb want, int entry) {
  const Rgb c = unpack(packed);
  EXPECT_EQ(c.r, want.r) << "entry " << entry;
  EXPECT_EQ(c.g, want.g) << "entry " << entry;
  EXPECT_EQ(c.b, want.b) << "entry " << entry;
}

TEST(ColourTables, GreyEntryIsItsOwnIndex) {
  const auto &t = grey_table();
  for (int i = 0; i < 256; ++i) expect_rgb(t[i], {i, i, i}, i);
}

TEST(ColourTables, RainAnchorsExactAndBetweenInterpolated) {
  const auto &t = rain_table();
  // Entries 0 and 255 are black and white outside the anchor list, which must start at 1 and end
  // at 254 so that neither end is interpolated.
  expect_rgb(t[0], {0, 0, 0}, 0);
  expect_rgb(t[255], {255, 255, 255}, 255);
  const int n = sizeof kRainAnchors / sizeof kRainAnchors[0];
  EXPECT_EQ(kRainAnchors[0].entry, 1);
  EXPECT_EQ(kRainAnchors[n - 1].entry, 254);
  for (int a = 0; a < n; ++a) expect_rgb(t[kRainAnchors[a].entry], kRainAnchors[a].c, kRainAnchors[a].entry);
  // Every entry between two anchors is their linear interpolation, rounded.
  for (int a = 0; a + 1 < n; ++a) {
    const RainAnchor lo = kRainAnchors[a], hi = kRainAnchors[a + 1];
    for (int e = lo.entry + 1; e < hi.entry; ++e) {
      // The weight runs strictly between 0 and 1; for example, anchors at 1 and 11 give entry 6 a
      // weight of 0.5, the midpoint colour.
      const double w = double(e - lo.entry) / double(hi.entry - lo.entry);
      const Rgb c = unpack(t[e]);
      // A tolerance of 0.5 admits exactly the rounding of the interpolated value to the nearest
      // integer.
      EXPECT_LE(std::fabs(c.r - (lo.c.r + w * (hi.c.r - lo.c.r))), 0.5) << "entry " << e;
      EXPECT_LE(std::fabs(c.g - (lo.c.g + w * (hi.c.g - lo.c.g))), 0.5) << "entry " << e;
      EXPECT_LE(std::fabs(c.b - (lo.c.b + w * (hi.c.b - lo.c.b))), 0.5) << "entry " << e;
    }
  }
}

// The spectrum by an independent rule: full saturation and value, the hue
// as a piecewise-linear ramp of the three components.
Rgb hue_colour(double hue) {
  // Each component's intensity comes from its angular distance d to the component's centre hue:
  // full within 60 degrees, zero beyond 120, and linear between. For example, hue 90 against red's
  // centre 0 gives d = 90, intensity 0.5, and 128 after lround.
  const auto ramp = [hue](double centre) {
    // Adding 540 keeps the fmod argument positive for any hue in 0..360 (hue - centre is at least
    // -240), and subtracting 180 folds the result to the shorter way round the circle.
    double d = std::fabs(std::fmod(hue - centre + 540.0, 360.0) - 180.0);  // 0..180
    double c = d <= 60.0 ? 1.0 : d >= 120.0 ? 0.0 : (120.0 - d) / 60.0;
    return static_cast<int>(std::lround(255.0 * c));
  };
  return {ramp(0.0), ramp(120.0), ramp(240.0)};
}

TEST(ColourTables, SpecIsTheHueScaleWithSnappedPrimaries) {
  const auto &t = spec_table();
  expect_rgb(t[0], {0, 0, 0}, 0);
  expect_rgb(t[255], {255, 255, 255}, 255);
  expect_rgb(t[1], {255, 0, 255}, 1);  // magenta
  expect_rgb(t[254], {255, 0, 0}, 254);  // red
  expect_rgb(t[52], {0, 0, 255}, 52);
  expect_rgb(t[102], {0, 255, 255}, 102);
  expect_rgb(t[153], {0, 255, 0}, 153);
  expect_rgb(t[204], {255, 255, 0}, 204);
  for (int i = 1; i <= 254; ++i) {
    // The four snapped entries are skipped because the ramp puts them only near a primary; entry
    // 52, for instance, lies at hue 300*202/253, about 239.5.
    if (i == 52 || i == 102 || i == 153 || i == 204) continue;
    // Hue falls linearly from 300 at entry 1 to 0 at entry 254, so the spectrum runs from magenta
    // through blue, cyan, green and yellow to red.
    const Rgb want = hue_colour(300.0 * (254 - i) / 253.0);
    const Rgb c = unpack(t[i]);
    // One unit of slack absorbs rounding differences between the table's own rule and this one.
    EXPECT_LE(std::abs(c.r - want.r), 1) << "entry " << i;
    EXPECT_LE(std::abs(c.g - want.g), 1) << "entry " << i;
    EXPECT_LE(std::abs(c.b - want.b), 1) << "entry " << i;
  }
}

// named_colours_of is called with table numbers 0 to 7, taken to match the column order, and fills
// one index per row.
TEST(ColourTables, NamedColoursPerTable) {
  // Columns SMAL RAIN SPEC GREY RRAI RSPE RGRE VGA; rows WHIT .. BLAC.
  const int expected[9][8] = {
      {1, 255, 255, 255, 255, 255, 255, 15},  {2, 254, 254, 230, 1, 1, 25, 4},
      {3, 138, 154, 185, 117, 101, 70, 2},    {5, 192, 205, 150, 63, 50, 105, 14},
      {4, 30, 53, 95, 225, 202, 160, 1},      {6, 223, 235, 215, 32, 20, 40, 12},
      {7, 96, 103, 175, 159, 152, 80, 3},     {8, 13, 1, 110, 242, 254, 145, 5},
      {1, 0, 0, 255, 0, 0, 255, 0},
  };
  for (int table = 0; table < 8; ++table) {
    int named[9];
    named_colours_of(table, named);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(named[k], expected[k][table]) << "table " << table << " colour " << k;
  }
}

TEST(ColourTables, NamedPrimariesPointAtTheirColours) {
  // RED, GREE, YELL, BLUE and CYAN of the rainbow and spectrum name entries
  // of (nearly) that colour; in the reversed tables too.
  const Rgb primaries[5] = {{255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {0, 255, 255}};
  // These are the rows of RED, GREE, YELL, BLUE and CYAN in the named-colour list, paired in order
  // with primaries.
  const int rows[5] = {1, 2, 3, 4, 6};
  struct Case {
    int table;
    const std::array<int, 256> *t;
    bool reversed;
  };
  const Case cases[] = {{kVltRain, &rain_table(), false}, {kVltSpec, &spec_table(), false},
                        {kVltRrai, &rain_table(), true},  {kVltRspe, &spec_table(), true}};
  for (const Case &c : cases) {
    int named[9];
    named_colours_of(c.table, named);
    for (int p = 0; p < 5; ++p) {
      // A reversed table's entry i is the plain table's entry 255 - i, so the named index is
      // mirrored before it is looked up in the plain table.
      const int entry = c.reversed ? 255 - named[rows[p]] : named[rows[p]];
      const Rgb got = unpack((*c.t)[entry]);
      const int dist = std::abs(got.r - primaries[p].r) + std::abs(got.g - primaries[p].g) +
                       std::abs(got.b - primaries[p].b);
      // The distance is the sum of the absolute differences over r, g and b, so a named entry may
      // miss the exact primary by a few units in total.
      EXPECT_LE(dist, 12) << "table " << c.table << " colour " << rows[p];
    }
  }
}

// The result depends on both the device number and the table: reversed tables and some devices
// flip it between 0 and 255, while SMAL gives 1 and VGA gives 15 in every case listed.
TEST(ColourTables, ForegroundByDeviceAndTable) {
  struct Case {
    int device, table, fg;
  };
  const Case cases[] = {
      {501, kVltGrey, 0},   {501, kVltRgre, 255}, {501, kVltSmal, 1},  {501, kVltVga, 15},
      {701, kVltRain, 0},   {701, kVltSpec, 0},   {701, kVltRrai, 255}, {502, kVltRain, 255},
      {201, kVltGrey, 255}, {201, kVltSmal, 1},   {75, kVltVga, 15},   {601, kVltSpec, 255},
  };
  for (const Case &c : cases)
    EXPECT_EQ(foreground_colour(c.device, c.table), c.fg) << c.device << " table " << c.table;
}

}  // namespace
