// Shapes: the polygons of circles, arcs, pies and rounded rectangles as
// they reach the GKSKOR metafile, the checks of the shape routines, and
// sectors and pies on PostScript rendered by Ghostscript.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/shapes.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "support/shell.h"
#include "velkor.h"

using veltest::GksOp;
using veltest::StdoutCapture;

namespace {

class Shapes : public veltest::VelkorTest {};

std::vector<GksOp> drawn(const std::function<void()> &body) { return veltest::gks_vectors(body); }

TEST_F(Shapes, CirclePointCounts) {
  struct Case {
    int r;
    size_t ops;  // one move and a draw per edge
  };
  const Case cases[] = {{100, 63}, {1, 0}, {5, 6}};
  for (const Case &c : cases) {
    const auto ops = drawn([&] { circle(1000, 1000, c.r); });
    ASSERT_EQ(ops.size(), c.ops) << "radius " << c.r;
    for (const GksOp &op : ops) EXPECT_NEAR(std::hypot(op.x - 1000, op.y - 1000), c.r, 1e-2);
  }
}

TEST_F(Shapes, NothingWithoutOutlineAndPattern) {
  const auto ops = drawn([] {
    g_ivray.area_outline = 0;
    shdpat(0);
    circle(500, 500, 100);
    ellips(500, 500, 100, 50);
    arcell(500, 500, 100, 50, 0, 90, 0);
    pie(500, 500, 100, 0, 90);
    rectan(100, 100, 50, 50);
    rndrec(100, 100, 200, 100, 5);
  });
  EXPECT_TRUE(ops.empty());
}

TEST_F(Shapes, ArcsEndExactlyAtTheirAngles) {
  // 350 to 10 degrees runs through 0; an ellipse arc ends in the
  // directions of its angles.
  const auto ops = drawn([] { arcell(1000, 1000, 300, 100, 350, 10, 0); });
  ASSERT_GE(ops.size(), 2u);
  const auto angle = [](const GksOp &op) { return std::atan2(-(op.y - 1000), op.x - 1000) * 180 / M_PI; };
  EXPECT_NEAR(angle(ops.front()), -10.0, 1e-3);
  EXPECT_NEAR(angle(ops.back()), 10.0, 1e-3);
  for (const GksOp &op : ops) EXPECT_LE(std::fabs(angle(op)), 10.0 + 1e-3);
}

TEST_F(Shapes, ShadedArcIsASlice) {
  // With a pattern the arc is closed through the centre and shaded.
  const auto outline_only = drawn([] { arcell(1000, 1000, 200, 200, 0, 90, 0); });
  const auto shaded = drawn([] {
    shdpat(1);
    arcell(1000, 1000, 200, 200, 0, 90, 0);
  });
  ASSERT_GT(shaded.size(), outline_only.size() + 10);
  const GksOp &centre = shaded[outline_only.size()];
  EXPECT_NEAR(centre.x, 1000, 1e-2);
  EXPECT_NEAR(centre.y, 1000, 1e-2);
}

TEST_F(Shapes, RoundedRectangle) {
  // iopt 9 on 200 x 100: r = 50 and trunc(50 pi / 2 / 10) = 7 points per
  // quarter: four arcs of 8 points, the first point again and the closing line.
  const auto ops = drawn([] { rndrec(1000, 800, 200, 100, 9); });
  ASSERT_EQ(ops.size(), 4u * 8 + 1 + 1);
  EXPECT_TRUE(veltest::same_path({ops[0]}, {{'M', 1000, 850}}));
  const double centres[4][2] = {{1050, 850}, {1149, 850}, {1149, 849}, {1050, 849}};
  for (int q = 0; q < 4; ++q)
    for (int i = 0; i < 8; ++i) {
      const GksOp &op = ops[q * 8 + i];
      EXPECT_NEAR(std::hypot(op.x - centres[q][0], op.y - centres[q][1]), 50.0, 1e-2) << q << " " << i;
    }
  // Each quarter ends exactly at its end angle.
  EXPECT_TRUE(veltest::same_path({ops[7], ops[15], ops[23], ops[31]},
                                  {{'D', 1050, 800}, {'D', 1199, 850}, {'D', 1149, 899}, {'D', 1000, 849}}));
}

TEST_F(Shapes, RectangleSidesAndChecks) {
  const auto ops = drawn([] {
    StdoutCapture out;
    rectan(100, 100, -50, 20);  // to the left of nx
    rectan(100, 100, 0, 20);
    rndrec(100, 100, 0, 20, 3);
    rndrec(100, 100, 20, 20, 10);
    const std::string text = out.stop();
    EXPECT_EQ(text,
              " <<<< Warning   2: Incorrect parameter in rectan!\n"
              " <<<< Warning   2: Incorrect parameter in rndrec!   (   0)\n"
              " <<<< Warning   2: Incorrect parameter in rndrec!   (  10)\n");
  });
  EXPECT_TRUE(veltest::same_path(ops, {{'M', 100, 100}, {'D', 49, 100}, {'D', 49, 119}, {'D', 100, 119}, {'D', 100, 100}}, 2e-3));
}

TEST_F(Shapes, SolidFrameRestoresTheDashPattern) {
  veltest::gks_run([] {
    lintyp(2);
    const int dashes = g_ivray.dash_count;
    elpsln(500, 500, 100, 100, 0, 360, 0, 0, 0);
    EXPECT_EQ(g_ivray.dash_count, dashes);
    elpsln(500, 500, 1, 1, 0, 360, 0, 0, 0);  // too small to draw
    EXPECT_EQ(g_ivray.dash_count, dashes);
  });
}

// A shaded frame (a shielding region's frame while a pattern is set) gives
// back the whole dashed pattern, not its element count over the solid one
// that shading leaves: lines after it are dashed 10/10, not dotted.
TEST_F(Shapes, ShadedSolidFrameRestoresTheDashPattern) {
  const auto ops = drawn([] {
    lintyp(2);
    shdpat(5);
    elpsln(500, 500, 100, 100, 0, 360, 0, 0, 0);
    EXPECT_EQ(g_ivray.line_type, 2);
    EXPECT_EQ(g_ivray.dash_count, 2);
    EXPECT_EQ(g_control.mylin_seg[0], 10);
    EXPECT_EQ(g_control.mylin_seg[1], 10);
    line(1000, 1000, 1040, 1000);
  });
  // The last dash begins exactly at the end: a draw of no length there.
  const std::vector<GksOp> tail(ops.end() - std::min<size_t>(ops.size(), 6), ops.end());
  EXPECT_TRUE(veltest::same_path(tail, {{'M', 1000, 1000},
                                        {'D', 1010, 1000},
                                        {'M', 1020, 1000},
                                        {'D', 1030, 1000},
                                        {'M', 1040, 1000},
                                        {'D', 1040, 1000}}))
      << veltest::describe(tail);
}

TEST_F(Shapes, SectorChecks) {
  struct Case {
    int r1, r2;
    float a, b;
    const char *want;
  };
  const Case cases[] = {
      {-1, 0, 0, 90,
       " <<<< Warning  51: Non positive parameter in sector!   (   0)\n"
       " <<<< Warning   1: Negative parameter in sector!   (  -1)\n"},
      {-5, 10, 0, 90, " <<<< Warning   1: Negative parameter in sector!   (  -5)\n"},
      {0, 10, 90, 90, " <<<< Warning   8: Start angle greater/equal end angle in sector!\n"},
      {20, 10, 0, 90, " <<<< Warning   7: First radius greater than second radius in sector!\n"},
      // Found by the API fuzz target: an infinite start angle.
      {0, 10, -veltest::kInf, 90, " <<<< Warning   2: Incorrect parameter in sector!\n"},
      {0, 10, 0, veltest::kInf, " <<<< Warning   2: Incorrect parameter in sector!\n"},
  };
  veltest::gks_run([&] {
    for (const Case &c : cases) {
      StdoutCapture out;
      sector(500, 500, c.r1, c.r2, c.a, c.b, 3);
      EXPECT_EQ(out.stop(), c.want);
    }
  });
}

TEST_F(Shapes, SectorOnAKyoceraPrinter) {
  StdoutCapture quiet;
  metafl("KYOC");
  velini();
  sector(1000, 800, 0, 200, 0, 90, 13);
  velfin();
  quiet.stop();
  std::string file = veltest::read_file(g_control.meta_name);
  file.erase(std::remove(file.begin(), file.end(), '\n'), file.end());  // wherever the lines break
  // Pattern 13 mod 10 = 3 in mirrored rows; radii and angles swapped.
  const size_t at = file.find("MAP ");
  ASSERT_NE(at, std::string::npos);
  char want[120];
  const double ds = g_xvray.dev_scale;
  std::snprintf(want, sizeof want, "MAP %4d,%4d; FPAT   1,  0,  0,  4,  0,  0, 32,  0; ARC    0,%4d,   0,  90;",
                static_cast<int>(1000 * ds + 0.5), static_cast<int>(800 * ds + 0.5),
                static_cast<int>(200 * ds + 0.5));
  EXPECT_EQ(file.substr(at, std::strlen(want)), want) << file;
}

// ---- PostScript through Ghostscript ----

constexpr double kPointsPerUnit = 0.14226378;

struct Page {
  std::string rgb;
  uint32_t at(int col, int row) const {
    if (col < 0 || row < 0 || col >= 595 || row >= 842) return 0xFFFFFFFF;
    const size_t i = 3 * (static_cast<size_t>(row) * 595 + col);
    return static_cast<uint8_t>(rgb[i]) << 16 | static_cast<uint8_t>(rgb[i + 1]) << 8 |
           static_cast<uint8_t>(rgb[i + 2]);
  }
};

Page render(const std::string &path) {
  Page page;
  const veltest::Shell gs = veltest::shell(
      "gs -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -sPAPERSIZE=a4 -sOutputFile=page.png '" +
      path + "'");
  EXPECT_EQ(gs.status, 0);
  EXPECT_EQ(gs.err, "");
  EXPECT_EQ(veltest::shell("convert page.png -depth 8 rgb:page.rgb").status, 0);
  page.rgb = veltest::read_file("page.rgb");
  EXPECT_EQ(page.rgb.size(), 3u * 595 * 842);
  return page;
}

TEST_F(Shapes, PostScriptSectorsAndPies) {
  StdoutCapture quiet;
  metafl("PSCL");
  velini();
  const double ds = g_xvray.dev_scale, s = g_xvray.plot_scale;
  // The landscape page lies turned on the sheet.
  const auto at = [&](double x, double y, int &col, int &row) {
    const double px = (150.0 + s * std::trunc(y * ds + 0.5)) * kPointsPerUnit;
    const double py = (200.0 + s * std::trunc(x * ds + 0.5)) * kPointsPerUnit;
    col = static_cast<int>(px);
    row = static_cast<int>(842.0 - py);
  };
  const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  for (int i = 0; i < 4; ++i) g_cycles.color_table_rgb[10 + i] = static_cast<int>(colours[i]);
  // Sectors of a ring at (800, 1000) and pies at (2000, 1000), a quarter each.
  for (int i = 0; i < 4; ++i) sector(800, 1000, 150, 500, 90.0f * i, 90.0f * i + 90, 10 + i);
  g_ivray.area_outline = 0;
  shdpat(16);
  for (int i = 0; i < 4; ++i) {
    setclr(10 + i);
    pie(2000, 1000, 500, 90.0f * i, 90.0f * i + 90);
  }
  velfin();
  quiet.stop();
  const std::string file = veltest::read_file(dir_ + "/velkor.psc");
  EXPECT_NE(file.find(" sec "), std::string::npos);
  EXPECT_NE(file.find("eofill"), std::string::npos);
  const Page page = render(dir_ + "/velkor.psc");
  for (int i = 0; i < 4; ++i) {
    const double t = (45.0 + 90.0 * i) * M_PI / 180.0;
    int col, row;
    at(800 + 320 * std::cos(t), 1000 - 320 * std::sin(t), col, row);
    EXPECT_EQ(page.at(col, row), colours[i]) << "sector " << i;
    at(2000 + 300 * std::cos(t), 1000 - 300 * std::sin(t), col, row);
    EXPECT_EQ(page.at(col, row), colours[i]) << "pie segment " << i;
  }
  int col, row;
  at(100, 100, col, row);
  const uint32_t background = page.at(col, row);
  at(800, 1000, col, row);
  EXPECT_EQ(page.at(col, row), background) << "the ring's hole";
  at(2000 + 600, 1000, col, row);
  EXPECT_EQ(page.at(col, row), background) << "outside the pie";
}

TEST_F(Shapes, LandscapeSectorAngles) {
  StdoutCapture quiet;
  metafl("POST");
  velini();
  sector(1000, 1000, 0, 300, 0.0f, 90.0f, 1);
  velfin();
  quiet.stop();
  const std::string file = veltest::read_file(dir_ + "/velkor.psc");
  // The output buffer keeps one blank between the tokens.
  EXPECT_NE(file.find(" 90.00 180.00 254 254 254 sec "), std::string::npos) << file;
}

TEST_F(Shapes, PostScriptSectorOfAnySpanIsOneWholeCall) {
  // A span beyond a full turn is the full ring, and a start angle beyond a
  // turn is taken within one: Ghostscript runs the call at once even for
  // angles near the float limit.
  struct Case {
    float alpha, beta;
    const char *angles;
  };
  const Case cases[] = {{0.0f, 400.0f, " 90.00 450.00 "},
                        {0.0f, 1e30f, " 90.00 450.00 "},
                        {370.0f, 400.0f, " 100.00 130.00 "},
                        {-3e38f, 3e38f, " -62.00 298.00 "},
                        {1e30f, 2e30f, " 210.00 570.00 "}};
  for (const Case &c : cases) {
    StdoutCapture quiet;
    metafl("POST");
    filmod("DELE");
    velini();
    sector(1000, 1000, 0, 300, c.alpha, c.beta, 1);
    velfin();
    quiet.stop();
    const std::string file = veltest::read_file(dir_ + "/velkor.psc");
    EXPECT_NE(file.find(c.angles), std::string::npos) << c.beta;
    const veltest::Shell gs =
        veltest::shell("timeout 20 gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + dir_ + "/velkor.psc'");
    EXPECT_EQ(gs.status, 0);
    EXPECT_EQ(veltest::read_file("shell.out") + gs.err, "") << c.beta;
  }
}

}  // namespace
