// Axis labels: their placement along and across the axis, and the width of
// the widest label.
#include <cmath>
#include <climits>
#include <string>

#include "core/records.h"
#include "draw/text.h"
#include "plot/axis.h"
#include "plot/axis_fields.h"
#include "plot/axisdraw.h"
#include "velkor.h"

namespace {

// Label justifications (label_just).
enum Just { kAuto = 0, kLeft = 1, kRigh = 2, kOutw = 3, kInwa = 4 };

constexpr int kMyla = 12;
constexpr int kExpType = 2;
constexpr int kGeoClass = 2;

// A plot coordinate truncated toward zero and kept within the int range.
int coord(double v) {
  if (!(v > INT_MIN)) return INT_MIN;
  if (v >= INT_MAX) return INT_MAX;
  return static_cast<int>(std::trunc(v));
}

// User label slot of label i: counted back from n with a negative count.
int label_slot(const AxisFields &f, int i, int n) {
  return f.label_type == kMyla && f.mylab_count < 0 ? n - i : i;
}

// Switches mixed alphabets on for the labels that hold control
// characters: powers of ten, degrees, EXP numbers.
bool needs_mixed(const AxisFields &f, bool expform) {
  return expform || f.label_mode == kGeoClass || f.label_type == kExpType;
}

// The widest label text of an axis drawn with the given scaling (1
// logarithmic: the values are exponents).
int widest_label(float e, float org, float step, int axis, int scale) {
  const AxisFields f = axfields(axis);
  int n = 0;
  if (labcnt(e, org, step, n) != 0) return 0;
  int first = 0, last = 0, inc = 1;
  endpar(n, f.axends, first, last, inc);
  const int saved_mix = g_ivray.mixalf_on;
  if (needs_mixed(f, scale == 1 && f.log_label == 1)) g_ivray.mixalf_on = 1;
  const bool crossed = g_ivray.axis_style == 1;
  int widest = 0;
  std::string text;
  for (long long i = first; i <= last; i += inc) {
    const float v = label_value(org, step, static_cast<int>(i));
    if (crossed && !(v >= 0.0f)) continue;
    glabxy(v, label_slot(f, static_cast<int>(i), n), scale, axis, text);
    const int w = nlmess(text.c_str());
    if (w > widest) widest = w;
  }
  g_ivray.mixalf_on = saved_mix;
  return widest;
}

}  // namespace

int maxnuy(float e, float org, float step, int axis) {
  return widest_label(e, org, step, axis, axfields(axis).scale != 0 ? 1 : 0);
}

