// TIFF files of the picture: the writer behind rtiff (uncompressed,
// little-endian, 8-bit palette, one row per strip) and the reader behind
// wtiff, which accepts such files and nothing it cannot read exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "devices/image_file.h"

class ImageReader;

// Largest width or height of a TIFF image the library writes or reads.
constexpr uint32_t kTiffMaxSide = 65535;

// What the reader needs of a TIFF file, every field validated against the
// file's size.
struct TiffImage {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t rows_per_strip = 0;
  std::vector<uint32_t> strip_offsets;  // one per strip
  uint16_t colour_map[768] = {};        // 256 red, 256 green, 256 blue
};

// Everything of a w x h file before its rows: header, directory, strip
// offsets and byte counts, and the colour map of the current table.
std::vector<unsigned char> tiff_header(uint32_t w, uint32_t h);

// Writes the picture of the run to the named file (rtiff without its level
// check; velfin uses it for the TIFF device, with its chosen name). Returns
// 0 when the file was written completely, else 1 after the warning.
int tiff_write(const char *file, const ChosenName *chosen = nullptr);

// Reads and validates the image file directory: byte order "II", version
// 42, one directory with width and height up to kTiffMaxSide, 8 bits per
// sample, one sample per pixel, no compression, palette, a 768-value colour
// map and strips that lie inside the file. False when any of it fails.
bool tiff_parse(ImageReader &in, TiffImage &t);
