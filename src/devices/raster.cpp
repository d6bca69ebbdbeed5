// The virtual raster device: creation, erasing, lines, filled rectangles
// and pixel and row access of the in-memory picture.
#include "devices/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

unsigned char *cvirt = nullptr;  // the raster, nhwind rows of nwwind bytes
int nbytes_v = 0;                // picture width in pixels
int nwwind = 0;                  // row length: the width rounded up to 4
int nhwind = 0;                  // height in rows
int nclr_v = 0;                  // drawing colour; its low 8 bits are drawn

bool inside(int64_t x, int64_t y) {
  return x >= 0 && x < nbytes_v && y >= 0 && y < nhwind;
}

unsigned char *at(int64_t x, int64_t y) {
  return cvirt + static_cast<size_t>(y) * static_cast<size_t>(nwwind) + static_cast<size_t>(x);
}

// One line of the device: from (x1, y1), a steps along the major axis
// (direction sp) and b along the minor one (direction sq), a >= 1, b <= a.
// Pixel k (0..a) lies k steps along the major axis and m(k) along the
// minor one, where m counts the error term's overflows: e starts at a / 2,
// grows by b each step and an overflow (e > a) subtracts a. A diagonal
// (a == b) steps both coordinates every time.
struct Line {
  int64_t x1, y1;
  int64_t a, b;
  bool x_major;
  int sp, sq;

  int64_t minor_steps(int64_t k) const {
    if (b == 0) return 0;
    if (a == b) return k;
    // a > b >= 1, so e starts at a / 2 >= 1 and stays in 1..a.
    const __int128 num = static_cast<__int128>(a / 2) + static_cast<__int128>(k) * b - 1;
    return static_cast<int64_t>(num / a);
  }
  int64_t x(int64_t k) const { return x1 + (x_major ? sp * k : sq * minor_steps(k)); }
  int64_t y(int64_t k) const { return y1 + (x_major ? sq * minor_steps(k) : sp * k); }

  // Pixel k has not yet entered the picture along one of the axes (a
  // prefix of 0..a), or has already left it (a suffix).
  bool before(int64_t k) const {
    const int dxs = x_major ? sp : sq, dys = x_major ? sq : sp;
    const int64_t px = x(k), py = y(k);
    return (dxs > 0 ? px < 0 : px >= nbytes_v) || (dys > 0 ? py < 0 : py >= nhwind);
  }
  bool after(int64_t k) const {
    const int dxs = x_major ? sp : sq, dys = x_major ? sq : sp;
    const int64_t px = x(k), py = y(k);
    return (dxs > 0 ? px >= nbytes_v : px < 0) || (dys > 0 ? py >= nhwind : py < 0);
  }
};

// The steps klo..khi whose pixels lie inside the picture; false when none.
bool visible_steps(const Line &ln, int64_t &klo, int64_t &khi) {
  int64_t lo = 0, hi = ln.a + 1;  // first k that is not before: in lo..hi
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (ln.before(mid)) lo = mid + 1;
    else hi = mid;
  }
  if (lo > ln.a || ln.after(lo)) return false;
  klo = lo;
  lo = klo;
  hi = ln.a;  // last k that is not after: in lo..hi
  while (lo < hi) {
    const int64_t mid = hi - (hi - lo) / 2;
    if (ln.after(mid)) hi = mid - 1;
    else lo = mid;
  }
  khi = lo;
  return true;
}

// A line in colour c, both end points included.
void draw_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, unsigned char c) {
  if (y1 == y2) {  // horizontal: every pixel between the end points
    if (y1 < 0 || y1 >= nhwind) return;
    const int64_t lo = std::max<int64_t>(std::min(x1, x2), 0);
    const int64_t hi = std::min<int64_t>(std::max(x1, x2), nbytes_v - 1);
    if (lo <= hi) std::memset(at(lo, y1), c, static_cast<size_t>(hi - lo + 1));
    return;
  }

  const int64_t dx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const int64_t dy = y2 >= y1 ? y2 - y1 : y1 - y2;
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  Line ln{x1, y1, 0, 0, dx > dy, 0, 0};
  if (ln.x_major) {
    ln.a = dx;
    ln.b = dy;
    ln.sp = sx;
    ln.sq = sy;
  } else {
    ln.a = dy;
    ln.b = dx;
    ln.sp = sy;
    ln.sq = sx;
  }

  int64_t klo = 0, khi = ln.a;
  if (!(inside(x1, y1) && inside(x2, y2)) && !visible_steps(ln, klo, khi)) return;

  // Walk the visible steps without per-pixel bounds checks.
  const int64_t row = nwwind;
  const int64_t major = ln.x_major ? ln.sp : ln.sp * row;
  const int64_t minor = ln.x_major ? ln.sq * row : ln.sq;
  unsigned char *p = at(ln.x(klo), ln.y(klo));
  if (ln.a == ln.b) {
    const int64_t step = major + minor;
    for (int64_t k = klo;; ++k) {
      *p = c;
      if (k == khi) break;
      p += step;
    }
    return;
  }
  int64_t e = ln.a / 2 + klo * ln.b - ln.minor_steps(klo) * ln.a;
  for (int64_t k = klo;; ++k) {
    *p = c;
    if (k == khi) break;
    p += major;
    e += ln.b;
    if (e > ln.a) {
      e -= ln.a;
      p += minor;
    }
  }
}

}  // namespace

