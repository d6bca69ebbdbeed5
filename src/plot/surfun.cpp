// A surface of a function of the calling program, evaluated along the
// lines of an equidistant grid; the C form calls the function with the
// coordinates by value, the Fortran form by reference.
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "plot/surface.h"
#include "velkor.h"

namespace {

// Lines or points from a start towards an end at a given distance: how
// many fit without passing the end (rounding of a whole count forgiven),
// and the signed step.
struct Steps {
  double start, step;
  long long count;
  double at(long long k) const { return start + static_cast<double>(k) * step; }
};

Steps steps(double start, double end, double dist) {
  const double n = std::floor(std::fabs(end - start) / dist + 1.0e-5);
  const double c = std::isfinite(n) && n < kMaxSurfPoints ? n + 1.0 : kMaxSurfPoints + 1.0;
  return {start, end >= start ? dist : -dist, static_cast<long long>(c)};
}

template <typename F>
void polyline(SurfPen &pen, const F &f, const Steps &s, bool along_x, double fixed,
              long long count) {
  for (long long k = 0; k < count; ++k) {
    const float a = static_cast<float>(s.at(k));
    const float x = along_x ? a : static_cast<float>(fixed);
    const float y = along_x ? static_cast<float>(fixed) : a;
    const float z = f(x, y);
    if (k == 0)
      pen.move(x, y, z);
    else
      pen.draw(x, y, z);
  }
}

template <typename F>
void surfun_run(const F &f, int ixpts, float xdel, int iypts, float ydel) {
  if (surf_check("surfun")) return;
  if (!(xdel > 0.0f) || !(ydel > 0.0f) || ixpts < 0 || iypts < 0) {
    warnin(2);
    return;
  }
  if (ixpts == 0 && iypts == 0) return;
  const SurfRange r = surf_range(true);
  const VelXvray &xv = g_xvray;
  // Lines from the side of the eye towards the other end.
  const bool x_low = xv.view_x < 0.0f, y_low = xv.view_y < 0.0f;
  const double x0 = x_low ? r.xmin : r.xmax, x1 = x_low ? r.xmax : r.xmin;
  const double y0 = y_low ? r.ymin : r.ymax, y1 = y_low ? r.ymax : r.ymin;
  const Steps xl = steps(x0, x1, xdel), yl = steps(y0, y1, ydel);
  // Points along a line of constant X (every ydel / iypts) and of constant
  // Y (every xdel / ixpts).
  const Steps yp = iypts > 0 ? steps(y0, y1, static_cast<double>(ydel) / iypts) : Steps{y0, 0, 0};
  const Steps xp = ixpts > 0 ? steps(x0, x1, static_cast<double>(xdel) / ixpts) : Steps{x0, 0, 0};
  const double total = static_cast<double>(xl.count) * yp.count +
                       static_cast<double>(yl.count) * xp.count +
                       static_cast<double>(xl.count) * yl.count * (ixpts + 1.0);
  if (!(total <= kMaxSurfPoints)) {
    warnin(2);
    return;
  }

  SurfPen pen;
  surf_begin(1);
  {
    // A program's function may leave by an exception: the surface is ended on
    // the way out as well, so that later drawing is not hidden behind it.
    struct Ending {
      ~Ending() { surf_end(); }
    } ending;
    if (ixpts != 0 && iypts != 0 && g_ivray.hidline_active == 1) {
      surf_horizon();
      for (long long k = 0; k < xl.count; ++k) {
        const double x = xl.at(k);
        polyline(pen, f, yp, false, x, yp.count);
        if (k + 1 == xl.count) break;
        // Rungs to the next X line, with the points of a line along X.
        const Steps rung{x, xl.step / ixpts, ixpts + 1LL};
        for (long long j = 0; j < yl.count; ++j) polyline(pen, f, rung, true, yl.at(j), rung.count);
      }
    } else {
      if (iypts > 0) {
        surf_horizon();
        for (long long k = 0; k < xl.count; ++k) polyline(pen, f, yp, false, xl.at(k), yp.count);
      }
      if (ixpts > 0) {
        surf_horizon();
        for (long long j = 0; j < yl.count; ++j) polyline(pen, f, xp, true, yl.at(j), xp.count);
      }
    }
  }

  // The end points of the lines, in drawing order.
  VelXvray &w = g_xvray;
  w.ax_x_lo = static_cast<float>(x0);
  w.ax_x_hi = static_cast<float>(xl.at(xl.count - 1));
  w.ax_y_lo = static_cast<float>(y0);
  w.ax_y_hi = static_cast<float>(yl.at(yl.count - 1));
  qqsrout("surfun");
}

}  // namespace

void surfun(float (*zfun)(float, float), int ixpts, float xdel, int iypts, float ydel) {
  if (!zfun) {
    if (surf_check("surfun") == 0) warnin(2);
    return;
  }
  surfun_run([zfun](float x, float y) { return zfun(x, y); }, ixpts, xdel, iypts, ydel);
}

// The Fortran form: every argument by reference; the function receives the
// addresses of copies of x and y, so that it cannot move the grid.
void surfun_(float (*zfun)(float *, float *), const int *ixpts, const float *xdel,
             const int *iypts, const float *ydel) {
  if (!zfun || !ixpts || !xdel || !iypts || !ydel) {
    if (surf_check("surfun") == 0) warnin(2);
    return;
  }
  auto call = [zfun](float x, float y) {
    float cx = x, cy = y;
    return zfun(&cx, &cy);
  };
  surfun_run(call, *ixpts, *xdel, *iypts, *ydel);
}
