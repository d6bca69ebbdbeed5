// The frame shared by the surface routines: checks, grid range, drawing
// order, the hidden-line set-up around a surface and the pen over user
// points.
#include <cmath>

#include "core/checks.h"
#include "output/dispatch.h"
#include "core/records.h"
#include "draw/hidden.h"
#include "draw/pen.h"
#include "plot/axis.h"
#include "plot/axis3d.h"
#include "plot/surface.h"
#include "velkor.h"

namespace {

// Warning 27 is given once per surface call.
bool log_warned = false;

// On a logarithmic axis the stored limit is an exponent, so it is raised to a power of ten: 2
// becomes 100.
float axis_end(float v, int scale) {
  return scale != 0 ? static_cast<float>(std::pow(10.0, static_cast<double>(v))) : v;
}

// A value for a logarithmic axis: false for a value <= 0, unless such
// values are moved to the neglog exponent.
bool log_value(float &v, int scale) {
  if (scale == 0 || v > 0.0f) return true;
  // With neglog on, a value <= 0 is replaced by 10 to the neglog exponent, so the point keeps a
  // place (an exponent of -3 gives 0.001).
  if (g_ivray.neg_log != 0) {
    v = static_cast<float>(std::pow(10.0, static_cast<double>(g_xvray.neglog_exp)));
    return true;
  }
  // log_warned is reset by surf_check, so this warning comes once per surface call.
  if (!log_warned) {
    warnin(27);
    log_warned = true;
  }
  return false;
}

}  // namespace

int surf_check(const char *name) {
  if (jqqlev(3, 3, name)) return 1;
  if (g_ivray.graf3d_active != 1) {
    warnin(35);
    return 1;
  }
  // Every surface routine starts here, so the next call may warn again.
  log_warned = false;
  return 0;
}

SurfRange surf_range(bool three_d) {
  const VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  float xa, xe, ya, ye;
  // A sursze range takes precedence over any axis limits.
  if (iv.surf_size_set == 1) {
    xa = xv.surf_xmin;
    xe = xv.surf_xmax;
    ya = xv.surf_ymin;
    ye = xv.surf_ymax;
  } else if (three_d) {
    xa = xv.ax3_x_lo;
    xe = xv.ax3_x_hi;
    ya = xv.ax3_y_lo;
    ye = xv.ax3_y_hi;
  } else {
    xa = xv.ax_x_lo;
    xe = xv.ax_x_hi;
    ya = xv.ax_y_lo;
    ye = xv.ax_y_hi;
  }
  return {axis_end(xa, iv.axis_scale_x), axis_end(xe, iv.axis_scale_x),
          axis_end(ya, iv.axis_scale_y), axis_end(ye, iv.axis_scale_y)};
}

std::vector<int> surf_order(int n, int step, bool ascending) {
  if (step < 1) step = 1;
  std::vector<int> idx;
  // Count of selected indices: n = 11, step = 3 gives 0, 3, 6, 9, so (10) / 3 + 1 = 4.
  idx.reserve(static_cast<size_t>((n - 1) / step + 1));
  // A long long counter keeps i += step from overflowing an int near its maximum.
  for (long long i = 0; i < n; i += step) idx.push_back(static_cast<int>(i));
  // Descending starts from the last selected index: 9, 6, 3, 0 in the example, not from n - 1.
  if (!ascending) std::vector<int>(idx.rbegin(), idx.rend()).swap(idx);
  return idx;
}

void surf_begin(int mode) {
  VelIvray &iv = g_ivray;
  sclpax(0);
  iv.hid_cur_side = 0;
  // Kept so that surf_end can restore the line colour.
  iv.hid_line_color = iv.cur_color;
  if (iv.no_hide != 1) iv.hidline_active = 1;
  iv.hid_mode = mode;
}

void surf_end() {
  VelIvray &iv = g_ivray;
  qqstrk();
  sclpax(1);
  iv.hid_mode = 0;
  if (iv.shield_surf != 1) iv.hidline_active = 0;
  if (iv.surf_clr_set == 1) qqsclr(iv.hid_line_color);
}

void surf_mode(int mode) {
  // Flushed first, so lines buffered so far are drawn in the old mode.
  qqstrk();
  g_ivray.hid_mode = mode;
}

void surf_horizon() {
  qqstrk();
  if (g_ivray.hidline_active == 1) dhline(0.0f, 0.0f, 0);
}

bool surf_point(float x, float y, float z, float &bx, float &by, float &bz) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  const VelIvray &iv = g_ivray;
  if (!log_value(x, iv.axis_scale_x) || !log_value(y, iv.axis_scale_y) ||
      !log_value(z, iv.axis_scale_z))
    return false;
  pos3pt(x, y, z, &bx, &by, &bz);
  // A projection that is not finite also leaves the point without a place.
  return std::isfinite(bx) && std::isfinite(by) && std::isfinite(bz);
}

void SurfPen::move(float x, float y, float z) {
  float bx, by, bz;
  // A move to a point without a place leaves the pen up, so the next draw starts a new polyline.
  down = surf_point(x, y, z, bx, by, bz);
  if (down) strt3d(bx, by, bz);
}

void SurfPen::draw(float x, float y, float z) {
  float bx, by, bz;
  if (!surf_point(x, y, z, bx, by, bz)) {
    down = false;
    return;
  }
  if (down)
    conn3d(bx, by, bz);
  else
    strt3d(bx, by, bz);
  down = true;
}
