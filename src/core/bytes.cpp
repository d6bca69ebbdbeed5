// Byte order and bit field helpers (CGM, TIFF, raster and map data).
#include <cstdint>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"

void swapi2(short *a, int n) {
  if (n > 0 && jqqnul(a, "swapi2") != 0) return;
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<uint16_t>(a[i]);
    a[i] = static_cast<short>(static_cast<uint16_t>((u >> 8) | (u << 8)));
  }
}

void swapi4(int *a, int n) {
  if (n > 0 && jqqnul(a, "swapi4") != 0) return;
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<uint32_t>(a[i]);
    a[i] = static_cast<int>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
  }
}

void gbyt01(int word, short &lo, short &hi) {
  lo = static_cast<signed char>(static_cast<uint8_t>(word & 0xFF));
  hi = static_cast<signed char>(static_cast<uint8_t>((word >> 8) & 0xFF));
}

void gbyt03(int rgb, int &r, int &g, int &b) {
  r = (rgb >> 16) & 0xFF;
  g = (rgb >> 8) & 0xFF;
  b = rgb & 0xFF;
}

namespace {

// The bit field on an unsigned pattern of the given width: shifted left by
// s1, its top n bits kept, shifted right (logically) by s2. Shift counts
// outside the width move every bit out.
uint32_t bit_field(uint32_t v, int width, int n, int s1, int s2) {
  const uint32_t all = width == 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
  v = (s1 >= 0 && s1 < width) ? (v << s1) & all : 0u;
  uint32_t mask = 0u;
  if (n >= width) mask = all;
  else if (n > 0) mask = (all << (width - n)) & all;
  v &= mask;
  return (s2 >= 0 && s2 < width) ? v >> s2 : 0u;
}

}  // namespace

short bitsi2(int n, short v, int s1, short base, int s2) {
  const uint32_t field = bit_field(static_cast<uint16_t>(v), 16, n, s1, s2);
  return static_cast<short>(static_cast<uint16_t>(field | static_cast<uint16_t>(base)));
}

int bitsi4(int n, int v, int s1, int base, int s2) {
  const uint32_t field = bit_field(static_cast<uint32_t>(v), 32, n, s1, s2);
  return static_cast<int>(field | static_cast<uint32_t>(base));
}
