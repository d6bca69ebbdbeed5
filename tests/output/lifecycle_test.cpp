// velini and velfin: the default metafile, the end-of-run protocol, the
// device and page choice, file versions and the warning file.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "core/util.h"
#include "output/dispatch.h"
#include "output/lifecycle.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::file_exists;
using veltest::read_file;
using veltest::run_in_child;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Lifecycle : public VelkorTest {};

// Date and time change from run to run.
std::string mask_clock(std::string text) {
  // Each pattern keeps its width (eight characters for the date and the time), so masked text has
  // the same length as the printed text and can be compared whole.
  text = std::regex_replace(text, std::regex("Date    : \\d\\d\\.\\d\\d\\.\\d\\d"), "Date    : DD.MM.YY");
  return std::regex_replace(text, std::regex("Time    : \\d\\d:\\d\\d:\\d\\d"), "Time    : hh:mm:ss");
}

// The temporary stream is closed at the end of the statement, so the file exists with its content
// before the next call looks for it.
void touch(const std::string &name) { std::ofstream(name) << "old\n"; }

// The protocol's top and bottom line; the length check below holds it, like every other protocol
// line, to 67 characters.
const char kBorder[] = " <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<";

// velini raises the level to 1 and picks device 201 when nothing was chosen; velfin drops it to 0,
// writes the metafile (the DA4L page of 2969 by 2099 shows as 29.7 and 21.0) and prints the
// protocol.
TEST_F(Lifecycle, OnlyVeliniAndVelfinWriteTheDefaultMetafileAndProtocol) {
  StdoutCapture out;
  velini();
  EXPECT_EQ(g_ivray.level, 1);
  EXPECT_EQ(g_ivray.device, 201);
  velfin();
  const std::string printed = out.stop();
  EXPECT_EQ(g_ivray.level, 0);
  EXPECT_EQ(read_file("velkor.met"),
            "      29.7      21.0\n"
            "99.000000099.000000086.0000000 9.0000000\n");
  const std::string expected = std::string("\n") + kBorder +
                               "\n <<                END OF VELKOR / VERSION  7.1                  <<"
                               "\n <<  Date    : DD.MM.YY   Time    : hh:mm:ss   Pageformat: DA4L  <<"
                               "\n <<  Vectors : 0          Warnings: 0          Fileformat: GKSK  <<"
                               "\n <<  Metafile: velkor.met                                        <<"
                               "\n" + kBorder + "\n\n";
  EXPECT_EQ(mask_clock(printed), expected);
  // Every protocol line is 67 characters long.
  size_t start = 1;
  // start = 1 skips the leading newline; each pass measures one line, and the loop ends at the
  // empty line that the closing "\n\n" leaves (end == start), so only the seven protocol lines are
  // checked.
  for (size_t end; (end = printed.find('\n', start)) != std::string::npos && end > start; start = end + 1)
    EXPECT_EQ(end - start, 67u) << printed.substr(start, end - start);
}

// A fixed sequence of calls, so two runs of it must give the same metafile byte for byte.
void scenario() {
  velini();
  setclr(3);
  xjdraw(100.0f, 200.0f, 3);
  xjdraw(2969.0f, 0.0f, 2);
  dbox(10, 10, 50, 14, 7);
  velfin();
}

TEST_F(Lifecycle, TwoRunsInOneProcessEqualAFreshRun) {
  ASSERT_EQ(mkdir("twice", 0755), 0);
  ASSERT_EQ(mkdir("once", 0755), 0);
  const auto twice = run_in_child([] {
    if (chdir("twice") != 0) return;
    scenario();
    scenario();
  });
  const auto once = run_in_child([] {
    if (chdir("once") != 0) return;
    scenario();
  });
  ASSERT_EQ(twice.exit_status, 0);
  ASSERT_EQ(once.exit_status, 0);
  const std::string fresh = read_file("once/velkor.met");
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(read_file("twice/velkor.met"), fresh);
  EXPECT_EQ(read_file("twice/velkor_1.met"), fresh);
  // The second protocol equals the fresh one but for the versioned name.
  const std::string first = mask_clock(once.output);
  // Taking the tail by the length of the fresh output works because the metafile field is padded,
  // so both protocols are the same length.
  std::string second = mask_clock(twice.output.substr(twice.output.size() - once.output.size()));
  const size_t at = second.find("velkor_1.met  ");
  ASSERT_NE(at, std::string::npos);
  // "velkor_1.met" plus two blanks and "velkor.met" plus four blanks are both 14 characters, so
  // the swap keeps the line at its width.
  second.replace(at, 14, "velkor.met    ");
  EXPECT_EQ(second, first);
}

