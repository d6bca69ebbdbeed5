// Extra windows and window identifiers under an Xvfb server of each test's
// own: titles and pictures of several windows read back, the program's own
// window, and the refusals on other devices.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/records.h"
#include "output/dispatch.h"
#include "support/fixture.h"
#include "support/xvfb.h"
#include "velkor.h"
// Xlib after the test headers: its macros must not reach them.
#include <X11/Xlib.h>

using veltest::StdoutCapture;
using veltest::XwdImage;

namespace {

using X11Windows = veltest::XvfbTest;

void load_test_table() {
  const std::vector<int> rgb = veltest::distinct_colours();
  for (int i = 0; i < 256; ++i) g_cycles.color_table_rgb[i] = rgb[i];
  g_ivray.color_table = 1;
  shwvlt();
}

// The id of the one window whose title matches, "" for none or several.
std::string window_of(const std::string &title_regex) {
  const std::vector<std::string> ids = veltest::find_windows(title_regex);
  return ids.size() == 1 ? ids[0] : "";
}

// Title and the colours at the centres of two boxes, as entry numbers of
// the test table (-1 for another colour).
void print_window(const char *title_regex) {
  const std::string id = window_of(title_regex);
  if (id.empty()) {
    std::printf("%s: none\n", title_regex);
    return;
  }
  const XwdImage shot(id);
  const std::vector<int> rgb = veltest::distinct_colours();
  auto entry = [&](float x, float y) {
    const float ds = g_xvray.dev_scale;
    const int c = shot.rgb(static_cast<int>(x * ds + 0.5f), static_cast<int>(y * ds + 0.5f));
    for (int i = 0; i < 256; ++i)
      if (rgb[i] == c) return i;
    return -1;
  };
  std::printf("%s: %d %d\n", veltest::window_title(id).c_str(), entry(250, 200), entry(650, 200));
}

TEST_F(X11Windows, TwoExtraWindowsWithTitlesAndPictures) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    metafl("XWIN");
    velini();
    load_test_table();
    dbox(100, 100, 400, 300, 17);
    opnwin(1);  // the main window
    clswin(1);
    selwin(3);
    opnwin(2);
    std::printf("winid %d\n", winid());
    dbox(100, 100, 400, 300, 60);
    wintit("Second picture");
    setclr(90);
    opnwin(5);
    std::printf("winid %d colour %d\n", winid(), g_ivray.cur_color);
    dbox(500, 100, 800, 300, 200);
    sendbf();
    print_window("^VELKOR 1$");
    print_window("^Second picture$");
    print_window("^VELKOR 5 / Working$");
    // Back to window 2: its title stays the program's; window 5 is no
    // longer the working one.
    selwin(2);
    dbox(500, 100, 800, 300, 120);
    sendbf();
    print_window("^Second picture$");
    print_window("^VELKOR 5$");
    clswin(5);
    std::printf("winid %d\n", winid());
    print_window("^VELKOR 5");
    selwin(5);
    clswin(5);
    opnwin(6);
    winmod("NONE");
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output.substr(0, r.output.find("\n <<<<<")),
            " <<<< Warning 101: Window 1 is already open in opnwin!\n"
            " <<<< Warning 102: Window 1 cannot be closed in clswin!\n"
            " <<<< Warning 103: Window 3 is not open in selwin!\n"
            "winid 2\n"
            "winid 5 colour 90\n"
            "VELKOR 1: 17 0\n"
            "Second picture: 60 0\n"
            "VELKOR 5 / Working: 0 200\n"
            "Second picture: 60 120\n"
            "VELKOR 5: 0 200\n"
            "winid 1\n"
            "^VELKOR 5: none\n"
            " <<<< Warning 103: Window 5 is not open in selwin!\n"
            " <<<< Warning 103: Window 5 is not open in clswin!\n"
            " <<<< Warning   2: Incorrect parameter in opnwin!   (   6)\n");
}

TEST_F(X11Windows, TheProgramsOwnWindowIsNeverDestroyed) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    Display *own = XOpenDisplay(nullptr);
    if (!own) return;
    const Window w = XCreateSimpleWindow(own, DefaultRootWindow(own), 0, 0, 600, 400, 0, 0, 0);
    XStoreName(own, w, "program window");
    XMapWindow(own, w);
    XSync(own, False);
    const std::string id = std::to_string(w);
    setxid(static_cast<int>(w), "WIND");
    metafl("XWIN");
    velini();
    std::printf("same %d size %d %d\n", getxid("WIND") == static_cast<int>(w), g_ivray.win_w, g_ivray.win_h);
    load_test_table();
    dbox(0, 0, 400, 400, 17);
    opnwin(2);  // the next window is the program's window again
    clswin(2);
    sendbf();
    velfin();  // no wait and nothing closed in the program's window
    const XwdImage shot(id);
    std::printf("%s: %d\n", veltest::window_title(id).c_str(),
                shot.ok() && shot.rgb(5, 5) == veltest::distinct_colours()[17]);
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find("same 1 size 600 400\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("program window: 1\n"), std::string::npos) << r.output;
}

