// Device, page, window, file and message options: level classes, value
// checks, and how the settings reach velini and velfin.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::file_exists;
using veltest::read_file;
using veltest::run_in_child;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

// Adds nothing to VelkorTest; the tests below get their setup and teardown from that fixture
// alone.
class DeviceOptions : public VelkorTest {};

// Creating or truncating the file with the line "old" lets FileModes tell an untouched file from a
// rewritten one, and makes a name already taken so that setfil and velini must pick a numbered
// name.
void touch(const std::string &name) { std::ofstream(name) << "old\n"; }

// One routine called at a level its class refuses, with a probe that reports whether the call's
// value still reached the records.
struct LevelCase {
  const char *routine;
  int level;                    // the level the call is made at
  std::function<void()> call;
  std::function<bool()> stored;  // whether the call's value arrived
};

// Each routine at a level its class refuses: one warning 3 naming it with
// the level, and the value stored only by the routines that need the
// library open.
TEST_F(DeviceOptions, LevelClasses) {
  // The getter cases write into buf and a to d through reference captures, and their stored probes
  // read the same variables afterwards.
  char buf[64];
  int a = 0, b = 0, c = 0, d = 0;
  // Setters are tried at levels 1 to 3 and getters at level 0. The warning prints the level with
  // %4d, so "page" at level 1 must print exactly " <<<< Warning   3: Incorrect level in page!   (
  // 1)" followed by "stored=0".
  const LevelCase cases[] = {
      {"page", 1, [] { page(3000, 2000); }, [] { return g_ivray.page_w == 2999; }},
      {"pagmod", 1, [] { pagmod("PORT"); }, [] { return g_ivray.page_orient == 1; }},
      {"sclfac", 2, [] { sclfac(0.5f); }, [] { return g_xvray.plot_scale == 0.5f; }},
      {"sclmod", 1, [] { sclmod("FULL"); }, [] { return g_ivray.scale_mode == 1; }},
      {"hwpage", 1, [] { hwpage(1000, 2000); }, [] { return g_ivray.hwpage_set == 1; }},
      {"hworig", 3, [] { hworig(10, 20); }, [] { return g_ivray.hworig_set == 1; }},
      {"scrmod", 1, [] { scrmod("REVE"); }, [] { return g_ivray.screen_mode == 2; }},
      {"clrmod", 1, [] { clrmod("FULL"); }, [] { return g_ivray.color_mode == 1; }},
      {"x11mod", 1, [] { x11mod("STOR"); }, [] { return g_ivray.x11_store == 0; }},
      {"winapp", 1, [] { winapp("WIND"); }, [] { return g_ivray.win_app == 1; }},
      {"errdev", 1, [] { errdev("FILE"); }, [] { return g_ivray.err_device == 1; }},
      {"errfil", 1, [] { errfil("my.err"); }, [] { return g_ivray.errfile_named == 1; }},
      {"setfil", 1, [] { setfil("my.met"); }, [] { return g_ivray.outfile_state == 1; }},
      {"winmod", 0, [] { winmod("NONE"); }, [] { return g_ivray.win_keep == 2; }},
      {"unit", 0, [] { unit(nullptr); }, [] { return g_ivray.msg_unit == 0; }},
      {"getpag", 0, [&] { getpag(&a, &b); }, [&] { return a == 2970 && b == 2100; }},
      {"getwin", 0, [&] { g_ivray.win_w = 640; getwin(&a, &b, &c, &d); }, [&] { return c == 640; }},
      {"getfil", 0, [&] { std::snprintf(buf, sizeof buf, "%s", getfil()); }, [&] { return std::string(buf) == "x.met"; }},
      {"getmfl", 0, [&] { std::snprintf(buf, sizeof buf, "%s", getmfl()); }, [&] { return std::string(buf) == "GKSK"; }},
      {"getuni", 0, [&] { a = getuni() == stdout; }, [&] { return a == 1; }},
  };
  for (const LevelCase &lc : cases) {
    // Each case runs in a child process, so one case's global state and its message switch cannot
    // reach the next case, and only the child's printed output is compared.
    const auto r = run_in_child([&lc] {
      qqfirst();
      // The level is forced after qqfirst, so the routine sees lc.level and not whatever qqfirst
      // leaves behind.
      g_ivray.level = lc.level;
      // Known metafile name and format give the getfil and getmfl cases fixed strings, "x.met" and
      // "GKSK", to compare against.
      qqcopy(g_control.meta_name, "x.met", kNameLen);
      qqcopy(g_control.file_fmt, "GKSK", kFmtLen);
      lc.call();
      // The unit call switches messages off: report on standard output.
      std::printf("stored=%d\n", lc.stored() ? 1 : 0);
    });
    // A refused level is a warning and not a stop, so every child must end normally.
    ASSERT_EQ(r.exit_status, 0);
    // Only the level-0 cases are routines of the opened library, and they are expected to deliver
    // a value despite the warning. For example, getpag still yields 2970 by 2100, while page at
    // level 1 must leave page_w alone.
    const bool open_class = lc.level == 0;
    char line[128];
    std::snprintf(line, sizeof line, " <<<< Warning   3: Incorrect level in %s!   (%4d)\nstored=%d\n", lc.routine,
                  lc.level, open_class ? 1 : 0);
    EXPECT_EQ(r.output, line) << lc.routine;
  }
}

