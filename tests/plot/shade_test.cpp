// Shaded surfaces and the z-buffer in a 3-D axis system: interpenetrating
// triangles and surfaces come out the same in either drawing order, the
// nearer sheet shows on each side of their intersection, the z-buffer
// follows the plot origin and the affine transformation like lines do, the
// depth-sort buffer draws far to near whatever the order of arrival, and
// the refusals.
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/raster.h"
#include "draw/pen.h"
#include "plot/shade3d.h"
#include "support/fixture.h"
#include "support/shell.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Shade : public VelkorTest {
 protected:
  void TearDown() override {
    if (g_ivray.level != 0) {
      StdoutCapture quiet;
      velfin();
    }
    VelkorTest::TearDown();
  }
  // A run on device `device` (VIRT: 600 x 450 pixels) with a cube -1..1
  // seen from the front, right and above.
  void open_cube(const char *device = "VIRT") {
    metafl(device);
    winsiz(600, 450);
    StdoutCapture quiet;
    velini();
    quiet.stop();
    g_ivray.axis_pos_x = 800;
    g_ivray.axis_pos_y = 1700;
    g_ivray.no_graf_axes = 1;
    view3d(2.5f, -4.f, 3.f, "ABS");
    graf3d(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f, -1.f, 1.f);
  }
  std::string raster() {
    int w, h;
    qqvsiz(&w, &h);
    return std::string(reinterpret_cast<const char *>(qqvdata()),
                       static_cast<size_t>(qqvrowlen()) * static_cast<size_t>(h));
  }
  int px(int x, int y) {
    int c = -1;
    qqvrpx(&x, &y, &c);
    return c;
  }
  // The raster pixel of a user point.
  void pixel_of(float x, float y, float z, int &ix, int &iy) {
    float fx, fy;
    rel3pt(x, y, z, &fx, &fy);
    ix = static_cast<int>(fx * g_xvray.dev_scale + 0.5f);
    iy = static_cast<int>(fy * g_xvray.dev_scale + 0.5f);
  }
  void close_quietly() {
    StdoutCapture quiet;
    velfin();
  }
};

// Two fans of triangles that pass through each other: one tilted up to
// the right, one down, crossing along x = 0.
void fan(bool up, int colour) {
  for (int k = 0; k < 8; ++k) {
    const float y0 = -1.f + 0.25f * k, y1 = y0 + 0.25f;
    const float s = up ? 0.8f : -0.8f;
    const float x[3] = {-1.f, 1.f, 1.f}, y[3] = {y0, y0, y1}, z[3] = {-s, s, s};
    const int ic[3] = {colour, colour, colour};
    zbftri(x, y, z, ic);
    const float x2[3] = {-1.f, -1.f, 1.f}, y2[3] = {y0, y1, y1}, z2[3] = {-s, -s, s};
    zbftri(x2, y2, z2, ic);
  }
}

TEST_F(Shade, TriangleSetsInBothOrdersGiveTheSameTiff) {
  std::string files[2];
  for (int order = 0; order < 2; ++order) {
    open_cube("TIFF");
    ASSERT_EQ(zbfini(), 0);
    if (order == 0) {
      fan(true, 40);
      fan(false, 200);
    } else {
      fan(false, 200);
      fan(true, 40);
    }
    zbffin();
    // Each set shows where it is nearer.
    std::set<int> seen;
    for (const char c : raster()) seen.insert(static_cast<unsigned char>(c));
    EXPECT_TRUE(seen.count(40) && seen.count(200));
    close_quietly();
    files[order] = veltest::read_file("velkor.tif");
    ASSERT_FALSE(files[order].empty());
    std::rename("velkor.tif", order == 0 ? "first.tif" : "second.tif");
  }
  EXPECT_TRUE(files[0] == files[1]);
  // libtiff reads both as one 600 x 450 image.
  const veltest::Shell info = veltest::shell("tiffinfo first.tif");
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_NE(veltest::read_file("shell.out").find("Image Width: 600 Image Length: 450"),
            std::string::npos);
  EXPECT_EQ(veltest::shell("tiffcmp first.tif second.tif").status, 0);
}

// One parametric surface of two sheets (p 0..1 and p 2..3, nothing
// between), z = +0.8 (x - 0.01) and z = -0.8 (x - 0.01): seen from above,
// the higher sheet shows on each side of their intersection (which lies
// between grid lines, so that no corner is shared).
int sheets_order = 0;
float two_sheets(float p, float q, int iopt) {
  float u;
  bool first;
  if (p <= 1.0f) {
    u = p;
    first = true;
  } else if (p >= 2.0f) {
    u = p - 2.0f;
    first = false;
  } else {
    return NAN;
  }
  const float x = 2.f * u - 1.f, y = 2.f * q - 1.f;
  const float s = (first == (sheets_order == 0)) ? 0.8f : -0.8f;
  return iopt == 1 ? x : iopt == 2 ? y : s * (x - 0.01f);
}