// The driver's backing pixmap of the program's window, freed by another
// client between two runs: the next run lets it go without the program
// ending on the error of freeing it again.
TEST_F(X11Windows, TheProgramsWindowOutlivesItsBackingPixmapFreedElsewhere) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    Display *own = XOpenDisplay(nullptr);
    if (!own) std::_Exit(4);
    const Window w = XCreateSimpleWindow(own, DefaultRootWindow(own), 0, 0, 600, 400, 0, 0, 0);
    XMapWindow(own, w);
    XSync(own, False);
    setxid(static_cast<int>(w), "WIND");
    x11mod("STOR");
    metafl("XWIN");
    velini();
    dbox(0, 0, 400, 400, 17);
    velfin();
    XFreePixmap(own, static_cast<Pixmap>(getxid("PIXM")));
    XSync(own, False);
    velini();
    dbox(0, 0, 400, 400, 17);
    sendbf();
    velfin();
    std::puts("ended");
  });
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_NE(r.output.find("ended\n"), std::string::npos) << r.output;
}

// A program that takes the window (or backing pixmap) of one run with
// getxid and hands it to setxid draws the next run into it: the driver must
// not destroy it as the window left open by the earlier run.
TEST_F(X11Windows, TheNextRunDrawsIntoTheDrawableOfTheRunBefore) {
  start();
  struct Case {
    const char *kind, *store;
  };
  for (const Case c : {Case{"WIND", "NOST"}, Case{"WIND", "STOR"}, Case{"PIXM", "STOR"}}) {
    const veltest::ChildResult r = veltest::run_in_child([c] {
      x11mod(c.store);
      metafl("XWIN");
      velini();
      winmod("NONE");
      const int id = getxid(c.kind);
      velfin();
      setxid(id, c.kind);
      velini();
      winmod("NONE");
      load_test_table();
      dbox(0, 0, 400, 400, 17);
      sendbf();
      const XwdImage shot(std::to_string(getxid("WIND")));
      std::printf("same %d colour %d\n", getxid(c.kind) == id,
                  shot.ok() && shot.rgb(5, 5) == veltest::distinct_colours()[17]);
      velfin();
    });
    EXPECT_EQ(r.exit_status, 0) << c.kind << " " << c.store << "\n" << r.output;
    EXPECT_NE(r.output.find("same 1 colour 1\n"), std::string::npos) << c.kind << " " << c.store << "\n"
                                                                     << r.output;
  }
}

// The window of one run handed back as the backing pixmap of the next is
// the program's from then on: replacing the old run's window must not
// destroy it under the pixmap the new run draws into.
TEST_F(X11Windows, TheWindowOfTheRunBeforeServesAsTheNextRunsPixmap) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    alarm(20);
    x11mod("STOR");
    metafl("XWIN");
    velini();
    winmod("NONE");
    const int id = getxid("WIND");
    velfin();
    setxid(id, "PIXM");
    x11mod("STOR");
    velini();
    winmod("NONE");
    recfll(0, 0, 400, 400, 17);
    sendbf();
    std::printf("pixmap %d\n", getxid("PIXM") == id);
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_NE(r.output.find("pixmap 1\n"), std::string::npos) << r.output;
}

// A window handed over as the backing pixmap: copying from it to the screen
// reports the parts it could not copy (the window is not mapped) instead of
// "nothing to expose", and showing the picture must still come back.
TEST_F(X11Windows, AWindowGivenAsThePixmapDoesNotHangTheRun) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    alarm(20);
    Display *own = XOpenDisplay(nullptr);
    if (!own) return;
    const Window w = XCreateSimpleWindow(own, DefaultRootWindow(own), 0, 0, 300, 200, 0, 0, 0);
    XSync(own, False);
    setxid(static_cast<int>(w), "PIXM");
    x11mod("STOR");
    metafl("XWIN");
    velini();
    winmod("NONE");
    dbox(0, 0, 400, 400, 17);
    sendbf();
    velfin();
    std::printf("done\n");
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find("done\n"), std::string::npos) << r.output;
}

