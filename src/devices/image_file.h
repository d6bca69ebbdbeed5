// The library's raster file ("!Bitmap" file) and its 80-byte text header,
// shared by the virtual raster device and the X11 window driver, and the
// user-level routines rimage and wimage.
//
// Header bytes 0-19 hold the identification, bytes 20-79 nine numbers, each
// "%5d", separated by one blank, then blanks to the end; the pixel data
// follow, height x (bytes per row) bytes, top row first. Five columns hold
// the numbers of the usual sizes; a wider number (the colour-0 pixel of a
// TrueColor screen) takes more columns as long as the header stays 80 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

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
  int64_t pixel0 = 0;      // pixel value of colour 0 (an X pixel is an unsigned long)
};

// The 80 header bytes for a 20-character identification; false when the
// numbers do not fit.
bool bitmap_format_header(const char *id, const BitmapHeader &h, char out[kBitmapHeaderLen]);
// Reads the 80 header bytes; false when there are fewer, when they do not
// start with "!Bitmap", or when the nine numbers cannot be read exactly
// (blank-separated decimal integers in range, blanks to the end).
bool bitmap_read_header(ImageReader &in, BitmapHeader &h);
// Whether a header describes pixel data that make sense and that the rest
// of the file (bytes_left) really holds: a positive size, a known row
// padding, rows long enough for their pixels, a known colour mode and a
// pixel value that is not negative.
bool bitmap_layout_ok(const BitmapHeader &h, uint64_t bytes_left);
// Writes the header and n bytes of pixel data to a file made by
// create_new_file and closes it; false when a write or the close fails.
bool bitmap_write(FILE *f, const char header[kBitmapHeaderLen], const void *data, size_t n);

// Raster file names are copied into a buffer of this many characters before
// the version rule is applied.
constexpr int kImageNameLen = 83;

// An output name that velfin chose by the version rule: the writer creates
// that file, chooses again from the name as given when another program took
// the name first, and puts back the name it took.
struct ChosenName {
  char *name;         // the name chosen, in a field of `field` characters
  const char *given;  // the name as given
  int field;
};

// The common start of the raster and TIFF file routines: the device must
// carry pixels (else warning 40) and the name must be there (else warning
// 2); pending strokes are flushed; the name without trailing blanks goes
// into name (warning 37 when it is empty or does not fit) and, for an
// output file, into given, and name gets the version rule in a field of
// `field` characters. False after a warning.
bool image_file_prepare(const char *file, bool output, char name[kImageNameLen + 1],
                        char given[kImageNameLen + 1] = nullptr, int field = kImageNameLen);
// Creates the output file of rimage or rtiff, prepared by
// image_file_prepare (create_chosen); with chosen, the name velfin chose,
// which gets the name taken.
FILE *image_file_create(char name[kImageNameLen + 1], const char *given, const ChosenName *chosen);

// Writes the picture as a raster file (rimage without its level check;
// velfin uses it for the image device, with its chosen name). Returns 0
// when the file was written, else 1 after the warning.
int image_write(const char *file, const ChosenName *chosen = nullptr);
