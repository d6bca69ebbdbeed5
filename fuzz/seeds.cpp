// Writes the seed corpus of each fuzz target from the library's own output:
// a TIFF file and a raster file the library wrote, the beginnings of the
// map data files the build made, short API runs on every file device and
// one API run for each family of routines.
// Usage: make_seeds CORPUS_DIR MAP_DIR
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"
#include "fuzz_api_values.h"
#include "velkor.h"

namespace {

std::string slurp(const std::string &path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str().substr(0, limit);
}

void put(const std::string &dir, const std::string &name, const std::string &bytes) {
  mkdir(dir.c_str(), 0755);
  std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
}

void picture() {
  setclr(200);
  rectan(5, 5, 30, 20);
  setclr(50);
  line(0, 0, 39, 29);
}

// A run of the API target written call by call: each value is encoded as
// the target reads it (an index into its tables where the value is there,
// else the escape byte and four bytes).
class ApiRun {
 public:
  ApiRun(int device, int offset) : bytes_{static_cast<char>(device), static_cast<char>(offset)} {}
  // Cases 0 to 63 are the first table, 64 and up the second.
  ApiRun &call(int which) { return put(which); }
  ApiRun &more(int which) { return put(64 + which); }
  ApiRun &sub(int k) { return put(k); }
  ApiRun &integer(int v) {
    for (size_t i = 0; i < std::size(velfuzz::api::kInts); ++i)
      if (velfuzz::api::kInts[i] == v) return put(static_cast<int>(i));
    return raw(static_cast<uint32_t>(v));
  }
  ApiRun &real(float v) {
    for (size_t i = 0; i < std::size(velfuzz::api::kFloats); ++i)
      if (velfuzz::api::kFloats[i] == v && std::signbit(velfuzz::api::kFloats[i]) == std::signbit(v))
        return put(static_cast<int>(i));
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return raw(bits);
  }
  ApiRun &reals(std::initializer_list<float> vs) {
    for (float v : vs) real(v);
    return *this;
  }
  // Counts from -2 to 9 and from 128 to 239 are one byte; others follow
  // an escape byte.
  ApiRun &count(int n) {
    if (n >= -2 && n < 10) return put(n + 2);
    if (n >= 0x80 && n < 0xF0) return put(n);
    put(0xF0);
    return integer(n);
  }
  ApiRun &text(const char *t) { return put(index_of(velfuzz::api::kTexts, t)); }
  ApiRun &word(const char *w) { return put(index_of(velfuzz::api::kWords, w)); }
  const std::string &bytes() const { return bytes_; }