TEST_F(Shade, SmoothShowsTheIntersectionOfTwoSheets) {
  std::string pictures[2];
  for (int order = 0; order < 2; ++order) {
    sheets_order = order;
    open_cube();
    shdmod("SMOOTH", "SURFACE");
    surfcp(two_sheets, 0.f, 3.f, 0.05f, 0.f, 1.f, 0.05f);
    // Left and right of the crossing the upper sheet (z = 0.8 |x|) shows.
    for (const float x : {-0.6f, -0.3f, 0.3f, 0.6f}) {
      const float top = 0.8f * std::fabs(x - 0.01f);
      int ix, iy;
      pixel_of(x, 0.f, top, ix, iy);
      EXPECT_NEAR(px(ix, iy), nzposn(top), 4) << "x " << x;
    }
    pictures[order] = raster();
    close_quietly();
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

// The z-buffer takes the plot origin and the affine transformation as the
// pen does: a line into the z-buffer lies on the same line drawn by the
// 3-D pen.
TEST_F(Shade, FollowsOriginAndTransformation) {
  open_cube();
  origin(120, -80);
  trfrot(20.f, 1500, 1000);
  setclr(50);
  strt3d(-0.8f, -0.5f, 0.2f);
  conn3d(0.7f, 0.6f, -0.3f);
  qqstrk();
  int w, h;
  qqvsiz(&w, &h);
  std::vector<std::pair<int, int>> pen;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (px(x, y) == 50) pen.emplace_back(x, y);
  ASSERT_GT(pen.size(), 50u);
  ASSERT_EQ(zbfini(), 0);
  setclr(60);
  zbflin(-0.8f, -0.5f, 0.2f, 0.7f, 0.6f, -0.3f);  // user range = box here
  zbffin();
  // Every pixel of the pen's line has the z-buffer's line next to it
  // (the two walk their lines by different rules).
  int missed = 0;
  for (const auto &p : pen) {
    bool near = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) near = near || px(p.first + dx, p.second + dy) == 60;
    missed += near ? 0 : 1;
  }
  EXPECT_EQ(missed, 0);
}

// Flat shading draws the cells from the back to the front: a ridge in
// front covers the plateau behind it.
TEST_F(Shade, FlatDrawsBackToFront) {
  open_cube();
  const int n = 11;
  std::vector<float> x(n), y(n), z(n * n, -1.f);
  for (int i = 0; i < n; ++i) x[i] = y[i] = -1.f + 0.2f * i;
  for (int i = 0; i < n; ++i) {
    z[i * n + 2] = 1.f;                                // ridge at y = -0.6
    for (int j = 5; j < n; ++j) z[i * n + j] = -0.2f;  // plateau behind
  }
  surshd(x.data(), n, y.data(), n, z.data());
  int ix, iy;
  pixel_of(0.1f, -0.6f, 0.9f, ix, iy);
  // The cells beside the ridge have the mean height 0; the plateau's are
  // drawn before them, where the ridge stands in front of them.
  EXPECT_EQ(px(ix, iy), nzposn(0.f));
  pixel_of(0.1f, 0.6f, -0.2f, ix, iy);
  EXPECT_EQ(px(ix, iy), nzposn(0.f));
  const std::string all = raster();
  EXPECT_NE(all.find(static_cast<char>(nzposn(-0.2f))), std::string::npos);
  EXPECT_EQ(g_ivray.level, 3);
}

// An n x n grid from -1 by 0.25 with a gentle wave over it.
struct WavyGrid {
  std::vector<float> x, y, z;
  explicit WavyGrid(int n) : x(n), y(n), z(n * n) {
    for (int i = 0; i < n; ++i) x[i] = y[i] = -1.f + 0.25f * i;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) z[i * n + j] = 0.8f * std::sin(2.f * x[i]) * std::cos(2.f * y[j]);
  }
};

// Mesh only in SMOOTH mode: the surface hides but does not show; the mesh
// pixels are those of the mesh drawn over the coloured surface.
TEST_F(Shade, SmoothMeshOnlyHides) {
  const int n = 9;
  WavyGrid g(n);
  std::vector<float> &x = g.x, &y = g.y, &z = g.z;
  std::string pictures[2];
  for (int only = 0; only < 2; ++only) {
    open_cube();
    shdmod("SMOOTH", "SURFACE");
    surmsh(only ? "ONLY" : "ON");
    setclr(255);
    surshd(x.data(), n, y.data(), n, z.data());
    pictures[only] = raster();
    close_quietly();
  }
  std::string mesh = pictures[0];
  for (char &c : mesh)
    if (static_cast<unsigned char>(c) != 255) c = 0;
  EXPECT_NE(mesh.find(static_cast<char>(255)), std::string::npos);
  EXPECT_TRUE(pictures[1] == mesh);
}

