// Shielding regions: the user routines that define, switch and remove the
// regions lines must leave free, and the frames drawn around them.
#include "draw/shield_regions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/frame.h"
#include "draw/pen.h"
#include "draw/shapes.h"
#include "draw/shield_engine.h"
#include "velkor.h"

namespace {

constexpr int kMaxRadius = 10000;
constexpr int kMaxVertices = 2000;
constexpr double kTwoPi = 6.283185307179586;

int owner_of(int header) { return header / 10 % 10; }

// A page coordinate: the plot value with the origin added.
float page_x(long long nx) { return static_cast<float>(nx + g_ivray.origin_x); }
float page_y(long long ny) { return static_cast<float>(ny + g_ivray.origin_y); }

// An angle in degrees as the table keeps it: radians in 0..2 pi, times 1000.
float angle_word(float deg) { return qqang2(qqang1(deg)) * 1000.0f; }

// Frames are drawn only around the program's own regions.
bool framed() { return g_ivray.frame_thick != 0 && g_ivray.auto_shield == kOwnUser; }

// The thickness steps of a frame: 0, 1, ... outwards, 0, -1, ... inwards.
int frame_steps() { return g_ivray.frame_thick < 0 ? -g_ivray.frame_thick : g_ivray.frame_thick; }
int frame_step(int i) { return g_ivray.frame_thick < 0 ? -i : i; }

// What can be seen: the page and the clipping window.
struct Box {
  double x1, y1, x2, y2;
};
Box visible_box() {
  const VelIvray &iv = g_ivray;
  return {std::fmin(0.0, iv.clip_x1), std::fmin(0.0, iv.clip_y1), std::fmax(iv.page_w + 1.0, iv.clip_x2),
          std::fmax(iv.page_h + 1.0, iv.clip_y2)};
}

// The largest distance from the page point (cx, cy) to what can be seen,
// widened by the reach of a wide line.
double farthest_visible(double cx, double cy) {
  const Box b = visible_box();
  const double dx = std::fmax(std::fabs(b.x1 - cx), std::fabs(b.x2 - cx));
  const double dy = std::fmax(std::fabs(b.y1 - cy), std::fabs(b.y2 - cy));
  return std::hypot(dx, dy) + 2.0 + std::fabs(static_cast<double>(g_ivray.line_width));
}

// Circles or ellipses around the centre, grown by each thickness step; a
// step whose semi-axis an int cannot hold lies beyond every page. Inward
// steps end where a semi-axis would fall below 1. An unshaded outline
// keeps at least cos(pi / 5) of its smaller semi-axis from the centre (it
// has five edges or more), so once that lies beyond everything that can be
// seen, it and every larger one leave nothing on the page: a thickness of
// 2^31 is drawn as the rings that can be seen. Inward, the rings shrink
// into view: those still beyond it are skipped, the ones after them drawn.
void ellipse_frames(int nx, int ny, int na, int nb, float angle) {
  const double reach = g_ivray.pat_type == 0
                           ? farthest_visible(static_cast<double>(nx) + g_ivray.origin_x,
                                              static_cast<double>(ny) + g_ivray.origin_y) / 0.8
                           : HUGE_VAL;
  const bool inward = g_ivray.frame_thick < 0;
  const double smaller = std::min(na, nb);
  int i = inward && smaller > reach ? static_cast<int>(std::floor(smaller - reach)) : 0;
  qqbl09(1);
  for (; i < frame_steps(); ++i) {
    const long long a = static_cast<long long>(na) + frame_step(i), b = static_cast<long long>(nb) + frame_step(i);
    if (a < 1 || b < 1 || a > INT_MAX || b > INT_MAX) break;
    if (static_cast<double>(std::min(a, b)) > reach) {
      if (inward) continue;
      break;
    }
    elpsln(nx, ny, static_cast<int>(a), static_cast<int>(b), 0.0f, 360.0f, angle, 0, 0);
  }
  qqbl09(2);
}

int store_circle(int nx, int ny, int nr) {
  if (framed()) ellipse_frames(nx, ny, nr, nr, 0.0f);
  const float v[3] = {page_x(nx), page_y(ny), static_cast<float>(nr)};
  return qqbl07(kShCircle, v, nullptr, 3);
}

// One thickness step l of a pie's frame: an arc, widened so that the
// straight sides keep the step's distance, closed through the apex. A
// radius an int cannot hold lies beyond every page.
void pie_step(int nx, int ny, int nr, float alpha, float beta, double a1, double a2, long long l) {
  const long long r = nr + l;
  if (r < 1 || r > INT_MAX) return;
  const double xc = page_x(nx), yc = page_y(ny);
  const double m = static_cast<double>(l) / nr;  // radians
  const float md = static_cast<float>(m * 180.0 / 3.141592653589793);
  elpsln(nx, ny, static_cast<int>(r), static_cast<int>(r), alpha - md, beta + md, 0.0f, 0, 0);
  const double rd = static_cast<double>(r);
  const double p1x = xc + rd * std::cos(a1 - m), p1y = yc - rd * std::sin(a1 - m);
  const double p2x = xc + rd * std::cos(a2 + m), p2y = yc - rd * std::sin(a2 + m);
  double ax = (p1x + p2x) / 2.0, ay = (p1y + p2y) / 2.0;
  // Sides in one direction, or in opposite directions (a half disc), have
  // no apex of their own: the midpoint closes the frame.
  const double turn = std::fabs(std::remainder(a2 - a1, kTwoPi / 2.0));
  if (!(turn < 0.001)) {
    double sx, sy;
    if (qqcut1(p1x, p1y, p2x, p2y, a1, a2, sx, sy) != 0) ax = sx, ay = sy;
  }
  xdraw(static_cast<float>(ax), static_cast<float>(ay));
  xdraw(static_cast<float>(p1x), static_cast<float>(p1y));
}

// The pie's frame, step by step. Inward steps end at a radius below 1.
// Outward, without shading, only the steps that can be seen are drawn: an
// arc keeps 0.8 of its radius r from the centre, so past r = reach / 0.8
// only the straight sides can meet the page. They lie on lines at r |sin m|
// from the centre (through the apex) or on the chord at r |cos(h + m)|
// (through the midpoint, h half the pie's angle), which come near the
// centre only while m = l / nr is near the multiples of pi shifted by a
// phase: the steps in those windows are drawn, the others leave nothing.
void pie_frames(int nx, int ny, int nr, float alpha, float beta, double a1, double a2) {
  const long long steps = frame_steps();
  const auto step = [&](long long l) { pie_step(nx, ny, nr, alpha, beta, a1, a2, l); };
  qqbl09(1);
  if (g_ivray.frame_thick < 0) {
    for (long long i = 0; i < steps && nr - i >= 1; ++i) step(-i);
  } else if (g_ivray.pat_type != 0) {
    for (long long i = 0; i < steps; ++i) step(i);
  } else {
    const double pi = kTwoPi / 2.0;
    const double reach = farthest_visible(static_cast<double>(page_x(nx)), static_cast<double>(page_y(ny))) * 1.01 + 2.0;
    const long long near = std::min(steps - 1, static_cast<long long>(std::ceil(reach / 0.8)) - nr);
    for (long long l = 0; l <= near; ++l) step(l);
    const long long first = std::max(near + 1, 0LL), last = steps - 1;
    if (first <= last) {
      double sx, sy;
      const double turn = std::fabs(std::remainder(a2 - a1, pi));
      const bool apex = !(turn < 0.001) && qqcut1(0.0, 0.0, 1.0, 0.0, a1, a2, sx, sy) != 0;
      const double h = (a2 - a1) / 2.0;
      // A side within 0.001 of vertical is drawn as the vertical line
      // through its end (qqcut1), r |cos(a + m)| from the centre: its zero
      // lies up to 0.001 radians from that of the true side.
      const bool up1 = apex && std::fabs(std::cos(a1)) <= 0.001, up2 = apex && std::fabs(std::cos(a2)) <= 0.001;
      // The distance of the sides from the centre, with room for the
      // rounding of far points to floats.
      const auto near_centre = [&](long long l) {
        const double r = static_cast<double>(nr + l), m = static_cast<double>(l) / nr;
        double d = r * (apex ? std::fabs(std::sin(m)) : std::fabs(std::cos(h + m)));
        if (up1) d = std::fmin(d, r * std::fabs(std::cos(a1 - m)));
        if (up2) d = std::fmin(d, r * std::fabs(std::cos(a2 + m)));
        return d <= reach + 1e-6 * r;
      };
      const double base = nr * (apex ? 0.0 : pi / 2.0 - h);
      const double period = pi * nr;
      const double shift = up1 || up2 ? 0.0011 * nr + 1.0 : 0.0;
      // Windows may overlap (small radii): each step is tried once. Within
      // a window |sin| <= s needs |m - centre| <= asin(s) <= s pi / 2.
      long long next = first;
      for (double k = std::floor((first - period - base) / period);; k += 1.0) {
        const double centre = base + k * period;
        if (centre - period / 2.0 - shift > static_cast<double>(last)) break;
        const double rmin = nr + std::fmax(static_cast<double>(first), centre - period / 2.0 - shift);
        const double half = period / 2.0 * std::fmin(1.0, (reach + 1.0) / rmin + 1e-6) + 1e-6 + shift;
        const long long lo = std::max(next, static_cast<long long>(std::ceil(centre - half)));
        const long long hi = std::min(last, static_cast<long long>(std::floor(centre + half)));
        for (long long l = lo; l <= hi; ++l)
          if (near_centre(l)) step(l);
        next = std::max(next, hi + 1);
      }
    }
  }
  qqbl09(2);
}

bool owned_by(int header, int owner) { return owner_of(header) == owner; }

}  // namespace

