// Checks of user data against the current axis system: points outside the
// axis range are listed, values unfit for logarithmic axes are refused.
#include <cmath>
#include <cstdio>

#include <string>

#include "core/checks.h"
#include "core/fmtnum.h"
#include "core/records.h"
#include "plot/axis.h"

namespace {

// The stream of the out-of-scaling lines; none while messages are off.
FILE *report_stream() {
  if (g_ivray.msg_unit == 0) return nullptr;
  return g_control.msg_file;
}

// Acceptance tests, so that a value that is no number lies outside.
bool x_inside(float x) { return x >= g_xvray.ax_x_umin && x <= g_xvray.ax_x_umax; }
bool y_inside(float y) { return y >= g_xvray.ax_y_umin && y <= g_xvray.ax_y_umax; }

// Very small and very large values are listed in exponent form. The
// bounds are the decimal numbers, so the float nearest 1e-6 (just below
// it) is small.
bool exponent_form(float v) {
  const double a = std::fabs(static_cast<double>(v));
  return (a < 1.0e-6 && v != 0.0f) || a > 1.0e6;
}

// A value as "%12.4e" or "%f" would write it in the C locale, whatever
// locale the program has set.
std::string value_text(float v, bool exponent) {
  if (!std::isfinite(v)) {
    char text[16];
    std::snprintf(text, sizeof text, exponent ? "%12.4e" : "%f", static_cast<double>(v));
    return text;
  }
  return exponent ? qqfmte(v, 12, 4) : qqfmtf(v, 0, 6);
}

}  // namespace

void chkscl(const float *x, const float *y, int n) {
  if (g_ivray.check_scale == 0 || !x || !y) return;
  FILE *f = report_stream();
  if (!f) return;
  // The lines are collected and written in blocks, so that a long report
  // does not reach a line-buffered stream one line at a time.
  constexpr size_t kBlock = 65536;
  std::string report;
  for (int i = 0; i < n; ++i) {
    if (x_inside(x[i]) && y_inside(y[i])) continue;
    // A Y value in fixed form is set off by a blank.
    const bool ey = exponent_form(y[i]);
    report += " <<<< (";
    report += value_text(x[i], exponent_form(x[i]));
    report += ey ? " /" : " / ";
    report += value_text(y[i], ey);
    report += ") out of axis scaling!\n";
    if (report.size() >= kBlock) {
      std::fwrite(report.data(), 1, report.size(), f);
      report.clear();
    }
  }
  if (!report.empty()) std::fwrite(report.data(), 1, report.size(), f);
}

int ckpkt2(float x, float y) {
  int result = 0;
  if (!x_inside(x)) {
    result = 1;
  } else if (!y_inside(y)) {
    result = 2;
  }
  if (result != 0 && g_ivray.check_scale == 1) {
    if (FILE *f = report_stream())
      std::fprintf(f, " <<<< (%s /%s) out of axis scaling!\n", value_text(x, true).c_str(),
                   value_text(y, true).c_str());
  }
  return result;
}

int jqqlgx(const float *v, int n, int axis) {
  const int scale = axis == 1   ? g_ivray.axis_scale_x
                    : axis == 2 ? g_ivray.axis_scale_y
                                : g_ivray.axis_scale_z;
  if (scale == 0 || g_ivray.neg_log != 0 || !v) return 0;
  // A value that is no number is a gap in the data, not a value <= 0.
  for (int i = 0; i < n; ++i) {
    if (v[i] <= 0.0f) {
      warnin(27);
      return 1;
    }
  }
  return 0;
}

int jqqlog(const float *x, const float *y, int n) { return jqqlgx(x, n, 1) + jqqlgx(y, n, 2); }
