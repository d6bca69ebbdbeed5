// Test support: a locale whose upper-casing of ASCII letters differs from
// the C locale's, for checks that keywords do not follow the locale a
// program sets.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

#include "support/fixture.h"

namespace veltest {

// Builds the Turkish single-byte locale into dir and points LOCPATH at it.
// localedef and the locale sources come with the package locales
// (scripts/deps).
inline void build_turkish(const std::string &dir) {
  const std::string build = "localedef -i tr_TR -f ISO-8859-9 '" + dir + "/tr_TR' >/dev/null 2>&1";
  ASSERT_EQ(std::system(build.c_str()), 0) << "localedef cannot build tr_TR.ISO-8859-9";
  setenv("LOCPATH", dir.c_str(), 1);
}

// The Turkish locale for LC_CTYPE: there toupper('i') is the dotted capital
// I (0xDD), not 'I'.
inline void use_turkish_ctype(const std::string &dir) {
  ASSERT_NO_FATAL_FAILURE(build_turkish(dir));
  ASSERT_NE(std::setlocale(LC_CTYPE, "tr_TR"), nullptr);
  ASSERT_NE(std::toupper('i'), 'I');
}

// The Turkish locale for LC_NUMERIC: its decimal character is a comma, so
// printf("%f") and strtod follow it.
inline void use_turkish_numeric(const std::string &dir) {
  ASSERT_NO_FATAL_FAILURE(build_turkish(dir));
  ASSERT_NE(std::setlocale(LC_NUMERIC, "tr_TR"), nullptr);
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
}

// A VelkorTest whose program has set the Turkish LC_CTYPE.
class TurkishCtypeTest : public VelkorTest {
 protected:
  void SetUp() override {
    VelkorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(use_turkish_ctype(dir_));
  }
};

// A VelkorTest whose program has set the Turkish LC_NUMERIC.
class CommaNumericTest : public VelkorTest {
 protected:
  void SetUp() override {
    VelkorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(use_turkish_numeric(dir_));
  }
  void TearDown() override {
    std::setlocale(LC_NUMERIC, "C");
    VelkorTest::TearDown();
  }
};

}  // namespace veltest
