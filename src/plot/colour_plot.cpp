// Colour plots: the colour axis system graf3 with its colour bar, colour
// points at single positions (curve3, curvx3, curvy3) and the colour plot
// of a matrix with bilinear refinement (crvmat).
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "core/checks.h"
#include "output/dispatch.h"
#include "core/records.h"
#include "plot/axis.h"
#include "plot/colour.h"
#include "plot/surface.h"
#include "velkor.h"

namespace {

// X11 windows show a point of n plot units in n pixels; every other device
// needs one more to leave no gap between neighbouring points.
bool points_need_overlap() { return !qqdcap(kCapWindow); }

// Level 3 in a colour axis system; warning 35 inside a 3-D one.
int colour_level(const char *name) {
  if (jqqlev(3, 3, name) != 0) return 1;
  if (g_ivray.graf3d_active == 1) {
    warnin(35);
    return 1;
  }
  return 0;
}

// 10 to the power of an axis limit on a logarithmic axis.
double axis_end(float v, int scale) {
  return scale == 0 ? static_cast<double>(v) : std::pow(10.0, static_cast<double>(v));
}

// (1-w)(1-v) a + (1-w) v b + w (1-v) c + w v d. Corners of weight 0 are
// left out, so that a value that is not a number colours only the points
// it takes part in.
double bilinear(double a, double b, double c, double d, double w, double v) {
  double s = 0.0;
  const auto add = [&s](double weight, double value) {
    if (weight != 0.0) s += weight * value;
  };
  add((1 - w) * (1 - v), a);
  add((1 - w) * v, b);
  add(w * (1 - v), c);
  add(w * v, d);
  return s;
}

// Runs the points of body in the axis clipping, keeping the colour.
template <typename Body>
void colour_points(Body body) {
  const int saved = g_ivray.cur_color;
  sclpax(0);
  body(g_ivray.point_size_x, g_ivray.point_size_y);
  sclpax(1);
  qqcolr(saved);
}

}  // namespace

void gautrs(int &nw, int &nh, long long npx, long long npy, long long lx, long long ly) {
  // ceil((l - 1) / (n - 1)) in integers, at least 1.
  const auto size = [](long long n, long long l) -> long long {
    if (n < 2 || l <= 1) return 1;
    const long long s = (l - 1 + n - 2) / (n - 1);
    return s < 1 ? 1 : s;
  };
  long long w = size(npx, lx), h = size(npy, ly);
  if (points_need_overlap()) {
    ++w;
    ++h;
  }
  nw = clamp_to_int(w);
  nh = clamp_to_int(h);
}

void rpoint(float x, float y, float z, int nw, int nh) {
  // A point without size covers no pixel.
  if (nw < 1 || nh < 1) return;
  if (ckpkt2(x, y) != 0) return;
  const int c = nzposn(z);
  if (g_ivray.no_background == 1 && c == 0) return;
  const long long ix = static_cast<long long>(nxposn(x)) + nw / 2;
  const long long iy = static_cast<long long>(nyposn(y)) - nh / 2;
  dbox(clamp_to_int(ix - nw + 1), clamp_to_int(iy), clamp_to_int(ix),
       clamp_to_int(iy + nh - 1), c);
}

