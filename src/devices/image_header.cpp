// The 80-byte text header of the raster file and the names of pixel files.
#include <cstdio>
#include <cstring>

#include "devices/image_file.h"
#include "devices/image_reader.h"

namespace {

constexpr int kHeaderFields = 9;
constexpr size_t kNumbersStart = kBitmapIdLen;  // byte 20

int *field(BitmapHeader &h, int i) {
  int *fields[kHeaderFields] = {&h.width,          &h.height,  &h.depth,
                                &h.bytes_per_row,  &h.bits_per_pixel, &h.row_pad,
                                &h.x_offset,       &h.color_mode,     &h.pixel0};
  return fields[i];
}

}  // namespace

bool bitmap_format_header(const char *id, const BitmapHeader &h, char out[kBitmapHeaderLen]) {
  BitmapHeader copy = h;
  for (int i = 0; i < kHeaderFields; ++i) {
    const int v = *field(copy, i);
    if (v < -9999 || v > 99999) return false;
  }
  std::memset(out, ' ', kBitmapHeaderLen);
  const size_t id_len = id ? std::strlen(id) : 0;
  std::memcpy(out, id, id_len < kBitmapIdLen ? id_len : kBitmapIdLen);
  char numbers[64];
  const int n = std::snprintf(numbers, sizeof numbers, "%5d %5d %5d %5d %5d %5d %5d %5d %5d",
                              h.width, h.height, h.depth, h.bytes_per_row, h.bits_per_pixel,
                              h.row_pad, h.x_offset, h.color_mode, h.pixel0);
  if (n != 53) return false;
  std::memcpy(out + kNumbersStart, numbers, 53);
  return true;
}

bool bitmap_read_header(ImageReader &in, BitmapHeader &h) {
  char bytes[kBitmapHeaderLen];
  if (!in.read(bytes, sizeof bytes)) return false;
  if (std::memcmp(bytes, kBitmapMagic, sizeof kBitmapMagic - 1) != 0) return false;

  // Nine decimal numbers separated by blanks, then blanks to the end.
  size_t p = kNumbersStart;
  for (int i = 0; i < kHeaderFields; ++i) {
    while (p < kBitmapHeaderLen && bytes[p] == ' ') ++p;
    bool negative = false;
    if (p < kBitmapHeaderLen && bytes[p] == '-') {
      negative = true;
      ++p;
    }
    int digits = 0;
    long value = 0;
    while (p < kBitmapHeaderLen && bytes[p] >= '0' && bytes[p] <= '9') {
      if (++digits > 9) return false;
      value = value * 10 + (bytes[p] - '0');
      ++p;
    }
    if (digits == 0) return false;
    if (p < kBitmapHeaderLen && bytes[p] != ' ') return false;
    *field(h, i) = static_cast<int>(negative ? -value : value);
  }
  for (; p < kBitmapHeaderLen; ++p)
    if (bytes[p] != ' ') return false;
  return true;
}
