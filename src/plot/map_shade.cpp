// Continents and countries as areas: the polygons of the polygon files,
// converted through the projection, outlined and shaded.
#include "plot/map_shade.h"

#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "plot/axis.h"
#include "plot/map.h"
#include "plot/map_data.h"
#include "velkor.h"

namespace {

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

}  // namespace

void map_continents(int s) {
  PolyBuffer b;
  if (!b.allocate()) return;
  const VelIvray &iv = g_ivray;
  sclpax(0);
  for (const MapCopy &c : map_copies()) {
    const bool opened = map_polygons(1, [&](int m, const std::vector<float> &lon,
                                            const std::vector<float> &lat) {
      if (s != 0 && m > s) return false;  // sorted by number: nothing more
      if (!(s == 0 || m == s || (m == 3 && s == 5))) return true;
      convert(lon, lat, c, b);
      if (iv.area_outline == 1) outline(b, m);
      return true;
    });
    if (!opened) break;
  }
  sclpax(1);
}
