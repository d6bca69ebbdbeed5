// The draw entry of the pen pipeline: the dash walk and the parallel offset.
//
// The walk state (dash_index, dash_pen_up, dash_rest) runs on across
// segments, flushes and lines; only myline, lintyp and inityp restart it.
// Elements alternate dash and gap by a toggle, so a pattern with an odd
// number of elements swaps the roles of its elements on every pass.
//
// Only the part of a segment that lies in a box around the clipping area is
// walked: outside it nothing can be seen, so the walk just advances its
// phase by the length cut away. That keeps the walk short however far away
// the points lie.
#include <cmath>
#include <cstdlib>

#include "core/records.h"
#include "draw/linestyle.h"
#include "draw/pen.h"

namespace {

// Far bound of the walk box when the points are still to be projected or
// transformed in a way that cannot be inverted here.
constexpr double kFar = 2.0e6;

// A pattern whose pass is shorter than this on the page (plot units, a
// twentieth of a millimetre at scale 1) cannot be seen as dashes.
constexpr double kFinest = 0.5;

struct Box {
  double x1, y1, x2, y2;
};

// A box with nothing inside.
constexpr Box kNothing = {1.0, 1.0, 0.0, 0.0};

int element(int k) {
  const int v = g_control.mylin_seg[k - 1];
  return v < 1 ? 1 : v;  // elements are at least 1 plot unit
}

int count() {
  const int n = g_ivray.dash_count;
  return n < 1 ? 1 : (n > 10 ? 10 : n);
}

// The next element of the walk: index on (back to 1 after the last), the
// pen toggled, the full length of the new element to go.
void next_element() {
  int k = g_ivray.dash_index + 1;
  if (k > count() || k < 1) k = 1;
  g_ivray.dash_index = k;
  g_ivray.dash_pen_up = g_ivray.dash_pen_up == 0 ? 1 : 0;
  g_xvray.dash_rest = static_cast<float>(element(k));
}

// The length after which the walk state repeats: one pass through the
// pattern, two when an odd number of elements swaps dash and gap.
double period() {
  double sum = 0.0;
  for (int k = 1; k <= count(); ++k) sum += element(k);
  return count() % 2 == 1 ? 2.0 * sum : sum;
}

// Moves the walk on by length d without drawing.
void advance(double d) {
  // An endless length leaves the walk where it is.
  if (!(d > 0.0) || !std::isfinite(d)) return;
  d = std::fmod(d, period());
  while (d >= g_xvray.dash_rest) {
    d -= g_xvray.dash_rest;
    next_element();
  }
  g_xvray.dash_rest = static_cast<float>(g_xvray.dash_rest - d);
}

// A point in the current pen state: drawn when the pen is down.
void emit(float x, float y) {
  if (g_ivray.dash_pen_up == 0)
    xdraw(x, y);
  else
    xmove(x, y);
}

// Steps 5 and 6 of the walk: from the pen (pen_x, pen_y) along (c, -s) for
// length l to the end point (ex, ey); the rest of the element carries over.
void walk(float c, float s, float l, float ex, float ey) {
  // A segment between points beyond float's range has no length to walk.
  if (!std::isfinite(l)) {
    emit(ex, ey);
    return;
  }
  // Every element but the first is at least 1 long, which bounds the steps.
  long long steps = static_cast<long long>(std::fmin(l, 1e15f)) + 2LL * count() + 2;
  while (l >= g_xvray.dash_rest && steps-- > 0) {
    const float step = g_xvray.dash_rest;
    g_xvray.pen_x += c * step;
    g_xvray.pen_y -= s * step;
    emit(g_xvray.pen_x, g_xvray.pen_y);
    next_element();
    l -= step;
  }
  emit(ex, ey);
  g_xvray.dash_rest -= l;
}

// The box whose inside is walked: the clipping area (the window, or the
// square round the clipping circle) widened by the reach of wide-line
// outlines, taken back through the affine transformation when one is in
// force. Points on an axis plane of a 3-D box are projected later, so
// there only the far bound applies.
Box walk_box() {
  const Box far = {-kFar, -kFar, kFar, kFar};
  if (g_ivray.grf3d_2d == 1) return far;
  Box b;
  if (g_ivray.clip_circle == 1) {
    const double r = std::fabs(static_cast<double>(g_xvray.clip_r));
    b = {g_xvray.clip_cx - r, g_xvray.clip_cy - r, g_xvray.clip_cx + r, g_xvray.clip_cy + r};
  } else {
    b = {static_cast<double>(g_ivray.clip_x1), static_cast<double>(g_ivray.clip_y1),
         static_cast<double>(g_ivray.clip_x2), static_cast<double>(g_ivray.clip_y2)};
    // A window clipped to an axis system it does not meet shows nothing:
    // every segment is cut away whole.
    if (b.x1 > b.x2 || b.y1 > b.y2) return kNothing;
  }
  const double m = std::fabs(static_cast<double>(g_ivray.line_width)) + 2.0;
  b = {b.x1 - m, b.y1 - m, b.x2 + m, b.y2 + m};
  if (!btrfbx(b.x1, b.y1, b.x2, b.y2)) return far;
  if (!(b.x1 <= b.x2 && b.y1 <= b.y2)) return far;
  return {std::fmax(b.x1, -kFar), std::fmax(b.y1, -kFar), std::fmin(b.x2, kFar), std::fmin(b.y2, kFar)};
}

bool inside(const Box &b, double x, double y) { return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2; }

struct Point {
  double x, y;
};

// The part of the segment from p to e inside the box, as its first and last
// points (exact on the box edge they cross, so that far-away ends lose no
// precision); false when no part of it lies inside.
bool cut(const Box &b, Point p, Point e, Point &q, Point &r) {
  const double dx = e.x - p.x, dy = e.y - p.y;
  const double dir[4] = {-dx, dx, -dy, dy};
  const double room[4] = {p.x - b.x1, b.x2 - p.x, p.y - b.y1, b.y2 - p.y};
  const double edge[4] = {b.x1, b.x2, b.y1, b.y2};
  // When one end lies so far away that the other is lost in its precision,
  // the crossing of its edge rounds to t = 0 or 1 exactly; the edge is then
  // known from the side of the box the end lies beyond.
  const bool p_beyond[4] = {p.x < b.x1, p.x > b.x2, p.y < b.y1, p.y > b.y2};
  const bool e_beyond[4] = {e.x < b.x1, e.x > b.x2, e.y < b.y1, e.y > b.y2};
  double t0 = 0.0, t1 = 1.0;
  int i0 = -1, i1 = -1;
  for (int i = 0; i < 4; ++i) {
    if (dir[i] == 0.0) {
      if (room[i] < 0.0) return false;
      continue;
    }
    const double t = room[i] / dir[i];
    if (dir[i] < 0.0 && (t > t0 || (t == t0 && i0 < 0 && p_beyond[i]))) {
      t0 = t;
      i0 = i;
    } else if (dir[i] > 0.0 && (t < t1 || (t == t1 && i1 < 0 && e_beyond[i]))) {
      t1 = t;
      i1 = i;
    }
  }
  if (t0 > t1) return false;
  // An end outside whose edge was not found lies beyond the box: both
  // crossings rounded onto that end, and nothing of the segment is inside.
  if ((i0 < 0 && !inside(b, p.x, p.y)) || (i1 < 0 && !inside(b, e.x, e.y))) return false;
  // The point where the line meets edge i (x edges 0, 1; y edges 2, 3).
  auto on_edge = [&](int i) {
    if (i < 2) return Point{edge[i], std::fmin(std::fmax(p.y + (edge[i] - p.x) * (dy / dx), b.y1), b.y2)};
    return Point{std::fmin(std::fmax(p.x + (edge[i] - p.y) * (dx / dy), b.x1), b.x2), edge[i]};
  };
  q = i0 < 0 ? p : on_edge(i0);
  r = i1 < 0 ? e : on_edge(i1);
  return true;
}

// Whether the affine transformation shrinks direction (c, -s) so much that
// one pass of the pattern is too short to be seen.
bool too_fine(float c, float s) {
  if (g_ivray.trf2d_init != 1) return false;
  const VelScales &t = g_scales;
  const double ix = static_cast<double>(t.trf_a11) * c - static_cast<double>(t.trf_a12) * s;
  const double iy = static_cast<double>(t.trf_a21) * c - static_cast<double>(t.trf_a22) * s;
  return !(std::hypot(ix, iy) * period() >= kFinest);
}

// The walk of a segment from the pen to (ex, ey) of length l, in direction
// (c, -s), limited to the walk box.
void walk_in_box(float c, float s, float l, float ex, float ey) {
  // A pattern too fine to be seen is drawn as a whole line; walking it dot
  // by dot would take the segment's length in steps, however little of it
  // is visible.
  if (too_fine(c, s)) {
    xdraw(ex, ey);
    advance(l);
    return;
  }
  const Box b = walk_box();
  const Point p = {g_xvray.pen_x, g_xvray.pen_y}, e = {ex, ey};
  if (inside(b, p.x, p.y) && inside(b, e.x, e.y)) {
    walk(c, s, l, ex, ey);
    return;
  }
  Point q, r;
  if (b.x1 > b.x2 || !cut(b, p, e, q, r)) {
    advance(l);
    emit(ex, ey);
    return;
  }
  if (q.x != p.x || q.y != p.y) {
    advance(std::hypot(q.x - p.x, q.y - p.y));
    g_xvray.pen_x = static_cast<float>(q.x);
    g_xvray.pen_y = static_cast<float>(q.y);
    emit(g_xvray.pen_x, g_xvray.pen_y);
  }
  walk(c, s, static_cast<float>(std::hypot(r.x - q.x, r.y - q.y)), static_cast<float>(r.x), static_cast<float>(r.y));
  if (r.x != e.x || r.y != e.y) {
    advance(std::hypot(e.x - r.x, e.y - r.y));
    emit(ex, ey);
  }
}

bool finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

void connqq(float x, float y) {
  float ex = x + static_cast<float>(g_ivray.origin_x);
  float ey = y + static_cast<float>(g_ivray.origin_y);
  const float u = g_xvray.thk_offset;

  if (g_ivray.dash_count == 1 && u == 0.0f) {
    g_xvray.pen_x = ex;
    g_xvray.pen_y = ey;
    xdraw(ex, ey);
    return;
  }

  // A point that is not finite lifts the pen: nothing is drawn to it or
  // from it, the line starts again at the next good point, and the walk
  // keeps its place.
  if (!finite(ex, ey) || !finite(g_xvray.pen_x, g_xvray.pen_y)) {
    g_xvray.pen_x = ex;
    g_xvray.pen_y = ey;
    if (!finite(ex, ey)) return;
    if (u != 0.0f)
      g_ivray.move_pending = 1;
    else
      xmove(ex, ey);
    return;
  }

  // A point given again has no direction to shift the line by: the offset
  // line goes on from the pen as if the point had come once.
  if (u != 0.0f && ex == g_xvray.pen_x && ey == g_xvray.pen_y) return;
  // The end as given, kept exactly: the pen goes back to it afterwards.
  const float end_x = ex, end_y = ey;

  const float a = qqatan(g_xvray.pen_y - ey, ex - g_xvray.pen_x);
  const float s = std::sin(a);
  const float c = std::cos(a);
  float l = ey == g_xvray.pen_y ? std::fabs(ex - g_xvray.pen_x) : std::fabs((g_xvray.pen_y - ey) / s);
  // A direction whose sine underflowed (a rise of a few denormals) divides
  // by zero: the length is then measured directly.
  if (!std::isfinite(l))
    l = static_cast<float>(std::hypot(static_cast<double>(ex) - g_xvray.pen_x, static_cast<double>(ey) - g_xvray.pen_y));

  if (u != 0.0f) {
    ex -= s * u;
    ey -= c * u;
    g_xvray.pen_x -= s * u;
    g_xvray.pen_y -= c * u;
    if (g_ivray.move_pending == 1) {
      xmove(g_xvray.pen_x, g_xvray.pen_y);
      g_ivray.move_pending = 0;
    } else {
      emit(g_xvray.pen_x, g_xvray.pen_y);
    }
    if (g_ivray.dash_count == 1) {
      xdraw(ex, ey);
    } else {
      walk_in_box(c, s, l, ex, ey);
    }
  } else {
    walk_in_box(c, s, l, ex, ey);
  }
  g_xvray.pen_x = end_x;
  g_xvray.pen_y = end_y;
}

void connqq_run(const float *x, const float *y, int n) {
  if (n <= 0) return;
  if (g_ivray.dash_count != 1 || g_xvray.thk_offset != 0.0f) {
    for (int i = 0; i < n; ++i) connqq(x[i], y[i]);
    return;
  }
  // The solid branch of connqq for every point: the pen ends on the last.
  const float ox = static_cast<float>(g_ivray.origin_x);
  const float oy = static_cast<float>(g_ivray.origin_y);
  xdraw_run(x, y, n, ox, oy);
  g_xvray.pen_x = x[n - 1] + ox;
  g_xvray.pen_y = y[n - 1] + oy;
}

int connqq_room(float **x, float **y) {
  if (g_ivray.dash_count != 1 || g_xvray.thk_offset != 0.0f) return 0;
  return xdraw_room(x, y);
}

void connqq_fill(const float *x, const float *y, int n) {
  if (n <= 0) return;
  // The pen ends on the last point, set after the buffer has taken the
  // points, as connqq_run does.
  xdraw_fill(n);
  g_xvray.pen_x = x[n - 1];
  g_xvray.pen_y = y[n - 1];
}
