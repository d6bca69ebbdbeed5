// surfcp: a parametric surface whose coordinates the program computes from
// two parameters, shaded by height. Its cells come in no natural order, so
// FLAT collects them in the depth-sort buffer; SMOOTH uses the z-buffer.
// surfcp_ is the same for Fortran programs.
#include <algorithm>
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "output/dispatch.h"
#include "plot/axis.h"
#include "plot/shade3d.h"
#include "plot/surface.h"
#include "velkor.h"

namespace {

// One parameter: from start in steps of step (> 0), count cells.
struct Param {
  double start = 0.0, step = 0.0;
  long long cells = 0;
  float at(long long k) const { return static_cast<float>(start + static_cast<double>(k) * step); }
};

// A range given downwards runs upwards from its lower end. A step of zero,
// one pointing away from the other end, or a value that is no number would
// never end the walk: false. Cells of P go on while p <= end - step / 2,
// those of Q while q < end - step / 2.
bool param(float lo, float hi, float stp, bool inclusive, Param &p) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(stp)) return false;
  double start = lo, end = hi, step = stp;
  if (!(lo < hi)) {
    start = hi;
    end = lo;
    step = -step;
  }
  if (!(step > 0.0)) return false;
  const double room = (end - step / 2.0 - start) / step;
  p.start = start;
  p.step = step;
  if (!(room < kMaxSurfPoints)) return false;
  if (inclusive)
    p.cells = room < 0.0 ? 0 : static_cast<long long>(std::floor(room)) + 1;
  else
    p.cells = room <= 0.0 ? 0 : static_cast<long long>(std::ceil(room));
  return true;
}

// A corner of a cell as a box point with its user Z and colour.
template <typename F>
ShadeCorner corner(const F &f, float p, float q) {
  ShadeCorner c{};
  const float ux = f(p, q, 1), uy = f(p, q, 2);
  c.uz = f(p, q, 3);
  c.ok = surf_point(ux, uy, c.uz, c.x, c.y, c.z);
  c.colour = c.ok ? nzposn(c.uz) : 0;
  return c;
}


template <typename F>
void cells(const F &f, const Param &p, const Param &q, bool smooth) {
  for (long long i = 0; i < p.cells; ++i) {
    for (long long j = 0; j < q.cells; ++j) {
      const float p0 = p.at(i), p1 = p.at(i + 1), q0 = q.at(j), q1 = q.at(j + 1);
      const ShadeCorner c00 = corner(f, p0, q0), c10 = corner(f, p1, q0), c11 = corner(f, p1, q1),
                   c01 = corner(f, p0, q1);
      if (smooth) {
        shade_triangle(c00, c10, c11);
        shade_triangle(c00, c01, c11);
        continue;
      }
      if (!c00.ok || !c10.ok || !c11.ok || !c01.ok) continue;
      const float mean = (c00.uz + c10.uz + c11.uz + c01.uz) / 4.0f;
      const float x[4] = {c00.x, c10.x, c11.x, c01.x};
      const float y[4] = {c00.y, c10.y, c11.y, c01.y};
      const float z[4] = {c00.z, c10.z, c11.z, c01.z};
      qqds3d(x, y, z, nzposn(mean));
    }
  }
}

// The grid lines into the z-buffer: the Q line at the first P, the P line
// at the last Q, and two edges of every cell.
template <typename F>
void mesh(const F &f, const Param &p, const Param &q, int colour) {
  const float p0 = p.at(0), qe = q.at(q.cells);
  for (long long j = 0; j < q.cells; ++j)
    shade_segment(corner(f, p0, q.at(j)), corner(f, p0, q.at(j + 1)), colour);
  for (long long i = 0; i < p.cells; ++i)
    shade_segment(corner(f, p.at(i), qe), corner(f, p.at(i + 1), qe), colour);
  for (long long i = 0; i < p.cells; ++i) {
    for (long long j = 0; j < q.cells; ++j) {
      const ShadeCorner c10 = corner(f, p.at(i + 1), q.at(j));
      shade_segment(corner(f, p.at(i), q.at(j)), c10, colour);
      shade_segment(c10, corner(f, p.at(i + 1), q.at(j + 1)), colour);
    }
  }
}

