// Cutting polygons of map points to the visible cap of an azimuthal map.
//
// The work is done on the sphere, before projecting: each edge (straight in
// longitude and latitude, as the polygon files mean it) is searched for the
// points where it crosses the horizon circle, the visible runs between an
// entry and an exit are kept, and the runs are joined along the horizon by
// the arcs that lie inside the polygon. The boundary of "polygon and cap"
// is exactly the visible runs plus those arcs, so the rings fill right by
// the even-odd rule whatever the polygon's orientation.
#include "plot/map_cap.h"

#include <algorithm>
#include <cmath>

#include "core/records.h"
#include "plot/map.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kTwoPi = 2.0 * kPi;
// Sampling step along an edge in degrees: an edge that dips behind the
// horizon and comes back between two samples is missed, which at this step
// is well below what a polygon file can show.
constexpr double kSampleStep = 2.0;
constexpr int kMaxSamples = 180;
constexpr int kBisections = 40;
// Steps of the horizon arcs in radians (one degree).
constexpr double kArcStep = kRad;

struct Vec {
  double x, y, z;
};

double dot(const Vec &a, const Vec &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec unit(double lon, double lat) {
  const double l = lon * kRad, p = lat * kRad;
  return {std::cos(p) * std::cos(l), std::cos(p) * std::sin(l), std::sin(p)};
}

// The cap: centre c, an east and a north direction at the centre, and the
// cosine and sine of the visible radius.
struct Cap {
  Vec c, e, n;
  double cosr, sinr;
  double ref_lon;  // horizon points get longitudes within 180 degrees of it
};

Cap current_cap(double ref_lon) {
  const double l = g_xvray.map_pole_lon * kRad, p = g_xvray.map_pole_lat * kRad;
  // Cut where the globe's circle lies: a gnomonic globe ends at 85
  // degrees, and points nearer its horizon would land far off the page.
  const double r = map_globe_radius();
  Cap k;
  k.c = unit(g_xvray.map_pole_lon, g_xvray.map_pole_lat);
  k.e = {-std::sin(l), std::cos(l), 0.0};
  k.n = {-std::sin(p) * std::cos(l), -std::sin(p) * std::sin(l), std::cos(p)};
  k.cosr = std::cos(r);
  k.sinr = std::sin(r);
  k.ref_lon = ref_lon;
  return k;
}

// Height above the horizon's plane: visible when not negative.
double height(const Cap &k, double lon, double lat) { return dot(unit(lon, lat), k.c) - k.cosr; }
bool visible(double h) { return h >= 0.0; }

// Direction of a point seen from the centre, 0..2 pi.
double direction(const Cap &k, double lon, double lat) {
  const Vec v = unit(lon, lat);
  const double t = std::atan2(dot(v, k.n), dot(v, k.e));
  return t < 0.0 ? t + kTwoPi : t;
}

struct Point {
  double lon, lat;
};

// The horizon point in direction t.
Point horizon(const Cap &k, double t) {
  const double a = k.sinr * std::cos(t), b = k.sinr * std::sin(t);
  const Vec v = {k.cosr * k.c.x + a * k.e.x + b * k.n.x, k.cosr * k.c.y + a * k.e.y + b * k.n.y,
                 k.cosr * k.c.z + a * k.e.z + b * k.n.z};
  const double lat = std::asin(std::clamp(v.z, -1.0, 1.0)) / kRad;
  double lon = std::atan2(v.y, v.x) / kRad;
  lon = k.ref_lon + std::remainder(lon - k.ref_lon, 360.0);
  return {lon, lat};
}

// Even-odd test of a point against the polygon as a plane polygon of
// longitudes and latitudes.
bool inside(const std::vector<float> &lon, const std::vector<float> &lat, Point p) {
  bool in = false;
  const size_t n = lon.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double yi = lat[i], yj = lat[j];
    if ((yi > p.lat) == (yj > p.lat)) continue;
    const double x = lon[i] + (static_cast<double>(lon[j]) - lon[i]) * (p.lat - yi) / (yj - yi);
    if (p.lon < x) in = !in;
  }
  return in;
}

