// Print programs by device code.
#include "devices/printers.h"

namespace {

struct PrintRange {
  int last;  // highest device code of the range
  const char *program;
};
constexpr PrintRange kRanges[] = {{150, nullptr}, {600, "veldrv"}, {700, "velhpj"}, {800, "veldot"}};

}  // namespace

const char *qqdprn(int code) {
  for (const PrintRange &r : kRanges)
    if (code <= r.last) return r.program;
  return nullptr;
}

bool qqdnomf(int code) { return code <= kRanges[0].last; }
