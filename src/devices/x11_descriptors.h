// Connections to the display: kept off the standard descriptors, and tried
// again while a server resets.
//
// A program may close its standard input, output or error before it opens a
// window or a dialog. The connection's socket would then take the lowest free
// descriptor, 0, 1 or 2, and whatever is later printed on that stream (the
// library's warnings, the program's own lines, a toolkit's messages) or read
// from it would go into the connection: the server takes the text for
// requests and the program waits for ever for a reply.
#pragma once

// While one exists, every closed standard descriptor is held open on
// /dev/null, so that a connection opened meanwhile takes a higher one; they
// are closed again afterwards, as the program left them.
class X11StandardHold {
 public:
  X11StandardHold();
  ~X11StandardHold();
  X11StandardHold(const X11StandardHold &) = delete;
  X11StandardHold &operator=(const X11StandardHold &) = delete;

 private:
  bool held_[3] = {};
};

// A server without other clients resets when its last client leaves and
// refuses connections for a moment meanwhile. The display check of getdsp
// and metafl("CONS") opens a connection and closes it at once, and can be
// that last client: the check or the window that comes right after would
// find no display. Once a display has been reached, a failed open of the
// same display is therefore tried again for up to three seconds; a display
// never reached fails at once.
//
// Notes that the display named by DISPLAY has just been reached.
void x11_display_reached();
// After failed open number attempt (from 0): waits a moment and returns
// true when the open is worth another try.
bool x11_retry_open(int attempt);

// Opens a connection with open(), off the standard descriptors and with the
// tries above; null when it fails.
template <class Open>
auto x11_open_display(Open open) {
  X11StandardHold hold;
  auto *display = open();
  for (int attempt = 0; !display && x11_retry_open(attempt); ++attempt) display = open();
  if (display) x11_display_reached();
  return display;
}