// metafl and setpag are called at level 0; the second velini still finds device 401 and the DA3P
// page, and the second run gets the versioned name velkor_1.hpg.
TEST_F(Lifecycle, LevelZeroSettingsSurviveVelfin) {
  StdoutCapture out;
  metafl("hpgl");
  setpag("da3p");
  velini();
  velfin();
  EXPECT_EQ(g_ivray.device, 401);
  velini();
  EXPECT_EQ(g_ivray.device, 401);
  EXPECT_EQ(g_ivray.page_w, 2969);
  EXPECT_EQ(g_ivray.page_h, 4199);
  velfin();
  out.stop();
  EXPECT_TRUE(file_exists("velkor.hpg"));
  EXPECT_TRUE(file_exists("velkor_1.hpg"));
}

struct DeviceCase {
  const char *keyword;
  int code;
  const char *file_fmt;
};

// Keywords are matched without regard to case and by their first four characters ("VT340" gives
// VT34, "postscript" gives POST); several keywords share code 75 or 80.
TEST_F(Lifecycle, MetaflKeywords) {
  const DeviceCase cases[] = {
      {"gksk", 201, "GKSK"}, {"cgm", 211, "CGM"},   {"KYOC", 301, "KYOC"},   {"hpgl", 401, "HPGL"},
      {"HPA4", 402, "HPA4"}, {"hpa1", 405, "HPA1"}, {"cons", 101, "CONS"},   {"TEKT", 151, "TEKT"},
      {"VT340", 103, "VT34"}, {"ln03", 161, "LN03"}, {"post", 501, "POST"},  {"pscl", 502, "PSCL"},
      {"xwin", 75, "XWIN"},  {"XWI1", 75, "XWI1"},  {"xwi5", 79, "XWI5"},    {"xwnd", 80, "XWND"},
      {"tiff", 601, "TIFF"}, {"imag", 602, "IMAG"}, {"virt", 603, "VIRT"},   {"java", 701, "JAVA"},
      {"met5", 80, "MET5"},  {"MET1x", 80, "MET1"}, {"postscript", 501, "POST"},
  };
  for (const DeviceCase &c : cases) {
    metafl(c.keyword);
    EXPECT_EQ(g_ivray.device, c.code) << c.keyword;
    EXPECT_STREQ(g_control.file_fmt, c.file_fmt) << c.keyword;
    EXPECT_EQ(g_ivray.metafl_called, 1);
  }
}

