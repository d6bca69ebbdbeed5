// Bar graphs: vertical or horizontal bars between two values at each
// position, grouped side by side over successive calls, filled with the
// pattern cycle, labelled and recorded for the legend.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/checks.h"
#include "core/records.h"
#include "draw/number.h"
#include "draw/shield_engine.h"
#include "draw/shield_regions.h"
#include "plot/axis.h"
#include "plot/legend.h"
#include "velkor.h"

namespace {

// Position of the next bar in its group, 1..bar_groups after the count
// (0 = a new group starts), for vertical and for horizontal bars.
int g_group_v = 0;
int g_group_h = 0;

// Plot positions of a user point.
void to_plot(float x, float y, double &px, double &py) {
  float fx = x, fy = y;
  trfrel(&fx, &fy, 1);
  px = fx;
  py = fy;
}

// The axis of the positions (1 X for vertical bars, 2 Y for horizontal).
struct AxisScale {
  float lo, hi, lab0, step;
  int scale;
};
AxisScale axis_scale(int axis) {
  const VelXvray &xv = g_xvray;
  if (axis == 1) return {xv.ax_x_lo, xv.ax_x_hi, xv.ax_x_lab0, xv.ax_x_step, g_ivray.axis_scale_x};
  return {xv.ax_y_lo, xv.ax_y_hi, xv.ax_y_lab0, xv.ax_y_step, g_ivray.axis_scale_y};
}

float axis_to_user(float v, int scale) {
  return scale == 0 ? v : static_cast<float>(std::pow(10.0, static_cast<double>(v)));
}

// The positions become the labels strictly inside the axis; returns the
// number of bars to draw.
int bars_at_labels(float *pos, int n, int axis) {
  const AxisScale a = axis_scale(axis);
  // Labels are counted as the axis draws them, and a label lies on an
  // axis end within the rounding of a step that is not exact in binary
  // (0.1, 0.3): a ten-thousandth of the step.
  const double tol = 0.0001 * std::fabs(static_cast<double>(a.step));
  // A count beyond any number of bars is held at a bound the comparison
  // below still sees as too many.
  const double labels = std::trunc((a.hi - a.lab0) / a.step + 0.0001);
  long long m = -1;
  if (labels > -1.0) m = labels < INT_MAX ? static_cast<long long>(labels) : INT_MAX;
  if (std::fabs(a.lab0 + m * a.step - a.hi) < tol) --m;
  const int s = std::fabs(a.lab0 - a.lo) < tol ? 1 : 0;
  const long long count = std::max(0LL, m - s + 1);
  int use = n;
  if (count != n) {
    warnin(28);
    use = static_cast<int>(std::min<long long>(count, n));
  }
  for (int i = 0; i < use; ++i) pos[i] = axis_to_user(a.lab0 + (s + i) * a.step, a.scale);
  return use;
}

// The value written at a bar.
float label_value(float p, float v1, float v2) {
  switch (g_ivray.bar_labels) {
    case 1: return v2;
    case 2: return v1;
    case 3: return std::max(v1, v2);
    case 4: return std::min(v1, v2);
    case 5: return v2 - v1;
    case 6: return p;
    default: return 0.0f;
  }
}

// One bar in plot coordinates: across the bar from a0 to a1, along it
// from the start s to the end e (X for vertical bars, Y for horizontal).
struct Bar {
  int a0, a1, s, e;
};

// Upper-left corner of the label box of a bar; tw is the number's width.
void label_place(bool vertical, const Bar &b, int code, int tw, int h, int &lx, int &ly) {
  const double hh = h;
  int u = code % 10, t = code / 10;
  double ys = b.s, ye = b.e;
  // A bar that points down (left) keeps the meaning relative to its end.
  if (vertical ? ys < ye : ye < ys) {
    t = 6 - t;
    std::swap(ys, ye);
  }
  if (vertical) {
    const double xl = b.a0, xr = b.a1;
    switch (u) {
      case 1: lx = nint_place(xl - tw - 1.25 * hh); break;
      case 3: lx = nint_place(0.75 * hh + xr); break;
      default: lx = nint_place((xr - xl - tw) / 2.0 + xl - 0.25 * hh); break;
    }
    switch (t) {
      case 1: ly = nint_place(ye - 2.25 * hh); break;
      case 2: ly = nint_place(1.25 * hh + ye); break;
      case 4: ly = nint_place(ys - 2.75 * hh); break;
      case 5: ly = nint_place(0.75 * hh + ys); break;
      default: ly = nint_place((ys - ye - hh) / 2.0 + ye - 0.25 * hh); break;
    }
  } else {
    const double top = b.a0, bottom = b.a1;
    switch (u) {
      case 1: ly = nint_place(top - 2.25 * hh); break;
      case 3: ly = nint_place(0.75 * hh + bottom); break;
      default: ly = nint_place((bottom - top - hh) / 2.0 + top - 0.25 * hh); break;
    }
    const double xs = ys, xe = ye;
    switch (t) {
      case 1: lx = nint_place(0.75 * hh + xe); break;
      case 2: lx = nint_place(xe - tw - 1.75 * hh); break;
      case 4: lx = nint_place(1.25 * hh + xs); break;
      case 5: lx = nint_place(xs - tw - 1.25 * hh); break;
      default: lx = nint_place(xe - (xe - xs + tw) / 2.0 - 0.25 * hh); break;
    }
  }
}

// Fills one bar with the current pattern; a bar without area is drawn
// empty, and the pattern comes back for the next one.
// The region that keeps later lines off a bar: its bounding rectangle.
void shield_bar(bool vertical, const Bar &b) {
  const int a = std::min(b.a0, b.a1), s = std::min(b.s, b.e);
  const long long across = std::llabs(static_cast<long long>(b.a1) - b.a0) + 1;
  const long long along = std::llabs(static_cast<long long>(b.e) - b.s) + 1;
  const int wa = static_cast<int>(std::min<long long>(across, INT_MAX));
  const int wl = static_cast<int>(std::min<long long>(along, INT_MAX));
  g_ivray.auto_shield = kOwnBars;
  if (vertical)
    qqslrec(a, s, wa, wl);
  else
    qqslrec(s, a, wl, wa);
  g_ivray.auto_shield = kOwnUser;
}

void fill_bar(bool vertical, const Bar &b) {
  int x[4], y[4];
  if (vertical) {
    const int xs[4] = {b.a0, b.a1, b.a1, b.a0}, ys[4] = {b.s, b.s, b.e, b.e};
    std::copy(xs, xs + 4, x);
    std::copy(ys, ys + 4, y);
  } else {
    const int xs[4] = {b.s, b.e, b.e, b.s}, ys[4] = {b.a0, b.a0, b.a1, b.a1};
    std::copy(xs, xs + 4, x);
    std::copy(ys, ys + 4, y);
  }
  const bool empty = b.a0 == b.a1 || b.s == b.e;
  const int saved = g_cycles.cur_pattern;
  if (empty) shdpat(0);
  areaf(x, y, 4);
  if (empty) shdpat(saved);
}

// vbars (vertical) and hbars: bars at the positions pos from v1 to v2.
void draw_bars(bool vertical, float *pos, float *v1, float *v2, int n) {
  VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const char *routine = vertical ? "vbars" : "hbars";
  int &group = vertical ? g_group_v : g_group_h;
  const int saved_group = group, saved_count = iv.bar_count;
  ++iv.bar_count;
  iv.leg_item_kind = 1;
  if (++group > iv.bar_groups) group = 1;
  // A call that fails takes no place: the bars after it stand where they
  // would have stood without it.
  const auto fail = [&] {
    group = saved_group;
    iv.bar_count = saved_count;
  };
  if (jqqlev(2, 3, routine) != 0) return fail();
  if (n < 1) {
    warni1(2, n);
    return fail();
  }
  if (!pos || !v1 || !v2) {
    warnin(2);
    return fail();
  }
  const int pos_axis = vertical ? 1 : 2;
  const int val_axis = vertical ? 2 : 1;

  if (iv.bar_base == 1) {
    const AxisScale a = axis_scale(val_axis);
    for (int i = 0; i < n; ++i) v1[i] = axis_to_user(a.lo, a.scale);
  }
  if (iv.bar_center == 1) n = bars_at_labels(pos, n, pos_axis);
  if (n < 1) return fail();
  // Positions and values as X and Y of the axis system.
  float *ux = vertical ? pos : v1;
  float *uy = vertical ? v1 : pos;
  float *wx = vertical ? pos : v2;
  float *wy = vertical ? v2 : pos;
  if (jqqlog(ux, uy, n) != 0 || jqqlog(wx, wy, n) != 0) return fail();

  slegnd(iv.bar_count);
  chkscl(ux, uy, n);
  chkscl(wx, wy, n);

  // Group width, bar width and the gap between the bars of a group.
  double w = std::fabs(xv.bar_width);
  if (xv.bar_width > 0.0f) {
    const AxisScale a = axis_scale(pos_axis);
    const float p0 = n > 1 ? pos[0] : axis_to_user(a.lab0, a.scale);
    const float p1 = n > 1 ? pos[1] : axis_to_user(a.lab0 + a.step, a.scale);
    double q0x, q0y, q1x, q1y;
    to_plot(vertical ? p0 : xv.ax_x_umin, vertical ? xv.ax_y_umin : p0, q0x, q0y);
    to_plot(vertical ? p1 : xv.ax_x_umin, vertical ? xv.ax_y_umin : p1, q1x, q1y);
    w = std::fabs((vertical ? q1x - q0x : q1y - q0y) * xv.bar_width);
  }
  // A width or gap that is no number counts as none: the bars stay at
  // their positions.
  if (!std::isfinite(w)) w = 0.0;
  const double g = std::isfinite(xv.bar_grp_gap) ? xv.bar_grp_gap : 0.0;
  const int m = iv.bar_groups;
  double b, d;
  if (g > 0.0) {
    b = w / (g * (m - 1) + m);
    d = b * g;
  } else {
    d = std::fabs(g);
    b = (w - d * (m - 1)) / m;
  }

  const int h = iv.text_height;
  sclpax(0);
  for (int i = 0; i < n; ++i) {
    double pp, p1, qq, p2;
    to_plot(ux[i], uy[i], vertical ? pp : p1, vertical ? p1 : pp);
    to_plot(wx[i], wy[i], vertical ? qq : p2, vertical ? p2 : qq);
    if (!std::isfinite(pp) || !std::isfinite(p1) || !std::isfinite(p2)) continue;
    Bar bar;
    bar.a0 = nint_place(pp - w / 2.0 + (b + d) * (group - 1));
    bar.a1 = clamp_to_int(static_cast<long long>(bar.a0) + nint_place(b));
    bar.s = nint_place(p1);
    bar.e = nint_place(p2);

    int lx = 0, ly = 0, tw = 0;
    const float v = label_value(pos[i], v1[i], v2[i]);
    const bool labelled = iv.bar_labels != 0;
    bool label_shielded = false;
    if (labelled) {
      tw = nlnumb(v, iv.bar_digits);
      qqsrout(routine);  // warnings of the label's shielding name the bars
      int code = iv.bar_lab_pos;
      if (code == 0) {
        const int c = nint_place(h / 2.0 + tw), e = nint_place(1.5 * h);
        const int across = std::abs(bar.a1 - bar.a0), along = std::abs(bar.e - bar.s);
        code = (vertical ? c < across && e < along : e < across && c < along) ? 22 : 12;
      }
      label_place(vertical, bar, code, tw, h, lx, ly);
      // A label inside the bar keeps its box free of the fill.
      if (code == 22 || code == 32 || code == 42)
        label_shielded = qqslrec(lx, ly, nint_place(h / 2.0 + tw), nint_place(1.5 * h)) == 1;
    }
    fill_bar(vertical, bar);
    // Only the region stored above is taken away again.
    if (label_shielded) qqslres(1);
    if (labelled) {
      const int saved = iv.cur_color;
      if (iv.bar_lab_color != -1) setclr(iv.bar_lab_color);
      dnumqq(v, iv.bar_digits, nint_place(lx + 0.25 * h), nint_place(ly + 0.25 * h));
      if (iv.bar_lab_color != -1) setclr(saved);
    }
    if (g_control.shld_auto[kOwnBars - 1] == 1) {
      qqsrout(routine);  // not the routines that filled and labelled the bar
      shield_bar(vertical, bar);
    }
  }
  sclpax(1);

  int j = (iv.bar_count + 1) % 30;
  if (j == 0) j = 30;
  shdpat(g_cycles.pattern_cycle[j - 1]);
  qqsrout(routine);
  if (group >= iv.bar_groups) group = 0;
}

}  // namespace

void bars_group_reset() { g_group_v = g_group_h = 0; }

extern "C" {

void vbars(float *x, float *y1, float *y2, int n) { draw_bars(true, x, y1, y2, n); }

void hbars(float *x1, float *x2, float *y, int n) { draw_bars(false, y, x1, x2, n); }

void bars(float *x, float *y1, float *y2, int n) {
  if (jqqlev(2, 3, "bars") != 0) return;
  if (jqqval(n, 1, 32000) != 0 || jqqptrs(x, y1, y2) != 0) return;
  if (g_ivray.bar_type == 1)
    hbars(y1, y2, x, n);
  else
    vbars(x, y1, y2, n);
}

}  // extern "C"
