// The register width of the bulk loops, asked of the processor once.
#include "core/simd.h"

namespace {

SimdLevel processor_level() {
#if defined(__GNUC__) && defined(__x86_64__)
  return __builtin_cpu_supports("avx2") ? kSimdAvx2 : kSimdSse2;
#else
  return kSimdNone;
#endif
}

SimdLevel cap = kSimdAvx2;

}  // namespace

SimdLevel qqsimd() {
  static const SimdLevel offered = processor_level();
  return offered < cap ? offered : cap;
}

void qqsimdcap(SimdLevel level) { cap = level; }
