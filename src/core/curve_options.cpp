// Options of curves.
#include "core/checks.h"
#include "core/records.h"
#include "velkor.h"

void nochek() {
  chkini("nochek");
  g_ivray.check_scale = 0;
}
