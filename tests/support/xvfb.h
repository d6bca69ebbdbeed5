// Test support for X11 output: an Xvfb server of the test's own, programs run
// with a time limit, a scenario running in the background while the test
// drives it, and the standard X tools' views of a window (title, geometry,
// pixels through xwd).
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace veltest {

// Starts Xvfb with one screen ("WIDTHxHEIGHTxDEPTH") and further server
// options on a display number that the server itself finds free, and points
// DISPLAY at it; the destructor stops the server. The server also ends when
// the test process dies. It does not reset when its last client leaves
// unless resets is true (as a server started plainly does).
class Xvfb {
 public:
  explicit Xvfb(const std::string &screen = "1280x1024x24",
                const std::vector<std::string> &options = {}, bool resets = false);
  ~Xvfb();
  Xvfb(const Xvfb &) = delete;
  Xvfb &operator=(const Xvfb &) = delete;
  bool running() const { return pid_ > 0; }
  const std::string &display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A test case with an X server of its own: start() runs Xvfb (and fails the
// test when it does not start); the server stops with the test.
class XvfbTest : public VelkorTest {
 protected:
  void start(const std::string &screen = "1280x1024x24",
             const std::vector<std::string> &options = {}, bool resets = false);
  std::unique_ptr<Xvfb> server_;
};

// Runs a program (no shell) with a time limit in seconds; the program is
// killed when it runs longer. status is its exit status, -1 otherwise.
struct ProgramResult {
  int status = -1;
  std::string out;  // standard output
};
ProgramResult run_program(const std::vector<std::string> &argv, double limit = 20.0);

// Runs body in a forked child (standard output captured) while the test goes
// on; the destructor kills a child that is still running.
class Background {
 public:
  explicit Background(const std::function<void()> &body);
  ~Background();
  Background(const Background &) = delete;
  Background &operator=(const Background &) = delete;
  // True once the child has ended.
  bool finished();
  // Waits at most limit seconds for the child's end; a child still running
  // then is killed and reported with exit_status -1.
  ChildResult wait(double limit = 20.0);

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  bool done_ = false;
  std::string path_;
};

// Polls cond until it holds, at most limit seconds.
bool eventually(const std::function<bool()> &cond, double limit = 20.0);

// Top-level windows whose title matches the regular expression (xdotool).
std::vector<std::string> find_windows(const std::string &title_regex);
// The title (WM_NAME) of a window, "" when it has none (xprop).
std::string window_title(const std::string &id);
// Position and size as xwininfo reports them.
struct WindowGeometry {
  int x = -1, y = -1, w = -1, h = -1;
};
WindowGeometry window_geometry(const std::string &id);
// Clicks a mouse button inside a window (xdotool).
bool click(const std::string &id, int button);
// The window manager's close: WM_DELETE_WINDOW in a WM_PROTOCOLS message.
bool wm_close(const std::string &id);
// Destroys a window as another X client does (xdotool windowclose).
bool destroy_window(const std::string &id);
// Whether a window takes that message (lists it in WM_PROTOCOLS); a window
// manager cuts the connection of a client whose window does not.
bool takes_wm_close(const std::string &id);

// A colour table of 256 different entries, packed 0xRRGGBB, entry 0 black,
// so that a colour read back names its entry.
std::vector<int> distinct_colours();

// A window's pixels as xwd dumps them.
class XwdImage {
 public:
  // Reads the window through xwd; ok() is false when that failed.
  explicit XwdImage(const std::string &window_id);
  bool ok() const { return ok_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  // The raw pixel value and its colour as 0xRRGGBB (8 bits per component).
  unsigned long pixel(int x, int y) const;
  int rgb(int x, int y) const;

 private:
  bool ok_ = false;
  int width_ = 0, height_ = 0, depth_ = 0, bpp_ = 0, bytes_per_line_ = 0, byte_order_ = 0;
  int visual_class_ = 0;
  unsigned long masks_[3] = {};
  struct Colour {
    unsigned long pixel;
    int rgb;
  };
  std::vector<Colour> colours_;
  std::string data_;
};

}  // namespace veltest