// The polygon walked edge by edge: the visible points and the horizon
// crossings in order. edge is the polygon edge the piece to the next item
// belongs to.
enum Kind { kVertex, kEntry, kExit };
struct Item {
  Point p;
  Kind kind;
  int edge;
};

void edge_crossings(const Cap &k, Point a, Point b, double ha, double hb, int edge,
                    std::vector<Item> &out) {
  const double dlon = b.lon - a.lon, dlat = b.lat - a.lat;
  const double span = std::max(std::fabs(dlon), std::fabs(dlat));
  const int samples = std::clamp(static_cast<int>(std::ceil(span / kSampleStep)), 1, kMaxSamples);
  auto at = [&](double t) { return Point{a.lon + t * dlon, a.lat + t * dlat}; };
  double h0 = ha;
  for (int s = 1; s <= samples; ++s) {
    const double t0 = static_cast<double>(s - 1) / samples, t1 = static_cast<double>(s) / samples;
    const double h1 = s == samples ? hb : height(k, at(t1).lon, at(t1).lat);
    if (visible(h0) != visible(h1)) {
      double lo = t0, hi = t1;
      for (int i = 0; i < kBisections; ++i) {
        const double mid = 0.5 * (lo + hi);
        const Point m = at(mid);
        if (visible(height(k, m.lon, m.lat)) == visible(h0))
          lo = mid;
        else
          hi = mid;
      }
      out.push_back({at(0.5 * (lo + hi)), visible(h0) ? kExit : kEntry, edge});
    }
    h0 = h1;
  }
}

// A visible run from an entry to an exit; coast[i] for the piece from
// point i to point i + 1.
struct Run {
  std::vector<Point> p;
  std::vector<char> coast;
};

void put(CapRing &r, Point p, bool coast, bool rim) {
  r.lon.push_back(static_cast<float>(p.lon));
  r.lat.push_back(static_cast<float>(p.lat));
  r.coast.push_back(coast ? 1 : 0);
  r.rim.push_back(rim ? 1 : 0);
}

// Points of the horizon strictly between directions t0 and t0 + sweep.
void put_arc(const Cap &k, double t0, double sweep, CapRing &r) {
  const int steps = static_cast<int>(std::ceil(std::fabs(sweep) / kArcStep));
  for (int i = 1; i < steps; ++i) put(r, horizon(k, t0 + sweep * i / steps), false, true);
}

CapRing whole_cap(const Cap &k) {
  CapRing r;
  put_arc(k, 0.0, kTwoPi, r);
  put(r, horizon(k, 0.0), false, true);
  return r;
}

}  // namespace

