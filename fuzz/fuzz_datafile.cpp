// The binary data files: bytes written to a file, then read back by unit
// through a sequence of reads, skips, seeks and tells that the bytes
// themselves choose, with hostile counts and positions.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "velkor.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  velfuzz::enter_workdir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  velfuzz::write_input("in.dat", data, size);
  const int counts[] = {0, 1, 4, -1, -4096, 4096, 65536, INT_MAX, INT_MIN, 3};
  std::vector<unsigned char> buf(65536);
  const int unit = size > 0 ? data[0] % 100 : 0;
  if (openfl("in.dat", unit, 0) != 0) return 0;
  openfl("in.dat", unit, 0);  // the unit is in use
  for (size_t i = 1; i < size && i < 64; ++i) {
    const int n = counts[data[i] % 10];
    switch (data[i] / 10 % 5) {
      case 0: readfl(unit, buf.data(), n < 0 || n > 65536 ? 0 : n); break;
      case 1: skipfl(unit, n); break;
      case 2: posifl(unit, n); break;
      case 3: tellfl(unit); break;
      default: readfl(unit + 1, buf.data(), 1); break;  // a unit that is not open
    }
  }
  closfl(unit);
  closfl(unit);
  return 0;
}
