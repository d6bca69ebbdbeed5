// The z-buffer: the depth buffer, the scan conversion of triangles and
// lines into it, and zbfini / zbffin.
//
// Everything is clipped against the buffer and against the real size of the
// picture it draws on (which a program's imgfin can take away meanwhile), so
// neither is ever touched outside its bounds. Depths are compared as they
// are stored, as floats, so that two surfaces at exactly the same depth
// keep the one drawn first whatever the rounding of their interpolation.
#include "devices/zbuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "core/checks.h"
#include "core/records.h"
#include "devices/devtable.h"
#include "devices/image.h"
#include "devices/raster.h"
#include "devices/x11.h"
#include "devices/x11_state.h"
#include "velkor.h"

namespace {

constexpr float kEmpty = 2.0f;      // depth of a pixel nothing was drawn on
constexpr double kLineSlack = 0.001;  // how far a line may lie behind and still show
constexpr long long kLongestWalk = 1 << 20;  // rows walked one by one outside the picture

// The buffer: zbuff[y * stride + x], stride x rows floats.
std::unique_ptr<float[]> zbuff;
int stride = 0;
int rows = 0;
bool access_taken = false;  // zbfini took the pixel access (not the program's)

// Where the pixels of the current triangle or line go; columns and rows
// that may be touched: below the buffer's and the picture's size both.
struct Target {
  unsigned char *raster = nullptr;  // raster bytes, or
  int row_len = 0;
  XImage *image = nullptr;          // the X11 window image
  int w = 0, h = 0;
};
Target target;

void aim(int mode) {
  target = Target{};
  if (!zbuff) return;
  int pw = 0, ph = 0;
  pixel_size(pw, ph);
  if (mode != 0 && (qqdrow(mode).caps & kCapWindow)) {
    target.image = static_cast<XImage *>(qqwximg());
    if (!target.image) return;  // the image went back with the program's imgfin
  } else if (mode != 0) {
    target.raster = qqvdata();
    target.row_len = qqvrowlen();
    if (!target.raster) return;
  }
  target.w = std::min(pw, stride);
  target.h = std::min(ph, rows);
}

// The colour index of a span position: c + 0.5 truncated.
inline int colour_at(double c) { return static_cast<int>(std::trunc(c + 0.5)); }

// The span rule shared by the three span routines: each pixel whose depth
// lies strictly in front of the buffer's is recorded and handed to put.
template <typename Put>
void span(int x1, int x2, int y, double c1, double c2, double d1, double d2, Put put) {
  if (!zbuff || y < 0 || y >= target.h) return;
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(c1, c2);
    std::swap(d1, d2);
  }
  double cs = 0.0, ds = 0.0;
  if (x1 != x2) {
    const double dx = static_cast<double>(x1) - x2;
    cs = (c1 - c2) / dx;
    ds = (d1 - d2) / dx;
  }
  const int lo = std::max(x1, 0);
  const int hi = std::min(x2, target.w - 1);
  float *row = zbuff.get() + static_cast<size_t>(y) * static_cast<size_t>(stride);
  for (int x = lo; x <= hi; ++x) {
    const double k = static_cast<double>(x) - x1;
    const float d = static_cast<float>(d1 + k * ds);
    if (d < row[x]) {
      row[x] = d;
      put(x, y, c1 + k * cs);
    }
  }
}

void put_raster(int x, int y, int c) {
  target.raster[static_cast<size_t>(y) * static_cast<size_t>(target.row_len) +
                static_cast<size_t>(x)] = static_cast<unsigned char>(c & 0xFF);
}

void put_image(int x, int y, int c) { XPutPixel(target.image, x, y, x11_image_pixel(c)); }

// A value walked along an edge row by row (or along a line column by
// column): its position, colour and depth at row `at`, and their steps.
struct Walk {
  double x, c, d;
  double sx = 0.0, sc = 0.0, sd = 0.0;
  long long at;
  // Moves to row r: one addition per row, as the walk is defined, also over
  // rows outside the picture, so that the rows inside round the same way
  // whatever lies outside; only a jump too long to walk multiplies.
  void to(long long r) {
    if (r - at <= kLongestWalk) {
      for (; at < r; ++at) {
        x += sx;
        c += sc;
        d += sd;
      }
      return;
    }
    const double k = static_cast<double>(r - at);
    x += k * sx;
    c += k * sc;
    d += k * sd;
    at = r;
  }
};

