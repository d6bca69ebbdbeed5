// The contour pen: draws traced lines and polylines of concrv, point by
// point, and leaves gaps with labels where a line runs straight enough.
//
// While labels are on, the pen walks a line until enough path lies behind
// it and the direction holds; it then collects a stretch of points without
// drawing them. A stretch whose chord grows long enough for a label before
// it bends too much gets a gap around its middle with the label in it;
// a stretch that bends too much is drawn and collecting starts again.
#include <algorithm>
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/linestyle.h"
#include "draw/number.h"
#include "draw/pen.h"
#include "draw/text.h"
#include "plot/axis.h"
#include "plot/contour.h"
#include "plot/map.h"
#include "velkor.h"

namespace {

constexpr int kStretchMax = 100;
// Path needed before the first label of a line, plot units.
constexpr float kFirstLabelPath = 100.0f;
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// Pen code of the next point, level, label gap.
int IPENCO = kPenEnd;
float ZLEV = 0.0f;
float ZSPC = 0.0f;  // free space around a label
float ZDIS = 0.0f;  // length of a label gap: ZSPC and the label

// The stretch of points held back for a label, plot coordinates.
float xray[kStretchMax], yray[kStretchMax];
int nray = 0;
int ispace = 0;       // 0 walking, 1 collecting a stretch
float xpath = 0.0f;   // path walked since the line start or the last label
float xxdis = 0.0f;   // path needed before a stretch may start
float xprev = 0.0f, yprev = 0.0f;  // the previous point
float xs = 0.0f, ys = 0.0f;        // start S of the stretch
float spath = 0.0f;   // path walked along the stretch
// Azimuthal maps: the last point of the line lay beyond the visible
// radius, in the page direction behind_a.
bool behind = false;
double behind_a = 0.0;

bool finite_point(float px, float py) { return std::isfinite(px) && std::isfinite(py); }

// A user point in plot coordinates, in map axis systems through the
// projection; false for a point without a place on the page (the pen
// lifts there).
bool to_plot(float x, float y, float &px, float &py) {
  pos2pt(x, y, &px, &py);
  return finite_point(px, py);
}

// The point where a line crosses the visible radius of an azimuthal map,
// as the map pen cuts it: at the radius, in the direction of the point
// beyond it.
void horizon_point(double a, float &px, float &py) {
  double x, y;
  map_pen_pos(a, g_xvray.map_sph_rad, x, y);
  px = static_cast<float>(x);
  py = static_cast<float>(y);
}

// Direction of a page vector in degrees, -atan(dy/dx); 90 when dx is 0.
float direction(float dx, float dy) {
  if (dx == 0.0f) return 90.0f;
  return static_cast<float>(-std::atan(static_cast<double>(dy) / dx) * kDegrees);
}

void draw_stretch() {
  for (int k = 0; k < nray; ++k) connqq(xray[k], yray[k]);
  nray = 0;
}

void append(float px, float py) {
  const int k = nray < kStretchMax ? nray++ : kStretchMax - 1;
  xray[k] = px;
  yray[k] = py;
}

// Writes the label centred on the chord from A to B of length len.
void write_label(float ax, float ay, float bx, float by, float len) {
  VelIvray &iv = g_ivray;
  const char *caller = qqrout();
  const float dx = bx - ax, dy = by - ay;
  const double a = dx == 0.0f ? 3.14159265358979323846 / 2.0 : -std::atan(static_cast<double>(dy) / dx);
  angle(nintqq(static_cast<float>(a * kDegrees)));
  const float sn = static_cast<float>(std::sin(a)), cs = static_cast<float>(std::cos(a));
  const float h = static_cast<float>(iv.text_height);
  const float g = (len - ZDIS + ZSPC) / 2.0f;
  int nx, ny;
  if (dx != 0.0f) {
    const float ex = dx > 0.0f ? ax : bx, ey = dx > 0.0f ? ay : by;
    const float qx = ex + g * cs, qy = ey - g * sn;
    nx = trunc_place(qx - sn * h / 2.0f);
    ny = trunc_place(qy - cs * h / 2.0f);
  } else {
    const float ey = dy >= 0.0f ? by : ay;
    nx = trunc_place(ax - h / 2.0f);
    ny = trunc_place(ey - g);
  }
  const int saved = iv.cur_color;
  const bool own_colour = iv.con_lab_color != -1;
  if (own_colour) setclr(iv.con_lab_color);
  iv.con_lab_active = 1;
  if (iv.con_lab_cont == 1)
    qqmess(g_labels.CONLB, nx, ny);
  else
    dnumqq(ZLEV, iv.con_digits, nx, ny);
  iv.con_lab_active = 0;
  if (own_colour) setclr(saved);
  qqsrout(caller);
}

// Leaves a gap of ZDIS around the middle of the stretch S, p0 .. pm and
// writes the label into it.
void place_label() {
  const float space = g_xvray.clab_space;
  float ax = xs, ay = ys;
  int b = nray - 1;  // the first point after the gap
  for (int k = 0; k < nray; ++k) {
    const float e = std::hypot(xray[k] - xs, yray[k] - ys);
    if (e < space * ZDIS) {
      connqq(xray[k], yray[k]);
      ax = xray[k];
      ay = yray[k];
    } else if (e >= (1.0f + space) * ZDIS) {
      b = k;
      break;
    }
  }
  const float bx = xray[b], by = yray[b];
  const float len = std::hypot(bx - ax, by - ay);
  const float ux = len > 0.0f ? (bx - ax) / len : 0.0f;
  const float uy = len > 0.0f ? (by - ay) / len : 0.0f;
  const float before = (len - ZDIS) / 2.0f, after = (len + ZDIS) / 2.0f;
  connqq(ax + ux * before, ay + uy * before);
  if (g_ivray.con_lab_mode == 1) write_label(ax, ay, bx, by, len);
  strtqq(ax + ux * after, ay + uy * after);
  for (int k = b; k < nray; ++k) connqq(xray[k], yray[k]);
}

// A point while a stretch is collected; d is the segment that reached it.
void collect(float px, float py, float d) {
  const float chord = std::hypot(px - xs, py - ys);
  append(px, py);
  if (chord < ZDIS * (1.0f + 2.0f * g_xvray.clab_space)) {
    spath += d;
    if (spath > g_xvray.clab_curv * chord) {
      // Too curved for a label: drawn, and collecting starts here again.
      draw_stretch();
      xs = px;
      ys = py;
      spath = 0.0f;
    }
  } else if (nray == 1) {
    // A single segment gets no label.
    draw_stretch();
    xs = px;
    ys = py;
    spath = 0.0f;
  } else {
    place_label();
    ispace = 0;
    xpath = 0.0f;
    nray = 0;
  }
}

void start_line(float px, float py) {
  if (g_ivray.con_lab_mode != 0) {
    // The points held back continue the line before.
    draw_stretch();
    xpath = 0.0f;
    ispace = 0;
    xxdis = kFirstLabelPath;
    xprev = px;
    yprev = py;
  }
  strtqq(px, py);
}

void next_point(float px, float py) {
  if (g_ivray.con_lab_mode == 0) {
    connqq(px, py);
    return;
  }
  const float ox = xprev, oy = yprev;
  const float dx = px - ox, dy = py - oy;
  const float d = std::hypot(dx, dy);
  const float a = direction(dx, dy);
  // The previous direction is that of the line before at a line's second
  // point; it lives in the records so that a new run starts without it.
  float &aprev = g_xvray.con_prev_angle;
  const float turn = std::fabs(a - aprev);
  aprev = a;
  xprev = px;
  yprev = py;
  if (ispace == 0) {
    xpath += d;
    if (xpath < xxdis || turn > g_xvray.clab_maxang) {
      connqq(px, py);
      return;
    }
    ispace = 1;
    xs = ox;
    ys = oy;
    spath = 0.0f;
    xxdis = g_xvray.clab_dist;
  }
  collect(px, py, d);
}

}  // namespace

