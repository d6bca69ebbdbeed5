// The TIFF reader: the parser on the bytes in memory, then wtiff loading the
// same bytes from a file into the raster device, inside a TIFF window.
#include <cstddef>
#include <cstdint>

#include "devices/image_reader.h"
#include "devices/tiff.h"
#include "fuzz_support.h"
#include "velkor.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  velfuzz::open_raster();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  ImageReader in(data, size);
  TiffImage t;
  tiff_parse(in, t);
  velfuzz::write_input("in.tif", data, size);
  // The first byte, when there is one, moves the picture and its window.
  const int shift = size > 0 ? data[0] : 0;
  tiforg(shift % 7 * 40, shift / 7 % 5 * 40);
  if (shift & 1) tifwin(shift % 13, shift % 11, 1 + shift % 300, 1 + shift % 200);
  wtiff("in.tif");
  return 0;
}
