// Test helpers for drawn text: the decoded moves and draws of a GKSKOR file
// grouped into polylines, and their extent.
#pragma once

#include <algorithm>
#include <vector>

#include "support/gkskor_reader.h"

namespace veltest {

struct Pt {
  double x, y;
};
using Polyline = std::vector<Pt>;

// Each move starts a polyline; the draws after it continue it.
inline std::vector<Polyline> polylines(const std::vector<GksOp> &ops) {
  std::vector<Polyline> out;
  for (const GksOp &op : ops) {
    if (op.kind == GksOp::kMove) out.push_back({{op.x, op.y}});
    if (op.kind == GksOp::kDraw && !out.empty()) out.back().push_back({op.x, op.y});
  }
  return out;
}

struct Extent {
  double x1 = 1e30, y1 = 1e30, x2 = -1e30, y2 = -1e30;
  bool empty() const { return x1 > x2; }
  void add(const Pt &p) {
    x1 = std::min(x1, p.x);
    y1 = std::min(y1, p.y);
    x2 = std::max(x2, p.x);
    y2 = std::max(y2, p.y);
  }
};

// The extent of every point of the polylines, or only of those whose points
// all have x in [xa, xb).
inline Extent extent(const std::vector<Polyline> &lines, double xa = -1e30, double xb = 1e30) {
  Extent e;
  for (const Polyline &l : lines) {
    bool inside = true;
    for (const Pt &p : l) inside = inside && p.x >= xa && p.x < xb;
    if (!inside) continue;
    for (const Pt &p : l) e.add(p);
  }
  return e;
}

}  // namespace veltest
