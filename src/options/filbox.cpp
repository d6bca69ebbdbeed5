// Options of included metafiles: the target box and whether the file's
// colours are used.
#include <algorithm>
#include <cstdint>

#include "core/checks.h"
#include "core/records.h"
#include "velkor.h"

void filbox(int nx, int ny, int w, int h) {
  chkini("filbox");  // at level 0 a warning, and the box is still set
  if (nx < 0 || ny < 0) {
    warni1(1, std::min(nx, ny));
    return;
  }
  if (w < 1 || h < 1) {
    warni1(2, std::min(w, h));
    return;
  }
  if (int64_t{nx} + w - 1 > g_ivray.page_w || int64_t{ny} + h - 1 > g_ivray.page_h) {
    warnin(2);
    return;
  }
  g_ivray.filbox_x = nx;
  g_ivray.filbox_y = ny;
  g_ivray.filbox_w = w;
  g_ivray.filbox_h = h;
  g_ivray.filbox_on = 1;
}

void filclr(const char *keyword) {
  chkini("filclr");
  store_keyword(g_ivray.filclr_mode, "ALL +NONE", 2, keyword);
}
