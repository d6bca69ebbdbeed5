// A small reader for image files that knows the file's size and refuses
// every read past its end. It reads either an open regular file or bytes in
// memory, so that the file parsers can be fed bytes directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

class ImageReader {
 public:
  // A reader over n bytes in memory (not copied; they must outlive it).
  ImageReader(const unsigned char *bytes, size_t n);
  // A reader over a file; open() tells whether it could be opened.
  ImageReader() = default;
  ~ImageReader();
  ImageReader(const ImageReader &) = delete;
  ImageReader &operator=(const ImageReader &) = delete;

  // Opens a regular file for reading; false when it cannot be opened or is
  // not a regular file (its size would not be known).
  bool open(const char *path);

  uint64_t size() const { return size_; }
  uint64_t pos() const { return pos_; }
  uint64_t left() const { return size_ - pos_; }

  // Each returns false, and consumes nothing, when the request passes the
  // end of the data or the file cannot be read.
  bool read(void *dst, size_t n);
  bool skip(uint64_t n);
  bool seek(uint64_t offset);
  bool u16le(uint16_t &v);
  bool u32le(uint32_t &v);

 private:
  const unsigned char *mem_ = nullptr;
  FILE *file_ = nullptr;
  uint64_t size_ = 0;
  uint64_t pos_ = 0;
};
