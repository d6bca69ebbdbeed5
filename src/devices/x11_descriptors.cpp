// Connections to the display kept off the standard descriptors (see
// devices/x11_descriptors.h).
#include "devices/x11_descriptors.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

X11StandardHold::X11StandardHold() {
  // In ascending order: the lowest free descriptor is then the one to fill.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int got = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (got == fd) {
      held_[fd] = true;
    } else if (got >= 0) {
      close(got);
    }
  }
}

X11StandardHold::~X11StandardHold() {
  for (int fd = 0; fd <= 2; ++fd)
    if (held_[fd]) close(fd);
}

namespace {

// The DISPLAY name last reached; empty while none was.
std::string reached;

// The display that the next open goes to.
std::string display_name() {
  const char *name = XDisplayName(nullptr);
  return name ? name : "";
}

}  // namespace

void x11_display_reached() { reached = display_name(); }

bool x11_retry_open(int attempt) {
  constexpr int kTries = 300;  // of 10 ms each
  if (attempt >= kTries || reached.empty() || reached != display_name()) return false;
  timespec pause{0, 10 * 1000 * 1000};
  nanosleep(&pause, nullptr);
  return true;
}
