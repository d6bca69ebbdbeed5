// Shielding engine: the region table and its writer, the cutting of a
// segment at the edges of every active region, and the inside tests that
// decide which pieces are drawn.
#include "draw/shield_engine.h"

#include <algorithm>
#include <cmath>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/clip.h"
#include "draw/pen.h"
#include "velkor.h"

namespace {

// Record lengths of kinds 1 to 5; a polygon's follows from its vertices.
constexpr int kRecordLen[6] = {0, 6, 7, 5, 7, 7};
// Identifiers are 16-bit words too.
constexpr int kMaxId = 32767;
// The cut list of one segment: crossings found at the regions.
constexpr int kCutMax = 304;
// A segment that has collected more crossings than this looks at no
// further region.
constexpr int kCutLimit = 300;
// Pieces shorter than this in both directions are not split off.
constexpr float kTiny = 0.001f;

// Identifier of the last record; starts again when the table was empty.
int indx = 0;
// The point of the last qqbldr call.
float bldr_x = 0.0f, bldr_y = 0.0f;
// Transformation switches saved by qqbl09(1).
int saved_trf = 0, saved_grf3d = 0;
bool saved = false;

short *table() { return g_control.shld_tab; }

int kind_of(int header) { return header / 100; }
int owner_of(int header) { return header / 10 % 10; }
bool is_off(int header) { return header % 10 == 1; }
float word(int pos) { return static_cast<float>(table()[pos]); }

// The segment being cut, and its crossings.
struct Cut {
  float x1, y1, x2, y2;
  bool by_x;  // crossings are ordered and kept by X (else by Y)
  float x[kCutMax], y[kCutMax];
  int c = 0;
  bool full = false;  // warning 26 given for this segment

