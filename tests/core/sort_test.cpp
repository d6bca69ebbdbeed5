// sortr1 and sortr2 give exactly the result of the plain Shell sort (the
// insertion walk that exchanges equal values), down to where -0 and +0 and
// the companions of equal keys end up.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// Checks sortr1 and sortr2 against plain_shell, a gap-halving Shell sort that also exchanges equal
// values. The comparison uses float bit patterns through same_bits, so the final places of -0 and
// +0, and of the companions of equal keys, both count. tied_values and the shapes table build the
// inputs. Each case sorts copies of one input in both orders and compares sortr1 on x alone and
// sortr2 on x with index companions. Further tests check that companions move bit for bit, that
// NaNs are grouped, and the warnings for a bad order string or null arrays.
class Sort : public VelkorTest {};

// The reference: the walk as callers have always known it. sortr1 moves
// on while a[j] is not below (above) a[j + g]; sortr2 while x[j] >= x[j + g]
// (x[j] <= x[j + g]).
void plain_shell(std::vector<float> &x, std::vector<float> *y, bool ascending) {
  const int n = static_cast<int>(x.size());
  // Gaps run n/2, n/4 and so on down to 1; for n = 7 they are 3 and then 1.
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      for (int j = i - gap; j >= 0; j -= gap) {
        // Equal keys are exchanged too (>= ascending, <= descending), so ties keep moving down the
        // gap chain; a stable variant would leave -0 and +0 in other places than the sorts under
        // test. A NaN makes both comparisons false and stops the walk.
        const bool exchange = ascending ? x[j] >= x[j + gap] : x[j] <= x[j + gap];
        if (!exchange) break;
        std::swap(x[j], x[j + gap]);
        // The companion follows every exchange of x, so y records where each key went.
        if (y) std::swap((*y)[j], (*y)[j + gap]);
      }
    }
  }
}

