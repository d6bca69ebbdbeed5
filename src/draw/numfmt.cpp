// Numbers as texts, independent of the program's locale.
//
// Every form is computed in double from one exact decimal conversion, so
// that the length flen reports is the length of the text fcha writes, for
// every value and every number of decimals.
#include "draw/numfmt.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "velkor.h"

namespace {

// Longest fixed-notation digit string: 309 integer digits of the largest
// double, the point and kMaxDecimals decimals.
constexpr int kDigitsMax = 309 + 1 + kMaxDecimals;

// |v| (finite) in fixed notation with prec decimals, correctly rounded.
std::string fixed_digits(double v, int prec) {
  char digits[kDigitsMax + 8];
  const auto res = std::to_chars(digits, digits + sizeof digits, std::fabs(v),
                                 std::chars_format::fixed, prec);
  return std::string(digits, res.ec == std::errc() ? res.ptr : digits);
}

int clamp_decimals(int ndig) {
  if (ndig > kMaxDecimals) return kMaxDecimals;
  if (ndig < -kMaxDecimals) return -kMaxDecimals;
  return ndig;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits grouped by three from the right: a separator before every
// further group.
std::string group_left(const std::string &digits, char sep) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

// Digits grouped by three from the left: a separator after every group
// that more digits follow.
std::string group_right(const std::string &digits, char sep) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && i % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

bool all_digits(const std::string &s) {
  for (char c : s)
    if (!is_digit(c)) return false;
  return true;
}

// n in decimal ("%d" involves no locale).
std::string decimal(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  return text;
}

// Copies a formatted text into a caller's buffer and returns its length.
int put_text(const std::string &text, char *buf) {
  if (buf) {
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
  }
  return static_cast<int>(text.size());
}

}  // namespace

std::string qqfcha(double x, int ndig) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0.0 ? "Inf" : "-Inf";
  ndig = clamp_decimals(ndig);
  if (ndig >= 0) {
    std::string text = fixed_digits(x, ndig);
    if (x < 0.0) text.insert(0, 1, '-');
    // With no decimals the field is one wider than the number.
    if (ndig == 0) text.insert(0, 1, ' ');
    return text;
  }
  const double r = std::round(x);  // halves away from zero
  std::string text = fixed_digits(r, 0);
  if (r < 0.0) text.insert(0, 1, '-');
  if (static_cast<int>(text.size()) < -ndig) text.append(static_cast<size_t>(-ndig) - text.size(), ' ');
  return text;
}

std::string gexpno(double v, int digits, int mode) {
  if (!std::isfinite(v)) return qqfcha(v, digits);
  double c = std::fabs(v);
  int e = 0;
  if (c != 0.0) {
    // Bounded by the double exponent range: at most a few hundred steps.
    while (c >= 10.0) {
      c /= 10.0;
      ++e;
    }
    while (c < 1.0) {
      c *= 10.0;
      --e;
    }
    // A mantissa that rounds up to 10 moves into the next decade.
    std::string m = qqfcha(c, digits);
    const size_t first = m.find_first_not_of(' ');
    if (m.compare(first, 2, "10") == 0) {
      c /= 10.0;
      ++e;
    }
  }
  std::string text = qqfcha(std::signbit(v) && c != 0.0 ? -c : c, digits);
  const std::string exponent = decimal(e);
  if (mode == 1) {
    text += "*10";
    text += g_control.mix_exp;
    text += exponent;
    text += g_control.mix_res;
  } else {
    text += 'E';
    text += exponent;
  }
  return text;
}

void gnustr(std::string &buf, const char *mode) {
  if (mode[1] != '0') {
    // Trailing blanks (the padding of a left-aligned integer) are cut.
    buf.erase(buf.find_last_not_of(' ') + 1);
  }
  const size_t p = buf.find('.');
  if (p != std::string::npos) buf[p] = mode[0];
  if (mode[1] != '0') {
    const std::string whole = p == std::string::npos ? buf : buf.substr(0, p);
    // Blanks and a minus sign in front of the digits are not grouped.
    const size_t d = whole.find_first_not_of(" -");
    const std::string head = whole.substr(0, d == std::string::npos ? whole.size() : d);
    const std::string digits = d == std::string::npos ? std::string() : whole.substr(d);
    std::string out = head + (all_digits(digits) ? group_left(digits, mode[1]) : digits);
    if (p != std::string::npos) {
      const std::string frac = buf.substr(p + 1);
      out += mode[0];
      out += all_digits(frac) ? group_right(frac, mode[1]) : frac;
    }
    buf = out;
  }
  if (mode[2] != '0') {
    const size_t first = buf.find_first_not_of(' ');
    if (first != std::string::npos && buf[first] != '-' && buf.compare(first, 3, "NaN") != 0)
      buf.insert(first, 1, mode[2]);
  }
}

// ---- user-level formatting utilities ----

int flen(float x, int ndig) { return static_cast<int>(qqfcha(x, ndig).size()); }

int fcha(float x, int ndig, char *buf) {
  if (jqqnul(buf, "fcha") != 0) return 0;
  return put_text(qqfcha(x, ndig), buf);
}

int intlen(int n) {
  long long v = n;  // the most negative int has no positive counterpart
  int len = 1;
  if (v < 0) {
    ++len;
    v = -v;
  }
  while (v >= 10) {
    v /= 10;
    ++len;
  }
  return len;
}

int intcha(int n, char *buf) {
  if (jqqnul(buf, "intcha") != 0) return 0;
  return put_text(decimal(n), buf);
}
