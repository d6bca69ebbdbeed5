// String helpers: bounded copy, upper case, trimmed length, substring search.
#include <cstring>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"

int qqcopy(char *dst, const char *src, int n) {
  if (!dst) return 0;
  int i = 0;
  if (src)
    for (; i < n && src[i] != '\0'; ++i) dst[i] = src[i];
  // Terminates even when src is null or n is 0, so dst needs n + 1 characters.
  dst[i] = '\0';
  return i;
}

void upstr(char *s) {
  if (jqqnul(s, "upstr") != 0) return;
  for (; *s != '\0'; ++s) *s = upper_ascii(*s);
}

int trmlen(const char *s) {
  if (jqqnul(s, "trmlen") != 0) return 0;
  // Only trailing blanks are dropped: "ab  " gives 2, and all blanks give 0.
  int n = static_cast<int>(std::strlen(s));
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

int jindex(const char *s, const char *sub) {
  if (!s || !sub) return 0;
  const char *p = std::strstr(s, sub);
  // The offset plus one is a 1-based position: "c" in "abc" gives 3.
  return p ? static_cast<int>(p - s) + 1 : 0;
}
