// One axis: line, ticks, labels and name, each in its own colour.
#include "core/checks.h"
#include "core/records.h"
#include "draw/pen.h"
#include "draw/text.h"
#include "plot/axis.h"
#include "plot/axis_fields.h"
#include "plot/axisdraw.h"
#include "velkor.h"

// Draws an X axis (axis 1) rightward from nx and any other axis upward from ny, as len points
// including the start; the sum is formed in long long before clamping, so nx 100 with len 50 ends
// at 149.
void axis_line(int nx, int ny, int len, int axis) {
  if (axis == 1)
    lineqq(nx, ny, clamp_to_int(static_cast<long long>(nx) + len - 1), ny);
  else
    lineqq(nx, ny, nx, clamp_to_int(static_cast<long long>(ny) - len + 1));
}

void namex(const char *name, int len, int side, int nx, int ny, int extent, int axis) {
  if (!name || trmlen(name) == 0) return;
  const int kind = axis == 1 ? 1 : 2;
  const AxisFields f = axfields(kind);
  VelIvray &iv = g_ivray;
  // The name sits beyond the ticks and, when labels are drawn, beyond the label distance; extent
  // pushes it past the labels as well.
  long long o = static_cast<long long>(f.name_dist) + tick_room(f.ticks, f.tick_pos);
  if (f.label_type != 0) o += f.label_dist;
  const int hn = iv.name_height;

  const int saved_height = iv.text_height;
  // The name is measured at its own height, then the text height goes back so later text is
  // unaffected.
  if (saved_height != hn) height(hn);
  const int u = nlmess(name);
  if (saved_height != hn) height(saved_height);
  long long t = 0;
  // For len 1000 and a name 200 wide, centring gives t 400, right justification 800, and any other
  // value 0.
  if (f.name_just == 0) t = (static_cast<long long>(len) - u) / 2;  // CENT
  if (f.name_just == 2) t = static_cast<long long>(len) - u;        // RIGH

  const long long e = extent;
  long long x = 0, y = 0;
  int angle = 0;
  if (kind == 1) {
    x = nx + t;
    // Placing the name above the axis also subtracts its height hn.
    y = side == 0 ? ny + o + e : ny + o - hn - e;
  } else if (side == 1 || iv.yname_rev) {
    angle = 90;
    y = ny - t;
    x = side == 1 ? nx + o - hn - e : nx + o + e;
  } else {
    angle = 270;
    y = ny + t - len + 1;
    x = nx + o + hn + e;
  }
  dtext(name, clamp_to_int(x), clamp_to_int(y), angle, hn);
}

void daxis(float a, float e, float org, float step, int len, const char *name, int side, int nx,
           int ny, int scale, int axis) {
  const int kind = axis == 1 ? 1 : 2;
  const AxisFields f = axfields(kind);
  VelIvray &iv = g_ivray;
  // Warnings of the axis name the routine that draws it, whatever the
  // colour and text routines named meanwhile.
  const char *caller = qqrout();
  const int saved = iv.cur_color;
  int colors[4];
  for (int k = 0; k < 4; ++k) colors[k] = f.colors[k];

  settic(side, f.tick_pos);
  in_colour(f.line != 0, colors[0], saved, [&] {
    if (f.line) axis_line(nx, ny, len, kind);
  });
  // Set when markx or labcnt refuses; the warning waits until the routine name is restored.
  int refused = 0;
  in_colour(f.ticks > 0, colors[1], saved, [&] {
    refused = markx(a, e, org, step, len, iv.tick_len_minor, iv.tick_len_major, f.ticks, nx, ny,
                    scale, f.tick_pos, kind);
  });
  int n = 0;
  if (f.label_type != 0 && labcnt(e, org, step, n) == 1) refused = 1;
  int extent = 0;
  in_colour(f.label_type != 0, colors[2], saved,
            [&] { extent = labelx(a, e, org, step, len, side, nx, ny, scale, kind); });

  // A crossed system names the part of the axis beyond the origin.
  int name_x = nx, name_y = ny, name_len = len;
  if (iv.axis_style == 1) {
    name_x = iv.axis_org_x;
    name_y = iv.axis_org_y;
    // With axis_pos_x 100, axis_org_x 300 and len 1000, the X name spans 800.
    const long long cut = kind == 1 ? static_cast<long long>(iv.axis_org_x) - iv.axis_pos_x
                                    : static_cast<long long>(iv.axis_pos_y) - iv.axis_org_y;
    name_len = clamp_to_int(len - cut);
  }
  in_colour(name && trmlen(name) > 0, colors[3], saved,
            [&] { namex(name, name_len, side, name_x, name_y, extent, kind); });
  settic(0, 0);
  qqsrout(caller);
  // More labels or ticks than an axis can carry: only line and name.
  if (refused) warnin(2);
}
