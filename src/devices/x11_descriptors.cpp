// Connections to the display kept off the standard descriptors (see
// devices/x11_descriptors.h).
#include "devices/x11_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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
