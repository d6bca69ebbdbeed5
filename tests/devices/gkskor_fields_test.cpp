// The GKSKOR writer makes whole lines of fields eight at a time where the
// processor has AVX2 (or AVX-512 with byte permutes). Every value of both halves of a field, in every place
// of a line and from every kind of starting column, must give the
// characters of the field-by-field path.
#include <cstdint>
#include <string>
#include <vector>

#include "core/simd.h"
#include "devices/gkskor.h"
#include "support/fixture.h"

namespace {

class GkskorFields : public veltest::VelkorTest {};

TEST_F(GkskorFields, WholeLinesMatchFieldByField) {
  // Place p of each eight takes every head a (below 2000) and every four
  // digits b once over the 10000 eights.
  std::vector<uint32_t> ab;
  for (uint32_t m = 0; m < 10000; ++m)
    for (uint32_t p = 0; p < 8; ++p) ab.push_back((m + 250 * p) % 2000 | ((m + 1250 * p) % 10000) << 16);
  const int all = static_cast<int>(ab.size());
  // The lines of AVX2 and those of AVX-512 (byte permutes where the
  // processor has them).
  int widths = 0;
  for (const SimdLevel level : {kSimdAvx512, kSimdAvx2}) {
    qqsimdcap(level);
    if (qqsimd() != level) continue;  // a width this processor lacks
    ++widths;
    for (const int start : {0, 10, 30, 70, 80}) {
      for (const int n : {all, all - 3, 1, 7, 8, 9, 16, 17}) {
        std::string wide(ab.size() * 11 + 64, '\0'), plain(wide);
        char *w = wide.data(), *p = plain.data();
        int wline = start, pline = start;
        gksfields(ab.data(), n, w, wline, true);
        gksfields(ab.data(), n, p, pline, false);
        EXPECT_EQ(wline, pline) << level << " " << start << " " << n;
        ASSERT_EQ(w - wide.data(), p - plain.data()) << level << " " << start << " " << n;
        EXPECT_TRUE(wide.compare(0, static_cast<size_t>(w - wide.data()), plain, 0,
                                 static_cast<size_t>(p - plain.data())) == 0)
            << level << " " << start << " " << n;
        // Nothing written past the 16 characters the writer may use.
        EXPECT_EQ(wide.find_first_not_of('\0', static_cast<size_t>(w - wide.data()) + 16), std::string::npos)
            << level << " " << start << " " << n;
      }
    }
  }
  qqsimdcap(kSimdAvx512);
  if (widths == 0) GTEST_SKIP() << "no AVX2 on this processor";
}

}  // namespace
