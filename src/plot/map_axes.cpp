// The axes of a map axis system. On a plain longitude-latitude map (CYLI)
// they are the linear axes of graf. On projected maps ticks and labels sit
// where the meridians and parallels of their values cross the axis line;
// a value whose line does not cross it inside the axis gets neither.
#include <climits>
#include <cmath>
#include <string>

#include "core/checks.h"
#include "core/records.h"
#include "draw/clip.h"
#include "draw/pen.h"
#include "draw/text.h"
#include "output/dispatch.h"
#include "plot/axis.h"
#include "plot/axis_fields.h"
#include "plot/axisdraw.h"
#include "plot/map.h"
#include "velkor.h"

namespace {

enum Just { kLeft = 1, kRigh = 2, kOutw = 3, kInwa = 4 };
constexpr int kMyla = 12;
constexpr int kExpType = 2;
constexpr int kGeoClass = 2;

// The checks of a map axis: the map ranges with the other axis's range,
// and the axis values (positions that raise no page warning).
bool map_axis_ok(float a, float e, float org, float step, bool longitudes) {
  const VelXvray &v = g_xvray;
  const int bad_map = longitudes ? errmap(a, e, v.ax_y_lo, v.ax_y_hi)
                                 : errmap(v.ax_x_lo, v.ax_x_hi, a, e);
  const int bad_axis = erraxs_values(a, e, org, step);
  return bad_map == 0 && bad_axis == 0;
}

// A plot coordinate rounded to the nearest integer and kept near the page.
int nint_limited(double v) {
  if (!(v > -1.0e6)) return -1000000;
  if (v > 1.0e6) return 1000000;
  return static_cast<int>(std::lround(v));
}

int trunc_limited(double v) {
  if (!(v > -1.0e6)) return -1000000;
  if (v > 1.0e6) return 1000000;
  return static_cast<int>(std::trunc(v));
}

// The scaling is kept in single precision: a crossing that falls on an end
// of the axis (the latitude range of a cylindrical map always does) may come
// out a few millionths beyond it, and still counts.
constexpr double kAxisEndSlack = 0.01;

// The crossing of axis 1 (meridian lon with row n) or 2 (parallel lat with
// column n); false when there is none inside the axis.
bool crossing(int axis, float value, int n, int &pos) {
  return axis == 1 ? xcutmp(value, n, &pos) == 1 : ycutmp(value, n, &pos) == 1;
}

}  // namespace

int xcutmp(float lon, int ny, int *x) {
  const VelIvray &iv = g_ivray;
  double xc;
  if (map_cylindrical(iv.projection)) {
    double xp, yp;
    map_point(lon, g_xvray.ax_y_lo, xp, yp);
    xc = xp;
  } else {
    // Northwards from the south pole in steps of one degree. A step with
    // an end on the hidden side of an azimuthal map is no part of the
    // drawn meridian (its projection may even lie on the visible side).
    double x0, y0;
    map_point(lon, -90.0, x0, y0);
    bool shown0 = !map_hidden(lon, -90.0);
    bool found = false;
    xc = 0.0;
    for (int lat = -89; lat <= 90 && !found; ++lat) {
      double x1, y1;
      map_point(lon, lat, x1, y1);
      const bool shown1 = !map_hidden(lon, lat);
      if (shown0 && shown1 && y0 >= ny && y1 <= ny) {
        xc = xcut(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                  static_cast<float>(y1), static_cast<float>(ny));
        found = true;
      }
      x0 = x1;
      y0 = y1;
      shown0 = shown1;
    }
    if (!found) return 0;
  }
  if (!(xc >= iv.axis_pos_x - kAxisEndSlack && xc <= iv.axis_end_x + kAxisEndSlack)) return 0;
  if (x) *x = nint_limited(xc);
  return 1;
}