// window, winsiz and filmod accept every level; getlev has no check.
TEST_F(DeviceOptions, RoutinesOfEveryLevel) {
  StdoutCapture out;
  EXPECT_EQ(getlev(), 0);
  velini();
  EXPECT_EQ(getlev(), 1);
  // winsiz after window keeps the position from window (10, 20) and replaces only the size, so
  // getwin yields 10, 20, 640, 480.
  window(10, 20, 300, 200);
  winsiz(640, 480);
  filmod("DELE");
  int x, y, w, h;
  getwin(&x, &y, &w, &h);
  velfin();
  // The whole run, velfin's protocol included, must be free of warnings, which shows that none of
  // the three setters checks the level.
  EXPECT_EQ(out.stop().find("<<<< Warning"), std::string::npos);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // Going by the other tests, window mode 2 is the value winsiz leaves and file mode 1 is what
  // "DELE" sets.
  EXPECT_EQ(g_ivray.win_mode, 2);
  EXPECT_EQ(g_ivray.file_mode, 1);
}

// The setter, the word given to it, the record field it writes, and the value expected in that
// field.
struct KeywordCase {
  void (*setter)(const char *);
  const char *keyword;
  int *field;
  int value;  // -1: refused, the field keeps 77
};

TEST_F(DeviceOptions, KeywordOptions) {
  // Words match in any case, and "PORTRAIT", "REVERSE" and "break" are accepted, so the words
  // beyond the accepted ones are not compared. "NORE" gives screen mode 0, like "eras". Only
  // "flat" and "keep" are refused.
  const KeywordCase cases[] = {
      {pagmod, "comi", &g_ivray.page_orient, 0}, {pagmod, "movi", &g_ivray.page_orient, 1},
      {pagmod, "land", &g_ivray.page_orient, 0}, {pagmod, "PORTRAIT", &g_ivray.page_orient, 1},
      {pagmod, "none", &g_ivray.page_orient, 2}, {pagmod, "flat", &g_ivray.page_orient, -1},
      {sclmod, "down", &g_ivray.scale_mode, 0},  {sclmod, "FULL", &g_ivray.scale_mode, 1},
      {sclmod, "none", &g_ivray.scale_mode, 2},  {scrmod, "eras", &g_ivray.screen_mode, 0},
      {scrmod, "noer", &g_ivray.screen_mode, 1}, {scrmod, "REVERSE", &g_ivray.screen_mode, 2},
      {scrmod, "NORE", &g_ivray.screen_mode, 0}, {clrmod, "none", &g_ivray.color_mode, 0},
      {clrmod, "full", &g_ivray.color_mode, 1},  {clrmod, "cont", &g_ivray.color_mode, 2},
      {x11mod, "stor", &g_ivray.x11_store, 0},   {x11mod, "nost", &g_ivray.x11_store, 1},
      {winmod, "full", &g_ivray.win_keep, 0},    {winmod, "noer", &g_ivray.win_keep, 1},
      {winmod, "none", &g_ivray.win_keep, 2},    {winapp, "cons", &g_ivray.win_app, 0},
      {winapp, "wind", &g_ivray.win_app, 1},     {errdev, "cons", &g_ivray.err_device, 0},
      {errdev, "file", &g_ivray.err_device, 1},  {filmod, "coun", &g_ivray.file_mode, 0},
      {filmod, "dele", &g_ivray.file_mode, 1},   {filmod, "break", &g_ivray.file_mode, 2},
      {filmod, "keep", &g_ivray.file_mode, -1},
  };
  // qqfirst runs once for the whole table, and level 0 suits every setter except winmod.
  qqfirst();
  g_ivray.level = 0;
  for (const KeywordCase &c : cases) {
    *c.field = 77;
    StdoutCapture out;
    // winmod needs the library open; the level is faked for it.
    if (c.setter == winmod) g_ivray.level = 1;
    c.setter(c.keyword);
    g_ivray.level = 0;
    const std::string printed = out.stop();
    if (c.value < 0) {
      EXPECT_EQ(*c.field, 77) << c.keyword;
      // A refused word is echoed as it was given, for example "   (flat)" followed by a newline.
      EXPECT_NE(printed.find("Warning   2: Incorrect parameter in "), std::string::npos) << c.keyword;
      EXPECT_NE(printed.find(std::string("   (") + c.keyword + ")\n"), std::string::npos) << printed;
    } else {
      EXPECT_EQ(*c.field, c.value) << c.keyword;
      EXPECT_EQ(printed, "") << c.keyword;
    }
  }
}

