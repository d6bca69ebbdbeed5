// Binary CGM output, read back by a decoder of its own that knows only the
// binary encoding: element headers, long-form lengths, big-endian words and
// the 80-byte records the file is written in.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/cgm.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::read_file;
using veltest::run_in_child;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

struct Element {
  int cls = 0, id = 0;
  std::vector<uint8_t> params;
  size_t offset = 0;  // where the element starts in the file

  int word(size_t i) const {  // signed big-endian parameter word i
    return static_cast<int16_t>(static_cast<uint16_t>(params.at(2 * i) << 8 | params.at(2 * i + 1)));
  }
};

struct Point {
  int x, y;
  bool operator==(const Point &o) const { return x == o.x && y == o.y; }
};

// Decodes the whole file; every failure is a test failure. After END
// METAFILE only the blanks that fill the last record may follow.
std::vector<Element> decode(const std::string &file) {
  std::vector<Element> out;
  EXPECT_EQ(file.size() % 80, 0u) << "not a whole number of 80-byte records";
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(file[i]); };
  size_t pos = 0;
  bool ended = false;
  while (!ended) {
    if (pos + 2 > file.size()) {
      ADD_FAILURE() << "file ends inside an element header at " << pos;
      return out;
    }
    Element e;
    e.offset = pos;
    const unsigned head = byte(pos) << 8 | byte(pos + 1);
    pos += 2;
    e.cls = head >> 12;
    e.id = (head >> 5) & 0x7F;
    size_t len = head & 0x1F;
    if (len == 31) {  // long form: the next word holds the length
      if (pos + 2 > file.size()) {
        ADD_FAILURE() << "file ends inside a long-form length";
        return out;
      }
      const unsigned word = byte(pos) << 8 | byte(pos + 1);
      pos += 2;
      EXPECT_EQ(word & 0x8000u, 0u) << "partitioned parameters are never written";
      len = word & 0x7FFF;
    }
    if (pos + len > file.size()) {
      ADD_FAILURE() << "element at " << e.offset << " runs past the end";
      return out;
    }
    e.params.assign(file.begin() + pos, file.begin() + pos + len);
    pos += len + (len & 1);  // odd lengths are padded to a word
    ended = e.cls == 0 && e.id == 2;
    out.push_back(std::move(e));
  }
  for (; pos < file.size(); ++pos) EXPECT_EQ(file[pos], ' ') << "padding at " << pos;
  return out;
}

std::vector<Point> polyline(const Element &e) {
  EXPECT_TRUE(e.cls == 4 && e.id == 1);
  EXPECT_EQ(e.params.size() % 4, 0u);
  std::vector<Point> points;
  for (size_t i = 0; i + 1 < e.params.size() / 2; i += 2) points.push_back({e.word(i), e.word(i + 1)});
  return points;
}

std::vector<std::vector<Point>> polylines(const std::vector<Element> &elements) {
  std::vector<std::vector<Point>> out;
  for (const Element &e : elements)
    if (e.cls == 4 && e.id == 1) out.push_back(polyline(e));
  return out;
}

// Element bodies between BEGIN PICTURE BODY and END PICTURE, as "polyline n"
// and "colour i" entries, for comparing sequences.
std::vector<std::string> body(const std::vector<Element> &elements) {
  std::vector<std::string> out;
  bool in_body = false;
  for (const Element &e : elements) {
    if (e.cls == 0 && e.id == 4) in_body = true;
    else if (e.cls == 0 && e.id == 5) in_body = false;
    else if (in_body && e.cls == 4 && e.id == 1) out.push_back("polyline " + std::to_string(e.params.size() / 4));
    else if (in_body && e.cls == 5 && e.id == 4) out.push_back("colour " + std::to_string(e.params.at(0)));
    else if (in_body) out.push_back("class " + std::to_string(e.cls) + " id " + std::to_string(e.id));
  }
  return out;
}

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

// The header every file begins with, 104 bytes.
const std::string kHeader =
    bytes({0x00, 0x21, 0x00, 0x00, 0x10, 0x22, 0x00, 0x01, 0x10, 0x5F, 0x00, 0x28}) +
    "'CGM BINARY ENCODING XOMP 1.0 0         " +
    bytes({0x11, 0x6E, 0x00, 0x03, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0C, 0x00, 0x02,
           0x00, 0x01, 0x11, 0x8A, 0x20, 0xC8, 0x80, 0x01, 0x80, 0x01, 0x7F, 0xFF, 0x7F, 0xFF,
           0x00, 0x61, 0x00, 0x00, 0x20, 0xC8, 0x80, 0x01, 0x80, 0x01, 0x7F, 0xFF, 0x7F, 0xFF,
           0x20, 0x26, 0x00, 0x01, 0x3D, 0x4C, 0xCC, 0xC8, 0x00, 0x80});

class Cgm : public VelkorTest {
 protected:
  // Opens a CGM run; the caller draws and calls finish().
  void start() {
    metafl("CGM");
    velini();
  }
  std::string finish() {
    velfin();
    return read_file(dir_ + "/velkor.cgm");
  }
};

}  // namespace