// ---- the forms without a level check ----
//
// Every routine that changes the table flushes the pen first, so that lines
// already drawn keep their course; a refused call changes nothing and leaves
// the line being drawn whole (only the ellipse flushes before its check).

int qqslrec(int nx, int ny, int nw, int nh) {
  if (nw <= 0 || nh <= 0) {
    warni1(2, std::min(nw, nh));
    return 0;
  }
  qqstrk();
  if (framed()) {
    qqbl09(1);
    dframe(nx, ny, nw, nh, g_ivray.frame_thick, 0.0f);
    qqbl09(2);
  }
  const float v[4] = {page_x(nx), page_y(ny), page_x(static_cast<long long>(nx) + nw - 1),
                      page_y(static_cast<long long>(ny) + nh - 1)};
  return qqbl07(kShRect, v, nullptr, 4);
}

int qqslrct(int nx, int ny, int nw, int nh, float angle) {
  if (nw < 1 || nh < 1) {
    warni1(2, std::min(nw, nh));
    return 0;
  }
  qqstrk();
  if (std::fabs(angle) < 0.001f) return qqslrec(nx, ny, nw, nh);
  if (framed()) {
    qqbl09(1);
    dframe(nx, ny, nw, nh, g_ivray.frame_thick, angle);
    qqbl09(2);
  }
  const float v[5] = {page_x(nx), page_y(ny), page_x(static_cast<long long>(nx) + nw - 1),
                      page_y(static_cast<long long>(ny) + nh - 1), angle_word(angle)};
  return qqbl07(kShTurned, v, nullptr, 5);
}

