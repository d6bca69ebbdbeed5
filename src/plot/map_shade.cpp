// Continents and countries as areas: the polygons of the polygon files,
// converted through the projection, outlined and shaded.
#include "plot/map_shade.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "draw/area.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "plot/axis.h"
#include "plot/map.h"
#include "plot/map_cap.h"
#include "plot/legend.h"
#include "plot/map_data.h"
#include "velkor.h"

namespace {

// European countries of file 2.
constexpr int kCountries = 32;

// The polygon buffer of one call: plot coordinates of kMapPolyCap points.
struct PolyBuffer {
  std::vector<float> x, y;
  bool allocate() {
    try {
      x.reserve(kMapPolyCap);
      y.reserve(kMapPolyCap);
    } catch (const std::bad_alloc &) {
      warnin(53);
      return false;
    }
    return true;
  }
};

// Antarctica runs round the globe; the two points that close it along the
// pole are no coast.
constexpr int kOpenPolygon = 1;
constexpr int kOpenMinPoints = 500;

void outline(const PolyBuffer &b, int number) {
  int n = static_cast<int>(b.x.size());
  bool closed = true;
  if (number == kOpenPolygon && n > kOpenMinPoints) {
    n -= 2;
    closed = false;
  }
  if (n < 1) return;
  strtqq(b.x[0], b.y[0]);
  for (int i = 1; i < n; ++i) connqq(b.x[i], b.y[i]);
  if (closed) connqq(b.x[0], b.y[0]);
}

// Converts a polygon into the buffer, through the copy c.
void convert(const std::vector<float> &lon, const std::vector<float> &lat, const MapCopy &c,
             PolyBuffer &b) {
  b.x.clear();
  b.y.clear();
  for (size_t i = 0; i < lon.size() && i < static_cast<size_t>(kMapPolyCap); ++i) {
    float xp, yp;
    if (!map_area_point(lon[i] + c.shift, map_copy_lat(c, lat[i]), xp, yp)) continue;
    b.x.push_back(xp);
    b.y.push_back(yp);
  }
}

// On a conic map the pole away from the apex is an arc, not a point. A
// polygon edge along that pole (Antarctica is closed along the south pole)
// is converted for the fill through every whole degree of longitude, so
// that it runs round the arc instead of straight across the cone.
void convert_conic_fill(const std::vector<float> &lon, const std::vector<float> &lat,
                        const MapCopy &c, PolyBuffer &b) {
  b.x.clear();
  b.y.clear();
  const float pole = g_ivray.map_half == 1 ? 90.0f : -90.0f;
  const auto add = [&](float lo, float la) {
    float xp, yp;
    if (!map_area_point(lo + c.shift, map_copy_lat(c, la), xp, yp)) return;
    b.x.push_back(xp);
    b.y.push_back(yp);
  };
  const size_t n = std::min(lon.size(), static_cast<size_t>(kMapPolyCap));
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && lat[i] == pole && lat[i - 1] == pole) {
      const double a = lon[i - 1], e = lon[i];
      const int steps = static_cast<int>(std::fmin(std::fabs(e - a), 720.0));
      for (int k = 1; k < steps; ++k)
        add(static_cast<float>(a + (e - a) * k / steps), pole);
    }
    add(lon[i], lat[i]);
  }
}

// Removes repeated points and spikes (a point whose neighbours coincide)
// from a closed ring: a ring cut at the horizon runs out to a pole and back
// along a meridian where the polygon closes along the pole, and the scan
// fill must not see such edges of no area.
void drop_spikes(PolyBuffer &b) {
  std::vector<float> x, y;
  for (size_t i = 0; i < b.x.size(); ++i) {
    if (!x.empty() && b.x[i] == x.back() && b.y[i] == y.back()) continue;
    x.push_back(b.x[i]);
    y.push_back(b.y[i]);
    // p[k-2], p[k-1], p[k] with p[k-2] == p[k]: both last points go.
    while (x.size() >= 3 && x[x.size() - 3] == x.back() && y[y.size() - 3] == y.back()) {
      x.resize(x.size() - 2);
      y.resize(y.size() - 2);
    }
  }
  // The same across the ring's start.
  while (x.size() >= 2 && x.front() == x.back() && y.front() == y.back()) {
    x.pop_back();
    y.pop_back();
  }
  while (x.size() >= 3 && x[1] == x.back() && y[1] == y.back()) {
    x.erase(x.begin());
    y.erase(y.begin());
    x.pop_back();
    y.pop_back();
  }
  b.x.swap(x);
  b.y.swap(y);
}

