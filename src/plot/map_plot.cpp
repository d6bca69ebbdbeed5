// Map plots: coastlines and borders from the outline files (map), world
// outlines from the library's own files or from the shoreline files
// (world), and the continents as areas (shdmap, shdeur share the reading).
#include <cmath>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "plot/axis.h"
#include "plot/map.h"
#include "plot/map_data.h"
#include "plot/map_shade.h"
#include "velkor.h"

namespace {

// Files of a single area of map(): its coastline, then its borders.
struct AreaFiles {
  int coast, border;
};
// ASIA AUST EURO NORT SOUT AFRI ANTA. Asia's borders are kept with the
// others in file 15; file 2 holds European countries as polygons, which the
// line reader cannot draw.
constexpr AreaFiles kAreaFiles[7] = {{3, 15}, {4, 10}, {5, 11}, {6, 12},
                                     {7, 14}, {8, 13}, {9, 0}};

void draw_file(int n) {
  for (const MapCopy &c : map_copies())
    if (mapdta_copy(n, c) == 0) break;
}

// Shoreline file records: eight 32-bit words and two 16-bit words of head.
constexpr int kHeadWords = 8;
constexpr int kHeadBytes = kHeadWords * 4 + 4;
constexpr int kPointChunk = 4096;  // points read at a time
constexpr int32_t kMicro = 1000000;

int32_t be32(const unsigned char *p) {
  return static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 24) |
                              (static_cast<uint32_t>(p[1]) << 16) |
                              (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]));
}

// A record head the reader can trust: a count that is no negative number,
// and a box on the globe. A file in the wrong byte order fails here.
bool sane_head(const int32_t h[kHeadWords]) {
  const int32_t n = h[1], west = h[3], east = h[4], south = h[5], north = h[6];
  return n >= 0 && h[2] >= 0 && h[2] <= 255 && west >= -360 * kMicro && west <= 360 * kMicro &&
         east >= -360 * kMicro && east <= 720 * kMicro && south >= -90 * kMicro &&
         south <= 90 * kMicro && north >= -90 * kMicro && north <= 90 * kMicro;
}

bool sane_point(int32_t lon, int32_t lat) {
  return lon >= -360 * kMicro && lon <= 720 * kMicro && lat >= -90 * kMicro && lat <= 90 * kMicro;
}

void gshhs_error() {
  qqserr("read error");
  warnin(101);
}

// The shoreline file of base b (1 to 4). On an azimuthal map points beyond
// the visible radius lift the pen, so the far side is not folded onto the
// near one.
void world_gshhs(int base) {
  FILE *f = sopnfl(20 + base);
  if (!f) return;
  const int level = g_ivray.map_level;
  std::vector<unsigned char> chunk(static_cast<size_t>(kPointChunk) * 8);
  unsigned char head[kHeadBytes];
  for (;;) {
    const size_t got = std::fread(head, 1, kHeadBytes, f);
    if (got == 0) break;  // the end of the file between records
    if (got != static_cast<size_t>(kHeadBytes)) {
      gshhs_error();
      break;
    }
    int32_t h[kHeadWords];
    for (int k = 0; k < kHeadWords; ++k) h[k] = be32(head + 4 * k);
    if (!sane_head(h)) {
      gshhs_error();
      break;
    }
    const bool shown = level == 0 || level == h[2];
    // Points are read in chunks; the count only says when the record ends.
    int64_t left = h[1];
    bool pen_down = false;
    double prev_lon = 0.0;
    bool bad = false;
    while (left > 0) {
      const int64_t want = left < kPointChunk ? left : kPointChunk;
      const size_t bytes = static_cast<size_t>(want) * 8;
      if (std::fread(chunk.data(), 1, bytes, f) != bytes) {
        bad = true;
        break;
      }
      left -= want;
      if (!shown) continue;
      for (int64_t i = 0; i < want; ++i) {
        const int32_t ilon = be32(chunk.data() + 8 * i), ilat = be32(chunk.data() + 8 * i + 4);
        if (!sane_point(ilon, ilat)) {
          bad = true;
          break;
        }
        double lon = ilon * 1.0e-6;
        if (lon > 180.0) lon -= 360.0;
        const double lat = ilat * 1.0e-6;
        if (map_hidden(lon, lat)) {
          pen_down = false;
          continue;
        }
        float xp, yp;
        pos2pt(static_cast<float>(lon), static_cast<float>(lat), &xp, &yp);
        if (!std::isfinite(xp) || !std::isfinite(yp)) {
          pen_down = false;
          continue;
        }
        if (pen_down && std::fabs(lon - prev_lon) <= 15.0) {
          connqq(xp, yp);
        } else {
          strtqq(xp, yp);
          pen_down = true;
        }
        prev_lon = lon;
      }
      if (bad) break;
    }
    if (bad) {
      gshhs_error();
      break;
    }
  }
  std::fclose(f);
}

}  // namespace

void mapdta(int n) { mapdta_copy(n, MapCopy{0.0f, 0}); }

void map(const char *area, const char *kind) {
  if (jqqlev(2, 3, "map") != 0) return;
  if (!area || !kind) {
    warnin(2);
    return;
  }
  const int a = jqqind("ALL +ASIA+AUST+EURO+NORT+SOUT+AFRI+ANTA", 8, area);
  if (a == 0) return;
  const int k = jqqind("COAS+POLI+ALL ", 3, kind);
  if (k == 0) return;
  const bool coast = k != 2, borders = k != 1;
  sclpax(0);
  if (a == 1) {
    if (coast)
      for (int n = 3; n <= 9; ++n) draw_file(n);
    if (borders)
      for (int n = 10; n <= 15; ++n) draw_file(n);
  } else {
    const AreaFiles &f = kAreaFiles[a - 2];
    if (coast) draw_file(f.coast);
    // Asia's borders only when borders alone are asked for.
    if (borders && f.border != 0 && (a != 2 || k == 2)) draw_file(f.border);
  }
  sclpax(1);
}

void world() {
  if (jqqlev(2, 3, "world") != 0) return;
  VelIvray &iv = g_ivray;
  if (iv.map_base == 0) {
    // The continents of file 1, outlined and not filled.
    const int outline = iv.area_outline, pattern = iv.pat_type;
    iv.area_outline = 1;
    iv.pat_type = 0;
    map_continents(0);
    iv.area_outline = outline;
    iv.pat_type = pattern;
    return;
  }
  sclpax(0);
  if (iv.map_base >= 1 && iv.map_base <= 4) world_gshhs(iv.map_base);
  sclpax(1);
}
