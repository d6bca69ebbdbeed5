// The clipping box of the axis system and the switch of the pen's clipping
// window to it and back.
#include <algorithm>

#include "core/records.h"
#include "core/util.h"
#include "draw/pen.h"
#include "output/dispatch.h"
#include "plot/axis.h"

namespace {

// Clipping windows saved by sclpax(0), innermost last. A routine that clips
// to the axis system may call another that does the same; each sclpax(1)
// restores the window of its own sclpax(0).
struct SavedClip {
  int x1, y1, x2, y2;  // ixclp, iyclp, iuclp, ivclp
  int circle;
};
constexpr int kClipDepth = 16;
SavedClip saved[kClipDepth];
int saved_count = 0;

}  // namespace

void setclp() {
  VelIvray &iv = g_ivray;
  VelXvray &xv = g_xvray;
  long long m = iv.grace_margin;
  // On a screen the default margin keeps about one pixel inside the axes.
  if (qqdcap(kCapWindow) && m == -1) m = -(static_cast<long long>(nintqq(0.99f / xv.dev_scale)) + 1);

  const long long ox = iv.origin_x, oy = iv.origin_y;
  const long long px = iv.axis_pos_x, py = iv.axis_pos_y;
  const long long lx = iv.axis_len_x, ly = iv.axis_len_y;
  iv.axclip_x1 = clamp_to_int(std::max(0LL, ox + px - m));
  iv.axclip_y1 = clamp_to_int(std::max(0LL, oy + py - ly + 1 - m));
  iv.axclip_x2 = clamp_to_int(std::min<long long>(iv.page_w, ox + px + lx - 1 + m));
  iv.axclip_y2 = clamp_to_int(std::min<long long>(iv.page_h, oy + py + m));
  iv.axis_end_x = clamp_to_int(px + lx - 1);
  iv.axis_top_y = clamp_to_int(py - ly + 1);

  xv.clip_cx = static_cast<float>(static_cast<double>(px + ox) + static_cast<double>(lx) / 2.0);
  xv.clip_cy = static_cast<float>(static_cast<double>(py + oy) - static_cast<double>(ly) / 2.0);
  xv.clip_r = static_cast<float>(static_cast<double>(std::min(lx, ly)) / 2.0 + iv.grace_margin);
}

void sclpax(int mode) {
  VelIvray &iv = g_ivray;
  // clpbor("AXIS") holds the axis clipping until endgrf.
  if (iv.clip_mode == 2) return;
  qqstate();

  if (mode == 1) {
    if (saved_count == 0) {
      iv.clip_circle = 0;
      return;
    }
    const SavedClip &s = saved[--saved_count];
    iv.clip_x1 = s.x1;
    iv.clip_y1 = s.y1;
    iv.clip_x2 = s.x2;
    iv.clip_y2 = s.y2;
    // Back inside an outer bracket its circle clipping holds again.
    iv.clip_circle = saved_count > 0 ? s.circle : 0;
    return;
  }

  // A bracket nested deeper than the store overwrites the innermost save.
  if (saved_count == kClipDepth) --saved_count;
  saved[saved_count++] = {iv.clip_x1, iv.clip_y1, iv.clip_x2, iv.clip_y2, iv.clip_circle};

  const bool azimuthal_map = iv.projection >= 30 && iv.projection <= 39 && iv.map_special == 1;
  switch (iv.map_clip_mode) {
    case 1:  // NONE
      return;
    case 2:  // CIRC
      iv.clip_circle = 1;
      return;
    case 0:  // AUTO
      if (azimuthal_map) {
        iv.clip_circle = 1;
        return;
      }
      break;
    default:
      break;
  }
  iv.clip_circle = 0;
  iv.clip_x1 = std::max(iv.clip_x1, iv.axclip_x1);
  iv.clip_y1 = std::max(iv.clip_y1, iv.axclip_y1);
  iv.clip_x2 = std::min(iv.clip_x2, iv.axclip_x2);
  iv.clip_y2 = std::min(iv.clip_y2, iv.axclip_y2);
}

void sclpax_reset() { saved_count = 0; }

void sclpax_release() {
  VelIvray &iv = g_ivray;
  if (iv.clip_mode != 2) return;
  iv.clip_mode = 0;
  sclpax(1);
}
