// Locale-independent number formatting for the output formats.
#pragma once

#include <cstdint>
#include <string>

// v in fixed notation with prec decimals, right-aligned in at least width
// characters: what "%*.*f" gives in the C locale, whatever locale the
// program has set. Non-finite values are written as 0.
std::string qqfmtf(double v, int width, int prec);
// v in exponent notation with prec decimals, right-aligned in at least
// width characters: what "%*.*e" gives in the C locale. Non-finite values
// are written as 0.
std::string qqfmte(double v, int width, int prec);

// qqfmtf into out, which holds at least kFmtMax characters; returns the
// number written (no terminator). The padding stops at kFmtMax characters.
constexpr int kDigitsMax = 400;  // the longest number written
constexpr int kFmtMax = kDigitsMax + 64;
int qqfmtfc(char *out, double v, int width, int prec);

// Decimal digits of v into out (at most 20 characters, no terminator);
// returns the number written.
int qqfmtu(char *out, uint64_t v);