  // Strictly between the segment's ends along its longer direction.
  bool within(float px, float py) const {
    if (!std::isfinite(px) || !std::isfinite(py)) return false;
    if (by_x) return px > std::min(x1, x2) && px < std::max(x1, x2);
    return py > std::min(y1, y2) && py < std::max(y1, y2);
  }
  // Stores a crossing that lies on the segment; false when the list is full.
  bool add(float px, float py) {
    if (!within(px, py)) return true;
    if (c >= kCutMax) {
      if (!full) warnin(26);
      full = true;
      return false;
    }
    x[c] = px;
    y[c] = py;
    ++c;
    return true;
  }
};

// Moves the outside end (px, py) of a segment onto the rectangle's edge that
// its region codes name, along the line to (ox, oy).
void to_edge(float &px, float &py, float ox, float oy, int cx, int cy, float xmin, float ymin,
             float xmax, float ymax) {
  if (cx != 2) {
    const float e = cx == 1 ? xmin : xmax;
    py = ycut(px, py, ox, oy, e);
    px = e;
  } else {
    const float e = cy == 1 ? ymin : ymax;
    px = xcut(px, py, ox, oy, e);
    py = e;
  }
}

// Cohen-Sutherland clipping of a segment against a rectangle (edges inside).
// Returns -1 when the whole segment lies inside, else the number of
// crossings written to (sx, sy): the moved start first, then the moved end.
int clip_box(float ax, float ay, float bx, float by, float xmin, float ymin, float xmax,
             float ymax, float sx[2], float sy[2]) {
  bool moved_a = false, moved_b = false;
  // Each cut puts one coordinate of one end on an edge; four suffice, the
  // rest is a margin for rounding.
  for (int k = 0; k < 8; ++k) {
    int cax, cay, cbx, cby;
    const int oa = chkval(ax, ay, cax, cay, xmin, ymin, xmax, ymax);
    const int ob = chkval(bx, by, cbx, cby, xmin, ymin, xmax, ymax);
    if (oa == 0 && ob == 0) {
      if (!moved_a && !moved_b) return -1;
      int n = 0;
      if (moved_a) sx[n] = ax, sy[n++] = ay;
      if (moved_b) sx[n] = bx, sy[n++] = by;
      return n;
    }
    if ((cax == cbx && cax != 2) || (cay == cby && cay != 2)) return 0;
    if (oa != 0) {
      to_edge(ax, ay, bx, by, cax, cay, xmin, ymin, xmax, ymax);
      moved_a = true;
    } else {
      to_edge(bx, by, ax, ay, cbx, cby, xmin, ymin, xmax, ymax);
      moved_b = true;
    }
  }
  return 0;
}

// The angle word of a record in radians.
float angle_at(int pos) { return word(pos) / 1000.0f; }

// Kinds 1 and 2. Returns true when the whole segment lies inside.
bool cut_rect(Cut &s, int p, bool turned) {
  float ax = s.x1, ay = s.y1, bx = s.x2, by = s.y2;
  float x0 = word(p), y0 = word(p + 1), xe = word(p + 2), ye = word(p + 3);
  float sn = 0.0f, cs = 1.0f;
  if (turned) {
    // Into the rectangle's own axes, its corner at (0, 0).
    const float a = angle_at(p + 4);
    sn = std::sin(a);
    cs = std::cos(a);
    float px[2] = {ax - x0, bx - x0}, py[2] = {ay - y0, by - y0};
    trfro2(px, py, 2, sn, cs);
    ax = px[0], ay = py[0], bx = px[1], by = py[1];
    xe -= x0, ye -= y0, x0 = 0.0f, y0 = 0.0f;
  }
  float sx[2], sy[2];
  const int n = clip_box(ax, ay, bx, by, x0, y0, xe, ye, sx, sy);
  if (n < 0) return true;
  if (turned) {
    trfro2(sx, sy, n, -sn, cs);
    for (int i = 0; i < n; ++i) sx[i] += word(p), sy[i] += word(p + 1);
  }
  for (int i = 0; i < n; ++i) s.add(sx[i], sy[i]);
  return false;
}

// Kinds 3 and 4: a circle or an ellipse turned about its centre. Returns
// true when the whole segment lies inside.
bool cut_ellipse(Cut &s, int p, bool ellipse) {
  const float xc = word(p), yc = word(p + 1);
  const float a = word(p + 2), b = ellipse ? word(p + 3) : a;
  float px[2] = {s.x1 - xc, s.x2 - xc}, py[2] = {s.y1 - yc, s.y2 - yc};
  float sn = 0.0f, cs = 1.0f;
  if (ellipse) {
    const float t = angle_at(p + 4);
    sn = std::sin(t);
    cs = std::cos(t);
    trfro2(px, py, 2, sn, cs);
  }
  if (!(a > 0.0f && b > 0.0f)) return false;
  auto inside = [&](float x, float y) {
    const double u = x / static_cast<double>(a), v = y / static_cast<double>(b);
    return u * u + v * v <= 1.0;
  };
  if (inside(px[0], py[0]) && inside(px[1], py[1])) return true;
  double xs[2], ys[2];
  const int n = cutcrc(a, b, px[0], py[0], px[1], py[1], xs, ys);
  float fx[2], fy[2];
  for (int i = 0; i < n; ++i) fx[i] = static_cast<float>(xs[i]), fy[i] = static_cast<float>(ys[i]);
  if (ellipse) trfro2(fx, fy, n, -sn, cs);
  for (int i = 0; i < n; ++i) s.add(fx[i] + xc, fy[i] + yc);
  return false;
}

// Kind 5: the arc's crossings within the angle range and those of the two
// boundary rays between the centre and the arc.
void cut_pie(Cut &s, int p) {
  const float xc = word(p), yc = word(p + 1), r = word(p + 2);
  const double a1 = angle_at(p + 3), a2 = angle_at(p + 4);
  const double dx1 = s.x1 - xc, dy1 = s.y1 - yc, dx2 = s.x2 - xc, dy2 = s.y2 - yc;
  if ((dx1 < -r && dx2 < -r) || (dx1 > r && dx2 > r) || (dy1 < -r && dy2 < -r) ||
      (dy1 > r && dy2 > r))
    return;
  const double two_pi = 2.0 * g_xvray.pi;
  double xs[2], ys[2];
  const int n = r > 0.0f ? cutcrc(r, r, dx1, dy1, dx2, dy2, xs, ys) : 0;
  for (int i = 0; i < n; ++i) {
    double t = std::atan2(-ys[i], xs[i]);
    for (int k = 0; k < 4 && t < a1; ++k) t += two_pi;
    if (t <= a2 && !s.add(static_cast<float>(xs[i] + xc), static_cast<float>(ys[i] + yc))) return;
  }
  const double la[2] = {dx1, dx2}, lb[2] = {dy1, dy2};
  for (const double a : {a1, a2}) {
    const double ux = std::cos(a), uy = -std::sin(a);
    const double ra[2] = {0.0, r * ux}, rb[2] = {0.0, r * uy};
    double qx, qy;
    if (qqcut2(la, lb, ra, rb, qx, qy) == 0) continue;
    // Only the ray from the centre to the arc is an edge.
    const double along = qx * ux + qy * uy;
    if (along < -kTiny || along > r + kTiny) continue;
    if (!s.add(static_cast<float>(qx + xc), static_cast<float>(qy + yc))) return;
  }
}

// Kind 6: the crossings with the polygon's edges, last to first vertex,
// then first to second and so on.
void cut_polygon(Cut &s, int p) {
  const int n = table()[p];
  const double la[2] = {s.x1, s.x2}, lb[2] = {s.y1, s.y2};
  for (int i = 0; i < n; ++i) {
    const int j = i == 0 ? n - 1 : i - 1;
    const double ex[2] = {word(p + 1 + 2 * j), word(p + 1 + 2 * i)};
    const double ey[2] = {word(p + 2 + 2 * j), word(p + 2 + 2 * i)};
    double qx, qy;
    if (qqcut2(la, lb, ex, ey, qx, qy) == 0) continue;
    // Only a crossing on the edge itself counts; the edge's ends are integers.
    const bool edge_by_x = std::fabs(ex[1] - ex[0]) >= std::fabs(ey[1] - ey[0]);
    const double v = edge_by_x ? qx : qy;
    const double lo = edge_by_x ? std::min(ex[0], ex[1]) : std::min(ey[0], ey[1]);
    const double hi = edge_by_x ? std::max(ex[0], ex[1]) : std::max(ey[0], ey[1]);
    if (v < lo - kTiny || v > hi + kTiny) continue;
    if (!s.add(static_cast<float>(qx), static_cast<float>(qy))) return;
  }
}

// Whether the active region at p contains the point (edges included).
bool contains(int p, float x, float y) {
  const int kind = kind_of(table()[p]);
  const int v = p + 2;
  switch (kind) {
    case kShRect:
      return x >= word(v) && x <= word(v + 2) && y >= word(v + 1) && y <= word(v + 3);
    case kShTurned: {
      const float a = angle_at(v + 4);
      float dx = x - word(v), dy = y - word(v + 1);
      trfro2(&dx, &dy, 1, std::sin(a), std::cos(a));
      return dx >= 0.0f && dx <= word(v + 2) - word(v) && dy >= 0.0f &&
             dy <= word(v + 3) - word(v + 1);
    }
    case kShCircle: {
      const double dx = x - word(v), dy = y - word(v + 1), r = word(v + 2);
      return dx * dx + dy * dy <= r * r;
    }
    case kShEllipse: {
      const float t = angle_at(v + 4);
      float dx = x - word(v), dy = y - word(v + 1);
      trfro2(&dx, &dy, 1, std::sin(t), std::cos(t));
      const double a = word(v + 2), b = word(v + 3);
      if (!(a > 0.0 && b > 0.0)) return false;
      return dx * dx / (a * a) + dy * dy / (b * b) <= 1.0;
    }
    case kShPie: {
      const double dx = x - word(v), dy = y - word(v + 1), r = word(v + 2);
      if (!(dx * dx + dy * dy <= r * r)) return false;
      if (std::fabs(dx) < 0.00001 && std::fabs(dy) < 0.00001) return true;
      const double a1 = angle_at(v + 3), a2 = angle_at(v + 4);
      const double two_pi = 2.0 * g_xvray.pi;
      double t = std::atan2(-dy, dx);
      for (int k = 0; k < 4 && t < a1; ++k) t += two_pi;
      for (int k = 0; k < 4 && t > a2; ++k) t -= two_pi;
      return a1 <= t && t <= a2;
    }
    case kShPolygon: {
      const int n = table()[v];
      // The test line never passes through a vertex: vertices are integers.
      double yy = y;
      if (std::fabs(yy - std::round(yy)) < 0.01) yy += 0.1;
      int count = 0;
      for (int i = 0; i < n; ++i) {
        const int j = i == 0 ? n - 1 : i - 1;
        const double xi = word(v + 1 + 2 * i), yi = word(v + 2 + 2 * i);
        const double xj = word(v + 1 + 2 * j), yj = word(v + 2 + 2 * j);
        if (!(std::fabs(yi - yj) > 0.001)) continue;
        if (yy < std::min(yi, yj) || yy > std::max(yi, yj)) continue;
        if (xi + (yy - yi) * (xj - xi) / (yj - yi) >= x) ++count;
      }
      return count % 2 == 1;
    }
    default:
      return false;
  }
}

// Draws (code 2) or moves (code 3) to (x, y), by the midpoint of the piece
// from (cx, cy).
void piece(float cx, float cy, float x, float y) {
  xjdraw(x, y, qqbl06((cx + x) / 2.0f, (cy + y) / 2.0f));
}

}  // namespace

