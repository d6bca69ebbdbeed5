// The GKSKOR and CGM readers of incfil: both scanners on the bytes in
// memory, then incfil drawing the same bytes from a file into a box. The
// tests' own GKSKOR reader, by which they judge the library's files, reads
// the same bytes too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "devices/metafile_read.h"
#include "../tests/support/gkskor_reader.h"
#include "fuzz_support.h"
#include "velkor.h"

namespace {

void count_op(const MetaOp &, void *ctx) { ++*static_cast<long long *>(ctx); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  velfuzz::open_raster();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  veltest::read_gkskor(std::string(reinterpret_cast<const char *>(data), size));
  bool cut_cgm = false;
  if (size > 0) {
    FILE *f = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (f) {
      long long ops = 0;
      const MetaKind kind = meta_kind(f);
      gks_scan(f, count_op, &ops);
      std::rewind(f);
      cut_cgm = cgm_scan(f, count_op, &ops).status == kMetaTruncated && kind == kMetaCgm;
      std::fclose(f);
    }
  }
  // A CGM cut before its end stops the program by design; the scan above
  // has read it, incfil would only exit.
  if (cut_cgm) return 0;
  velfuzz::write_input("in.met", data, size);
  filbox(10, 10, 150, 100);
  incfil("in.met");
  return 0;
}