// The edge from vertex u to vertex v, starting at u's values on u's row. An
// edge of no height has no steps.
Walk edge(const int *px, const int *py, const int *ic, const float *z, int u, int v) {
  Walk e{static_cast<double>(px[u]), static_cast<double>(ic[u]), static_cast<double>(z[u]),
         0.0, 0.0, 0.0, py[u]};
  const double h = static_cast<double>(py[v]) - py[u];
  if (h != 0.0) {
    e.sx = (static_cast<double>(px[v]) - px[u]) / h;
    e.sc = (static_cast<double>(ic[v]) - ic[u]) / h;
    e.sd = (static_cast<double>(z[v]) - z[u]) / h;
  }
  return e;
}

using SpanFn = void (*)(int, int, int, double, double, double, double);

// Edge x to a pixel column: x + 0.5 truncated, kept inside the int range.
int column(double x) {
  const double v = std::trunc(x + 0.5);
  if (!(v > -kDevPixelMax)) return -kDevPixelMax;
  if (v > kDevPixelMax) return kDevPixelMax;
  return static_cast<int>(v);
}

// Rows r0..r1 between the walks s and l, only those inside the picture.
void fill_rows(Walk &s, Walk &l, long long r0, long long r1, SpanFn fn) {
  const long long lo = std::max(r0, 0LL);
  const long long hi = std::min(r1, static_cast<long long>(target.h) - 1);
  for (long long y = lo; y <= hi; ++y) {
    s.to(y);
    l.to(y);
    const int xs = column(s.x), xl = column(l.x);
    // The smaller column is the left end; on a tie the long edge's values.
    if (xs < xl)
      fn(xs, xl, static_cast<int>(y), s.c, l.c, s.d, l.d);
    else
      fn(xl, xs, static_cast<int>(y), l.c, s.c, l.d, s.d);
  }
}

void triangle(const int *px, const int *py, const int *ic, const float *z, SpanFn fn) {
  int a, b, c;
  qqtri1(py, &a, &b, &c);
  const long long ya = py[a], yb = py[b], yc = py[c];
  if (ya == yc) {
    // One row: two spans between the corners ordered by x.
    int p, q, r;
    qqtri1(px, &p, &q, &r);
    fn(px[p], px[q], py[p], ic[p], ic[q], z[p], z[q]);
    fn(px[q], px[r], py[p], ic[q], ic[r], z[q], z[r]);
    return;
  }
  Walk lng = edge(px, py, ic, z, a, c);
  if (ya < yb) {
    Walk shrt = edge(px, py, ic, z, a, b);
    fill_rows(shrt, lng, ya, yb, fn);
    if (yb < yc) {
      // B to C begins one step below B.
      Walk low = edge(px, py, ic, z, b, c);
      fill_rows(low, lng, yb + 1, yc, fn);
    }
  } else {
    Walk low = edge(px, py, ic, z, b, c);
    fill_rows(low, lng, yb, yc, fn);
  }
}

// The line test: drawn when the pixel lies at most the slack behind.
template <typename Put>
void line_pixel(long long x, long long y, float d, int c, Put put) {
  if (x < 0 || y < 0 || x >= target.w || y >= target.h) return;
  float &cell = zbuff[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)];
  if (static_cast<double>(d) - kLineSlack <= static_cast<double>(cell)) {
    cell = d;
    put(static_cast<int>(x), static_cast<int>(y), c);
  }
}

template <typename Put>
void line(const int *px, const int *py, int c, const float *z, Put put) {
  const long long dx = std::llabs(static_cast<long long>(px[1]) - px[0]);
  const long long dy = std::llabs(static_cast<long long>(py[1]) - py[0]);
  if (dx == 0 && dy == 0) {
    line_pixel(px[0], py[0], z[0], c, put);
    return;
  }
  // Walk along the longer direction: u is the walked coordinate, v the other.
  const bool along_x = dy < dx;
  const int *u = along_x ? px : py;
  const int *v = along_x ? py : px;
  const int s = u[0] <= u[1] ? 0 : 1, e = 1 - s;
  const double len = static_cast<double>(u[e]) - u[s];
  Walk w{static_cast<double>(v[s]), 0.0, static_cast<double>(z[s]),
         (static_cast<double>(v[e]) - v[s]) / len, 0.0,
         (static_cast<double>(z[e]) - z[s]) / len, u[s]};
  const long long limit = along_x ? target.w - 1 : target.h - 1;
  const long long lo = std::max<long long>(u[s], 0);
  const long long hi = std::min<long long>(u[e], limit);
  for (long long k = lo; k <= hi; ++k) {
    w.to(k);
    const long long o = column(w.x);
    const float d = static_cast<float>(w.d);
    if (along_x)
      line_pixel(k, o, d, c, put);
    else
      line_pixel(o, k, d, c, put);
  }
}

