// String, number, byte and sort helpers.
#include <cmath>
#include <limits>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// Checks small helpers one case table at a time. The string helpers are bounded copying,
// upper-casing, trimmed length and 1-based substring search. The number helpers are rounding to
// int with saturation, angle conversion and reduction, and a rotation of point pairs. The rest
// covers byte extraction and swapping, bit fields of 16- and 32-bit words, and sortr1 in both
// orders and its refusals.
class Utilities : public VelkorTest {};

TEST_F(Utilities, Strings) {
  char dst[5];
  // qqcopy copies at most n characters, ends dst with a zero and returns the count copied; a null
  // source gives an empty string and 0.
  EXPECT_EQ(qqcopy(dst, "abcdefgh", 4), 4);
  EXPECT_STREQ(dst, "abcd");
  EXPECT_EQ(qqcopy(dst, "ab", 4), 2);
  EXPECT_STREQ(dst, "ab");
  EXPECT_EQ(qqcopy(dst, nullptr, 4), 0);
  EXPECT_STREQ(dst, "");

  char s[] = "aBz{1 \xe4x";
  // Only ASCII a..z change; '{', which follows 'z', and the byte 0xE4 stay as they are.
  upstr(s);
  EXPECT_STREQ(s, "ABZ{1 \xe4X");

  EXPECT_EQ(trmlen("abc  "), 3);
  EXPECT_EQ(trmlen("     "), 0);
  EXPECT_EQ(trmlen(""), 0);
  EXPECT_EQ(trmlen(" a\t"), 3);  // only the blank counts as trailing

  // jindex returns the 1-based position of the first match, or 0 when there is none; '.' is the
  // seventh character of velkor.met.
  EXPECT_EQ(jindex("velkor.met", ".met"), 7);
  EXPECT_EQ(jindex("velkor.met", "x"), 0);
  EXPECT_EQ(jindex("abc", "abc"), 1);
}

TEST_F(Utilities, Rounding) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float x;
    int n;
  };
  // Halves round away from zero (2.5 to 3, -1.5 to -2) and 0.49999997 stays 0. Values beyond the
  // int range and infinities saturate at INT_MAX or INT_MIN, and NaN gives 0.
  const Case cases[] = {{2.5f, 3},   {-2.5f, -3},  {-0.4f, 0},          {0.49999997f, 0},
                        {1.0f, 1},   {-1.5f, -2},  {3e9f, 2147483647},  {-3e9f, -2147483647 - 1},
                        {nan, 0},    {inf, 2147483647}, {-inf, -2147483647 - 1}};
  for (const Case &c : cases) EXPECT_EQ(nintqq(c.x), c.n) << c.x;
}

TEST_F(Utilities, Angles) {
  // qqang1 reads pi from g_xvray, so it is set first; 180 degrees then gives pi.
  g_xvray.pi = 3.14159274f;
  EXPECT_FLOAT_EQ(qqang1(180.0f), 3.1415926f);
  // qqang2 brings angles into 0..2 pi: 7 becomes 7 - 2 pi = 0.7168 and -1 becomes 2 pi - 1. A tiny
  // negative angle is left as it is.
  EXPECT_EQ(qqang2(-0.000005f), -0.000005f);
  EXPECT_NEAR(qqang2(7.0f), 0.7168f, 1e-4f);
  EXPECT_NEAR(qqang2(-1.0f), 5.2831853f, 1e-5f);
  // Huge and non-finite angles end; infinite ones come back unchanged.
  const float big = qqang2(1e30f);
  EXPECT_GE(big, -0.00001f);
  EXPECT_LE(big, 6.2832f);
  EXPECT_EQ(qqang2(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(qqang2(std::numeric_limits<float>::quiet_NaN())));
}

TEST_F(Utilities, Rotation) {
  float x[2] = {1.0f, 0.0f}, y[2] = {0.0f, 2.0f};
  // As the results show, the fourth argument acts as sine and the fifth as cosine: (1, 0) goes to
  // (0, 1) and (0, 2) to (-2, 0).
  trfro2(x, y, 2, 1.0f, 0.0f);  // a quarter turn
  EXPECT_FLOAT_EQ(x[0], 0.0f);
  EXPECT_FLOAT_EQ(y[0], 1.0f);
  EXPECT_FLOAT_EQ(x[1], -2.0f);
  EXPECT_FLOAT_EQ(y[1], 0.0f);
}

TEST_F(Utilities, Bytes) {
  short lo, hi;
  // gbyt01 splits 16 bits into signed low and high bytes, so 0x80FF gives -1 and -128.
  gbyt01(0x80FF, lo, hi);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, -128);
  gbyt01(0x1234, lo, hi);
  EXPECT_EQ(lo, 0x34);
  EXPECT_EQ(hi, 0x12);

  int r, g, b;
  // gbyt03 gives the three low bytes, highest first, each in 0..255.
  gbyt03(0xFF8001, r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 1);

  short s[2] = {0x1234, static_cast<short>(0xFF00)};
  // Each short has its two bytes exchanged, and each int its four bytes reversed.
  swapi2(s, 2);
  EXPECT_EQ(s[0], 0x3412);
  EXPECT_EQ(s[1], 0x00FF);
  int w[1] = {0x12345678};
  swapi4(w, 1);
  EXPECT_EQ(w[0], 0x78563412);
}

