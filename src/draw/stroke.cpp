// The thick-line stroker: lines wider than one plot unit are drawn as nested
// outlines 1.5 plot units apart around the centre line, with caps and joins.
// The geometry is computed in double, so that steep and nearly parallel
// segments give no spikes at their joins.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/records.h"
#include "draw/clip.h"
#include "draw/pen.h"
#include "draw/shield_engine.h"
#include "output/dispatch.h"

namespace {

// The stroker's own constants: pi as the outline geometry takes it.
constexpr double kPi = 3.1415927;
constexpr double kTwoPi = 6.28319;
// The widest line linwid accepts; a wider field value is taken as this.
constexpr int kMaxWidth = 32000;
// Points closer than this in both coordinates make a segment of zero length,
// which has no direction and is skipped.
constexpr double kZeroLength = 1e-6;

struct Pt {
  double x, y;
};

// A polyline of the buffer's size, held without allocation.
constexpr int kMaxPoints = 100;
struct Polyline {
  std::array<Pt, kMaxPoints> pt;
  int n = 0;
  const Pt &operator[](int i) const { return pt[static_cast<size_t>(i)]; }
  void push(const Pt &p) {
    if (n < kMaxPoints) pt[static_cast<size_t>(n++)] = p;
  }
};

bool same_point(const Pt &p, const Pt &q) {
  return std::fabs(q.x - p.x) <= kZeroLength && std::fabs(q.y - p.y) <= kZeroLength;
}

// Left-hand offset of a direction: P - d * (sin a, cos a) lies d to the left
// of travel as seen on the page.
struct Dir {
  double a, s, c;
};

Dir direction(const Pt &p, const Pt &q) {
  const double a = qqatand(p.y - q.y, q.x - p.x);
  return {a, std::sin(a), std::cos(a)};
}

Pt offset(const Pt &p, const Dir &dir, double d) { return {p.x - d * dir.s, p.y - d * dir.c}; }

// p moved by e along the direction of travel.
Pt extend(const Pt &p, const Dir &dir, double e) { return {p.x + e * dir.c, p.y - e * dir.s}; }

// The outline pen: moves go straight to the device and only when the point
// lies inside the clipping area; every edge goes through the clipper.
struct Outline {
  float x = 0.0f, y = 0.0f;

  void move(const Pt &p) {
    x = static_cast<float>(p.x);
    y = static_cast<float>(p.y);
    if (jqqclp(x, y) == 0) xjdraw(x, y, 3);
  }
  void draw(const Pt &p) {
    const float nx = static_cast<float>(p.x);
    const float ny = static_cast<float>(p.y);
    clip2d(x, y, nx, ny);
    x = nx;
    y = ny;
  }
  void cap(const Pt &centre, double r, double angle) {
    qqlcap(static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(r),
           static_cast<float>(angle), x, y);
  }
};

struct Style {
  int width;
  int cap;   // 0 NONE, 1 ROUN, 2 LONG
  int join;  // 0 SHAR, 1 ROUN, 2 TRUN
  double miter_limit;
};

// One offset segment: the line of Qj -> Qj+1 shifted to the left by d.
struct Edge {
  Pt from, to;
  Dir dir;
};

Edge offset_edge(const Pt &p, const Pt &q, double d) {
  const Dir dir = direction(p, q);
  return {offset(p, dir, d), offset(q, dir, d), dir};
}

// The join at vertex v between the current offset edge and the next one.
// Returns true for a miter, with its point in m; false for a bevel (draw to
// cur.to, then to next.from).
bool miter_point(const Pt &v, const Edge &cur, const Edge &next, double d, const Style &st,
                 Pt &m) {
  if (st.join != 0) return false;
  double t = kPi - cur.dir.a + next.dir.a;
  if (t < 0.0)
    t += kTwoPi;
  else if (t > kTwoPi)
    t -= kTwoPi;
  const double h = t <= kPi ? t / 2.0 : kPi - t / 2.0;
  // A reversal gives h 0 (up to rounding of the constants): ratio 1.
  const double ratio = std::fabs(h) < 1e-9 ? 1.0 : 1.0 / std::sin(std::fabs(h));
  if (!(ratio <= st.miter_limit)) return false;
  const double xa[2] = {cur.from.x, cur.to.x}, ya[2] = {cur.from.y, cur.to.y};
  const double xb[2] = {next.from.x, next.to.x}, yb[2] = {next.from.y, next.to.y};
  if (qqcut2(xa, ya, xb, yb, m.x, m.y) == 0) {
    m = next.from;  // parallel
    return true;
  }
  // The miter point lies d * ratio from the vertex. Lines that are nearly
  // one line meet anywhere within rounding; such a point is no miter.
  const double reach = d * ratio * 1.01 + 0.01;
  if (!(std::hypot(m.x - v.x, m.y - v.y) <= reach)) m = next.from;
  return true;
}

// The joins at the inner vertices q[1] .. q[n-2], walking on from the offset
// edge cur of q[0] -> q[1]; returns the offset edge of the last segment.
Edge inner_joins(const Polyline &q, Edge cur, double d, const Style &st, Outline &pen) {
  for (int j = 1; j + 1 < q.n; ++j) {
    const Edge next = offset_edge(q[j], q[j + 1], d);
    Pt m;
    if (miter_point(q[j], cur, next, d, st, m)) {
      pen.draw(m);
    } else {
      pen.draw(cur.to);
      pen.draw(next.from);
    }
    cur = next;
  }
  return cur;
}

// One side of an open polyline, walking q[0] .. q[n-1] and offsetting to the
// left. The forward side starts with a move, the backward one with a draw.
// Returns the side's first corner.
Pt open_side(const Polyline &q, double d, double e, const Style &st, bool forward,
             Outline &pen) {
  const Edge start = offset_edge(q[0], q[1], d);
  const Pt first = extend(start.from, start.dir, -e);
  if (forward)
    pen.move(first);
  else
    pen.draw(first);
  const Edge last = inner_joins(q, start, d, st, pen);
  pen.draw(extend(last.to, last.dir, e));
  if (st.cap == 1) pen.cap(q[q.n - 1], d, last.dir.a);
  return first;
}

// One side of a closed polyline: its own loop, starting at the join of the
// closing segment q[n-2] -> q[0] with q[0] -> q[1].
void closed_side(const Polyline &q, double d, const Style &st, Outline &pen) {
  const int n = q.n;
  // The closing segment; when its ends coincide, the last segment stands
  // in for it.
  const Edge cur = same_point(q[n - 2], q[0]) ? offset_edge(q[n - 2], q[n - 1], d)
                                               : offset_edge(q[n - 2], q[0], d);
  const Edge next = offset_edge(q[0], q[1], d);
  Pt corner;
  if (miter_point(q[0], cur, next, d, st, corner)) {
    pen.move(corner);
  } else {
    corner = cur.to;
    pen.move(corner);
    pen.draw(next.from);
  }
  inner_joins(q, next, d, st, pen);
  pen.draw(corner);
}

// A two-point line: a rectangle around it, with round caps as fans.
void two_point_pass(const Pt &p0, const Pt &p1, double d, double e, const Style &st,
                    Outline &pen) {
  const Dir dir = direction(p0, p1);
  const Pt c1 = offset(extend(p0, dir, -e), dir, d);
  const Pt c2 = offset(extend(p1, dir, e), dir, d);
  const Pt c3 = offset(extend(p1, dir, e), dir, -d);
  const Pt c4 = offset(extend(p0, dir, -e), dir, -d);
  pen.move(c1);
  pen.draw(c2);
  if (st.cap == 1) pen.cap(p1, d, dir.a);
  pen.draw(c3);
  pen.draw(c4);
  if (st.cap == 1) {
    // The start cap faces back along the line. A dot has no line to face
    // back along, so its start cap is the end cap turned by half a turn.
    const double back = same_point(p0, p1) ? dir.a + kPi : qqatand(p1.y - p0.y, p0.x - p1.x);
    pen.cap(p0, d, back);
  }
  pen.draw(c1);
}

}  // namespace