int labelx(float a, float e, float org, float step, int len, int side, int nx, int ny, int scale,
           int axis) {
  const int kind = axis == 1 ? 1 : 2;
  const AxisFields f = axfields(kind);
  if (f.label_type == 0) return 0;
  VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const double h = iv.text_height;
  const double raise = static_cast<double>(xv.exp_shift) + xv.exp_size;

  // Powers of ten (LOG, CLOG): "10" with a raised exponent; with CLOG
  // (exp_label) the whole label is centred, otherwise the "10".
  const bool expform = scale == 1 && f.log_label == 1;
  const bool clog = expform && f.exp_label == 1;
  const int saved_mix = iv.mixalf_on;
  int just = f.label_just;
  int w10 = 0;
  if (expform) {
    iv.mixalf_on = 1;
    w10 = nlmess("10");
    if (just == kAuto) just = kLeft;
  }
  if (f.label_type == kMyla && just == kAuto) just = iv.labels_right ? kRigh : kLeft;
  if (needs_mixed(f, expform)) iv.mixalf_on = 1;
  if (just == kAuto) just = kRigh;

  // The label line: beyond the label distance and the ticks on the label
  // side (all signed by settic).
  double p = (kind == 1 ? ny : nx) + static_cast<double>(f.label_dist);
  p += tick_room(f.ticks, f.tick_pos);

  int n = 0;
  const int count = labcnt(e, org, step, n);
  if (count == 1) {
    iv.mixalf_on = saved_mix;
    return 0;
  }
  if (f.label_pos == 1) --n;  // CENT: one label fewer, between the ticks
  const double fac = (static_cast<double>(len) - 1.0) / (static_cast<double>(e) - a);
  int first = 0, last = 0, inc = 1;
  endpar(n, f.axends, first, last, inc);

  // The widest label, where labels are aligned across the axis.
  const bool vertical = f.label_orient != 0;
  const bool aligned = kind == 1 ? vertical : !vertical;
  // Measured as drawn: a stand-alone logarithmic axis (xaxlg, yaxlg, a
  // logarithmic colour bar) carries the logarithmic labels whatever the
  // axis's own scaling option says.
  const int widest = aligned ? widest_label(e, org, step, kind, scale == 1 ? 1 : 0) : 0;
  const double d_half = clog ? h - raise * h / 2.0 : h / 2.0;
  const int ext_text = expform ? coord(raise * h + 0.5) : static_cast<int>(h);
  const int extent = aligned ? widest : ext_text;
  const double wd = widest;

  // A step that points away from the axis end gives no labels; the name
  // still keeps the room the labels would take.
  if (count < 0) {
    iv.mixalf_on = saved_mix;
    return extent;
  }

  const bool crossed = iv.axis_style == 1;
  std::string text;
  for (long long i = first; i <= last; i += inc) {
    float v = label_value(org, step, static_cast<int>(i));
    if (crossed && std::fabs(v) < xv.eps) continue;  // no label at the origin
    glabxy(v, label_slot(f, static_cast<int>(i), n), scale, kind, text);
    if (f.label_pos == 1) v += step / 2.0f;
    const double along = (static_cast<double>(v) - a) * fac;
    const double w = nlmess(text.c_str());

    double x = 0.0, y = 0.0;
    int angle = 0;
    if (kind == 1 && !vertical) {
      x = nx + 0.5 + along - (expform && !clog ? w10 : w) / 2.0;
      y = side == 0 ? p + (expform ? (raise - 1.0) * h : 0.0) : p - h;
    } else if (kind == 1) {
      angle = f.label_orient == 2 ? 270 : 90;
      const double d = angle == 270 ? -d_half : d_half;
      x = nx + 0.5 + along - d;
      if (side == 0) {
        y = (just == kLeft || just == kOutw) ? p + wd : p + w;
        if (angle == 270) y -= w;
      } else if (just == kLeft || just == kInwa) {
        y = angle == 270 ? p - wd : p;
      } else {
        y = angle == 270 ? p - w : p - wd + w;
      }
    } else if (vertical) {
      angle = side == 1 || iv.yname_rev ? 90 : 270;
      const int wc = expform && clog ? w10 : static_cast<int>(w);
      y = ny - 0.5 - along + wc / 2;
      if (angle == 270) y -= wc;
      if (side == 1)
        x = p - h;
      else
        x = angle == 90 ? p + (expform ? (raise - 1.0) * h : 0.0) : p + h;
    } else {
      y = ny - 0.5 - along - d_half;
      if (side == 0)
        x = (just == kLeft || just == kInwa) ? p : p + wd - w;
      else
        x = (just == kLeft || just == kOutw) ? p - wd : p - w;
    }
    int ix = coord(x), iy = coord(y);

    if (f.label_pos == 2) {  // SHIF: kept within the axis length
      const long long lo_x = nx, hi_x = static_cast<long long>(nx) + len;
      const long long hi_y = ny, lo_y = static_cast<long long>(ny) - len;
      long long sx = ix, sy = iy;
      const long long hh = static_cast<long long>(h);
      if (kind == 1) {
        if (angle == 270) {
          if (sx - hh < lo_x) sx = lo_x + hh;
          if (sx > hi_x) sx = hi_x;
        } else {
          const long long q = angle == 0 ? static_cast<long long>(w) : hh;
          if (sx < lo_x) sx = lo_x;
          if (sx + q > hi_x) sx = hi_x - q;
        }
      } else {
        const long long q = vertical ? static_cast<long long>(w) : hh;
        if (angle == 90) {
          if (sy > hi_y) sy = hi_y;
          if (sy - q < lo_y) sy = lo_y + q;
        } else {
          if (sy + q > hi_y) sy = hi_y - q;
          if (sy < lo_y) sy = lo_y;
        }
      }
      ix = coord(static_cast<double>(sx));
      iy = coord(static_cast<double>(sy));
    }
    dtext(text.c_str(), ix, iy, angle, iv.text_height);
  }
  iv.mixalf_on = saved_mix;
  return extent;
}
