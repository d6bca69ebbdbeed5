// The register width the library's bulk loops use (coordinate conversion,
// clip tests, device coordinates). Every width gives the same bits: the
// wide loops do the scalar loop's operations in the same order.
#pragma once

enum SimdLevel {
  kSimdNone = 0,  // scalar loops only
  kSimdSse2 = 1,  // four floats, two doubles (every x86-64 processor)
  kSimdAvx2 = 2,  // eight floats, four doubles, where the processor has them
};

// The widest level this processor offers, within the cap.
SimdLevel qqsimd();
// Caps the level (tests compare the loops of every width); kSimdAvx2 lifts
// the cap.
void qqsimdcap(SimdLevel cap);
