// The GKSKOR metafile read back by an independent field reader.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "support/gkskor_reader.h"
#include "velkor.h"

using veltest::read_file;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Gkskor : public VelkorTest {};

// A decoded operation in the shape of the expected ones: 'p' a point with
// its command (3 move, 2 draw), 'c' a colour, 'e' the end.
struct Event {
  char kind;
  double x = 0, y = 0;  // the fields as written
  int value = 0;
};

// Reads the file back with the test reader, which follows the format:
// 10-character fields, eight a line; " 0"/" 1" start a coordinate.
std::vector<Event> decode(const std::string &file, double &w_cm, double &h_cm) {
  const veltest::GksFile f = veltest::read_gkskor(file);
  EXPECT_TRUE(f.ok) << "the file does not decode";
  EXPECT_TRUE(f.full_lines) << "only the last line may be shorter";
  w_cm = f.width_cm;
  h_cm = f.height_cm;
  std::vector<Event> events;
  for (const veltest::GksOp &op : f.ops) {
    switch (op.kind) {
      case veltest::GksOp::kMove: events.push_back({'p', op.X, op.Y, 3}); break;
      case veltest::GksOp::kDraw: events.push_back({'p', op.X, op.Y, 2}); break;
      case veltest::GksOp::kColour: events.push_back({'c', 0, 0, op.colour}); break;
      case veltest::GksOp::kEnd: events.push_back({'e'}); break;
    }
  }
  return events;
}

TEST_F(Gkskor, MovesDrawsBoxesAndColoursReadBack) {
  StdoutCapture out;
  velini();
  xjdraw(0.0f, 0.0f, 3);
  xjdraw(2969.0f, 2099.0f, 2);
  xjdraw(100.5f, 50.0f, 2);
  xjdraw(10.0f, 10.0f, 3);
  setclr(0);
  setclr(89);
  setclr(90);
  setclr(90);  // the same colour again writes nothing
  dbox(0, 0, 100, 3, 5);
  dbox(500, 500, 400, 400, 5);  // reversed corners fill the same box
  velfin();
  out.stop();

  const std::string file = read_file("velkor.met");
  // The upper left page corner on the default page.
  EXPECT_NE(file.find(" 0.0000000 0.7069720 3.0000000"), std::string::npos);
  double w = 0, h = 0;
  const std::vector<Event> ev = decode(file, w, h);
  EXPECT_DOUBLE_EQ(w, 29.7);
  EXPECT_DOUBLE_EQ(h, 21.0);

  struct Want {
    char kind;
    double x, y;
    int value;
  };
  std::vector<Want> want = {
      {'c', 0, 0, 255},  // the default colour of the run
      {'p', 0, 0, 3},         {'p', 2969, 2099, 2}, {'p', 100.5, 50, 2}, {'p', 10, 10, 3},
      {'c', 0, 0, 0},         {'c', 0, 0, 89},      {'c', 0, 0, 90},     {'c', 0, 0, 5},
      {'p', 0, 0, 3},         {'p', 100, 0, 2},     {'p', 100, 1.4, 2},  {'p', 0, 1.4, 2},
      {'p', 0, 2.8, 2},       {'p', 100, 2.8, 2},
  };
  // The second box: 400..500 in both directions, 72 lines 1.4 apart.
  want.push_back({'p', 400, 400, 3});
  want.push_back({'p', 500, 400, 2});
  for (int k = 1; 400.0f + 1.4f * k <= 500.0f; ++k) {
    const double yy = 400.0f + 1.4f * k;
    want.push_back({'p', k % 2 ? 500.0 : 400.0, yy, 2});
    want.push_back({'p', k % 2 ? 400.0 : 500.0, yy, 2});
  }
  want.push_back({'e', 0, 0, 0});

  ASSERT_EQ(ev.size(), want.size());
  const double ds = 1.0 / 2969;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(ev[i].kind, want[i].kind) << i;
    if (want[i].kind == 'p') {
      // Back to plot coordinates: x = X / ds, y = page_h - Y / ds.
      EXPECT_NEAR(ev[i].x / ds, want[i].x, 0.001) << i;
      EXPECT_NEAR(2099 - ev[i].y / ds, want[i].y, 0.001) << i;
    }
    EXPECT_EQ(ev[i].value, want[i].value) << i;
  }
}

TEST_F(Gkskor, ColourEscapes) {
  struct Case {
    int colour;
    const char *fields;
  };
  const Case cases[] = {
      {0, "99.000000099.000000087.0000000"}, {1, "10.0000000"}, {88, "97.0000000"},
      {89, "98.0000000"},                    {90, "99.000000010.0000000"},
      {178, "99.000000098.0000000"},         {255, "99.000000099.000000086.0000000"},
  };
  for (const Case &c : cases) {
    const auto r = veltest::run_in_child([&c] {
      velini();
      setclr(c.colour == 1 ? 2 : 1);
      setclr(c.colour);
      g_ivray.msg_unit = 0;
      velfin();
    });
    ASSERT_EQ(r.exit_status, 0);
    const std::string file = read_file("velkor.met");
    const std::string tail = std::string(c.fields) + " 9.0000000\n";
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail) << c.colour;
    std::remove("velkor.met");
  }
}

TEST_F(Gkskor, PortraitOrientationTurnsThePage) {
  qqfirst();
  g_ivray.page_orient = 1;
  StdoutCapture out;
  velini();
  xjdraw(2969.0f, 1000.0f, 3);
  velfin();
  out.stop();
  const std::string file = read_file("velkor.met");
  EXPECT_EQ(file.substr(0, 21), "      21.0      29.7\n");
  // X = (y + offset) ds, Y = x ds.
  EXPECT_NE(file.find(" 0.3368137 1.0000000 3.0000000"), std::string::npos) << file;
}

TEST_F(Gkskor, CoordinatesOffThePageStayReadable) {
  StdoutCapture out;
  velini();
  xjdraw(-50.0f, 1e9f, 3);
  xjdraw(std::nanf(""), 1e30f, 2);
  velfin();
  out.stop();
  double w = 0, h = 0;
  const auto ev = decode(read_file("velkor.met"), w, h);
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[1].x, 0.0);
  EXPECT_EQ(ev[1].y, 0.0);
  EXPECT_EQ(ev[2].x, 0.0);
}

}  // namespace
