// The map data files of the installation: the line form drawn on a map and
// the polygon form read polygon by polygon.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "plot/map_data.h"
#include "velkor.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  velfuzz::open_raster();
  grafmp(-180.f, 180.f, -180.f, 90.f, -90.f, 90.f, -90.f, 30.f);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  velfuzz::write_input("map/bdta1.dat", data, size);
  mapdta_copy(1, MapCopy{0.0f, 0});
  mapdta_copy(1, MapCopy{360.0f, 2});
  long points = 0;
  map_polygons(1, [&](int, const std::vector<float> &lon, const std::vector<float> &) {
    points += static_cast<long>(lon.size());
    return points < 100000;
  });
  return 0;
}
