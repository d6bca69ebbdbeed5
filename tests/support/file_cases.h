// Drawings checked by the fingerprints of their files: each case's files on
// GKSKOR, CGM and the image file must keep their SHA-256 at every register
// width of the bulk loops.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/simd.h"
#include "support/sha256.h"

namespace veltest {

struct FileCase {
  const char *name;
  std::function<void()> body;
  const char *gkskor, *cgm, *image;  // SHA-256 of the files
};

inline void PrintTo(const FileCase &c, std::ostream *os) { *os << c.name; }

// write(c, device, file) draws the case on the device and returns the file.
inline void expect_files_at_every_width(const FileCase &c,
                                        std::string (*write)(const FileCase &, const char *, const char *)) {
  const struct {
    const char *device, *file, *want;
  } outputs[] = {{"GKSK", "velkor.met", c.gkskor}, {"CGM", "velkor.cgm", c.cgm}, {"IMAG", "velkor.img", c.image}};
  for (const SimdLevel level : {kSimdAvx512, kSimdAvx2, kSimdSse2, kSimdNone}) {
    qqsimdcap(level);
    if (qqsimd() != level) continue;  // a width this processor lacks
    for (const auto &o : outputs) {
      const std::string bytes = write(c, o.device, o.file);
      ASSERT_FALSE(bytes.empty()) << o.device;
      EXPECT_EQ(sha256_hex(bytes), o.want)
          << c.name << " on " << o.device << " at level " << level << ", " << bytes.size() << " bytes";
    }
  }
  qqsimdcap(kSimdAvx512);
}

}  // namespace veltest
