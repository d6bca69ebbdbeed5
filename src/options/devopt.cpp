// Device, page, window, file and message options, and their getters.
//
// Most of them are level-0 settings: fixed before velini, kept after
// velfin for the next run of the process. Each routine is a level check of
// its class, a check of the value and a store.
#include <cstdio>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

namespace {

// Level classes. A routine of level 0 only, or of every level, stores
// nothing after a failed check; one that needs the library open goes on
// after the warning.
bool level0(const char *name) { return jqqlev(0, 0, name) == 0; }
bool any_level(const char *name) { return jqqlev(0, 3, name) == 0; }
void library_open(const char *name) { chkini(name); }

// Stores the position (from 0) of the keyword in its list; warning 2 and
// nothing stored for an unknown keyword.
bool keyword_option(const char *list, int n, const char *keyword, int &field) {
  const int j = jqqind(list, n, keyword);
  if (j == 0) return false;
  field = j - 1;
  return true;
}

// Both values positive; warning 2 otherwise, with the smaller value where
// the routine reports it.
bool positive_pair(int a, int b, bool report_value) {
  if (a > 0 && b > 0) return true;
  if (report_value) {
    warni1(2, a < b ? a : b);
  } else {
    warnin(2);
  }
  return false;
}

}  // namespace

void page(int nw, int nh) {
  if (!level0("page") || !positive_pair(nw, nh, false)) return;
  g_ivray.page_w = nw - 1;
  g_ivray.page_h = nh - 1;
  qqcopy(g_control.page_fmt, "PAGE", kFmtLen);
}

void pagmod(const char *keyword) {
  if (!level0("pagmod")) return;
  int j;
  if (!keyword_option("COMI+MOVI+LAND+PORT+NONE", 5, keyword, j)) return;
  static constexpr int kOrient[5] = {0, 1, 0, 1, 2};
  g_ivray.page_orient = kOrient[j];
}

void sclfac(float x) {
  if (!level0("sclfac")) return;
  if (!(x > 0.0f)) {
    warnin(2);
    return;
  }
  g_xvray.plot_scale = x;
  g_ivray.scale_mode = 0;
}

void sclmod(const char *keyword) {
  if (level0("sclmod")) keyword_option("DOWN+FULL+NONE", 3, keyword, g_ivray.scale_mode);
}

void hwpage(int nw, int nh) {
  if (!level0("hwpage") || !positive_pair(nw, nh, false)) return;
  g_ivray.hwpage_set = 1;
  g_ivray.hwpage_w = nw;
  g_ivray.hwpage_h = nh;
}

void hworig(int nx, int ny) {
  if (!level0("hworig")) return;
  g_ivray.hworig_set = 1;
  g_ivray.hworig_x = nx;
  g_ivray.hworig_y = ny;
}

void scrmod(const char *keyword) {
  if (!level0("scrmod")) return;
  int j;
  if (!keyword_option("ERAS+NOER+REVE+NORE", 4, keyword, j)) return;
  g_ivray.screen_mode = j == 3 ? 0 : j;  // NORE is ERAS
}

void clrmod(const char *keyword) {
  if (level0("clrmod")) keyword_option("NONE+FULL+CONT", 3, keyword, g_ivray.color_mode);
}

void x11mod(const char *keyword) {
  if (level0("x11mod")) keyword_option("STOR+NOST", 2, keyword, g_ivray.x11_store);
}

void window(int nx, int ny, int nw, int nh) {
  if (!any_level("window")) return;
  if (!(nx >= 0 && ny >= 0)) {
    warni1(2, nx < ny ? nx : ny);
    return;
  }
  if (!positive_pair(nw, nh, true)) return;
  g_ivray.win_mode = 1;
  g_ivray.win_x = nx;
  g_ivray.win_y = ny;
  g_ivray.win_w = nw;
  g_ivray.win_h = nh;
}

void winsiz(int nw, int nh) {
  if (!any_level("winsiz") || !positive_pair(nw, nh, true)) return;
  g_ivray.win_mode = 2;
  g_ivray.win_w = nw;
  g_ivray.win_h = nh;
}

void winmod(const char *keyword) {
  library_open("winmod");
  keyword_option("FULL+NOER+NONE", 3, keyword, g_ivray.win_keep);
}

void winapp(const char *keyword) {
  if (level0("winapp")) keyword_option("CONS+WIND", 2, keyword, g_ivray.win_app);
}

void errdev(const char *keyword) {
  if (level0("errdev")) keyword_option("CONS+FILE", 2, keyword, g_ivray.err_device);
}

void errfil(const char *name) {
  if (!level0("errfil") || jqqptr(name) != 0) return;
  qqcopy(g_control.err_name, name, kNameLen);
  g_ivray.errfile_named = 1;
}

void filmod(const char *keyword) {
  if (any_level("filmod")) keyword_option("COUN+DELE+BREA", 3, keyword, g_ivray.file_mode);
}

void setfil(const char *name) {
  if (!level0("setfil") || jqqptr(name) != 0) return;
  qqcopy(g_control.meta_name, name, kNameLen);
  g_ivray.outfile_state = 1;
}

void unit(FILE *stream) {
  library_open("unit");
  if (!stream) {
    g_ivray.msg_unit = 0;  // the stream stays, only messages are off
  } else if (stream == stdout) {
    g_ivray.msg_unit = 6;
    g_control.msg_file = stdout;
  } else {
    g_ivray.msg_unit = 1;
    g_control.msg_file = stream;
  }
}

int getlev() { return g_ivray.level; }

void getpag(int *nw, int *nh) {
  library_open("getpag");
  if (jqqptrs(nw, nh) != 0) return;
  *nw = g_ivray.page_w + 1;
  *nh = g_ivray.page_h + 1;
}

void getwin(int *nx, int *ny, int *nw, int *nh) {
  library_open("getwin");
  if (jqqptrs(nx, ny, nw, nh) != 0) return;
  *nx = g_ivray.win_x;
  *ny = g_ivray.win_y;
  *nw = g_ivray.win_w;
  *nh = g_ivray.win_h;
}

const char *getfil() {
  library_open("getfil");
  return g_control.meta_name;
}

const char *getmfl() {
  library_open("getmfl");
  return g_control.file_fmt;
}

FILE *getuni() {
  library_open("getuni");
  return g_control.msg_file;
}