TEST_F(Utilities, BitFields) {
  struct Case {
    int n, v, s1, base, s2, result;
  };
  // CGM element headers: class, element number and parameter length.
  const Case cases16[] = {
      {5, 0x403F, 11, 0, 11, 31},  // long-form length marker
      {4, 0x403F, 0, 0, 12, 4},    // class
      {7, 0x403F, 4, 0, 9, 1},     // element number
      {4, static_cast<short>(0xF000), 0, 0, 12, 15},
      {16, 0x1234, 0, 0, 0, 0x1234},
      {4, 0x0001, 0, 0x20, 12, 0x20},  // or-ed with the base
      {4, 0x1234, 40, 0, 0, 0},        // shifts beyond the width clear
  };
  // Each case shifts v left by s1 within 16 bits, then right by s2 without sign, keeps the low n
  // bits and ors in base. For example, 0x403F << 4 is 0x03F0, and >> 9 gives 1, the element
  // number.
  for (const Case &c : cases16)
    EXPECT_EQ(bitsi2(c.n, static_cast<short>(c.v), c.s1, static_cast<short>(c.base), c.s2), c.result)
        << c.n << " " << c.v << " " << c.s1 << " " << c.s2;

  // The 32-bit form shifts the same way: 0xFF000000 >> 24 gives 255, not -1, and 0x1F << 27 >> 27
  // or-ed with 0x40 gives 0x5F.
  EXPECT_EQ(bitsi4(8, static_cast<int>(0xFF000000u), 0, 0, 24), 255);  // logical shift
  EXPECT_EQ(bitsi4(5, 0x1F, 27, 0x40, 27), 0x5F);
  EXPECT_EQ(bitsi4(32, -1, 0, 0, 0), -1);
}

TEST_F(Utilities, SortAscendingDescending) {
  std::vector<float> a = {5, -1, 3, 3, 0, 9, 2};
  sortr1(a.data(), static_cast<int>(a.size()), "A");
  EXPECT_EQ(a, (std::vector<float>{-1, 0, 2, 3, 3, 5, 9}));
  // An order string starting with D or d sorts descending, and the two equal 3s stay side by side.
  sortr1(a.data(), static_cast<int>(a.size()), "descending");
  EXPECT_EQ(a, (std::vector<float>{9, 5, 3, 3, 2, 0, -1}));
  sortr1(a.data(), static_cast<int>(a.size()), "a");
  EXPECT_EQ(a.front(), -1.0f);
}

TEST_F(Utilities, SortRefusesAndLeavesArray) {
  std::vector<float> a = {3, 1, 2};
  StdoutCapture capture;
  // A bad order warns with the string, n of 1 or 0 returns silently, and a null array warns
  // without a value; none of these calls moves an element.
  sortr1(a.data(), 3, "X");
  sortr1(a.data(), 1, "A");
  sortr1(a.data(), 0, "D");
  sortr1(nullptr, 5, "A");
  EXPECT_EQ(capture.stop(),
            " <<<< Warning   2: Incorrect parameter in sortr1!   (X)\n"
            " <<<< Warning   2: Incorrect parameter in sortr1!\n");  // the missing array
  EXPECT_EQ(a, (std::vector<float>{3, 1, 2}));
}

}  // namespace
