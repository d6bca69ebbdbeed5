// Item lists as the dialog widgets read them: lists, radio boxes, dwglis
// and dialog texts split at the widget layer's separator. The walk itself
// and the program's routines itmcnt, itmstr and itmcat are in libvelf90
// (core/items.cpp).
#include <cstdio>

#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

int qqdnls(const char *list) { return qqitmn(text_or_empty(list), inewln); }

const char *qqdcls(const char *list, int n) {
  static char citem[kItemLen + 1];
  qqitmget(citem, kItemLen, text_or_empty(list), inewln, n, "QQDCLS");
  return citem;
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
  qqitmsep(sep);
}

}  // namespace wg

void swgmix(const char *c, const char *copt) {
  if (jqqnuls("swgmix", c, copt) == 0) wg::qqdmix(c, copt);
}
