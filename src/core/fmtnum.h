// Locale-independent number formatting for the output formats.
#pragma once

#include <string>

// v in fixed notation with prec decimals, right-aligned in at least width
// characters: what "%*.*f" gives in the C locale, whatever locale the
// program has set. Non-finite values are written as 0.
std::string qqfmtf(double v, int width, int prec);
// v in exponent notation with prec decimals, right-aligned in at least
// width characters: what "%*.*e" gives in the C locale. Non-finite values
// are written as 0.
std::string qqfmte(double v, int width, int prec);
