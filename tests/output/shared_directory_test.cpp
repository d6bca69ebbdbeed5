// Many programs writing into one directory at the same time, as a
// parameter sweep started with xargs -P or a shell loop with "&" does: every
// program gets a file of its own, whole, and its protocol names that file.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "velkor.h"

using veltest::file_exists;
using veltest::read_file;
using veltest::run_in_child;
using veltest::VelkorTest;

namespace {

class SharedDirectory : public VelkorTest {};

// A symbolic link that points nowhere: stat finds no file of that name, yet
// it cannot be created. It stands for a file that another program creates
// just after this one found the name free.
void take_name(const std::string &name) { ASSERT_EQ(symlink("nowhere/at/all", name.c_str()), 0) << name; }

bool still_taken(const std::string &name) {
  struct stat st;
  return lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

struct TakenCase {
  const char *what;
  std::vector<const char *> taken;     // names another program holds
  std::vector<const char *> existing;  // ordinary files present before
  std::function<void()> run;
  const char *file;       // the file that holds the picture
  const char *begins;     // how it begins
  const char *protocol;   // what the protocol names (empty: not checked)
};

// The name chosen by the version rule is taken before the file is created:
// the next free version is taken instead, and the protocol names it.
TEST_F(SharedDirectory, NameTakenBeforeItsFileIsCreated) {
  const TakenCase cases[] = {
      {"default metafile", {"velkor.met"}, {}, [] { velini(); velfin(); },
       "velkor_1.met", "      29.7      21.0", "Metafile: velkor_1.met"},
      {"a later version", {"velkor_1.met"}, {"velkor.met"}, [] { velini(); velfin(); },
       "velkor_2.met", "      29.7      21.0", "Metafile: velkor_2.met"},
      {"setfil name, PostScript", {"run.ps"}, {}, [] { metafl("POST"); setfil("run.ps"); velini(); velfin(); },
       "run_1.ps", "%!PS-Adobe", "Metafile: run_1.ps"},
      {"warning file", {"velkor.err"}, {},
       [] { errdev("FILE"); velini(); setclr(300); velfin(); },
       "velkor_1.err", " <<<< Warning   2: Incorrect parameter in setclr!", "Err-file: velkor_1.err"},
      {"TIFF at velfin", {"velkor.tif"}, {}, [] { metafl("TIFF"); velini(); velfin(); },
       "velkor_1.tif", "II*", "Metafile: velkor_1.tif"},
      {"image file at velfin", {"velkor.img"}, {}, [] { metafl("IMAG"); velini(); velfin(); },
       "velkor_1.img", "!Bitmap VELKOR VIRT ", "Metafile: velkor_1.img"},
      {"rtiff", {"pic.tif"}, {}, [] { metafl("VIRT"); velini(); rtiff("pic.tif"); velfin(); },
       "pic_1.tif", "II*", ""},
      {"rimage", {"pic.img"}, {}, [] { metafl("VIRT"); velini(); rimage("pic.img"); velfin(); },
       "pic_1.img", "!Bitmap VELKOR VIRT ", ""},
  };
  int n = 0;
  for (const TakenCase &c : cases) {
    const std::string sub = "case" + std::to_string(n++);
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    ASSERT_EQ(chdir(sub.c_str()), 0);
    for (const char *name : c.taken) take_name(name);
    for (const char *name : c.existing) {
      FILE *f = std::fopen(name, "w");
      ASSERT_NE(f, nullptr);
      std::fclose(f);
    }
    const auto r = run_in_child(c.run);
    EXPECT_EQ(r.exit_status, 0) << c.what;
    EXPECT_EQ(r.output.find("Warning  36"), std::string::npos) << c.what << ":\n" << r.output;
    EXPECT_EQ(read_file(c.file).rfind(c.begins, 0), 0u) << c.what;
    if (*c.protocol) {
      EXPECT_NE(r.output.find(c.protocol), std::string::npos) << c.what << ":\n" << r.output;
    }
    for (const char *name : c.taken) EXPECT_TRUE(still_taken(name)) << c.what;
    ASSERT_EQ(chdir(".."), 0);
  }
}

// In stop mode a name taken before the creation is an existing file: the
// program stops as it would have with the file there at the start.
TEST_F(SharedDirectory, NameTakenInStopModeStops) {
  take_name("velkor.met");
  const auto r = run_in_child([] {
    filmod("BREA");
    velini();
    velfin();
  });
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.output, "<<<< STOP in VELINI <<<<\nFile: velkor.met existiert!\n");
}

// A program without warnings removes its empty warning file at velfin, but
// not the file of another program that replaced it under the same name in
// delete mode.
TEST_F(SharedDirectory, EmptyWarningFileReplacedByAnotherProgramIsKept) {
  const auto r = run_in_child([] {
    filmod("DELE");
    errdev("FILE");
    velini();
    // Another program replaces the file and writes its warnings.
    unlink("velkor.err");
    FILE *other = std::fopen("velkor.err", "w");
    std::fputs(" <<<< Warning   2: Incorrect parameter in setclr!   ( 999)\n", other);
    std::fclose(other);
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output.find("Err-file"), std::string::npos) << r.output;
  EXPECT_EQ(read_file("velkor.err"), " <<<< Warning   2: Incorrect parameter in setclr!   ( 999)\n");
}

// ---- A sweep of forked programs, released together.

struct SweepRun {
  int status = -1;     // exit status
  std::string output;  // its standard output
};

// Runs `count` children of body(k) in the current directory, started at
// the same moment; each child's standard output goes to its own file.
std::vector<SweepRun> sweep(int count, const std::function<void(int)> &body) {
  int gate[2];
  EXPECT_EQ(pipe(gate), 0);
  std::fflush(nullptr);
  std::vector<pid_t> pids;
  for (int k = 0; k < count; ++k) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(gate[1]);
      const std::string out = "../out." + std::to_string(k);
      if (!std::freopen(out.c_str(), "w", stdout)) _exit(99);
      char c;
      (void)!read(gate[0], &c, 1);  // returns at end of file: all released
      body(k);
      std::fflush(nullptr);
      _exit(0);
    }
    pids.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);
  std::vector<SweepRun> runs(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    int st = 0;
    waitpid(pids[static_cast<size_t>(k)], &st, 0);
    runs[static_cast<size_t>(k)].status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    runs[static_cast<size_t>(k)].output = read_file("../out." + std::to_string(k));
  }
  return runs;
}

