// X11 windows as a program sees them, through metafl, velini, the output
// dispatch and velfin, under an Xvfb server of each test's own.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/records.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "support/xvfb.h"
#include "velkor.h"
// The X headers define None and Bool: after the test framework.
#include <X11/Xlib.h>

using veltest::Background;
using veltest::XwdImage;

namespace {

using X11Window = veltest::XvfbTest;

// Waits for the one window whose title matches; "" when none appears.
std::string wait_window(const std::string &title_regex) {
  std::vector<std::string> ids;
  veltest::eventually([&] { return !(ids = veltest::find_windows(title_regex)).empty(); });
  return ids.empty() ? "" : ids[0];
}

// The prompts of a run that draws a page, calls newpag and ends: the
// window's title at the page end and at velfin.
constexpr const char *kPagePrompts[] = {"^VELKOR 1 / Click MB2 or MB3 for next page",
                                        "^VELKOR 1 / Click MB2 or MB3 to continue"};

// Loads a colour table of distinct entries into the window.
void load_test_table() {
  const std::vector<int> rgb = veltest::distinct_colours();
  for (int i = 0; i < 256; ++i) g_cycles.color_table_rgb[i] = rgb[i];
  g_ivray.color_table = 1;
  shwvlt();
}

struct PlaceCase {
  const char *keyword;
  int x, y, w, h;
  const char *title;
};

TEST_F(X11Window, MetaflChoosesPlaceSizeAndTitle) {
  const PlaceCase cases[] = {
      {"XWIN", 416, 410, 853, 603, "VELKOR 1 / Working"},
      {"XWI3", 11, 31, 853, 603, "VELKOR 3 / Working"},
      {"XWND", 11, 124, 1258, 889, "VELKOR 1 / Working"},
      {"MET4", 11, 124, 1258, 889, "VELKOR 1 / Working"},
  };
  start();
  for (const PlaceCase &c : cases) {
    Background run([&] {
      metafl(c.keyword);
      velini();
      std::printf("%d %d %d %d depth %d\n", g_ivray.win_x, g_ivray.win_y, g_ivray.win_w,
                  g_ivray.win_h, g_ivray.bits_per_pixel);
      std::fflush(stdout);
      velfin();
    });
    const std::string id = wait_window("^VELKOR .*Click MB2 or MB3 to continue");
    ASSERT_FALSE(id.empty()) << c.keyword;
    const veltest::WindowGeometry g = veltest::window_geometry(id);
    EXPECT_EQ(g.x, c.x) << c.keyword;
    EXPECT_EQ(g.y, c.y) << c.keyword;
    EXPECT_EQ(g.w, c.w) << c.keyword;
    EXPECT_EQ(g.h, c.h) << c.keyword;
    ASSERT_TRUE(veltest::click(id, 3));
    const veltest::ChildResult r = run.wait();
    EXPECT_EQ(r.exit_status, 0) << c.keyword;
    EXPECT_EQ(r.output.substr(0, r.output.find('\n') + 1),
              std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.w) + " " +
                  std::to_string(c.h) + " depth 24\n")
        << c.keyword;
    EXPECT_NE(r.output.find(std::string("Fileformat: ") + c.keyword), std::string::npos);
  }
}

TEST_F(X11Window, TitleWhileWorking) {
  start();
  Background run([] {
    metafl("XWI2");
    velini();
    std::puts("open");
    std::fflush(stdout);
    newpag();
  });
  const std::string id = wait_window("^VELKOR 2");
  ASSERT_FALSE(id.empty());
  // The title passes through "Working" to the page prompt.
  EXPECT_TRUE(veltest::eventually([&] {
    return veltest::window_title(id) == "VELKOR 2 / Click MB2 or MB3 for next page ...";
  }));
  ASSERT_TRUE(veltest::click(id, 2));
  EXPECT_EQ(run.wait().exit_status, 0);
}

// A title the program gave comes back after the prompt of a new page, and
// stays through the wait at the end.
TEST_F(X11Window, ProgramTitleComesBackAfterTheNewPagePrompt) {
  start();
  Background run([] {
    metafl("XWIN");
    velini();
    wintit("Own title");
    newpag();
    velfin();
  });
  const std::string id = wait_window("^VELKOR 1 / Click MB2 or MB3 for next page");
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(veltest::click(id, 3));
  EXPECT_TRUE(veltest::eventually([&] { return veltest::window_title(id) == "Own title"; }));
  ASSERT_TRUE(veltest::click(id, 2));
  EXPECT_EQ(run.wait().exit_status, 0);
}