// Records reserved for a range: int((hi - lo) / step + 1.5), at least 0.
double reserve(float lo, float hi, float stp) {
  const double v = std::trunc((static_cast<double>(hi) - lo) / stp + 1.5);
  return std::max(0.0, v);
}

template <typename F>
void surfcp_run(const F &f, float pmin, float pmax, float pstp, float qmin, float qmax,
                float qstp) {
  if (shade_check("surfcp") != 0) return;
  Param p, q;
  if (!param(pmin, pmax, pstp, true, p) || !param(qmin, qmax, qstp, false, q) ||
      !(static_cast<double>(p.cells) * static_cast<double>(q.cells) <= kMaxSurfPoints)) {
    warnin(2);
    return;
  }
  const bool smooth = g_ivray.shd_surf_mode == 1;
  shade_scale();
  const ShadeSaved saved = shade_save();
  if (smooth) {
    const int status = zbfini();  // already open (2): drawn into and closed here
    qqsrout("surfcp");
    if (status == 1) {
      restore_pattern(saved.pattern);
      return;
    }
  } else {
    // Never more records than cells, whatever the rounding of the ranges.
    const double n = std::min(reserve(pmin, pmax, pstp) * reserve(qmin, qmax, qstp),
                              static_cast<double>(p.cells) * static_cast<double>(q.cells));
    int ierr;
    dbfini(static_cast<long long>(n), &ierr);
    if (ierr != 0) {
      restore_pattern(saved.pattern);
      return;
    }
  }
  sclpax(0);
  // A program's function may leave by an exception: the buffer is then given
  // up undrawn, and the window, colour and pattern come back on the way out.
  struct Unwind {
    bool smooth;
    ShadeSaved saved;
    bool done = false;
    ~Unwind() {
      if (done) return;
      if (smooth) {
        zbffin();
      } else {
        long long status;
        qqsini(1, 0, &status);
      }
      sclpax(1);
      qqcolr(saved.colour);
      restore_pattern(saved.pattern);
    }
  } unwind{smooth, saved};
  cells(f, p, q, smooth);
  if (smooth && g_ivray.surf_mesh != 0) mesh(f, p, q, saved.colour);
  unwind.done = true;
  if (smooth) {
    zbffin();
  } else {
    qqcolr(saved.colour);
    dbffin();
  }
  qqsrout("surfcp");
  sclpax(1);
  qqcolr(saved.colour);
  restore_pattern(saved.pattern);
}

}  // namespace

void surfcp(float (*zfun)(float, float, int), float pmin, float pmax, float pstp, float qmin,
            float qmax, float qstp) {
  if (!zfun) {
    if (surf_check("surfcp") == 0) warnin(2);
    return;
  }
  surfcp_run([zfun](float p, float q, int iopt) { return zfun(p, q, iopt); }, pmin, pmax, pstp,
             qmin, qmax, qstp);
}

// The Fortran form: every argument by reference; the function receives the
// addresses of copies, so that it cannot move the parameters.
void surfcp_(float (*zfun)(const float *, const float *, const int *), const float *pmin,
             const float *pmax, const float *pstp, const float *qmin, const float *qmax,
             const float *qstp) {
  if (!zfun || !pmin || !pmax || !pstp || !qmin || !qmax || !qstp) {
    if (surf_check("surfcp") == 0) warnin(2);
    return;
  }
  auto call = [zfun](float p, float q, int iopt) {
    const float cp = p, cq = q;
    const int co = iopt;
    return zfun(&cp, &cq, &co);
  };
  surfcp_run(call, *pmin, *pmax, *pstp, *qmin, *qmax, *qstp);
}
