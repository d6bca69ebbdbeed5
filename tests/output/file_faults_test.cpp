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
#include <cstring>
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

// ---- Faults of the file system, in every kind of file name.

// The output file of each file device on a file system with no room left:
// the failed writes are reported at velfin, and the protocol names no file.
TEST_F(FileFaults, OutputFileOnAFullDiskIsReportedAndNotNamed) {
  for (const char *device : {"GKSK", "CGM", "POST", "HPGL", "TIFF"}) {
    const std::string full = std::string("full_") + device;
    const auto r = bounded([&] {
      if (mkdir(full.c_str(), 0755) != 0 || !mount_small_tmpfs(full, 8192)) std::_Exit(kCannot);
      if (chdir(full.c_str()) != 0) std::_Exit(kCannot);
      fill_up(".", 0);
      metafl(device);
      velini();
      for (int i = 0; i < 2000; ++i) line(i % 2900, 10, 2900 - i % 2900, 2000);
      velfin();
    });
    if (r.exit_status == kCannot) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << r.output;
    EXPECT_EQ(r.exit_status, 0) << device;
    EXPECT_NE(r.output.find(" <<<< Warning  36: File error in "), std::string::npos) << device << ":\n" << r.output;
    EXPECT_NE(r.output.find("\n <<  Metafile:                                                   <<"), std::string::npos)
        << device << ":\n" << r.output;
  }
}

// A directory the user may not write to, as a user who is not root (root
// writes anyway): no output file, warning 36, nothing named, no crash.
TEST_F(FileFaults, ReadOnlyDirectoryAsAnOrdinaryUser) {
  ASSERT_EQ(mkdir("locked", 0555), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown("locked", 65534, 65534), 0);
    ASSERT_EQ(chmod(dir_.c_str(), 0711), 0);  // the other user passes through the test's folder
  }
  const auto r = bounded([] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(kCannot);
    if (chdir("locked") != 0) std::_Exit(kCannot);
    if (access(".", W_OK) == 0) std::_Exit(kCannot);  // the directory is writable after all
    metafl("POST");
    velini();
    line(0, 0, 100, 100);
    velfin();
    metafl("VIRT");
    velini();
    rimage("picture.img");
    velfin();
  });
  if (r.exit_status == kCannot) GTEST_SKIP() << "cannot run as a user without write access here";
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find(" <<<< Warning  36: File error in velini!\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" <<<< Warning  36: File error in rimage!\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n <<  Metafile:                                                   <<"), std::string::npos)
      << r.output;
  EXPECT_FALSE(file_exists("locked/velkor.ps"));
}

// A FIFO or a directory where the library writes a file. In delete mode the
// name is refused with warning 36 (only regular files are ever replaced);
// in the default mode the output goes to a new version beside it.
struct NameCase {
  const char *role;
  std::function<void(const char *)> run;  // a run that writes to the name
  const char *warning;                    // what delete mode gives
};

TEST_F(FileFaults, FifosAndDirectoriesAsOutputNames) {
  const NameCase cases[] = {
      {"output file", [](const char *name) { setfil(name); velini(); velfin(); },
       " <<<< Warning  36: File error in velini!\n"},
      {"warning file", [](const char *name) { errdev("FILE"); errfil(name); velini(); setclr(300); velfin(); },
       " <<<< Warning  36: File error in velini!\n"},
      {"image file", [](const char *name) { metafl("VIRT"); velini(); rimage(name); velfin(); },
       " <<<< Warning  36: File error in rimage!\n"},
  };
  int k = 0;
  for (const NameCase &c : cases) {
    for (const bool fifo : {true, false}) {
      const std::string dir = "case" + std::to_string(k++);
      ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
      const std::string name = dir + "/target";
      ASSERT_EQ(fifo ? mkfifo(name.c_str(), 0644) : mkdir(name.c_str(), 0755), 0);
      const std::string what = std::string(c.role) + (fifo ? " as a FIFO" : " as a directory");
      const auto replaced = bounded([&] {
        filmod("DELE");
        c.run(name.c_str());
      });
      EXPECT_EQ(replaced.exit_status, 0) << what << " waited";
      EXPECT_NE(replaced.output.find(c.warning), std::string::npos) << what << ":\n" << replaced.output;
      const auto versioned = bounded([&] { c.run(name.c_str()); });
      EXPECT_EQ(versioned.exit_status, 0) << what << " waited";
      EXPECT_TRUE(file_exists(dir + "/target_1")) << what << ": no new version";
      struct stat st;
      EXPECT_TRUE(stat(name.c_str(), &st) == 0 && (fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode)))
          << what << " was replaced";
    }
  }
}