// One refused or accepted number, with the exact warning it should print.
struct NumberCase {
  const char *what;
  std::function<void()> call;
  const char *warning;  // "" when accepted
};

TEST_F(DeviceOptions, NumberChecks) {
  // window names the first bad value it meets: x before y, and the position before the size. So
  // window(-7, 0, -9, 400) reports -7 and window(5, -3, ...) reports -3. page, sclfac and hwpage
  // warn without a value.
  const NumberCase cases[] = {
      {"page zero", [] { page(0, 2000); }, " <<<< Warning   2: Incorrect parameter in page!\n"},
      {"page negative", [] { page(3000, -1); }, " <<<< Warning   2: Incorrect parameter in page!\n"},
      {"sclfac zero", [] { sclfac(0.0f); }, " <<<< Warning   2: Incorrect parameter in sclfac!\n"},
      {"sclfac negative", [] { sclfac(-1.0f); }, " <<<< Warning   2: Incorrect parameter in sclfac!\n"},
      {"sclfac NaN", [] { sclfac(std::nanf("")); }, " <<<< Warning   2: Incorrect parameter in sclfac!\n"},
      {"hwpage zero", [] { hwpage(0, 10); }, " <<<< Warning   2: Incorrect parameter in hwpage!\n"},
      {"window position", [] { window(-1, 10, 500, 400); }, " <<<< Warning   2: Incorrect parameter in window!   (  -1)\n"},
      {"window smaller position", [] { window(5, -3, 500, 400); }, " <<<< Warning   2: Incorrect parameter in window!   (  -3)\n"},
      {"window size", [] { window(0, 0, 0, 400); }, " <<<< Warning   2: Incorrect parameter in window!   (   0)\n"},
      {"window both", [] { window(-7, 0, -9, 400); }, " <<<< Warning   2: Incorrect parameter in window!   (  -7)\n"},
      {"winsiz", [] { winsiz(100, 0); }, " <<<< Warning   2: Incorrect parameter in winsiz!   (   0)\n"},
  };
  for (const NumberCase &c : cases) {
    const auto r = run_in_child([&c] {
      qqfirst();
      c.call();
      // The child prints page size, page format, scale, window mode and hardware page flag, which
      // covers every field the calls above could touch.
      std::printf("%d %d %s %g %d %d\n", g_ivray.page_w, g_ivray.page_h, g_control.page_fmt,
                  static_cast<double>(g_xvray.plot_scale), g_ivray.win_mode, g_ivray.hwpage_set);
    });
    // Every refused call must leave the qqfirst state: 2969 by 2099, format DA4L, scale 1, window
    // mode 0 and no hardware page. page stores one less than given (3000 becomes 2999 in
    // LevelClasses), while getpag reports the given size.
    EXPECT_EQ(r.output, std::string(c.warning) + "2969 2099 DA4L 1 0 0\n") << c.what;
  }
}

TEST_F(DeviceOptions, AcceptedNumbers) {
  qqfirst();
  sclmod("FULL");
  sclfac(0.5f);
  EXPECT_EQ(g_ivray.scale_mode, 0);  // sclfac returns to DOWN
  EXPECT_EQ(g_xvray.plot_scale, 0.5f);
  // A zero position is accepted even though a zero size is refused.
  window(0, 0, 500, 400);
  EXPECT_EQ(g_ivray.win_mode, 1);
  EXPECT_EQ(g_ivray.win_x, 0);
  // winsiz switches the window mode from 1 to 2 but keeps the position set by window.
  winsiz(300, 200);
  EXPECT_EQ(g_ivray.win_mode, 2);
  EXPECT_EQ(g_ivray.win_x, 0);
  hwpage(1950, 2800);
  // Unlike window, hworig takes a negative value.
  hworig(-5, 7);
  EXPECT_EQ(g_ivray.hwpage_w, 1950);
  EXPECT_EQ(g_ivray.hworig_y, 7);
}