// "met0" and "xyz" are refused, and the metafl call at level 1 is refused too, so the device set
// by metafl("post") stays 501.
TEST_F(Lifecycle, MetaflRefusesUnknownKeywordsAndWrongLevel) {
  metafl("post");
  g_ivray.msg_unit = 0;
  StdoutCapture out;
  metafl("met0");
  EXPECT_EQ(g_ivray.msg_unit, 6);  // messages are switched back on first
  metafl("xyz");
  velini();
  metafl("gksk");
  velfin();
  const std::string printed = out.stop();
  EXPECT_NE(printed.find(" <<<< Warning   2: Incorrect parameter in metafl!   (met0)\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find(" <<<< Warning   2: Incorrect parameter in metafl!   (xyz)\n"), std::string::npos);
  EXPECT_NE(printed.find(" <<<< Warning   3: Incorrect level in metafl!   (   1)\n"), std::string::npos);
  EXPECT_EQ(g_ivray.device, 501);
}

struct PageCase {
  const char *name;
  int w, h;
  const char *fmt;
};

// As with metafl, case is ignored and only four characters count ("PS4Lx" gives PS4L).
TEST_F(Lifecycle, SetpagFormats) {
  const PageCase cases[] = {
      {"DA4L", 2969, 2099, "DA4L"}, {"da4p", 2099, 2969, "DA4P"}, {"DA3L", 4199, 2969, "DA3L"},
      {"da2l", 5939, 4199, "DA2L"}, {"DA1P", 5939, 8399, "DA1P"}, {"HP4L", 2716, 1899, "HP4L"},
      {"hp3l", 3989, 2716, "HP3L"}, {"HP2L", 5339, 3359, "HP2L"}, {"HP1L", 7569, 5339, "HP1L"},
      {"KY4L", 2869, 1999, "KY4L"}, {"ps4p", 1949, 2799, "PS4P"}, {"PS4Lx", 2799, 1949, "PS4L"},
  };
  for (const PageCase &c : cases) {
    setpag(c.name);
    EXPECT_EQ(g_ivray.page_w, c.w) << c.name;
    EXPECT_EQ(g_ivray.page_h, c.h) << c.name;
    EXPECT_STREQ(g_control.page_fmt, c.fmt) << c.name;
  }
  // Without metafl the page choice also fixes the default device.
  EXPECT_EQ(g_ivray.device, 201);
  EXPECT_STREQ(g_control.file_fmt, "GKSK");
}

// The refused name prints one warning and changes nothing; "da3l" is then taken (width 4199) while
// the device from metafl stays.
TEST_F(Lifecycle, SetpagRefusesUnknownNamesAndKeepsTheMetaflDevice) {
  metafl("post");
  StdoutCapture out;
  setpag("XX4L");
  setpag("da3l");
  const std::string printed = out.stop();
  EXPECT_EQ(printed, " <<<< Warning   2: Incorrect parameter in setpag!   (XX4L)\n");
  EXPECT_EQ(g_ivray.device, 501);
  EXPECT_EQ(g_ivray.page_w, 4199);
}

// Two warnings are printed but the count is 1: the level warning from velfin comes first in the
// output, before velini, and is not in the count.
TEST_F(Lifecycle, VeliniAtLevelOneAndVelfinAtLevelZeroWarn) {
  StdoutCapture out;
  velfin();
  velini();
  velini();
  EXPECT_EQ(g_ivray.warn_count, 1);
  velfin();
  const std::string printed = out.stop();
  EXPECT_EQ(printed.find(" <<<< Warning   3: Incorrect level in velfin!   (   0)\n"), 0u);
  EXPECT_NE(printed.find(" <<<< Warning   3: Incorrect level in velini!   (   1)\n"), std::string::npos);
  EXPECT_NE(printed.find("Warnings: 1  "), std::string::npos);
}

// On the DA4P page (2099 by 2969) the axis system is centred across: (2099 - 1400) / 2 = 349 with
// integer division, and its lower edge is 300 from the bottom, at 2669.
TEST_F(Lifecycle, DefaultAxisPlacementFromThePage) {
  setpag("da4p");
  velini();
  EXPECT_EQ(g_ivray.axis_len_x_def, 1400);
  EXPECT_EQ(g_ivray.axis_len_y_def, 1980);
  EXPECT_EQ(g_ivray.axis_pos_x_def, (2099 - 1400) / 2);
  EXPECT_EQ(g_ivray.axis_pos_y_def, 2969 - 300);
  StdoutCapture out;
  velfin();
}

struct ScaleCase {
  const char *device;
  const char *page;
  double scale;
};

// Device scale factors of the file devices on the default page.
TEST_F(Lifecycle, DeviceScaleByDevice) {
  // The TEKT scale is the smaller of the two ratios: 791 / 2099 ≈ 0.377 and 1023 / 2969 ≈ 0.345,
  // so 0.345.
  const ScaleCase cases[] = {
      {"gksk", "da4l", 1.0 / 2969},
      {"cgm", "da4l", 2.0},
      {"kyoc", "da4l", 2362.0 / 2099},
      {"kyoc", "hp4l", 300.0 / 254.0},  // the cap of the DOWN mode
      {"hpgl", "da4l", 4.0},
      {"hpa4", "da4l", 7600.0 / 2099},
      {"hpa3", "da4p", 4.0},            // capped
      {"tekt", "da4l", 791.0 / 2099 < 1023.0 / 2969 ? 791.0 / 2099 : 1023.0 / 2969},
      {"post", "da4l", 1.8571428},
  };
  for (const ScaleCase &c : cases) {
    // A child per case keeps the device and page from leaking into the next case; msg_unit 0
    // silences the protocol, so the output is only the printed number for stod.
    const auto r = run_in_child([&c] {
      metafl(c.device);
      setpag(c.page);
      velini();
      std::printf("%.9g\n", static_cast<double>(g_xvray.dev_scale));
      g_ivray.msg_unit = 0;
      velfin();
    });
    ASSERT_EQ(r.exit_status, 0);
    // The tolerance is relative, a millionth of the expected scale, since the scales range from
    // about 1/2969 to 4.
    EXPECT_NEAR(std::stod(r.output), c.scale, 1e-6 * c.scale) << c.device << " " << c.page;
  }
}

// During the PostScript run the plot scale is 3900 / 2099 / 1.8571428 ≈ 1.0005; after velfin it is
// back at 1.0.
TEST_F(Lifecycle, PostscriptRunKeepsTheProgramsScaleFactor) {
  metafl("post");
  velini();
  const float effective = g_xvray.plot_scale;
  g_ivray.msg_unit = 0;
  velfin();
  EXPECT_NEAR(effective, 3900.0 / 2099 / 1.8571428, 1e-5);
  EXPECT_EQ(g_xvray.plot_scale, 1.0f);
}

// In the log the tab becomes '?' and the name is cut to 12 characters ("ann?bell-wit");
// regex_match over the whole file proves that two runs in one process leave only one line.
TEST_F(Lifecycle, UsageLogOncePerProcess) {
  setenv("LOGNAME", "ann\tbell-with-a-long-name", 1);
  StdoutCapture out;
  velini();
  velfin();
  velini();
  velfin();
  out.stop();
  const std::string log = read_file("velkor.log");
  EXPECT_TRUE(std::regex_match(log, std::regex("ann\\?bell-wit \\d\\d\\.\\d\\d\\.\\d\\d  \\d\\d:\\d\\d:\\d\\d  7\\.1  c\n")))
      << log;
}

// vellog("none") is called before velini, and no log file is created at all.
TEST_F(Lifecycle, UsageLogSwitchedOff) {
  vellog("none");
  StdoutCapture out;
  velini();
  velfin();
  out.stop();
  EXPECT_FALSE(file_exists("velkor.log"));
}

// At velini the directory named by VELKOR does not exist, so the log cannot be written; it is
// created before velfin, and the line appears there. With LOGNAME unset, USER gives the name,
// padded to 12 characters and a blank.
TEST_F(Lifecycle, UsageLogRetriedAtVelfin) {
  unsetenv("LOGNAME");
  setenv("USER", "bob", 1);
  setenv("VELKOR", (dir_ + "/missing").c_str(), 1);
  StdoutCapture out;
  velini();
  ASSERT_EQ(mkdir("missing", 0755), 0);
  velfin();
  out.stop();
  EXPECT_EQ(read_file("missing/velkor.log").substr(0, 13), "bob          ");
}

// qqdisk fills at most size - 1 characters and ends the string, so a 4-byte buffer gets "SYS".
TEST_F(Lifecycle, VersionDateAndTime) {
  EXPECT_FLOAT_EQ(getver(), 7.1f);
  EXPECT_EQ(getplv(), 0);
  EXPECT_TRUE(std::regex_match(dddate(), std::regex("\\d\\d\\.\\d\\d\\.\\d\\d")));
  EXPECT_TRUE(std::regex_match(ddtime(), std::regex("\\d\\d:\\d\\d:\\d\\d")));
  char disk[16];
  EXPECT_EQ(qqdisk(disk, sizeof disk), 0);
  EXPECT_STREQ(disk, "SYS$VEL1");
  char small[4];
  qqdisk(small, sizeof small);
  EXPECT_STREQ(small, "SYS");
}

// After velfin the message file and unit are back at standard output and 6, so a later run starts
// from them.
TEST_F(Lifecycle, WarningFileNamedInTheProtocol) {
  metafl("cons");  // terminal output on standard output: warnings go to a file
  StdoutCapture out;
  velini();
  setclr(300);
  velfin();
  const std::string printed = out.stop();
  EXPECT_EQ(read_file("velkor.err"), " <<<< Warning   2: Incorrect parameter in setclr!   ( 300)\n");
  EXPECT_NE(mask_clock(printed).find("CONS  <<"
                                     "\n <<  Err-file: velkor.err                                        <<\n"),
            std::string::npos)
      << printed;
  EXPECT_EQ(g_control.msg_file, stdout);
  EXPECT_EQ(g_ivray.msg_unit, 6);
}

// The warning file exists from velini on; when nothing was written to it velfin removes it and the
// protocol names no Err-file.
TEST_F(Lifecycle, EmptyWarningFileIsRemoved) {
  metafl("cons");
  StdoutCapture out;
  velini();
  EXPECT_TRUE(file_exists("velkor.err"));
  velfin();
  const std::string printed = out.stop();
  EXPECT_FALSE(file_exists("velkor.err"));
  EXPECT_EQ(printed.find("Err-file"), std::string::npos);
}

struct VersionCase {
  const char *name;
  int existing;  // versions already present besides the name itself
  const char *expected;
};

// The version number goes before the first dot of the last path part, and the stem is shortened so
// that stem, '_' and number take 8 characters: velkor_1, velko_10, longst_1, long_100; a short
// stem such as noext stays whole.
TEST_F(Lifecycle, VersionNames) {
  const VersionCase cases[] = {
      {"velkor.met", 0, "velkor_1.met"},
      {"velkor.met", 9, "velko_10.met"},
      {"longstemname.ps", 0, "longst_1.ps"},
      {"longstemname.ps", 99, "long_100.ps"},
      {"sub/plot.tar.gz", 0, "sub/plot_1.tar.gz"},
      {"noext", 0, "noext_1"},
      {"trailing.met   ", 0, "traili_1.met"},
  };
  ASSERT_EQ(mkdir("sub", 0755), 0);
  for (const VersionCase &c : cases) {
    char name[kNameLen + 1];
    qqcopy(name, c.name, kNameLen);
    std::string base(c.name);
    // Trailing blanks are cut so that touch creates the name the library will look for.
    base.erase(base.find_last_not_of(' ') + 1);
    touch(base);
    // Occupy the first versions, named as the library names them.
    char probe[kNameLen + 1];
    // Each gfilnn call on the base returns the next free version, and touching it occupies that
    // version; with 9 cases, velkor_1 to velkor_9 exist when the case is checked.
    for (int i = 0; i < c.existing; ++i) {
      qqcopy(probe, base.c_str(), kNameLen);
      ASSERT_EQ(gfilnn(probe), 0);
      touch(probe);
    }
    ASSERT_EQ(gfilnn(name), 0) << c.name;
    EXPECT_STREQ(name, c.expected);
  }
  // A name with no existing file is returned unchanged but for its trailing blanks.
  char absent[kNameLen + 1] = "absent.met  ";
  EXPECT_EQ(gfilnn(absent), 0);
  EXPECT_STREQ(absent, "absent.met");
}

// The 60-character base fits the field, but its versioned name dir/a_1.b would be 62 characters;
// gfilnn returns 1 and warns with the routine name that jqqlev set.
TEST_F(Lifecycle, VersionNameTooLongForTheField) {
  const std::string dir(56, 'd');
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  const std::string base = dir + "/a.b";  // 60 characters
  touch(base);
  char name[kNameLen + 1];
  qqcopy(name, base.c_str(), kNameLen);
  StdoutCapture out;
  jqqlev(0, 3, "velini");
  EXPECT_EQ(gfilnn(name), 1);
  EXPECT_EQ(out.stop(), " <<<< Warning  37: Incorrect filename in velini!\n");
}

// v.x and v_1.x to v_999.x leave no free version, so gfilnn ends the child with exit status 1 and
// the STOP message.
TEST_F(Lifecycle, MoreThan999VersionsStop) {
  touch("v.x");
  for (int i = 1; i <= 999; ++i) touch("v_" + std::to_string(i) + ".x");
  const auto r = run_in_child([] {
    velini();
    velfin();
  });
  // velkor.met is free, so the run itself works; name the crowded file.
  EXPECT_EQ(r.exit_status, 0);
  const auto stop = run_in_child([] {
    char name[kNameLen + 1] = "v.x";
    gfilnn(name);
  });
  EXPECT_EQ(stop.exit_status, 1);
  EXPECT_EQ(stop.output, "     <<<< STOP in VELINI <<<<\n     More than 999 file versions!\n");
}

TEST_F(Lifecycle, ExistingFileInStopModeEndsTheProgram) {
  touch("velkor.met");
  const auto r = run_in_child([] {
    qqfirst();
    g_ivray.file_mode = 2;
    velini();
  });
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.output, "<<<< STOP in VELINI <<<<\nFile: velkor.met existiert!\n");
}

// In delete mode the old file is replaced: its content begins with the page line, not "old".
TEST_F(Lifecycle, DeleteModeReplacesOnlyRegularFiles) {
  touch("velkor.met");
  qqfirst();
  g_ivray.file_mode = 1;
  StdoutCapture out;
  velini();
  velfin();
  EXPECT_EQ(read_file("velkor.met").substr(0, 20), "      29.7      21.0");
  // A directory of that name is never deleted: the file cannot be created.
  ASSERT_EQ(unlink("velkor.met"), 0);
  ASSERT_EQ(mkdir("velkor.met", 0755), 0);
  velini();
  velfin();
  const std::string printed = out.stop();
  EXPECT_NE(printed.find(" <<<< Warning  36: File error in velini!\n"), std::string::npos);
  EXPECT_NE(printed.find("\n <<  Metafile:                                                   <<"), std::string::npos);
  struct stat st;
  ASSERT_EQ(stat("velkor.met", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// With messages off, nothing is printed, neither warning nor protocol, but the warning is still
// counted.
TEST_F(Lifecycle, MessagesOffSuppressTheProtocol) {
  StdoutCapture out;
  velini();
  g_ivray.msg_unit = 0;
  setclr(-5);
  velfin();
  EXPECT_EQ(out.stop(), "");
  EXPECT_EQ(g_ivray.warn_count, 1);
}

// SIGXFSZ is ignored so that writes beyond the 4000-byte limit fail with an error instead of
// killing the child; the 1000 draws exceed the limit.
TEST_F(Lifecycle, FailedWritesAreReportedAndNoFileIsNamed) {
  const auto r = run_in_child([] {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {4000, 4000};  // room for what is printed, not the picture
    setrlimit(RLIMIT_FSIZE, &limit);
    velini();
    for (int i = 0; i < 1000; ++i) xjdraw(static_cast<float>(i), 10.0f, 2);
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find(" <<<< Warning  36: File error in velfin!\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n <<  Metafile:                                                   <<"), std::string::npos);
}

// With standard input at /dev/null the key wait ends at end of file; the closing sequence must
// come before the protocol.
TEST_F(Lifecycle, Vt340WaitsForAKeyBeforeTheProtocol) {
  const auto r = run_in_child([] {
    if (!std::freopen("/dev/null", "r", stdin)) return;
    metafl("vt340");
    velini();
    EXPECT_EQ(g_control.meta_file, stdout);
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0);
  const size_t end = r.output.find("\x1b[?38l\n");
  ASSERT_NE(end, std::string::npos);
  EXPECT_LT(end, r.output.find("END OF VELKOR"));
}

// sopnfl(19) fails without a line of its own: the output is exactly one warning, for bdta15.dat,
// printed though msg_unit is 0.
TEST_F(Lifecycle, InstallationDirectoryFiles) {
  ASSERT_EQ(mkdir("map", 0755), 0);
  touch("map/bdta3.dat");
  touch("map/gshhs_i.b");
  StdoutCapture out;
  jqqlev(0, 3, "demo");
  FILE *coast = sopnfl(3);
  FILE *shore = sopnfl(22);
  EXPECT_NE(coast, nullptr);
  EXPECT_NE(shore, nullptr);
  if (coast) std::fclose(coast);
  if (shore) std::fclose(shore);
  g_ivray.msg_unit = 0;  // reported whatever the message switch says
  EXPECT_EQ(sopnfl(15), nullptr);
  EXPECT_EQ(sopnfl(19), nullptr);
  EXPECT_EQ(out.stop(), " <<<< Warning: Open error in " + dir_ + "/map/bdta15.dat!\n");
  unsetenv("VELKOR");
  EXPECT_EQ(std::string(gusrid()).empty(), false);
}

}  // namespace
