// Curves whose points take the awkward ways through the pen pipeline keep
// their output files byte for byte: gaps, points leaving and re-entering
// the clipping window, clamping at the device limits, the edges of the
// 100-point pen buffer, attribute changes between curves, thick curves,
// logarithmic axes, transformations, a 3-D axis plane, shielding, circle
// clipping, line styles and the edges of the bulk loops. Each case is
// written to GKSKOR, CGM and the raster image file at every register width
// of the bulk loops, and the files' SHA-256 are compared with fingerprints
// taken from the one-point-at-a-time pipeline.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/simd.h"
#include "support/fixture.h"
#include "support/file_cases.h"
#include "velkor.h"

namespace {

using veltest::StdoutCapture;
using veltest::VelkorTest;

const float kNaN = std::nanf("");
const float kInf = INFINITY;

// A wave of n points over X 0..10 with a saw on it.
void wave(int n, std::vector<float> &x, std::vector<float> &y, float lo = 0.f, float hi = 10.f) {
  x.resize(static_cast<size_t>(n));
  y.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
    x[i] = static_cast<float>(10.0 * t);
    y[i] = static_cast<float>(lo + (hi - lo) * (0.5 + 0.45 * std::sin(17.0 * t)) + 0.03 * (i % 7));
  }
}

void draw(const std::vector<float> &x, const std::vector<float> &y) {
  curve(x.data(), y.data(), static_cast<int>(x.size()));
}

// The curves at the edges of the pen buffer, one after the other.
void buffer_edges() {
  for (int n : {2, 3, 98, 99, 100, 101, 197, 198, 199, 200, 201, 397}) {
    std::vector<float> x, y;
    wave(n, x, y);
    draw(x, y);
  }
}

void gaps() {
  std::vector<float> x, y;
  wave(450, x, y);
  for (int i : {0, 1, 50, 98, 99, 100, 101, 102, 197, 198, 300, 449}) y[i] = kNaN;
  x[150] = kInf;
  x[151] = -kInf;
  y[250] = kInf;
  x[251] = kNaN;
  draw(x, y);
  // A curve of gaps only, and one with a single good point.
  std::vector<float> none(20, kNaN), one(20, kNaN);
  one[7] = 3.f;
  curve(none.data(), none.data(), 20);
  curve(one.data(), one.data(), 20);
}

// X jumping forward beyond the gap distance breaks the line.
void gap_distance() {
  std::vector<float> x, y;
  wave(300, x, y);
  for (int i = 120; i < 300; ++i) x[i] += 0.5f;
  for (int i = 199; i < 300; ++i) x[i] += 0.5f;
  gapcrv(0.2f);
  draw(x, y);
}

// Points far outside the axis system: clipped segments, re-entries, the
// plot limit of the conversion.
void leaving_window() {
  std::vector<float> x, y;
  wave(420, x, y, -8.f, 18.f);
  y[10] = 1e30f;
  y[11] = -1e30f;
  y[99] = 1e9f;
  x[200] = -1e20f;
  draw(x, y);
}

// No clipping at the axis system and a window far beyond the page: the
// devices clamp what their formats cannot hold.
void device_limits() {
  clpmod("NONE");
  g_ivray.clip_x1 = -2000000;
  g_ivray.clip_y1 = -2000000;
  g_ivray.clip_x2 = 2000000;
  g_ivray.clip_y2 = 2000000;
  std::vector<float> x, y;
  wave(330, x, y, -400.f, 400.f);
  for (int i = 0; i < 330; i += 3) x[i] = (i % 2 ? -1.f : 1.f) * 3000.f * static_cast<float>(i % 11);
  y[5] = 1e8f;
  x[6] = -1e8f;
  draw(x, y);
}

void attribute_changes() {
  chncrv("BOTH");
  std::vector<float> x, y;
  for (int k = 0; k < 5; ++k) {
    wave(150 + 37 * k, x, y, static_cast<float>(k), 6.f + static_cast<float>(k));
    draw(x, y);
  }
  setclr(70);
  chncrv("NONE");
  draw(x, y);
}

void thick() {
  std::vector<float> x, y;
  wave(260, x, y);
  thkcrv(4);
  draw(x, y);
  thkcrv(1);
  linwid(7);
  wave(230, x, y, 2.f, 5.f);
  draw(x, y);
  wave(130, x, y, -3.f, 14.f);
  draw(x, y);
}

