// Polyline collection of the PostScript writer.
//
// Points arrive one at a time with a move (3), draw (2) or flush (999)
// command and leave as runs of at most kRunMax points; a long polyline is
// cut into runs that each begin at the last point of the previous one. A
// draw with nothing held continues from the last point written, so a line
// interrupted by a colour change goes on where it stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct DevicePoint {
  int32_t x, y;
};

class PolylineRun {
 public:
  static constexpr int kRunMax = 50;

  // Feeds one point; write(points, n) receives every finished run.
  template <typename Write>
  void add(int32_t x, int32_t y, int cmd, Write &&write) {
    if (cmd == 2) {
      if (count_ == 0) points_[count_++] = last_;
      points_[count_++] = {x, y};
      if (count_ < kRunMax) return;
    }
    if (count_ > 0) write(static_cast<const DevicePoint *>(points_), count_);
    if (cmd == 999) {
      if (count_ > 0) last_ = points_[count_ - 1];
      count_ = 0;
    } else {
      points_[0] = {x, y};
      count_ = 1;
    }
  }

  // Feeds n draws at once, exactly as n calls of add with cmd 2 would.
  // write(held, nheld, more, nmore) receives every finished run as the
  // points held followed by the next points of p, which are not copied.
  template <typename Write>
  void add_draws(const DevicePoint *p, int n, Write &&write) {
    if (n <= 0) return;
    if (count_ == 0) points_[count_++] = last_;
    while (count_ + n >= kRunMax) {
      const int take = kRunMax - count_;
      write(static_cast<const DevicePoint *>(points_), count_, p, take);
      points_[0] = p[take - 1];
      count_ = 1;
      p += take;
      n -= take;
    }
    std::memcpy(points_ + count_, p, static_cast<size_t>(n) * sizeof *p);
    count_ += n;
  }

  // Forgets everything, as at the start of a run of the library.
  void reset() {
    count_ = 0;
    last_ = {0, 0};
  }

  int count() const { return count_; }

 private:
  DevicePoint points_[kRunMax] = {};
  int count_ = 0;
  DevicePoint last_ = {0, 0};  // last point of the last written run
};