int qqslpie(int nx, int ny, int nr, float alpha, float beta) {
  if (jqqval(nr, 1, kMaxRadius) != 0) return 0;
  qqstrk();
  // A full turn is a circle.
  if (std::fabs(static_cast<double>(beta) - alpha) >= 360.0 - g_xvray.eps)
    return store_circle(nx, ny, nr);
  const double a1 = qqang2(qqang1(alpha));
  double a2 = qqang2(qqang1(beta));
  if (a2 < a1) a2 += 2.0 * g_xvray.pi;
  if (framed()) pie_frames(nx, ny, nr, alpha, beta, a1, a2);
  const float v[5] = {page_x(nx), page_y(ny), static_cast<float>(nr),
                      static_cast<float>(a1 * 1000.0), static_cast<float>(a2 * 1000.0)};
  return qqbl07(kShPie, v, nullptr, 5);
}

void qqslres(int n) {
  if (n <= 0) {
    warni1(2, n);
    return;
  }
  qqstrk();
  // The last n program regions in table order are the newest.
  const int users = g_ivray.shield_count2;
  int seen = 0;
  qqshrmv([&](int header, int) {
    if (!owned_by(header, kOwnUser)) return false;
    return ++seen > users - n;
  });
}

void qqshown(int owner, int mode) {
  qqstrk();
  if (owner < 1 || owner > 5) return;
  auto mine = [owner](int header, int) { return owned_by(header, owner); };
  switch (mode) {
    case 1: g_control.shld_auto[owner - 1] = 1; break;
    case 2: g_control.shld_auto[owner - 1] = 0; break;
    case 3: qqshvis(mine, 0); break;
    case 4: qqshvis(mine, 1); break;
    case 5: qqshrmv(mine); break;
    case 6:
      g_control.shld_auto[owner - 1] = 0;
      qqshrmv(mine);
      break;
    default: break;
  }
}

