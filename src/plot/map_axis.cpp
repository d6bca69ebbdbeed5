// Opening a map axis system: the range checks, the scaling that fits the
// projection into the axis rectangle, the axes and the frame of the globe.
#include <algorithm>
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "draw/frame.h"
#include "draw/shapes.h"
#include "plot/axis.h"
#include "plot/map.h"
#include "velkor.h"

namespace {

// Limits of the longitude and latitude ranges of a projection class.
struct RangeLimits {
  float lon, lat;
};

RangeLimits range_limits(int p) {
  if (p == 0) return {540.1f, 180.1f};
  if (p == 1) return {540.1f, 85.1f};
  if (map_cylindrical(p)) return {540.1f, 90.1f};
  return {180.1f, 90.1f};
}

bool within(float v, float limit) { return v >= -limit && v <= limit; }

// Scaling of one axis as grafmp passes it on.
struct AxisScaling {
  float a, e, org, step;
};

}  // namespace

int errmap(float xa, float xe, float ya, float ye) {
  // A range must increase (written so that a value that is no number fails).
  if (!(xe > xa && ye > ya)) {
    warnin(2);
    return 1;
  }
  const int p = g_ivray.projection;
  bool ok;
  if (map_azimuthal(p)) {
    if (ye - ya >= 90.0f) return 0;  // a globe: no limits
    ok = within(xa, 180.1f) && within(xe, 180.1f) && xe - xa <= 180.1f && within(ya, 180.1f) &&
         within(ye, 180.1f) && within((ya + ye) / 2.0f, 90.1f);
  } else {
    const RangeLimits l = range_limits(p);
    ok = within(xa, l.lon) && within(xe, l.lon) && within(ya, l.lat) && within(ye, l.lat);
    // A cone holds one hemisphere.
    if (map_conic(p) && ya < -0.1f && ye > 0.1f) ok = false;
  }
  if (ok) return 0;
  warnin(2);
  return 1;
}

double map_globe_radius() {
  const double r = g_xvray.map_sph_rad;
  if (g_ivray.projection == 30) return std::min(r, 85.0 * g_xvray.deg2rad);  // gnomonic
  return r;
}

void setxyp(float xa, float xe, float ya, float ye, float xorg, float xstp, float yorg,
            float ystp) {
  VelIvray &iv = g_ivray;
  VelXvray &xv = g_xvray;
  iv.map_special = 0;
  sxyscl(xa, xe, xorg, xstp, ya, ye, yorg, ystp);
  iv.map_scaling = 1;
  const int p = iv.projection;
  if (p == 0) return;

  if (map_pseudo_cylindrical(p)) iv.map_special = 1;
  // The central meridian in the middle; beyond the cylinders the projected
  // y = 0 as well.
  xv.ax_x_org += static_cast<float>(iv.axis_len_x) / 2.0f;
  if (p > 9) xv.ax_y_org -= static_cast<float>(iv.axis_len_y) / 2.0f;

  if (map_azimuthal(p) && ye - ya > 90.0f) {
    // The globe: a circle of half the shorter axis around the mappol centre.
    const int m = std::min(iv.axis_len_x, iv.axis_len_y);
    xv.clip_cx = xv.ax_x_org + static_cast<float>(iv.origin_x);
    xv.clip_cy = xv.ax_y_org + static_cast<float>(iv.origin_y);
    xv.clip_r = static_cast<float>(m) / 2.0f + static_cast<float>(iv.grace_margin);
    iv.map_special = 1;
    xv.ax_y_fac = static_cast<float>((m - 1.0) / (2.0 * aziprj(map_globe_radius())));
    return;
  }
  if (map_azimuthal(p)) {
    xv.map_pole_lat = (ya + ye) / 2.0f;
    xv.map_pole_lon = (xa + xe) / 2.0f;
  }
  if (map_conic(p)) {
    float par1 = xv.map_par1, par2 = xv.map_par2;
    if (iv.mapref_state != -1) {
      par1 = ya + (ye - ya) / 4.0f;
      par2 = ya + 3.0f * (ye - ya) / 4.0f;
    }
    iv.map_half = (ya + ye) / 2.0f < 0.0f ? 1 : 0;
    xv.map_par1 = poldis(par1) * xv.deg2rad;
    xv.map_par2 = poldis(par2) * xv.deg2rad;
    map_cone_reset();
  }

  // The latitude range at the central meridian fills the axis height.
  const float xm = (xa + xe) / 2.0f;
  float x1 = map_azimuthal(p) ? xm : 0.0f, y1 = ya;
  float x2 = x1, y2 = ye;
  pktprj(x1, y1);
  pktprj(x2, y2);
  const double h = iv.axis_len_y - 1.0;
  if (p < 20)
    xv.ax_y_fac = static_cast<float>(h / (static_cast<double>(y2) - y1));
  else if (map_conic(p))
    xv.ax_y_fac = static_cast<float>(h / std::fabs(static_cast<double>(y2) - y1));
  else
    xv.ax_y_fac = static_cast<float>(h / (std::fabs(static_cast<double>(y1)) + std::fabs(y2)));
  if (map_conic(p)) xv.map_con_y0 = (y1 + y2) / 2.0f;
  if (map_cylindrical(p)) xv.ax_y_org += y1 * xv.ax_y_fac;
}

