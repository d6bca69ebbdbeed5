// Integer fields of the text formats written in place, without a formatted
// string per point: what printf's "%d,%d" or "%4d,%4d" gives.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string_view>

#include "core/fmtnum.h"

// The n values in decimal, separated by commas, each right-aligned in at
// least width characters (0: no padding), into out, which holds at least
// n * (width + 12) characters; returns the number written (no terminator).
inline int dev_int_list(char *out, const int *values, int n, int width = 0) {
  int len = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0) out[len++] = ',';
    char digits[12];
    const int count = qqfmti(digits, values[i]);
    // Blanks in front, as the width of "%4d" puts them.
    for (int k = count; k < width; ++k) out[len++] = ' ';
    for (int k = 0; k < count; ++k) out[len++] = digits[k];
  }
  return len;
}

// A command of a text format: head, the values as dev_int_list writes them
// and tail ("PD" 12,34 ";"), into out, which holds kDevCommandMax
// characters (room for eight values of any size and 60 characters of head
// and tail); returns the number written (no terminator).
constexpr int kDevCommandMax = 160;
inline int dev_int_command(char *out, std::string_view head, std::initializer_list<int> values, int width,
                           std::string_view tail) {
  std::memcpy(out, head.data(), head.size());
  int n = static_cast<int>(head.size());
  n += dev_int_list(out + n, values.begin(), static_cast<int>(values.size()), width);
  std::memcpy(out + n, tail.data(), tail.size());
  return n + static_cast<int>(tail.size());
}
