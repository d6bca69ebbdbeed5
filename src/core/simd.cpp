// The register width of the bulk loops, asked of the processor once.
#include "core/simd.h"

namespace {

SimdLevel processor_level() {
#if defined(__GNUC__) && defined(__x86_64__)
  __builtin_cpu_init();  // may run before the processor model's own start-up
  return __builtin_cpu_supports("avx2") ? kSimdAvx2 : kSimdSse2;
#else
  return kSimdNone;
#endif
}

}  // namespace

SimdLevel g_simd_level = processor_level();

void qqsimdcap(SimdLevel cap) {
  const SimdLevel offered = processor_level();
  g_simd_level = offered < cap ? offered : cap;
}