namespace {

TEST_F(Cgm, MinimalFileByteForByte) {
  start();
  const std::string file = finish();
  // Header, the default colour 255, END PICTURE, END METAFILE, and blanks
  // up to the end of the second record.
  const std::string expected =
      kHeader + bytes({0x50, 0x81, 0xFF, 0x00, 0x00, 0xA0, 0x00, 0x40}) + std::string(48, ' ');
  ASSERT_EQ(kHeader.size(), 104u);
  ASSERT_EQ(file.size(), 160u);
  EXPECT_EQ(file, expected);

  const std::vector<Element> elements = decode(file);
  const std::vector<std::pair<int, int>> kinds = {
      {0, 1}, {1, 1}, {1, 2}, {1, 11}, {1, 12}, {0, 3}, {2, 6}, {2, 1}, {0, 4}, {5, 4}, {0, 5}, {0, 2}};
  ASSERT_EQ(elements.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(elements[i].cls, kinds[i].first) << "element " << i;
    EXPECT_EQ(elements[i].id, kinds[i].second) << "element " << i;
  }
  // What the header elements say.
  EXPECT_EQ(elements[1].word(0), 1);                                   // version 1
  EXPECT_EQ(elements[2].params.size(), 40u);                           // description
  EXPECT_EQ(elements[2].params[0], 39);                                // its length byte
  EXPECT_EQ(elements[3].word(0), 3);                                   // three list entries
  const Element &extent = elements[6];
  EXPECT_EQ(extent.word(0), -32767);
  EXPECT_EQ(extent.word(1), -32767);
  EXPECT_EQ(extent.word(2), 32767);
  EXPECT_EQ(extent.word(3), 32767);
  const Element &scaling = elements[7];
  EXPECT_EQ(scaling.word(0), 1);  // metric
  const uint32_t bits = static_cast<uint32_t>(scaling.params[2]) << 24 | scaling.params[3] << 16 |
                        scaling.params[4] << 8 | scaling.params[5];
  float factor;
  std::memcpy(&factor, &bits, sizeof factor);
  EXPECT_NEAR(factor, 0.05f, 1e-6f);
  // The defaults replacement holds one VDC EXTENT element.
  const Element &defaults = elements[4];
  ASSERT_EQ(defaults.params.size(), 10u);
  EXPECT_EQ(defaults.params[0] << 8 | defaults.params[1], 0x20C8);
}

TEST_F(Cgm, LineAlongTheTopEdgeIsEncodedAsVdc) {
  start();
  xjdraw(0.0f, 0.0f, 3);
  xjdraw(100.0f, 0.0f, 2);
  const std::string file = finish();
  // (0, 0) is the upper left page corner: X -32767, Y 2 x 2099 - 32767.
  const std::string element = bytes({0x40, 0x3F, 0x00, 0x08, 0x80, 0x01, 0x90, 0x67, 0x80, 0xC9, 0x90, 0x67});
  const size_t at = kHeader.size() + 4;  // after the default colour
  ASSERT_GE(file.size(), at + element.size());
  EXPECT_EQ(file.substr(at, element.size()), element);
  const auto lines = polylines(decode(file));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<Point>{{-32767, 2 * 2099 - 32767}, {-32567, 2 * 2099 - 32767}}));
}

// Hand-computed VDC: X = nint((x + page offset) * 2 * plot_scale) - 32767,
// Y = nint((page_h - y) * 2 * plot_scale) - 32767.
int vdc_x(double x, double scale = 1.0, double offset = 0.0) {
  return static_cast<int>(std::floor((x + offset) * 2.0 * scale + 0.5)) - 32767;
}
int vdc_y(double y, double scale = 1.0, double page_h = 2099.0) {
  return static_cast<int>(std::floor((page_h - y) * 2.0 * scale + 0.5)) - 32767;
}

TEST_F(Cgm, LongPolylineIsWrittenInRunsOfFifty) {
  start();
  std::vector<Point> expected;
  for (int i = 0; i < 120; ++i) {
    const float x = 10.0f + 20.0f * i, y = (i % 2) ? 700.5f : 300.25f;
    xjdraw(x, y, i == 0 ? 3 : 2);
    expected.push_back({vdc_x(x), vdc_y(y)});
  }
  const auto lines = polylines(decode(finish()));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 50u);
  EXPECT_EQ(lines[1].size(), 50u);
  EXPECT_EQ(lines[2].size(), 22u);
  // Each run begins where the previous one ended; together they are the line.
  std::vector<Point> joined = lines[0];
  for (size_t r = 1; r < lines.size(); ++r) {
    EXPECT_EQ(lines[r].front(), lines[r - 1].back());
    joined.insert(joined.end(), lines[r].begin() + 1, lines[r].end());
  }
  EXPECT_EQ(joined, expected);
}

