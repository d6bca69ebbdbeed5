// Bounded reading of image files from disk or memory.
#include "devices/image_reader.h"

#include <sys/stat.h>

#include <cstring>

#include "core/files.h"

ImageReader::ImageReader(const unsigned char *bytes, size_t n)
    : mem_(bytes), size_(bytes ? n : 0) {}

ImageReader::~ImageReader() {
  if (file_) std::fclose(file_);
}

bool ImageReader::open(const char *path) {
  // A reader that already holds a file or memory refuses a second open.
  if (file_ || mem_ || !path) return false;
  FILE *f = open_regular(path, "rb");  // a FIFO or device never blocks here
  if (!f) return false;
  struct stat st;
  // The fstat size bounds every later read, which is why a regular file is required.
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    std::fclose(f);
    return false;
  }
  file_ = f;
  size_ = static_cast<uint64_t>(st.st_size);
  pos_ = 0;
  return true;
}

bool ImageReader::read(void *dst, size_t n) {
  // A request past the end is refused before the file is touched, leaving pos_ unchanged.
  if (n > left()) return false;
  if (n == 0) return true;
  if (mem_) {
    std::memcpy(dst, mem_ + pos_, n);
  } else {
    if (!file_) return false;
    // A file that shrank since it was opened reads short: refuse it.
    if (std::fread(dst, 1, n, file_) != n) {
      (void)fseeko(file_, static_cast<off_t>(pos_), SEEK_SET);
      return false;
    }
  }
  pos_ += n;
  return true;
}

bool ImageReader::seek(uint64_t offset) {
  if (offset > size_) return false;
  // pos_ changes only after the file position has moved.
  if (file_ && fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  pos_ = offset;
  return true;
}

bool ImageReader::skip(uint64_t n) {
  if (n > left()) return false;
  return seek(pos_ + n);
}

bool ImageReader::u16le(uint16_t &v) {
  unsigned char b[2];
  if (!read(b, 2)) return false;
  // Little-endian: bytes 0x34 0x12 give 0x1234.
  v = static_cast<uint16_t>(b[0] | (b[1] << 8));
  return true;
}

bool ImageReader::u32le(uint32_t &v) {
  unsigned char b[4];
  if (!read(b, 4)) return false;
  v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
      (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
  return true;
}