TEST_F(DeviceOptions, PageSizeReachesTheProtocol) {
  StdoutCapture out;
  // The refused call comes first, so its warning must be the very first text printed (position 0),
  // and the later accepted call must still take effect.
  page(0, 2000);
  page(3000, 2000);
  velini();
  int w = 0, h = 0;
  // getpag returns the size exactly as given to page, 3000 by 2000, even though page_w is stored
  // as 2999.
  getpag(&w, &h);
  velfin();
  const std::string printed = out.stop();
  EXPECT_EQ(printed.find(" <<<< Warning   2: Incorrect parameter in page!\n"), 0u);
  EXPECT_EQ(w, 3000);
  EXPECT_EQ(h, 2000);
  EXPECT_NE(printed.find("Pageformat: PAGE  <<"), std::string::npos);
  // The metafile's first line gives the page in tenths of its units, each number in a field of
  // width 10: 3000 by 2000 becomes "30.0" and "20.0".
  EXPECT_EQ(read_file("velkor.met").substr(0, 21), "      30.0      20.0\n");
}

TEST_F(DeviceOptions, SetfilNameIsVersionedAndNamedInTheProtocol) {
  // t.met already exists, so velini must move to the next free numbered name.
  touch("t.met");
  StdoutCapture out;
  // Trailing blanks in the name are dropped before the number is added, giving "t_1.met".
  setfil("t.met   ");
  velini();
  EXPECT_STREQ(getfil(), "t_1.met");
  EXPECT_STREQ(getmfl(), "GKSK");
  velfin();
  const std::string printed = out.stop();
  // The protocol pads the metafile name to a fixed width before the closing "<<".
  EXPECT_NE(printed.find("\n <<  Metafile: t_1.met                                           <<"), std::string::npos)
      << printed;
  EXPECT_TRUE(file_exists("t_1.met"));
}

TEST_F(DeviceOptions, LevelZeroSettingsPersistIntoTheNextRun) {
  StdoutCapture out;
  setfil("run.met");
  sclfac(0.5f);
  pagmod("PORT");
  // Each setting is made once at level 0, before the first velini, and must outlast velfin. The
  // first run writes run.met, so the second run gets run_1.met and the third gets run_2.met.
  metafl("post");
  velini();
  velfin();
  // metafl can be changed between runs without resetting the other level-0 settings.
  metafl("gksk");
  velini();
  EXPECT_EQ(g_xvray.plot_scale, 0.5f);
  EXPECT_EQ(g_ivray.page_orient, 1);
  EXPECT_STREQ(getfil(), "run_1.met");
  velfin();
  velini();
  EXPECT_STREQ(getfil(), "run_2.met");
  velfin();
  out.stop();
  // Portrait on GKSKOR with the scale factor: 21.0 x 0.5 by 29.7 x 0.5.
  EXPECT_EQ(read_file("run_1.met").substr(0, 21), "      10.5      14.8\n");
  EXPECT_TRUE(file_exists("run.met"));
}

// unit(nullptr) turns messages off, yet velfin still counts the warnings given meanwhile.
TEST_F(DeviceOptions, WarningsOffWhileUnitHasNoStream) {
  StdoutCapture out;
  velini();
  FILE *before = getuni();
  unit(nullptr);
  EXPECT_EQ(getuni(), before);  // only the switch records that messages are off
  // Three warnings are given while messages are off: two setclr values out of range and one page
  // call at the wrong level. The protocol must count all three, although none of them is printed.
  setclr(-1);
  setclr(256);
  page(1, 1);
  // Messages are switched back to standard output before velfin, so the protocol itself is
  // printed.
  unit(stdout);
  velfin();
  const std::string printed = out.stop();
  EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Warnings: 3  "), std::string::npos) << printed;
}

TEST_F(DeviceOptions, UnitSendsWarningsToAnotherStream) {
  FILE *log = std::fopen("messages.txt", "w");
  ASSERT_NE(log, nullptr);
  StdoutCapture out;
  velini();
  unit(log);
  // msg_unit is 1 while a program stream is set; velini sets it to 6, as the test
  // UnitIsOverriddenByTheNextVelini shows.
  EXPECT_EQ(g_ivray.msg_unit, 1);
  setclr(300);
  velfin();
  std::fclose(log);
  const std::string printed = out.stop();
  const std::string logged = read_file("messages.txt");
  // Both the warning and velfin's protocol go to the program's stream, and standard output stays
  // empty.
  EXPECT_EQ(logged.find(" <<<< Warning   2: Incorrect parameter in setclr!   ( 300)\n"), 0u);
  EXPECT_NE(logged.find("END OF VELKOR"), std::string::npos);
  EXPECT_EQ(printed, "");
}

