// String copies between Fortran variables and C strings: the two exported
// copy routines and the work copies of the entries.
#include <cstring>
#include <new>

#include "core/checks.h"
#include "core/util.h"
#include "fortran/fortran.h"
#include "velkor.h"

// A hidden length is the length of a Fortran variable; a negative one can
// only come from a broken call and counts as empty.
static int length_of(int len) { return len < 0 ? 0 : len; }

int qqwrcp(char *dst, const char *src, int limit, int len) {
  if (dst == nullptr) return 0;
  int n = length_of(len);
  if (limit < n) n = limit < 0 ? 0 : limit;
  if (src == nullptr) n = 0;
  if (n > 0) std::memcpy(dst, src, static_cast<std::size_t>(n));
  dst[n] = '\0';
  return n;
}

int qqfocp(char *dst, const char *src, int len) {
  if (dst == nullptr || src == nullptr) return 0;
  const int limit = length_of(len);
  int n = 0;
  while (n < limit && src[n] != '\0') {
    dst[n] = src[n];
    ++n;
  }
  return n;
}

namespace fortran {

void copy_out(char *dst, const char *src, int len) {
  if (dst == nullptr) return;
  const int n = qqfocp(dst, src, len);
  if (length_of(len) > n) std::memset(dst + n, ' ', static_cast<std::size_t>(length_of(len) - n));
}

WholeString::WholeString(const char *src, int len, bool cut_trailing_blanks, const char *routine) {
  int n = length_of(len);
  if (cut_trailing_blanks && src != nullptr) {
    int last = n;
    while (last > 0 && src[last - 1] == ' ') --last;
    if (last > 0) n = last;  // a list blank throughout is passed whole
  }
  text = new (std::nothrow) char[static_cast<std::size_t>(n) + 1];
  if (text == nullptr) {
    qqsrout(routine);
    warnin(53);
    return;
  }
  qqwrcp(text, src, n, n);
  ok = true;
}

WholeString::~WholeString() { delete[] text; }

ItemList::ItemList(const char *list, int list_len, const char *item_src, int item_len) {
  const int n = length_of(list_len);
  const int k = qqwrcp(item, item_src, 132, item_len);
  // The list, a separator, the item and the terminator.
  text = new (std::nothrow) char[static_cast<std::size_t>(n) + static_cast<std::size_t>(k) + 2];
  if (text == nullptr) {
    qqsrout("itmcat");
    warnin(53);
    return;
  }
  qqwrcp(text, list, n, n);
  ok = true;
}

ItemList::~ItemList() { delete[] text; }

void upper_in_place(char *s, int len) {
  if (s == nullptr) return;
  for (int i = 0; i < length_of(len); ++i)
    s[i] = upper_ascii(s[i]);
}

int trimmed_length(const char *s, int len) {
  if (s == nullptr) return 0;
  int n = length_of(len);
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

}  // namespace fortran
