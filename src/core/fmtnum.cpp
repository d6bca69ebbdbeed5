// Numbers that do not depend on the program's locale.
//
// Fixed notation of the small numbers the writers put out per point (GKSKOR
// coordinates, PostScript widths) is done in integers: the double is an
// exact binary fraction m / 2^s, so m * 10^prec is exact in 128 bits and the
// shift rounds it to nearest, ties to even, as printf and to_chars do.
// Everything else goes through std::to_chars.
#include "core/fmtnum.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr uint64_t kPow10[] = {1,          10,          100,          1000,          10000,
                               100000,     1000000,     10000000,     100000000,     1000000000,
                               10000000000ULL};
constexpr int kFastPrec = 10;

// The result of rounding |v| * 10^prec to an integer, when it fits 64 bits
// and v is finite; false otherwise.
bool scaled_integer(double v, int prec, uint64_t &q) {
  // Most numbers are small: |v| * 10^prec in double is then within 2^-20 of
  // the exact product, so unless that lies near a half its rounding is the
  // exact one.
  const double p = std::fabs(v) * static_cast<double>(kPow10[prec]);
  if (p < 4294967296.0) {
    const double whole = std::floor(p);
    const double frac = p - whole;
    if (frac < 0.499999 || frac > 0.500001) {
      q = static_cast<uint64_t>(whole) + (frac > 0.5 ? 1 : 0);
      return true;
    }
  }
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int exp = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  if (exp == 0x7FF) return false;
  int shift;  // |v| = m / 2^shift (shift may be negative)
  if (exp == 0) {
    shift = 1074;
  } else {
    m |= uint64_t{1} << 52;
    shift = 1075 - exp;
  }
  const unsigned __int128 n = static_cast<unsigned __int128>(m) * kPow10[prec];
  if (shift <= 0) {
    // An integer; only small ones are taken.
    if (shift < -10 || (n >> (64 + shift)) != 0) return false;
    q = static_cast<uint64_t>(n << -shift);
    return true;
  }
  if (shift >= 127) {
    q = 0;  // below 2^-74 * 10^10: rounds to 0
    return true;
  }
  unsigned __int128 whole = n >> shift;
  const unsigned __int128 rest = n - (whole << shift);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  if ((whole >> 64) != 0) return false;
  q = static_cast<uint64_t>(whole);
  return true;
}

// Right-aligns the len characters at out in width characters (at most
// kFmtMax in all).
int pad_to(char *out, int len, int width) {
  if (len <= 0) return 0;
  const int target = width < kFmtMax ? width : kFmtMax;
  if (len >= target) return len;
  const auto n = static_cast<size_t>(len), pad = static_cast<size_t>(target - len);
  std::memmove(out + pad, out, n);
  std::memset(out, ' ', pad);
  return target;
}

int format_number(char *out, double v, int width, int prec, std::chars_format form) {
  if (!std::isfinite(v)) v = 0.0;
  char *const end = out + kDigitsMax;
  const auto res = std::to_chars(out, end, v, form, prec);
  const int len = res.ec == std::errc() ? static_cast<int>(res.ptr - out) : 0;
  return pad_to(out, len, width);
}

std::string padded(const char *text, int len, int width) {
  std::string s(text, static_cast<size_t>(len));
  if (len < width) s.insert(0, static_cast<size_t>(width - len), ' ');
  return s;
}

constexpr const char *kPairs = kFmtPairs;

constexpr std::array<uint64_t, kFmtTokenMax> make_tokens() {
  std::array<uint64_t, kFmtTokenMax> table{};
  for (int v = 0; v < kFmtTokenMax; ++v) {
    int nd = 1;
    for (int r = v; r >= 10; r /= 10) ++nd;
    uint64_t token = uint64_t{' '} << (8 * nd);
    int r = v;
    for (int k = nd - 1; k >= 0; --k, r /= 10) token |= static_cast<uint64_t>('0' + r % 10) << (8 * k);
    table[v] = token | (static_cast<uint64_t>(nd + 1) << 56);
  }
  return table;
}