TEST_F(Cgm, ColourChangeContinuesTheLineWhereItStopped) {
  start();
  xjdraw(100.0f, 100.0f, 3);
  xjdraw(200.0f, 100.0f, 2);
  setclr(3);
  xjdraw(200.0f, 300.0f, 2);
  setclr(3);  // the same colour again writes nothing
  xjdraw(400.0f, 300.0f, 3);
  xjdraw(400.0f, 300.0f, 3);  // a move after a move: a polyline of one point
  const std::vector<Element> elements = decode(finish());
  EXPECT_EQ(body(elements), (std::vector<std::string>{"colour 255", "polyline 2", "colour 3", "polyline 2",
                                                      "polyline 1", "polyline 1"}));
  const auto lines = polylines(elements);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], (std::vector<Point>{{vdc_x(200), vdc_y(100)}, {vdc_x(200), vdc_y(300)}}));
  EXPECT_EQ(lines[2], (std::vector<Point>{{vdc_x(400), vdc_y(300)}}));
}

TEST_F(Cgm, PagesLieSideBySide) {
  start();
  xjdraw(0.0f, 0.0f, 3);
  xjdraw(2969.0f, 2099.0f, 2);
  newpag();
  xjdraw(0.0f, 0.0f, 3);
  xjdraw(2969.0f, 2099.0f, 2);
  const auto lines = polylines(decode(finish()));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<Point>{{-32767, vdc_y(0)}, {vdc_x(2969), -32767}}));
  // The second page starts one page width and 100 plot units further right.
  EXPECT_EQ(lines[1], (std::vector<Point>{{vdc_x(0, 1, 3069), vdc_y(0)}, {vdc_x(2969, 1, 3069), -32767}}));
}

TEST_F(Cgm, PagesStopBeforeTheirFarEdgeLeavesTheVdcRange) {
  start();
  StdoutCapture out;
  // Page k starts at 3069 k plot units; page 10 (offset 27621) ends at VDC
  // 28413, page 11 would end beyond 32767.
  for (int k = 1; k <= 9; ++k) newpag();
  EXPECT_EQ(out.stop(), "");
  EXPECT_FLOAT_EQ(g_xvray.cgm_page_off, 27621.0f);
  StdoutCapture again;
  newpag();
  EXPECT_EQ(again.stop(),
            " <<<< Warning  39: Too many pages for CGM file (max. length 327 cm) in newpag!\n");
  EXPECT_FLOAT_EQ(g_xvray.cgm_page_off, 27621.0f);
  xjdraw(0.0f, 0.0f, 3);
  xjdraw(2969.0f, 0.0f, 2);
  const auto lines = polylines(decode(finish()));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0][1].x, 28413);
}

TEST_F(Cgm, PointsOutsideTheVdcExtentAreHeldAtItsEdge) {
  start();
  xjdraw(-5000.0f, 40000.0f, 3);
  xjdraw(40000.0f, -40000.0f, 2);
  const auto lines = polylines(decode(finish()));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<Point>{{-32767, -32767}, {32767, 32767}}));
}

TEST_F(Cgm, ScaleAndTurnedPage) {
  struct Case {
    const char *what;
    float scale;
    int orient;
    Point expected;  // VDC of the plot point (1000, 500)
  };
  const Case cases[] = {
      {"half scale", 0.5f, 0, {vdc_x(1000, 0.5), vdc_y(500, 0.5)}},
      // A turned page: X from (y + offset), Y from x.
      {"turned page", 1.0f, 1, {static_cast<int>(500 * 2) - 32767, static_cast<int>(1000 * 2) - 32767}},
  };
  for (const Case &c : cases) {
    const auto result = run_in_child([&] {
      metafl("CGM");
      sclfac(c.scale);
      pagmod(c.orient == 1 ? "PORT" : "LAND");
      velini();
      xjdraw(1000.0f, 500.0f, 3);
      xjdraw(1000.0f, 500.0f, 3);
      velfin();
    });
    ASSERT_EQ(result.exit_status, 0) << c.what;
    const auto lines = polylines(decode(read_file(dir_ + "/velkor.cgm")));
    // A move after a move: one polyline of the first point, then the second.
    ASSERT_EQ(lines.size(), 2u) << c.what;
    EXPECT_EQ(lines[0], std::vector<Point>{c.expected}) << c.what;
    EXPECT_EQ(lines[1], std::vector<Point>{c.expected}) << c.what;
    std::remove((dir_ + "/velkor.cgm").c_str());
  }
}

TEST_F(Cgm, SecondRunWritesTheSameFile) {
  const auto draw = [] {
    metafl("CGM");
    velini();
    xjdraw(10.0f, 10.0f, 3);
    for (int i = 1; i < 75; ++i) xjdraw(10.0f + i, 10.0f + (i % 3), 2);
    setclr(7);
    xjdraw(500.0f, 500.0f, 2);
    velfin();
  };
  draw();
  const std::string first = read_file(dir_ + "/velkor.cgm");
  draw();
  EXPECT_EQ(read_file(dir_ + "/velkor_1.cgm"), first);
  decode(first);
}

}  // namespace