void release() {
  zbuff.reset();
  stride = rows = 0;
}

}  // namespace

void qqzbuf(int *op, int *status) {
  if (*op != 0) {
    *status = zbuff ? 0 : 2;
    release();
    return;
  }
  if (zbuff) {
    *status = 2;
    return;
  }
  *status = 1;
  // The buffer has the picture's layout: on the raster its padded rows.
  int w = 0, h = 0;
  pixel_size(w, h);
  if (pixel_device() == 2) w = std::max(w, qqvrowlen());
  if (w < 1 || h < 1) return;
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  float *p = new (std::nothrow) float[n];
  if (!p) return;
  std::fill(p, p + n, kEmpty);
  zbuff.reset(p);
  stride = w;
  rows = h;
  *status = 0;
}

void qqtri1(const int *v, int *i0, int *i1, int *i2) {
  int o[3];
  if (v[0] < v[1]) {
    if (v[0] < v[2]) {
      if (v[2] < v[1]) {
        o[0] = 0, o[1] = 2, o[2] = 1;
      } else {
        o[0] = 0, o[1] = 1, o[2] = 2;
      }
    } else {
      o[0] = 2, o[1] = 0, o[2] = 1;
    }
  } else if (v[1] < v[2]) {
    if (v[0] <= v[2]) {
      o[0] = 1, o[1] = 0, o[2] = 2;
    } else {
      o[0] = 1, o[1] = 2, o[2] = 0;
    }
  } else {
    o[0] = 2, o[1] = 1, o[2] = 0;
  }
  *i0 = o[0];
  *i1 = o[1];
  *i2 = o[2];
}

void qqwhln(int x1, int x2, int y, double c1, double c2, double d1, double d2) {
  if (!target.image) return;
  span(x1, x2, y, c1, c2, d1, d2, [](int x, int yy, double c) { put_image(x, yy, colour_at(c)); });
}

void qqvhln(int x1, int x2, int y, double c1, double c2, double d1, double d2) {
  if (!target.raster) return;
  span(x1, x2, y, c1, c2, d1, d2, [](int x, int yy, double c) { put_raster(x, yy, colour_at(c)); });
}

void qqzhln(int x1, int x2, int y, double c1, double c2, double d1, double d2) {
  span(x1, x2, y, c1, c2, d1, d2, [](int, int, double) {});
}

void qqztri(const int *px, const int *py, const int *ic, const float *z, int *mode) {
  aim(*mode);
  if (!zbuff) return;
  SpanFn fn = qqzhln;
  if (target.image)
    fn = qqwhln;
  else if (target.raster)
    fn = qqvhln;
  else if (*mode != 0)
    return;  // no picture to draw on any more
  triangle(px, py, ic, z, fn);
}

void qqzlin(const int *px, const int *py, int *ic, const float *z, int *device) {
  aim(*device);
  if (target.image)
    line(px, py, *ic, z, put_image);
  else if (target.raster)
    line(px, py, *ic, z, put_raster);
}

void zbuffer_close() {
  release();
  if (access_taken) pixel_access_end(true);
  access_taken = false;
  g_ivray.zbuf_active = 0;
}

int zbfini() {
  if (jqqlev(1, 3, "zbfini") != 0) return 1;
  if (pixel_device() == 0) {
    warnin(40);
    return 1;
  }
  int op = 0, status = 1;
  qqzbuf(&op, &status);
  if (status == 1) {
    warnin(53);
    return 1;
  }
  if (status == 2) {
    qqserr("z-buffer is already in use");
    warnin(101);
    return 2;
  }
  bool taken = false;
  if (pixel_access_begin(taken) != 0) {
    release();
    return 1;
  }
  access_taken = taken;
  g_ivray.zbuf_active = 1;
  return 0;
}

void zbffin() {
  if (jqqlev(1, 3, "zbffin") != 0) return;
  if (pixel_device() == 0) {
    warnin(40);
    return;
  }
  int op = 1, status = 0;
  qqzbuf(&op, &status);
  if (status == 2) {
    qqserr("no initialization of z-buffer");
    warnin(101);
    return;
  }
  zbuffer_close();
}