// One run of the sweep: a line that only run k draws.
void draw_run(int k) {
  velini();
  line(100, 100 + 40 * k, 2800, 2000 - 40 * k);
  velfin();
}

// The name the protocol gives for the output file.
std::string protocol_file(const std::string &output) {
  const size_t at = output.find("Metafile: ");
  if (at == std::string::npos) return "";
  const size_t from = at + 10, end = output.find(' ', from);
  return output.substr(from, end - from);
}

std::vector<std::string> files_here() {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  return names;
}

constexpr int kRuns = 24;

// Each of many programs started together with the same output name gets a
// whole file of its own, with its own picture, named in its protocol.
TEST_F(SharedDirectory, SweepOfProgramsWithOneName) {
  struct Mode {
    const char *what;
    std::function<void()> setup;
  };
  const Mode modes[] = {
      {"default metafile", [] {}},
      {"setfil name", [] { setfil("sweep.met"); }},
      {"TIFF", [] { metafl("TIFF"); winsiz(200, 150); }},
  };
  int n = 0;
  for (const Mode &m : modes) {
    const std::string sub = "mode" + std::to_string(n++);
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((sub + "/ref").c_str(), 0755), 0);
    ASSERT_EQ(chdir((sub + "/ref").c_str()), 0);
    // Each run alone, for the picture it must leave.
    std::map<std::string, int> picture_of;
    for (int k = 0; k < kRuns; ++k) {
      const auto r = run_in_child([&] {
        m.setup();
        draw_run(k);
      });
      ASSERT_EQ(r.exit_status, 0);
      const std::string file = protocol_file(r.output);
      picture_of[read_file(file)] = k;
      ASSERT_EQ(unlink(file.c_str()), 0);
    }
    ASSERT_EQ(picture_of.size(), static_cast<size_t>(kRuns)) << m.what;
    ASSERT_EQ(chdir("../"), 0);
    ASSERT_EQ(mkdir("all", 0755), 0);
    ASSERT_EQ(chdir("all"), 0);
    const auto runs = sweep(kRuns, [&](int k) {
      m.setup();
      draw_run(k);
    });
    EXPECT_EQ(files_here().size(), static_cast<size_t>(kRuns)) << m.what;
    for (int k = 0; k < kRuns; ++k) {
      const SweepRun &r = runs[static_cast<size_t>(k)];
      EXPECT_EQ(r.status, 0) << m.what << " run " << k;
      EXPECT_EQ(r.output.find("<<<< Warning"), std::string::npos) << m.what << " run " << k << ":\n" << r.output;
      const std::string file = protocol_file(r.output);
      const auto found = picture_of.find(read_file(file));
      EXPECT_TRUE(found != picture_of.end() && found->second == k)
          << m.what << " run " << k << ": " << file << " does not hold its picture";
    }
    ASSERT_EQ(chdir("../.."), 0);
  }
}

// In delete mode the programs replace one another's file: one whole file
// remains, and no program reports a file error. In stop mode one program
// writes the file and every other one stops.
TEST_F(SharedDirectory, SweepReplacingOrStopping) {
  ASSERT_EQ(mkdir("dele", 0755), 0);
  ASSERT_EQ(chdir("dele"), 0);
  const auto replaced = sweep(kRuns, [](int k) {
    filmod("DELE");
    draw_run(k);
  });
  const auto left = files_here();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], "velkor.met");
  const std::string body = read_file("velkor.met");
  EXPECT_EQ(body.rfind("      29.7      21.0", 0), 0u);
  EXPECT_NE(body.find(" 9.0000000\n"), std::string::npos);
  for (const SweepRun &r : replaced) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.find("<<<< Warning"), std::string::npos) << r.output;
  }

  ASSERT_EQ(mkdir("../brea", 0755), 0);
  ASSERT_EQ(chdir("../brea"), 0);
  const auto stopped = sweep(kRuns, [](int k) {
    filmod("BREA");
    draw_run(k);
  });
  int writers = 0;
  for (const SweepRun &r : stopped) {
    if (r.status == 0) {
      ++writers;
      EXPECT_EQ(protocol_file(r.output), "velkor.met");
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.output, "<<<< STOP in VELINI <<<<\nFile: velkor.met existiert!\n");
    }
  }
  EXPECT_EQ(writers, 1);
  EXPECT_EQ(files_here().size(), 1u);
  ASSERT_EQ(chdir(".."), 0);
}

}  // namespace
