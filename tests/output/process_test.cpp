// What the calling program's process does around the library: standard
// descriptors it closed, children it forks, signals it handles. Each case
// sets up its process in a child of its own.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "support/fixture.h"
#include "velkor.h"

using veltest::read_file;
using veltest::run_in_child;
using veltest::VelkorTest;

namespace {

class Process : public VelkorTest {};

struct FileDevice {
  const char *keyword;
  const char *file;
};

const FileDevice kFileDevices[] = {
    {"POST", "velkor.psc"}, {"CGM", "velkor.cgm"}, {"GKSK", "velkor.met"}, {"HPGL", "velkor.hpg"}};

// A program that closed its standard output before velini: the plot file must
// not take descriptor 1, or every warning the library prints (and whatever the
// program prints) lands inside the plot.
TEST_F(Process, PlotFileStaysApartFromAClosedStandardOutput) {
  for (const FileDevice &d : kFileDevices) {
    SCOPED_TRACE(d.keyword);
    const veltest::ChildResult r = run_in_child([&] {
      close(1);
      metafl(d.keyword);
      velini();
      setclr(999);  // warning 2 on standard output
      std::fflush(stdout);
      velfin();
    });
    EXPECT_EQ(r.exit_status, 0);
    const std::string plot = read_file(d.file);
    EXPECT_FALSE(plot.empty());
    EXPECT_EQ(plot.find("Warning"), std::string::npos);
    EXPECT_EQ(plot.find("END OF VELKOR"), std::string::npos);
    unlink(d.file);
  }
}

// A program that closed its standard input, then opened a data file: a
// terminal dialog must find the end of input (and keep its default), not read
// the data file as the user's answer.
TEST_F(Process, DialogDoesNotReadADataFileAfterStandardInputWasClosed) {
  FILE *f = std::fopen("data.bin", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("from the data file\n", f);
  std::fclose(f);
  const veltest::ChildResult r = run_in_child([] {
    close(0);
    if (openfl("data.bin", 7, 0) != 0) std::_Exit(3);
    swgmod("ASCI");
    std::printf("[%s]\n", dwgtxt("Name", "kept"));
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find("[kept]"), std::string::npos) << r.output;
}

// A child that the program forks while a plot is open, and that ends with
// exit, must not write the parent's pending output a second time: the plot
// file, the warning file and a data file the program writes through the
// library are those of a run without the child.
TEST_F(Process, ChildEndingWithExitLeavesTheFilesOfTheParent) {
  const int x[] = {100, 2000, 2500, 400};
  const int y[] = {100, 1500, 300, 1900};
  struct Files {
    std::string plot, warnings, data;
  };
  const auto run = [&](bool fork_child) {
    const veltest::ChildResult r = run_in_child([&] {
      errdev("FILE");
      metafl("HPGL");
      velini();
      setclr(999);  // one warning in the warning file
      for (int i = 0; i < 50; ++i) line(x[i % 4], y[i % 4], x[(i + 1) % 4], y[(i + 1) % 4]);
      if (openfl("data.bin", 4, 1) != 0) std::_Exit(3);
      writfl(4, reinterpret_cast<const unsigned char *>("before;"), 7);
      if (fork_child) {
        const pid_t pid = fork();
        if (pid == 0) std::exit(0);
        waitpid(pid, nullptr, 0);
      }
      line(x[0], y[0], x[2], y[2]);
      writfl(4, reinterpret_cast<const unsigned char *>("after;"), 6);
      closfl(4);
      velfin();
    });
    EXPECT_EQ(r.exit_status, 0);
    Files f{read_file("velkor.hpg"), read_file("velkor.err"), read_file("data.bin")};
    unlink("velkor.hpg");
    unlink("velkor.err");
    unlink("data.bin");
    return f;
  };
  const Files alone = run(false);
  const Files forked = run(true);
  EXPECT_FALSE(alone.plot.empty());
  EXPECT_NE(alone.warnings.find("Warning   2"), std::string::npos);
  EXPECT_TRUE(forked.plot == alone.plot) << forked.plot.size() << " bytes, alone " << alone.plot.size();
  EXPECT_EQ(forked.warnings, alone.warnings);
  EXPECT_EQ(alone.data, "before;after;");
  EXPECT_EQ(forked.data, alone.data);
}

// A data file the program reads through the library goes on where it was
// after a forked child ended with exit: the child's exit gave the unit's
// read-ahead back by moving the file offset it shares with the parent.
TEST_F(Process, ChildEndingWithExitLeavesTheReadPositionOfTheParent) {
  constexpr int kSize = 10000;
  std::string bytes;
  for (int i = 0; i < kSize; ++i) bytes += static_cast<char>('0' + i % 10);
  FILE *f = std::fopen("data.bin", "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  const veltest::ChildResult r = run_in_child([&] {
    if (openfl("data.bin", 4, 0) != 0) std::_Exit(3);
    std::string got(kSize, '\0');
    unsigned char *buf = reinterpret_cast<unsigned char *>(got.data());
    int n = readfl(4, buf, 10);
    const pid_t pid = fork();
    if (pid == 0) std::exit(0);
    waitpid(pid, nullptr, 0);
    n += readfl(4, buf + 10, kSize - 10);
    std::printf("read %d, position %d, same bytes %d\n", n, tellfl(4), got == bytes ? 1 : 0);
    closfl(4);
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find("read 10000, position 10000, same bytes 1"), std::string::npos) << r.output;
}

void count_signal(int) {}

// A program with a fast interval timer whose handler is installed without
// SA_RESTART: its system calls return EINTR many times a second.
void interrupt_often() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = count_signal;
  sigaction(SIGALRM, &sa, nullptr);
  const itimerval every_2ms{{0, 2000}, {0, 2000}};
  setitimer(ITIMER_REAL, &every_2ms, nullptr);
}

// Standard input becomes a pipe whose writer, a process of its own, writes
// text after a pause: the user who takes a moment to answer. The pause
// starts when the program calls the returned function, just before it
// waits, so that a slow start on a busy machine does not use it up.
std::function<void()> answer_later(const char *text) {
  int p[2], go[2];
  if (pipe(p) != 0 || pipe(go) != 0) std::_Exit(3);
  const pid_t pid = fork();
  if (pid == 0) {
    close(p[0]);
    close(go[1]);
    char c;
    while (read(go[0], &c, 1) < 0 && errno == EINTR) {
    }
    usleep(300000);
    (void)!write(p[1], text, std::strlen(text));
    _exit(0);
  }
  close(p[1]);
  close(go[0]);
  dup2(p[0], 0);
  close(p[0]);
  const int start = go[1];
  return [start] {
    (void)!write(start, "g", 1);
    close(start);
  };
}

// A signal that interrupts the wait for the user is not the user's answer:
// the dialog gets the line typed later, and the VT340 waits for its key.
TEST_F(Process, SignalsDoNotAnswerForTheUser) {
  const veltest::ChildResult dialog = run_in_child([] {
    const auto answer_after_pause = answer_later("typed\n");
    interrupt_often();
    swgmod("ASCI");
    answer_after_pause();
    const std::string answer = dwgtxt("Name", "kept");
    std::printf("[%s]\n", answer.c_str());
  });
  EXPECT_NE(dialog.output.find("[typed]"), std::string::npos) << dialog.output;

  const veltest::ChildResult vt340 = run_in_child([] {
    const auto answer_after_pause = answer_later("k");
    metafl("VT34");
    velini();
    unit(nullptr);
    interrupt_often();
    answer_after_pause();
    const auto start = std::chrono::steady_clock::now();
    velfin();
    const auto waited = std::chrono::steady_clock::now() - start;
    std::printf("\n[waited %d ms]\n",
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));
  });
  const size_t at = vt340.output.find("[waited ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_GE(std::atoi(vt340.output.c_str() + at + 8), 200) << vt340.output.substr(at);
}

// Terminal graphics on standard output, a pipe whose reader is slow, while
// the program's timer interrupts the blocked writes: every byte arrives.
TEST_F(Process, TerminalOutputSurvivesInterruptedWrites) {
  const auto run = [](bool interrupted) {
    const veltest::ChildResult r = run_in_child([interrupted] {
      int p[2];
      if (pipe(p) != 0) std::_Exit(3);
      const pid_t reader = fork();
      if (reader == 0) {
        close(p[1]);
        usleep(300000);
        char block[4096];
        ssize_t n;
        while ((n = read(p[0], block, sizeof block)) > 0) (void)!write(1, block, static_cast<size_t>(n));
        _exit(0);
      }
      close(p[0]);
      const int out = dup(1);
      dup2(p[1], 1);
      close(p[1]);
      metafl("CONS");  // no display: Tektronix graphics on standard output
      velini();
      unit(nullptr);
      if (interrupted) interrupt_often();
      for (int i = 0; i < 20000; ++i) line(100 + i % 2000, 100, 2800 - i % 1900, 1900);
      velfin();
      const itimerval off{};
      setitimer(ITIMER_REAL, &off, nullptr);
      std::fflush(stdout);
      dup2(out, 1);
      close(out);
      while (waitpid(reader, nullptr, 0) < 0 && errno == EINTR) {
      }
    });
    EXPECT_EQ(r.exit_status, 0);
    return r.output;
  };
  const std::string quiet = run(false);
  const std::string interrupted = run(true);
  EXPECT_GT(quiet.size(), size_t{100000});
  EXPECT_TRUE(interrupted == quiet) << interrupted.size() << " bytes, " << quiet.size() << " without signals";
}

}  // namespace