// The decimal digits of q into digits, the last digit first, padded with
// zeros to at least nd_min (at most 20); returns how many. Two digits per
// division, in 32 bits where q fits.
int last_digits_first(char *digits, uint64_t q, int nd_min) {
  int nd = 0;
  while (q >= 100000000) {
    const auto r = static_cast<uint32_t>(q % 100);
    q /= 100;
    digits[nd++] = kPairs[2 * r + 1];
    digits[nd++] = kPairs[2 * r];
  }
  auto v = static_cast<uint32_t>(q);
  while (v >= 100) {
    const uint32_t r = v % 100;
    v /= 100;
    digits[nd++] = kPairs[2 * r + 1];
    digits[nd++] = kPairs[2 * r];
  }
  if (v >= 10) {
    digits[nd++] = kPairs[2 * v + 1];
    digits[nd++] = kPairs[2 * v];
  } else {
    digits[nd++] = static_cast<char>('0' + v);
  }
  while (nd < nd_min) digits[nd++] = '0';
  return nd;
}

constexpr std::array<uint32_t, 10000> make_quads() {
  std::array<uint32_t, 10000> table{};
  for (uint32_t v = 0; v < 10000; ++v) {
    uint32_t r = v, word = 0;
    for (int k = 3; k >= 0; --k, r /= 10) word |= ('0' + r % 10) << (8 * k);
    table[v] = word;
  }
  return table;
}

constexpr std::array<uint64_t, kFmtF7Max / 10000> make_f7_heads() {
  std::array<uint64_t, kFmtF7Max / 10000> table{};
  for (uint32_t a = 0; a < kFmtF7Max / 10000; ++a) {
    // " d.ddd" of a / 10^3 (a < 2000, one digit before the point).
    const char head[6] = {' ', static_cast<char>('0' + a / 1000), '.', static_cast<char>('0' + a / 100 % 10),
                          static_cast<char>('0' + a / 10 % 10), static_cast<char>('0' + a % 10)};
    uint64_t word = 0;
    for (int k = 0; k < 6; ++k) word |= static_cast<uint64_t>(static_cast<unsigned char>(head[k])) << (8 * k);
    table[a] = word;
  }
  return table;
}

}  // namespace

int qqfmtu(char *out, uint64_t v) {
  char digits[20];
  const int n = last_digits_first(digits, v, 1);
  for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  return n;
}

// Made by the compiler.
constexpr std::array<uint64_t, kFmtTokenMax> kFmtTokens = make_tokens();
constexpr std::array<uint32_t, 10000> kFmtQuads = make_quads();
constexpr std::array<uint64_t, kFmtF7Max / 10000> kFmtF7Heads = make_f7_heads();

int qqfmti(char *out, int32_t v) {
  int len = 0;
  uint32_t u = static_cast<uint32_t>(v);
  if (v < 0) {
    out[len++] = '-';
    u = 0u - u;
  }
  // The digit count first, so that the digits go straight to their places.
  int nd = 1;
  while (nd < 10 && u >= kPow10[nd]) ++nd;
  char *p = out + len + nd;
  while (u >= 100) {
    const uint32_t r = u % 100;
    u /= 100;
    p -= 2;
    std::memcpy(p, kPairs + 2 * r, 2);
  }
  if (u >= 10) {
    std::memcpy(p - 2, kPairs + 2 * u, 2);
  } else {
    p[-1] = static_cast<char>('0' + u);
  }
  return len + nd;
}

int qqfmtfc(char *out, double v, int width, int prec) {
  if (!std::isfinite(v)) v = 0.0;
  uint64_t q;
  if (prec < 0 || prec > kFastPrec || !scaled_integer(v, prec, q))
    return format_number(out, v, width, prec, std::chars_format::fixed);
  if (width > kFmtMax) width = kFmtMax;
  // The digits of q, last first, at least one before the point.
  char digits[24];
  const int nd_min = prec + 1;
  const int nd = last_digits_first(digits, q, nd_min);
  const bool minus = std::signbit(v);
  const int len = minus + nd + (prec > 0);
  int pos = len < width ? width - len : 0;
  if (pos > 0) std::memset(out, ' ', static_cast<size_t>(pos));
  if (minus) out[pos++] = '-';
  for (int i = nd - 1; i >= prec; --i) out[pos++] = digits[i];
  if (prec > 0) {
    out[pos++] = '.';
    for (int i = prec - 1; i >= 0; --i) out[pos++] = digits[i];
  }
  return pos;
}

std::string qqfmtf(double v, int width, int prec) {
  char text[kFmtMax];
  return padded(text, qqfmtfc(text, v, 0, prec), width);
}

std::string qqfmte(double v, int width, int prec) {
  char text[kFmtMax];
  return padded(text, format_number(text, v, 0, prec, std::chars_format::scientific), width);
}