int ycutmp(float lat, int nx, int *y) {
  const VelIvray &iv = g_ivray;
  double yc;
  if (map_cylindrical(iv.projection)) {
    double xp, yp;
    map_point(g_xvray.ax_x_lo, lat, xp, yp);
    yc = yp;
  } else {
    // Eastwards from the date line in steps of one degree, over the
    // drawn parallel only (as for meridians).
    double x0, y0;
    map_point(-180.0, lat, x0, y0);
    bool shown0 = !map_hidden(-180.0, lat);
    bool found = false;
    yc = 0.0;
    for (int lon = -179; lon <= 180 && !found; ++lon) {
      double x1, y1;
      map_point(lon, lat, x1, y1);
      const bool shown1 = !map_hidden(lon, lat);
      if (shown0 && shown1 && x0 <= nx && x1 >= nx) {
        yc = ycut(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                  static_cast<float>(y1), static_cast<float>(nx));
        found = true;
      }
      x0 = x1;
      y0 = y1;
      shown0 = shown1;
    }
    if (!found) return 0;
  }
  if (!(yc >= iv.axis_top_y - kAxisEndSlack && yc <= iv.axis_pos_y + kAxisEndSlack)) return 0;
  if (y) *y = nint_limited(yc);
  return 1;
}

void mrkxmp(float a, float e, float org, float step, int len, int minor, int major, int ntick,
            int nx, int ny, int tickpos, int axis) {
  if (ntick <= 0) return;
  const double t = static_cast<double>(step) / ntick;
  const double lo = -std::trunc((static_cast<double>(org) - a) / t + 0.0001);
  const double hi = std::trunc((static_cast<double>(e) - org) / t + 0.0001);
  if (!(hi >= lo && hi - lo <= kMaxAxisTicks && std::fabs(lo) < 1.0e9 && std::fabs(hi) < 1.0e9))
    return;
  const double f = (static_cast<double>(len) - 1.0) / (static_cast<double>(e) - a);
  const int base = axis == 1 ? ny : nx;
  const int projection = g_ivray.projection;
  for (long long i = static_cast<long long>(lo); i <= static_cast<long long>(hi); ++i) {
    const bool is_major = i % ntick == 0;
    const int length = is_major ? major : minor;
    const int start = tick_start(base, length, tickpos);
    const double v = org + t * static_cast<double>(i);
    int pos;
    if (projection == 0) {
      const double off = (static_cast<double>(org) - a) * f + t * f * static_cast<double>(i);
      pos = axis == 1 ? trunc_limited(nx + 0.5 + off) : trunc_limited(ny + 0.5 - off);
    } else if (!crossing(axis, static_cast<float>(v), base, pos)) {
      continue;
    }
    const int stop = clamp_to_int(static_cast<long long>(start) + length);
    if (axis == 1)
      lineqq(pos, start, pos, stop);
    else
      lineqq(start, pos, stop, pos);
  }
}

int labxmp(float a, float e, float org, float step, int len, int side, int nx, int ny,
           int axis) {
  const AxisFields f = axfields(axis);
  if (f.label_type == 0) return 0;
  VelIvray &iv = g_ivray;
  const int saved_mix = iv.mixalf_on;
  if (f.label_mode == kGeoClass || f.label_type == kExpType) iv.mixalf_on = 1;
  int just = f.label_just;
  if (f.label_type == kMyla && just == 0) just = iv.labels_right ? kRigh : kLeft;

  const int base = axis == 1 ? ny : nx;
  const long long p = static_cast<long long>(base) + f.label_dist + tick_room(f.ticks, f.tick_pos);
  int n = 0;
  if (labcnt(e, org, step, n) != 0) {
    iv.mixalf_on = saved_mix;
    return 0;
  }
  if (f.label_pos == 1) --n;  // CENT: between the ticks
  const double fac = (static_cast<double>(len) - 1.0) / (static_cast<double>(e) - a);
  int first = 0, last = 0, inc = 1;
  endpar(n, f.axends, first, last, inc);
  const long long h = iv.text_height;
  const bool vertical = f.label_orient != 0;
  const long long widest = (axis == 1) == vertical ? maxnuy(e, org, step, axis) : 0;
  const int extent = static_cast<int>((axis == 1) == vertical ? widest : h);

  std::string text;
  for (long long i = first; i <= last; i += inc) {
    float v = label_value(org, step, static_cast<int>(i));
    glabxy(v, static_cast<int>(i), 0, axis, text);
    if (f.label_pos == 1) v += step / 2.0f;
    int pos;
    if (iv.projection == 0) {
      const double along = (static_cast<double>(v) - a) * fac;
      pos = axis == 1 ? trunc_limited(along + nx + 0.5) : trunc_limited(ny + 0.5 - along);
    } else if (!crossing(axis, v, base, pos)) {
      continue;
    }
    const long long w = nlmess(text.c_str());
    long long x = 0, y = 0, q = 0;
    int angle = 0;
    if (axis == 1 && !vertical) {
      x = pos - w / 2;
      y = side == 0 ? p : p - h;
      q = w;
    } else if (axis == 1) {
      angle = 90;
      x = trunc_limited(pos - h / 2.0);
      if (side == 0)
        y = (just == kLeft || just == kOutw) ? p + widest : p + w;
      else
        y = (just == kLeft || just == kInwa) ? p : p - widest + w;
      q = h;
    } else if (!vertical) {
      y = trunc_limited(pos - h / 2.0);
      if (side == 0)
        x = (just == kLeft || just == kInwa) ? p : p + widest - w;
      else
        x = (just == kLeft || just == kOutw) ? p - widest : p - w;
      q = h;
    } else {
      angle = side == 1 || iv.yname_rev ? 90 : 270;
      const double c = iv.projection == 0 ? ny - 0.5 - (static_cast<double>(v) - a) * fac : pos;
      y = trunc_limited(c + static_cast<double>(w / 2));
      if (angle == 270) y -= w;
      if (side == 1)
        x = p - h;
      else
        x = angle == 90 ? p : p + h;
      q = w;
    }
    if (f.label_pos == 2) {  // SHIF: the label kept within the axis
      if (axis == 1) {
        if (x < nx) x = nx;
        if (x + q > static_cast<long long>(nx) + len) x = static_cast<long long>(nx) + len - q;
      } else if (angle == 90) {
        if (y > ny) y = ny;
        if (y - q < static_cast<long long>(ny) - len) y = static_cast<long long>(ny) - len + q;
      } else {
        if (y + q > ny) y = ny - q;
        if (y < static_cast<long long>(ny) - len) y = static_cast<long long>(ny) - len;
      }
    }
    dtext(text.c_str(), clamp_to_int(x), clamp_to_int(y), angle, iv.text_height);
  }
  iv.mixalf_on = saved_mix;
  return extent;
}

