// Pie charts: one sector per value in an axis system without axes, with
// colours and patterns from the cycles, exploded segments, label boxes
// inside or outside the segments, and the program's hook usrpie.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "draw/frame.h"
#include "draw/pen.h"
#include "draw/shield_engine.h"
#include "draw/shield_regions.h"
#include "plot/axis.h"
#include "plot/legend.h"
#include "plot/pie.h"
#include "velkor.h"
#include "fortran/hooks.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Radius of the largest circle taken to lie inside a segment of half
// angle h (degrees) and radius r.
double inner_radius(double r, double h) {
  const double eps = g_xvray.eps;
  if (std::fabs(h - 90.0) <= eps) return r / 2.0;
  if (std::fabs(h - 180.0) <= eps) return r;
  const double leg = std::fabs(r / std::cos(h * kDeg));
  const double c = std::fabs(2.0 * std::sin(h * kDeg)) * leg;
  const double s = (2.0 * leg + c) / 2.0;
  if (!(s > 0.0)) return 0.0;
  return std::sqrt(std::fmax(0.0, (s - leg) * (s - leg) * (s - c) / s));
}

// Gap between an outside label and its anchor: small near the horizontal.
int label_gap(double phi) {
  double best = 360.0;
  for (double ref : {0.0, 180.0, 360.0}) best = std::min(best, std::fabs(phi - ref));
  if (best <= 10.0) return 40;
  if (best <= 30.0) return 53;
  return 80;
}

// Justification of a label box for the keyword code of pie_lab_just.
int box_just(int code, bool left_half, int previous) {
  switch (code) {
    case 1: return 1;
    case 2: return 2;
    case 3: return previous;
    case 4: return left_half ? 1 : 2;
    case 5: return left_half ? 2 : 1;
    default: return 0;
  }
}

}  // namespace