std::vector<CapRing> map_cap_clip(const std::vector<float> &lon, const std::vector<float> &lat,
                                  int coast_edges) {
  std::vector<CapRing> rings;
  const int n = static_cast<int>(std::min(lon.size(), lat.size()));
  if (n < 1) return rings;
  const auto [lo, hi] = std::minmax_element(lon.begin(), lon.begin() + n);
  const Cap k = current_cap(0.5 * (static_cast<double>(*lo) + *hi));

  std::vector<double> h(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) h[i] = height(k, lon[i], lat[i]);
  std::vector<Item> items;
  int cuts = 0;
  for (int i = 0; i < n; ++i) {
    const int j = i + 1 == n ? 0 : i + 1;
    if (visible(h[i])) items.push_back({{lon[i], lat[i]}, kVertex, i});
    const size_t before = items.size();
    edge_crossings(k, {lon[i], lat[i]}, {lon[j], lat[j]}, h[i], h[j], i, items);
    cuts += static_cast<int>(items.size() - before);
  }

  if (cuts == 0) {
    if (visible(h[0])) {  // wholly visible: the polygon as it is
      CapRing r;
      for (int i = 0; i < n; ++i) put(r, {lon[i], lat[i]}, i < coast_edges, false);
      rings.push_back(std::move(r));
    } else {
      // Wholly hidden: nothing, unless the polygon holds the whole cap.
      const double clat = std::clamp<double>(g_xvray.map_pole_lat, -89.99, 89.99);
      const Point centre = {k.ref_lon + std::remainder(g_xvray.map_pole_lon - k.ref_lon, 360.0), clat};
      if (inside(lon, lat, centre)) rings.push_back(whole_cap(k));
    }
    return rings;
  }

  // The visible runs, starting after an exit so that none is cut in two.
  const size_t m = items.size();
  size_t first = 0;
  while (items[first].kind != kExit) ++first;
  std::vector<Run> runs;
  for (size_t s = 1; s <= m; ++s) {
    const Item &it = items[(first + s) % m];
    if (it.kind == kEntry) runs.emplace_back();
    if (runs.empty()) continue;
    Run &r = runs.back();
    if (!r.p.empty()) r.coast.push_back(items[(first + s - 1) % m].edge < coast_edges);
    r.p.push_back(it.p);
  }

  // The ends of the runs around the horizon: node 2r is the entry of run
  // r, node 2r + 1 its exit.
  const int nodes = static_cast<int>(runs.size()) * 2;
  std::vector<double> dir(static_cast<size_t>(nodes));
  for (int r = 0; r < nodes / 2; ++r) {
    dir[2 * r] = direction(k, runs[r].p.front().lon, runs[r].p.front().lat);
    dir[2 * r + 1] = direction(k, runs[r].p.back().lon, runs[r].p.back().lat);
  }
  std::vector<int> order(static_cast<size_t>(nodes));
  for (int i = 0; i < nodes; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) { return dir[a] < dir[b] || (dir[a] == dir[b] && a < b); });
  auto sweep_of = [&](int j) {  // arc j runs from order[j] to order[j + 1]
    double d = dir[order[(j + 1) % nodes]] - dir[order[j]];
    if (j + 1 == nodes) d += kTwoPi;
    return d;
  };
  // Every end has one arc inside the polygon and one outside, so the arcs
  // inside are every second one; which half is decided by testing their
  // middles (by majority, against rounding at very short arcs).
  int votes = 0;
  for (int j = 0; j < nodes; ++j) {
    const double d = sweep_of(j);
    if (d <= 0.0) continue;
    const bool in = inside(lon, lat, horizon(k, dir[order[j]] + 0.5 * d));
    votes += (in == (j % 2 == 0)) ? 1 : -1;
  }
  const int phase = votes >= 0 ? 0 : 1;
  // arc[node]: the node at the other end of its arc and the signed sweep.
  std::vector<int> partner(static_cast<size_t>(nodes));
  std::vector<double> sweep(static_cast<size_t>(nodes));
  for (int j = phase; j < nodes; j += 2) {
    const int a = order[j], b = order[(j + 1) % nodes];
    partner[a] = b;
    partner[b] = a;
    sweep[a] = sweep_of(j);
    sweep[b] = -sweep_of(j);
  }

  std::vector<char> used(runs.size(), 0);
  for (size_t r0 = 0; r0 < runs.size(); ++r0) {
    if (used[r0]) continue;
    CapRing ring;
    int node = static_cast<int>(2 * r0);
    for (int guard = 0; guard <= nodes; ++guard) {
      const Run &run = runs[node / 2];
      used[node / 2] = 1;
      const int np = static_cast<int>(run.p.size());
      const bool forward = node % 2 == 0;
      for (int i = 0; i < np; ++i) {
        const int q = forward ? i : np - 1 - i;
        const bool coast = i + 1 < np && run.coast[forward ? q : q - 1];
        put(ring, run.p[q], coast, i == 0 || i + 1 == np);
      }
      const int end = forward ? node + 1 : node - 1;
      put_arc(k, dir[end], sweep[end], ring);
      node = partner[end];
      if (node == static_cast<int>(2 * r0)) break;
    }
    rings.push_back(std::move(ring));
  }
  return rings;
}