extern "C" {

void graf3(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg, float ystp,
           float za, float ze, float zorg, float zstp) {
  if (jqqlev(1, 1, "graf3") != 0) return;
  VelIvray &iv = g_ivray;
  if (iv.auto_res == 1)
    gautrs(iv.point_size_x, iv.point_size_y, iv.auto_res_nx, iv.auto_res_ny, iv.axis_len_x,
           iv.axis_len_y);
  iv.graf3d_active = 0;

  // Z is checked for its values only, as graf checks X and Y.
  gscale(za, ze, zorg, zstp, 3);
  if (erraxs_values(za, ze, zorg, zstp) != 0) return;

  setzpa(za, ze);
  setzsc(zorg, zstp);
  iv.cbar_graf = 1;
  graf(xa, xe, xorg, xstp, ya, ye, yorg, ystp);
  qqsrout("graf3");
  if (iv.level != 2) {
    iv.cbar_graf = 0;
    return;
  }
  if (iv.cbar_on == 1 && iv.no_graf_axes == 0) {
    const long long nx = static_cast<long long>(iv.axis_pos_x) + iv.axis_len_x + iv.cbar_shift_x +
                         iv.cbar_dist;
    const long long ny = static_cast<long long>(iv.axis_pos_y) - iv.cbar_shift_y;
    colbar(za, ze, zorg, zstp, iv.axis_len_z, iv.axis_scale_z, 0, g_titles.axname_z, 0,
           clamp_to_int(nx), clamp_to_int(ny));
  }
  iv.level = 3;
}

void curve3(const float *x, const float *y, const float *z, int n) {
  if (colour_level("curve3") != 0) return;
  if (n < 1) return;
  if (!x || !y || !z) {
    warnin(2);
    return;
  }
  colour_points([&](int nw, int nh) {
    for (int i = 0; i < n; ++i) rpoint(x[i], y[i], z[i], nw, nh);
  });
}

void curvx3(const float *x, float y, const float *z, int n) {
  if (colour_level("curvx3") != 0) return;
  if (n < 1) return;
  if (!x || !z) {
    warnin(2);
    return;
  }
  colour_points([&](int nw, int nh) {
    for (int i = 0; i < n; ++i) rpoint(x[i], y, z[i], nw, nh);
  });
}

void curvy3(float x, const float *y, const float *z, int n) {
  if (colour_level("curvy3") != 0) return;
  if (n < 1) return;
  if (!y || !z) {
    warnin(2);
    return;
  }
  colour_points([&](int nw, int nh) {
    for (int i = 0; i < n; ++i) rpoint(x, y[i], z[i], nw, nh);
  });
}

void crvmat(const float *z, int nx, int ny, int ixp, int iyp) {
  if (colour_level("crvmat") != 0) return;
  if (nx < 2 || ny < 2 || ixp < 1 || iyp < 1 || !z) {
    warnin(2);
    return;
  }
  // A refinement may ask for no more points than a surface call may draw;
  // the matrix itself, drawn point for point, is never refused.
  const double points = ((nx - 1.0) * ixp + 1.0) * ((ny - 1.0) * iyp + 1.0);
  if ((ixp > 1 || iyp > 1) && !(points <= kMaxSurfPoints)) {
    warnin(2);
    return;
  }
  VelIvray &iv = g_ivray;
  const VelXvray &xv = g_xvray;
  const bool given = iv.surf_size_set == 1;
  // The grid range; on a logarithmic axis the range, like the axis
  // limits, holds exponents.
  const double xmin = axis_end(given ? xv.surf_xmin : xv.ax_x_lo, iv.axis_scale_x);
  const double xmax = axis_end(given ? xv.surf_xmax : xv.ax_x_hi, iv.axis_scale_x);
  const double ymin = axis_end(given ? xv.surf_ymin : xv.ax_y_lo, iv.axis_scale_y);
  const double ymax = axis_end(given ? xv.surf_ymax : xv.ax_y_hi, iv.axis_scale_y);
  if (iv.auto_res == 1) {
    long long lx = iv.axis_len_x, ly = iv.axis_len_y;
    if (given) {
      // The extent of the grid on the page, from its user-value ends.
      const auto fx = [](double v) { return static_cast<long long>(nxposn(static_cast<float>(v))); };
      const auto fy = [](double v) { return static_cast<long long>(nyposn(static_cast<float>(v))); };
      lx = std::llabs(fx(xmax) - fx(xmin)) + 1;
      ly = std::llabs(fy(ymax) - fy(ymin)) + 1;
    }
    gautrs(iv.point_size_x, iv.point_size_y,
           static_cast<long long>(ixp) * (iv.auto_res_nx - 1LL) + 1,
           static_cast<long long>(iyp) * (iv.auto_res_ny - 1LL) + 1, lx, ly);
  }
  const double dx = (xmax - xmin) / (nx - 1), dy = (ymax - ymin) / (ny - 1);

  // Element (i, k) of the matrix, read within the sizes the program gave.
  const std::size_t row = static_cast<std::size_t>(ny);
  const auto at = [&](int i, int k) {
    return static_cast<double>(z[static_cast<std::size_t>(i) * row + static_cast<std::size_t>(k)]);
  };
  colour_points([&](int nw, int nh) {
    const auto point = [&](double x, double y, double v) {
      rpoint(static_cast<float>(x), static_cast<float>(y), static_cast<float>(v), nw, nh);
    };
    for (int i = 0; i < nx - 1; ++i) {
      for (int j = 0; j < ixp; ++j) {
        const double x = xmin + i * dx + j * dx / ixp;
        const double w = static_cast<double>(j) / ixp;
        for (int k = 0; k < ny - 1; ++k) {
          for (int l = 0; l < iyp; ++l) {
            const double y = ymin + k * dy + l * dy / iyp;
            const double v = static_cast<double>(l) / iyp;
            point(x, y, bilinear(at(i, k), at(i, k + 1), at(i + 1, k), at(i + 1, k + 1), w, v));
          }
        }
        point(x, ymax, bilinear(at(i, ny - 1), 0.0, at(i + 1, ny - 1), 0.0, w, 0.0));
      }
    }
    for (int k = 0; k < ny - 1; ++k) {
      for (int l = 0; l < iyp; ++l) {
        const double y = ymin + k * dy + l * dy / iyp;
        const double v = static_cast<double>(l) / iyp;
        point(xmax, y, bilinear(at(nx - 1, k), at(nx - 1, k + 1), 0.0, 0.0, 0.0, v));
      }
    }
    point(xmax, ymax, at(nx - 1, ny - 1));
  });
}

}  // extern "C"
