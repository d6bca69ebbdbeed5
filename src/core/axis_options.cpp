// Options of the next axis system.
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "velkor.h"

void setscl(const float *ray, int n, const char *selector) {
  if (jqqlev(1, 1, "setscl")) return;
  // key holds the first three characters of selector, upper-cased; key[3] stays zero, so the
  // comparisons below see at most three characters.
  char key[4] = "";
  for (int i = 0; i < 3 && selector && selector[i] != '\0'; ++i)
    key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(selector[i])));

  VelScales &sc = g_scales;
  // The reset selectors act before the data are read, so ray and n need not be valid for them.
  if (std::strcmp(key, "XRE") == 0 || std::strcmp(key, "YRE") == 0 ||
      std::strcmp(key, "ZRE") == 0) {
    int &set = key[0] == 'X' ? sc.scl_set_x : key[0] == 'Y' ? sc.scl_set_y : sc.scl_set_z;
    set = 0;
    return;
  }
  if (std::strcmp(key, "RES") == 0) {
    sc.scl_set_x = sc.scl_set_y = sc.scl_set_z = 0;
    return;
  }

  // The data range; values that are no finite number have no place on an
  // axis and are passed over.
  if (!ray || n < 1) {
    warni1(2, n);
    return;
  }
  bool found = false;
  float lo = 0.0f, hi = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float v = ray[i];
    if (!std::isfinite(v)) continue;
    // The first finite value seeds both lo and hi.
    if (!found || v < lo) lo = v;
    if (!found || v > hi) hi = v;
    found = true;
  }
  if (!found) {
    warnin(2);
    return;
  }
  // A flat range, e.g. every value 5, is widened to 4..6 so the axis keeps a nonzero span.
  if (std::fabs(static_cast<double>(hi) - lo) < 1.0e-35) {
    warnin(25);
    lo -= 1.0f;
    hi += 1.0f;
  }

  unsigned axes;
  if (std::strcmp(key, "XAX") == 0) {
    axes = 1u;
  } else if (std::strcmp(key, "YAX") == 0) {
    axes = 2u;
  } else if (std::strcmp(key, "ZAX") == 0) {
    axes = 4u;
  } else {
    // Any other key sets one bit for each X, Y or Z among its characters, e.g. "XY" gives 3 for
    // both axes; a key with none of them sets no axis.
    axes = qqaxes(key);
  }
  if (axes & 1u) {
    sc.scl_min_x = lo;
    sc.scl_max_x = hi;
    sc.scl_set_x = 1;
  }
  if (axes & 2u) {
    sc.scl_min_y = lo;
    sc.scl_max_y = hi;
    sc.scl_set_y = 1;
  }
  if (axes & 4u) {
    sc.scl_min_z = lo;
    sc.scl_max_z = hi;
    sc.scl_set_z = 1;
  }
}
