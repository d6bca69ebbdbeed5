// Writes the seed corpus of each fuzz target from the library's own output:
// a TIFF file and a raster file the library wrote, the beginnings of the
// map data files the build made, and short API runs on every file device.
// Usage: make_seeds CORPUS_DIR MAP_DIR
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/records.h"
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
  put(corpus + "/fuzz_datafile", "reads", std::string("\x05\x01\x02\x0b\x15\x1f\x29\x00\x03" "abcdefgh", 17));

  for (const char *name : {"bdta1.dat", "bdta7.dat", "bdta12.dat"})
    put(corpus + "/fuzz_mapdata", name, slurp(maps + "/" + name, 4096));
  put(corpus + "/fuzz_gshhs", "gshhs_l.b", slurp(maps + "/gshhs_l.b", 8192));

  // Device, array seed, then graf(0, 10, 0, 2, 0, 10, 0, 2), curve of 160
  // points, a text, a dotted line, a contour matrix, endgrf.
  const unsigned char run[] = {0x07, 0x00, 0x06, 0x00, 0x05, 0x00, 0x06, 0x00, 0x05, 0x02, 0xa0,
                               0x03, 0x04, 0x09, 0x09, 0x09, 0x00, 0x0b, 0x02, 0x02, 0x0a, 0x0c,
                               0x0d, 0x0c, 0x08, 0x08, 0x02, 0x01};
  for (int device = 0; device < 12; ++device) {
    std::string bytes(reinterpret_cast<const char *>(run), sizeof run);
    bytes[0] = static_cast<char>(device);
    bytes.insert(1, 1, static_cast<char>(device * 5));
    put(corpus + "/fuzz_api", "run" + std::to_string(device), bytes);
  }
  return 0;
}