void frammp() {
  const VelIvray &iv = g_ivray;
  if (!map_azimuthal(iv.projection)) return;
  const int cx = nintqq(g_xvray.ax_x_org), cy = nintqq(g_xvray.ax_y_org);
  const long long r0 = std::min(iv.axis_len_x, iv.axis_len_y) / 2;
  const long long thick = std::llabs(static_cast<long long>(iv.frame_thick));
  const int sign = iv.frame_thick < 0 ? -1 : 1;
  // Circles larger than the page add nothing.
  const long long r_max = static_cast<long long>(iv.page_w) + iv.page_h;
  // The circles are outlines only: no pattern fills them.
  const int pattern = g_ivray.pat_type;
  g_ivray.pat_type = 0;
  for (long long i = 0; i < thick; ++i) {
    const long long r = r0 + sign * i;
    if (r < 1 || r > r_max) break;
    elpsln(cx, cy, static_cast<int>(r), static_cast<int>(r), 0.0f, 360.0f, 0.0f, 0, 0);
  }
  g_ivray.pat_type = pattern;
}

void grafmp(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg,
            float ystp) {
  if (jqqlev(1, 1, "grafmp") != 0) return;
  VelIvray &iv = g_ivray;
  gscale(xa, xe, xorg, xstp, 1);
  gscale(ya, ye, yorg, ystp, 2);

  // Only the values are checked: a length of 2 and a start on the page.
  const int bad_map = errmap(xa, xe, ya, ye);
  const int bad_x = erraxs_values(xa, xe, xorg, xstp);
  const int bad_y = erraxs_values(ya, ye, yorg, ystp);
  if (bad_map || bad_x || bad_y) return;

  iv.level = 2;
  iv.plane_ended = 0;  // see graf
  setxyp(xa, xe, ya, ye, xorg, xstp, yorg, ystp);

  // A map with its own outline gets no rectangular axes.
  const int saved_no_axes = iv.no_graf_axes;
  if (iv.map_special == 1) iv.no_graf_axes = 1;
  if (iv.center_mode == 1 && iv.grf3d_2d != 1) {
    newori();
    iv.center_mode = 2;
  }
  setclp();

  if (iv.no_graf_axes == 0) {
    const int top_y = clamp_to_int(static_cast<long long>(iv.axis_pos_y) - iv.axis_len_y + 1);
    const int right_x = clamp_to_int(static_cast<long long>(iv.axis_pos_x) + iv.axis_len_x - 1);
    sgrafp(1, 0);
    xaxmap(xa, xe, xorg, xstp, g_titles.axname_x, 0, iv.axis_pos_y);
    sgrafp(1, 1);
    sgrafp(4, 0);
    yaxmap(ya, ye, yorg, ystp, g_titles.axname_y, 1, iv.axis_pos_x);
    sgrafp(4, 1);
    if (iv.ax2grf_on == 0) {
      sgrafp(3, 0);
      xaxmap(xa, xe, xorg, xstp, g_titles.axname_x, 1, top_y);
      sgrafp(3, 1);
      sgrafp(2, 0);
      yaxmap(ya, ye, yorg, ystp, g_titles.axname_y, 0, right_x);
      sgrafp(2, 1);
    }
    if (iv.frame_thick != 0)
      dframe(iv.axis_pos_x, top_y, iv.axis_len_x, iv.axis_len_y, iv.frame_thick, 0.0f);
  }
  if (iv.map_special == 1) {
    frammp();
    iv.no_graf_axes = saved_no_axes;
  }
  // The axes name their own routines; later warnings name grafmp.
  qqsrout("grafmp");
}