// A program's stream given to unit serves the run it was given in: after
// velfin (and its protocol there) the messages of level 0 go to standard
// output, so the program may close its stream once the run has ended.
TEST_F(DeviceOptions, VelfinGivesBackTheProgramsStream) {
  // The loop runs once with the stream active and once with messages switched off after the stream
  // was given.
  for (const bool off : {false, true}) {
    FILE *log = std::fopen("messages.txt", "w");
    ASSERT_NE(log, nullptr);
    StdoutCapture out;
    velini();
    unit(log);
    if (off) unit(nullptr);  // the stream stays recorded while messages are off
    velfin();
    // After velfin the level is 0, so setpag still checks its keyword, and that warning goes to
    // standard output only if messages are on.
    setpag("XX4L");  // a keyword warning at level 0
    // curve refuses level 0. Its level warning reaches standard output in both passes, because the
    // failed check turns messages back on.
    curve(nullptr, nullptr, 0);  // a failed level check switches messages on
    const std::string printed = out.stop();
    std::fclose(log);
    const std::string logged = read_file("messages.txt");
    EXPECT_EQ(logged.find("XX4L"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Incorrect level"), std::string::npos) << logged;
    EXPECT_NE(printed.find(" <<<< Warning   3: Incorrect level in curve!   (   0)\n"), std::string::npos) << printed;
    // The keyword warning appears only in the pass where messages were not switched off.
    EXPECT_EQ(printed.find("XX4L") != std::string::npos, !off) << printed;
  }
}

TEST_F(DeviceOptions, UnitIsOverriddenByTheNextVelini) {
  StdoutCapture out;
  velini();
  unit(nullptr);
  velfin();
  velini();
  // velini resets the message unit to 6 whatever unit was given in the previous run.
  EXPECT_EQ(g_ivray.msg_unit, 6);
  velfin();
  EXPECT_NE(out.stop().find("END OF VELKOR"), std::string::npos);
}

TEST_F(DeviceOptions, ErrfilNamesTheWarningFile) {
  const std::string long_name = std::string(70, 'e');
  errfil(long_name.c_str());
  // errfil keeps at most 60 characters of the name.
  EXPECT_EQ(std::string(g_control.err_name), std::string(60, 'e'));
  errfil("mine.err");
  // With device FILE, the warning text goes to mine.err alone, and the protocol stays on standard
  // output and names both files.
  errdev("FILE");
  StdoutCapture out;
  velini();
  setclr(999);
  velfin();
  const std::string printed = out.stop();
  EXPECT_EQ(read_file("mine.err"), " <<<< Warning   2: Incorrect parameter in setclr!   ( 999)\n");
  EXPECT_NE(printed.find("\n <<  Metafile: velkor.met                                        <<"
                         "\n <<  Err-file: mine.err                                          <<"),
            std::string::npos)
      << printed;
}

// The file mode, the exit status of the child, the file that should hold the new plot, and the
// expected start of the output.
struct FileModeCase {
  const char *mode;
  int exit_status;
  const char *file;    // the name the run writes, "" for none
  const char *output;  // start of what is printed
};

TEST_F(DeviceOptions, FileModes) {
  // With velkor.met present, COUN writes velkor_1.met, DELE overwrites velkor.met, and BREA stops
  // velini with status 1 and leaves the old file alone.
  const FileModeCase cases[] = {
      {"COUN", 0, "velkor_1.met", "\n <<<<"},
      {"DELE", 0, "velkor.met", "\n <<<<"},
      {"BREA", 1, "", "<<<< STOP in VELINI <<<<\nFile: velkor.met existiert!\n"},
  };
  for (const FileModeCase &c : cases) {
    // Removing velkor_1.met and rewriting velkor.met for each case means every mode starts from
    // the same taken name.
    std::remove("velkor_1.met");
    touch("velkor.met");
    const auto r = run_in_child([&c] {
      filmod(c.mode);
      velini();
      velfin();
    });
    EXPECT_EQ(r.exit_status, c.exit_status) << c.mode;
    EXPECT_EQ(r.output.substr(0, std::strlen(c.output)), c.output) << c.mode;
    if (*c.file) {
      // "      29.7" is the default landscape page width, as the first field of the metafile's
      // first line.
      EXPECT_EQ(read_file(c.file).substr(0, 10), "      29.7") << c.mode;
    } else {
      EXPECT_EQ(read_file("velkor.met"), "old\n");
    }
  }
}

}  // namespace
