// symfil: the print program gets the output file and its options as
// separate arguments (no shell); DELE deletes only the file the run wrote.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/records.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;

namespace {

class Symfil : public veltest::VelkorTest {
 protected:
  // A print program of the installation that writes its arguments, one a
  // line, into args.txt.
  void install_printer(const char *name) {
    const std::string bin = std::string(std::getenv("VELKOR")) + "/bin";
    mkdir(bin.c_str(), 0755);
    const std::string path = bin + "/" + name;
    FILE *f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\n", f);
    std::fclose(f);
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }
  void run(const char *keyword) {
    StdoutCapture quiet;
    metafl(keyword);
    velini();
    xjdraw(10, 10, 3);
    xjdraw(100, 100, 2);
    velfin();
    quiet.stop();
  }
};

TEST_F(Symfil, PrintsWithArgumentsNoShellReads) {
  install_printer("veldrv");
  setfil("a b;touch x.psc");
  run("POST");
  const std::string name = g_control.meta_name;
  const char *const tables[] = {"smal", "rain", "spec", "grey", "rrai", "rspe", "rgre", "vga"};
  const std::string table = tables[g_ivray.color_table];
  StdoutCapture out;
  symfil("post", "XX");  // an unknown option prints with KEEP
  EXPECT_EQ(out.stop(), " <<<< Warning   2: Incorrect parameter in symfil!   (XX)\n");
  EXPECT_EQ(veltest::read_file("args.txt"), name + "\nPOST\nKEEP\n" + table + "\n");
  EXPECT_FALSE(veltest::file_exists("x.psc"));
  EXPECT_TRUE(veltest::file_exists(name));
  EXPECT_EQ(g_ivray.plotfile_state, 1);

  // KYOC is passed as KYO1, short keywords are blank-padded; DELE is passed
  // on and the file counts as gone.
  scrmod("REVERS");
  symfil("kyoc", "DELE");
  EXPECT_EQ(veltest::read_file("args.txt"), name + "\nKYO1\nDELE\n" + table + "\nREVERS\n");
  EXPECT_EQ(g_ivray.plotfile_state, -1);
  StdoutCapture again;
  symfil("ps", "KEEP");
  EXPECT_EQ(again.stop(), " <<<< Warning  22: The metafile is deleted before in symfil!\n");
}

TEST_F(Symfil, DeletesOnlyTheFileTheRunWrote) {
  run("GKSK");
  ASSERT_TRUE(veltest::file_exists("velkor.met"));
  symfil("NONE", "KEEP");  // prints nothing, keeps the file
  EXPECT_TRUE(veltest::file_exists("velkor.met"));
  symfil("none", "dele");
  EXPECT_FALSE(veltest::file_exists("velkor.met"));
  StdoutCapture out;
  symfil("NONE", "DELE");
  EXPECT_EQ(out.stop(), " <<<< Warning  22: The metafile is deleted before in symfil!\n");

  // A file put in the place of the output file is not the run's.
  run("GKSK");
  ASSERT_EQ(std::rename("velkor.met", "mine.met"), 0);
  ASSERT_EQ(symlink("mine.met", "velkor.met"), 0);
  StdoutCapture kept;
  symfil("NONE", "DELE");
  EXPECT_EQ(kept.stop(), " <<<< Warning  36: File error in symfil!   (velkor.met)\n");
  EXPECT_TRUE(veltest::file_exists("mine.met"));
  struct stat st;
  EXPECT_EQ(lstat("velkor.met", &st), 0);
}

TEST_F(Symfil, RefusedBeforeTheEndOfARun) {
  StdoutCapture out;
  symfil("POST", "KEEP");  // no device yet
  metafl("POST");
  symfil("POST", "KEEP");  // no run yet
  velini();
  symfil("POST", "KEEP");
  velfin();
  metafl("XWIN");
  symfil("POST", "KEEP");
  const std::string text = out.stop();
  EXPECT_NE(text.find(" <<<< Warning  20: No metafile in symfil!\n <<<< Warning  21: The routine must be "
                      "called after velfin in symfil!\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" <<<< Warning   3: Incorrect level in symfil!   (   1)\n"), std::string::npos);
  // The run's PostScript file is still there to print: no warning 20 for the
  // window device chosen for the next run.
  EXPECT_EQ(text.rfind(" <<<< Warning  20: No metafile in symfil!\n"), text.find(" <<<< Warning  20"));
}

// Choosing the next run's device and file name does not change the file
// symfil prints or deletes: that of the run that ended last.
TEST_F(Symfil, WorksOnTheLastRunsFile) {
  install_printer("veldrv");
  run("POST");
  const std::string name = g_control.meta_name;
  const char *const cases[][2] = {{"XWIN", ""}, {"CONS", "next.ps"}, {"GKSK", "next.met"}};
  for (const auto &c : cases) {
    metafl(c[0]);
    if (*c[1]) setfil(c[1]);
    StdoutCapture out;
    std::remove("args.txt");
    symfil("POST", "KEEP");
    EXPECT_EQ(out.stop(), "") << c[0];
    EXPECT_EQ(veltest::read_file("args.txt").substr(0, name.size() + 6), name + "\nPOST\n") << c[0];
  }
  StdoutCapture out;
  symfil("NONE", "DELE");
  EXPECT_EQ(out.stop(), "");
  EXPECT_FALSE(veltest::file_exists(name));
  EXPECT_EQ(g_ivray.plotfile_state, -1);
}

TEST_F(Symfil, MissingPrintProgram) {
  setenv("PATH", "/nonexistent", 1);
  run("TIFF");
  StdoutCapture out;
  symfil("TIFF", "KEEP");
  EXPECT_EQ(out.stop(), " <<<< Warning 101: Print program velhpj cannot be started in symfil!\n");
  EXPECT_TRUE(veltest::file_exists(g_control.meta_name));
}

}  // namespace
