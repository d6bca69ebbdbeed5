// The texts of axis labels and the choice of the labels an axis carries.
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "core/records.h"
#include "draw/numfmt.h"
#include "plot/axis_fields.h"
#include "plot/axisdraw.h"

namespace {

// Label types (label_type) and classes (label_mode) that choose the text.
enum LabelType { kExp = 2, kMap = 6, kDmap = 7, kLmap = 8, kTime = 9, kHour = 10, kSeco = 11,
                 kMyla = 12, kFexp = 13 };
enum LabelMode { kTimeClass = 1, kGeoClass = 2 };

// Time of day of a value in seconds: HH:MM (TIME), hours (HOUR) or
// HH:MM:SS (SECO), with or without colons.
std::string time_text(double value, int type) {
  if (!std::isfinite(value)) return qqfcha(value, -1);
  // Whole seconds, halves away from zero, brought into one day: the hours
  // are taken modulo 24 in every form, so only the time of day counts.
  double s = std::fmod(std::round(value), 86400.0);
  if (s < 0.0) s += 86400.0;
  const int secs = static_cast<int>(s);
  char text[16];
  if (type == kHour) {
    const int h = static_cast<int>(std::round(secs / 3600.0)) % 24;
    std::snprintf(text, sizeof text, "%d", h);
    return text;
  }
  int h = secs / 3600;
  const int r = secs % 3600;
  int m = type == kSeco ? r / 60 : static_cast<int>(std::round(r / 60.0));
  if (m == 60) {
    m = 0;
    ++h;
  }
  h %= 24;
  const bool colons = g_ivray.time_opt != 0;
  if (type == kSeco)
    std::snprintf(text, sizeof text, colons ? "%02d:%02d:%02d" : "%02d%02d%02d", h, m, r - 60 * m);
  else
    std::snprintf(text, sizeof text, colons ? "%02d:%02d" : "%02d%02d", h, m);
  return text;
}

// Degrees with a raised degree mark and the hemisphere: MAP "E", "W" on X
// axes and "N", "S" on the others, LMAP the same in lower case, DMAP the
// signed value and a blank.
std::string geo_text(double value, int type, int digits, int axis) {
  const VelControl &c = g_control;
  std::string text = qqfcha(type == kDmap ? value : std::fabs(value), digits);
  text += c.mix_exp;
  text += 'o';
  text += c.mix_res;
  if (value > 0.001 || value < -0.001) {
    char letter = ' ';
    if (type != kDmap) {
      letter = axis == 1 ? (value > 0.0 ? 'E' : 'W') : (value > 0.0 ? 'N' : 'S');
      if (type == kLmap) letter = static_cast<char>(letter - 'A' + 'a');
    }
    text += ' ';
    text += letter;
  }
  return text;
}

}  // namespace

void glabxy(float v, int i, int scale, int axis, std::string &buf) {
  const AxisFields f = axfields(axis);
  const VelControl &c = g_control;
  const bool log_axis = scale == 1;
  // The value itself; on a logarithmic axis v is its exponent.
  const double value = log_axis ? std::pow(10.0, static_cast<double>(v)) : v;
  const int type = f.label_type;
  if (type == kMyla) {
    const long long count = f.mylab_count < 0 ? -static_cast<long long>(f.mylab_count)
                                              : f.mylab_count;
    buf = i >= 0 && i < count && i < 20 ? f.mylab[i] : "";
  } else if (type == kExp || type == kFexp) {
    buf = gexpno(value, f.digits, type == kExp ? 1 : 2);
  } else if (log_axis && f.log_label == 1) {
    buf = "10";
    buf += c.mix_exp;
    buf += qqfcha(v, f.digits);
    buf += c.mix_res;
  } else if (f.label_mode == kTimeClass) {
    buf = time_text(value, type);
  } else if (f.label_mode == kGeoClass) {
    buf = geo_text(value, type, f.digits, axis);
  } else {
    buf = qqfcha(log_axis && f.log_label == 3 ? static_cast<double>(v) : value, f.digits);
  }
}

float label_value(float org, float step, int i) {
  const float along = static_cast<float>(i) * step;
  const float v = org + along;
  // Each of org, step and their product is within half a unit of the last
  // place of its decimal value, so the sum of a zero label is within two.
  const float noise = 2.0f * FLT_EPSILON * std::fmax(std::fabs(org), std::fabs(along));
  return std::fabs(v) <= noise ? 0.0f : v;
}

void endpar(int n, int kind, int &first, int &last, int &inc) {
  first = 0;
  last = n;
  inc = 1;
  switch (kind) {
    case 1: first = 1; break;                 // NOFI
    case 2: last = n - 1; break;              // NOLA
    case 3: first = 1; last = n - 1; break;   // NOEN
    case 4: inc = n > 0 ? n : 1; break;       // ENDS: a single label once
    case 5: last = 0; break;                  // FIRS
    case 6: first = n; break;                 // LAST
    default: break;                           // NONE
  }
}

int labcnt(float e, float org, float step, int &n) {
  n = 0;
  const double q = (static_cast<double>(e) - org) / static_cast<double>(step) + 0.0001;
  if (!(q < kMaxAxisLabels + 1.0)) return 1;  // absurd, or no number
  if (q < 0.0 && std::trunc(q) < 0.0) return -1;
  n = static_cast<int>(std::trunc(q));
  return 0;
}
