// The output line buffer collects finished lines and records in a large
// block before they reach the file. Nothing may change order or get lost on
// the way: bytes written around the waiting line, texts larger than the
// block's room, files larger than a block, a program that ends without
// velfin, a terminal whose lines must come before what the program prints
// next, and a write that fails in the middle of a run.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/records.h"
#include "devices/outbuf.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::read_file;
using veltest::run_in_child;
using veltest::VelkorTest;

namespace {

class OutputBlock : public VelkorTest {};

// Every way into the buffer, mixed, with the text expected from them kept
// beside: finished text in order, raw bytes before the waiting line.
TEST_F(OutputBlock, EveryWayInKeepsItsOrder) {
  metafl("HPGL");
  velini();
  g_ivray.msg_unit = 0;
  qqbfnl();
  std::string expected;
  auto line = [&](const std::string &text) {
    qqsbuf(text.data(), static_cast<int>(text.size()));
    qqbfnl();
    expected += text + "\n";
  };
  line("BEGIN");

  qqsbuf("abc", 3);
  qqwrit("RAW1\n", 5);  // before the waiting "abc"
  expected += "RAW1\n";
  char *at = qqbfroom(16);
  std::memcpy(at, "def\nghi\njk", 10);
  qqbflines(at + 10, 2);
  expected += "abcdef\nghi\n";
  at = qqbfroom(16);
  std::memcpy(at, "LM\nNO", 5);
  qqbflines(at + 5, 2);
  expected += "jkLM\n";

  // Raw bytes larger than a writer's room; "NO" still waits.
  std::string raw;
  for (int i = 0; raw.size() < 3 * static_cast<size_t>(kOutbufRoom); ++i) raw += "raw " + std::to_string(i) + "\n";
  qqwrit(raw.data(), raw.size());
  expected += raw;
  std::string lines;
  for (int i = 0; lines.size() < 3 * static_cast<size_t>(kOutbufRoom); ++i)
    lines += std::string(60, static_cast<char>('a' + i % 26)) + std::to_string(i) + "\n";
  // Lines through the room in pieces of whole lines, the first continuing
  // the waiting "NO", the block sent in between.
  for (size_t from = 0; from < lines.size();) {
    const size_t n = lines.rfind('\n', from + kOutbufRoom - 1) + 1 - from;
    char *p = qqbfroom(static_cast<int>(n));
    std::memcpy(p, lines.data() + from, n);
    qqbflines(p + n, 0);
    from += n;
  }
  expected += "NO" + lines;

  // Far more than a block, line by line and in room-sized pieces.
  for (int i = 0; i < 6000; ++i) line("line " + std::to_string(i) + std::string(static_cast<size_t>(i % 70), '.'));
  for (int k = 0; k < 40; ++k) {
    char *p = qqbfroom(kOutbufRoom);
    char *q = p;
    for (int i = 0; i < 200; ++i) {
      const int n = std::snprintf(q, 80, "room %d %d\n", k, i);
      expected.append(q, static_cast<size_t>(n));
      q += n;
    }
    qqbflines(q, 0);
  }
  line("END");
  velfin();

  const std::string file = read_file("velkor.hpg");
  const size_t from = file.find("BEGIN\n");
  ASSERT_NE(from, std::string::npos);
  ASSERT_GE(file.size(), from + expected.size());
  EXPECT_TRUE(file.compare(from, expected.size(), expected) == 0) << "the file differs from what was written";
}

// CGM: bytes written into the room complete records like qqsbuf's, and raw
// bytes in between keep their place.
TEST_F(OutputBlock, CgmBytesFillRecords) {
  metafl("CGM");
  velini();
  g_ivray.msg_unit = 0;
  const int before = g_ivray.outbuf_fill;
  qqsbuf(std::string(30, 'a').data(), 30);
  char *at = qqbfroom(500);
  std::memset(at, 'b', 500);
  qqbfbytes(at + 500);
  EXPECT_EQ(g_ivray.outbuf_fill, (before + 530) % 80);
  velfin();
  const std::string file = read_file("velkor.cgm");
  EXPECT_EQ(file.size() % 80, 0u);
  EXPECT_NE(file.find(std::string(30, 'a') + std::string(500, 'b')), std::string::npos);
}

// The same drawing, ended by velfin or by a plain exit.
void draw_many(bool finish) {
  metafl("GKSK");
  velini();
  g_ivray.msg_unit = 0;
  for (int i = 0; i < 30000; ++i) xjdraw(static_cast<float>(i % 2000), static_cast<float>(i % 1500), i % 7 ? 2 : 3);
  if (finish) velfin();
  std::exit(0);
}

// A program that ends without velfin still finds every finished line in
// its file, as it did when the stream's own buffer held them.
TEST_F(OutputBlock, ProgramEndingWithoutVelfinKeepsFinishedLines) {
  ASSERT_EQ(run_in_child([] { draw_many(true); }).exit_status, 0);
  const std::string full = read_file("velkor.met");
  ASSERT_EQ(std::remove("velkor.met"), 0);
  ASSERT_EQ(run_in_child([] { draw_many(false); }).exit_status, 0);
  const std::string cut = read_file("velkor.met");
  ASSERT_GT(full.size(), 500000u);
  ASSERT_FALSE(cut.empty());
  EXPECT_EQ(cut.back(), '\n');
  EXPECT_EQ(full.compare(0, cut.size(), cut), 0);
  EXPECT_GT(cut.size() + 200, full.size()) << "finished lines were lost";
}

// A terminal writes to standard output: what the program prints after
// drawing comes after the lines drawn before it.
TEST_F(OutputBlock, TerminalLinesComeBeforeWhatTheProgramPrintsNext) {
  auto lines_before_mark = [](int points) {
    const auto r = run_in_child([points] {
      if (!std::freopen("/dev/null", "r", stdin)) std::_Exit(3);
      metafl("VT34");
      velini();
      for (int i = 0; i < points; ++i) xjdraw(static_cast<float>(i % 900), static_cast<float>(i % 600), 2);
      std::printf("MARK");
      velfin();
    });
    EXPECT_EQ(r.exit_status, 0);
    const size_t mark = r.output.find("MARK");
    EXPECT_NE(mark, std::string::npos);
    return std::count(r.output.begin(), r.output.begin() + static_cast<long>(mark), '\n');
  };
  EXPECT_GT(lines_before_mark(3000), lines_before_mark(0) + 20);
}

// A write that fails in the middle of a long run (the file may grow only
// to 4000 bytes) is still reported at velfin, and no file is named.
TEST_F(OutputBlock, FailedWriteInTheMiddleIsReported) {
  const auto r = run_in_child([] {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {4000, 4000};
    setrlimit(RLIMIT_FSIZE, &limit);
    velini();
    for (int i = 0; i < 60000; ++i) xjdraw(static_cast<float>(i % 2000), 10.0f, 2);
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find(" <<<< Warning  36: File error in velfin!\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n <<  Metafile:                                                   <<"), std::string::npos);
}

}  // namespace