// ---- the table ----

int qqshlen(int pos) {
  const short *t = table();
  const int kind = kind_of(t[pos]);
  if (kind >= 1 && kind <= 5) return kRecordLen[kind];
  if (kind == kShPolygon && pos + 2 < kShieldWords) return 2 * t[pos + 2] + 3;
  return kShieldWords;  // never written so: ends every walk
}

int qqbl07(int kind, const float *values, const float *yvalues, int n) {
  VelIvray &iv = g_ivray;
  if (kind < kShRect || kind > kShPolygon || !values || (kind == kShPolygon && !yvalues))
    return 0;
  const long long len = kind == kShPolygon ? 2LL * n + 3 : kRecordLen[kind];
  if (kind != kShPolygon && n != len - 2) return 0;
  if (iv.shield_count <= 0) {
    indx = 0;
    iv.shield_count = 0;
    iv.shield_index = 0;
    iv.shield_count2 = 0;
  }
  // The record and its identifier must fit the table's 16-bit words.
  if (n < 0 || iv.shield_index + len > kShieldWords || indx >= kMaxId) {
    warnin(47);
    return 0;
  }
  short words[kShieldWords];
  int k = 0;
  auto put = [&](float f) {
    const int r = nintqq(f);
    if (r < -32768 || r > 32767) {
      warni1(2, r);
      return false;
    }
    words[k++] = static_cast<short>(r);
    return true;
  };
  if (kind == kShPolygon) {
    words[k++] = static_cast<short>(n);
    for (int i = 0; i < n; ++i)
      if (!put(values[i]) || !put(yvalues[i])) return 0;
  } else {
    for (int i = 0; i < n; ++i)
      if (!put(values[i])) return 0;
  }
  short *t = table() + iv.shield_index;
  t[0] = static_cast<short>(kind * 100 + std::clamp(iv.auto_shield, 0, 9) * 10);
  t[1] = static_cast<short>(++indx);
  std::copy(words, words + k, t + 2);
  iv.shield_index += static_cast<int>(len);
  ++iv.shield_count;
  if (iv.auto_shield == kOwnUser) ++iv.shield_count2;
  return 1;
}

