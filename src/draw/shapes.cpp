// Shapes built from ellipses: the polygon of an ellipse or elliptic arc,
// and circles, ellipses, arcs and pies at plot coordinates.
#include "draw/shapes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/area.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "velkor.h"

namespace {

constexpr int kMaxEdges = 1000;

// Draws solid for a while and gives the line pattern back on every way
// out: the whole pattern with its walk, since shading in between installs
// the solid pattern over the elements.
struct SolidLine {
  bool active;
  int type, count, index, pen_up;
  float rest;
  int seg[10];
  explicit SolidLine(bool solid)
      : active(solid),
        type(g_ivray.line_type),
        count(g_ivray.dash_count),
        index(g_ivray.dash_index),
        pen_up(g_ivray.dash_pen_up),
        rest(g_xvray.dash_rest) {
    std::copy(std::begin(g_control.mylin_seg), std::end(g_control.mylin_seg), seg);
    if (active) g_ivray.dash_count = 1;
  }
  ~SolidLine() {
    if (!active) return;
    g_ivray.line_type = type;
    g_ivray.dash_count = count;
    g_ivray.dash_index = index;
    g_ivray.dash_pen_up = pen_up;
    g_xvray.dash_rest = rest;
    std::copy(std::begin(seg), std::end(seg), g_control.mylin_seg);
  }
};

}  // namespace

void elpsln(int nx, int ny, int na, int nb, float alpha, float beta, float theta, int style,
            int close) {
  if (jqqval(na, 1, 0) + jqqval(nb, 1, 0) != 0) return;
  const float t1 = qqang2(qqang1(alpha));
  float t2 = qqang2(qqang1(beta));
  if (t2 <= t1) t2 += 6.283185f;
  const SolidLine solid(style == 0);

  const double span = static_cast<double>(t2) - t1;
  const double edges = span * std::max(na, nb) / g_xvray.circ_step;
  int n = edges >= 0.0 ? static_cast<int>(std::min(edges, static_cast<double>(kMaxEdges))) : 0;
  if (n == 0) return;
  if (n < 5) n = 5;

  std::vector<float> x, y;
  try {
    x.reserve(2 * static_cast<size_t>(n) + 4);
    y.reserve(2 * static_cast<size_t>(n) + 4);
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }
  const bool circle = na == nb || span > 6.28;
  auto add = [&](double t) {
    if (circle) {
      x.push_back(static_cast<float>(na * std::cos(t)));
      y.push_back(static_cast<float>(-nb * std::sin(t)));
      return;
    }
    // The point in the direction t, so that an arc ends exactly at its angles.
    const double c = std::cos(t) / na, s = std::sin(t) / nb;
    const double rho = 1.0 / std::sqrt(c * c + s * s);
    x.push_back(static_cast<float>(rho * std::cos(t)));
    y.push_back(static_cast<float>(-rho * std::sin(t)));
  };
  // n edges counted from the start; the last point lies exactly at the end.
  const double dt = span / n;
  for (int i = 0; i < n; ++i) add(t1 + i * dt);
  add(t2);
  if (span < 6.28 && (close == 1 || g_ivray.pat_type != 0)) {
    // An arc that is closed or shaded becomes a pie slice.
    const float fx = x[0], fy = y[0];
    x.push_back(0.0f);
    y.push_back(0.0f);
    x.push_back(fx);
    y.push_back(fy);
  }
  const int m = static_cast<int>(x.size());
  if (std::fabs(theta) > 0.001f) {
    const float r = qqang1(theta);
    trfro2(x.data(), y.data(), m, -std::sin(r), std::cos(r));
  }
  for (int i = 0; i < m; ++i) {
    x[i] += static_cast<float>(nx);
    y[i] += static_cast<float>(ny);
  }
  if (g_ivray.area_outline == 1) {
    strtqq(x[0], y[0]);
    for (int i = 1; i < m; ++i) connqq(x[i], y[i]);
  }
  if (g_ivray.pat_type != 0) dareaf(x.data(), y.data(), m);
}

void circle(int nx, int ny, int nr) {
  if (jqqlev(1, 3, "circle") != 0) return;
  elpsln(nx, ny, nr, nr, 0.0f, 360.0f, 0.0f, 1, 0);
}

void ellips(int nx, int ny, int na, int nb) {
  if (jqqlev(1, 3, "ellips") != 0) return;
  elpsln(nx, ny, na, nb, 0.0f, 360.0f, 0.0f, 1, 0);
}

void arcell(int nx, int ny, int na, int nb, float alpha, float beta, float theta) {
  if (jqqlev(1, 3, "arcell") != 0) return;
  elpsln(nx, ny, na, nb, alpha, beta, theta, 1, 0);
}

void pie(int nx, int ny, int nr, float alpha, float beta) {
  if (jqqlev(1, 3, "pie") != 0) return;
  elpsln(nx, ny, nr, nr, alpha, beta, 0.0f, 1, 1);
}
