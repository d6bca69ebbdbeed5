// Test helpers for the pen pipeline: run a drawing between velini and velfin
// on the GKSKOR device and read back what reached the file.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/fixture.h"
#include "support/gkskor_reader.h"
#include "velkor.h"

namespace veltest {

inline const float kNaN = std::numeric_limits<float>::quiet_NaN();
inline const float kInf = std::numeric_limits<float>::infinity();

// The clipping window of clpwin(nx, ny, nw, nh), set in the fields.
inline void set_clpwin(int nx, int ny, int nw, int nh) {
  g_ivray.clip_mode = 1;
  g_ivray.clip_x1 = nx;
  g_ivray.clip_y1 = ny;
  g_ivray.clip_x2 = nx + nw - 1;
  g_ivray.clip_y2 = ny + nh - 1;
}

// Draws body into a fresh GKSKOR run and returns every decoded operation.
inline std::vector<GksOp> gks_run(const std::function<void()> &body) {
  StdoutCapture quiet;  // the end-of-run protocol
  velini();
  body();
  velfin();
  quiet.stop();
  const GksFile f = read_gkskor(read_file(g_control.meta_name));
  EXPECT_TRUE(f.ok) << "velkor.met does not decode";
  return f.ops;
}

// Only the moves and draws of gks_run.
inline std::vector<GksOp> gks_vectors(const std::function<void()> &body) {
  const std::vector<GksOp> ops = gks_run(body);
  std::vector<GksOp> v;
  v.reserve(ops.size());
  for (const GksOp &op : ops)
    if (op.kind == GksOp::kMove || op.kind == GksOp::kDraw) v.push_back(op);
  return v;
}

// An expected move ('M') or draw ('D') to a plot point.
struct Step {
  char kind;
  double x, y;
};

inline std::string describe(const std::vector<GksOp> &ops) {
  std::string s;
  char buf[64];
  for (const GksOp &op : ops) {
    std::snprintf(buf, sizeof buf, "%c(%.4f, %.4f) ", op.kind == GksOp::kMove ? 'M' : 'D', op.x,
                  op.y);
    s += buf;
  }
  return s;
}

// The path equals the expected steps within tol plot units (the metafile
// holds 7 decimals of 1/2969 of a plot unit).
inline ::testing::AssertionResult same_path(const std::vector<GksOp> &got,
                                            const std::vector<Step> &want, double tol = 1e-3) {
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < got.size(); ++i) {
    const bool move = got[i].kind == GksOp::kMove;
    same = (want[i].kind == 'M') == move && std::fabs(got[i].x - want[i].x) <= tol &&
           std::fabs(got[i].y - want[i].y) <= tol;
  }
  if (same) return ::testing::AssertionSuccess();
  std::string w;
  char buf[64];
  for (const Step &s : want) {
    std::snprintf(buf, sizeof buf, "%c(%.4f, %.4f) ", s.kind, s.x, s.y);
    w += buf;
  }
  return ::testing::AssertionFailure() << "\n  got:  " << describe(got) << "\n  want: " << w;
}

// The run got ends with the moves and draws of want, within tol plot units:
// what a program drew after something else equals what it draws alone.
inline ::testing::AssertionResult ends_with(const std::vector<GksOp> &got,
                                            const std::vector<GksOp> &want, double tol = 1e-3) {
  if (got.size() < want.size())
    return ::testing::AssertionFailure() << got.size() << " operations, fewer than " << want.size();
  const size_t skip = got.size() - want.size();
  size_t differing = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    const GksOp &g = got[skip + i], &w = want[i];
    if (g.kind != w.kind || std::fabs(g.x - w.x) > tol || std::fabs(g.y - w.y) > tol) ++differing;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " of the last " << want.size()
                                       << " operations differ";
}

}  // namespace veltest