int qqshrmv(const std::function<bool(int header, int id)> &drop) {
  VelIvray &iv = g_ivray;
  short *t = table();
  int to = 0, count = 0, users = 0, removed = 0;
  for (int pos = 0; pos < iv.shield_index;) {
    const int len = std::min(qqshlen(pos), iv.shield_index - pos);
    if (drop(t[pos], t[pos + 1])) {
      ++removed;
    } else {
      if (to != pos) std::copy(t + pos, t + pos + len, t + to);
      to += len;
      ++count;
      if (owner_of(t[to - len]) == kOwnUser) ++users;
    }
    pos += len;
  }
  // What was removed is gone, not merely hidden behind the counts.
  std::fill(t + to, t + kShieldWords, static_cast<short>(0));
  iv.shield_index = to;
  iv.shield_count = count;
  iv.shield_count2 = users;
  return removed;
}

void qqshvis(const std::function<bool(int header, int id)> &pick, int off) {
  short *t = table();
  for (int pos = 0; pos < g_ivray.shield_index; pos += qqshlen(pos)) {
    if (!pick(t[pos], t[pos + 1])) continue;
    t[pos] = static_cast<short>(t[pos] / 10 * 10 + (off ? 1 : 0));
  }
}

// ---- cutting ----

int qqbl06(float x, float y) {
  const short *t = table();
  for (int pos = 0; pos < g_ivray.shield_index; pos += qqshlen(pos))
    if (!is_off(t[pos]) && contains(pos, x, y)) return 3;
  return 2;
}

