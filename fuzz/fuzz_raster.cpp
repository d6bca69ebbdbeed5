// The raster file reader ("!Bitmap" files) of the raster device: the
// header on the bytes in memory, then wimage loading them from a file.
#include <cstddef>
#include <cstdint>

#include "devices/image_file.h"
#include "devices/image_reader.h"
#include "fuzz_support.h"
#include "velkor.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  velfuzz::open_raster();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  ImageReader in(data, size);
  BitmapHeader h;
  if (bitmap_read_header(in, h)) bitmap_layout_ok(h, in.left());
  velfuzz::write_input("in.img", data, size);
  wimage("in.img");
  return 0;
}
