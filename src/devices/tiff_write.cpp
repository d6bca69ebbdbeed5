// rtiff: the picture as an uncompressed 8-bit palette TIFF file,
// little-endian, one row per strip.
//
// Layout (W x H pixels): header (8 bytes), a directory of 11 entries at
// byte 8, the H strip offsets at byte 146, the H strip byte counts after
// them, the colour map, and the rows. Arrays that fit into the 4-byte value
// field of their entry are also stored there, as the format requires, so the
// file is valid for every height; the layout itself never changes.
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/image.h"
#include "devices/image_file.h"
#include "devices/tiff.h"
#include "velkor.h"

namespace {

constexpr uint32_t kDirOffset = 8;
constexpr uint16_t kEntries = 11;
constexpr uint32_t kArrays = kDirOffset + 2 + 12 * kEntries + 4;  // 146
constexpr uint32_t kMapBytes = 768 * 2;

enum : uint16_t { kShort = 3, kLong = 4 };

void put16(std::vector<unsigned char> &b, uint32_t v) {
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void put32(std::vector<unsigned char> &b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

void entry(std::vector<unsigned char> &b, uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
  put16(b, tag);
  put16(b, type);
  put32(b, count);
  put32(b, value);
}

}  // namespace

std::vector<unsigned char> tiff_header(uint32_t w, uint32_t h) {
  const uint32_t counts_at = kArrays + 4 * h;
  const uint32_t map_at = kArrays + 6 * h;
  const uint32_t rows_at = map_at + kMapBytes;
  std::vector<unsigned char> b;
  b.reserve(rows_at);
  b.push_back('I');
  b.push_back('I');
  put16(b, 42);
  put32(b, kDirOffset);
  put16(b, kEntries);
  entry(b, 254, kLong, 1, 0);    // NewSubfileType
  entry(b, 256, kShort, 1, w);   // ImageWidth
  entry(b, 257, kShort, 1, h);   // ImageLength
  entry(b, 258, kShort, 1, 8);   // BitsPerSample
  entry(b, 259, kShort, 1, 1);   // Compression: none
  entry(b, 262, kShort, 1, 3);   // PhotometricInterpretation: palette
  entry(b, 273, kLong, h, h == 1 ? rows_at : kArrays);                // StripOffsets
  entry(b, 277, kShort, 1, 1);   // SamplesPerPixel
  entry(b, 278, kShort, 1, 1);   // RowsPerStrip
  entry(b, 279, kShort, h, h == 1 ? w : h == 2 ? (w | (w << 16)) : counts_at);  // StripByteCounts
  entry(b, 320, kShort, 768, map_at);                                  // ColorMap
  put32(b, 0);  // no further directory
  for (uint32_t i = 0; i < h; ++i) put32(b, rows_at + i * w);
  for (uint32_t i = 0; i < h; ++i) put16(b, w);
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 256; ++i) {
      int c[3];
      gbyt03(g_cycles.color_table_rgb[i], c[0], c[1], c[2]);
      put16(b, static_cast<uint32_t>(c[k]) * 65535u / 255u);
    }
  }
  return b;
}

int tiff_write(const char *file, const ChosenName *chosen) {
  char name[kImageNameLen + 1], given[kImageNameLen + 1];
  if (!image_file_prepare(file, true, name, given, chosen ? chosen->field : kImageNameLen)) return 1;

  // The picture's size: on X11 the window's, which the image taken below has.
  int w, h;
  pixel_size(w, h);
  // Strip offsets are 32 bits: the whole file must stay below 4 GiB.
  const uint64_t total = kArrays + 6ull * static_cast<uint64_t>(h) + kMapBytes +
                         static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
  if (w < 1 || h < 1 || static_cast<uint32_t>(w) > kTiffMaxSide ||
      static_cast<uint32_t>(h) > kTiffMaxSide || total > UINT32_MAX) {
    warni1(2, w > h ? w : h);
    return 1;
  }

  std::vector<unsigned char> head, row;
  try {
    head = tiff_header(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
    row.resize(static_cast<size_t>(w));
  } catch (const std::bad_alloc &) {
    warnin(53);
    return 1;
  }

  // The file first (warning 36), then the pixels (warning 54 inside the
  // program's own bracket, 53 when an X11 image cannot be taken, which
  // leaves no file behind).
  FILE *f = image_file_create(name, given, chosen);
  if (!f) return 1;
  bool taken;
  if (pixel_access_begin(taken) != 0) {
    hand_over_file(f, name);
    take_back_file();  // closes and removes the empty file
    return 1;
  }
  bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
  for (int y = 0; ok && y < h; ++y) {
    pixel_read_rect(row.data(), 0, y, w, 1);
    ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
  }
  pixel_access_end(taken);
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    warnin(36);
    return 1;
  }
  return 0;
}

void rtiff(const char *file) {
  if (jqqlev(1, 3, "rtiff") != 0) return;
  tiff_write(file);
}
