// Reader of binary CGM files as the library writes them (devices/cgm.cpp):
// big-endian 16-bit words in records of 80 bytes.
#include <algorithm>
#include <cstdint>

#include "devices/metafile_read.h"

namespace {

constexpr int kRecordWords = 40;

// The CGM word reader: one record of 40 words, the next word to hand out,
// and a flag that forces a fresh read.
struct CgmWords {
  FILE *f = nullptr;
  uint16_t word[kRecordWords] = {};
  int count = 0;  // whole words in the record (fewer in a cut-off last record)
  int index = 0;
  bool flag = true;
};

// The next word in host order; false at the end of the data.
bool gbyte2(CgmWords &r, uint16_t &w) {
  if (r.flag || r.index >= r.count) {
    unsigned char bytes[2 * kRecordWords];
    const size_t n = std::fread(bytes, 1, sizeof bytes, r.f);
    r.count = static_cast<int>(n / 2);
    for (int i = 0; i < r.count; ++i) r.word[i] = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    r.index = 0;
    r.flag = false;
    if (r.count == 0) return false;
  }
  w = r.word[r.index++];
  return true;
}

// VDC to picture units: -32767..32767 onto 0..32767.
double unit(uint16_t w) { return (static_cast<int16_t>(w) + 32767.0) * 0.5; }

}  // namespace

MetaScan cgm_scan(FILE *f, MetaEmit emit, void *ctx) {
  MetaScan scan;
  std::rewind(f);
  CgmWords r;
  r.f = f;
  long long wmax = -1, hmax = -1;
  auto put = [&](const MetaOp &op) {
    ++scan.ops;
    if (emit) emit(op, ctx);
  };
  for (;;) {
    uint16_t head, w;
    if (!gbyte2(r, head)) break;
    const int cls = head >> 12;
    const int element = (head >> 5) & 0x7F;
    long length = head & 0x1F;
    if (length == 31) {  // long form: the length in the next word
      if (!gbyte2(r, w)) break;
      length = w & 0x7FFF;
    }
    long words = (length + 1) / 2;
    if (cls == 0 && element == 2) {  // END METAFILE
      scan.status = kMetaComplete;
      scan.w = static_cast<double>(wmax + 1);
      scan.h = static_cast<double>(hmax + 1);
      return scan;
    }
    if (cls == 4 && element == 1) {  // POLYLINE
      for (long k = 0; words >= 2; ++k, words -= 2) {
        uint16_t x, y;
        if (!gbyte2(r, x) || !gbyte2(r, y)) return scan.status = kMetaTruncated, scan;
        const double ux = unit(x), uy = unit(y);
        wmax = std::max(wmax, static_cast<long long>(ux + 0.5));
        hmax = std::max(hmax, static_cast<long long>(uy + 0.5));
        put(MetaOp{k == 0 ? 3 : 2, ux, uy, 0});
      }
    } else if (cls == 5 && element == 4 && words > 0) {  // LINE COLOUR
      if (!gbyte2(r, w)) break;
      --words;
      put(MetaOp{1, 0.0, 0.0, w >> 8});
    }
    for (; words > 0; --words)
      if (!gbyte2(r, w)) return scan.status = kMetaTruncated, scan;
  }
  scan.status = std::ferror(f) ? kMetaReadError : kMetaTruncated;
  return scan;
}