// Mesh only in FLAT mode: no cell is filled; the picture is the mesh with
// hidden lines removed, as surfce draws it. An empty depth-sort buffer
// draws nothing and can be opened again.
TEST_F(Shade, FlatMeshOnlyIsTheHiddenLineMesh) {
  const int n = 9;
  WavyGrid g(n);
  std::vector<float> &x = g.x, &y = g.y, &z = g.z;
  std::string pictures[2];
  for (int only = 0; only < 2; ++only) {
    open_cube();
    setclr(255);
    if (only) {
      surmsh("ONLY");
      surshd(x.data(), n, y.data(), n, z.data());
    } else {
      surfce(x.data(), n, y.data(), n, z.data());
    }
    pictures[only] = raster();
    close_quietly();
  }
  EXPECT_NE(pictures[0].find(static_cast<char>(255)), std::string::npos);
  EXPECT_TRUE(pictures[1] == pictures[0]);

  open_cube();
  const std::string before = raster();
  for (int k = 0; k < 2; ++k) {
    int ierr = -1;
    dbfini(4, &ierr);
    EXPECT_EQ(ierr, 0);
    dbffin();
  }
  EXPECT_TRUE(raster() == before);
  close_quietly();
}

// A triangle or line of the z-buffer with one point outside the box is
// dropped whole, however much of it lies inside; the same shape just
// inside is drawn.
TEST_F(Shade, APointOutsideTheBoxDropsTheWholeShape) {
  struct Case {
    const char *what;
    float reach;  // the one corner or end: x = y = z = reach
    bool drawn;
  };
  for (const Case c : {Case{"inside", 0.99f, true}, Case{"outside", 1.01f, false}}) {
    for (const bool triangle : {true, false}) {
      open_cube();
      ASSERT_EQ(zbfini(), 0);
      setclr(77);
      if (triangle) {
        const float x[3] = {-0.9f, 0.9f, c.reach}, y[3] = {-0.9f, -0.9f, c.reach};
        const float z[3] = {0.f, 0.f, c.reach};
        const int ic[3] = {77, 77, 77};
        zbftri(x, y, z, ic);
      } else {
        zbflin(-0.9f, -0.9f, 0.f, c.reach, c.reach, c.reach);
      }
      zbffin();
      const std::string picture = raster();
      EXPECT_EQ(picture.find(static_cast<char>(77)) != std::string::npos, c.drawn)
          << c.what << (triangle ? " triangle" : " line");
      close_quietly();
    }
  }
}

