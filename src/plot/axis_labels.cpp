// Axis labels: their texts and their measurement.
#include "plot/axis.h"

// The widest label of an axis. Labels are measured by the text writer,
// which the library does not have yet: until then labels take no room, so
// centring reserves space only for ticks, names and titles.
int maxnuy(float e, float org, float step, int axis) {
  (void)e, (void)org, (void)step, (void)axis;
  return 0;
}
