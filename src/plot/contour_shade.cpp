// Shaded contours: the regions between contour levels filled in the
// colours of the colour scale, by cells (each grid cell, or the parts a
// level line cuts it into, in the colour of its band) or by polygons (each
// closed contour line filled in the colour of its level).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/checks.h"
#include "output/dispatch.h"
#include "core/records.h"
#include "draw/area.h"
#include "plot/axis.h"
#include "plot/colour.h"
#include "plot/contour.h"
#include "plot/map.h"
#include "plot/map_shade.h"
#include "velkor.h"

namespace {

// Sub-cells per axis of a cell are bounded, so that a cell reaching far
// beyond the page cannot keep the loop busy for ever.
constexpr long long kMaxSubCells = 10000;

// A plot point and the user point it comes from.
struct Pt {
  float x, y;
  float ux, uy;
};

// A cell corner or centre: user position and value.
struct Node {
  float x, y, z;
};

// The levels and the colours of their bands.
struct Bands {
  const float *zlev;
  int nlev;
  std::vector<int> colour;  // colour of class k >= 1 at k - 1
};

// The class of a value: 0 at or below the first level, nlev above the
// last, else k with zlev[k-1] < v <= zlev[k]. The levels are increasing.
int value_class(const Bands &b, float v) {
  return static_cast<int>(std::lower_bound(b.zlev, b.zlev + b.nlev, v) - b.zlev);
}

Pt plot_point(float x, float y) {
  Pt p;
  pos2pt(x, y, &p.x, &p.y);
  p.ux = x;
  p.uy = y;
  return p;
}

// A box edge in whole plot units, rounded outwards: down for the lower
// edge, up for the upper one, saturated. Rounded to the nearest unit, a box
// could start up to half a unit beyond the edge of the cut cell beside it,
// whose polygon keeps its fractional corners, and leave a row or column of
// pixels between the two fills empty.
int box_edge(float v, bool upper) {
  const double r = upper ? std::ceil(static_cast<double>(v)) : std::floor(static_cast<double>(v));
  return static_cast<int>(std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Fills a polygon of plot points in a colour. On an azimuthal map a
// polygon that reaches behind the globe is cut to its visible side: the
// projection would put the hidden part onto the front.
void fill(const std::vector<Pt> &poly, int colour) {
  if (map_azimuthal(map_projection()) &&
      std::any_of(poly.begin(), poly.end(), [](const Pt &p) { return map_behind_globe(p.ux, p.uy); })) {
    std::vector<float> lon, lat;
    for (const Pt &p : poly) {
      lon.push_back(p.ux);
      lat.push_back(p.uy);
    }
    qqcolr(colour);
    map_cap_fill(lon, lat);
    return;
  }
  std::vector<float> x, y;
  for (const Pt &p : poly) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    x.push_back(p.x);
    y.push_back(p.y);
  }
  qqcolr(colour);
  dareaf(x.data(), y.data(), static_cast<int>(x.size()));
}

// The rectangle between two user points in a colour.
void qqcnt0(float x1, float y1, float x2, float y2, int colour) {
  if (map_projection() >= 10) {
    // Projected maps bend the rectangle: a polygon of its corners.
    fill({plot_point(x1, y1), plot_point(x2, y1), plot_point(x2, y2), plot_point(x1, y2)},
         colour);
    return;
  }
  const Pt a = plot_point(x1, y1), b = plot_point(x2, y2);
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return;
  dbox(box_edge(std::min(a.x, b.x), false), box_edge(std::min(a.y, b.y), false),
       box_edge(std::max(a.x, b.x), true), box_edge(std::max(a.y, b.y), true), colour);
}

// The crossing of the level on the segment from a to b, in plot units.
Pt qqgpkt(const Node &a, const Node &b, float level) {
  const double m = b.z == a.z ? 1.0 : (static_cast<double>(b.z) - level) / (static_cast<double>(b.z) - a.z);
  return plot_point(static_cast<float>(b.x - m * (static_cast<double>(b.x) - a.x)),
                    static_cast<float>(b.y - m * (static_cast<double>(b.y) - a.y)));
}

// A cell cut once by the level zlev[c]: q[0] in class c, q[1] in class
// c + 1 after the turn; the part at or below the level in the colour of
// class c (none for class 0), the part above in that of class c + 1.
void qqcnt3(const Node (&q)[4], int c, const Bands &b) {
  const float level = b.zlev[c];
  const Node ctr{(q[0].x + q[1].x + q[2].x + q[3].x) / 4.0f, (q[0].y + q[1].y + q[2].y + q[3].y) / 4.0f,
                 (q[0].z + q[1].z + q[2].z + q[3].z) / 4.0f};
  const auto X = [&](const Node &s, const Node &t) { return qqgpkt(s, t, level); };
  const Pt Q0 = plot_point(q[0].x, q[0].y), Q1 = plot_point(q[1].x, q[1].y);
  const Pt Q2 = plot_point(q[2].x, q[2].y), Q3 = plot_point(q[3].x, q[3].y);
  const Pt X01 = X(q[0], q[1]);
  const bool up_c = ctr.z > level, up2 = q[2].z > level, up3 = q[3].z > level;
  std::vector<std::vector<Pt>> lower, upper;
  if (up_c) {
    const Pt X0C = X(q[0], ctr);
    if (up2 && up3) {
      const Pt X03 = X(q[0], q[3]);
      lower = {{Q0, X01, X0C, X03}};
      upper = {{Q1, X01, X0C, X03, Q3, Q2}};
    } else if (!up2 && up3) {
      const Pt X03 = X(q[0], q[3]), X23 = X(q[2], q[3]), X2C = X(q[2], ctr), X12 = X(q[1], q[2]);
      lower = {{Q0, X01, X0C, X03}, {Q2, X23, X2C, X12}};
      upper = {{Q1, X01, X0C, X03, Q3, X23, X2C, X12}};
    } else if (up2 && !up3) {
      const Pt X3C = X(q[3], ctr), X32 = X(q[3], q[2]);
      lower = {{Q0, X01, X0C, X3C, X32, Q3}};
      upper = {{Q1, X01, X0C, X3C, X32, Q2}};
    } else {
      const Pt X3C = X(q[3], ctr), X12 = X(q[1], q[2]);
      lower = {{Q0, X01, X0C, X3C, X12, Q2, Q3}};
      upper = {{Q1, X01, X0C, X3C, X12}};
    }
  } else {
    const Pt X1C = X(q[1], ctr);
    if (!up2 && !up3) {
      const Pt X12 = X(q[1], q[2]);
      lower = {{Q0, X01, X1C, X12, Q2, Q3}};
      upper = {{Q1, X01, X1C, X12}};
    } else if (!up2 && up3) {
      const Pt X12 = X(q[1], q[2]), X23 = X(q[2], q[3]), X3C = X(q[3], ctr), X03 = X(q[0], q[3]);
      lower = {{Q0, X01, X1C, X12, Q2, X23, X3C, X03}};
      upper = {{Q1, X01, X1C, X12}, {Q3, X23, X3C, X03}};
    } else if (up2 && !up3) {
      const Pt X2C = X(q[2], ctr), X23 = X(q[2], q[3]);
      lower = {{Q0, X01, X1C, X2C, X23, Q3}};
      upper = {{Q1, X01, X1C, X2C, X23, Q2}};
    } else {
      const Pt X2C = X(q[2], ctr), X30 = X(q[3], q[0]);
      lower = {{Q0, X01, X1C, X2C, X30}};
      upper = {{Q1, X01, X1C, X2C, X30, Q3, Q2}};
    }
  }
  if (c != 0)
    for (const auto &p : lower) fill(p, b.colour[static_cast<std::size_t>(c - 1)]);
  for (const auto &p : upper) fill(p, b.colour[static_cast<std::size_t>(c)]);
}

// A cell whose corner classes differ by one: turned so that its first
// corner has the smaller class and its second the greater, then cut.
void qqcnt1(const Node (&q)[4], const int (&cls)[4], const Bands &b) {
  for (int r = 0; r < 4; ++r) {
    if (cls[r] < cls[(r + 1) % 4]) {
      const Node t[4] = {q[r], q[(r + 1) % 4], q[(r + 2) % 4], q[(r + 3) % 4]};
      qqcnt3(t, cls[r], b);
      return;
    }
  }
}

// The sub-cells from..to-1 of the n along one axis whose boxes can reach
// the clipping window lo..hi (plot units, without the origin) along that
// axis. edge(k) is the plot coordinate of the boundary before sub-cell k,
// which on an axis system without projection depends on that axis alone
// and is monotonic in k (on a logarithmic axis for positive values); the
// box of sub-cell k, rounded outwards as qqcnt0 rounds it, reaches the
// window when it neither ends below lo nor starts above hi.
// Boxes that cannot reach it would be clipped away whole, so leaving them
// out changes nothing drawn, and a cell reaching far beyond the page costs
// only what it shows.
struct Span {
  long long from, to;
};
template <class Edge>
Span reaching(long long n, const Edge &edge, double lo, double hi) {
  const float first = edge(0), last = edge(n);
  if (!std::isfinite(first) || !std::isfinite(last)) return {0, n};
  const bool rising = first <= last;
  const auto below = [&](long long k) {
    return std::ceil(static_cast<double>(std::max(edge(k), edge(k + 1)))) < lo;
  };
  const auto above = [&](long long k) {
    return std::floor(static_cast<double>(std::min(edge(k), edge(k + 1)))) > hi;
  };
  // The first k for which out(k) is false, when out holds for a prefix.
  const auto prefix_end = [n](const auto &out) {
    long long a = 0, b = n;
    while (a < b) {
      const long long m = a + (b - a) / 2;
      if (out(m)) a = m + 1;
      else b = m;
    }
    return a;
  };
  // Rising boxes lie below the window first and above it last; falling
  // ones the other way round.
  if (rising) return {prefix_end(below), prefix_end([&](long long k) { return !above(k); })};
  return {prefix_end(above), prefix_end([&](long long k) { return !below(k); })};
}

// A cell whose corner classes differ by more than one: sub-cells of about
// 5 by 5 plot units, each in the colour of its bilinear value.
void qqcnt2(const Node (&q)[4], const Bands &b) {
  const long long w = std::llabs(static_cast<long long>(nxposn(q[1].x)) - nxposn(q[0].x));
  const long long h = std::llabs(static_cast<long long>(nyposn(q[3].y)) - nyposn(q[0].y));
  const long long nsx = std::clamp(w / 5, 1LL, kMaxSubCells);
  const long long nsy = std::clamp(h / 5, 1LL, kMaxSubCells);
  const double dx = (static_cast<double>(q[1].x) - q[0].x) / nsx;
  const double dy = (static_cast<double>(q[3].y) - q[0].y) / nsy;
  Span xs{0, nsx}, ys{0, nsy};
  const VelIvray &iv = g_ivray;
  // On a logarithmic axis the edges are monotonic where both ends of the
  // cell are positive (values at or below 0 have a place of their own).
  if (map_projection() == 0 && (iv.axis_scale_x == 0 || (q[0].x > 0.0f && q[1].x > 0.0f))) {
    xs = reaching(
        nsx, [&](long long a) { return plot_point(static_cast<float>(q[0].x + a * dx), q[0].y).x; },
        static_cast<double>(iv.clip_x1) - iv.origin_x, static_cast<double>(iv.clip_x2) - iv.origin_x);
  }
  if (map_projection() == 0 && (iv.axis_scale_y == 0 || (q[0].y > 0.0f && q[3].y > 0.0f))) {
    ys = reaching(
        nsy, [&](long long k) { return plot_point(q[0].x, static_cast<float>(q[0].y + k * dy)).y; },
        static_cast<double>(iv.clip_y1) - iv.origin_y, static_cast<double>(iv.clip_y2) - iv.origin_y);
  }
  for (long long a = xs.from; a < xs.to; ++a) {
    const double s = (a + 0.5) / nsx;
    for (long long k = ys.from; k < ys.to; ++k) {
      const double r = (k + 0.5) / nsy;
      const double v = (1 - s) * (1 - r) * q[0].z + s * (1 - r) * q[1].z + s * r * q[2].z +
                       (1 - s) * r * q[3].z;
      const int c = value_class(b, static_cast<float>(v));
      if (c == 0) continue;
      qqcnt0(static_cast<float>(q[0].x + a * dx), static_cast<float>(q[0].y + k * dy),
             static_cast<float>(q[0].x + (a + 1) * dx), static_cast<float>(q[0].y + (k + 1) * dy),
             b.colour[static_cast<std::size_t>(c - 1)]);
    }
  }
}

void cell_method(const ContourGrid &g, const Bands &b) {
  const std::size_t ny = static_cast<std::size_t>(g.ny);
  for (int i = 0; i < g.nx - 1; ++i) {
    for (int j = 0; j < g.ny - 1; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * ny + static_cast<std::size_t>(j);
      const Node q[4] = {{g.x[i], g.y[j], g.z[k]},
                         {g.x[i + 1], g.y[j], g.z[k + ny]},
                         {g.x[i + 1], g.y[j + 1], g.z[k + ny + 1]},
                         {g.x[i], g.y[j + 1], g.z[k + 1]}};
      // A cell with a value that is no number, or a position without a
      // place, stays empty; an infinite value has its class as any other.
      bool usable = true;
      for (const Node &n : q) usable = usable && std::isfinite(n.x) && std::isfinite(n.y) && !std::isnan(n.z);
      if (!usable) continue;
      int cls[4];
      for (int c = 0; c < 4; ++c) cls[c] = value_class(b, q[c].z);
      const int lo = std::min({cls[0], cls[1], cls[2], cls[3]});
      const int hi = std::max({cls[0], cls[1], cls[2], cls[3]});
      if (lo == hi) {
        if (lo != 0) qqcnt0(q[0].x, q[0].y, q[2].x, q[2].y, b.colour[static_cast<std::size_t>(lo - 1)]);
      } else if (hi == lo + 1) {
        qqcnt1(q, cls, b);
      } else {
        qqcnt2(q, b);
      }
    }
  }
}

void polygon_method(const ContourGrid &grid, const float *zlev, int nlev) {
  VelIvray &iv = g_ivray;
  iv.con_collect = 1;
  iv.con_work_state = -1;
  for (int k = 0; k < nlev; ++k) {
    qqcolr(nzposn(zlev[k]));
    ContourGrid g = grid;
    g.level = zlev[k];
    contour_trace(g, contour_pen_sink);
    contu4(0.0f, 0.0f, kPenEnd);
  }
  iv.con_collect = 0;
  contour_collect_release();
}

}  // namespace

extern "C" void conshd(const float *x, int nx, const float *y, int ny, const float *z,
                       const float *zlev, int nlev) {
  if (jqqlev(2, 3, "conshd") != 0) return;
  VelIvray &iv = g_ivray;
  // Shading needs a level and a grid of one point at least; a grid one
  // point wide has no cell and shades nothing.
  if (!x || !y || !z || !zlev) {
    warnin(2);
    return;
  }
  if (nlev < 1) {
    warni1(2, nlev);
    return;
  }
  if (nx < 1 || ny < 1) {
    warni1(2, std::min(nx, ny));
    return;
  }
  const bool poly = iv.shd_cont_mode == 1;
  const long long points = static_cast<long long>(nx) * ny;
  if (poly && points > kContourMaxPoints) {
    warni1(30, points > INT_MAX ? INT_MAX : static_cast<int>(points));
    return;
  }
  if (jqqlgx(x, nx, 1) + jqqlgx(y, ny, 2) != 0) return;

  if (iv.zscale_set == 1) {
    setzpa(g_xvray.zsc_min, g_xvray.zsc_max);
  } else {
    float lo = zlev[0], hi = zlev[0];
    for (int k = 1; k < nlev; ++k) {
      lo = std::fmin(lo, zlev[k]);
      hi = std::fmax(hi, zlev[k]);
    }
    // The scale's limits are axis units, exponents on a logarithmic Z
    // axis, while the levels are values. Levels at or below 0 have no
    // place on such a scale: it runs from the smallest positive level.
    if (iv.axis_scale_z != 0 && hi > 0.0f) {
      float positive = hi;
      for (int k = 0; k < nlev; ++k)
        if (zlev[k] > 0.0f) positive = std::fmin(positive, zlev[k]);
      lo = std::log10(positive);
      hi = std::log10(hi);
    }
    setzpa(lo, hi);
  }
  if (!poly) {
    for (int k = 1; k < nlev; ++k) {
      if (!(zlev[k] > zlev[k - 1])) {
        qqserr("Levels must be in increasing order");
        warnin(101);
        return;
      }
    }
  }

  const int saved_colour = iv.cur_color;
  const SavedPattern saved_pattern = save_pattern();
  qqshdp(16);
  sclpax(0);
  const ContourGrid grid{x, nx, y, ny, z, 0.0f};
  try {
    if (poly) {
      polygon_method(grid, zlev, nlev);
    } else {
      Bands b{zlev, nlev, {}};
      b.colour.reserve(static_cast<std::size_t>(nlev));
      for (int k = 0; k < nlev; ++k) b.colour.push_back(nzposn(zlev[k]));
      cell_method(grid, b);
    }
  } catch (const std::bad_alloc &) {
    iv.con_collect = 0;
    contour_collect_release();
    warnin(53);
  }
  sclpax(1);
  qqcolr(saved_colour);
  restore_pattern(saved_pattern);
  qqsrout("conshd");
}
