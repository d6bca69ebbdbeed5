// Connections to the display kept off the standard descriptors.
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