TEST_F(X11Window, WinmodNoneEndsWithoutAClick) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    metafl("XWIN");
    velini();
    winmod("NONE");
    velfin();
    std::printf("level %d\n", g_ivray.level);
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find("level 0\n"), std::string::npos);
}

TEST_F(X11Window, Button1DoesNotEndTheRunButton3Does) {
  start();
  Background run([] {
    metafl("XWIN");
    x11mod("STOR");  // an exposed window gets its picture back
    velini();
    load_test_table();
    dbox(200, 200, 800, 800, 150);
    velfin();
    std::puts("ended");
  });
  const std::string id = wait_window("^VELKOR 1 / Click MB2 or MB3 to continue");
  ASSERT_FALSE(id.empty());
  const int box = veltest::distinct_colours()[150];
  EXPECT_EQ(XwdImage(id).rgb(140, 140), box);
  ASSERT_TRUE(veltest::click(id, 1));
  // Only a wait that is still running repaints the window once it has lost
  // its picture, and it sees the click of button 1 first.
  ASSERT_EQ(veltest::run_program({"xdotool", "windowunmap", "--sync", id}).status, 0);
  ASSERT_EQ(veltest::run_program({"xdotool", "windowmap", "--sync", id}).status, 0);
  EXPECT_TRUE(veltest::eventually([&] { return XwdImage(id).rgb(140, 140) == box; }));
  EXPECT_FALSE(run.finished());
  ASSERT_TRUE(veltest::click(id, 3));
  const veltest::ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find("ended\n"), std::string::npos);
  EXPECT_TRUE(veltest::find_windows("^VELKOR").empty());
}

// Without taking part in the close protocol, a window manager's close box
// cuts the program's connection and ends the whole program with it.
TEST_F(X11Window, WindowManagerCloseEndsAWaitAndTheProgramGoesOn) {
  start();
  Background run([] {
    metafl("XWIN");
    velini();
    dbox(200, 200, 800, 800, 150);
    newpag();
    dbox(300, 300, 900, 900, 100);
    velfin();
    std::puts("ended");
  });
  for (const char *title : kPagePrompts) {
    const std::string id = wait_window(title);
    ASSERT_FALSE(id.empty()) << title;
    EXPECT_TRUE(veltest::takes_wm_close(id)) << title;
    ASSERT_TRUE(veltest::wm_close(id)) << title;
  }
  const veltest::ChildResult r = run.wait(10.0);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find("ended\n"), std::string::npos);
}

// Another X client destroys the window (a user closing it with xdotool, a
// window manager's "destroy"): the run goes on without it, drawing nothing
// there and waiting for no click in it, and the next run opens a new one.
TEST_F(X11Window, AWindowDestroyedByAnotherClientEndsNoRun) {
  start();
  enum When { kAtOnce, kAfterDrawing, kBetweenRuns };
  const auto destroy = [] { veltest::destroy_window(std::to_string(getxid("WIND"))); };
  for (const char *store : {"NOST", "STOR"}) {
    for (When when : {kAtOnce, kAfterDrawing, kBetweenRuns}) {
      Background run([&] {
        metafl("XWIN");
        x11mod(store);
        velini();
        if (when == kBetweenRuns) {
          // The window that a run left open.
          winmod("NONE");
          velfin();
          destroy();
          velini();
        }
        if (when != kAfterDrawing) destroy();
        dbox(200, 200, 800, 800, 150);
        sendbf();
        if (when == kAfterDrawing) destroy();
        for (int i = 0; i < 200; ++i) {
          xjdraw(100.0f + i, 100.0f, 3);
          xjdraw(2000.0f, 1000.0f + i, 2);
        }
        dbox(300, 300, 900, 900, 100);
        sendbf();
        newpag();
        dbox(300, 300, 900, 900, 100);
        velfin();
        std::puts("ended");
      });
      const veltest::ChildResult r = run.wait(10.0);
      EXPECT_EQ(r.exit_status, 0) << store << " " << when;
      EXPECT_NE(r.output.find("ended\n"), std::string::npos) << store << " " << when;
    }
  }
  // Destroyed while the program waits for a click.
  Background run([] {
    metafl("XWIN");
    velini();
    dbox(200, 200, 800, 800, 150);
    newpag();
    velfin();
    velini();
    velfin();
    std::puts("ended");
  });
  for (const char *title : kPagePrompts) {
    const std::string id = wait_window(title);
    ASSERT_FALSE(id.empty()) << title;
    ASSERT_TRUE(veltest::destroy_window(id)) << title;
  }
  const veltest::ChildResult r = run.wait(10.0);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find("ended\n"), std::string::npos);
}