// memcmp compares bit patterns, so -0 differs from +0 and a NaN equals an identical NaN, neither
// of which == would give.
bool same_bits(const std::vector<float> &a, const std::vector<float> &b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Few distinct values, with -0 and +0 among them: many ties.
std::vector<float> tied_values(std::mt19937 &rng, int n, int distinct) {
  // pick gives 0..distinct; 0 becomes -0 and any other k becomes k - distinct / 2, so for distinct
  // = 2 the values are -0, 0 and 1, and both zero signs can occur.
  std::uniform_int_distribution<int> pick(0, distinct);
  std::vector<float> v(static_cast<size_t>(n));
  for (float &f : v) {
    const int k = pick(rng);
    f = k == 0 ? -0.0f : static_cast<float>(k - distinct / 2);
  }
  return v;
}

TEST_F(Sort, BothSortsEqualThePlainShellSortOnTiedInputs) {
  std::mt19937 rng(34);
  const int sizes[] = {2, 3, 7, 16, 33, 100, 257, 1000};
  for (int n : sizes) {
    for (int distinct : {1, 2, 5, 50}) {
      for (bool ascending : {true, false}) {
        const std::vector<float> x0 = tied_values(rng, n, distinct);
        std::vector<float> y0(static_cast<size_t>(n));
        // Companions are the original indices, so a mismatch in y shows which element landed
        // where.
        for (int i = 0; i < n; ++i) y0[static_cast<size_t>(i)] = static_cast<float>(i);
        // Upper and lower case order letters are both exercised across the two tests.
        const char *order = ascending ? "A" : "d";

        std::vector<float> want = x0;
        // Each sort runs on its own copy, so x0 stays the same input for the sortr2 check below.
        plain_shell(want, nullptr, ascending);
        std::vector<float> got = x0;
        sortr1(got.data(), n, order);
        EXPECT_TRUE(same_bits(got, want)) << "sortr1 n=" << n << " distinct=" << distinct << " " << order;

        std::vector<float> want_x = x0, want_y = y0;
        plain_shell(want_x, &want_y, ascending);
        std::vector<float> got_x = x0, got_y = y0;
        sortr2(got_x.data(), got_y.data(), n, order);
        EXPECT_TRUE(same_bits(got_x, want_x) && same_bits(got_y, want_y))
            << "sortr2 n=" << n << " distinct=" << distinct << " " << order;
      }
    }
  }
}

// Inputs whose equal values cannot be told apart (one zero sign only, no
// NaN), and keys that are all different, alongside inputs that have ties
// after all: each gives the plain Shell sort's bits.
TEST_F(Sort, BothSortsEqualThePlainShellSortWithoutTellableTies) {
  std::mt19937 rng(26);
  // r is drawn fresh for every element and passed to the shape as its second argument.
  std::uniform_int_distribution<int> pick(0, 1 << 20);
  constexpr float inf = std::numeric_limits<float>::infinity();
  using Make = float (*)(int, int);
  const struct {
    const char *name;
    Make make;
  } shapes[] = {
      {"distinct", [](int i, int) { return static_cast<float>((i * 7919) % 1009) - 500.5f; }},
      {"ascending", [](int i, int) { return static_cast<float>(i); }},
      {"rounded", [](int, int r) { return static_cast<float>(r % 37) - 18.0f; }},
      {"plus zeros", [](int, int r) { return r % 3 == 0 ? 0.0f : static_cast<float>(r % 50); }},
      {"minus zeros", [](int, int r) { return r % 3 == 0 ? -0.0f : static_cast<float>(r % 50); }},
      {"tiny and infinite",
       [](int, int r) {
         // 1e-40f is subnormal; times r % 5 it gives +0 or small subnormals, mixed with -inf and
         // small integers.
         if (r % 7 == 0) return 1e-40f * static_cast<float>(r % 5);
         return r % 11 == 0 ? -inf : static_cast<float>(r % 9);
       }},
      {"one tie", [](int i, int) { return i == 5 ? 3.0f : static_cast<float>(i); }},
      {"zero twins", [](int i, int) { return i == 4 ? -0.0f : static_cast<float>(i - 6); }},
  };
  for (const auto &shape : shapes) {
    for (int n : {2, 9, 100, 1001}) {
      for (bool ascending : {true, false}) {
        std::vector<float> x0(static_cast<size_t>(n)), y0(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
          // Each shape uses either the index or the random number, so some inputs are distinct and
          // others are full of ties.
          x0[static_cast<size_t>(i)] = shape.make(i, pick(rng));
          y0[static_cast<size_t>(i)] = static_cast<float>(i);
        }
        const char *order = ascending ? "a" : "D";
        std::vector<float> want = x0;
        plain_shell(want, nullptr, ascending);
        std::vector<float> got = x0;
        sortr1(got.data(), n, order);
        EXPECT_TRUE(same_bits(got, want)) << "sortr1 " << shape.name << " n=" << n << " " << order;

        std::vector<float> want_x = x0, want_y = y0;
        plain_shell(want_x, &want_y, ascending);
        std::vector<float> got_x = x0, got_y = y0;
        sortr2(got_x.data(), got_y.data(), n, order);
        EXPECT_TRUE(same_bits(got_x, want_x) && same_bits(got_y, want_y))
            << "sortr2 " << shape.name << " n=" << n << " " << order;
      }
    }
  }
}

// sortr2 must carry companions as whole words, not as float values.
TEST_F(Sort, Sortr2MovesCompanionsAsWords) {
  float x[3] = {3.f, 1.f, 2.f};
  float y[3] = {30.f, 10.f, 20.f};
  sortr2(x, y, 3, "a");
  EXPECT_EQ(std::vector<float>(x, x + 3), (std::vector<float>{1.f, 2.f, 3.f}));
  EXPECT_EQ(std::vector<float>(y, y + 3), (std::vector<float>{10.f, 20.f, 30.f}));
  // A companion that is a NaN pattern keeps its bits.
  const uint32_t pattern = 0x7fa00001u;
  float x2[2] = {2.f, 1.f}, y2[2];
  std::memcpy(&y2[0], &pattern, 4);
  y2[1] = 0.f;
  // x2 = {2, 1} sorts to {1, 2}, so the companion with the NaN pattern moves from y2[0] to y2[1].
  sortr2(x2, y2, 2, "A");
  uint32_t moved;
  std::memcpy(&moved, &y2[1], 4);
  EXPECT_EQ(moved, pattern);
}

TEST_F(Sort, NanValuesStayTogetherAndNumbersSorted) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only two things are required: the three NaNs end up next to each other, and the numbers come
  // out in order; where the NaN block sits is left open.
  std::vector<float> v = {3.f, nan, 1.f, nan, 2.f, -1.f, nan, 0.f};
  sortr1(v.data(), static_cast<int>(v.size()), "A");
  std::vector<float> numbers;
  int first_nan = -1, last_nan = -1;
  for (int i = 0; i < static_cast<int>(v.size()); ++i) {
    if (std::isnan(v[static_cast<size_t>(i)])) {
      if (first_nan < 0) first_nan = i;
      last_nan = i;
    } else {
      numbers.push_back(v[static_cast<size_t>(i)]);
    }
  }
  // With three NaNs, last minus first equal to 2 means no number lies between them.
  EXPECT_EQ(last_nan - first_nan, 2);
  EXPECT_EQ(numbers, (std::vector<float>{-1.f, 0.f, 1.f, 2.f, 3.f}));
}

TEST_F(Sort, WrongOrderAndNullArrays) {
  float x[2] = {2.f, 1.f}, y[2] = {20.f, 10.f};
  StdoutCapture out;
  // The bad order warns with the string, and a null array with n = 2 warns without a value; the
  // call with n = 1 and null arrays prints nothing.
  sortr2(x, y, 2, "X");
  sortr2(nullptr, y, 2, "A");
  sortr1(nullptr, 2, "A");
  sortr2(nullptr, nullptr, 1, "A");  // one value needs no array
  EXPECT_EQ(out.stop(),
            " <<<< Warning   2: Incorrect parameter in sortr2!   (X)\n"
            " <<<< Warning   2: Incorrect parameter in sortr2!\n"
            " <<<< Warning   2: Incorrect parameter in sortr1!\n");
  // The refused calls left both arrays as they were.
  EXPECT_EQ(x[0], 2.f);
  EXPECT_EQ(y[0], 20.f);
}

}  // namespace
