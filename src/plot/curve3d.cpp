// 3-D curves: user points drawn into the 3-D axis box as a polyline with
// symbols, thickened by parallel passes, with the attribute cycles and the
// legend entry of curve.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/checks.h"
#include "core/fmtnum.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/linestyle.h"
#include "draw/symbol.h"
#include "plot/axis.h"
#include "plot/axis3d.h"
#include "plot/curve_attr.h"
#include "velkor.h"

namespace {

bool inside(float v, float lo, float hi) { return v >= lo && v <= hi; }

std::string value_text(float v) {
  if (std::isfinite(v)) return qqfmte(v, 12, 4);
  char text[16];
  std::snprintf(text, sizeof text, "%12.4e", static_cast<double>(v));
  return text;
}

// The current symbol at every |mark_incr|-th point from the first that
// lies inside the box.
void draw_symbols(const float *x, const float *y, const float *z, int n) {
  const long long step = std::llabs(static_cast<long long>(g_ivray.mark_incr));
  const int symbol = g_ivray.symbol_no;
  for (long long i = 0; i < n; i += step) {
    float bx, by, bz;
    pos3pt(x[i], y[i], z[i], &bx, &by, &bz);
    int ix, iy, iz;
    if (!std::isfinite(bx) || !std::isfinite(by) || !std::isfinite(bz) ||
        chkvl3(bx, by, bz, ix, iy, iz) != 0)
      continue;
    float px, py;
    abs3pt(bx, by, bz, &px, &py);
    if (!std::isfinite(px) || !std::isfinite(py)) continue;
    dsymbl(symbol, nintqq(px), nintqq(py));
  }
}

}  // namespace

void polyl3(const float *x, const float *y, const float *z, int n) {
  for (int i = 0; i < n; ++i) {
    float bx, by, bz;
    pos3pt(x[i], y[i], z[i], &bx, &by, &bz);
    if (i == 0)
      strt3d(bx, by, bz);
    else
      conn3d(bx, by, bz);
  }
}

void chksc3(const float *x, const float *y, const float *z, int n) {
  if (g_ivray.check_scale == 0 || g_ivray.msg_unit == 0) return;
  FILE *f = g_control.msg_file;
  if (!f) return;
  const VelXvray &xv = g_xvray;
  std::string report;
  for (int i = 0; i < n; ++i) {
    if (inside(x[i], xv.ax3_x_umin, xv.ax3_x_umax) && inside(y[i], xv.ax3_y_umin, xv.ax3_y_umax) &&
        inside(z[i], xv.ax3_z_umin, xv.ax3_z_umax))
      continue;
    report += " <<<< (" + value_text(x[i]) + " /" + value_text(y[i]) + " /" + value_text(z[i]) +
              ") out of axis scaling!\n";
    if (report.size() >= 65536) {
      std::fwrite(report.data(), 1, report.size(), f);
      report.clear();
    }
  }
  if (!report.empty()) std::fwrite(report.data(), 1, report.size(), f);
}

int jqqlg3(const float *x, const float *y, const float *z, int n) {
  return jqqlgx(x, n, 1) != 0 || jqqlgx(y, n, 2) != 0 || jqqlgx(z, n, 3) != 0 ? 1 : 0;
}

void curv3d(const float *x, const float *y, const float *z, int n) {
  VelIvray &iv = g_ivray;
  iv.leg_item_kind = 0;
  if (jqqlev(3, 3, "curv3d")) return;
  if (iv.graf3d_active != 1) {
    warnin(35);
    return;
  }
  if (n < 1) {
    warni1(2, n);
    return;
  }
  if (!x || !y || !z) {
    warnin(2);
    return;
  }
  if (jqqlg3(x, y, z, n) != 0) return;

  // A 3-D curve is the legend entry of its place in the attribute cycles.
  const CurveAttrs attrs = curve_attr_begin(iv.attr_cycle_idx);
  chksc3(x, y, z, n);
  iv.check_scale = 0;
  if (iv.mark_incr != 0) {
    // Symbols are drawn with solid lines; the curve's pattern comes back
    // for the line.
    const int type = iv.line_type;
    const int count = iv.dash_count;
    int seg[10];
    for (int k = 0; k < 10; ++k) seg[k] = g_control.mylin_seg[k];
    qqltyp(0);
    draw_symbols(x, y, z, n);
    qqmyln(seg, count >= 1 && count <= 10 ? count : 1);
    iv.line_type = type;
  }
  if (iv.mark_incr >= 0) {
    if (iv.curve_mode != 0) warnin(14);
    sclpax(0);
    for (int p = 1; p <= iv.curve_thick; ++p) {
      g_xvray.thk_offset = curve_pass_offset(p);
      inityp();
      polyl3(x, y, z, n);
    }
    g_xvray.thk_offset = 0.0f;
    sclpax(1);
  }
  curve_attr_end(attrs);
  qqsrout("curv3d");
}
