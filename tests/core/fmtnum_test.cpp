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
