// Conversions between RGB and HSV (hue in degrees, the rest 0..1).
#include <algorithm>

#include "core/checks.h"
#include "devices/colour.h"
#include "velkor.h"

namespace {

// Acceptance test, so that NaN fails it.
bool within(float x, float lo, float hi) { return x >= lo && x <= hi; }

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

}  // namespace

void hsv_to_rgb(float h, float s, float v, float &r, float &g, float &b) {
  const float hh = h / 60.0f;
  const int sector = static_cast<int>(hh);  // toward zero; 6 at hue 360
  const float f = hh - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    case 5: r = v; g = p; b = q; break;
    default: r = v; g = t; b = p; break;  // sector 0, and 6 at hue 360
  }
}

void hsvrgb(float h, float s, float v, float *r, float *g, float *b) {
  jqqlev(0, 3, "hsvrgb");
  if (!within(h, -0.0001f, 360.0001f) || !within(s, -0.0001f, 1.0001f) ||
      !within(v, -0.0001f, 1.0001f)) {
    warnin(2);
    return;
  }
  float rr, gg, bb;
  hsv_to_rgb(h, s, v, rr, gg, bb);
  // The tolerance on the inputs must not carry the result out of 0..1.
  if (r) *r = clamp01(rr);
  if (g) *g = clamp01(gg);
  if (b) *b = clamp01(bb);
}

void rgbhsv(float r, float g, float b, float *h, float *s, float *v) {
  jqqlev(0, 3, "rgbhsv");
  if (!within(r, -0.0001f, 1.0001f) || !within(g, -0.0001f, 1.0001f) ||
      !within(b, -0.0001f, 1.0001f)) {
    warnin(2);
    return;
  }
  // The tolerance absorbs rounding; a value just below 0 would otherwise
  // give a negative saturation.
  r = clamp01(r);
  g = clamp01(g);
  b = clamp01(b);
  const float vmax = std::max({r, g, b});
  const float vmin = std::min({r, g, b});
  const float sat = vmax == 0.0f ? 0.0f : (vmax - vmin) / vmax;
  float hue = 0.0f;
  if (sat != 0.0f) {
    const float d = vmax - vmin;
    const float rc = (vmax - r) / d;
    const float gc = (vmax - g) / d;
    const float bc = (vmax - b) / d;
    float t;
    if (r == vmax)
      t = g == vmin ? 5.0f + bc : 1.0f - gc;
    else if (g == vmax)
      t = b == vmin ? 1.0f + rc : 3.0f - bc;
    else
      t = r == vmin ? 3.0f + gc : 5.0f - rc;
    hue = 60.0f * t;
  }
  if (h) *h = hue;
  if (s) *s = sat;
  if (v) *v = vmax;
}
