// Arrows between two plot points: a shaft in the current line style and up
// to two heads whose width, length, form and position a four-digit code
// gives.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/fill.h"
#include "draw/linestyle.h"
#include "draw/pen.h"
#include "draw/shapes.h"
#include "velkor.h"

namespace {

// One head: tip and base centre in plot coordinates; drawn in page
// coordinates past the line pattern, filled for form 0, open for form 2.
void arrow_head(double tx, double ty, double bx, double by, double h, double sa, double ca,
                int form) {
  const double ox = g_ivray.origin_x;
  const double oy = g_ivray.origin_y;
  float x[3] = {static_cast<float>(bx - h * sa + ox), static_cast<float>(tx + ox),
                static_cast<float>(bx + h * sa + ox)};
  float y[3] = {static_cast<float>(by - h * ca + oy), static_cast<float>(ty + oy),
                static_cast<float>(by + h * ca + oy)};
  xmove(x[0], y[0]);
  xdraw(x[1], y[1]);
  xdraw(x[2], y[2]);
  if (form != 2) xdraw(x[0], y[0]);
  if (form == 0) qqfsol(x, y, 3, 0.75f, 4);
}

void shaft(double x1, double y1, double x2, double y2) {
  strtqq(static_cast<float>(x1), static_cast<float>(y1));
  connqq(static_cast<float>(x2), static_cast<float>(y2));
}

}  // namespace

void vector(int nx1, int ny1, int nx2, int ny2, int ivec) {
  if (jqqlev(1, 3, "vector") != 0) return;
  qqvect(nx1, ny1, nx2, ny2, ivec);
}

void qqvect(int nx1, int ny1, int nx2, int ny2, int ivec) {
  const int wide = ivec / 1000;
  const int len = ivec / 100 % 10;
  const int form = ivec / 10 % 10;
  const int pos = ivec % 10;

  // Form 1 draws its own shorter shaft once the heads are placed.
  if (form != 1 || pos == 0) shaft(nx1, ny1, nx2, ny2);
  if (pos == 0) return;
  if (form < 0 || form > 3) {
    warni1(2, form);
    return;
  }
  if (pos < 0 || pos > 3) {
    warni1(2, pos);
    return;
  }

  const double s = 10.0 * len + 10.0;
  // The width digit is unbounded; a head wider than the page is cut to it.
  const double page = std::hypot(g_ivray.page_w + 1.0, g_ivray.page_h + 1.0);
  const double h = std::clamp((wide + 0.5) / 4.5 * s, -page, page);
  const double dx = static_cast<double>(nx2) - nx1;
  const double dy = static_cast<double>(ny1) - ny2;
  const double a = std::atan2(dy, dx);
  const double sa = std::sin(a);
  const double ca = std::cos(a);
  const double d = ny1 == ny2 ? std::fabs(dx) : std::fabs(dy / sa);
  // Points along the arrow at distance t from its start.
  auto along_x = [&](double t) { return nx1 + t * ca; };
  auto along_y = [&](double t) { return ny1 - t * sa; };

  if (form == 1) {
    const double t0 = pos > 1 ? s : 0.0;
    shaft(along_x(t0), along_y(t0), along_x(d - s), along_y(d - s));
  }
  arrow_head(nx2, ny2, along_x(d - s), along_y(d - s), h, sa, ca, form);
  if (pos == 2) arrow_head(nx1, ny1, along_x(s), along_y(s), h, sa, ca, form);
  if (pos == 3) arrow_head(along_x(s), along_y(s), nx1, ny1, h, sa, ca, form);
}