// The backing pixmap of a window freed by another client: the copies to the
// window find nothing to wait for, so the run and the program go on (the
// copy's errors were taken, and the wait for its end never ended).
TEST_F(X11Window, ABackingPixmapFreedByAnotherClientEndsNoRun) {
  start();
  for (const bool after_drawing : {false, true}) {
    Background run([&] {
      Display *other = XOpenDisplay(nullptr);
      if (!other) std::_Exit(4);  // no second connection: the test cannot run
      const auto free_pixmap = [&] {
        XFreePixmap(other, static_cast<Pixmap>(getxid("PIXM")));
        XSync(other, False);
      };
      x11mod("STOR");
      metafl("XWIN");
      velini();
      winmod("NONE");
      if (!after_drawing) free_pixmap();
      dbox(200, 200, 800, 800, 150);
      sendbf();
      if (after_drawing) free_pixmap();
      dbox(300, 300, 900, 900, 100);
      sendbf();
      erase();
      velfin();
      velini();
      winmod("NONE");
      dbox(300, 300, 900, 900, 100);
      velfin();
      std::puts("ended");
    });
    const veltest::ChildResult r = run.wait(10.0);
    EXPECT_EQ(r.exit_status, 0) << after_drawing;
    EXPECT_NE(r.output.find("ended\n"), std::string::npos) << after_drawing;
  }
}

TEST_F(X11Window, BoxesAndLinesInTheirTableColours) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    metafl("XWIN");
    velini();
    load_test_table();
    erase();
    dbox(100, 100, 400, 300, 17);
    dbox(500, 100, 800, 300, 200);
    setclr(90);
    xjdraw(100.0f, 1000.0f, 3);
    xjdraw(2000.0f, 1000.0f, 2);
    sendbf();
    const std::vector<std::string> ids = veltest::find_windows("^VELKOR 1");
    if (ids.size() != 1) return;
    const XwdImage shot(ids[0]);
    const float ds = g_xvray.dev_scale;
    auto px = [&](float v) { return static_cast<int>(v * ds + 0.5f); };
    std::printf("%06x %06x %06x %06x\n", shot.rgb(px(250), px(200)), shot.rgb(px(650), px(200)),
                shot.rgb(px(1000), px(1000)), shot.rgb(px(1000), px(1100)));
    winmod("NONE");
    velfin();
  });
  const std::vector<int> rgb = veltest::distinct_colours();
  char expected[64];
  std::snprintf(expected, sizeof expected, "%06x %06x %06x %06x\n", rgb[17], rgb[200], rgb[90],
                rgb[0]);
  EXPECT_EQ(r.output.substr(0, r.output.find('\n') + 1), expected);
}

// Prints how many library windows exist and the title of the first.
void print_windows() {
  const std::vector<std::string> ids = veltest::find_windows("^VELKOR");
  std::printf("%zu %s\n", ids.size(), ids.empty() ? "" : veltest::window_title(ids[0]).c_str());
  std::fflush(stdout);
}

TEST_F(X11Window, ASecondRunStartsAfresh) {
  start();
  Background run([] {
    metafl("XWIN");
    // A run that leaves its window open: the next run replaces it.
    velini();
    winmod("NONE");
    velfin();
    velini();
    print_windows();
    // A run that closes everything: the next run opens a new connection.
    velfin();
    velini();
    print_windows();
    winmod("NONE");
    velfin();
  });
  const std::string id = wait_window("^VELKOR 1 / Click MB2 or MB3 to continue");
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(veltest::click(id, 3));
  const veltest::ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  const std::string line = "1 VELKOR 1 / Working\n";
  const size_t first = r.output.find(line);
  ASSERT_NE(first, std::string::npos) << r.output;
  EXPECT_NE(r.output.find(line, first + line.size()), std::string::npos) << r.output;
}