// Keeps a point of the horizon just inside the clipping circle of the
// globe. That circle can lie half a unit inside the projected horizon, and
// it drops a span whose ends both lie outside it: a span from rim to rim
// would be lost. The point is a plot coordinate; the circle lies on the
// page, where the plot origin has been added.
void rim_inset(float &x, float &y) {
  if (g_ivray.clip_circle != 1) return;
  constexpr double kInset = 0.05;
  const double cx = static_cast<double>(g_xvray.clip_cx) - g_ivray.origin_x;
  const double cy = static_cast<double>(g_xvray.clip_cy) - g_ivray.origin_y;
  const double limit = static_cast<double>(g_xvray.clip_r) - kInset;
  const double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
  if (!(d > limit) || !(limit > 0.0)) return;
  x = static_cast<float>(cx + dx * limit / d);
  y = static_cast<float>(cy + dy * limit / d);
}

// The plot points of a ring of the visible cap, with the horizon's kept
// inside the clipping circle, and which of them start a coast piece.
void ring_points(const CapRing &r, PolyBuffer &b, std::vector<char> *coast) {
  b.x.clear();
  b.y.clear();
  if (coast) coast->clear();
  for (size_t i = 0; i < r.lon.size(); ++i) {
    float xp, yp;
    if (!map_area_point(r.lon[i], r.lat[i], xp, yp)) continue;
    if (r.rim[i]) rim_inset(xp, yp);
    b.x.push_back(xp);
    b.y.push_back(yp);
    if (coast) coast->push_back(r.coast[i]);
  }
}

// A polygon on an azimuthal map, cut to the visible cap first (see
// plot/map_cap.h): each ring is filled, and only its coast pieces are
// outlined, not the horizon.
void cap_area(const std::vector<float> &lon, const std::vector<float> &lat, int coast_edges,
              PolyBuffer &b) {
  const VelIvray &iv = g_ivray;
  std::vector<char> coast;
  for (const CapRing &r : map_cap_clip(lon, lat, coast_edges)) {
    ring_points(r, b, &coast);
    const size_t n = b.x.size();
    if (iv.area_outline == 1) {
      bool down = false;
      for (size_t i = 0; i < n; ++i) {
        const size_t j = i + 1 == n ? 0 : i + 1;
        if (!coast[i]) {
          down = false;
          continue;
        }
        if (!down) strtqq(b.x[i], b.y[i]);
        connqq(b.x[j], b.y[j]);
        down = true;
      }
    }
    if (iv.pat_type != 0) {
      drop_spikes(b);
      dareaf(b.x.data(), b.y.data(), static_cast<int>(b.x.size()));
    }
  }
}

// The polygon as the copy c draws it, at most kMapPolyCap points.
void copy_points(const std::vector<float> &lon, const std::vector<float> &lat, const MapCopy &c,
                 std::vector<float> &clon, std::vector<float> &clat) {
  clon.clear();
  clat.clear();
  for (size_t i = 0; i < lon.size() && i < static_cast<size_t>(kMapPolyCap); ++i) {
    clon.push_back(lon[i] + c.shift);
    clat.push_back(map_copy_lat(c, lat[i]));
  }
}

}  // namespace

