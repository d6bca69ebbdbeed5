// The integer formatter of fixed-point numbers gives what printf gives in
// the C locale, digit for digit, including the rounding of ties and of
// values just beside them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/fmtnum.h"

namespace {

std::string printf_fixed(double v, int width, int prec) {
  char text[600];
  std::snprintf(text, sizeof text, "%*.*f", width, prec, v);
  return text;
}

TEST(FixedFormat, EdgeValuesMatchPrintf) {
  const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, 1.5, 2.5, 0.125, 0.375, 1.9999999, 1.99999995,
                           0.70697205, 0.00000005, 0.00000015, 0.00000025, 1e-300, DBL_TRUE_MIN,
                           -DBL_TRUE_MIN, 123456789.0, 9.5, 10.5, 99.995, 1e15, 1.8e19, 1e22, 1e300,
                           -1e300, std::nextafter(0.5, 1.0), std::nextafter(0.5, 0.0), 4503599627370497.0};
  for (double v : values)
    for (int prec = 0; prec <= 12; ++prec)
      for (int width : {0, 10, 14}) EXPECT_EQ(qqfmtf(v, width, prec), printf_fixed(v, width, prec)) << v;
}

TEST(FixedFormat, RandomValuesMatchPrintf) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 2.0);
  std::uniform_int_distribution<uint64_t> bits;
  for (int i = 0; i < 200000; ++i) {
    double v = unit(rng);
    if (i % 4 == 1) v = std::ldexp(v, static_cast<int>(bits(rng) % 80) - 40) * (i % 8 == 1 ? -1 : 1);
    if (i % 4 == 2) v = std::round(v * 1e7) / 1e7 + (i % 3 - 1) * 5e-8;  // near ties of 7 decimals
    if (i % 4 == 3) {
      const uint64_t b = bits(rng);
      std::memcpy(&v, &b, sizeof v);
      if (!std::isfinite(v)) continue;
    }
    const int prec = static_cast<int>(i % 11);
    ASSERT_EQ(qqfmtf(v, 10, prec), printf_fixed(v, 10, prec)) << v << " " << prec;
  }
}

TEST(FixedFormat, NonFiniteIsZero) {
  EXPECT_EQ(qqfmtf(NAN, 10, 7), " 0.0000000");
  EXPECT_EQ(qqfmtf(INFINITY, 6, 1), "   0.0");
}

TEST(FixedFormat, IntegerDigits) {
  char text[24];
  for (uint64_t v : {uint64_t{0}, uint64_t{7}, uint64_t{1000}, UINT64_MAX})
    EXPECT_EQ(std::string(text, static_cast<size_t>(qqfmtu(text, v))), std::to_string(v));
}

}  // namespace

namespace {

std::string field7(double v) {
  char text[kFmtMax];
  return std::string(text, static_cast<size_t>(qqfmtf7(text, v)));
}

// The GKSKOR field: its short path must round as printf does next to every
// kind of half, and fall back for everything outside +0 .. 100.
TEST(Field7, MatchesPrintf) {
  std::vector<double> values = {0.0,       -0.0,      1.9999999,  1.99999995, 1.99999994999, 2.0,
                                -1e-300,   5e-8,      1.5e-7,     0.70697205, 1.0,           0.5,
                                99.0,      9.0,       -1.0,       1e9,        DBL_TRUE_MIN,  DBL_MIN,
                                0.0039062, 1.0 / 256, 3.0 / 256,  9.99999995, 99.99999995,   99.9999999,
                                100.0,     -99.0,     1e300,      10.0,       9.999999949};
  for (int code = 0; code < 110; ++code) values.push_back(code);
  // Exact ties (odd multiples of 1/256 are halves of the seventh decimal),
  // their neighbours, and values next to halves of other kinds.
  for (int j = 1; j < 25600; j += 2) {
    const double t = j / 256.0;
    for (int s = -3; s <= 3; ++s) values.push_back(t + s * std::ldexp(t, -52));
  }
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> unit(0.0, 2.0), wide(0.0, 100.0);
  for (int i = 0; i < 400000; ++i) {
    const double v = i % 4 == 3 ? wide(rng) : unit(rng);
    values.push_back(v);
    const double tie = (std::floor(v * 1e7) + 0.5) / 1e7;  // within a few units of a half
    values.push_back(tie);
    values.push_back(std::nextafter(tie, 0.0));
    values.push_back(std::nextafter(tie, 200.0));
  }
  for (double v : values) ASSERT_EQ(field7(v), printf_fixed(v, 10, 7)) << std::hexfloat << v;
}

// Every rounded value 0 .. 19999999 (the coordinates) gets its own digits,
// and a sample of the rest up to 10^9.
TEST(Field7, EveryDigitPattern) {
  char want[16];
  for (uint32_t q = 0; q < 1000000000; q += q < 20000000 ? 1 : 97) {
    const double v = q / 1e7;  // far from a half once scaled back
    char got[kFmtMax];
    got[10] = '#';
    ASSERT_EQ(qqfmtf7(got, v), 10);
    ASSERT_EQ(got[10], '#') << "written past the field";
    uint32_t r = q;
    for (int k = 9; k >= 3; --k, r /= 10) want[k] = static_cast<char>('0' + r % 10);
    want[0] = r >= 10 ? static_cast<char>('0' + r / 10) : ' ';
    want[1] = static_cast<char>('0' + r % 10);
    want[2] = '.';
    ASSERT_EQ(std::memcmp(got, want, 10), 0) << q;
  }
}

TEST(IntegerToken, MatchesPrintf) {
  std::vector<int32_t> values = {0, 1, 9, 10, 99, 100, 999, 1000, 9999, 10000, 99999, -1, -9, -10, -9999,
                                 -10000, INT32_MAX, INT32_MIN, INT32_MIN + 1};
  for (int32_t v = 0; v < 20000; ++v) values.push_back(v);  // the table and beyond
  std::mt19937 rng(5);
  for (int i = 0; i < 20000; ++i) values.push_back(static_cast<int32_t>(rng()) >> (i % 31));
  for (int32_t v : values) {
    char got[16], want[24];
    const int len = qqfmtib(got, v);
    std::snprintf(want, sizeof want, "%d ", v);
    ASSERT_EQ(std::string(got, static_cast<size_t>(len)), want);
  }
}

}  // namespace
