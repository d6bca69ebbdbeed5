// Line styles. So far the draw entry for solid, unshifted lines, which is
// every line until dash patterns and parallel offsets can be set; the dash
// walk and the offset come with them.
#include "draw/linestyle.h"

#include "core/records.h"
#include "draw/pen.h"

void connqq(float x, float y) {
  g_xvray.pen_x = x + static_cast<float>(g_ivray.origin_x);
  g_xvray.pen_y = y + static_cast<float>(g_ivray.origin_y);
  xdraw(g_xvray.pen_x, g_xvray.pen_y);
}