 private:
  ApiRun &put(int b) {
    bytes_ += static_cast<char>(b);
    return *this;
  }
  ApiRun &raw(uint32_t bits) {
    put(0xF0);
    for (int k = 3; k >= 0; --k) put(static_cast<int>(bits >> (8 * k) & 0xFF));
    return *this;
  }
  template <size_t N>
  static int index_of(const char *const (&table)[N], const char *t) {
    for (size_t i = 0; i < N; ++i)
      if (std::strcmp(table[i], t) == 0) return static_cast<int>(i);
    std::fprintf(stderr, "make_seeds: no value %s\n", t);
    std::exit(1);
  }
  std::string bytes_;
};

// The runs of the API target: the first drawing on every device, then one
// run per family of routines on a device that suits it.
std::vector<std::pair<std::string, std::string>> api_runs() {
  std::vector<std::pair<std::string, std::string>> runs;
  constexpr int kPost = 2, kTiff = 7, kImag = 8, kVirt = 9, kGksk = 0, kHpgl = 4;
  for (int device = 0; device < 12; ++device) {
    // graf(0, 10, 0, 2, 0, 10, 0, 2), a curve of 160 points, a text, a
    // dotted line, a contour matrix, endgrf.
    ApiRun r(device, device * 5);
    r.call(0).reals({0, 10, 0, 2, 0, 10, 0, 2}).call(2).count(160);
    r.call(3).text("XYZ").integer(100).integer(100).call(9).sub(0).call(11).reals({1, 1});
    r.call(10).reals({10, 2}).call(12).integer(10).integer(10).real(0.5f).call(1);
    runs.emplace_back("run" + std::to_string(device), r.bytes());
  }
  {
    // A map: projection, axes, coastlines, a grid and a curve of longitudes
    // and latitudes.
    ApiRun r(kPost, 3);
    r.more(0).word("LAMBERT").more(1).reals({-180, 180, -180, 90, -90, 90, -90, 30});
    r.more(4).sub(0).more(5).integer(1).integer(1);
    r.more(2).count(40).more(3).sub(0).reals({10, 90}).call(1);
    runs.emplace_back("map", r.bytes());
  }
  {
    // Shaded continents on a globe, and the logo.
    ApiRun r(kTiff, 13);
    r.more(0).word("ORTHOGRAPHIC").more(7).reals({10, 90}).more(1).reals({-180, 180, -180, 90, -90, 90, -90, 30});
    r.more(4).sub(2).word("ALL").more(4).sub(3).integer(1).call(1);
    runs.emplace_back("map-shaded", r.bytes());
  }
  {
    // 3-D: an axis system, a view, a box, a mesh surface, a function
    // surface, a grid and a curve; a shaded surface in a z-buffer.
    ApiRun r(kTiff, 9);
    r.more(15).reals({2, 2, 10}).word("ABS");
    r.call(55).reals({-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -10, 10, -10, 2});
    r.more(21).sub(0).call(57).count(8).count(8).integer(1).integer(1);
    r.more(26).integer(1).real(0.5f).integer(1).real(0.5f).sub(1).more(23).integer(2).integer(2).word("ALL");
    r.more(24).count(9).more(18).sub(4).reals({1, 1, 1}).more(30).sub(2).more(31).count(5).count(5);
    r.more(27).reals({0, 2, 0.5f, -1, 1, 0.5f}).sub(1).more(30).sub(3).call(1);
    runs.emplace_back("surface", r.bytes());
  }
  {
    // Colour: a table, a colour axis system, a colour matrix, points and
    // a colour bar of its own.
    ApiRun r(kImag, 17);
    r.more(41).word("RAIN").more(13).reals({0, 10, 0, 2, 0, 10, 0, 2, -10, 10, -10, 2});
    r.more(34).count(8).count(8).integer(1).integer(1).more(38).sub(1).integer(1).integer(1);
    r.call(56).count(20).more(35).count(9).more(36).real(0.5f).more(32).real(1).count(9);
    r.more(37).reals({-10, 10, -10, 5}).integer(500).text("A").integer(1).integer(0).integer(100).integer(2969).sub(1);
    r.more(43).integer(5).reals({1, 0.5f, 0}).more(46).reals({90, 1, 1}).sub(0).call(1);
    runs.emplace_back("colour", r.bytes());
  }
  {
    // Contours: shaded bands, lines of one level, their points, labels
    // (shaded only on a raster or in memory).
    ApiRun r(kTiff, 33);
    r.call(0).reals({0, 10, 0, 2, 0, 10, 0, 2}).more(50).sub(0).word("FLOAT");
    r.more(47).count(8).count(8).count(5).call(13).count(8).count(8).real(0);
    r.more(49).count(8).count(8).real(0.5f).integer(1000).integer(100).more(48).count(9).real(1).call(1);
    runs.emplace_back("contour", r.bytes());
  }
  {
    // Bars, a pie chart and a legend, with their options and a title.
    ApiRun r(kPost, 41);
    r.call(38).integer(3).integer(30).call(39).text("XY").integer(1).call(39).text("ALL").integer(2);
    r.more(52).sub(3).word("VERT").more(52).sub(1).integer(2).real(0.5f);
    r.call(0).reals({0, 10, 0, 2, 0, 10, 0, 2}).more(51).count(5).sub(1).more(51).count(4).sub(0);
    r.more(56).sub(2).text("XYZ").call(40).integer(3).call(1);
    r.more(53).sub(1).text("A").word("PERCENT").more(54).integer(3).count(3);
    r.call(19).text("A").integer(1).call(20);
    runs.emplace_back("bars", r.bytes());
  }
  {
    // Labels, names and axis options, then stand-alone axes and numbers.
    ApiRun r(kGksk, 50);
    r.more(65).sub(0).word("EXP").word("XY").more(66).sub(0).integer(3).word("X").more(67).sub(3).word("COMMA");
    r.more(69).sub(5).word("CROSS").more(71).sub(1).word("NOENDS").word("XY");
    r.call(0).reals({1, 1000, 1, 1, 1, 1000, 1, 1}).more(75).sub(4).call(1);
    r.more(76).reals({0, 10, 0, 2}).integer(1000).text("X").integer(0).integer(100).integer(1000).sub(2);
    r.more(91).real(1e6f).integer(3).sub(2).more(92).text("A").text("XY").integer(1).integer(1);
    runs.emplace_back("axes", r.bytes());
  }
  {
    // Strings, sorting, conversions and a data file.
    ApiRun r(kVirt, 60);
    r.more(98).count(9).sub(1).word("ASCENDING").more(98).count(9).sub(0).word("DESCENDING");
    r.more(96).count(9).sub(1).more(97).integer(3).integer(2).integer(2).sub(0).integer(1).integer(0);
    r.more(102).count(5).word("DEGREES").word("RADIANS").sub(2).more(99).text("XYZ").integer(3).sub(1).integer(2);
    r.more(100).sub(0).integer(1).integer(1).more(101).integer(1).integer(10).sub(2).more(101).integer(1).integer(0).sub(0);
    r.more(95).text("XYZ").sub(1).more(118).text("A").sub(2);
    runs.emplace_back("strings", r.bytes());
  }
  {
    // Dialog records, then options at the wrong level after velfin.
    ApiRun r(kPost, 70);
    r.more(114).sub(6).text("A").more(116).word("VERT").sub(1).sub(4);
    r.sub(1).text("XY").sub(2).text("A").integer(1).sub(10).text("XYZ").integer(2).sub(6).text("ON");
    r.more(117).integer(2).sub(4).more(109).integer(1000).integer(1000).sub(0);
    r.more(112).sub(0).call(16).integer(30).more(111).sub(3).word("FULL").call(0).reals({0, 1, 0, 1, 0, 1, 0, 1});
    r.more(112).sub(1).call(3).text("XY").integer(100).integer(100).more(112).sub(3).call(1);
    runs.emplace_back("levels", r.bytes());
  }
  {
    // Shaded and traced contours, a mesh and a colour matrix of grids with
    // infinite, NaN and huge values at some nodes.
    ApiRun r(kTiff, 21);
    r.call(0).reals({0, 10, 0, 2, 0, 10, 0, 2});
    r.more(122).sub(0).count(8).count(8).sub(1).count(6).more(122).sub(1).count(8).count(8).real(0);
    r.more(122).sub(2).count(8).count(8).real(0.5f).more(122).sub(4).count(8).count(8).call(1);
    r.call(55).reals({-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -10, 10, -10, 2}).more(122).sub(3).count(8).count(8);
    runs.emplace_back("hostile-grids", r.bytes());
  }
  {
    // The same shaded contours on logarithmic axes.
    ApiRun r(kTiff, 22);
    r.call(37).text("LOG").text("XY").call(0).reals({1, 1000, 1, 1, 1, 1000, 1, 1});
    r.more(122).sub(0).count(8).count(8).sub(1).count(6).call(1);
    runs.emplace_back("hostile-grids-log", r.bytes());
  }
  {
    // Conformal conic maps with a standard parallel on the pole, and ranges
    // ending a hair beyond it, then other cones and azimuthal maps there.
    ApiRun r(kPost, 7);
    r.more(123).sub(0).sub(0).sub(0).sub(0).sub(8).sub(1).sub(1).call(1);
    r.more(123).sub(0).sub(0).sub(3).sub(1).sub(11).sub(2).sub(0).count(6).call(1);
    r.more(123).sub(2).sub(0).sub(5).sub(6).sub(11).sub(0).sub(1).call(1);
    r.more(123).sub(4).sub(1).real(0).sub(0).sub(9).sub(1).sub(2).real(10).sub(0).call(1);
    runs.emplace_back("pole-maps", r.bytes());
  }
  {
    // A line drawn in pieces on a device without wide lines of its own,
    // with changes of colour, width, cap, join and window between them.
    ApiRun r(kHpgl, 5);
    r.call(0).reals({0, 10, 0, 2, 0, 10, 0, 2});
    r.more(124).sub(7).reals({1, 1}).sub(0).sub(1).integer(5);
    r.reals({2, 10}).sub(1).sub(0).integer(3).reals({10, 2}).sub(1).sub(3).word("ROUND");
    r.reals({0.5f, 0.5f}).sub(1).sub(4).word("SHARP").reals({10, 10}).sub(1).sub(5).integer(0).integer(0).integer(1000).integer(1000);
    r.reals({1, 10}).sub(1).sub(10).reals({1000, 1000}).sub(3).sub(2).real(2).call(1);
    runs.emplace_back("pen-pieces", r.bytes());
  }
  {
    // Applets written under the names of the classes their source uses.
    constexpr int kJava = 10;
    ApiRun r(kJava, 9);
    r.call(27).integer(0).integer(0).integer(1000).integer(1000).more(125).sub(0).sub(0);
    r.call(27).integer(0).integer(0).integer(500).integer(1000).more(125).sub(1).sub(1);
    r.call(25).integer(500).integer(500).integer(100).more(125).sub(2).sub(1).call(3).text("XY").integer(10).integer(10);
    runs.emplace_back("java-names", r.bytes());
  }
  {
    // Axis systems one after another: shaded contours and map curves on a
    // map, thick dashed contours and a point in a plain system after it; then
    // a surface keeping its horizon, an axis plane left open, a new page and
    // a plain system again.
    ApiRun r(kTiff, 11);
    r.more(127).sub(7).sub(0).sub(2).sub(5).sub(5).sub(0).sub(5).sub(5);
    r.sub(6).sub(2).sub(4).sub(4).sub(8).sub(8).sub(0).sub(0).sub(0).sub(1).sub(0).sub(0);
    r.sub(4).sub(1).sub(0).sub(1).sub(8).sub(0).sub(2).sub(5).sub(3).sub(1).sub(5).sub(2).sub(0);
    r.sub(6).sub(0).sub(4).sub(4).sub(1);
    r.more(127).sub(7).sub(1).sub(0).sub(6).sub(9).sub(1).sub(3).sub(0).sub(3);
    r.sub(0).sub(4).sub(2).sub(4).sub(0).sub(4).sub(2).sub(4).sub(0);
    r.sub(8).sub(0).sub(2).sub(0).sub(2).sub(0).sub(0);
    r.sub(6).sub(0).sub(4).sub(4).sub(3);
    runs.emplace_back("systems-in-sequence", r.bytes());
  }
  {
    // Shaded contours on a logarithmic Z axis with levels above 0 and levels
    // reaching 0 and below; then bar groups cut short by the end of their
    // systems, on logarithmic and linear axes.
    ApiRun r(kTiff, 12);
    r.more(127).sub(6).sub(0).sub(8).sub(5).sub(5).sub(1).sub(0).sub(3).sub(1);
    r.sub(0).sub(1).sub(7).sub(2).sub(0).sub(1).sub(4).sub(2).sub(1).sub(1);
    r.more(127).sub(2).sub(0).sub(0).sub(7).sub(1).sub(1).sub(0).sub(3).sub(0);
    r.more(127).sub(3).sub(1).sub(0).sub(8).sub(5).sub(5).sub(2).sub(3).sub(5);
    runs.emplace_back("log-shading-bar-groups", r.bytes());
  }
  {
    // Pictures included from GKSKOR files whose lines end in CR LF, in a lone
    // CR, in a CR at the very end, that hold 81 characters, and that are cut
    // inside their last field.
    ApiRun r(kGksk, 13);
    r.more(127).sub(3);
    r.sub(11).sub(1).sub(3).sub(7).sub(0).sub(2).sub(3).sub(1).sub(4).sub(4).sub(2).sub(3).sub(1);
    r.sub(2).sub(6).sub(5).sub(8).sub(2).sub(7).sub(4).sub(8).sub(5).sub(5).sub(8).sub(4).sub(2).sub(2).sub(6);
    r.sub(2).sub(12).sub(1).sub(1).sub(1).sub(2).sub(2);
    r.sub(11).sub(2).sub(1).sub(7).sub(0).sub(2).sub(3).sub(1).sub(4).sub(4).sub(2).sub(3).sub(4).sub(2).sub(12).sub(0);
    r.sub(11).sub(1).sub(1).sub(7).sub(0).sub(2).sub(3).sub(1).sub(4).sub(4).sub(2).sub(3).sub(1).sub(1).sub(5).sub(0);
    runs.emplace_back("include-line-ends", r.bytes());
  }
  {
    // Hatching under transformations that enlarge the picture (up to a
    // thousand times) or turn it.
    ApiRun r(kHpgl, 14);
    r.more(127).sub(5).sub(0).sub(0);
    r.sub(10).sub(0).sub(3).sub(2).sub(16).sub(2).sub(2).sub(3).sub(3).sub(0);
    r.sub(10).sub(1).sub(3).sub(1).sub(1).sub(5).sub(1).sub(1).sub(2).sub(2).sub(2);
    r.sub(10).sub(0).sub(5).sub(5).sub(4).sub(1).sub(1).sub(1).sub(1).sub(1).sub(2).sub(4);
    r.sub(10).sub(2).sub(13).sub(3).sub(3).sub(4).sub(4).sub(0);
    runs.emplace_back("hatch-enlarged", r.bytes());
  }
  {
    // Closed contour lines of a grid two words wide, found at every register
    // width.
    ApiRun r(kPost, 15);
    r.more(127).sub(1).sub(0).sub(0);
    for (int width = 0; width < 4; ++width)
      r.more(128).sub(width).more(127).sub(1).sub(4).sub(0).sub(3).sub(0).sub(8).sub(0).sub(1).sub(5).sub(3).sub(1);
    runs.emplace_back("contour-every-width", r.bytes());
  }
  for (const bool shifted : {false, true}) {
    // Triangles and lines into the z-buffer inside the 3-D box, seen from
    // close by or shifted up and left, so that some start off the picture.
    ApiRun r(kTiff, 9);
    if (shifted) r.call(8).integer(-500).integer(-700);
    else r.more(15).reals({1.5f, 1.5f, 1.5f}).word("ABS");
    r.call(55).reals({-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f}).more(30).sub(2);
    r.more(126).sub(1).sub(0).sub(0).sub(0).integer(100).sub(4).sub(0).sub(4).integer(200);
    r.sub(2).sub(4).sub(2).integer(255).more(126).sub(0).sub(0).sub(0).sub(0).sub(4).sub(4).sub(4);
    r.more(126).sub(1).sub(5).sub(6).sub(0).integer(30).sub(6).sub(5).sub(4).integer(3);
    r.sub(1).sub(1).sub(1).integer(10).more(30).sub(3).call(1);
    runs.emplace_back(shifted ? "zbuffer-shifted" : "zbuffer-near-view", r.bytes());
  }
  return runs;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  const std::string corpus = argv[1], maps = argv[2];
  mkdir(corpus.c_str(), 0755);
  char tmp[] = "/tmp/velkor-seeds-XXXXXX";
  if (!mkdtemp(tmp) || chdir(tmp) != 0) return 1;
  setenv("VELKOR", tmp, 1);
  if (!std::freopen("/dev/null", "w", stdout)) return 1;

  metafl("TIFF");
  winsiz(40, 30);
  velini();
  picture();
  velfin();
  put(corpus + "/fuzz_tiff", "library.tif", slurp("velkor.tif", 1 << 20));

  metafl("VIRT");
  winsiz(40, 30);
  velini();
  picture();
  rimage("library.img");
  velfin();
  put(corpus + "/fuzz_raster", "library.img", slurp("library.img", 1 << 20));

  // Metafiles to include: GKSKOR and CGM pictures of the same drawing.
  for (const char *device : {"GKSK", "CGM"}) {
    metafl(device);
    velini();
    picture();
    velfin();
    put(corpus + "/fuzz_metafile", std::string("library.") + device, slurp(g_control.meta_name, 1 << 20));
  }
  // The GKSKOR picture as text comes back from elsewhere: lines ending in CR
  // LF, in a lone CR, a lone CR at the very end only, lines of 81 and 82
  // characters, and the file cut inside its last field.
  const std::string gks = slurp(corpus + "/fuzz_metafile/library.GKSK", 1 << 20);
  const auto with_ends = [&gks](const std::string &end) {
    std::string out;
    for (char c : gks) {
      if (c == '\n') out += end;
      else out += c;
    }
    return out;
  };
  const std::string crlf = with_ends("\r\n");
  put(corpus + "/fuzz_metafile", "library-crlf.GKSK", crlf);
  put(corpus + "/fuzz_metafile", "library-cr-end.GKSK", gks.substr(0, gks.size() - 1) + "\r");
  put(corpus + "/fuzz_metafile", "library-cr.GKSK", with_ends("\r"));
  put(corpus + "/fuzz_metafile", "library-long-lines.GKSK", with_ends(" \r\n"));
  put(corpus + "/fuzz_metafile", "library-longer-lines.GKSK", with_ends("  \n"));
  put(corpus + "/fuzz_metafile", "library-cut.GKSK", crlf.substr(0, crlf.size() - 15));
  put(corpus + "/fuzz_datafile", "reads", std::string("\x05\x01\x02\x0b\x15\x1f\x29\x00\x03" "abcdefgh", 17));

  for (const char *name : {"bdta1.dat", "bdta7.dat", "bdta12.dat"})
    put(corpus + "/fuzz_mapdata", name, slurp(maps + "/" + name, 4096));
  put(corpus + "/fuzz_gshhs", "gshhs_l.b", slurp(maps + "/gshhs_l.b", 8192));

  for (const auto &[name, bytes] : api_runs()) put(corpus + "/fuzz_api", name, bytes);
  return 0;
}