// A pixmap handed over as the window is no window: the run opens a window
// of its own, as for any identifier that names no window, instead of being
// ended by the X error of setting a window attribute on the pixmap.
TEST_F(X11Windows, APixmapGivenAsTheWindowIsNotUsedAsOne) {
  start();
  for (const char *store : {"NOST", "STOR"}) {
    const veltest::ChildResult r = veltest::run_in_child([store] {
      Display *own = XOpenDisplay(nullptr);
      if (!own) return;
      const Pixmap p = XCreatePixmap(own, DefaultRootWindow(own), 300, 200, DefaultDepth(own, 0));
      XSync(own, False);
      setxid(static_cast<int>(p), "WIND");
      x11mod(store);
      metafl("XWIN");
      velini();
      winmod("NONE");
      dbox(0, 0, 400, 400, 17);
      sendbf();
      std::printf("own window %d\n", getxid("WIND") != static_cast<int>(p));
      velfin();
    });
    EXPECT_EQ(r.exit_status, 0) << store << "\n" << r.output;
    EXPECT_NE(r.output.find("own window 1\n"), std::string::npos) << store << "\n" << r.output;
  }
}

// Drawables of another depth, or windows that take no output, cannot hold
// the picture: the run draws into a window (and pixmap) of its own instead
// of being ended by an X error when it first draws.
TEST_F(X11Windows, ADrawableThatCannotHoldThePictureIsNotUsed) {
  start();
  struct Case {
    const char *what, *kind, *store;
  };
  for (const Case c : {Case{"bitmap", "PIXM", "STOR"}, Case{"input-only", "WIND", "NOST"},
                       Case{"input-only", "WIND", "STOR"}, Case{"input-only", "PIXM", "STOR"}}) {
    const veltest::ChildResult r = veltest::run_in_child([c] {
      Display *own = XOpenDisplay(nullptr);
      if (!own) return;
      const Window root = DefaultRootWindow(own);
      XID id;
      if (std::string(c.what) == "bitmap") {
        id = XCreatePixmap(own, root, 300, 200, 1);
      } else {
        XSetWindowAttributes attr{};
        id = XCreateWindow(own, root, 0, 0, 300, 200, 0, 0, InputOnly, CopyFromParent, 0, &attr);
        XMapWindow(own, id);
      }
      XSync(own, False);
      setxid(static_cast<int>(id), c.kind);
      x11mod(c.store);
      metafl("XWIN");
      velini();
      winmod("NONE");
      dbox(0, 0, 400, 400, 17);
      sendbf();
      std::printf("not used %d\n", getxid(c.kind) != static_cast<int>(id));
      velfin();
    });
    EXPECT_EQ(r.exit_status, 0) << c.what << " " << c.kind << " " << c.store << "\n" << r.output;
    EXPECT_NE(r.output.find("not used 1\n"), std::string::npos)
        << c.what << " " << c.kind << " " << c.store << "\n"
        << r.output;
  }
}

TEST_F(X11Windows, IdentifiersAndDisplay) {
  start();
  const veltest::ChildResult r = veltest::run_in_child([] {
    std::printf("%d %s\n", getxid("WIND"), getdsp());
    metafl("XWIN");
    velini();
    std::printf("window %d pixmap %d screen %d bpp %d\n", getxid("wind") > 0, getxid("PIXM") == getxid("WIND"),
                getxid("SCRE"), getbpp());
    setxid(5, "WIND");
    winmod("NONE");
    velfin();
    unsetenv("DISPLAY");
    std::printf("%s\n", getdsp());
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find(" <<<< Warning   3: Incorrect level in getxid!   (   0)\n-1 XWIN\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("window 1 pixmap 1 screen -1 bpp 24\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" <<<< Warning   3: Incorrect level in setxid!   (   1)\n"), std::string::npos);
  EXPECT_NE(r.output.find("NOXW\n"), std::string::npos);
}

// Without a window the routines refuse or report the defaults.
using X11WindowsElsewhere = veltest::VelkorTest;

TEST_F(X11WindowsElsewhere, OtherDevicesRefuse) {
  const veltest::ChildResult r = veltest::run_in_child([] {
    metafl("POST");
    StdoutCapture quiet;
    velini();
    quiet.stop();
    opnwin(2);
    selwin(2);
    clswin(2);
    wintit("title");
    std::printf("bpp %d id %d\n", getbpp(), getxid("PIXM"));
    getxid("XXXX");
    setxid(3, "SCRE");
  });
  EXPECT_EQ(r.output,
            " <<<< Warning  56: Incorrect file format in opnwin!\n"
            " <<<< Warning  56: Incorrect file format in selwin!\n"
            " <<<< Warning  56: Incorrect file format in clswin!\n"
            " <<<< Warning  56: Incorrect file format in wintit!\n"
            "bpp 8 id -1\n"
            " <<<< Warning   2: Incorrect parameter in getxid!   (XXXX)\n"
            " <<<< Warning   3: Incorrect level in setxid!   (   1)\n");
}

}  // namespace
