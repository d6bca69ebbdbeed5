// Map data files and map plots: world outlines on the raster device, the
// wrap copies of map, and map files that are cut short, claim huge counts
// or come in the wrong byte order.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/records.h"
#include "devices/raster_fixture.h"
#include "plot/map.h"
#include "plot/plot_support.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::StdoutCapture;

namespace {

// The generated map data of the build, linked in as $VELKOR/map.
void link_map_data() {
  const char *data = VELKOR_TEST_MAP_DIR;
  const std::string link = std::string(std::getenv("VELKOR")) + "/map";
  ASSERT_EQ(symlink(data, link.c_str()), 0);
}

// An empty map folder for files the test writes itself.
std::string own_map_dir() {
  const std::string dir = std::string(std::getenv("VELKOR")) + "/map";
  mkdir(dir.c_str(), 0755);
  return dir;
}

// The raster device at the page size, opened without its start-up text.
void open_page() {
  metafl("VIRT");
  winsiz(2970, 2100);
  StdoutCapture quiet;
  velini();
}

void quiet_map(const char *projection) {
  g_ivray.no_graf_axes = 1;
  g_ivray.frame_thick = 0;
  projct(projection);
}

// All continents shaded on a world map centred on 100 degrees east,
// printing nothing.
void shade_world(const char *projection, float lon_step) {
  quiet_map(projection);
  mappol(100, 0);
  grafmp(-180, 180, -180, lon_step, -90, 90, -90, 30);
  shdpat(16);
  StdoutCapture out;
  shdmap("ALL");
  sendbf();
  EXPECT_EQ(out.stop(), "");
}

// Page pixel of a map point (the raster is at scale 1).
std::pair<int, int> pixel_of(float lon, float lat) {
  float x, y;
  pos2pt(lon, lat, &x, &y);
  return {static_cast<int>(std::lround(x + g_ivray.origin_x)),
          static_cast<int>(std::lround(y + g_ivray.origin_y))};
}

class MapWorld : public veltest::RasterTest {
 protected:
  bool set(int x, int y) { return px(x, y) != 0; }
  // Drawn pixels within radius r of (x, y).
  int drawn_near(std::pair<int, int> p, int r) {
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (dx * dx + dy * dy <= r * r && set(p.first + dx, p.second + dy)) ++n;
    return n;
  }
  // A drawn pixel on the ray from p in direction (dx, dy) within len pixels.
  bool ray_hits(std::pair<int, int> p, int dx, int dy, int len) {
    for (int k = 1; k <= len; ++k)
      if (set(p.first + k * dx, p.second + k * dy)) return true;
    return false;
  }
};

struct WorldCase {
  const char *name;
  const char *projection;
  const char *base;
};

// Australia is drawn around its interior; the middle of the Pacific stays
// empty; on both kinds of map and from both kinds of data.
TEST_F(MapWorld, ContinentsAroundLandNotOnTheSea) {
  link_map_data();
  const WorldCase cases[] = {{"cylindrical, own files", "CYLI", "VELK"},
                             {"cylindrical, shoreline file", "CYLI", "GSHL"},
                             {"azimuthal, own files", "AZIM", "VELK"},
                             {"azimuthal, shoreline file", "ORTH", "GSHI"}};
  for (const WorldCase &c : cases) {
    SCOPED_TRACE(c.name);
    open_page();
    quiet_map(c.projection);
    if (c.projection[0] == 'C') {
      grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
    } else {
      mappol(170, -10);
      grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
    }
    mapbas(c.base);
    StdoutCapture out;
    world();
    sendbf();
    EXPECT_EQ(out.stop(), "");
    const auto australia = pixel_of(134, -25);
    EXPECT_EQ(drawn_near(australia, 3), 0);
    EXPECT_TRUE(ray_hits(australia, 1, 0, 600));
    EXPECT_TRUE(ray_hits(australia, -1, 0, 600));
    EXPECT_TRUE(ray_hits(australia, 0, 1, 600));
    EXPECT_TRUE(ray_hits(australia, 0, -1, 600));
    EXPECT_EQ(drawn_near(pixel_of(-135, 15), 20), 0);
    EXPECT_EQ(drawn_near(pixel_of(-140, -40), 20), 0);
    // Land elsewhere has its coast: the Cape of Good Hope region.
    if (c.projection[0] == 'C') {
      EXPECT_GT(drawn_near(pixel_of(18.5f, -34.2f), 25), 0);
    }
    StdoutCapture quiet;
    velfin();
  }
}

// shdmap("ALL") fills the land and leaves the sea, on a cylindrical and a
// pseudo-cylindrical map.
TEST_F(MapWorld, ShadedLandNotSea) {
  link_map_data();
  for (const char *projection : {"CYLI", "HAMM"}) {
    SCOPED_TRACE(projection);
    open_page();
    shade_world(projection, 60);
    // The whole globe of HAMM is wider than the axis rectangle: Australia
    // lies beyond its clipping edge there.
    for (auto land : {std::pair<float, float>{134, -25}, {20, 20}, {100, 60}, {-100, 40}}) {
      if (projection[0] == 'C' || land.first < 120) {
        EXPECT_GT(drawn_near(pixel_of(land.first, land.second), 2), 10)
            << land.first << " " << land.second;
      }
    }
    for (auto sea : {std::pair<float, float>{80, -20}, {-30, 0}, {-135, 15}}) {
      {
        EXPECT_EQ(drawn_near(pixel_of(sea.first, sea.second), 10), 0)
            << sea.first << " " << sea.second;
      }
    }
    StdoutCapture quiet;
    velfin();
  }
}

// The line files drawn by map() on a CYLI map over three turns of the globe
// are drawn three times, shifted by whole turns.
class MapPlot : public veltest::VelkorTest {};

TEST_F(MapPlot, WrapCopiesOnAWideCylindricalMap) {
  link_map_data();
  const auto count = [](float xa, float xe) {
    size_t draws = 0;
    const auto ops = veltest::gks_vectors([&] {
      quiet_map("CYLI");
      grafmp(xa, xe, xa, 180, -90, 90, -90, 30);
      map("AUST", "COAS");
    });
    for (const auto &op : ops)
      if (op.kind == veltest::GksOp::kDraw) ++draws;
    return draws;
  };
  const size_t once = count(-180, 180);
  EXPECT_GT(once, 100u);
  const size_t thrice = count(-540, 540);
  EXPECT_NEAR(static_cast<double>(thrice), 3.0 * once, 0.02 * once);
}

// EURO and EURA both shade Europe and Asia.
TEST_F(MapPlot, EuropeShadedWithAsia) {
  link_map_data();
  const auto shaded = [](const char *area) {
    return veltest::gks_vectors([&] {
      quiet_map("CYLI");
      grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
      shdmap(area);
    });
  };
  const auto euro = shaded("EURO");
  EXPECT_GT(euro.size(), 100u);
  EXPECT_TRUE(veltest::same_ops(euro, shaded("EURA")));
  EXPECT_FALSE(veltest::same_ops(euro, shaded("AFRI")));
}

// The map data drawn in a plain longitude-latitude system after a globe
// (outlines, wrap copies, shaded continents, European countries) follow
// that system's scaling, as in a program that drew no map before.
TEST_F(MapPlot, MapDataInAPlainSystemAfterAGlobe) {
  link_map_data();
  struct Case {
    const char *what;
    float xa, xe;
    void (*draw)();
  };
  const Case cases[] = {
      {"coasts with wrap copies", -540, 540, [] { map("AUST", "COAS"); }},
      {"shaded continents", -180, 180, [] { shdmap("AUST"); }},
      {"world outlines", -180, 180, [] { world(); }},
      {"European countries", -180, 180, [] {
         const int ids[] = {5, 7}, patterns[] = {16, 5}, colours[] = {50, 100};
         shdeur(ids, patterns, colours, 2);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const auto plain = [&] {
      g_ivray.no_graf_axes = 1;
      g_ivray.frame_thick = 0;
      shdpat(16);
      graf(c.xa, c.xe, c.xa, 180, -90, 90, -90, 30);
      c.draw();
      endgrf();
    };
    const auto want = veltest::gks_vectors(plain);
    ASSERT_GT(want.size(), 20u);
    const auto got = veltest::gks_vectors([&] {
      quiet_map("ORTH");
      mappol(100, 0);
      grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
      endgrf();
      plain();
    });
    EXPECT_TRUE(veltest::ends_with(got, want));
  }
}

// Antarctica runs round the globe and is closed along the pole: its
// outline on a cylindrical map has no edge across the continent, only the
// coast and the closure along the map's borders.
TEST_F(MapPlot, AntarcticaClosedAlongThePole) {
  link_map_data();
  double bottom = 0, left = 0, right = 0;
  const auto ops = veltest::gks_vectors([&] {
    quiet_map("CYLI");
    grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
    shdmap("ANTA");
    float x, y;
    pos2pt(-180, -90, &x, &y);
    left = x + g_ivray.origin_x;
    bottom = y + g_ivray.origin_y;
    pos2pt(180, -90, &x, &y);
    right = x + g_ivray.origin_x;
  });
  const double wide = (right - left) / 4;
  size_t draws = 0;
  for (size_t i = 1; i < ops.size(); ++i) {
    if (ops[i].kind != veltest::GksOp::kDraw) continue;
    ++draws;
    const veltest::GksOp &a = ops[i - 1], &b = ops[i];
    const bool along_pole = std::fabs(a.y - bottom) < 1 && std::fabs(b.y - bottom) < 1;
    EXPECT_TRUE(std::fabs(b.x - a.x) < wide || along_pole)
        << "(" << a.x << "," << a.y << ") to (" << b.x << "," << b.y << ")";
  }
  EXPECT_GT(draws, 100u);
}

// ---- hostile files ----

std::string be32(int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  std::string s(4, '\0');
  for (int k = 0; k < 4; ++k) s[k] = static_cast<char>((u >> (24 - 8 * k)) & 0xFF);
  return s;
}
std::string le32(int32_t v) {
  std::string s = be32(v);
  return std::string(s.rbegin(), s.rend());
}

// A shoreline record of points (lon, lat in degrees), in either byte order.
std::string gshhs_record(const std::vector<std::pair<double, double>> &pts, int level = 1,
                         bool little = false, int32_t count = -1) {
  const auto w = [&](int32_t v) { return little ? le32(v) : be32(v); };
  std::string s = w(1) + w(count != -1 ? count : static_cast<int32_t>(pts.size())) + w(level) +
                  w(0) + w(360000000) + w(-90000000) + w(90000000) + w(0) + std::string(4, '\0');
  for (const auto &p : pts)
    s += w(static_cast<int32_t>(std::lround(p.first * 1e6))) +
         w(static_cast<int32_t>(std::lround(p.second * 1e6)));
  return s;
}

// A line-form outline file: one line through the points, then the end code,
// padded to whole blocks of 20 values (or not, when cut short).
std::string line_file(const std::vector<std::pair<double, double>> &pts, bool end = true) {
  std::vector<int32_t> v;
  for (size_t i = 0; i < pts.size(); ++i) {
    v.push_back(static_cast<int32_t>(std::lround((pts[i].first + 180) * 1000)));
    v.push_back(static_cast<int32_t>(std::lround((pts[i].second + 90) * 1000)));
    if (i == 0) v.push_back(-3000);
    if (i == 1) v.push_back(-2000);
  }
  if (end) {
    v.push_back(-9000);
    while (v.size() % 20) v.push_back(-9000);
  }
  std::string s;
  for (int32_t x : v) s += be32(x);
  return s;
}

struct HostileCase {
  const char *name;
  const char *file;     // in $VELKOR/map
  std::string bytes;
  bool shoreline;       // world() with GSHL, else map("AUST", "COAS")
  bool first_kept;      // the good first line is drawn
};

std::vector<std::pair<double, double>> square() {
  return {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};
}

class MapHostile : public veltest::VelkorTest {};

TEST_F(MapHostile, WarnAndKeepWhatWasRead) {
  const std::string good = gshhs_record(square());
  std::vector<std::pair<double, double>> coast;
  for (int k = 0; k < 30; ++k) coast.push_back({120.0 + k, -20.0 - 0.5 * k});
  const std::string cut_line = line_file(coast, false);
  const HostileCase cases[] = {
      {"shoreline record cut short", "gshhs_l.b",
       good + gshhs_record(square()).substr(0, 36 + 8 * 3 + 5), true, true},
      {"shoreline head cut short", "gshhs_l.b", good + good.substr(0, 20), true, true},
      {"huge declared count", "gshhs_l.b", good + gshhs_record(square(), 1, false, 0x7fffffff),
       true, true},
      {"negative declared count", "gshhs_l.b", good + gshhs_record(square(), 1, false, -5), true,
       true},
      {"wrong byte order", "gshhs_l.b", gshhs_record(square(), 1, true), true, false},
      {"outline file without its end code", "bdta4.dat", cut_line.substr(0, 4 * 20), false,
       true},
      {"outline file cut inside a block", "bdta4.dat", cut_line.substr(0, 4 * 20 + 6), false,
       true},
  };
  for (const HostileCase &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = own_map_dir();
    veltest::write_bytes(dir + "/" + c.file, c.bytes);
    std::string said;
    const auto ops = veltest::gks_vectors([&] {
      quiet_map("CYLI");
      grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
      StdoutCapture out;
      if (c.shoreline) {
        mapbas("GSHL");
        world();
      } else {
        map("AUST", "COAS");
      }
      said = out.stop();
    });
    EXPECT_EQ(said, veltest::warning(101, "read error", c.shoreline ? "world" : "map"));
    size_t draws = 0;
    for (const auto &op : ops)
      if (op.kind == veltest::GksOp::kDraw) ++draws;
    if (c.first_kept)
      EXPECT_GE(draws, 4u);
    else
      EXPECT_EQ(draws, 0u);
    unlink((dir + "/" + c.file).c_str());
  }
}

// Files the installation lacks are named with their full path.
TEST_F(MapHostile, MissingFilesAreNamed) {
  own_map_dir();
  std::string said;
  veltest::gks_vectors([&] {
    quiet_map("CYLI");
    grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
    StdoutCapture out;
    mapbas("GSHF");
    world();
    said = out.stop();
  });
  EXPECT_EQ(said, std::string(" <<<< Warning: Open error in ") + std::getenv("VELKOR") +
                      "/map/gshhs_f.b!\n");
}

// A shoreline crossing the date line is not joined across the map.
TEST_F(MapHostile, DateLineIsNotJoined) {
  const std::string dir = own_map_dir();
  veltest::write_bytes(dir + "/gshhs_l.b",
                       gshhs_record({{175, 0}, {179, 1}, {181, 2}, {185, 3}}));
  const auto ops = veltest::gks_vectors([&] {
    quiet_map("CYLI");
    grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
    mapbas("GSHL");
    world();
  });
  double widest = 0.0;
  for (size_t i = 1; i < ops.size(); ++i)
    if (ops[i].kind == veltest::GksOp::kDraw)
      widest = std::fmax(widest, std::fabs(ops[i].x - ops[i - 1].x));
  EXPECT_GT(ops.size(), 2u);
  EXPECT_LT(widest, 100.0);
}

// With the level LAKE only the shorelines of level 2 are drawn: the same
// picture as a file holding only those.
TEST_F(MapHostile, LakeLevelDrawsOnlyLevelTwo) {
  const std::string dir = own_map_dir();
  const std::vector<std::pair<double, double>> lake = {{30, 30}, {40, 30}, {40, 40}, {30, 30}};
  const auto world_of = [&](const std::string &bytes, const char *level) {
    veltest::write_bytes(dir + "/gshhs_l.b", bytes);
    return veltest::gks_vectors([&] {
      quiet_map("CYLI");
      grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
      mapbas("GSHL");
      maplev(level);
      world();
    });
  };
  const auto want = world_of(gshhs_record(lake, 2), "ALL");
  ASSERT_GT(want.size(), 3u);
  const std::string both = gshhs_record(square(), 1) + gshhs_record(lake, 2) + gshhs_record(square(), 3);
  EXPECT_TRUE(veltest::same_ops(world_of(both, "LAKE"), want));
  EXPECT_GT(world_of(both, "ALL").size(), want.size());
}

// A cylindrical map whose latitudes run from -180 to 180 draws an outline
// three times: as it is and mirrored beyond each pole, each copy clipped at
// the axis system as a line drawn there would be.
TEST_F(MapHostile, LatitudesBeyondThePolesAreMirrored) {
  const std::string dir = own_map_dir();
  veltest::write_bytes(dir + "/bdta4.dat", line_file({{10, -40}, {20, 40}}));
  const auto system = [] {
    quiet_map("CYLI");
    grafmp(-180, 180, -180, 90, -180, 180, -180, 90);
  };
  const auto got = veltest::gks_vectors([&] {
    system();
    map("AUST", "COAS");
  });
  const auto want = veltest::gks_vectors([&] {
    system();
    rline(10, -40, 20, 40);
    rline(10, -140, 20, -220);  // -180 - lat
    rline(10, 220, 20, 140);    // 180 - lat
  });
  EXPECT_EQ(veltest::segments(got), veltest::segments(want));
  EXPECT_EQ(veltest::segments(got).size(), 3u);
}

}  // namespace

namespace {

// Two European countries, each with its own pattern and colour, and a
// legend entry for each.
TEST_F(MapWorld, EuropeanCountriesWithLegendEntries) {
  link_map_data();
  open_page();
  quiet_map("CYLI");
  grafmp(-30, 50, -30, 10, 30, 75, 30, 5);
  const int ids[2] = {7, 11};  // Germany and France in the installed file
  const int patterns[2] = {16, 16};
  const int colours[2] = {50, 200};
  StdoutCapture out;
  shdeur(ids, patterns, colours, 2);
  sendbf();
  EXPECT_EQ(out.stop(), "");
  EXPECT_EQ(px(pixel_of(10, 51).first, pixel_of(10, 51).second), 50);  // Germany
  EXPECT_EQ(px(pixel_of(2, 47).first, pixel_of(2, 47).second), 200);   // France
  EXPECT_EQ(px(pixel_of(-3, 40).first, pixel_of(-3, 40).second), 0);   // Spain: not asked for
  EXPECT_EQ(g_ivray.leg_curve_count, 2);
  EXPECT_EQ(g_legend.leg_color[0], 50);
  EXPECT_EQ(g_legend.leg_color[1], 200);
}

// A count outside 1 to 32 is reported without its value and the call goes
// on with the entries it can take; a country number outside 1 to 32 is
// reported with the number.
TEST_F(MapWorld, EuropeanCountriesWithBadCountsAndNumbers) {
  link_map_data();
  open_page();
  quiet_map("CYLI");
  grafmp(-30, 50, -30, 10, 30, 75, 30, 5);
  const int ids[2] = {7, 40};
  const int patterns[2] = {16, 16};
  const int colours[2] = {50, 200};
  const std::string bad = veltest::warning(2, "Incorrect parameter", "shdeur");
  const std::string bad40 = bad.substr(0, bad.size() - 1) + "   (  40)\n";
  StdoutCapture out;
  shdeur(ids, patterns, colours, 0);
  EXPECT_EQ(out.stop(), bad);
  StdoutCapture out2;
  shdeur(ids, patterns, colours, 2);
  sendbf();
  EXPECT_EQ(out2.stop(), bad40);
  EXPECT_EQ(px(pixel_of(10, 51).first, pixel_of(10, 51).second), 50);  // Germany
}

}  // namespace

namespace {

// ---- shaded areas on a globe: cut at the horizon ----

// A globe of the shaded continents centred on 100 degrees east: Siberia,
// whose polygon runs far behind the horizon, is filled, and nothing smears
// over the Indian Ocean or along the rim; also with the plot origin moved.
TEST_F(MapWorld, ShadedGlobeCutAtTheHorizon) {
  link_map_data();
  for (auto shift : {std::pair<int, int>{0, 0}, {400, -150}}) {
    SCOPED_TRACE(testing::Message() << "origin " << shift.first << " " << shift.second);
    open_page();
    origin(shift.first, shift.second);
    shade_world("ORTH", 30);
    for (auto land :
         {std::pair<float, float>{100, 65}, {80, 60}, {130, 62}, {90, 30}, {134, -25}})
      EXPECT_GT(drawn_near(pixel_of(land.first, land.second), 3), 10)
          << land.first << " " << land.second;
    // Seas, and the rim of the globe beside them.
    for (auto sea : {std::pair<float, float>{75, -20}, {90, -35}, {105, -55}, {170, 10},
                     {185, -30}, {15, -50}})
      EXPECT_EQ(drawn_near(pixel_of(sea.first, sea.second), 10), 0)
          << sea.first << " " << sea.second;
    StdoutCapture quiet;
    velfin();
  }
}

// Antarctica, closed along the south pole, on conic maps of the northern
// hemisphere: the pole is an arc round the map there, and the continent
// fills nothing of the map; Asia still fills its own land.
TEST_F(MapWorld, ShadedSouthPoleOnAConicMapStaysOffTheMap) {
  link_map_data();
  for (const char *projection : {"CONF", "ALBE", "CONI"}) {
    SCOPED_TRACE(projection);
    open_page();
    quiet_map(projection);
    grafmp(-30, 150, -30, 30, 10, 80, 10, 10);
    shdpat(16);
    StdoutCapture out;
    shdmap("ANTA");
    sendbf();
    EXPECT_EQ(out.stop(), "");
    EXPECT_TRUE(set_pixels().empty());
    shdmap("EURA");
    sendbf();
    EXPECT_GT(drawn_near(pixel_of(90, 50), 3), 10);
    EXPECT_EQ(drawn_near(pixel_of(65, 15), 10), 0);  // Arabian Sea
    StdoutCapture quiet;
    velfin();
  }
}

// A gnomonic globe shows the sphere up to 85 degrees from its centre. An
// outlined continent that reaches beyond stays on its own side of the
// globe: no edge runs across the middle towards the far side.
TEST_F(MapPlot, GnomonicGlobeOutlinesKeepTheirSide) {
  link_map_data();
  double cx = 0, cy = 0, r = 0;
  const auto ops = veltest::gks_vectors([&] {
    quiet_map("GNOM");
    mappol(0, 90);
    grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
    shdmap("SOUT");
    cx = g_xvray.clip_cx;
    cy = g_xvray.clip_cy;
    r = g_xvray.clip_r;
  });
  // South America's northern tip lies 77.5 degrees from the pole, at 0.39
  // of the globe's radius; nothing of it comes nearer to the middle.
  size_t draws = 0;
  for (size_t i = 1; i < ops.size(); ++i) {
    if (ops[i].kind != veltest::GksOp::kDraw) continue;
    ++draws;
    const double ax = ops[i - 1].x - cx, ay = ops[i - 1].y - cy;
    const double dx = ops[i].x - ops[i - 1].x, dy = ops[i].y - ops[i - 1].y;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(-(ax * dx + ay * dy) / len2, 0.0, 1.0) : 0.0;
    const double dist = std::hypot(ax + t * dx, ay + t * dy);
    EXPECT_GT(dist, 0.3 * r) << "(" << ops[i - 1].x << "," << ops[i - 1].y << ") to (" << ops[i].x
                             << "," << ops[i].y << ")";
  }
  EXPECT_GT(draws, 10u);
}

// A polygon file (file 1) of one polygon numbered 1.
std::string polygon_file(const std::vector<std::pair<double, double>> &pts) {
  std::vector<int32_t> v = {1000, -2000};
  for (const auto &p : pts) {
    v.push_back(static_cast<int32_t>(std::lround((p.first + 180) * 1000)));
    v.push_back(static_cast<int32_t>(std::lround((p.second + 90) * 1000)));
  }
  v.push_back(-9000);
  while (v.size() % 20) v.push_back(-9000);
  std::string s;
  for (int32_t x : v) s += be32(x);
  return s;
}

// A ring around the north pole at latitude lat, closed along the pole.
std::vector<std::pair<double, double>> polar_cap(double lat) {
  std::vector<std::pair<double, double>> pts;
  for (int lon = -180; lon <= 180; lon += 5) pts.push_back({lon, lat});
  pts.push_back({180, 90});
  pts.push_back({-180, 90});
  return pts;
}

struct CapCase {
  const char *name;
  std::vector<std::pair<double, double>> polygon;
  float centre_lon, centre_lat, radius;  // radius: mapsph, degrees
  std::vector<std::pair<float, float>> filled, empty;
};

// Own polygons on an orthographic globe (the globe clips to its circle, so
// areas are shaded with lines two pixels apart): one behind the globe draws nothing,
// one crossing the horizon around the pole is joined along the right arcs,
// one enclosing the whole visible cap fills the disc.
TEST_F(MapWorld, OwnPolygonsOnAGlobe) {
  const CapCase cases[] = {
      {"behind the globe", {{150, -10}, {170, -10}, {170, 10}, {150, 10}}, 0, 0, 90, {}, {}},
      {"across the horizon, round the pole", polar_cap(60), 0, 20, 90,
       {{0, 80}, {180, 80}, {90, 70}, {-90, 70}, {0, 65}},
       {{0, 50}, {60, 40}, {-60, 40}, {0, 0}}},
      {"across the horizon, no pole", {{60, 0}, {120, 0}, {120, 20}, {60, 20}}, 0, 0, 90,
       {{75, 10}, {85, 5}},
       {{55, 10}, {75, 30}, {75, -10}, {0, 0}}},
      {"holding the whole cap", polar_cap(30), 0, 90, 40,
       {{0, 60}, {180, 60}, {90, 55}, {-45, 75}}, {}},
  };
  const std::string dir = own_map_dir();
  for (const CapCase &c : cases) {
    SCOPED_TRACE(c.name);
    veltest::write_bytes(dir + "/bdta1.dat", polygon_file(c.polygon));
    open_page();
    quiet_map("ORTH");
    mappol(c.centre_lon, c.centre_lat);
    mapsph(c.radius);
    grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
    shdpat(16);
    StdoutCapture out;
    shdmap("ALL");
    sendbf();
    EXPECT_EQ(out.stop(), "");
    if (c.filled.empty()) {
      EXPECT_TRUE(set_pixels().empty());
    }
    for (auto p : c.filled)
      EXPECT_GT(drawn_near(pixel_of(p.first, p.second), 3), 10) << p.first << " " << p.second;
    for (auto p : c.empty)
      EXPECT_EQ(drawn_near(pixel_of(p.first, p.second), 10), 0) << p.first << " " << p.second;
    StdoutCapture quiet;
    velfin();
  }
}

}  // namespace