void log_axes() {
  // Redone on logarithmic axes; values <= 0 go to the exponent of neglog.
  endgrf();
  axsscl("LOG", "XY");
  neglog(0.01f);
  graf(-1.f, 2.f, -1.f, 1.f, -2.f, 3.f, -2.f, 1.f);
  std::vector<float> x, y;
  wave(333, x, y, -20.f, 900.f);
  for (int i = 0; i < 333; ++i) x[i] = 0.05f * static_cast<float>(i) - 1.f;
  draw(x, y);
}

void transformed() {
  trfrot(17.f, 1200, 1000);
  trfscl(1.3f, 0.8f);
  trfshf(-50, 90);
  std::vector<float> x, y;
  wave(277, x, y, -2.f, 12.f);
  draw(x, y);
}

void axis_plane() {
  endgrf();
  graf3d(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f);
  grfini(-1.f, -1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, -1.f);
  graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
  std::vector<float> x, y;
  wave(260, x, y, -1.f, 11.f);
  draw(x, y);
  endgrf();
  grffin();
}

void shielded() {
  shlrec(900, 800, 300, 400);
  shlcir(1600, 1200, 150);
  std::vector<float> x, y;
  wave(310, x, y);
  draw(x, y);
}

void circle_clipping() {
  endgrf();
  clpmod("CIRC");
  graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
  std::vector<float> x, y;
  wave(290, x, y, -3.f, 13.f);
  draw(x, y);
}

void styles() {
  std::vector<float> x, y;
  wave(240, x, y);
  dash();
  draw(x, y);
  solid();
  origin(130, -70);
  wave(180, x, y, 1.f, 4.f);
  draw(x, y);
}

// The edges of the bulk loops: curves of every short length (the tails of
// steps of four and eight points), gaps and points leaving the clipping
// window at every position of a step, the ends of the curve path's blocks
// of 512 points, and gap distances exceeded at every position.
void wide_steps() {
  std::vector<float> x, y;
  for (int n = 2; n <= 20; ++n) {
    wave(n, x, y, 1.f + 0.2f * static_cast<float>(n), 9.f - 0.1f * static_cast<float>(n));
    draw(x, y);
  }
  wave(1100, x, y);
  for (int lane = 0; lane < 8; ++lane) {
    y[40 + 9 * lane] = kNaN;
    x[140 + 9 * lane] = kInf;
    y[240 + 11 * lane] = 25.f;
    y[340 + 13 * lane] = -1e30f;
    x[440 + 17 * lane] = -0.5f;
  }
  for (int i : {511, 513, 514, 1025, 1026}) y[i] = kNaN;
  draw(x, y);
  wave(160, x, y);
  for (int lane = 0; lane < 8; ++lane)
    for (int i = 10 + 17 * lane; i < 160; ++i) x[i] += 0.1f;
  gapcrv(0.09f);
  draw(x, y);
}

using Case = veltest::FileCase;

// The file of one case on one device.
std::string write_case(const Case &c, const char *device, const char *file) {
  std::remove(file);
  metafl(device);
  StdoutCapture quiet;
  velini();
  g_ivray.msg_unit = 0;
  g_ivray.no_graf_axes = 1;
  graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
  c.body();
  if (g_ivray.level >= 2) endgrf();
  velfin();
  quiet.stop();
  return veltest::read_file(file);
}

class CurveFiles : public VelkorTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CurveFiles, BytesAreUnchanged) {
  veltest::expect_files_at_every_width(GetParam(), write_case);
}

