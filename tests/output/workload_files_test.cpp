// The files of the writing-speed workloads (tests/support/workloads.h, timed
// in bench/bench_paths.cpp) stay the same byte for byte: their SHA-256 is
// compared with the fingerprints taken before the writers were made fast.
//
// PostScript is fingerprinted from the line after its set-up (the one that
// ends in " scale"), so that the header with its creation date and the
// prolog, which postscript_test checks, may change without touching this.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/fixture.h"
#include "support/sha256.h"
#include "support/workloads.h"

namespace {

using veltest::VelkorTest;

struct Case {
  const char *name;
  workload::Target target;
  bool contour;  // 50 levels of a grid, else a curve
  int size;      // points of the curve, grid side of the contours
  const char *sha256;
};

const Case kCases[] = {
    {"curve_gkskor", workload::kGkskor, false, 100000,
     "de83451681a3bba66d77f36c7dc50d0f1e2831ff77f45225570def3dfd8f13cb"},
    {"curve_postscript", workload::kPostscript, false, 100000,
     "e47f63eb801e952c81ff390fbc315b74175f58251dffb2d412508a8d8dad955a"},
    {"curve_cgm", workload::kCgm, false, 100000,
     "0f90ba43b3095c4ed8e92242d85ddcccc4b25a573251bd45af77e3bd21643011"},
    {"curve_image", workload::kImage, false, 100000,
     "19003fb0843bc69c34732355e9c83ee553902c9a005c6d6f3256f54baae77b28"},
    {"curve_tiff", workload::kTiff, false, 100000,
     "5f1eb84ecbb7ba0bd2e9c2e6da72edd84a7938fa6ac2a34d01c1eadfc610bd15"},
    {"contour_gkskor", workload::kGkskor, true, 357,
     "b5f110038521b06dcef7ab3181ea0360d00a0f757390938ee89306dd71ad2e90"},
    {"contour_postscript", workload::kPostscript, true, 357,
     "4250c355efd1dbf39c8ef6395bd56475faa596330d2603e7814732b4555fb7b8"},
};

std::string body(const Case &c, const std::string &bytes) {
  if (std::string(c.target.device) != "POST") return bytes;
  const size_t end = bytes.find(" scale\n");
  return end == std::string::npos ? std::string() : bytes.substr(end + 7);
}

// Named in test listings by the case, not by the bytes of the record.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class WorkloadFiles : public VelkorTest, public ::testing::WithParamInterface<Case> {};

TEST_P(WorkloadFiles, BytesAreUnchanged) {
  const Case &c = GetParam();
  workload::open_axis_system(c.target);
  if (c.contour) {
    workload::draw_contours(workload::make_grid(c.size), 50);
  } else {
    workload::draw_curve(workload::make_curve(c.size));
  }
  workload::close_axis_system();
  const std::string bytes = veltest::read_file(c.target.file);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(veltest::sha256_hex(body(c, bytes)), c.sha256) << c.name << ", " << bytes.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Paths, WorkloadFiles, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(veltest::sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(veltest::sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Two blocks of padding.
  EXPECT_EQ(veltest::sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