void map_cap_fill(const std::vector<float> &lon, const std::vector<float> &lat) {
  PolyBuffer b;
  for (const CapRing &r : map_cap_clip(lon, lat, 0)) {
    ring_points(r, b, nullptr);
    drop_spikes(b);
    dareaf(b.x.data(), b.y.data(), static_cast<int>(b.x.size()));
  }
}

void map_continents(int s) {
  PolyBuffer b;
  if (!b.allocate()) return;
  const VelIvray &iv = g_ivray;
  std::vector<float> clon, clat;
  sclpax(0);
  for (const MapCopy &c : map_copies()) {
    const bool opened = map_polygons(1, [&](int m, const std::vector<float> &lon,
                                            const std::vector<float> &lat) {
      if (s != 0 && m > s) return false;  // sorted by number: nothing more
      if (!(s == 0 || m == s || (m == 3 && s == 5))) return true;
      if (map_azimuthal(map_projection())) {
        copy_points(lon, lat, c, clon, clat);
        const int np = static_cast<int>(clon.size());
        cap_area(clon, clat, m == kOpenPolygon && np > kOpenMinPoints ? np - 3 : np, b);
        return true;
      }
      convert(lon, lat, c, b);
      if (iv.area_outline == 1) outline(b, m);
      if (iv.pat_type != 0) {
        if (map_conic(map_projection())) convert_conic_fill(lon, lat, c, b);
        dareaf(b.x.data(), b.y.data(), static_cast<int>(b.x.size()));
      }
      return true;
    });
    if (!opened) break;
  }
  sclpax(1);
}

void shdmap(const char *area) {
  if (jqqlev(2, 3, "shdmap") != 0) return;
  if (!area) {
    warnin(2);
    return;
  }
  const int k = jqqind("ALL +ANTA+AFRI+EURA+AUST+EURO+NORT+SOUT+LAKE", 9, area);
  if (k == 0) return;
  // EURA and EURO both take Europe and Asia.
  map_continents(k == 4 ? 5 : k - 1);
}

void shdeur(const int *ids, const int *patterns, const int *colours, int n) {
  if (jqqlev(2, 3, "shdeur") != 0) return;
  if (!ids || !patterns || !colours) {
    warnin(2);
    return;
  }
  if (!(n >= 1 && n <= kCountries)) warnin(2);
  const int count = n < 0 ? 0 : n > kCountries ? kCountries : n;
  VelIvray &iv = g_ivray;
  iv.leg_item_kind = 1;
  const int saved_colour = iv.cur_color, saved_pattern = g_cycles.cur_pattern;
  // The entry of each country number; the last one given counts.
  int entry[kCountries + 1];
  for (int &e : entry) e = -1;
  for (int i = 0; i < count; ++i) {
    if (!(ids[i] >= 1 && ids[i] <= kCountries))
      warni1(2, ids[i]);
    else
      entry[ids[i]] = i;
    shdpat(patterns[i]);
    setclr(colours[i]);
    slegnd(i + 1);
    qqsrout("shdeur");
  }
  PolyBuffer b;
  if (!b.allocate()) return;
  std::vector<float> clon, clat;
  sclpax(0);
  map_polygons(2, [&](int m, const std::vector<float> &lon, const std::vector<float> &lat) {
    if (!(m >= 1 && m <= kCountries) || entry[m] < 0) return true;
    const int i = entry[m];
    shdpat(patterns[i]);
    setclr(colours[i]);
    qqsrout("shdeur");
    if (map_azimuthal(map_projection())) {
      copy_points(lon, lat, MapCopy{0.0f, 0}, clon, clat);
      cap_area(clon, clat, static_cast<int>(clon.size()), b);
      return true;
    }
    convert(lon, lat, MapCopy{0.0f, 0}, b);
    const int np = static_cast<int>(b.x.size());
    if (iv.area_outline == 1) arealx(b.x.data(), b.y.data(), np);
    if (iv.pat_type != 0) dareaf(b.x.data(), b.y.data(), np);
    return true;
  });
  setclr(saved_colour);
  shdpat(saved_pattern);
  qqsrout("shdeur");
  sclpax(1);
}
