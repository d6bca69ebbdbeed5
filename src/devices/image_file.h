// The library's raster file ("!Bitmap" file) and its 80-byte text header,
// shared by the virtual raster device and the X11 window driver, and the
// user-level routines rimage and wimage.
//
// Header bytes 0-19 hold the identification, bytes 20-72 nine numbers, each
// "%5d", separated by one blank, bytes 73-79 blanks; the pixel data follow,
// height x (bytes per row) bytes, top row first.
#pragma once

#include <cstddef>

class ImageReader;

constexpr size_t kBitmapHeaderLen = 80;
constexpr size_t kBitmapIdLen = 20;
// What readers test of the identification.
constexpr char kBitmapMagic[] = "!Bitmap";

struct BitmapHeader {
  int width = 0;           // pixels per row
  int height = 0;          // rows
  int depth = 0;           // bits
  int bytes_per_row = 0;
  int bits_per_pixel = 0;
  int row_pad = 0;         // row padding in bits
  int x_offset = 0;        // offset of the first pixel in a row
  int color_mode = 0;      // 0 NONE, 1 FULL, 2 CONT
  int pixel0 = 0;          // pixel value of colour 0
};

// The 80 header bytes for a 20-character identification; false when a
// number does not fit its five columns.
bool bitmap_format_header(const char *id, const BitmapHeader &h, char out[kBitmapHeaderLen]);
// Reads the 80 header bytes; false when there are fewer, when they do not
// start with "!Bitmap", or when the nine numbers cannot be read.
bool bitmap_read_header(ImageReader &in, BitmapHeader &h);

// Raster file names are copied into a buffer of this many characters before
// the version rule is applied.
constexpr int kImageNameLen = 83;

// The common start of the raster and TIFF file routines: the device must
// carry pixels (else warning 40); pending strokes are flushed; the name
// without trailing blanks goes into name (warning 37 when it is empty or
// does not fit) and, for an output file, gets the version rule. False after
// a warning.
bool image_file_prepare(const char *file, bool output, char name[kImageNameLen + 1]);

// Writes the picture as a raster file (rimage without its level check;
// velfin uses it for the image device). Returns 0 when the file was
// written, else 1 after the warning.
int image_write(const char *file);
