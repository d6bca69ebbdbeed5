// The widget table, the session state and the checks every creator runs.
#include <cstdio>
#include <cstdlib>

#include "core/util.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

// The records of all widgets made so far: slots 0 to nwid-1 are in use, and wid holds the toolkit
// widget of each slot at the same index.
Record widgts[kMaxWidgets];
Widget wid[kMaxWidgets];
Arg args[kMaxArgs];
int nargs = 0;

// These per-level arrays are indexed by level minus one, so level 1 uses entry 0.
Widget app[kMaxLevels];
Widget menu_bar[kMaxLevels];
Widget menu_pane[kMaxLevels];
int ifilop[kMaxLevels];
int ipidx[kMaxLevels];
int nwids[kMaxLevels];
int ilp[kMaxLevels];
int irun[kMaxLevels];
int nxmaxs[kMaxLevels], nymaxs[kMaxLevels];

int nwid = 0;
int nlevel = 0;
int iwgini = 0;
int ixwin = 1;
int ilang = 1;
int nxmax = 0, nymax = 0;
int iwgusr = 0;

// Returns the 1-based position of keyword in list, or 0 after a warning. list holds n entries 5
// characters apart, and only their first four characters are compared. The keyword is upper-cased
// and padded with blanks to four characters, or cut to its first four. For example, "spline"
// becomes "SPLI" and "ab" becomes "AB  ".
int jwgind(const char *list, int n, const char *keyword, const char *routine) {
  if (!keyword) keyword = "";
  char key[4] = {' ', ' ', ' ', ' '};
  for (int i = 0; i < 4 && keyword[i] != '\0'; ++i) key[i] = upper_ascii(keyword[i]);
  for (int i = 0; i < n; ++i) {
    const char *entry = list + 5 * i;
    if (entry[0] == key[0] && entry[1] == key[1] && entry[2] == key[2] && entry[3] == key[3])
      return i + 1;
  }
  std::printf(">>>> Warning: Not allowed parameter in %s! (%s)\n", routine, keyword);
  return 0;
}

// A record made at a level deeper than the current nlevel does not count as live.
bool qqdlive(int index) {
  return index >= 0 && index < nwid && widgts[index].level <= nlevel;
}

// Returns 0 when a widget may be made under the parent at index, and 1 after a message. The checks
// run in this order: the session has begun, the parent is live and may hold children, and the
// table has room.
int qqdcip(int index, const char *routine) {
  if (iwgini != 1) {
    std::printf(">>>> No call to WGINI before in %s!\n", routine);
    return 1;
  }
  // A container of a level that has already been shown and closed cannot
  // take children: its window is gone.
  if (!qqdlive(index) || widgts[index].type > kBase) {
    std::printf(">>>> Not allowed parent ID in %s!\n", routine);
    return 1;
  }
  if (nwid >= kMaxWidgets) {
    std::printf(">>>> Too many widgets in %s!\n", routine);
    return 1;
  }
  return 0;
}

// Checks only the range of index, not its level or type.
int qqdcid(int index, const char *routine) {
  if (index < 0 || index >= nwid) {
    std::printf("<<<< Not allowed widget ID in %s!\n", routine);
    return 1;
  }
  return 0;
}

// Callers must check for room first, because nwid grows here unchecked. A reused slot may still
// hold buffers from an earlier session, so they are freed before the record is reset.
int qqdnew(int type, int parent) {
  const int i = nwid++;
  Record &r = widgts[i];
  std::free(r.text);
  std::free(r.mask);
  r = Record{};
  r.type = static_cast<std::uint8_t>(type);
  r.parent = parent;
  r.level = static_cast<std::uint8_t>(nlevel);
  wid[i] = nullptr;
  return i;
}

// Both buffers are allocated and zero-filled before the slot is taken, so a failure leaves nwid
// unchanged. A size of 0 means no buffer. The result is the new index, or -1.
int qqdleaf(int ip, int type, const char *routine, std::size_t text, std::size_t mask) {
  const int parent = qqdidx(ip);
  if (qqdcip(parent, routine)) return -1;
  char *t = text ? static_cast<char *>(std::calloc(text, 1)) : nullptr;
  char *m = mask ? static_cast<char *>(std::calloc(mask, 1)) : nullptr;
  if ((text && !t) || (mask && !m)) {
    std::free(t);
    std::free(m);
    std::printf(">>>> Not enough memory in %s\n", routine);
    return -1;
  }
  const int i = qqdnew(type, parent);
  widgts[i].text = t;
  widgts[i].mask = m;
  return i;
}

// Client data carries a record index. The index must be in range, and its widget and type must
// match, so a callback that reaches a slot reused for another widget gets -1.
int qqdwho(Widget w, XtPointer client, int type) {
  const intptr_t i = reinterpret_cast<intptr_t>(client);
  if (i < 0 || i >= nwid || wid[i] != w || widgts[i].type != type) return -1;
  return static_cast<int>(i);
}

// Keeps nwid. A negative from starts at 0.
void qqdfree(int from) {
  for (int i = from < 0 ? 0 : from; i < nwid; ++i) {
    std::free(widgts[i].text);
    std::free(widgts[i].mask);
    widgts[i].text = nullptr;
    widgts[i].mask = nullptr;
    wid[i] = nullptr;
  }
}

// dst needs kMaskLen + 1 bytes. Trailing blanks are cut by ending the string at trmlen.
void qqdmsk(char *dst, const char *mask) {
  qqcopy(dst, text_or_empty(mask), kMaskLen);
  dst[trmlen(dst)] = '\0';
}

}  // namespace wg
