// The scan-line polygon fill and the link-array sort it orders vertices and
// crossings with.
//
// One fill is one or more passes over all scan lines. A pass hands one
// span per line to the span routine (pair k of the line's sorted crossings
// in pass k), so that a convex polygon is one sweep of alternating spans;
// from the fifth pass on all remaining pairs of a line go together.
#include "draw/scanfill.h"

#include <cmath>
#include <initializer_list>

#include "core/checks.h"

namespace {

// A scan-line count above this is refused: no fill of the library needs
// more lines than a page has plot units many times over.
constexpr double kMaxLines = 16777216.0;

// The sorted list of a link array: entry i (from 1) at link[i - 1].
struct LinkList {
  int32_t *link;
  int32_t head;
  int32_t next(int32_t i) const { return link[i - 1]; }
  void set_next(int32_t i, int32_t v) { link[i - 1] = v; }
  // Unlinks the entry after prev (prev 0: the head) whose successor is nxt.
  void unlink_after(int32_t prev, int32_t nxt) {
    if (prev == 0)
      head = nxt;
    else
      set_next(prev, nxt);
  }
};

// Removes equal neighbours of the sorted crossings in pairs until none is
// left; returns the number of crossings that remain.
int drop_equal_pairs(const float *cut, LinkList &list, int u) {
  bool removed = true;
  while (removed) {
    removed = false;
    int32_t prev = 0;
    int32_t c = list.head;
    while (c != 0 && list.next(c) != 0) {
      const int32_t d = list.next(c);
      if (cut[c - 1] == cut[d - 1]) {
        const int32_t after = list.next(d);
        list.unlink_after(prev, after);
        u -= 2;
        removed = true;
        c = after;
      } else {
        prev = c;
        c = d;
      }
    }
  }
  return u;
}

}  // namespace

void gksort(const float *values, int n, int32_t *link, int cap) {
  if (!link || cap < 1) return;
  if (n < 1 || !values || cap < n + 1) {
    link[0] = 0;  // an empty list
    return;
  }
  if (n == 1) {
    link[1 - 1] = 0;
    if (cap >= 2) link[1] = 1;
    return;
  }
  // A stable merge sort of the linked list 1 -> 2 -> ... -> n, merging runs
  // of doubling length; it needs no storage beyond the link array.
  LinkList list{link, 1};
  for (int32_t i = 1; i < n; ++i) list.set_next(i, i + 1);
  list.set_next(n, 0);
  for (long long run = 1;; run *= 2) {
    int32_t p = list.head;
    int32_t tail = 0;
    int merges = 0;
    list.head = 0;
    while (p != 0) {
      ++merges;
      int32_t q = p;
      long long psize = 0;
      while (psize < run && q != 0) {
        ++psize;
        q = list.next(q);
      }
      long long qsize = run;
      while (psize > 0 || (qsize > 0 && q != 0)) {
        int32_t e;
        if (psize == 0) {
          e = q;
          q = list.next(q);
          --qsize;
        } else if (qsize == 0 || q == 0 || values[p - 1] <= values[q - 1]) {
          e = p;  // the earlier of two equal values goes first
          p = list.next(p);
          --psize;
        } else {
          e = q;
          q = list.next(q);
          --qsize;
        }
        if (tail == 0)
          list.head = e;
        else
          list.set_next(tail, e);
        tail = e;
      }
      p = q;
    }
    list.set_next(tail, 0);
    if (merges <= 1) break;
  }
  link[n] = list.head;
}

int gkwfa(int n, const float *x, const float *y, float step, int nlink, int32_t *link,
          int maxcut, float *cut, int nlink2, int32_t *link2, SpanRoutine span) {
  return gkwfa_band(n, x, y, step, nlink, link, maxcut, cut, nlink2, link2, span, -HUGE_VAL, HUGE_VAL);
}

