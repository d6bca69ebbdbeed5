// The current date and time as texts, and the float minimum.
#include "core/checks.h"
#include "core/util.h"
#include "velkor.h"

void dattim(char *date, char *time) {
  if (jqqnuls("dattim", date, time) != 0) return;
  // "dd.mm.yy" and "hh:mm:ss"; the caller's buffers hold 9 characters.
  qqcopy(date, dddate(), 8);
  qqcopy(time, ddtime(), 8);
}

float amin1(float a, float b) { return a < b ? a : b; }
