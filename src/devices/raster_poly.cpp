// The virtual raster device's polygon fill: every pixel whose centre lies
// inside the polygon by the even-odd rule, row by row. A pixel's centre is
// its integer position, as for the pixels a line sets, so that a fill meets
// the outline drawn around it without a gap.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "devices/raster.h"

void qqvpol(const int *x, const int *y, int *n, int *colour) {
  unsigned char *bytes = qqvdata();
  if (!bytes || !x || !y || *n < 3) return;
  int w, h;
  qqvsiz(&w, &h);
  const size_t row = static_cast<size_t>(qqvrowlen());
  const int count = *n;
  int64_t ylo = y[0], yhi = y[0];
  for (int i = 1; i < count; ++i) {
    ylo = std::min<int64_t>(ylo, y[i]);
    yhi = std::max<int64_t>(yhi, y[i]);
  }
  // Rows whose centre r lies between the extremes and in the picture.
  const int64_t first = std::max<int64_t>(ylo, 0);
  const int64_t last = std::min<int64_t>(yhi - 1, h - 1);
  const auto c = static_cast<unsigned char>(*colour & 0xFF);
  std::vector<double> cuts;
  cuts.reserve(static_cast<size_t>(count));
  for (int64_t r = first; r <= last; ++r) {
    const double yc = static_cast<double>(r);
    cuts.clear();
    for (int i = 0; i < count; ++i) {
      const int j = i + 1 == count ? 0 : i + 1;
      const double y1 = y[i], y2 = y[j];
      // Each edge counts for the rows from its lower end up to, but not
      // including, its upper end; flat edges never count.
      if ((y1 <= yc && yc < y2) || (y2 <= yc && yc < y1))
        cuts.push_back(x[i] + (static_cast<double>(x[j]) - x[i]) * (yc - y1) / (y2 - y1));
    }
    std::sort(cuts.begin(), cuts.end());
    unsigned char *line = bytes + static_cast<size_t>(r) * row;
    for (size_t k = 0; k + 1 < cuts.size(); k += 2) {
      // Pixels whose centre x lies in [a, b).
      const double a = std::max(std::ceil(cuts[k]), 0.0);
      const double b = std::min(std::ceil(cuts[k + 1]) - 1.0, static_cast<double>(w) - 1.0);
      if (a <= b)
        std::memset(line + static_cast<size_t>(a), c, static_cast<size_t>(b - a + 1.0));
    }
  }
}