int gkwfa_band(int n, const float *x, const float *y, float step, int nlink, int32_t *link,
               int maxcut, float *cut, int nlink2, int32_t *link2, SpanRoutine span,
               double band_lo, double band_hi) {
  if (n < 3 || !x || !y || !link || !cut || !link2 || !span) return 0;
  if (nlink < n + 1 || maxcut < 0 || nlink2 < maxcut + 1) {
    warni1(2, n);  // work storage too small for the polygon: nothing drawn
    return 0;
  }
  if (!(step > 0.0f) || !std::isfinite(step)) return 0;
  float ymin = y[0], ymax = y[0];
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return 0;
    if (y[i] < ymin) ymin = y[i];
    if (y[i] > ymax) ymax = y[i];
  }
  if (ymax == ymin) return 0;

  // The lines lie on multiples of the step: first k0 * step with
  // k0 = trunc(ymin / step - 0.5), last while m <= ymax + step / 2.
  const float top = ymax + step * 0.5f;
  const double k0 = std::trunc(static_cast<double>(ymin / step - 0.5f));
  const double k1 = std::floor(static_cast<double>(top) / step) + 1.0;
  if (!(k1 - k0 <= kMaxLines) || !(std::fabs(k0) <= 1e15) || !(std::fabs(k1) <= 1e15)) {
    warnin(2);
    return 0;
  }
  const long long first = static_cast<long long>(k0);
  long long last = static_cast<long long>(k1);
  // The band's lines, one more on each side; the spans alternate in
  // direction from the first line of the whole fill.
  long long from = first;
  if (band_lo / step - 1.0 > static_cast<double>(from)) from = static_cast<long long>(std::floor(band_lo / step)) - 1;
  if (band_hi / step + 1.0 < static_cast<double>(last)) last = static_cast<long long>(std::ceil(band_hi / step)) + 1;

  int s = 0;  // the most crossings of one line
  for (int pass = 1;; ++pass) {
    gksort(y, n, link, nlink);
    LinkList vertices{link, link[n]};
    bool left_to_right = (from - first) % 2 == 1;  // toggled before each line
    int r = 0;
    for (long long j = from; j <= last; ++j) {
      const float m = static_cast<float>(static_cast<double>(j) * step);
      if (m > top) break;
      left_to_right = !left_to_right;

      // Crossings of line m, each from the lower end of its edge.
      int u = 0;
      int32_t prev = 0;
      int32_t i = vertices.head;
      while (i != 0 && y[i - 1] <= m) {
        const int32_t after = vertices.next(i);
        const int32_t ia = i == n ? 1 : i + 1;
        const int32_t ib = i == 1 ? n : i - 1;
        const float yi = y[i - 1], ya = y[ia - 1], yb = y[ib - 1];
        if ((yi >= ya && yi >= yb) || (m >= ya && m >= yb)) {
          vertices.unlink_after(prev, after);  // no edge above line m is left
        } else {
          for (const int32_t jn : {ia, ib}) {
            const float yj = y[jn - 1];
            if (!(yj > m)) continue;
            if (u < maxcut) {
              const float xi = x[i - 1], xj = x[jn - 1];
              cut[u] = xi + (xj - xi) * (m - yi) / (yj - yi);
            }
            ++u;
          }
          prev = i;
        }
        i = after;
      }
      if (u > maxcut) {
        warni1(26, u);
        return s;
      }
      if (u == 0) continue;

      gksort(cut, u, link2, nlink2);
      LinkList crossings{link2, link2[u]};
      u = drop_equal_pairs(cut, crossings, u);
      if (u == 0) continue;
      if (u > s) s = u;
      // Another pass follows while a line has pairs left: pass k leaves
      // pairs above k, except pass 5 and later, which draw all of them.
      const int reached = (pass > 4 && u >= 2 * pass) ? u : 2 * pass;
      if (reached > r) r = reached;
      if (u < 2 * pass) continue;

      // Pair p is the crossings 2p - 1 and 2p of the sorted list.
      const float ys[2] = {m, m};
      int32_t c = crossings.head;
      for (int pair = 1; c != 0 && crossings.next(c) != 0; ++pair) {
        const int32_t d = crossings.next(c);
        if (pair == pass || (pass > 4 && pair > pass)) {
          const float xa = cut[c - 1], xb = cut[d - 1];
          const bool forward = pass > 4 || left_to_right;
          const float xs[2] = {forward ? xa : xb, forward ? xb : xa};
          span(xs, ys);
          if (pass <= 4) break;
        }
        c = crossings.next(d);
      }
    }
    if (!(r < s)) break;
  }
  return s;
}