// ---- geometry of the frames ----

int qqcut1(double x1, double y1, double x2, double y2, double a1, double a2, double &xs,
           double &ys) {
  if (std::fabs(a1 - a2) < 0.001) return 0;
  const double c1 = std::cos(a1), c2 = std::cos(a2);
  const bool v1 = std::fabs(c1) <= 0.001, v2 = std::fabs(c2) <= 0.001;
  if (v1 && v2) return 0;
  // Angles run counter-clockwise on the page, whose Y grows downwards.
  const double m1 = v1 ? 0.0 : -std::sin(a1) / c1;
  const double m2 = v2 ? 0.0 : -std::sin(a2) / c2;
  if (v1) {
    xs = x1;
    ys = y2 + (xs - x2) * m2;
    return 1;
  }
  if (v2) {
    xs = x2;
    ys = y1 + (xs - x1) * m1;
    return 1;
  }
  if (m1 == m2) return 0;
  xs = (y2 - y1 + m1 * x1 - m2 * x2) / (m1 - m2);
  ys = y1 + (xs - x1) * m1;
  return 1;
}

namespace {

// Vertex i of the outline at distance d to the left of a polygon's edges.
void offset_vertex(const float *x, const float *y, int n, int i, double d, double &fx, double &fy) {
  const int p = i == 0 ? n - 1 : i - 1, q = i == n - 1 ? 0 : i + 1;
  const double tin = std::atan2(static_cast<double>(y[p]) - y[i], static_cast<double>(x[i]) - x[p]);
  const double tout = std::atan2(static_cast<double>(y[i]) - y[q], static_cast<double>(x[q]) - x[i]);
  // Offsets to the left of each edge as seen on the page.
  const double ix = -d * std::sin(tin), iy = -d * std::cos(tin);
  const double ox = -d * std::sin(tout), oy = -d * std::cos(tout);
  const double turn = std::remainder(tout - tin, kTwoPi);
  fx = x[i] + ix, fy = y[i] + iy;
  if (std::fabs(std::fabs(turn) - kTwoPi / 2.0) < 0.001) {
    fx = x[i], fy = y[i];
  } else if (!(std::fabs(turn) < 0.001)) {
    const double ax[2] = {x[p] + ix, x[i] + ix}, ay[2] = {y[p] + iy, y[i] + iy};
    const double bx[2] = {x[i] + ox, x[q] + ox}, by[2] = {y[i] + oy, y[q] + oy};
    double sx, sy;
    if (qqcut2(ax, ay, bx, by, sx, sy) != 0) fx = sx, fy = sy;
  }
}

// The distance beyond which no outline of the polygon can be seen, or
// HUGE_VAL. Each outline vertex moves on a straight line, V + d w, as the
// distance d grows, so a point of the edge between two of them lies at
// least d q - |V - c| from the middle c of what can be seen, where q is the
// distance of the segment w_i w_j from 0. An edge whose q is 0 (a vertex
// turning back on itself keeps its place) may be seen at every distance.
double last_seen_offset(const float *x, const float *y, int n) {
  const Box b = visible_box();
  const double cx = (b.x1 + b.x2) / 2.0, cy = (b.y1 + b.y2) / 2.0;
  const double reach = std::hypot(b.x2 - cx, b.y2 - cy) + 2.0 + std::fabs(static_cast<double>(g_ivray.line_width));
  // The direction w of vertex i, worked out as the edges are walked: the
  // routine needs no memory beyond that of its caller.
  struct Dir {
    double x, y;
  };
  const auto dir = [&](int i) {
    double fx, fy;
    offset_vertex(x, y, n, i, 1.0, fx, fy);
    return Dir{fx - x[i], fy - y[i]};
  };
  const Dir first = dir(0);
  Dir wa = first;
  double last = 0.0;
  for (int i = 0; i < n; ++i) {
    const int a = i, c = i == n - 1 ? 0 : i + 1;
    const Dir wc = c == 0 ? first : dir(c);
    const double ux = wc.x - wa.x, uy = wc.y - wa.y;
    const double len2 = ux * ux + uy * uy;
    const double t = len2 > 0.0 ? std::clamp(-(wa.x * ux + wa.y * uy) / len2, 0.0, 1.0) : 0.0;
    const double q = std::hypot(wa.x + t * ux, wa.y + t * uy);
    if (!(q > 1e-6)) return HUGE_VAL;
    const double far = std::fmax(std::hypot(x[a] - cx, y[a] - cy), std::hypot(x[c] - cx, y[c] - cy));
    last = std::fmax(last, (reach + far) / q);
    wa = wc;
  }
  return last * 1.01 + 2.0;
}

}  // namespace

