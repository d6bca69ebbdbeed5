// Item lists: one string whose items are separated by the item separator
// ("a|b|c" holds three items, "" one empty item). The program's routines
// itmcnt, itmstr and itmcat are plain string work, kept in libvelf90 so
// that they neither load the window module nor depend on it; the dialog
// widgets build their lists, radio boxes and dwglis on the same walk.
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"

namespace {

constexpr int kItmstrLen = 80;  // item returned by itmstr
char nwgmix = '|';              // separator of itmcnt, itmstr and itmcat (swgmix)

}  // namespace

const char *qqditm(const char *p, char sep, char *dst, int cap) {
  int n = 0;
  for (; *p != '\0' && *p != sep; ++p)
    if (n < cap) dst[n++] = *p;
  dst[n] = '\0';
  return *p == sep ? p + 1 : nullptr;
}

int qqitmn(const char *list, char sep) {
  int n = 1;
  for (const char *p = list; *p != '\0'; ++p) n += *p == sep;
  return n;
}

void qqitmget(char *dst, int cap, const char *list, char sep, int n, const char *routine) {
  const int count = qqitmn(list, sep);
  if (n < 1 || n > count) {
    std::printf("<<<< Not allowed index in %s!\n", routine);
    n = count;
  }
  const char *p = list;
  for (int i = 1; i < n; ++i) p = std::strchr(p, sep) + 1;
  qqditm(p, sep, dst, cap);
}

void qqitmsep(char sep) { nwgmix = sep; }

int qqitmcat(char *clis, std::size_t size, const char *cstr) {
  const std::size_t at = static_cast<std::size_t>(trmlen(clis));
  const std::size_t len = static_cast<std::size_t>(trmlen(cstr));
  // The separator, the item and the terminator must fit behind the list.
  if (size < 2 || at > size - 2 || len > size - 2 - at) {
    std::printf("<<<< Item list too long in ITMCAT!\n");
    return 1;
  }
  clis[at] = nwgmix;
  std::memcpy(clis + at + 1, cstr, len);
  clis[at + 1 + len] = '\0';
  return 0;
}

int itmcnt(const char *clis) {
  if (jqqnul(clis, "itmcnt") != 0) return 0;
  return qqitmn(clis, nwgmix);
}

const char *itmstr(const char *clis, int n) {
  static char cstr[kItmstrLen + 1];
  if (jqqnul(clis, "itmstr") != 0) {
    cstr[0] = '\0';
    return cstr;
  }
  qqitmget(cstr, kItmstrLen, clis, nwgmix, n, "ITMSTR");
  return cstr;
}

void itmcat(char *clis, const char *cstr) {
  if (jqqnuls("itmcat", clis, cstr) != 0) return;
  // A C program's list has room for what is appended (the caller's side of
  // the contract, as with strcat); the Fortran entry passes its real size.
  qqitmcat(clis, static_cast<std::size_t>(-1), cstr);
}
