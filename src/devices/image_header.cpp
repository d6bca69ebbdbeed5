// The 80-byte text header of the raster file and the writing of the file.
#include <climits>
#include <cstdio>
#include <cstring>

#include "devices/image_file.h"
#include "devices/image_reader.h"

namespace {

constexpr int kHeaderFields = 9;
constexpr size_t kNumbersStart = kBitmapIdLen;  // byte 20
// More digits than any number that fits the header can have.
constexpr int kMaxDigits = 18;

// The eight int fields; the pixel of colour 0 is the ninth.
int *int_field(BitmapHeader &h, int i) {
  // Listed in header order after width, so index i (0 to 7) picks the (i+1)th number; the array
  // must stay in step with the format string and the reader's loop.
  int *fields[kHeaderFields - 1] = {&h.width,         &h.height,         &h.depth,
                                    &h.bytes_per_row, &h.bits_per_pixel, &h.row_pad,
                                    &h.x_offset,      &h.color_mode};
  return fields[i];
}

}  // namespace

bool bitmap_format_header(const char *id, const BitmapHeader &h, char out[kBitmapHeaderLen]) {
  char numbers[160];
  // With the usual sizes this gives nine 5-column fields and eight blanks, 53 characters. A pixel0
  // of 16777215 widens the last field to 8 columns, giving 56.
  const int n = std::snprintf(numbers, sizeof numbers, "%5d %5d %5d %5d %5d %5d %5d %5d %5lld",
                              h.width, h.height, h.depth, h.bytes_per_row, h.bits_per_pixel,
                              h.row_pad, h.x_offset, h.color_mode,
                              static_cast<long long>(h.pixel0));
  // snprintf returns the length it would have written, so a text longer than the 60 bytes after
  // the identification is refused rather than cut.
  if (n < 0 || static_cast<size_t>(n) > kBitmapHeaderLen - kNumbersStart) return false;
  std::memset(out, ' ', kBitmapHeaderLen);
  const size_t id_len = id ? std::strlen(id) : 0;
  // An identification over 20 characters is cut to 20, and a shorter one is followed by blanks;
  // out gets no terminator.
  if (id_len) std::memcpy(out, id, id_len < kBitmapIdLen ? id_len : kBitmapIdLen);
  std::memcpy(out + kNumbersStart, numbers, static_cast<size_t>(n));
  return true;
}

bool bitmap_read_header(ImageReader &in, BitmapHeader &h) {
  char bytes[kBitmapHeaderLen];
  if (!in.read(bytes, sizeof bytes)) return false;
  // Only the seven characters of the magic are compared; the rest of the identification is not
  // checked.
  if (std::memcmp(bytes, kBitmapMagic, sizeof kBitmapMagic - 1) != 0) return false;

  // Nine decimal numbers separated by blanks, then blanks to the end.
  long long values[kHeaderFields];
  size_t p = kNumbersStart;
  for (long long &value : values) {
    while (p < kBitmapHeaderLen && bytes[p] == ' ') ++p;
    bool negative = false;
    if (p < kBitmapHeaderLen && bytes[p] == '-') {
      negative = true;
      ++p;
    }
    int digits = 0;
    value = 0;
    while (p < kBitmapHeaderLen && bytes[p] >= '0' && bytes[p] <= '9') {
      // Eighteen digits stay below 10^18, so value * 10 + digit cannot overflow a long long.
      if (++digits > kMaxDigits) return false;
      value = value * 10 + (bytes[p] - '0');
      ++p;
    }
    if (digits == 0) return false;
    // A number must end at a blank or at the header's end, so "12x" fails.
    if (p < kBitmapHeaderLen && bytes[p] != ' ') return false;
    if (negative) value = -value;
  }
  for (; p < kBitmapHeaderLen; ++p)
    if (bytes[p] != ' ') return false;

  // Every range is checked before anything is stored, so a refused header leaves h untouched.
  for (int i = 0; i < kHeaderFields - 1; ++i)
    if (!(values[i] >= INT_MIN && values[i] <= INT_MAX)) return false;
  for (int i = 0; i < kHeaderFields - 1; ++i) *int_field(h, i) = static_cast<int>(values[i]);
  h.pixel0 = values[kHeaderFields - 1];
  return true;
}

bool bitmap_layout_ok(const BitmapHeader &h, uint64_t bytes_left) {
  if (h.width < 1 || h.height < 1 || h.depth < 1 || h.bits_per_pixel < 1) return false;
  if (!(h.row_pad == 8 || h.row_pad == 16 || h.row_pad == 32) || h.x_offset < 0) return false;
  if (h.color_mode < 0 || h.color_mode > 2 || h.pixel0 < 0) return false;
  // Example: x_offset 0, width 100 and 8 bits per pixel give 800 bits, so bytes_per_row must be at
  // least 100. The operands stay below 2^32 and 2^31, so the product fits in 64 bits.
  const uint64_t row_bits =
      (static_cast<uint64_t>(h.x_offset) + static_cast<uint64_t>(h.width)) *
      static_cast<uint64_t>(h.bits_per_pixel);
  if (h.bytes_per_row < 0 || static_cast<uint64_t>(h.bytes_per_row) < (row_bits + 7) / 8)
    return false;
  // Both factors are below 2^31, so the product cannot overflow.
  const uint64_t bytes = static_cast<uint64_t>(h.bytes_per_row) * static_cast<uint64_t>(h.height);
  return bytes <= bytes_left;
}

bool bitmap_write(FILE *f, const char header[kBitmapHeaderLen], const void *data, size_t n) {
  bool ok = std::fwrite(header, 1, kBitmapHeaderLen, f) == kBitmapHeaderLen;
  ok = ok && std::fwrite(data, 1, n, f) == n;
  // fclose runs even after a failed write, so f is closed on every path.
  return (std::fclose(f) == 0) && ok;
}
