// Fixed-notation numbers that do not depend on the program's locale.
#include "core/fmtnum.h"

#include <charconv>
#include <cmath>

std::string qqfmtf(double v, int width, int prec) {
  if (!std::isfinite(v)) v = 0.0;
  char digits[400];
  const auto res = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, prec);
  std::string text(digits, res.ec == std::errc() ? res.ptr : digits);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}