const Case kCases[] = {
    {"buffer_edges", buffer_edges,
     "3f0ee26d33bcbb2c2afe98ba8c6ff6ea76a742c18b99f85fd40abe7b971006ab",
     "67fde9654ee8c83c9bcb0f7078628b4123d7aaefa9211b3b97bd732680f17708",
     "8bc0c02d4d30ccd1708d453990867b9fed83651e913763283efc2752af1d331a"},
    {"gaps", gaps,
     "7928a49a4173cdb3eaa479f3d37d4ce415267eb6622736d4623b07cfa11f09ae",
     "8b7851486bc0058d0e7009a5c2c5f1d4958043804ddd5b0acc16ddbff8c4a5ed",
     "14e9883f1f72d69beb0ec899a2fd5ef56005c0ca8288fb9a8eaf1b5363ea3746"},
    {"gap_distance", gap_distance,
     "ed56a0727870c5ab19aab2b0648dae7212968e15d41dc6821efc4b1e69964c84",
     "dee52f06880aa5d1b9b0aa07faae671dc4d58300b13824ddc48c0144ebbce009",
     "ddd4899b710ad21a4c60a16b5c842cf88902eba9f1e7741de8a8725492fae0a3"},
    {"leaving_window", leaving_window,
     "3c07e33204ba0b58f8fdc33a39ef936a4701ccabeccf1f9e8a1c8b887a68f852",
     "5f409faaea7cc2a2ef19907b796fa0fd25e7315c123b03bd9f06fca2fbea17ae",
     "7385bdc38caf19971126dfca454aec7881c0599dcc4d115d055ac6b9daedb1b1"},
    {"device_limits", device_limits,
     "3de8ad4556537c423290972f876eac43168ca9727521f9c35aacf62d051ec55c",
     "66afc7e34587d91932c8f07c6a60fa31a76f2a348e91f57efa267b777bb91e97",
     "27a2454d0378c05e538c4f652e9d640acb900d3b6f97c01c08f91076a4bc930b"},
    {"attribute_changes", attribute_changes,
     "c3b5ed67ad74e7e8ca597c94ea5d3bf67398a187f428838dafe3cf2a5e1e6fee",
     "1d1cf52fb8bcaae110e4c80b01d45f91566825af98fbf6dc1c4b361645f1f5c0",
     "2e6487176d8537e28df4b6c914b61781492a598ab0ea6135334dde1ca163aa84"},
    {"thick", thick,
     "d8a0007687c3f0a7173d6f41d10a8f0bf44a409250dceabed4ef9213674f06aa",
     "46fa8b13661c9cd412ff631b23b062e43b008d51e8bd23f168261e81dfa683ec",
     "f598ec8375d19e4741b459a42dafa251547d2398dc883df5ae4e6c63b00e5ac5"},
    {"log_axes", log_axes,
     "6100cca4e19c839c66b12474185a86c239da1e036c8d468021b3043b231d6f7b",
     "11863abd254f6a162c61707574592b58941fb7a14805a6743dbb64b3c7a46c39",
     "813dd681d1ba2c210e9017529e1a1f50690e51bc7c57432dc2fabb71a1139e8d"},
    {"transformed", transformed,
     "c732ed4373c280a29d474b736ff6dc67394f6d3a3378b0def6ef93ee1ea89448",
     "cb076bd6d0c1295fd2174824a1c2be8088e9d7aa2e953b33d4d74cbedd177ae4",
     "74a75ad527b08069e0b133c8d94b2e36d6614340090724007426ba2bbe28e91a"},
    {"axis_plane", axis_plane,
     "54b9197cd217af4bbe5e5d7c32271c8bcc90e23c9ea51b4bc8777f73aa2693d2",
     "da6cc504c6b1b115cd6da5ed6f4493338373e3d877eaab81a7801b6b2cd4d492",
     "ae717d1b59f64a9f2cc079a5b8900fc2b70bed24f0078cde474c2c887c9886c2"},
    {"shielded", shielded,
     "08438c8a52c7788ace6a7ca3139f99e300ca1e054eac39b3d2d1c5db60e01f0f",
     "03c6be2b2e0ea5656c284a4313b13ca2aeadd01928d8a62e68c084004ef77a7e",
     "dee1029eb5495f7b565d73566c4e6a22de8520c1f63a4639dfefc3977cf707a2"},
    {"circle_clipping", circle_clipping,
     "d946a7c642d4fcce5fe9026637e6ff2ea131736bf13aad88869f3b9382bce72a",
     "c9b09a4b3e71b6e6bf5724116380581cc55e48ed0e3be3b2d5e88fa38d5fd332",
     "5c61b111e78fcd53259aff5ab266bb03e3342abbae3c8885541c5b7b8c36db57"},
    {"styles", styles,
     "1a43e9d13d1b7c1af4484fdc639eef2e4006829924559bdb4d1626118171b05b",
     "99f8dd0d7cc6bba0b39cad678dd5aba1cbb8277d5d7789e31f81891bb69f6f82",
     "2f6039a758e2e2f4b0b6f9d17f4fdaa597b7c7921340504a356c96632b45a561"},
    {"wide_steps", wide_steps,
     "9a1f943f5acfe0467d3a0b35cab10d582248beda076119b9e264b82f335c3eda",
     "bf8168dafdae94a7399d78480e639cdeac07d602fe0d8a92462e67be21e47510",
     "9ac14f386c74c8eb780e355e8ff556f44bf1394610c3c2adb4bdd2fcc12f353f"},
};

INSTANTIATE_TEST_SUITE_P(Pipeline, CurveFiles, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
