// Reading the outline files: blocks of big-endian integers, the line form
// drawn with the map pen and the polygon form handed on polygon by
// polygon. Every file is untrusted: counts and codes only steer the
// reading, nothing is allocated from them, and a file that ends before its
// end code gives warning 101 after what was read before.
#include "plot/map_data.h"

#include <cmath>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "plot/map.h"
#include "velkor.h"

namespace {

constexpr int kBlock = 20;  // values read at a time
constexpr int32_t kEnd = -9000;
constexpr int32_t kDraw = -2000;
constexpr int32_t kMove = -3000;
constexpr int32_t kIgnored = -1000;

// The values of an outline file, one at a time.
class ValueStream {
 public:
  explicit ValueStream(FILE *f) : file_(f) {}
  // false at the end of the readable data.
  bool next(int32_t &v) {
    if (pos_ == kBlock) {
      if (qqgmap(buf_, kBlock, file_) != 0) return false;
      pos_ = 0;
    }
    v = buf_[pos_++];
    return true;
  }

 private:
  FILE *file_;
  int32_t buf_[kBlock] = {};
  int pos_ = kBlock;
};

// A file that ended before its end code.
void read_error() {
  qqserr("read error");
  warnin(101);
}

float lon_of(int32_t v) { return static_cast<float>(v) / 1000.0f - 180.0f; }
float lat_of(int32_t v) { return static_cast<float>(v) / 1000.0f - 90.0f; }

}  // namespace

int qqgmap(int32_t *buf, int count, FILE *file) {
  if (!buf || !file || count <= 0) return 1;
  const size_t got = std::fread(buf, sizeof(int32_t), static_cast<size_t>(count), file);
  if (got != static_cast<size_t>(count)) return 1;
  if (g_ivray.little_endian == 1) swapi4(reinterpret_cast<int *>(buf), count);
  return 0;
}

std::vector<MapCopy> map_copies() {
  const VelXvray &v = g_xvray;
  std::vector<float> shifts;
  std::vector<int> mirrors;
  const bool cyl = map_cylindrical(map_projection());
  if (cyl && v.ax_x_lo < -180.1f) shifts.push_back(-360.0f);
  if (cyl && v.ax_x_hi > 180.1f) shifts.push_back(360.0f);
  if (v.ax_x_lo <= 179.9f && v.ax_x_hi >= -179.9f) shifts.push_back(0.0f);
  if (cyl && v.ax_y_lo < -90.1f) mirrors.push_back(1);
  if (cyl && v.ax_y_hi > 90.1f) mirrors.push_back(2);
  if (v.ax_y_lo <= 89.9f && v.ax_y_hi >= -89.9f) mirrors.push_back(0);
  std::vector<MapCopy> out;
  for (float s : shifts)
    for (int m : mirrors) out.push_back({s, m});
  return out;
}

float map_copy_lat(const MapCopy &c, float lat) {
  if (c.mirror == 1) return -180.0f - lat;
  if (c.mirror == 2) return 180.0f - lat;
  return lat;
}

int mapdta_copy(int n, const MapCopy &c) {
  FILE *f = sopnfl(n);
  if (!f) return 0;
  ValueStream in(f);
  bool draw = false;  // the pen mode starts as move
  int have = 0;       // values of the pending pair
  int32_t pair[2] = {0, 0};
  bool started = false;
  float last_lon = 0.0f;

  // Draws or moves to the pending pair. A draw across more than half the
  // globe is the date line, not a coast: the pen lifts there.
  const auto emit = [&]() {
    const float lon = lon_of(pair[0]) + c.shift;
    const float lat = map_copy_lat(c, lat_of(pair[1]));
    if (draw && started && std::fabs(lon - last_lon) <= 180.0f)
      pjdraw(lon, lat);
    else
      movemp(lon, lat);
    started = true;
    last_lon = lon;
    have = 0;
  };

  int32_t v = 0;
  bool ended = false;
  while (in.next(v)) {
    if (have == 2) {
      if (v >= -1) {
        emit();
        pair[have++] = v;
        continue;
      }
      if (v == kDraw) draw = true;
      if (v == kMove) draw = false;
      emit();
      if (v == kEnd) {
        ended = true;
        break;
      }
      continue;
    }
    if (v >= -1) {
      pair[have++] = v;
      continue;
    }
    if (v == kEnd) {
      ended = true;
      break;
    }
    // A code without a complete pair: its mode counts, a lone value is lost.
    if (v == kDraw) draw = true;
    if (v == kMove) draw = false;
    have = 0;
  }
  std::fclose(f);
  if (!ended) read_error();
  return 1;
}

int map_polygons(int n, const MapPolygonVisitor &visit) {
  FILE *f = sopnfl(n);
  if (!f) return 0;
  ValueStream in(f);
  std::vector<float> lon, lat;
  lon.reserve(kMapPolyCap);
  lat.reserve(kMapPolyCap);
  int number = 0;
  int have = 0;
  int32_t pair[2] = {0, 0};
  bool over = false;  // a polygon had more points than the buffer holds

  const auto take = [&]() {
    if (lon.size() < static_cast<size_t>(kMapPolyCap)) {
      lon.push_back(lon_of(pair[0]));
      lat.push_back(lat_of(pair[1]));
    } else {
      over = true;
    }
    have = 0;
  };
  const auto finish = [&]() -> bool {
    bool go_on = true;
    if (!lon.empty()) go_on = visit(number, lon, lat);
    lon.clear();
    lat.clear();
    return go_on;
  };

  int32_t v = 0;
  bool ended = false, stopped = false;
  while (in.next(v)) {
    if (v >= 0) {
      if (have == 2) take();
      pair[have++] = v;
      continue;
    }
    if (v == kIgnored) continue;
    // A code ends the polygon; the lone value before it numbers the next.
    int next = 0;
    if (have == 2) take();
    if (have == 1) next = pair[0] / 1000;
    have = 0;
    if (!finish()) {
      stopped = true;
      break;
    }
    number = next;
    if (v == kEnd) {
      ended = true;
      break;
    }
  }
  if (!ended && !stopped) {
    // What was read of the last polygon is kept.
    if (have == 2) take();
    finish();
  }
  std::fclose(f);
  if (over) {
    qqserr("polygon too large");
    warnin(101);
  }
  if (!ended && !stopped) read_error();
  return 1;
}

bool map_area_point(float lon, float lat, float &xp, float &yp) {
  double x, y;
  if (map_azimuthal(map_projection())) {
    double a, c;
    azipxy(lon, lat, a, c);
    if (!std::isfinite(a) || !std::isfinite(c)) return false;
    const double r = g_xvray.map_sph_rad;
    if (c > r) c = r;
    azipos(a, c, x, y);
  } else {
    map_point(lon, lat, x, y);
  }
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  xp = static_cast<float>(x);
  yp = static_cast<float>(y);
  return true;
}
