// Binary data files by unit number: opening, the unit table's refusals,
// reading and writing raw bytes, positioning, and files past 2 GiB.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>

#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class DataFile : public VelkorTest {};

TEST_F(DataFile, UnitAndModeChecks) {
  StdoutCapture out;
  EXPECT_EQ(openfl("data.bin", 100, 0), -1);
  EXPECT_EQ(openfl("data.bin", -1, 1), -1);
  EXPECT_EQ(openfl("data.bin", 5, 3), -1);
  EXPECT_EQ(closfl(100), -1);
  EXPECT_EQ(openfl("missing.bin", 5, 0), 1);  // no message
  EXPECT_EQ(openfl(nullptr, 5, 1), -1);
  const std::string text = out.stop();
  EXPECT_EQ(text,
            " <<<< Warning   2: Incorrect parameter in OPENFL!   ( 100)\n"
            " <<<< Warning   2: Incorrect parameter in OPENFL!   (  -1)\n"
            " <<<< Warning   2: Incorrect parameter in OPENFL!   (   3)\n"
            " <<<< Warning   2: Incorrect parameter in CLOSFL!   ( 100)\n"
            " <<<< Warning   2: Incorrect parameter in OPENFL!\n");
}

TEST_F(DataFile, WriteReadAppendAndUnitInUse) {
  const unsigned char bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 255};
  // Trailing blanks of a Fortran name are not part of the file name.
  ASSERT_EQ(openfl("data.bin   ", 5, 1), 0);
  EXPECT_EQ(openfl("other.bin", 5, 1), 2);
  EXPECT_EQ(writfl(5, bytes, 10), 10);
  EXPECT_EQ(tellfl(5), 10);
  EXPECT_EQ(closfl(5), 0);
  EXPECT_TRUE(veltest::file_exists("data.bin"));

  ASSERT_EQ(openfl("data.bin", 5, 2), 0);
  EXPECT_EQ(writfl(5, bytes, 3), 3);
  EXPECT_EQ(closfl(5), 0);

  ASSERT_EQ(openfl("data.bin", 7, 0), 0);
  unsigned char in[20] = {};
  EXPECT_EQ(readfl(7, in, 4), 4);
  EXPECT_EQ(in[3], 3);
  EXPECT_EQ(skipfl(7, 5), 0);
  EXPECT_EQ(readfl(7, in, 20), 4);  // 255 and the three appended bytes
  EXPECT_EQ(in[0], 255);
  EXPECT_EQ(in[3], 2);
  EXPECT_EQ(readfl(7, in, 20), 0);  // end of the file
  EXPECT_EQ(posifl(7, 9), 0);
  EXPECT_EQ(readfl(7, in, 1), 1);
  EXPECT_EQ(in[0], 255);
  EXPECT_EQ(skipfl(7, -100), -1);  // before the start
  EXPECT_EQ(tellfl(7), 10);
  EXPECT_EQ(posifl(7, -1), -1);
  EXPECT_EQ(closfl(7), 0);
}

TEST_F(DataFile, UnitsNotOpenAndBadCounts) {
  StdoutCapture out;
  unsigned char buf[4] = {};
  // Units never opened, or closed again, touch no stream.
  for (int unit : {3, 99, -5, 100, INT_MIN}) {
    EXPECT_EQ(readfl(unit, buf, 4), -1) << unit;
    EXPECT_EQ(writfl(unit, buf, 4), -1) << unit;
    EXPECT_EQ(skipfl(unit, 1), -1) << unit;
    EXPECT_EQ(posifl(unit, 0), -1) << unit;
    EXPECT_EQ(tellfl(unit), -1) << unit;
  }
  EXPECT_EQ(closfl(3), -1);
  ASSERT_EQ(openfl("data.bin", 3, 1), 0);
  EXPECT_EQ(writfl(3, buf, -1), -1);
  EXPECT_EQ(writfl(3, buf, 0), 0);
  EXPECT_EQ(writfl(3, nullptr, 4), -1);
  EXPECT_EQ(readfl(3, buf, INT_MIN), -1);
  EXPECT_EQ(tellfl(3), 0);
  EXPECT_EQ(closfl(3), 0);
  EXPECT_EQ(closfl(3), -1);
  EXPECT_EQ(tellfl(3), -1);
  EXPECT_EQ(out.stop(), " <<<< Warning   2: Incorrect parameter in writfl!\n");
}

TEST_F(DataFile, FifosAndFoldersAreRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  ASSERT_EQ(mkdir("folder", 0700), 0);
  for (int mode : {0, 1, 2}) {
    EXPECT_EQ(openfl("pipe", 1, mode), 1) << mode;
    EXPECT_EQ(openfl("folder", 1, mode), 1) << mode;
  }
  EXPECT_EQ(tellfl(1), -1);
}

// A sparse file with data on both sides of 2 GiB, reached with int steps.
TEST_F(DataFile, OffsetsPastTwoGigabytes) {
  const unsigned char bytes[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  ASSERT_EQ(openfl("big.bin", 2, 1), 0);
  ASSERT_EQ(posifl(2, INT_MAX - 3), 0);
  EXPECT_EQ(tellfl(2), INT_MAX - 3);
  ASSERT_EQ(writfl(2, bytes, 8), 8);  // crosses 2^31
  EXPECT_EQ(tellfl(2), -1);           // 2^31 + 4 does not fit the result
  ASSERT_EQ(skipfl(2, INT_MAX), 0);   // to 2^32 + 3
  ASSERT_EQ(writfl(2, bytes, 2), 2);
  ASSERT_EQ(closfl(2), 0);
  struct stat st;
  ASSERT_EQ(stat("big.bin", &st), 0);
  EXPECT_EQ(st.st_size, (int64_t{1} << 32) + 5);

  ASSERT_EQ(openfl("big.bin", 2, 0), 0);
  ASSERT_EQ(posifl(2, INT_MAX), 0);
  ASSERT_EQ(skipfl(2, 1), 0);  // exactly 2^31
  unsigned char in[8] = {};
  ASSERT_EQ(readfl(2, in, 8), 8);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(in), 8), std::string("efgh\0\0\0\0", 8));
  ASSERT_EQ(skipfl(2, -12), 0);  // back below 2 GiB
  EXPECT_EQ(tellfl(2), INT_MAX - 3);
  ASSERT_EQ(readfl(2, in, 4), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(in), 4), "abcd");
  ASSERT_EQ(skipfl(2, INT_MAX), 0);
  ASSERT_EQ(skipfl(2, 4), 0);  // 2^32 + 3
  EXPECT_EQ(readfl(2, in, 8), 2);
  EXPECT_EQ(in[1], 'b');
  EXPECT_EQ(closfl(2), 0);
}

}  // namespace