TEST_F(X11Window, WindowAndWinsizPlaceTheWindow) {
  start();
  struct Case {
    const char *what;
    void (*set)();
    int x, y, w, h;
  };
  const Case cases[] = {
      {"window", [] { window(100, 50, 400, 300); }, 100, 50, 400, 300},
      {"winsiz larger than the screen", [] { winsiz(5000, 5000); }, 11, 31, 1258, 982},
  };
  for (const Case &c : cases) {
    const veltest::ChildResult r = veltest::run_in_child([&] {
      metafl("XWIN");
      c.set();
      velini();
      const std::vector<std::string> ids = veltest::find_windows("^VELKOR 1");
      if (ids.size() != 1) return;
      const veltest::WindowGeometry g = veltest::window_geometry(ids[0]);
      std::printf("%d %d %d %d / %d %d %d %d\n", g.x, g.y, g.w, g.h, g_ivray.win_x,
                  g_ivray.win_y, g_ivray.win_w, g_ivray.win_h);
      winmod("NONE");
      velfin();
    });
    char expected[80];
    std::snprintf(expected, sizeof expected, "%d %d %d %d / %d %d %d %d\n", c.x, c.y, c.w, c.h,
                  c.x, c.y, c.w, c.h);
    EXPECT_EQ(r.output.substr(0, r.output.find('\n') + 1), expected) << c.what;
  }
}

TEST_F(X11Window, ColourModesOnAnEightBitScreen) {
  start("1280x1024x8");
  struct Case {
    const char *mode;
    // colours drawn side by side, and whether each shows the colour of the
    // entry named beside it
    std::vector<std::pair<int, int>> shown;
  };
  const Case cases[] = {
      {"NONE", {{1, 1}, {2, 1}, {255, 255}, {254, 253}}},
      {"CONT", {{2, 2}, {130, 2}, {127, 127}}},
      {"FULL", {{1, 1}, {2, 2}, {130, 130}, {254, 254}}},
  };
  for (const Case &c : cases) {
    const veltest::ChildResult r = veltest::run_in_child([&] {
      metafl("XWIN");
      clrmod(c.mode);
      velini();
      load_test_table();
      for (size_t i = 0; i < c.shown.size(); ++i) {
        const int x = 100 + 200 * static_cast<int>(i);
        dbox(x, 100, x + 150, 300, c.shown[i].first);
      }
      sendbf();
      const std::vector<std::string> ids = veltest::find_windows("^VELKOR 1");
      if (ids.size() != 1) return;
      const XwdImage shot(ids[0]);
      const std::vector<int> rgb = veltest::distinct_colours();
      for (size_t i = 0; i < c.shown.size(); ++i) {
        const float x = 175.0f + 200.0f * static_cast<float>(i);
        const int px = static_cast<int>(x * g_xvray.dev_scale + 0.5f);
        const int py = static_cast<int>(200.0f * g_xvray.dev_scale + 0.5f);
        std::printf("%d:%d ", c.shown[i].first, shot.rgb(px, py) == rgb[c.shown[i].second]);
      }
      std::puts("");
      winmod("NONE");
      velfin();
    });
    std::string expected;
    for (const auto &s : c.shown) expected += std::to_string(s.first) + ":1 ";
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')), expected) << c.mode;
  }
}

TEST_F(X11Window, TheLoadedTablesColourTheWindow) {
  struct Case {
    const char *what;
    void (*before)();  // level-0 settings
    const char *table;
    int colour;       // drawn in the box
    int shown;        // entry whose colour the box shows
  };
  const Case cases[] = {
      {"rainbow", [] {}, "RAIN", 60, 60},
      {"small table", [] {}, "SMAL", 9, 1},
      {"VGA", [] {}, "VGA", 20, 4},
      {"reversed screen", [] { scrmod("REVE"); }, "RAIN", 1, 1},
  };
  start();
  for (const Case &c : cases) {
    const veltest::ChildResult r = veltest::run_in_child([&] {
      metafl("XWIN");
      c.before();
      velini();
      setvlt(c.table);
      erase();
      dbox(100, 100, 400, 300, c.colour);
      sendbf();
      const std::vector<std::string> ids = veltest::find_windows("^VELKOR 1");
      if (ids.size() != 1) return;
      const XwdImage shot(ids[0]);
      const float ds = g_xvray.dev_scale;
      std::printf("%06x %06x\n", shot.rgb(static_cast<int>(250 * ds), static_cast<int>(200 * ds)),
                  shot.rgb(static_cast<int>(1000 * ds), static_cast<int>(1000 * ds)));
      std::printf("%06x %06x\n", g_cycles.color_table_rgb[c.shown], g_cycles.color_table_rgb[0]);
      winmod("NONE");
      velfin();
    });
    const size_t end = r.output.find('\n');
    ASSERT_NE(end, std::string::npos) << c.what;
    EXPECT_EQ(r.output.substr(0, end), r.output.substr(end + 1, end)) << c.what;
  }
}

