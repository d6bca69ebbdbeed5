// The register width the library's bulk loops use (coordinate conversion,
// clip tests, device coordinates). Every width gives the same bits: the
// wide loops do the scalar loop's operations in the same order.
#pragma once

enum SimdLevel {
  kSimdNone = 0,  // scalar loops only
  kSimdSse2 = 1,  // four floats, two doubles (every x86-64 processor)
  kSimdAvx2 = 2,  // eight floats, four doubles, where the processor has them
  kSimdAvx512 = 3,  // sixteen floats, eight doubles, lane masks (AVX-512 F, BW, DQ, VL)
};

// The level in force: the widest the processor offers, within the cap.
// Read by every bulk loop, so kept in a variable set at load time.
extern SimdLevel g_simd_level;
inline SimdLevel qqsimd() { return g_simd_level; }
// Caps the level (tests compare the loops of every width); kSimdAvx512
// lifts the cap. A level the processor lacks stays out of reach: after
// qqsimdcap(level), qqsimd() != level tells a test to skip that width.
void qqsimdcap(SimdLevel cap);

// Around the AVX-512 forms: GCC 12 warns inside its own AVX-512 intrinsics
// (the undefined register each of them starts from) as if our values were
// uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#define VELKOR_AVX512_BEGIN \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")
#define VELKOR_AVX512_END _Pragma("GCC diagnostic pop")
#else
#define VELKOR_AVX512_BEGIN
#define VELKOR_AVX512_END
#endif