void qqthck(const float *x, const float *y, int n) {
  if (n < 2) return;
  n = std::min(n, kMaxPoints);
  const Style st{std::min(g_ivray.line_width, kMaxWidth), g_ivray.line_cap, g_ivray.line_join,
                 g_xvray.miter_limit};
  if (st.width <= 1) return;

  // Zero-length segments have no direction: they are left out of the
  // outline, so they cannot turn it.
  Polyline p;
  p.push({x[0], y[0]});
  for (int i = 1; i < n; ++i) {
    const Pt q{x[i], y[i]};
    if (!same_point(p[p.n - 1], q)) p.push(q);
  }
  if (p.n == 1) p.push(p[0]);  // a line of zero length: a dot

  const bool closed = p.n > 2 && std::fabs(x[0] - x[n - 1]) < 0.5f &&
                      std::fabs(y[0] - y[n - 1]) < 0.5f;
  Polyline back;
  for (int i = p.n - 1; i >= 0; --i) back.push(p[i]);

  Outline pen;
  const int passes = (st.width + 1) / 3;
  for (int k = 1; k <= passes; ++k) {
    const double d = k == passes ? st.width / 2.0 : 1.5 * k;
    const double e = st.cap == 2 ? d : 0.0;
    if (p.n == 2) {
      two_point_pass(p[0], p[1], d, e, st, pen);
    } else if (closed) {
      closed_side(p, d, st, pen);
      closed_side(back, d, st, pen);
    } else {
      const Pt first = open_side(p, d, e, st, true, pen);
      open_side(back, d, e, st, false, pen);
      pen.draw(first);
    }
  }
}

void qqlcap(float cx, float cy, float r, float angle, float &px, float &py) {
  const float pi = 3.1415927f;
  const float fan = r * pi / 2.5f;
  if (!(fan >= 3.0f)) return;  // also for a radius that is not a number
  const int n = static_cast<int>(std::min(fan, 1e6f));
  const float step = pi / static_cast<float>(n + 1);
  for (int i = 1; i <= n; ++i) {
    const float theta = (pi / 2.0f + angle) - static_cast<float>(i) * step;
    const float gx = cx + r * std::cos(theta);
    const float gy = cy - r * std::sin(theta);
    clip2d(px, py, gx, gy);
    px = gx;
    py = gy;
  }
}