TEST_F(X11Window, AReversedScreenIsWhite) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    metafl("XWIN");
    scrmod("REVE");
    velini();
    sendbf();
    const std::vector<std::string> ids = veltest::find_windows("^VELKOR 1");
    if (ids.size() != 1) return;
    std::printf("%06x\n", XwdImage(ids[0]).rgb(10, 10));
    winmod("NONE");
    velfin();
  });
  EXPECT_EQ(r.output.substr(0, 7), "ffffff\n");
}

// A program that closed its standard output or error before velini: the
// connection to the display must not take that descriptor, or the warnings
// and lines printed there later go into the connection and the run waits
// for ever for the server. The descriptor is closed again afterwards.
TEST_F(X11Window, ConnectionStaysApartFromClosedStandardDescriptors) {
  start();
  for (const char *store : {"NOST", "STOR"}) {
    for (int fd : {1, 2}) {
      Background run([&] {
        close(fd);
        metafl("XWIN");
        x11mod(store);
        velini();
        if (fcntl(fd, F_GETFD) != -1) std::_Exit(3);
        winmod("NONE");
        setclr(999);  // warning 2 on standard output
        std::fflush(stdout);
        std::fputs("a line on standard error\n", stderr);
        dbox(200, 200, 800, 800, 150);
        sendbf();
        velfin();
        std::_Exit(7);
      });
      const veltest::ChildResult r = run.wait(10.0);
      EXPECT_EQ(r.exit_status, 7) << store << " descriptor " << fd;
    }
  }
}

TEST_F(X11Window, WithoutADisplayVeliniStops) {
  const veltest::ChildResult r = veltest::run_in_child([] {
    unsetenv("DISPLAY");
    metafl("XWIN");
    velini();
    std::puts("not reached");
  });
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.output, " <<<< X-Window display cannot be opened!\n        **** STOP in VELINI ****\n");
}

TEST_F(X11Window, ConsoleIsAWindowOnlyWithADisplay) {
  const veltest::ChildResult without = veltest::run_in_child([] {
    unsetenv("DISPLAY");
    metafl("CONS");
    std::printf("%d\n", g_ivray.device);
  });
  EXPECT_EQ(without.output, "101\n");
  start();
  const veltest::ChildResult with = veltest::run_in_child([] {
    metafl("CONS");
    std::printf("%d\n", g_ivray.device);
  });
  EXPECT_EQ(with.output, "80\n");
}

// A server without other clients resets when the last one leaves and refuses
// connections for a moment: the display check of getdsp and CONS must not
// make the next check or the window miss the display.
TEST_F(X11Window, ADisplayFoundOnAServerThatResetsStaysFound) {
  start("1280x1024x24", {}, true);
  for (int run = 0; run < 8; ++run) {
    const veltest::ChildResult window = veltest::run_in_child([run] {
      // The previous run's end resets the server too, and a busy server may
      // still be at it: a program never connected before is not expected to
      // wait for that, so this one first waits until the display answers.
      if (run > 0 && !veltest::eventually([] { return std::string(getdsp()) == "XWIN"; }))
        std::printf("display did not come back\n");
      for (int i = 0; i < 4; ++i) std::printf("%s ", getdsp());
      metafl("CONS");
      velini();
      winmod("NONE");
      std::printf("%d\n", g_ivray.device);
      velfin();
    });
    EXPECT_EQ(window.exit_status, 0) << window.output;
    EXPECT_NE(window.output.find("XWIN XWIN XWIN XWIN 80\n"), std::string::npos) << window.output;
  }
}

}  // namespace