void contour_pen_level(float level) {
  ZLEV = level;
  const VelIvray &iv = g_ivray;
  if (iv.con_lab_mode == 0) return;
  const char *caller = qqrout();
  ZSPC = 2.0f * g_xvray.clab_gap * static_cast<float>(iv.text_height);
  const int len = iv.con_lab_cont == 1 ? nlmess(g_labels.CONLB) : nlnumb(level, iv.con_digits);
  ZDIS = ZSPC + static_cast<float>(len);
  qqsrout(caller);
}

void contu4(float x, float y, int code) {
  if (g_ivray.con_collect == 1) {
    contour_collect(x, y, code);
    return;
  }
  if (code == kPenEnd) {
    if (g_ivray.con_lab_mode != 0) draw_stretch();
    IPENCO = kPenEnd;
    behind = false;
    return;
  }
  if (code == kPenStart) {
    IPENCO = kPenStart;
    behind = false;
  }
  if (map_azimuthal(map_projection())) {
    // Beyond the visible radius the projection can fall onto the visible
    // side of a globe: the line ends at the radius there and starts again
    // where it comes back, as the map pen draws it.
    double a, c;
    azipxy(x, y, a, c);
    if (std::isfinite(a) && std::isfinite(c) && !(c <= g_xvray.map_sph_rad)) {
      if (IPENCO == kPenDraw) {
        float hx, hy;
        horizon_point(a, hx, hy);
        next_point(hx, hy);
      }
      IPENCO = kPenStart;
      behind = true;
      behind_a = a;
      return;
    }
    if (behind && IPENCO != kPenDraw && std::isfinite(a) && std::isfinite(c)) {
      float hx, hy;
      horizon_point(behind_a, hx, hy);
      start_line(hx, hy);
      IPENCO = kPenDraw;
    }
    behind = false;
  }
  float px, py;
  if (!to_plot(x, y, px, py)) {
    IPENCO = kPenStart;
    return;
  }
  if (IPENCO != kPenDraw) {
    start_line(px, py);
    IPENCO = kPenDraw;
  } else {
    next_point(px, py);
  }
}

