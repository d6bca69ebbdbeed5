// Item lists: one string whose items are separated by the item separator
// ("a|b|c" holds three items, "" one empty item). Lists, radio boxes and
// dwglis are built on them; itmcnt, itmstr and itmcat serve the program.
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

char nwgmix = '|';

namespace {

int count_items(const char *list, char sep) {
  int n = 1;
  for (const char *p = list; *p != '\0'; ++p) n += *p == sep;
  return n;
}

// Item n of list into dst (cap characters and a terminator). An item
// number that names no item gives the routine's message and the last item.
void nth_item(char *dst, int cap, const char *list, char sep, int n, const char *routine) {
  const int count = count_items(list, sep);
  if (n < 1 || n > count) {
    std::printf("<<<< Not allowed index in %s!\n", routine);
    n = count;
  }
  const char *p = list;
  for (int i = 1; i < n; ++i) p = std::strchr(p, sep) + 1;
  qqditm(p, sep, dst, cap);
}

}  // namespace

const char *qqditm(const char *p, char sep, char *dst, int cap) {
  int n = 0;
  for (; *p != '\0' && *p != sep; ++p)
    if (n < cap) dst[n++] = *p;
  dst[n] = '\0';
  return *p == sep ? p + 1 : nullptr;
}

int qqdnls(const char *list) { return count_items(text_or_empty(list), inewln); }

const char *qqdcls(const char *list, int n) {
  static char citem[kItemLen + 1];
  nth_item(citem, kItemLen, text_or_empty(list), inewln, n, "QQDCLS");
  return citem;
}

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

void qqdmix(const char *c, const char *copt) {
  if (jwgind("SEP ", 1, copt, "SWGMIX") == 0) return;
  // The terminator is no separator: it would make every list one item.
  const char sep = c ? c[0] : '\0';
  if (sep == '\0') {
    std::printf(">>>> Warning: Not allowed parameter in SWGMIX! ()\n");
    return;
  }
  inewln = sep;
  nwgmix = sep;
}

}  // namespace wg

using namespace wg;

int itmcnt(const char *clis) {
  if (jqqnul(clis, "itmcnt") != 0) return 0;
  return count_items(clis, nwgmix);
}

const char *itmstr(const char *clis, int n) {
  static char cstr[kItmstrLen + 1];
  if (jqqnul(clis, "itmstr") != 0) {
    cstr[0] = '\0';
    return cstr;
  }
  nth_item(cstr, kItmstrLen, clis, nwgmix, n, "ITMSTR");
  return cstr;
}

void itmcat(char *clis, const char *cstr) {
  if (jqqnuls("itmcat", clis, cstr) != 0) return;
  // A C program's list has room for what is appended (the caller's side of
  // the contract, as with strcat); the Fortran entry passes its real size.
  qqitmcat(clis, static_cast<std::size_t>(-1), cstr);
}

void swgmix(const char *c, const char *copt) {
  if (jqqnuls("swgmix", c, copt) == 0) qqdmix(c, copt);
}
