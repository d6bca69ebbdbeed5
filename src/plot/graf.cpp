// Opening and closing a two-dimensional axis system.
#include <cmath>
#include <climits>

#include "core/checks.h"
#include "core/records.h"
#include "draw/frame.h"
#include "draw/pen.h"
#include "plot/axis.h"
#include "plot/axisdraw.h"
#include "velkor.h"

namespace {

// Scaling of one axis as graf passes it to the axis drawing.
struct AxisScaling {
  float a, e, org, step;
};

// Draws the axis of one side between the stripping of the settings that the
// side's setgrf value does not allow and their return. kind 1 is an X axis,
// 2 a Y axis; side 0 puts ticks, labels and name below an X axis and right
// of a Y axis, side 1 above and left.
void graf_axis(int graf_side, const AxisScaling &s, int kind, int side, int nx, int ny) {
  sgrafp(graf_side, 0);
  const int len = kind == 1 ? g_ivray.axis_len_x : g_ivray.axis_len_y;
  const char *name = kind == 1 ? g_titles.axname_x : g_titles.axname_y;
  const int scale = kind == 1 ? g_ivray.axis_scale_x : g_ivray.axis_scale_y;
  daxis(s.a, s.e, s.org, s.step, len, name, side, nx, ny, scale, kind);
  sgrafp(graf_side, 1);
}

// trunc toward zero of a placement offset, kept within the int range.
int trunc_offset(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// Fails a crossed system with warning 101 and the given text.
void crossed_failure(const char *text) {
  qqserr(text);
  warnin(101);
  g_ivray.level = 1;
}

}  // namespace

void graf(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg,
          float ystp) {
  if (jqqlev(1, 1, "graf")) return;
  VelIvray &iv = g_ivray;
  VelXvray &xv = g_xvray;
  iv.level = 2;
  // A plane that endgrf took off the page belongs to the systems before this
  // one: a grffin from here on finds no plane.
  iv.plane_ended = 0;

  gscale(xa, xe, xorg, xstp, 1);
  gscale(ya, ye, yorg, ystp, 2);

  // Only the values are checked here: a length of 2 and a start that lies
  // on the page whatever the page offset.
  const int bad_x = erraxs_values(xa, xe, xorg, xstp);
  const int bad_y = erraxs_values(ya, ye, yorg, ystp);
  if (bad_x || bad_y) {
    iv.level = 1;
    return;
  }

  const bool crossed = iv.axis_style == 1;
  if (crossed && (iv.axis_scale_x != 0 || iv.axis_scale_y != 0)) {
    crossed_failure("Crossed axis systems must have linear scaling");
    return;
  }

  sxyscl(xa, xe, xorg, xstp, ya, ye, yorg, ystp);

  if (crossed) {
    const float eps = xv.eps;
    if (xv.ax_x_umin - eps > 0.0f || xv.ax_x_umax + eps < 0.0f || xv.ax_y_umin - eps > 0.0f ||
        xv.ax_y_umax + eps < 0.0f) {
      crossed_failure("No origin found for crossed axis system");
      return;
    }
    if (iv.axis_pos_mode == 1) {
      // Placed by its origin: move the rectangle so that the user origin
      // falls on axis_org_x, axis_org_y.
      const double lx = static_cast<double>(iv.axis_len_x);
      const double ly = static_cast<double>(iv.axis_len_y);
      const double dx = std::trunc(static_cast<double>(xa) * (lx - 1.0) /
                                   (static_cast<double>(xe) - xa));
      const double dy = std::trunc(ly - static_cast<double>(ye) * (ly - 1.0) /
                                            (static_cast<double>(ye) - ya));
      iv.axis_pos_x = trunc_offset(iv.axis_org_x + dx);
      iv.axis_pos_y = trunc_offset(iv.axis_org_y + dy - 1.0);
      xv.ax_x_org = static_cast<float>(iv.axis_pos_x);
      xv.ax_y_org = static_cast<float>(iv.axis_pos_y);
    } else {
      iv.axis_org_x = nxposn(0.0f);
      iv.axis_org_y = nyposn(0.0f);
    }
  }

  // Centring happens once per page; a later graf keeps the offset.
  if (iv.center_mode == 1 && iv.grf3d_2d != 1) {
    newori();
    iv.center_mode = 2;
    iv.cbar_graf = 0;
  }

  setclp();
  if (iv.no_graf_axes != 0) return;

  const AxisScaling sx{xa, xe, xorg, xstp};
  const AxisScaling sy{ya, ye, yorg, ystp};
  if (crossed) {
    // Two axes through the user origin, no frame.
    graf_axis(1, sx, 1, 0, iv.axis_pos_x, iv.axis_org_y);
    graf_axis(4, sy, 2, 1, iv.axis_org_x, iv.axis_pos_y);
    qqsrout("graf");
    return;
  }

  const int top_y = clamp_to_int(static_cast<long long>(iv.axis_pos_y) - iv.axis_len_y + 1);
  const int right_x = clamp_to_int(static_cast<long long>(iv.axis_pos_x) + iv.axis_len_x - 1);
  graf_axis(1, sx, 1, 0, iv.axis_pos_x, iv.axis_pos_y);
  graf_axis(4, sy, 2, 1, iv.axis_pos_x, iv.axis_pos_y);
  if (iv.ax2grf_on == 0) {
    graf_axis(3, sx, 1, 1, iv.axis_pos_x, top_y);
    graf_axis(2, sy, 2, 0, right_x, iv.axis_pos_y);
  }
  // The axis drawing names its own helpers; later warnings name graf.
  qqsrout("graf");

  if (iv.frame_thick != 0)
    dframe(iv.axis_pos_x, top_y, iv.axis_len_x, iv.axis_len_y, iv.frame_thick, 0.0f);
}

void endgrf() {
  // Closing needs no open axis system, only an open library.
  if (jqqlev(1, 3, "endgrf")) return;
  VelIvray &iv = g_ivray;
  // clpbor("AXIS") held the axis clipping until now.
  sclpax_release();
  // A surface drawn after shlsur leaves its horizon testing the later lines
  // of its own 3-D system; the systems and pages after it start without.
  if (iv.graf3d_active == 1 && iv.shield_surf == 1 && iv.hidline_active == 1) {
    qqstrk();
    iv.hidline_active = 0;
    iv.hid_mode = 0;
  }
  // An axis plane left open belongs to the 3-D system that ends here; the
  // next system is drawn flat. A grffin that follows still closes it.
  if (iv.grf3d_2d == 1) {
    qqstrk();
    iv.grf3d_2d = 0;
    iv.plane_ended = 1;
  }
  iv.leg_curve_count = 0;
  iv.graf3d_active = 0;
  iv.bar_count = 0;
  // The next system's first bars start a group of their own.
  bars_group_reset();
  iv.contour_count = 0;
  iv.shdcrv_count = 0;
  iv.curve_count = 1;
  // A map's own outline (the globe's circle) ends with the map: the next
  // axis system clips at its rectangle even while the projection stays set.
  iv.map_special = 0;
  // So does a colour system's bar: a later centred system keeps no room for it.
  iv.cbar_graf = 0;
  iv.level = 1;
  resatt();
  sendbf();
  qqsrout("endgrf");
}
