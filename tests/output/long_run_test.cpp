// Long-running programs: a program that opens and closes the library many
// times, or draws many pages or axis systems in one run, holds no more
// descriptors, files or heap after many rounds than after the first few.
#include <dirent.h>
#include <malloc.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

std::set<std::string> entries(const char *path) {
  std::set<std::string> names;
  if (DIR *d = opendir(path)) {
    while (const dirent *e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(d);
  }
  return names;
}

size_t heap_in_use() { return mallinfo2().uordblks; }

// The heap in use as malloc counts it includes the freed blocks its
// per-thread cache keeps; that cache fills up over the first runs by a few
// hundred bytes. A leak of a few bytes per run over 160 runs exceeds this.
constexpr size_t kHeapSlack = 1024;

constexpr int kN = 24;

struct Data {
  float x[kN], y[kN], z[kN * kN];
  Data() {
    for (int i = 0; i < kN; ++i) {
      x[i] = 10.0f * static_cast<float>(i) / (kN - 1);
      y[i] = std::sin(x[i]);
    }
    for (int i = 0; i < kN * kN; ++i) z[i] = std::sin(0.3f * static_cast<float>(i % kN)) * std::cos(0.2f * static_cast<float>(i / kN));
  }
};

// Axes, curves with a legend, a contour, a colour plot with its bar, a
// surface, texts in several fonts and a filled area.
void typical_plot(const Data &d) {
  char cbuf[2 * 20];
  axspos(300, 1000);
  axslen(1200, 800);
  graf(0.0f, 10.0f, 0.0f, 2.0f, -1.0f, 1.0f, -1.0f, 0.5f);
  curve(d.x, d.y, kN);
  legini(cbuf, 2, 20);
  leglin(cbuf, "sin", 1);
  leglin(cbuf, "other", 2);
  legend(cbuf, 3);
  contur(d.x, kN, d.x, kN, d.z, 0.2f);
  endgrf();
  axspos(1600, 1000);
  axslen(1000, 800);
  autres(kN, kN);
  graf3(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f, -1.0f, 1.0f, -1.0f, 0.5f);
  crvmat(d.z, kN, kN, 1, 1);
  endgrf();
  axspos(300, 2000);
  graf3d(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f, -1.0f, 1.0f, -1.0f, 0.5f);
  surmat(d.z, kN, kN, 1, 1);
  endgrf();
  helve();
  messag("Helvetica", 1600, 1500);
  gothic();
  messag("Gothic", 1600, 1600);
  const int ax[4] = {1600, 2000, 2000, 1600}, ay[4] = {1700, 1700, 1900, 1900};
  shdpat(16);
  areaf(ax, ay, 4);
}

// Left open at velfin: a shielding region, a legend, an axis plane with an
// axis system on it, the z-buffer and pixel access (refused on vector
// devices), and a refused call.
void open_ends(const Data &d) {
  char cbuf[2 * 20];
  shlrec(200, 200, 300, 300);
  legini(cbuf, 2, 20);
  leglin(cbuf, "open", 1);
  graf3d(0.0f, 1.0f, 0.0f, 0.5f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f, 1.0f, 0.0f, 0.5f);
  grfini(-1.0f, -1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f);
  graf(0.0f, 10.0f, 0.0f, 2.0f, -1.0f, 1.0f, -1.0f, 0.5f);
  curve(d.x, d.y, kN);
  zbfini();
  imgini();
  curve(d.x, d.y, -1);
}

struct Device {
  const char *keyword;
  const char *file;  // the run's output file, "" for none
};

const Device kDevices[] = {
    {"GKSK", "velkor.met"}, {"CGM", "velkor.cgm"},  {"POST", "velkor.psc"}, {"PSCL", "velkor.psc"},
    {"HPGL", "velkor.hpg"}, {"KYOC", "velkor.kyo"}, {"TEKT", "velkor.tek"}, {"LN03", "velkor.ln3"},
    {"JAVA", "velkor.java"}, {"TIFF", "velkor.tif"}, {"IMAG", "velkor.img"}, {"VIRT", ""},
};

// Named in test listings by the device, not by the bytes of the record.
void PrintTo(const Device &d, std::ostream *os) { *os << d.keyword; }

class LongRun : public VelkorTest, public ::testing::WithParamInterface<Device> {};

TEST_P(LongRun, RepeatedRunsKeepNoDescriptorFileOrHeap) {
  const Device &dev = GetParam();
  const Data d;
  filmod("DELE");
  StdoutCapture quiet;
  const std::set<std::string> fds = entries("/proc/self/fd");
  std::set<std::string> files;
  size_t heap_early = 0;
  int leaked_at = 0;
  for (int run = 1; run <= 200 && leaked_at == 0; ++run) {
    metafl(dev.keyword);
    velini();
    if (run % 2)
      typical_plot(d);
    else
      open_ends(d);
    velfin();
    if (entries("/proc/self/fd") != fds) leaked_at = run;
    if (run == 1) files = entries(".");
    if (run == 40) heap_early = heap_in_use();
  }
  const size_t heap_late = heap_in_use();
  quiet.stop();
  EXPECT_EQ(leaked_at, 0) << "descriptors differ after run " << leaked_at;
  if (*dev.file) {
    EXPECT_EQ(files.count(dev.file), 1u);
  }
  EXPECT_EQ(entries("."), files);
  EXPECT_LE(heap_late, heap_early + kHeapSlack);
}

INSTANTIATE_TEST_SUITE_P(Devices, LongRun, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device> &info) { return std::string(info.param.keyword); });

// One run with many pages, then many axis systems on one page: the heap in
// use after the last is that after the first hundred.
class OneLongRun : public VelkorTest {};

TEST_F(OneLongRun, ManyPagesAndAxisSystemsKeepTheHeap) {
  const Data d;
  StdoutCapture quiet;
  metafl("PSCL");
  velini();
  size_t heap_early = 0;
  for (int page = 1; page <= 1000; ++page) {
    graf(0.0f, 10.0f, 0.0f, 2.0f, -1.0f, 1.0f, -1.0f, 0.5f);
    curve(d.x, d.y, kN);
    endgrf();
    newpag();
    if (page == 100) heap_early = heap_in_use();
  }
  EXPECT_LE(heap_in_use(), heap_early + kHeapSlack);
  for (int system = 1; system <= 5000; ++system) {
    graf(0.0f, 10.0f, 0.0f, 2.0f, -1.0f, 1.0f, -1.0f, 0.5f);
    endgrf();
    if (system == 100) heap_early = heap_in_use();
  }
  EXPECT_LE(heap_in_use(), heap_early + kHeapSlack);
  velfin();
  quiet.stop();
}

}  // namespace
