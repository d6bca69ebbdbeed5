// Locale-independent number formatting for the output formats.
#pragma once

#include <locale.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// v in fixed notation with prec decimals, right-aligned in at least width
// characters: what "%*.*f" gives in the C locale, whatever locale the
// program has set. Non-finite values are written as 0.
std::string qqfmtf(double v, int width, int prec);
// v in exponent notation with prec decimals, right-aligned in at least
// width characters: what "%*.*e" gives in the C locale. Non-finite values
// are written as 0.
std::string qqfmte(double v, int width, int prec);

// strtod as it reads in the C locale (a point is the decimal character),
// whatever locale the program has set. Inline, so that the dialog module
// has it too.
inline double qqstrtod(const char *text, char **end) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c_locale ? strtod_l(text, end, c_locale) : std::strtod(text, end);
}

// qqfmtf into out, which holds at least kFmtMax characters; returns the
// number written (no terminator). The padding stops at kFmtMax characters.
constexpr int kDigitsMax = 400;  // the longest number written
constexpr int kFmtMax = kDigitsMax + 64;
int qqfmtfc(char *out, double v, int width, int prec);

// Decimal digits of v into out (at most 20 characters, no terminator);
// returns the number written.
int qqfmtu(char *out, uint64_t v);
// v in decimal, with a minus sign when negative, into out (at most 11
// characters, no terminator); returns the number written.
int qqfmti(char *out, int32_t v);

// An integer token of a text format: v in decimal followed by a blank, into
// out, which holds at least 16 characters (short numbers are stored eight
// bytes at once); returns the characters of the token.
inline int qqfmtib(char *out, int32_t v);

// The tokens of 0 .. kFmtTokenMax - 1 for qqfmtib: the digits and the
// blank in the low bytes (memory order of a little-endian machine), the
// length in the top byte.
constexpr int kFmtTokenMax = 10000;
extern const std::array<uint64_t, kFmtTokenMax> kFmtTokens;

// Pairs of decimal digits, "00" to "99".
inline constexpr char kFmtPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The GKSKOR field of a coordinate from q, its value times 10^7 rounded
// (q < kFmtF7Max, so the value is below 2): " d.ddddddd" from the head
// " d.ddd" of q / 10^4 and the last four digits. Writes exactly the 10
// characters out[0 .. 9]; little-endian machines only.
constexpr uint32_t kFmtF7Max = 20000000;
extern const std::array<uint64_t, kFmtF7Max / 10000> kFmtF7Heads;
// "0000" to "9999" in memory order.
extern const std::array<uint32_t, 10000> kFmtQuads;
// The same from q split already: ab = q / 10^4 + (q % 10^4) * 2^16.
inline void qqfmtf7ab(char *out, uint32_t ab) {
  std::memcpy(out, &kFmtF7Heads[ab & 0xFFFF], 8);  // its last two bytes are overwritten
  std::memcpy(out + 6, &kFmtQuads[ab >> 16], 4);
}
inline void qqfmtf7q(char *out, uint32_t q) {
  const uint32_t a = q / 10000;
  qqfmtf7ab(out, a | (q - a * 10000) << 16);
}

// The GKSKOR field: exactly the 10 characters qqfmtfc(out, v, 10, 7)
// writes for v in -0 .. 99.9999999 (coordinates clamped to -0 .. 1.9999999
// and the codes below 100), made in a few integer steps where v lies in
// +0 .. 100; returns 10. Other values go through qqfmtfc and may be
// longer. Inline: a writer calls it for every coordinate.
inline int qqfmtf7(char *out, double v) {
  // +0 <= v < 100: the bit pattern of a non-negative double orders like its
  // value, and -0, negatives and NaN have the sign bit set.
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  if (bits < 0x4059000000000000ULL) {
    // p is v * 10^7 rounded once; below 2^30 it is within 2^-24 of the
    // exact product. t = p + 2^52 has a spacing of 1, so its low bits hold p
    // rounded to an integer, and d = p - that integer is exact. When |d| is
    // more than 2^-22 below a half, the exact product rounds to the same
    // integer (and is no tie), as printf rounds it.
    const double p = v * 1e7;
    const double t = p + 0x1p52;
    const double d = p - (t - 0x1p52);
    if (std::fabs(d) < 0.5 - 0x1p-22) {
      uint64_t tbits;
      std::memcpy(&tbits, &t, sizeof tbits);
      const auto q = static_cast<uint32_t>(tbits);  // 0 .. 10^9
      if constexpr (std::endian::native == std::endian::little) {
        if (q < kFmtF7Max) {
          qqfmtf7q(out, q);
          return 10;
        }
      }
      if (q < 1000000000) {
        // The digits of q / 10^7 from y / 2^57, which exceeds it by less
        // than q / 2^57 < 2^-27: the excess stays below 2^-27 * 10^7 < 0.1
        // of a unit of the last digit, so each floor gives the exact digit.
        constexpr uint64_t kScale = 14411518808;  // 2^57 / 10^7 rounded up
        constexpr uint64_t kFrac = (uint64_t{1} << 57) - 1;
        uint64_t y = q * kScale;  // below 2^64
        const auto units = static_cast<uint32_t>(y >> 57);
        if (units < 10) {
          out[0] = ' ';
          out[1] = static_cast<char>('0' + units);
        } else {
          std::memcpy(out, kFmtPairs + 2 * units, 2);
        }
        out[2] = '.';
        y = (y & kFrac) * 100;
        std::memcpy(out + 3, kFmtPairs + 2 * (y >> 57), 2);
        y = (y & kFrac) * 100;
        std::memcpy(out + 5, kFmtPairs + 2 * (y >> 57), 2);
        y = (y & kFrac) * 100;
        std::memcpy(out + 7, kFmtPairs + 2 * (y >> 57), 2);
        y = (y & kFrac) * 10;
        out[9] = static_cast<char>('0' + (y >> 57));
        return 10;
      }
    }
  }
  return qqfmtfc(out, v, 10, 7);
}

inline int qqfmtib(char *out, int32_t v) {
  if constexpr (std::endian::native == std::endian::little) {
    if (v >= 0 && v < kFmtTokenMax) {
      // The token in memory order, its length in the top byte.
      const uint64_t token = kFmtTokens[v];
      std::memcpy(out, &token, 8);
      return static_cast<int>(token >> 56);
    }
  }
  const int len = qqfmti(out, v);
  out[len] = ' ';
  return len + 1;
}
