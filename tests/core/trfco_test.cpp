// Conversions of angles and coordinates against hand-computed values.
#include <cmath>
#include <string>

#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// Runs trfco1, trfco2 and trfco3 in place on small arrays and compares with values worked out by
// hand. The conversions covered are degrees to radians, rectangular to polar, spherical and
// cylindrical, and back. The warnings for a conversion to the same unit, an unknown keyword or a
// missing array are checked byte for byte. A last test compares dattim with dddate and checks
// which argument amin1 returns on a tie.
class Trfco : public VelkorTest {};

// sqrt 2 is the radius of the points (1, 1) and (1, 0, 1) and the expected coordinate for latitude
// 45 at radius 2.
const double kRoot2 = std::sqrt(2.0);

TEST_F(Trfco, DegreesAndRadians) {
  float a[3] = {180.0f, -90.0f, 0.0f};
  trfco1(a, 3, "DEGR", "radi");
  // pi taken as 3.141592654
  EXPECT_FLOAT_EQ(a[0], 3.141592654f);
  // -90 degrees is -pi/2, and converting back gives the starting values within float tolerance.
  EXPECT_FLOAT_EQ(a[1], -1.570796327f);
  EXPECT_EQ(a[2], 0.0f);
  trfco1(a, 3, "RADI", "DEGR");
  EXPECT_FLOAT_EQ(a[0], 180.0f);
  EXPECT_FLOAT_EQ(a[1], -90.0f);
}

struct Point {
  float x, y, z;
};
struct Case3 {
  const char *from, *to;
  Point in, want;
};

TEST_F(Trfco, PolarSphericalCylindrical) {
  float x[3] = {1.0f, 0.0f, -3.0f}, y[3] = {1.0f, 0.0f, 0.0f};
  // x receives the angle in degrees and y the radius: (1, 1) gives 45 and sqrt 2, the origin gives
  // 0 and 0, and (-3, 0) gives 180 and 3.
  trfco2(x, y, 3, "RECT", "POLA");
  EXPECT_FLOAT_EQ(x[0], 45.0f);
  EXPECT_FLOAT_EQ(y[0], static_cast<float>(kRoot2));
  EXPECT_EQ(x[1], 0.0f);
  EXPECT_EQ(y[1], 0.0f);
  EXPECT_FLOAT_EQ(x[2], 180.0f);
  EXPECT_FLOAT_EQ(y[2], 3.0f);
  float px[1] = {120.0f}, py[1] = {2.0f};
  // Angle 120 and radius 2 give (2 cos 120, 2 sin 120) = (-1, sqrt 3).
  trfco2(px, py, 1, "POLA", "RECT");
  EXPECT_NEAR(px[0], -1.0f, 1e-6f);
  EXPECT_NEAR(py[0], static_cast<float>(std::sqrt(3.0)), 1e-6f);

  // Triples are (longitude, latitude, radius) for SPHE and (angle, radius, z) for CYLI; for
  // example (90, 45, 2) gives x = 2 cos 45 cos 90 = 0, y = sqrt 2 and z = 2 sin 45 = sqrt 2.
  const Case3 cases[] = {
      {"RECT", "SPHE", {-1, 1, 0}, {135, 0, static_cast<float>(kRoot2)}},
      {"RECT", "SPHE", {0, 1, 0}, {90, 0, 1}},
      {"RECT", "SPHE", {0, 0, 5}, {0, 0, 5}},  // on the polar axis: latitude 0
      {"RECT", "SPHE", {1, 0, 1}, {0, 45, static_cast<float>(kRoot2)}},
      {"SPHE", "RECT", {90, 45, 2}, {0, static_cast<float>(kRoot2), static_cast<float>(kRoot2)}},
      {"SPHE", "RECT", {180, -30, 2}, {static_cast<float>(-std::sqrt(3.0)), 0, -1}},
      {"RECT", "CYLI", {0, -2, 7}, {-90, 2, 7}},
      {"RECT", "CYLI", {0, 0, 7}, {0, 0, 7}},
      {"CYLI", "RECT", {60, 2, 7}, {1, static_cast<float>(std::sqrt(3.0)), 7}},
      {"SPHE", "CYLI", {33, 60, 2}, {33, 1, static_cast<float>(std::sqrt(3.0))}},
      {"CYLI", "SPHE", {33, 1, -1}, {33, -45, static_cast<float>(kRoot2)}},
      {"CYLI", "SPHE", {33, 0, 4}, {33, 0, 4}},  // radius 0: latitude 0
  };
  for (const Case3 &c : cases) {
    float cx = c.in.x, cy = c.in.y, cz = c.in.z;
    trfco3(&cx, &cy, &cz, 1, c.from, c.to);
    const std::string what = std::string(c.from) + "->" + c.to;
    // The absolute tolerance of 2e-5 allows for float rounding in the trigonometry.
    EXPECT_NEAR(cx, c.want.x, 2e-5) << what;
    EXPECT_NEAR(cy, c.want.y, 2e-5) << what;
    EXPECT_NEAR(cz, c.want.z, 2e-5) << what;
  }
}

TEST_F(Trfco, NothingToConvertWarns) {
  StdoutCapture out;
  float a[1] = {1.0f}, b[1] = {2.0f}, c[1] = {3.0f};
  trfco1(a, 1, "DEGR", "DEGR");
  trfco2(a, b, 1, "POLA", "XXXX");
  trfco3(a, b, c, 1, "XXXX", "YYYY");
  trfco3(nullptr, b, c, 1, "RECT", "SPHE");
  trfco3(nullptr, nullptr, nullptr, 0, "RECT", "SPHE");  // nothing to convert, no array needed
  // None of the refused calls changed an array.
  EXPECT_EQ(a[0], 1.0f);
  EXPECT_EQ(b[0], 2.0f);
  EXPECT_EQ(c[0], 3.0f);
  EXPECT_EQ(out.stop(),
            " <<<< Warning 101: No conversion necessary in trfco1!\n"
            " <<<< Warning   2: Incorrect parameter in trfco2!   (XXXX)\n"
            " <<<< Warning   2: Incorrect parameter in trfco3!   (XXXX)\n"
            " <<<< Warning   2: Incorrect parameter in trfco3!   (YYYY)\n"
            " <<<< Warning 101: No conversion necessary in trfco3!\n"
            " <<<< Warning   2: Incorrect parameter in trfco3!\n");
}

TEST_F(Trfco, DateTimeAndMinimum) {
  char date[9], time[9];
  dattim(date, time);
  // The date from dattim must equal dddate; the time has eight characters with a colon at index 2,
  // and the date has a dot at index 5.
  EXPECT_EQ(std::string(date), std::string(dddate()));
  ASSERT_EQ(std::string(time).size(), 8u);
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(date[5], '.');
  EXPECT_EQ(amin1(1.0f, 2.0f), 1.0f);
  // amin1 gives a only when a < b, otherwise b, so amin1(0, -0) returns -0.
  EXPECT_EQ(amin1(-0.0f, 0.0f), 0.0f);
  EXPECT_TRUE(std::signbit(amin1(0.0f, -0.0f)));  // b when they are equal
}

}  // namespace
