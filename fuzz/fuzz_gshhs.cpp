// The GSHHS shoreline reader, through world on a cylindrical and on an
// azimuthal map.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "velkor.h"

namespace {

void map_and_world(const char *projection) {
  projct(projection);
  grafmp(-180.f, 180.f, -180.f, 90.f, -90.f, 90.f, -90.f, 30.f);
  world();
  endgrf();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  velfuzz::open_raster();
  mapbas("GSHL");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  velfuzz::write_input("map/gshhs_l.b", data, size);
  map_and_world(size > 0 && (data[0] & 1) ? "ORTH" : "CYLI");
  return 0;
}