void qqbl01(float x1, float y1, float x2, float y2) {
  if (std::fabs(x2 - x1) < kTiny && std::fabs(y2 - y1) < kTiny) {
    piece(x1, y1, x2, y2);
    return;
  }
  Cut s;
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
  s.by_x = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
  const short *t = table();
  for (int pos = 0; pos < g_ivray.shield_index && !s.full; pos += qqshlen(pos)) {
    if (is_off(t[pos])) continue;
    if (s.c > kCutLimit) {
      warnin(26);
      break;
    }
    bool inside = false;
    switch (kind_of(t[pos])) {
      case kShRect: inside = cut_rect(s, pos + 2, false); break;
      case kShTurned: inside = cut_rect(s, pos + 2, true); break;
      case kShCircle: inside = cut_ellipse(s, pos + 2, false); break;
      case kShEllipse: inside = cut_ellipse(s, pos + 2, true); break;
      case kShPie: cut_pie(s, pos + 2); break;
      case kShPolygon: cut_polygon(s, pos + 2); break;
      default: break;
    }
    if (inside) {
      xjdraw(x2, y2, 3);
      return;
    }
  }

  // The crossings in the segment's direction.
  int order[kCutMax];
  for (int i = 0; i < s.c; ++i) order[i] = i;
  const float *key = s.by_x ? s.x : s.y;
  const bool ascending = s.by_x ? x2 > x1 : y2 > y1;
  std::sort(order, order + s.c, [&](int a, int b) {
    return ascending ? key[a] < key[b] : key[a] > key[b];
  });

  float cx = x1, cy = y1;
  for (int i = 0; i < s.c; ++i) {
    const float px = s.x[order[i]], py = s.y[order[i]];
    if (!(std::fabs(px - cx) > kTiny || std::fabs(py - cy) > kTiny)) continue;
    piece(cx, cy, px, py);
    cx = px, cy = py;
  }
  piece(cx, cy, x2, y2);
}

void qqbldr(float x, float y, int code) {
  if (g_ivray.shield_count <= 0 || code == 3)
    xjdraw(x, y, code);
  else
    qqbl01(bldr_x, bldr_y, x, y);
  bldr_x = x;
  bldr_y = y;
}

void qqblpen(float x, float y) {
  bldr_x = x;
  bldr_y = y;
}

void qqbl09(int flag) {
  qqstrk();
  VelIvray &iv = g_ivray;
  if (flag == 1) {
    saved_trf = iv.trf2d_init;
    saved_grf3d = iv.grf3d_2d;
    saved = true;
    iv.trf2d_init = 0;
    iv.grf3d_2d = 0;
  } else if (saved) {
    iv.trf2d_init = saved_trf;
    iv.grf3d_2d = saved_grf3d;
    saved = false;
  }
}

// ---- geometry ----

int qqcut2(const double xa[2], const double ya[2], const double xb[2], const double yb[2],
           double &xs, double &ys) {
  const bool a_vertical = xa[1] == xa[0];
  const bool b_vertical = xb[1] == xb[0];
  if (a_vertical && b_vertical) return 0;
  if (a_vertical) {
    const double mb = (yb[1] - yb[0]) / (xb[1] - xb[0]);
    xs = xa[0];
    ys = yb[0] + (xs - xb[0]) * mb;
    return 1;
  }
  const double ma = (ya[1] - ya[0]) / (xa[1] - xa[0]);
  if (b_vertical) {
    xs = xb[0];
    ys = ya[0] + (xs - xa[0]) * ma;
    return 1;
  }
  const double mb = (yb[1] - yb[0]) / (xb[1] - xb[0]);
  if (!(std::fabs(ma - mb) >= 0.001)) return 0;
  const double ka = ya[0] - xa[0] * ma;
  const double kb = yb[0] - xb[0] * mb;
  xs = (ka - kb) / (mb - ma);
  ys = (mb * ka - kb * ma) / (mb - ma);
  return 1;
}
