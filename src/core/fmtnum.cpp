// Numbers that do not depend on the program's locale.
#include "core/fmtnum.h"

#include <charconv>
#include <cmath>

namespace {

std::string format_number(double v, int width, int prec, std::chars_format form) {
  if (!std::isfinite(v)) v = 0.0;
  char digits[400];
  const auto res = std::to_chars(digits, digits + sizeof digits, v, form, prec);
  std::string text(digits, res.ec == std::errc() ? res.ptr : digits);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

std::string qqfmtf(double v, int width, int prec) {
  return format_number(v, width, prec, std::chars_format::fixed);
}

std::string qqfmte(double v, int width, int prec) {
  return format_number(v, width, prec, std::chars_format::scientific);
}
