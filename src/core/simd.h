// The register width the library's bulk loops use (coordinate conversion,
// clip tests, device coordinates). Every width gives the same bits: the
// wide loops do the scalar loop's operations in the same order.
#pragma once

enum SimdLevel {
  kSimdNone = 0,  // scalar loops only
  kSimdSse2 = 1,  // four floats, two doubles (every x86-64 processor)
  kSimdAvx2 = 2,  // eight floats, four doubles, where the processor has them
};

// The level in force: the widest the processor offers, within the cap.
// Read by every bulk loop, so kept in a variable set at load time.
extern SimdLevel g_simd_level;
inline SimdLevel qqsimd() { return g_simd_level; }
// Caps the level (tests compare the loops of every width); kSimdAvx2 lifts
// the cap.
void qqsimdcap(SimdLevel cap);
