// Shared set-up of the raster device tests: a run on the memory-only raster
// device and ways to look at its pixels.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"
#include "devices/raster.h"
#include "support/fixture.h"
#include "velkor.h"

namespace veltest {

class RasterTest : public VelkorTest {
 protected:
  // Ends a run left open, quietly, and releases a raster made directly.
  void TearDown() override {
    if (g_ivray.level != 0) {
      StdoutCapture quiet;
      velfin();
    }
    qqvfin();
    VelkorTest::TearDown();
  }
  // Opens the memory-only raster device of w x h pixels (0: the default).
  void open(int w = 0, int h = 0) {
    metafl("VIRT");
    if (w > 0) winsiz(w, h);
    velini();
    int rw, rh;
    qqvsiz(&rw, &rh);
    if (w > 0) {
      EXPECT_EQ(rw * 10000 + rh, w * 10000 + h) << "raster size";
    }
  }
  int px(int x, int y) {
    int c = -1;
    qqvrpx(&x, &y, &c);
    return c;
  }
  // The picture row after row, without the padding of the rows.
  std::vector<unsigned char> pixels() {
    int w, h;
    qqvsiz(&w, &h);
    std::vector<unsigned char> all(static_cast<size_t>(w) * static_cast<size_t>(h));
    int x = 0, y = 0;
    qqvrdr(all.data(), &x, &y, &w, &h);
    return all;
  }
  // The raster's bytes, padding included.
  std::string raster() {
    int w, h;
    qqvsiz(&w, &h);
    return std::string(reinterpret_cast<const char *>(qqvdata()),
                       static_cast<size_t>(qqvrowlen()) * static_cast<size_t>(h));
  }
  // The pixels of a colour other than 0, row by row.
  std::vector<std::pair<int, int>> set_pixels() {
    int w, h;
    qqvsiz(&w, &h);
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (px(x, y) != 0) out.emplace_back(x, y);
    return out;
  }
};

inline void write_bytes(const std::string &path, const std::string &bytes) {
  FILE *f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A numbered warning line as the library prints it.
inline std::string warning(int n, const char *text, const char *routine) {
  char line[160];
  std::snprintf(line, sizeof line, " <<<< Warning %3d: %s in %s!\n", n, text, routine);
  return line;
}

}  // namespace veltest
