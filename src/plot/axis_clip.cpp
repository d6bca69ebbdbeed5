// Clipping at the axis system for the duration of a plotting routine.
#include "plot/axis_clip.h"

#include <climits>

#include "core/records.h"
#include "draw/pen.h"

namespace {

struct SavedClip {
  int x1, y1, x2, y2;
  int circle;
};

// Brackets nest: each sclpax(0) saves, each sclpax(1) restores the save of
// its own sclpax(0). Beyond the depth of the stack the inner brackets clip
// to the same axis box again and restore nothing.
constexpr int kMaxDepth = 16;
SavedClip saved[kMaxDepth];
int depth = 0;

void cut_to_axis_box() {
  g_ivray.clip_circle = 0;
  if (g_ivray.clip_x1 < g_ivray.axclip_x1) g_ivray.clip_x1 = g_ivray.axclip_x1;
  if (g_ivray.clip_y1 < g_ivray.axclip_y1) g_ivray.clip_y1 = g_ivray.axclip_y1;
  if (g_ivray.clip_x2 > g_ivray.axclip_x2) g_ivray.clip_x2 = g_ivray.axclip_x2;
  if (g_ivray.clip_y2 > g_ivray.axclip_y2) g_ivray.clip_y2 = g_ivray.axclip_y2;
}

}  // namespace

void sclpax(int mode) {
  if (g_ivray.clip_mode == 2) return;  // clpbor("AXIS") holds it until endgrf
  qqstrk();
  if (mode == 1) {
    if (depth == 0) {
      g_ivray.clip_circle = 0;
      return;
    }
    --depth;
    if (depth < kMaxDepth) {
      const SavedClip &s = saved[depth];
      g_ivray.clip_x1 = s.x1;
      g_ivray.clip_y1 = s.y1;
      g_ivray.clip_x2 = s.x2;
      g_ivray.clip_y2 = s.y2;
      g_ivray.clip_circle = s.circle;
    }
    return;
  }
  if (depth < kMaxDepth)
    saved[depth] = {g_ivray.clip_x1, g_ivray.clip_y1, g_ivray.clip_x2, g_ivray.clip_y2,
                    g_ivray.clip_circle};
  if (depth < INT_MAX) ++depth;

  const int proj = g_ivray.projection;
  switch (g_ivray.map_clip_mode) {
    case 1:  // NONE
      break;
    case 2:  // CIRC
      g_ivray.clip_circle = 1;
      break;
    case 0:  // AUTO
      if (proj >= 30 && proj <= 39 && g_ivray.map_special == 1) {
        g_ivray.clip_circle = 1;
        break;
      }
      cut_to_axis_box();
      break;
    default:  // RECT
      cut_to_axis_box();
      break;
  }
}
