// Files that are not what they seem: FIFOs and directories given as file
// names, a full file system and a read-only directory. Nothing may wait,
// nothing written may be lost, and every failure is reported.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "velkor.h"

using veltest::file_exists;
using veltest::read_file;
using veltest::run_in_child;
using veltest::VelkorTest;

namespace {

class FileFaults : public VelkorTest {};

// The child's exit status when what the test needs cannot be arranged.
constexpr int kCannot = 77;

// Runs body in a child that is killed after a few seconds: a child that
// waits on a FIFO shows as exit_status -1, not as a hanging test.
veltest::ChildResult bounded(const std::function<void()> &body) {
  return run_in_child([&] {
    alarm(10);
    body();
  });
}

bool make_fifo(const std::string &name) { return mkfifo(name.c_str(), 0644) == 0; }

// Mounts a tmpfs of the given size on dir, in a mount namespace of this
// process only; false where that is not allowed.
bool mount_small_tmpfs(const std::string &dir, size_t bytes) {
  if (unshare(CLONE_NEWNS) != 0) return false;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string size = "size=" + std::to_string(bytes);
  return mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0;
}

// Fills a file system until a write fails, leaving `room` bytes free by
// removing a file of that size afterwards.
void fill_up(const std::string &dir, size_t room) {
  const std::string spare = dir + "/spare";
  if (room > 0) {
    FILE *f = std::fopen(spare.c_str(), "wb");
    if (f) {
      const std::vector<char> block(room, 'x');
      std::fwrite(block.data(), 1, block.size(), f);
      std::fclose(f);
    }
  }
  const int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
  const std::vector<char> block(512, 'f');
  while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
  }
  if (fd >= 0) close(fd);
  unlink(spare.c_str());
}

// ---- 1. wtiff and wimage on a FIFO.

struct ReaderCase {
  const char *routine;
  void (*read)(const char *);
};

const ReaderCase kReaders[] = {{"wtiff", wtiff}, {"wimage", wimage}};

TEST_F(FileFaults, ImageReadersRefuseAFifoWithoutWaiting) {
  ASSERT_TRUE(make_fifo("pipe"));
  ASSERT_EQ(mkdir("folder", 0755), 0);
  for (const ReaderCase &c : kReaders) {
    for (const char *name : {"pipe", "folder"}) {
      const auto r = bounded([&] {
        metafl("VIRT");
        velini();
        c.read(name);
        velfin();
      });
      EXPECT_EQ(r.exit_status, 0) << c.routine << " on " << name << " did not return";
      EXPECT_NE(r.output.find(std::string(" <<<< Warning  36: File error in ") + c.routine + "!\n"),
                std::string::npos)
          << c.routine << " on " << name << ":\n" << r.output;
    }
  }
}

// ---- 2. The warning file on a full disk.

// 300 warnings into the warning file below full/, whose file system has
// `room` bytes left.
veltest::ChildResult warnings_onto_full_disk(size_t room) {
  return bounded([room] {
    if (mkdir("full", 0755) != 0 || !mount_small_tmpfs("full", 8192)) std::_Exit(kCannot);
    fill_up("full", room);
    errdev("FILE");
    errfil("full/velkor.err");
    velini();
    for (int i = 0; i < 300; ++i) setclr(300);
    velfin();
    // Looked at inside the namespace, where the mount is.
    std::printf("[kept %zu bytes]\n", read_file("full/velkor.err").size());
    std::printf("[%s]\n", read_file("full/velkor.err").substr(0, 40).c_str());
  });
}

const char kWarning2[] = " <<<< Warning   2: Incorrect parameter in setclr!   ( 300)\n";

TEST_F(FileFaults, WarningFileOnAFullDiskIsReportedAndNotNamed) {
  const auto r = warnings_onto_full_disk(0);
  if (r.exit_status == kCannot) GTEST_SKIP() << "a tmpfs cannot be mounted here";
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find(" <<<< Warning  36: File error in velfin!\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Err-file"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("[kept 0 bytes]"), std::string::npos) << r.output;
}

TEST_F(FileFaults, WarningFileCutShortIsKeptButNotNamed) {
  const auto r = warnings_onto_full_disk(4096);
  if (r.exit_status == kCannot) GTEST_SKIP() << "a tmpfs cannot be mounted here";
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find(" <<<< Warning  36: File error in velfin!\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Err-file"), std::string::npos) << r.output;
  // What reached the disk is kept: the first warnings, whole.
  EXPECT_NE(r.output.find("[kept 4096 bytes]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(std::string("[") + std::string(kWarning2).substr(0, 40) + "]"), std::string::npos)
      << r.output;
}

// ---- 3. The usage log is a FIFO.

TEST_F(FileFaults, UsageLogThatIsAFifoIsSkipped) {
  ASSERT_TRUE(make_fifo(dir_ + "/velkor.log"));
  const auto r = bounded([] {
    velini();
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0) << "velini waited on the usage log";
  EXPECT_NE(r.output.find("END OF VELKOR"), std::string::npos);
}

}  // namespace