void qqbl08(const float *x, const float *y, int n, float d) {
  if (n < 2) return;
  double fx0 = 0.0, fy0 = 0.0;
  for (int i = 0; i < n; ++i) {
    double fx, fy;
    offset_vertex(x, y, n, i, d, fx, fy);
    if (i == 0) {
      fx0 = fx, fy0 = fy;
      xmove(static_cast<float>(fx), static_cast<float>(fy));
    } else {
      xdraw(static_cast<float>(fx), static_cast<float>(fy));
    }
  }
  xdraw(static_cast<float>(fx0), static_cast<float>(fy0));
}

// ---- user routines ----

extern "C" {

void shlrec(int nx, int ny, int nw, int nh) {
  if (jqqlev(1, 3, "shlrec") != 0) return;
  qqslrec(nx, ny, nw, nh);
}

void shlrct(int nx, int ny, int nw, int nh, float angle) {
  if (jqqlev(1, 3, "shlrct") != 0) return;
  qqslrct(nx, ny, nw, nh, angle);
}

void shlcir(int nx, int ny, int nr) {
  if (jqqlev(1, 3, "shlcir") != 0) return;
  if (jqqval(nr, 1, kMaxRadius) != 0) return;
  qqstrk();
  store_circle(nx, ny, nr);
}

void shlell(int nx, int ny, int na, int nb, float angle) {
  if (jqqlev(1, 3, "shlell") != 0) return;
  qqstrk();
  if (na <= 0 || nb <= 0) {
    warni1(2, std::min(na, nb));
    return;
  }
  if (framed()) ellipse_frames(nx, ny, na, nb, angle);
  const float v[5] = {page_x(nx), page_y(ny), static_cast<float>(na), static_cast<float>(nb),
                      angle_word(angle)};
  qqbl07(kShEllipse, v, nullptr, 5);
}

void shlpie(int nx, int ny, int nr, float alpha, float beta) {
  if (jqqlev(1, 3, "shlpie") != 0) return;
  qqslpie(nx, ny, nr, alpha, beta);
}

void shlpol(const int *nxray, const int *nyray, int n) {
  if (jqqlev(1, 3, "shlpol") != 0) return;
  if (!nxray || !nyray) {
    warnin(2);
    return;
  }
  if (jqqval(n, 3, kMaxVertices) != 0) return;
  std::vector<float> x, y;
  std::vector<int> kept;
  try {
    x.reserve(static_cast<size_t>(n));
    y.reserve(static_cast<size_t>(n));
    kept.reserve(static_cast<size_t>(n));
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }
  // The distinct vertices: none equal to its predecessor, the last not
  // equal to the first.
  for (int i = 0; i < n; ++i) {
    if (!x.empty() && nxray[i] == nxray[kept.back()] && nyray[i] == nyray[kept.back()]) continue;
    kept.push_back(i);
    x.push_back(page_x(nxray[i]));
    y.push_back(page_y(nyray[i]));
  }
  while (kept.size() > 1 && nxray[kept.back()] == nxray[kept.front()] &&
         nyray[kept.back()] == nyray[kept.front()]) {
    kept.pop_back();
    x.pop_back();
    y.pop_back();
  }
  const int m = static_cast<int>(x.size());
  if (m < 3) {
    warni1(30, m);
    return;
  }
  qqstrk();
  if (framed()) {
    // In an axis plane of a 3-D box the frame is projected like any line.
    // Otherwise the outlines beyond what can be seen are left out: a
    // thickness of 2^31 is no reason to wait.
    const int plane = g_ivray.grf3d_2d;
    const double last = plane == 1 ? HUGE_VAL : last_seen_offset(x.data(), y.data(), m);
    qqbl09(1);
    g_ivray.grf3d_2d = plane;
    for (int i = 0; i < frame_steps() && i <= last; ++i)
      qqbl08(x.data(), y.data(), m, static_cast<float>(frame_step(i)));
    qqbl09(2);
  }
  for (int i = 0; i < m; ++i) qqprjpt(x[i], y[i]);
  qqbl07(kShPolygon, x.data(), y.data(), m);
}

void shield(const char *cobj, const char *cmode) {
  chkini("shield");
  const int owner = jqqind("MESS+SYMB+BARS+PIE +LEGE", 5, cobj);
  if (owner == 0) return;
  const int mode = jqqind("ON  +OFF +VIS +NOVI+DELE+RESE", 6, cmode);
  if (mode == 0) return;
  qqshown(owner, mode);
}

void shlvis(int id, const char *copt) {
  chkini("shlvis");
  const int k = jqqind("ON  +OFF ", 2, copt);
  if (k == 0) return;
  qqstrk();
  qqshvis([id](int, int rid) { return id == 0 || rid == id; }, k == 2 ? 1 : 0);
}

void shldel(int id) {
  chkini("shldel");
  if (id < 0) {
    warni1(2, id);
    return;
  }
  qqstrk();
  if (id == 0)
    qqshrmv([](int header, int) { return owned_by(header, kOwnUser); });
  else
    qqshrmv([id](int, int rid) { return rid == id; });
}

void shlres(int n) {
  chkini("shlres");
  qqslres(n);
}

int shlind(void) {
  chkini("shlind");
  return g_ivray.shield_count;
}

}  // extern "C"
