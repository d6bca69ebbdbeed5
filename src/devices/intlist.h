// Integer fields of the text formats written in place, without a formatted
// string per point: what printf's "%d,%d" or "%4d,%4d" gives.
#pragma once

#include <cstring>
#include <initializer_list>

#include "core/fmtnum.h"

// The n values in decimal, separated by commas, each right-aligned in at
// least width characters (0: no padding), into out, which holds at least
// n * (width + 12) characters; returns the number written (no terminator).
inline int dev_int_list(char *out, const int *values, int n, int width = 0) {
  char *at = out;
  for (int i = 0; i < n; ++i) {
    if (i > 0) *at++ = ',';
    int count = qqfmti(at, values[i]);
    if (count > 0 && count < width) {
      // Blanks in front, as the width of "%4d" puts them.
      const int pad = width - count;
      std::memmove(at + pad, at, static_cast<size_t>(count));
      std::memset(at, ' ', static_cast<size_t>(pad));
      count = width;
    }
    at += count;
  }
  return static_cast<int>(at - out);
}

// A command of a text format: head, the values as dev_int_list writes them
// and tail ("PD" 12,34 ";"), into out, which holds kDevCommandMax
// characters (room for eight values of any size and 60 characters of head
// and tail); returns the number written (no terminator).
constexpr int kDevCommandMax = 160;
inline int dev_int_command(char *out, const char *head, std::initializer_list<int> values, int width,
                           const char *tail) {
  // Copied a character at a time: heads and tails are a few characters, and
  // a sanitized build checks a loop of stores for less than a library copy.
  char *at = out;
  while (*head) *at++ = *head++;
  at += dev_int_list(at, values.begin(), static_cast<int>(values.size()), width);
  while (*tail) *at++ = *tail++;
  return static_cast<int>(at - out);
}
