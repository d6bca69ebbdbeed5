// The level check with its first-call set-up, and the parameter checks.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"

namespace {

bool first_call_done = false;
// The routine named by warnings: the name given to the last level check.
const char *crout = "";

}  // namespace

// The defaults of the level-0 settings. Runs once per process; velfin does
// not undo it, so these settings carry from one run to the next.
void qqfirst() {
  if (first_call_done) return;
  first_call_done = true;

  g_ivray.msg_unit = 6;
  g_control.msg_file = stdout;
  g_control.err_file = stdout;
  g_ivray.device = 0;
  g_ivray.page_w = 2969;
  g_ivray.page_h = 2099;
  qqcopy(g_control.page_fmt, "DA4L", kFmtLen);
  g_xvray.plot_scale = 1.0f;
  g_xvray.cgm_page_off = 0.0f;
  const int one = 1;
  unsigned char first_byte;
  std::memcpy(&first_byte, &one, 1);
  g_ivray.little_endian = first_byte == 1 ? 1 : 0;
  g_ivray.x11_store = 1;

  g_ivray.screen_mode = 0;
  g_ivray.outfile_state = 0;
  g_ivray.file_mode = 0;
  g_ivray.win_mode = 0;
  g_ivray.hwpage_set = 0;
  g_ivray.hworig_set = 0;
  g_ivray.scale_mode = 0;
  g_ivray.page_orient = 0;
  g_ivray.color_mode = 0;
  g_ivray.user_vlt = 0;
  g_ivray.errfile_named = 0;
  g_ivray.err_device = 0;
  g_ivray.win_app = 0;
}

const char *qqrout() { return crout; }

void qqsrout(const char *name) { crout = name ? name : ""; }

int jqqlev(int min, int max, const char *name) {
  qqfirst();
  qqsrout(name);
  const int level = g_ivray.level;
  if (level >= min && level <= max) return 0;
  if (level == 0) g_ivray.msg_unit = 6;
  warni1(3, level);
  return 1;
}

int chkini(const char *name) { return jqqlev(1, 3, name); }

int jqqval(int value, int min, int max) {
  if (value >= min && (max < min || value <= max)) return 0;
  warni1(2, value);
  return 1;
}

int jqqptr(const void *p) {
  if (p) return 0;
  warnin(2);
  return 1;
}

int jqqnul(const void *p, const char *name) {
  if (p) return 0;
  qqfirst();  // the first call of a program still shows its warning
  qqsrout(name);
  return jqqptr(p);
}

namespace {

// Entry j (from 1) of a keyword list: the four characters at 5(j-1),
// upper-cased and blank-padded; false past the end of the list.
bool list_entry(const char *list, size_t list_len, int j, char entry[4]) {
  const size_t start = 5 * static_cast<size_t>(j - 1);
  if (start >= list_len) return false;
  for (size_t i = 0; i < 4; ++i) {
    const char c = start + i < list_len ? list[start + i] : ' ';
    entry[i] = upper_ascii(c);
  }
  return true;
}

}  // namespace

int jqqind(const char *list, int n, const char *keyword) {
  // No keyword at all is refused like every other missing string.
  if (jqqptr(keyword) != 0) return 0;
  // The key: the first four characters, upper case, padded with blanks.
  char key[4] = {' ', ' ', ' ', ' '};
  for (int i = 0; i < 4 && keyword[i] != '\0'; ++i)
    key[i] = upper_ascii(keyword[i]);

  const size_t list_len = list ? std::strlen(list) : 0;
  char entry[4];
  for (int j = 1; j <= n && list_entry(list, list_len, j, entry); ++j)
    if (std::memcmp(entry, key, 4) == 0) return j;
  // No entry equals the key: a longer spelling of a short entry's word
  // ("logarithmic" for "LOG ") still finds that entry.
  for (int j = 1; j <= n && list_entry(list, list_len, j, entry); ++j) {
    int len = 4;
    while (len > 0 && entry[len - 1] == ' ') --len;
    if (len > 0 && len < 4 && std::memcmp(entry, key, static_cast<size_t>(len)) == 0) return j;
  }
  warnc1(2, keyword);
  return 0;
}

int store_keyword(int &field, const char *list, int n, const char *keyword) {
  const int k = jqqind(list, n, keyword);
  if (k != 0) field = k - 1;
  return k;
}

unsigned qqaxes(const char *selector) {
  if (jqqptr(selector) != 0) return 0;
  unsigned axes = 0;
  for (int i = 0; i < 3 && selector && selector[i] != '\0'; ++i) {
    switch (upper_ascii(selector[i])) {
      case 'X': axes |= 1u; break;
      case 'Y': axes |= 2u; break;
      case 'Z': axes |= 4u; break;
      default: break;
    }
  }
  return axes;
}