void qqvini(int *pw, int *ph, int *w, int *h, int *mode) {
  int width = 0, height = 0;
  if (*mode != 0) {
    if (*w > 9 && *h > 9 && *w <= kRasterMaxSide && *h <= kRasterMaxSide) {
      width = *w;
      height = *h;
    } else {
      std::fputs(" >>>> Bad size of virtual device\n", stdout);
    }
  }
  if (width == 0) {
    if (*ph < *pw) {
      width = 853;
      height = 603;
    } else {
      width = 603;
      height = 853;
    }
    *w = width;
    *h = height;
  }

  std::free(cvirt);
  nbytes_v = width;
  nwwind = (width + 3) / 4 * 4;
  nhwind = height;
  cvirt = static_cast<unsigned char *>(
      std::calloc(static_cast<size_t>(nwwind) * static_cast<size_t>(nhwind), 1));
  if (!cvirt) {
    std::fputs(" >>>> Not enough memory for virtual device", stdout);
    std::fflush(stdout);
    std::exit(1);
  }
  nclr_v = 0;
}

void qqvers() {
  if (cvirt) std::memset(cvirt, 0, static_cast<size_t>(nwwind) * static_cast<size_t>(nhwind));
}

void qqvclr(int *colour) { nclr_v = *colour; }

void qqvlin(int *px1, int *py1, int *px2, int *py2) {
  if (!cvirt) return;
  draw_line(*px1, *py1, *px2, *py2, static_cast<unsigned char>(nclr_v & 0xFF));
}

void qqvlns(const int *x, const int *y, int n) {
  if (!cvirt) return;
  const auto c = static_cast<unsigned char>(nclr_v & 0xFF);
  for (int i = 1; i < n; ++i) draw_line(x[i - 1], y[i - 1], x[i], y[i], c);
}

void qqvfll(int *px1, int *py1, int *px2, int *py2, int *colour) {
  if (!cvirt) return;
  const int64_t xa = std::max<int64_t>(std::min(*px1, *px2), 0);
  const int64_t xb = std::min<int64_t>(std::max(*px1, *px2), nbytes_v - 1);
  const int64_t ya = std::max<int64_t>(std::min(*py1, *py2), 0);
  const int64_t yb = std::min<int64_t>(std::max(*py1, *py2), nhwind - 1);
  if (xa > xb || ya > yb) return;
  const auto c = static_cast<unsigned char>(*colour & 0xFF);
  for (int64_t y = ya; y <= yb; ++y) std::memset(at(xa, y), c, static_cast<size_t>(xb - xa + 1));
}

void qqvfin() {
  std::free(cvirt);
  cvirt = nullptr;
  nbytes_v = nwwind = nhwind = 0;
}

void qqvwpx(int *x, int *y, int *colour) {
  if (cvirt && inside(*x, *y)) *at(*x, *y) = static_cast<unsigned char>(*colour & 0xFF);
}

void qqvrow(const unsigned char *bytes, int *x, int *y, int *n) {
  if (!cvirt || !bytes || *y < 0 || *y >= nhwind) return;
  int64_t skip = 0, x0 = *x, count = *n;
  if (x0 < 0) {
    skip = -x0;
    count -= skip;
    x0 = 0;
  }
  count = std::min<int64_t>(count, nbytes_v - x0);
  if (count > 0) std::memcpy(at(x0, *y), bytes + skip, static_cast<size_t>(count));
}

void qqvrpx(int *x, int *y, int *colour) {
  *colour = cvirt && inside(*x, *y) ? *at(*x, *y) : 0;
}

void qqvrdr(unsigned char *bytes, int *x, int *y, int *w, int *h) {
  if (!bytes || *w <= 0 || *h <= 0) return;
  const auto width = static_cast<size_t>(*w);
  // Columns inside the picture: x0..x1 of the rectangle's i = 0..w - 1.
  const int64_t x0 = std::max<int64_t>(*x, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{*x} + *w, nbytes_v);
  for (int64_t j = 0; j < *h; ++j) {
    unsigned char *out = bytes + static_cast<size_t>(j) * width;
    const int64_t py = int64_t{*y} + j;
    std::memset(out, 0, width);
    if (cvirt && py >= 0 && py < nhwind && x0 < x1)
      std::memcpy(out + (x0 - *x), at(x0, py), static_cast<size_t>(x1 - x0));
  }
}

void qqvsiz(int *w, int *h) {
  *w = cvirt ? nbytes_v : 0;
  *h = cvirt ? nhwind : 0;
}

int qqvrowlen() { return cvirt ? nwwind : 0; }

unsigned char *qqvdata() { return cvirt; }
