// Conversions of angles and coordinates in place: degrees and radians,
// rectangular and polar, rectangular, spherical and cylindrical.
//
// Polar points are (angle in degrees, radius), spherical points (longitude,
// latitude in degrees, radius), cylindrical points (angle in degrees,
// radius, height).
#include <cmath>

#include "core/checks.h"
#include "velkor.h"

namespace {

// One degree in radians, with pi taken as 3.141592654.
constexpr double kDegree = 0.017453292522222223;

double degrees(double rad) { return rad / kDegree; }

// Looks up both keywords; 0 when there is nothing to convert (equal
// keywords, with warning 101; an unknown keyword already gave warning 2).
// Otherwise 10 * from + to.
int conversion(const char *list, int n, const char *from, const char *to) {
  const int a = jqqind(list, n, from);
  const int b = jqqind(list, n, to);
  if (a == b) {
    qqserr("No conversion necessary");
    warnin(101);
    return 0;
  }
  if (a == 0 || b == 0) return 0;
  return 10 * a + b;
}

// A null array with points to convert: warning 2, nothing converted.
bool missing(int n, const void *a, const void *b = "", const void *c = "") {
  if (n <= 0 || (a && b && c)) return false;
  warnin(2);
  return true;
}

}  // namespace

void trfco1(float *a, int n, const char *from, const char *to) {
  jqqlev(0, 3, "trfco1");
  const int conv = conversion("DEGR+RADI", 2, from, to);
  if (conv == 0 || missing(n, a)) return;
  for (int i = 0; i < n; ++i) {
    const double v = a[i];
    a[i] = static_cast<float>(conv == 12 ? v * kDegree : v / kDegree);
  }
}

void trfco2(float *x, float *y, int n, const char *from, const char *to) {
  jqqlev(0, 3, "trfco2");
  const int conv = conversion("RECT+POLA", 2, from, to);
  if (conv == 0 || missing(n, x, y)) return;
  for (int i = 0; i < n; ++i) {
    const double u = x[i], v = y[i];
    if (conv == 21) {  // POLA -> RECT
      const double a = u * kDegree;
      x[i] = static_cast<float>(v * std::cos(a));
      y[i] = static_cast<float>(v * std::sin(a));
    } else {  // RECT -> POLA; the origin gives angle 0, radius 0
      y[i] = static_cast<float>(std::sqrt(u * u + v * v));
      x[i] = static_cast<float>(u == 0.0 && v == 0.0 ? 0.0 : degrees(std::atan2(v, u)));
    }
  }
}

void trfco3(float *x, float *y, float *z, int n, const char *from, const char *to) {
  jqqlev(0, 3, "trfco3");
  // 1 RECT, 2 SPHE, 3 CYLI
  const int conv = conversion("RECT+SPHE+CYLI", 3, from, to);
  if (conv == 0 || missing(n, x, y, z)) return;
  for (int i = 0; i < n; ++i) {
    double a = x[i], b = y[i], c = z[i];
    switch (conv) {
      case 21: {  // SPHE -> RECT
        const double lon = a * kDegree, lat = b * kDegree, r = c;
        a = r * std::cos(lat) * std::cos(lon);
        b = r * std::cos(lat) * std::sin(lon);
        c = r * std::sin(lat);
        break;
      }
      case 12: {  // RECT -> SPHE; a point on the polar axis gets latitude 0
        const double rho2 = a * a + b * b;
        const double r = std::sqrt(rho2 + c * c);
        const double lat = rho2 == 0.0 ? 0.0 : degrees(std::atan2(c, std::sqrt(rho2)));
        const double lon = a == 0.0 && b == 0.0 ? 0.0 : degrees(std::atan2(b, a));
        a = lon;
        b = lat;
        c = r;
        break;
      }
      case 31: {  // CYLI -> RECT
        const double t = a * kDegree, rho = b;
        a = rho * std::cos(t);
        b = rho * std::sin(t);
        break;
      }
      case 13: {  // RECT -> CYLI
        const double rho = std::sqrt(a * a + b * b);
        a = a == 0.0 && b == 0.0 ? 0.0 : degrees(std::atan2(b, a));
        b = rho;
        break;
      }
      case 23: {  // SPHE -> CYLI: the longitude stays the angle
        const double lat = b * kDegree, r = c;
        b = r * std::cos(lat);
        c = r * std::sin(lat);
        break;
      }
      case 32: {  // CYLI -> SPHE
        const double rho = b, h = c;
        c = std::sqrt(rho * rho + h * h);
        b = rho == 0.0 ? 0.0 : degrees(std::atan2(h, rho));
        break;
      }
      default:
        break;
    }
    x[i] = static_cast<float>(a);
    y[i] = static_cast<float>(b);
    z[i] = static_cast<float>(c);
  }
}