extern "C" {

// The library's hook hands the segment to a Fortran program's usrpie when
// the program has one; a C program's own usrpie takes this one's place.
__attribute__((weak)) void usrpie(int i, float v, float p, int *r, int *e, float *phi, int *dy,
                                  int *seg, int *lab) {
  fortran::call_usrpie(i, v, p, r, e, phi, dy, seg, lab);
}

void piegrf(const char *cbuf, int nlin, const float *xray, int n) {
  VelIvray &iv = g_ivray;
  iv.leg_item_kind = 1;
  if (jqqlev(1, 1, "piegrf") != 0) return;
  if (n < 1) {
    warni1(2, n);
    return;
  }
  if (nlin < 0) {
    warni1(2, nlin);
    return;
  }
  if (!xray || (nlin > 0 && !cbuf)) {
    warnin(2);
    return;
  }

  // An axis system without axes and without room for them.
  const int saved_axes = iv.no_graf_axes;
  iv.no_graf_axes = 2;
  graf(0.f, 5.f, 0.f, 1.f, 0.f, 5.f, 0.f, 1.f);
  iv.no_graf_axes = saved_axes;
  if (iv.level != 2) return;
  qqsrout("piegrf");

  const int cx = iv.axis_pos_x + iv.axis_len_x / 2;
  const int cy = iv.axis_pos_y - iv.axis_len_y / 2;
  const int r0 = std::min(iv.axis_len_x, iv.axis_len_y) / 2;
  const int explode = nint_place(8.0 * r0 / 100.0);

  double sum = 0.0;
  for (int i = 0; i < n; ++i)
    if (std::isfinite(xray[i])) sum += std::fabs(static_cast<double>(xray[i]));
  if (!(sum > g_xvray.eps) || !std::isfinite(sum)) {
    warnin(29);
    return;
  }

  const int saved_color = iv.cur_color, saved_pattern = g_cycles.cur_pattern;
  // A hook that leaves by an exception: the colour and pattern come back on
  // the way out, as at the end.
  struct Restore {
    int color, pattern;
    bool done = false;
    ~Restore() {
      if (done || g_ivray.level == 0) return;
      setclr(color);
      shdpat(pattern);
    }
  } restore{saved_color, saved_pattern};
  const bool labels = nlin > 0 || iv.pie_lab_mode != 0;
  const bool align = iv.pie_lab_pos == 2;
  // Aligned outside labels share the width of the widest box.
  int common_w = 0;
  if (labels && align)
    for (int i = 1; i <= n; ++i) {
      const double v = std::isfinite(xray[i - 1]) ? xray[i - 1] : 0.0;
      int w = 0, h = 0;
      boxsiz(cbuf, nlin, i, static_cast<float>(v), static_cast<float>(100.0 * v / sum), w, h);
      common_w = std::max(common_w, w);
    }

  const double first = std::isfinite(xray[0]) ? std::fabs(xray[0]) : 0.0;
  double a = 360.0 - first * 360.0 / (2.0 * sum);
  int just = 0;
  for (int i = 1; i <= n; ++i) {
    const float v = std::isfinite(xray[i - 1]) ? xray[i - 1] : 0.0f;
    int j = i % 30;
    if (j == 0) j = 30;
    if (iv.pie_chg_attr == 1 || iv.pie_chg_attr == 3) setclr(g_cycles.color_cycle[j - 1]);
    if (iv.pie_chg_attr == 2 || iv.pie_chg_attr == 3) shdpat(g_cycles.pattern_cycle[j - 1]);
    double b = a + std::fabs(static_cast<double>(v)) * 360.0 / sum;
    const double h = (b - a) / 2.0;
    float phi = static_cast<float>(a + h);
    const float pct = static_cast<float>(100.0 * v / sum);
    int r = r0, e = (iv.pie_explode == 1 || v < 0.0f) ? explode : 0, dy = 0, seg = 1, lab = 1;
    usrpie(i, v, pct, &r, &e, &phi, &dy, &seg, &lab);
    // A hook that ended the run leaves nothing to draw on: one warning.
    if (iv.level == 0) {
      qqsrout("piegrf");
      warni1(3, 0);
      return;
    }
    // The segment's colour and pattern, and the hook, named other routines.
    qqsrout("piegrf");
    slegnd(j);

    // A value of 0 has no segment and no label.
    const bool empty = v == 0.0f;
    const double ph = std::isfinite(phi) ? std::fmod(static_cast<double>(phi), 360.0) : 0.0;
    const double phr = static_cast<double>(phi) * kDeg;
    const double cph = std::isfinite(phi) ? std::cos(phr) : 1.0;
    const double sph = std::isfinite(phi) ? std::sin(phr) : 0.0;
    const int sx = clamp_to_int(static_cast<long long>(cx) + trunc_place(e * cph));
    const int sy = clamp_to_int(static_cast<long long>(cy) - trunc_place(e * sph));
    bool label_shielded = false;  // an inside label's region is in the table

    if (labels && lab == 1 && !empty) {
      int w = 0, bh = 0;
      boxsiz(cbuf, nlin, i, v, pct, w, bh);
      const bool left_half = (ph > 90.0 && ph <= 270.0) || (ph > -270.0 && ph <= -90.0);
      bool inside = false;
      int x = 0, y = 0;
      if (iv.pie_lab_pos == 0) {
        const double q = inner_radius(r, h);
        if (std::sqrt(static_cast<double>(w) * w + static_cast<double>(bh) * bh) <= 2.0 * q) {
          inside = true;
          x = nint_place(cph * (r - q) + sx - w / 2);
          y = nint_place(sy - sph * (r - q) - bh / 2);
        }
      }
      int px = 0, py = 0, qx = 0, qy = 0;
      if (!inside) {
        if (align) w = common_w;
        px = nint_place(sx + cph * (r + 100.0));
        py = nint_place(sy - sph * (r + 100.0));
        qx = nint_place(sx + cph * (r + 20.0));
        qy = nint_place(sy - sph * (r + 20.0));
        const int o = label_gap(ph < 0.0 ? ph + 360.0 : ph);
        if (left_half)
          x = clamp_to_int(align ? static_cast<long long>(sx) - r0 - 120 - w
                                 : static_cast<long long>(px) - w - o);
        else
          x = clamp_to_int(align ? static_cast<long long>(sx) + r0 + 120
                                 : static_cast<long long>(px) + o);
        y = clamp_to_int(static_cast<long long>(py) - bh / 2 + dy);
      }
      just = box_just(iv.pie_lab_just, left_half, just);
      const int seg_color = iv.cur_color;
      if (iv.pie_lab_color != -1) setclr(iv.pie_lab_color);
      boxdrw(cbuf, nlin, i, v, pct, x, y, w, just);
      if (inside) {
        // The box, within its frame, stays free of the segment's fill.
        // Sums with the frame thickness in 64 bits, as below.
        const long long t = iv.frame_thick;
        label_shielded = t > 0 ? qqslrec(clamp_to_int(x + t), clamp_to_int(y + t),
                                         clamp_to_int(w - 2 * t), clamp_to_int(bh - 2 * t)) == 1
                               : qqslrec(x, y, w, bh) == 1;
      } else {
        const long long t = iv.frame_thick;
        if (t > 0)
          dframe(clamp_to_int(x + t), clamp_to_int(y + t), clamp_to_int(w - 2 * t),
                 clamp_to_int(bh - 2 * t), iv.frame_thick, 0.0f);
        // A box that an inward frame has shrunk to nothing gets no frame.
        if (t < 0 && w > 0 && bh > 0) dframe(x, y, w, bh, iv.frame_thick, 0.0f);
        if (left_half) x = clamp_to_int(static_cast<long long>(x) + w);
        if (iv.pie_vec_mode == 1) {
          vector(x, clamp_to_int(static_cast<long long>(py) + dy), qx, qy, iv.pie_vec_len);
        } else if (iv.pie_vec_mode == 0) {
          vector(px, py, qx, qy, iv.pie_vec_len);
          lineqq(x, clamp_to_int(static_cast<long long>(py) + dy), px, py);
        }
      }
      if (iv.pie_lab_color != -1) setclr(seg_color);
      qqsrout("piegrf");
    }

    if (b > 360.0) b -= 360.0;
    if (seg == 1 && !empty) {
      pie(sx, sy, r, static_cast<float>(a), static_cast<float>(b));
      qqsrout("piegrf");
    }
    // Only the label's own region is taken away again.
    if (label_shielded) qqslres(1);
    if (seg == 1 && !empty && g_control.shld_auto[kOwnPie - 1] == 1) {
      iv.auto_shield = kOwnPie;
      qqslpie(sx, sy, r, static_cast<float>(a), static_cast<float>(b));
      iv.auto_shield = kOwnUser;
    }
    a = b;
  }
  restore.done = true;
  setclr(saved_color);
  shdpat(saved_pattern);
  qqsrout("piegrf");
}

}  // extern "C"
