// The register width of the bulk loops, asked of the processor once.
#include "core/simd.h"

namespace {

SimdLevel processor_level() {
#if defined(__GNUC__) && defined(__x86_64__)
  __builtin_cpu_init();  // may run before the processor model's own start-up
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx2"))
    return kSimdAvx512;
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
