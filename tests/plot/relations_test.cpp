// Pairs of programs whose pictures must agree: the same lines drawn in
// another order or direction, from mirrored or negated data, or with a
// region of the page blanked out.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::GksOp;

namespace {

class Relations : public veltest::VelkorTest {};

struct Seg {
  double x1, y1, x2, y2;
  double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// The drawn segments of a run, each point passed through map.
std::vector<Seg> drawn(const std::vector<GksOp> &ops,
                       const std::function<void(double &, double &)> &map = {}) {
  std::vector<Seg> v;
  double px = 0, py = 0;
  for (const GksOp &op : ops) {
    double x = op.x, y = op.y;
    if (map) map(x, y);
    if (op.kind == GksOp::kDraw && (std::fabs(x - px) > 1e-3 || std::fabs(y - py) > 1e-3))
      v.push_back({px, py, x, y});
    px = x;
    py = y;
  }
  return v;
}

// Both runs draw the same segments, each in either direction, within tol.
::testing::AssertionResult same_segments(const std::vector<Seg> &a, const std::vector<Seg> &b,
                                         double tol) {
  auto near = [tol](const Seg &p, const Seg &q) {
    auto eq = [tol](double u, double v) { return std::fabs(u - v) <= tol; };
    return (eq(p.x1, q.x1) && eq(p.y1, q.y1) && eq(p.x2, q.x2) && eq(p.y2, q.y2)) ||
           (eq(p.x1, q.x2) && eq(p.y1, q.y2) && eq(p.x2, q.x1) && eq(p.y2, q.y1));
  };
  std::vector<char> used(b.size(), 0);
  size_t unmatched = 0;
  std::string first;
  for (const Seg &p : a) {
    size_t j = 0;
    while (j < b.size() && (used[j] || !near(p, b[j]))) ++j;
    if (j < b.size()) {
      used[j] = 1;
    } else if (unmatched++ == 0) {
      first = "(" + std::to_string(p.x1) + ", " + std::to_string(p.y1) + ")-(" +
              std::to_string(p.x2) + ", " + std::to_string(p.y2) + ")";
    }
  }
  if (unmatched == 0 && a.size() == b.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.size() << " segments against " << b.size() << ", "
                                       << unmatched << " without a partner, first " << first;
}

// Values on a grid of nx by ny points over 0..10 in both directions.
struct Grid {
  int nx, ny;
  std::vector<float> x, y, z;
};

Grid grid(int nx, int ny, const std::function<float(float, float)> &f) {
  Grid g{nx, ny, std::vector<float>(nx), std::vector<float>(ny), std::vector<float>(nx * ny)};
  for (int i = 0; i < nx; ++i) g.x[i] = 10.f * i / (nx - 1);
  for (int j = 0; j < ny; ++j) g.y[j] = 10.f * j / (ny - 1);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) g.z[i * ny + j] = f(g.x[i], g.y[j]);
  return g;
}

// A square axis system without axes: user (x, y) is plot
// (500 + 160 x, 1900 - 160 y).
void square_axes() {
  nograf();
  axspos(500, 1900);
  axslen(1601, 1601);
  graf(0, 10, 0, 2, 0, 10, 0, 2);
}

// The tracer follows the level lines the same way whichever side of the
// level is above: f at c gives the lines of -f at -c, and the grid turned
// about its diagonal gives the picture mirrored about the diagonal.
TEST_F(Relations, ContourLinesOfNegatedAndTransposedGrids) {
  const std::vector<std::function<float(float, float)>> fields = {
      [](float x, float y) { return std::sin(x * 0.9f) * std::cos(y * 1.3f); },
      [](float x, float y) { return (x - 5) * (y - 5) / 25.f; },  // saddles
      [](float x, float y) { return std::sin(x * y * 0.15f) + 0.05f * x; },
  };
  for (size_t k = 0; k < fields.size(); ++k) {
    const Grid g = grid(17 + static_cast<int>(k), 13 + 2 * static_cast<int>(k), fields[k]);
    Grid neg = g, turned = g;
    turned.nx = g.ny;
    turned.ny = g.nx;
    std::swap(turned.x, turned.y);
    for (int i = 0; i < g.nx; ++i)
      for (int j = 0; j < g.ny; ++j) {
        neg.z[i * g.ny + j] = -g.z[i * g.ny + j];
        turned.z[j * g.nx + i] = g.z[i * g.ny + j];
      }
    for (float level : {-0.37f, 0.013f, 0.55f}) {
      auto lines = [level](const Grid &h, float c) {
        return veltest::gks_vectors([&] {
          square_axes();
          contur(h.x.data(), h.nx, h.y.data(), h.ny, h.z.data(), c);
          endgrf();
        });
      };
      SCOPED_TRACE("field " + std::to_string(k) + ", level " + std::to_string(level));
      const std::vector<Seg> plain = drawn(lines(g, level));
      ASSERT_FALSE(plain.empty());
      EXPECT_TRUE(same_segments(plain, drawn(lines(neg, -level)), 0.05));
      EXPECT_TRUE(same_segments(plain, drawn(lines(turned, level), [](double &x, double &y) {
                                  const double px = x;
                                  x = 500 + (1900 - y);
                                  y = 1900 - (px - 500);
                                }),
                                0.05));
    }
  }
}

// The hidden-line mesh of a surface seen from a view point equals, mirrored
// about the middle of the axis area, the mesh of the mirrored data seen
// from the mirrored view point.
TEST_F(Relations, MirroredSurfaceFromTheMirroredViewIsTheMirroredPicture) {
  const Grid g = grid(14, 11, [](float x, float y) {
    return std::exp(-((x - 3) * (x - 3) + (y - 6) * (y - 6)) / 6.f) - 0.5f + 0.03f * x;
  });
  Grid mirrored = g;
  for (int i = 0; i < g.nx; ++i)
    for (int j = 0; j < g.ny; ++j) mirrored.z[(g.nx - 1 - i) * g.ny + j] = g.z[i * g.ny + j];
  for (float azimuth : {30.f, 135.f, -60.f}) {
    const float a = azimuth * 0.0174532925f, e = 30 * 0.0174532925f;
    const float vx = 30 * std::cos(e) * std::sin(a), vy = 30 * std::cos(e) * std::cos(a),
                vz = 30 * std::sin(e);
    auto mesh = [&](const Grid &h, float x) {
      return veltest::gks_vectors([&] {
        nograf();
        axspos(700, 1900);
        axslen(1600, 1600);
        view3d(x, vy, vz, "ABS");
        graf3d(0, 10, 0, 2, 0, 10, 0, 2, -1, 1, -1, 0.5f);
        surfce(h.x.data(), h.nx, h.y.data(), h.ny, h.z.data());
        endgrf();
      });
    };
    SCOPED_TRACE("azimuth " + std::to_string(azimuth));
    const std::vector<Seg> plain = drawn(mesh(g, vx));
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(same_segments(plain, drawn(mesh(mirrored, -vx), [](double &x, double &) {
                                x = 2 * (700 + 800) - x;
                              }),
                              0.05));
  }
}

// Wide lines: the outlines of a polyline drawn backwards are the outlines
// of the polyline, for every cap and join, open and closed.
TEST_F(Relations, WideLineOutlinesDoNotDependOnTheDirection) {
  std::vector<float> px, py;
  for (int i = 0; i < 12; ++i) {
    px.push_back(300.f + 150 * i);
    py.push_back(i % 2 ? 600.f : 900.f + 20 * i);
  }
  const int n = static_cast<int>(px.size());
  for (int width : {3, 8, 13})
    for (const char *cap : {"NONE", "ROUN", "LONG"})
      for (const char *join : {"SHAR", "ROUN", "TRUN"})
        for (bool closed : {false, true}) {
          auto outline = [&](bool backwards) {
            return veltest::gks_vectors([&] {
              lncap(cap);
              lnjoin(join);
              linwid(width);
              const int m = closed ? n + 1 : n;
              for (int k = 0; k < m; ++k) {
                const int i = backwards ? (m - 1 - k) % n : k % n;
                if (k == 0) strtpt(px[i], py[i]);
                else connpt(px[i], py[i]);
              }
            });
          };
          SCOPED_TRACE(std::to_string(width) + " " + cap + " " + join + (closed ? " closed" : ""));
          EXPECT_TRUE(same_segments(drawn(outline(false)), drawn(outline(true)), 0.02));
        }
}

// Shielding takes out exactly the parts of the lines inside a region: what
// is drawn with the region is the length of the picture outside it.
TEST_F(Relations, ShieldedPictureIsThePictureOutsideTheRegion) {
  auto picture = [] {
    for (int i = 0; i < 30; ++i) {
      const float t = static_cast<float>(i);
      strtpt(150 + 91 * t, 120);
      connpt(2800 - 70 * t, 2000 - 13 * t);
    }
    for (int i = 0; i < 8; ++i) line(100, 800 + 60 * i, 2800, 800 + 60 * i);
    line(1100, 100, 1100, 2000);  // along the edge of the rectangle
    circle(1400, 1000, 450);
  };
  struct Region {
    const char *name;
    std::function<void()> define;
    std::function<bool(double, double)> inside;  // boundaries with some slack
  };
  const double pi = 3.14159265358979;
  const std::vector<Region> regions = {
      {"rectangle", [] { shlrec(1100, 900, 601, 401); },
       [](double x, double y) { return x >= 1099.99 && x <= 1700.01 && y >= 899.99 && y <= 1300.01; }},
      {"circle", [] { shlcir(1400, 1000, 350); },
       [](double x, double y) { return std::hypot(x - 1400, y - 1000) <= 350.01; }},
      {"pie", [] { shlpie(1400, 1000, 420, 300, 400); },
       [pi](double x, double y) {
         if (std::hypot(x - 1400, y - 1000) > 420.01) return false;
         double a = std::atan2(1000 - y, x - 1400) * 180 / pi;
         if (a < 300 - 360) a += 360;
         if (a < 0) a += 360;
         return a >= 299.99 || a <= 40.01;
       }},
      {"polygon",
       [] {
         const int xs[5] = {900, 1800, 1500, 1400, 1000}, ys[5] = {700, 800, 1500, 1000, 1400};
         shlpol(xs, ys, 5);
       },
       [](double x, double y) {
         const double xs[5] = {900, 1800, 1500, 1400, 1000}, ys[5] = {700, 800, 1500, 1000, 1400};
         bool in = false;
         for (int i = 0, j = 4; i < 5; j = i++)
           if ((ys[i] > y) != (ys[j] > y) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
             in = !in;
         return in;
       }},
  };
  const std::vector<Seg> whole = drawn(veltest::gks_vectors(picture));
  for (const Region &r : regions) {
    SCOPED_TRACE(r.name);
    double outside = 0;
    for (const Seg &s : whole) {
      const int steps = std::max(1, static_cast<int>(s.length() / 0.05));
      for (int i = 0; i < steps; ++i) {
        const double t = (i + 0.5) / steps;
        if (!r.inside(s.x1 + t * (s.x2 - s.x1), s.y1 + t * (s.y2 - s.y1))) outside += s.length() / steps;
      }
    }
    const std::vector<Seg> shielded = drawn(veltest::gks_vectors([&] {
      frame(0);
      r.define();
      picture();
    }));
    double length = 0;
    for (const Seg &s : shielded) {
      length += s.length();
      EXPECT_FALSE(r.inside((s.x1 + s.x2) / 2 + 0.05, (s.y1 + s.y2) / 2) &&
                   r.inside((s.x1 + s.x2) / 2 - 0.05, (s.y1 + s.y2) / 2) &&
                   r.inside((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2 + 0.05) &&
                   r.inside((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2 - 0.05))
          << "a piece inside the region at " << s.x1 << ", " << s.y1;
    }
    EXPECT_NEAR(length, outside, 1e-3 * outside + 0.5);
  }
}

}  // namespace