// The depth-sort buffer: far to near whatever the order of arrival, equal
// depths in an order of their own.
TEST_F(Shade, DepthSortOrder) {
  std::string pictures[2];
  for (int order = 0; order < 2; ++order) {
    open_cube();
    const float x[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, y[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    const float low[4] = {-0.5f, -0.5f, -0.5f, -0.5f}, high[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    const float x2[4] = {-0.2f, 0.8f, 0.8f, -0.2f};
    shdpat(16);
    int ierr;
    dbfini(5, &ierr);
    ASSERT_EQ(ierr, 0);
    // Two equal-depth quadrilaterals (overlapping, colours 70 and 80) and
    // one nearer (high, colour 90).
    if (order == 0) {
      qqds3d(x, y, high, 90);
      qqds3d(x, y, low, 70);
      qqds3d(x2, y, low, 80);
    } else {
      qqds3d(x2, y, low, 80);
      qqds3d(x, y, low, 70);
      qqds3d(x, y, high, 90);
    }
    dbffin();
    int ix, iy;
    pixel_of(0.f, 0.f, 0.5f, ix, iy);
    EXPECT_EQ(px(ix, iy), 90);
    pictures[order] = raster();
    close_quietly();
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

// surfcp: 0..1 by 0.25 and 0..1 by 0.5 makes 4 x 2 cells, each corner
// computed three times; the range given downwards is the same surface.
int calls = 0;
float ramp(float p, float q, int iopt) {
  ++calls;
  return iopt == 1 ? 2.f * p - 1.f : iopt == 2 ? 2.f * q - 1.f : p * q - 0.5f;
}
float ramp_f(const float *p, const float *q, const int *iopt) { return ramp(*p, *q, *iopt); }

TEST_F(Shade, SurfcpCellsAndDirections) {
  std::string pictures[3];
  for (int run = 0; run < 3; ++run) {
    open_cube();
    calls = 0;
    if (run == 0) surfcp(ramp, 0.f, 1.f, 0.25f, 0.f, 1.f, 0.5f);
    if (run == 1) surfcp(ramp, 1.f, 0.f, -0.25f, 1.f, 0.f, -0.5f);
    if (run == 2) {
      const float a = 0.f, b = 1.f, s = 0.25f, t = 0.5f;
      surfcp_(ramp_f, &a, &b, &s, &a, &b, &t);
    }
    EXPECT_EQ(calls, 8 * 4 * 3);
    pictures[run] = raster();
    close_quietly();
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
  EXPECT_TRUE(pictures[0] == pictures[2]);
  EXPECT_NE(pictures[0].find_first_not_of('\0'), std::string::npos);
}

// A FLAT surface whose function draws another surface the first time it is
// called: both are drawn, the inner one first, as if one after the other.
float corner_patch(float p, float q, int iopt) {
  return iopt == 1 ? 0.5f * p - 1.f : iopt == 2 ? 0.5f * q - 1.f : 0.8f;
}
bool inner_drawn = false;
float ramp_drawing_patch(float p, float q, int iopt) {
  if (!inner_drawn) {
    inner_drawn = true;
    surfcp(corner_patch, 0.f, 1.f, 0.5f, 0.f, 1.f, 0.5f);
  }
  return ramp(p, q, iopt);
}

TEST_F(Shade, SurfcpFunctionDrawingASurface) {
  std::string pictures[2];
  for (int run = 0; run < 2; ++run) {
    open_cube();
    inner_drawn = false;
    if (run == 0) {
      surfcp(corner_patch, 0.f, 1.f, 0.5f, 0.f, 1.f, 0.5f);
      surfcp(ramp, 0.f, 1.f, 0.25f, 0.f, 1.f, 0.5f);
    } else {
      surfcp(ramp_drawing_patch, 0.f, 1.f, 0.25f, 0.f, 1.f, 0.5f);
    }
    pictures[run] = raster();
    close_quietly();
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

// A C++ program's function that throws: the program's colour and pattern
// come back, and the next surface is drawn as in a run of its own.
int throw_at = 0;
float ramp_throwing(float p, float q, int iopt) {
  if (--throw_at == 0) throw std::runtime_error("no value here");
  return ramp(p, q, iopt);
}

TEST_F(Shade, SurfcpFunctionThatThrows) {
  for (const char *mode : {"FLAT", "SMOOTH"}) {
    SCOPED_TRACE(mode);
    std::string pictures[2];
    for (int run = 0; run < 2; ++run) {
      open_cube();
      shdmod(mode, "SURFACE");
      if (run == 1) {
        setclr(5);
        shdpat(3);
        throw_at = 20;
        EXPECT_THROW(surfcp(ramp_throwing, 0.f, 1.f, 0.25f, 0.f, 1.f, 0.5f), std::runtime_error);
        EXPECT_EQ(getclr(), 5);
        EXPECT_EQ(getpat(), 3);
        erase();
      }
      surfcp(corner_patch, 0.f, 1.f, 0.5f, 0.f, 1.f, 0.5f);
      pictures[run] = raster();
      close_quietly();
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
  }
}

const float v[2] = {0.f, 1.f}, m[4] = {0.f, 0.f, 0.f, 0.f};

TEST_F(Shade, Refusals) {
  struct Case {
    const char *device;
    const char *mode;
    void (*body)();
    const char *want;
  };
  const Case cases[] = {
      {"POST", "SMOOTH", [] { surshd(v, 2, v, 2, m); },
       "Warning  40: File format and output device are incompatible in surshd"},
      {"VIRT", "FLAT", [] { surshd(v, 1, v, 2, m); }, "Warning   2: Incorrect parameter in surshd"},
      {"VIRT", "FLAT", [] { surfcp(ramp, 0.f, 1.f, 0.f, 0.f, 1.f, 0.5f); },
       "Warning   2: Incorrect parameter in surfcp"},
      {"VIRT", "FLAT", [] { surfcp(ramp, 0.f, 1.f, 0.25f, 0.f, 1.f, -0.5f); },
       "Warning   2: Incorrect parameter in surfcp"},
      {"VIRT", "FLAT", [] { zbflin(0.f, 0.f, 0.f, 1.f, 1.f, 1.f); },
       "Warning 101: no initialization of z-buffer in zbflin"},
      {"VIRT", "SMOOTH",
       [] {
         zbfini();
         surshd(v, 2, v, 2, m);
       },
       "Warning 101: z-buffer is already in use in zbfini"},
  };
  for (const Case &c : cases) {
    open_cube(c.device);
    shdmod(c.mode, "SURFACE");
    calls = 0;
    StdoutCapture out;
    c.body();
    const std::string s = out.stop();
    EXPECT_NE(s.find(c.want), std::string::npos) << c.want << "\n" << s;
    EXPECT_EQ(calls, 0);
    close_quietly();
  }
  StdoutCapture out;
  surshd(v, 2, v, 2, m);
  EXPECT_NE(out.stop().find("Warning   3: Incorrect level in surshd"), std::string::npos);
}

}  // namespace
