// Choice of the output device (metafl) and of the page format (setpag).
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "velkor.h"

namespace {

struct PageEntry {
  const char *name;
  int w, h;  // landscape form, plot units minus 1
};

constexpr PageEntry kPages[] = {
    {"DA4L", 2969, 2099}, {"DA3L", 4199, 2969}, {"DA2L", 5939, 4199}, {"DA1L", 8399, 5939},
    {"HP4L", 2716, 1899}, {"HP3L", 3989, 2716}, {"HP2L", 5339, 3359}, {"HP1L", 7569, 5339},
    {"KY4L", 2869, 1999}, {"PS4L", 2799, 1949},
};

// The first four characters of a keyword, upper-cased.
void key4(const char *text, char key[5]) {
  int i = 0;
  // Stops at four characters or at the end of the text; a null text gives an empty key.
  for (; i < 4 && text && text[i] != '\0'; ++i)
    key[i] = upper_ascii(text[i]);
  key[i] = '\0';
}

}  // namespace

void metafl(const char *keyword) {
  if (jqqlev(0, 0, "metafl") != 0) return;
  g_ivray.msg_unit = 6;
  g_control.msg_file = stdout;
  char key[5];
  key4(keyword, key);
  // qqdkey gives 0 for a keyword it does not accept; the device then stays as it was, though the
  // message unit and stream are already reset.
  const int code = qqdkey(keyword);
  if (code == 0) return;
  g_ivray.device = code;
  qqcopy(g_control.file_fmt, key, kFmtLen);
  // After this mark, setpag no longer calls qqddef.
  g_ivray.metafl_called = 1;
}

void setpag(const char *name) {
  if (jqqlev(0, 0, "setpag") != 0) return;
  char key[5];
  key4(name, key);
  // Only a four-character key ending in P is portrait: it is looked up by its L form and its sides
  // are swapped, so "DA4P" finds "DA4L" and gives page_w 2099 and page_h 2969.
  const bool portrait = std::strlen(key) == 4 && key[3] == 'P';
  if (portrait) key[3] = 'L';
  const PageEntry *page = nullptr;
  for (const PageEntry &p : kPages)
    if (std::strcmp(p.name, key) == 0) page = &p;
  if (!page) {
    warnc1(2, name ? name : "");
    return;
  }
  g_ivray.page_w = portrait ? page->h : page->w;
  g_ivray.page_h = portrait ? page->w : page->h;
  qqcopy(g_control.page_fmt, page->name, kFmtLen);
  if (portrait) g_control.page_fmt[3] = 'P';
  if (g_ivray.metafl_called != 1) qqddef();
}