void contour_pen_sink(const float *x, const float *y, int n, bool start) {
  const VelIvray &iv = g_ivray;
  // Azimuthal maps end lines at the visible radius, point by point.
  if (iv.con_collect == 1 || iv.con_lab_mode != 0 || map_azimuthal(map_projection())) {
    for (int k = 0; k < n; ++k) contu4(x[k], y[k], start && k == 0 ? kPenStart : kPenDraw);
    return;
  }
  // Without labels a run goes through the projection at once and then
  // point by point into the pen, as contu4 would draw it.
  if (start) IPENCO = kPenStart;
  constexpr int kChunk = 256;
  float px[kChunk], py[kChunk];
  for (int done = 0; done < n; done += kChunk) {
    const int m = std::min(kChunk, n - done);
    if (pos2pt_run(x + done, y + done, px, py, m) == m) {
      // Every point has a place: at most a line start, then one stretch.
      int k = 0;
      if (IPENCO != kPenDraw) {
        strtqq(px[0], py[0]);
        IPENCO = kPenDraw;
        k = 1;
      }
      if (k < m) connqq_run(px + k, py + k, m - k);
      continue;
    }
    for (int k = 0; k < m;) {
      if (!finite_point(px[k], py[k])) {
        IPENCO = kPenStart;
        ++k;
      } else if (IPENCO != kPenDraw) {
        strtqq(px[k], py[k]);
        IPENCO = kPenDraw;
        ++k;
      } else {
        // The points up to the next one without a place on the page.
        int e = k + 1;
        while (e < m && finite_point(px[e], py[e])) ++e;
        connqq_run(px + k, py + k, e - k);
        k = e;
      }
    }
  }
}
