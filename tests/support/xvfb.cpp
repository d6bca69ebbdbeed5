/*
 * Runs the helper processes that X11 tests need: a private Xvfb server whose display number comes
 * back through a pipe, X tools run with a time limit and their output captured in a temporary
 * file, and a forked background scenario whose output is captured the same way. Each fork is
 * preceded by a stdio flush, and each child is reaped through wait_child or waitpid. The window
 * queries parse what xdotool, xprop and xwininfo print. XwdImage decodes an xwd dump into pixels
 * and colours, and the last three helpers talk to the server directly through Xlib.
 */
#include "support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace veltest {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Waits at most limit seconds for a child; kills it after that. Returns the
// exit status, or -1 when it did not exit normally.
int wait_child(pid_t pid, double limit) {
  const auto start = Clock::now();
  int status = 0;
  // Polls every 5 ms instead of blocking, so the limit can be enforced.
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;
    if (seconds_since(start) > limit) {
      kill(pid, SIGKILL);
      // Reaps the killed child so it leaves no zombie; the result is -1 either way.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string temp_path(const char *what) {
  // mkstemp replaces the six X's with a unique suffix and creates the file, so the name is
  // reserved before a child writes to it. An empty result sends the output to /dev/null in
  // redirect.
  std::string templ = std::string("/tmp/velkor-") + what + "-XXXXXX";
  const int fd = mkstemp(templ.data());
  if (fd < 0) return "";
  close(fd);
  return templ;
}

// Redirects a descriptor to a file (or /dev/null for an empty path).
void redirect(int target, const std::string &path) {
  // There is no O_CREAT, so the file must already exist, as temp_path ensures. If open fails, the
  // descriptor stays as inherited.
  const int fd = open(path.empty() ? "/dev/null" : path.c_str(), O_WRONLY | O_TRUNC);
  if (fd >= 0) {
    dup2(fd, target);
    close(fd);
  }
}

unsigned long big_endian32(const std::string &s, size_t at) {
  // Reads past the end give 0, so a truncated dump yields zero fields instead of reading outside
  // the string.
  if (at + 4 > s.size()) return 0;
  const auto *p = reinterpret_cast<const unsigned char *>(s.data() + at);
  return (static_cast<unsigned long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

int big_endian16(const std::string &s, size_t at) {
  if (at + 2 > s.size()) return 0;
  const auto *p = reinterpret_cast<const unsigned char *>(s.data() + at);
  return (p[0] << 8) | p[1];
}

// Value of one colour component under a mask, scaled to 0..255.
int component(unsigned long pixel, unsigned long mask) {
  // For mask 0xFF00 the loop finds shift 8 and max 0xFF, so pixel 0x12AB34 gives 0xAB = 171. A
  // five-bit mask 0xF800 has max 31, so component 16 becomes 16*255/31 = 131. A zero mask would
  // never end the loop.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long max = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

Xvfb::Xvfb(const std::string &screen, const std::vector<std::string> &options, bool resets) {
  int fds[2];
  if (pipe(fds) != 0) return;
  // Flushing first keeps buffered stdio output from being written once by each process.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The server gets SIGKILL when its parent dies, so a crashed test leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(fds[0]);
    redirect(1, "");
    redirect(2, "");
    // With -displayfd the server picks a free display number and writes it, ended by a newline, to
    // the inherited write end of the pipe.
    std::vector<std::string> argv = {"Xvfb",   "-displayfd", std::to_string(fds[1]),
                                     "-screen", "0",          screen,
                                     "-nolisten", "tcp"};
    if (!resets) argv.push_back("-noreset");
    argv.insert(argv.end(), options.begin(), options.end());
    std::vector<char *> args;
    for (std::string &a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // The parent closes its own write end, so read returns 0 once the server's copy is gone instead
  // of waiting out the 20 seconds.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  pid_ = pid;
  // The server writes its display number once it accepts connections.
  std::string number;
  const auto start = Clock::now();
  // Reads one character at a time in 200 ms polls. For example, "99\n" yields display ":99". A
  // silent server is given up after 20 seconds.
  while (seconds_since(start) < 20.0) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  // An empty number means the server did not start. It is killed and reaped and pid_ is reset, so
  // running() is false and the destructor does nothing.
  if (number.empty()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return;
  }
  display_ = ":" + number;
  // Points this process, and every X tool started later through run_program, at the new server.
  setenv("DISPLAY", display_.c_str(), 1);
}

Xvfb::~Xvfb() {
  if (pid_ <= 0) return;
  // Sends SIGTERM first; wait_child escalates to SIGKILL after 10 seconds.
  kill(pid_, SIGTERM);
  if (wait_child(pid_, 10.0) < 0) kill(pid_, SIGKILL);
}

void XvfbTest::start(const std::string &screen, const std::vector<std::string> &options, bool resets) {
  server_ = std::make_unique<Xvfb>(screen, options, resets);
  ASSERT_TRUE(server_->running()) << "Xvfb did not start";
}

ProgramResult run_program(const std::vector<std::string> &argv, double limit) {
  ProgramResult result;
  // Without a temporary file, out is empty, the child's output goes to /dev/null and result.out
  // stays empty.
  const std::string out = temp_path("prog");
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    redirect(1, out);
    redirect(2, "");
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // A failed fork leaves status at -1; a failed exec shows up as status 127.
  if (pid > 0) result.status = wait_child(pid, limit);
  result.out = read_file(out);
  unlink(out.c_str());
  return result;
}

Background::Background(const std::function<void()> &body) {
  path_ = temp_path("bg");
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    redirect(1, path_);
    body();
    // _exit does not flush stdio, so the body's buffered output is written to the file first.
    std::fflush(nullptr);
    _exit(0);
  }
  pid_ = pid;
  // A failed fork counts as already finished, so neither the destructor nor wait touches pid -1.
  if (pid < 0) done_ = true;
}

Background::~Background() {
  if (!done_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (!path_.empty()) unlink(path_.c_str());
}

bool Background::finished() {
  if (done_) return true;
  int status = 0;
  // Non-blocking: returns at once while the child runs and keeps the exit status for wait.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    done_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return done_;
}

ChildResult Background::wait(double limit) {
  if (!done_) {
    // A child killed at the limit reports -1; its file still holds what it wrote before then.
    status_ = wait_child(pid_, limit);
    done_ = true;
  }
  ChildResult r;
  r.exit_status = status_;
  r.output = read_file(path_);
  return r;
}

bool eventually(const std::function<bool()> &cond, double limit) {
  const auto start = Clock::now();
  for (;;) {
    // The condition is tested before the time check, so it is evaluated once more after the limit
    // has passed.
    if (cond()) return true;
    if (seconds_since(start) > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::vector<std::string> find_windows(const std::string &title_regex) {
  std::vector<std::string> ids;
  std::istringstream lines(run_program({"xdotool", "search", "--name", title_regex}).out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) ids.push_back(line);
  return ids;
}

std::string window_title(const std::string &id) {
  const std::string out = run_program({"xprop", "-id", id, "WM_NAME"}).out;
  // xprop prints, for example, WM_NAME(STRING) = "Plot". The title is the text between the first
  // and last quote, here Plot; one quote or none gives "".
  const size_t first = out.find('"'), last = out.rfind('"');
  if (first == std::string::npos || last == first) return "";
  return out.substr(first + 1, last - first - 1);
}

WindowGeometry window_geometry(const std::string &id) {
  WindowGeometry g;
  std::istringstream lines(run_program({"xwininfo", "-id", id}).out);
  for (std::string line; std::getline(lines, line);) {
    // xwininfo lines read like "  Width: 640". atoi takes the number after the colon, and a field
    // whose line is absent stays -1.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    const int value = std::atoi(line.c_str() + colon + 1);
    if (key.find("Absolute upper-left X") != std::string::npos) g.x = value;
    if (key.find("Absolute upper-left Y") != std::string::npos) g.y = value;
    if (key.find("Width") != std::string::npos) g.w = value;
    if (key.find("Height") != std::string::npos) g.h = value;
  }
  return g;
}

bool click(const std::string &id, int button) {
  // The pointer moves to (5, 5) inside the window so the click lands there; success means xdotool
  // exited with 0.
  return run_program({"xdotool", "mousemove", "--window", id, "5", "5", "click",
                      std::to_string(button)})
             .status == 0;
}

std::vector<int> distinct_colours() {
  std::vector<int> rgb(256, 0);
  // The red byte equals the index, so the entries differ: entry 1 is 0x01FE07, entry 2 is
  // 0x02FD0E, and entry 0 stays black.
  for (int i = 1; i < 256; ++i) rgb[i] = (i << 16) | ((255 - i) << 8) | ((i * 7) & 255);
  return rgb;
}

XwdImage::XwdImage(const std::string &window_id) {
  const ProgramResult r = run_program({"xwd", "-id", window_id, "-silent"});
  // A dump under 100 bytes cannot hold the header words read below; ok_ stays false.
  if (r.status != 0 || r.out.size() < 100) return;
  const std::string &s = r.out;
  // The header is a run of 32-bit big-endian words, and field(i) reads word i.
  auto field = [&](int i) { return big_endian32(s, 4 * static_cast<size_t>(i)); };
  const unsigned long header_size = field(0);
  depth_ = static_cast<int>(field(3));
  width_ = static_cast<int>(field(4));
  height_ = static_cast<int>(field(5));
  byte_order_ = static_cast<int>(field(7));
  bpp_ = static_cast<int>(field(11));
  bytes_per_line_ = static_cast<int>(field(12));
  visual_class_ = static_cast<int>(field(13));
  masks_[0] = field(14);
  masks_[1] = field(15);
  masks_[2] = field(16);
  const unsigned long ncolours = field(19);
  // The colour table follows the header at 12 bytes per entry: a 32-bit pixel, then 16-bit red,
  // green and blue, of which only the high byte is kept.
  size_t at = header_size;
  for (unsigned long i = 0; i < ncolours; ++i, at += 12) {
    const int red = big_endian16(s, at + 4) >> 8, green = big_endian16(s, at + 6) >> 8,
              blue = big_endian16(s, at + 8) >> 8;
    colours_.push_back(Colour{big_endian32(s, at), (red << 16) | (green << 8) | blue});
  }
  // std::min keeps substr from throwing when the table runs past the end.
  data_ = s.substr(std::min(at, s.size()));
  ok_ = width_ > 0 && height_ > 0 && (bpp_ == 8 || bpp_ == 16 || bpp_ == 32) &&
        data_.size() >= static_cast<size_t>(bytes_per_line_) * height_;
}

unsigned long XwdImage::pixel(int x, int y) const {
  // Outside the image, or after a failed dump, the result is 0, which is also a valid pixel value.
  if (!ok_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto *p = reinterpret_cast<const unsigned char *>(data_.data()) +
                  static_cast<size_t>(y) * bytes_per_line_ + static_cast<size_t>(x) * (bpp_ / 8);
  unsigned long v = 0;
  const int n = bpp_ / 8;
  // With byte_order_ 0 and 32 bits, the bytes 34 12 AB 00 are read from last to first and give
  // 0xAB1234.
  for (int i = 0; i < n; ++i) {
    const int b = byte_order_ == 0 ? n - 1 - i : i;  // 0 = least significant byte first
    v = (v << 8) | p[b];
  }
  return v;
}

int XwdImage::rgb(int x, int y) const {
  // True- and DirectColor pixels hold their colour in the masked bits; other visuals are looked up
  // in the dumped table, and -1 means the pixel is not in it.
  const unsigned long v = pixel(x, y);
  if (visual_class_ == 4 || visual_class_ == 5)  // TrueColor, DirectColor
    return (component(v, masks_[0]) << 16) | (component(v, masks_[1]) << 8) |
           component(v, masks_[2]);
  for (const Colour &c : colours_)
    if (c.pixel == v) return c.rgb;
  return -1;
}

bool wm_close(const std::string &id) {
  Display *d = XOpenDisplay(nullptr);
  if (!d) return false;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  // std::stoul reads the decimal id that find_windows returns and throws on anything else.
  ev.xclient.window = std::stoul(id);
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, the event goes to the client that created the window. XCloseDisplay
  // flushes the request.
  const Status ok = XSendEvent(d, ev.xclient.window, False, NoEventMask, &ev);
  XCloseDisplay(d);
  return ok != 0;
}

bool destroy_window(const std::string &id) {
  Display *d = XOpenDisplay(nullptr);
  if (!d) return false;
  XDestroyWindow(d, std::stoul(id));
  // XSync waits until the server has processed the destroy. The result is true whenever the
  // display opened.
  XSync(d, False);
  XCloseDisplay(d);
  return true;
}

bool takes_wm_close(const std::string &id) {
  Display *d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Atom close = XInternAtom(d, "WM_DELETE_WINDOW", False);
  Atom *list = nullptr;
  int n = 0;
  bool found = false;
  // XGetWMProtocols allocates the list, which is freed with XFree. A window without WM_PROTOCOLS
  // gives false.
  if (XGetWMProtocols(d, std::stoul(id), &list, &n)) {
    for (int i = 0; i < n; ++i) found = found || list[i] == close;
    XFree(list);
  }
  XCloseDisplay(d);
  return found;
}

}  // namespace veltest