void daxmap(float a, float e, float org, float step, int len, const char *name, int side, int nx,
            int ny, int axis) {
  const AxisFields f = axfields(axis);
  VelIvray &iv = g_ivray;
  const char *caller = qqrout();
  const int saved = iv.cur_color;
  int colors[4];
  for (int k = 0; k < 4; ++k) colors[k] = f.colors[k];
  settic(side, f.tick_pos);
  const bool line_on = f.line != 0 && iv.map_special != 1;
  in_colour(line_on, colors[0], saved, [&] {
    if (line_on) axis_line(nx, ny, len, axis);
  });
  in_colour(f.ticks > 0, colors[1], saved, [&] {
    mrkxmp(a, e, org, step, len, iv.tick_len_minor, iv.tick_len_major, f.ticks, nx, ny,
           f.tick_pos, axis);
  });
  int extent = 0;
  in_colour(f.label_type != 0, colors[2], saved,
            [&] { extent = labxmp(a, e, org, step, len, side, nx, ny, axis); });
  in_colour(name && trmlen(name) > 0, colors[3], saved,
            [&] { namex(name, len, side, nx, ny, extent, axis); });
  settic(0, 0);
  qqsrout(caller);
}

void xaxmap(float a, float e, float org, float step, const char *name, int side, int ny) {
  if (jqqlev(2, 3, "xaxmap") != 0 || jqqptr(name) != 0) return;
  if (!map_axis_ok(a, e, org, step, true)) return;
  const VelIvray &iv = g_ivray;
  if (iv.projection == 0) {
    daxis(a, e, org, step, iv.axis_len_x, name, side, iv.axis_pos_x, ny,
          iv.axis_scale_x, 1);
    return;
  }
  daxmap(a, e, org, step, iv.axis_len_x, name, side, iv.axis_pos_x, ny, 1);
}

void yaxmap(float a, float e, float org, float step, const char *name, int side, int nx) {
  if (jqqlev(2, 3, "yaxmap") != 0 || jqqptr(name) != 0) return;
  if (!map_axis_ok(a, e, org, step, false)) return;
  const VelIvray &iv = g_ivray;
  if (iv.projection == 0) {
    daxis(a, e, org, step, iv.axis_len_y, name, side, nx, iv.axis_pos_y,
          iv.axis_scale_y, 2);
    return;
  }
  daxmap(a, e, org, step, iv.axis_len_y, name, side, nx, iv.axis_pos_y, 2);
}
