// Choice of the output device (metafl) and of the page format (setpag).
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/x11.h"
#include "output/devtab.h"
#include "velkor.h"

namespace {

struct DeviceEntry {
  const char *keyword;
  int code;  // 0: CONS, decided by the display
  const char *extension;
};

// In the order of the keyword list of metafl.
constexpr DeviceEntry kDevices[] = {
    {"GKSK", 201, "met"}, {"CGM ", 211, "cgm"}, {"KYOC", 301, "kyo"}, {"HPGL", 401, "hpg"},
    {"HPA4", 402, "hpg"}, {"HPA3", 403, "hpg"}, {"HPA2", 404, "hpg"}, {"HPA1", 405, "hpg"},
    {"CONS", 0, ""},      {"TEKT", 151, "tek"}, {"VT34", 103, ""},    {"LN03", 161, "ln3"},
    {"POST", 501, "psc"}, {"PSCL", 502, "psc"}, {"XWIN", 75, ""},     {"XWI1", 75, ""},
    {"XWI2", 76, ""},     {"XWI3", 77, ""},     {"XWI4", 78, ""},     {"XWI5", 79, ""},
    {"XWND", 80, ""},     {"TIFF", 601, "tif"}, {"IMAG", 602, "img"}, {"VIRT", 603, ""},
    {"JAVA", 701, "java"},
};
constexpr int kDeviceCount = sizeof kDevices / sizeof kDevices[0];
constexpr char kDeviceList[] =
    "GKSK+CGM +KYOC+HPGL+HPA4+HPA3+HPA2+HPA1+CONS+TEKT+VT34+LN03+POST+PSCL+XWIN+XWI1+XWI2+XWI3+XWI4+XWI5+XWND+"
    "TIFF+IMAG+VIRT+JAVA";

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
  for (; i < 4 && text && text[i] != '\0'; ++i)
    key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  key[i] = '\0';
}

// Asks the X11 driver whether a display can be opened.
bool display_available() {
  int available = 0;
  qqwchk(&available);
  return available == 1;
}

}  // namespace

const char *qqdext(int code) {
  for (const DeviceEntry &d : kDevices)
    if (d.code == code) return d.extension;
  return "";
}

void metafl(const char *keyword) {
  if (jqqlev(0, 0, "metafl") != 0) return;
  g_ivray.msg_unit = 6;
  g_control.msg_file = stdout;
  char key[5];
  key4(keyword, key);
  int code;
  if (std::strlen(key) == 4 && std::strncmp(key, "MET", 3) == 0 && key[3] >= '1' && key[3] <= '9') {
    code = 80;  // MET1..MET9 open an X11 window
  } else {
    const int j = jqqind(kDeviceList, kDeviceCount, keyword);
    if (j == 0) return;
    code = kDevices[j - 1].code;
    if (code == 0) code = display_available() ? 80 : 101;
  }
  g_ivray.device = code;
  qqcopy(g_control.file_fmt, key, kFmtLen);
  g_ivray.metafl_called = 1;
}

void setpag(const char *name) {
  if (jqqlev(0, 0, "setpag") != 0) return;
  char key[5];
  key4(name, key);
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
  if (g_ivray.metafl_called != 1) {
    g_ivray.device = 201;
    qqcopy(g_control.file_fmt, "GKSK", kFmtLen);
  }
}
