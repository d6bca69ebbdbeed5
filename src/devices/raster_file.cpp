// The raster file of the virtual raster device ("!Bitmap VELKOR VIRT ").
#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "devices/image_file.h"
#include "devices/image_reader.h"
#include "devices/raster.h"

namespace {

constexpr char kVirtId[] = "!Bitmap VELKOR VIRT ";

// Writes the header and the whole raster; 1 when the file cannot be
// created or a write fails.
int write_raster(const char *name) {
  int w, h;
  qqvsiz(&w, &h);
  unsigned char *data = qqvdata();
  if (!data) return 1;
  BitmapHeader hd;
  hd.width = w;
  hd.height = h;
  hd.depth = 8;
  hd.bytes_per_row = qqvrowlen();
  hd.bits_per_pixel = 8;
  hd.row_pad = 32;
  hd.x_offset = 0;
  hd.color_mode = 1;
  hd.pixel0 = 0;
  char header[kBitmapHeaderLen];
  if (!bitmap_format_header(kVirtId, hd, header)) return 1;

  // A new file only: the version rule has chosen a name that is free.
  FILE *f = create_new_file(name, true);
  if (!f) return 1;
  const size_t n = static_cast<size_t>(hd.bytes_per_row) * static_cast<size_t>(h);
  return bitmap_write(f, header, data, n) ? 0 : 1;
}

// What this device can take from a raster file: 8-bit pixels, one byte
// each, and a size that the file really holds.
bool usable(const BitmapHeader &h, const ImageReader &in) {
  if (h.depth != 8 || h.bits_per_pixel != 8 || h.x_offset != 0 || h.pixel0 > 255) return false;
  return bitmap_layout_ok(h, in.left());
}

// Pixels of an 8-bit screen in NONE mode, whose cells hold every second
// colour, back to colour indexes.
void from_none_mode(unsigned char *p, size_t n, int p0) {
  for (size_t i = 0; i < n; ++i)
    p[i] = p[i] == p0 ? 0 : static_cast<unsigned char>((2 * (p[i] - p0) - 1) & 0xFF);
}

// Reads a raster file into the picture: min(height, rows) rows of
// min(bytes per row, row length) bytes from column 0. 1 when the file
// cannot be opened, 3 when it is not a usable raster file (nothing read).
int read_raster(const char *name) {
  ImageReader in;
  if (!in.open(name)) return 1;
  BitmapHeader h;
  if (!bitmap_read_header(in, h) || !usable(h, in)) return 3;
  unsigned char *data = qqvdata();
  if (!data) return 3;
  int w, rows;
  qqvsiz(&w, &rows);
  const int rowlen = qqvrowlen();
  const int nrows = h.height < rows ? h.height : rows;
  const int used = h.bytes_per_row < rowlen ? h.bytes_per_row : rowlen;
  const uint64_t excess = static_cast<uint64_t>(h.bytes_per_row - used);
  for (int j = 0; j < nrows; ++j) {
    unsigned char *row = data + static_cast<size_t>(j) * static_cast<size_t>(rowlen);
    // The size was checked against the file; a read can fail only when
    // the file shrinks meanwhile.
    if (!in.read(row, static_cast<size_t>(used)) || !in.skip(excess)) return 3;
    if (h.color_mode == 0) from_none_mode(row, static_cast<size_t>(used), static_cast<int>(h.pixel0));
  }
  return 0;
}

}  // namespace

void qqvfil(const char *name, int *op, int *status) {
  *status = *op == 0 ? write_raster(name) : read_raster(name);
}
