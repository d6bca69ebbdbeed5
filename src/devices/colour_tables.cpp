// The predefined colour tables built from their rules, and the named colours
// and foreground colour that go with each table.
#include <cstdlib>

#include "core/util.h"
#include "devices/colour.h"
#include "devices/devtable.h"

namespace {

// c0 + (c1 - c0) * num / den, rounded half away from zero in integers.
constexpr int interpolate(int c0, int c1, int num, int den) {
  const int d = (c1 - c0) * num;
  const int q = (2 * (d < 0 ? -d : d) + den) / (2 * den);
  return c0 + (d < 0 ? -q : q);
}

constexpr std::array<int, 256> build_grey() {
  std::array<int, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = pack_rgb({i, i, i});
  return t;
}

constexpr std::array<int, 256> build_rain() {
  std::array<int, 256> t{};
  t[0] = pack_rgb({0, 0, 0});
  t[255] = pack_rgb({255, 255, 255});
  constexpr int n = sizeof kRainAnchors / sizeof kRainAnchors[0];
  for (int a = 0; a + 1 < n; ++a) {
    const RainAnchor &lo = kRainAnchors[a];
    const RainAnchor &hi = kRainAnchors[a + 1];
    const int den = hi.entry - lo.entry;
    for (int e = lo.entry; e < hi.entry; ++e) {
      const int num = e - lo.entry;
      t[e] = pack_rgb({interpolate(lo.c.r, hi.c.r, num, den),
                       interpolate(lo.c.g, hi.c.g, num, den),
                       interpolate(lo.c.b, hi.c.b, num, den)});
    }
  }
  t[kRainAnchors[n - 1].entry] = pack_rgb(kRainAnchors[n - 1].c);
  return t;
}

constexpr std::array<int, 256> kGreyEntries = build_grey();
constexpr std::array<int, 256> kRainEntries = build_rain();

// Full saturation and value; the hue runs from magenta at entry 1 to red at
// entry 254, with four entries set to exact primaries.
std::array<int, 256> build_spec() {
  std::array<int, 256> t{};
  t[0] = pack_rgb({0, 0, 0});
  t[255] = pack_rgb({255, 255, 255});
  for (int i = 1; i <= 254; ++i) {
    const float h = static_cast<float>(300 * (254 - i)) / 253.0f;
    float r, g, b;
    hsv_to_rgb(h, 1.0f, 1.0f, r, g, b);
    t[i] = pack_rgb({nintqq(255.0f * r), nintqq(255.0f * g), nintqq(255.0f * b)});
  }
  for (const SpecSnap &s : kSpecSnaps) t[s.entry] = pack_rgb(s.c);
  return t;
}

}  // namespace

const std::array<int, 256> &grey_table() { return kGreyEntries; }
const std::array<int, 256> &rain_table() { return kRainEntries; }
const std::array<int, 256> &spec_table() {
  static const std::array<int, 256> spec = build_spec();
  return spec;
}

void named_colours_of(int table, int named[9]) {
  const int *plain = kNamedSmal;
  switch (table) {
    case kVltRain: case kVltRrai: plain = kNamedRain; break;
    case kVltSpec: case kVltRspe: plain = kNamedSpec; break;
    case kVltGrey: case kVltRgre: plain = kNamedGrey; break;
    case kVltVga: plain = kNamedVga; break;
    default: break;
  }
  for (int k = 0; k < 9; ++k) named[k] = plain[k];
  // In a reversed table RED to MAGE move with their colours; WHIT and BLAC
  // keep the plain table's index.
  if (table == kVltRrai || table == kVltRspe || table == kVltRgre)
    for (int k = 1; k <= 7; ++k) named[k] = 255 - named[k];
}

int foreground_entry(int table) {
  if (table == kVltSmal) return 1;
  if (table == kVltVga) return 15;
  return 255;
}

int foreground_colour(int device, int table) {
  // White paper (grey-scale PostScript, the Java applet) is drawn on with
  // the black entry 0 of the tables that start with black.
  const bool paper = qqdrow(device).caps & kCapPaper;
  if (paper && (table == kVltRain || table == kVltSpec || table == kVltGrey)) return 0;
  return foreground_entry(table);
}