// A FIFO or a directory in place of the map data files of the installation:
// the usual open error, and the map is drawn without them.
TEST_F(FileFaults, FifosAndDirectoriesAsMapFiles) {
  for (const bool fifo : {true, false}) {
    const std::string root = dir_ + (fifo ? "/fifos" : "/folders");
    ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/map").c_str(), 0755), 0);
    std::vector<std::string> names = {"gshhs_l.b"};
    for (int n = 1; n <= 15; ++n) names.push_back("bdta" + std::to_string(n) + ".dat");
    for (const std::string &n : names) {
      const std::string path = root + "/map/" + n;
      ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0644) : mkdir(path.c_str(), 0755), 0);
    }
    const auto r = bounded([&] {
      setenv("VELKOR", root.c_str(), 1);
      velini();
      for (const char *base : {"VELK", "GSHL"}) {
        mapbas(base);
        grafmp(-180.f, 180.f, -180.f, 90.f, -90.f, 90.f, -90.f, 30.f);
        world();
        endgrf();
      }
      velfin();
    });
    EXPECT_EQ(r.exit_status, 0) << (fifo ? "FIFO" : "directory") << " map files: the run waited";
    EXPECT_NE(r.output.find(" <<<< Warning: Open error in " + root + "/map/bdta"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" <<<< Warning: Open error in " + root + "/map/gshhs_l.b!"), std::string::npos)
        << r.output;
  }
}

// In delete mode a name that already belongs to a file the run is writing
// (the output file or the warning file) is refused with warning 36: the file
// being written is never removed under the run.
TEST_F(FileFaults, DeleteModeNeverRemovesAFileTheRunIsWriting) {
  struct Case {
    const char *what;
    std::function<void()> run;
    const char *file;     // the file that must survive
    const char *begins;   // how it begins
    const char *warning;  // the refusal
  };
  const Case cases[] = {
      {"warning file named like the PostScript output",
       [] { metafl("POST"); setfil("plot.ps"); errdev("FILE"); errfil("plot.ps"); velini();
            line(100, 100, 2000, 1500); velfin(); },
       "plot.ps", "%!PS", " <<<< Warning  36: File error in velini!\n"},
      {"TIFF output named like the warning file",
       [] { metafl("TIFF"); setfil("warn.txt"); errdev("FILE"); errfil("warn.txt"); velini();
            setclr(300); velfin(); },
       "warn.txt", " <<<< Warning   2: Incorrect parameter in setclr!", " <<<< Warning  36: File error in velfin!\n"},
      {"TIFF image named like the warning file",
       [] { metafl("VIRT"); errdev("FILE"); errfil("warn3.txt"); velini(); setclr(300); rtiff("warn3.txt");
            velfin(); },
       "warn3.txt", " <<<< Warning   2: Incorrect parameter in setclr!", " <<<< Warning  36: File error in rtiff!\n"},
  };
  for (const Case &c : cases) {
    // The file is shown after the run (inside the child, before any later
    // case); the refusal is printed there or on standard output.
    const auto r = bounded([&] {
      filmod("DELE");
      c.run();
      std::printf("[%s]\n", read_file(c.file).c_str());
    });
    EXPECT_EQ(r.exit_status, 0) << c.what;
    EXPECT_NE(r.output.find(std::string("[") + c.begins), std::string::npos) << c.what << ":\n" << r.output;
    EXPECT_NE(r.output.find(c.warning), std::string::npos) << c.what << ":\n" << r.output;
  }
}
