// X protocol errors about windows that another X client destroyed under us.
//
// A user may close one of the library's windows with another client (a
// window manager's "destroy", xdotool windowclose). The
// requests still on their way to that window then fail, and Xlib's default
// handler would end the whole program. The plot windows and the dialogs each
// claim the errors about their own windows; every other error goes on to the
// handler that was in place before, so a program's own errors are handled as
// they always were.
#pragma once

#include <X11/Xlib.h>

// Returns true when the error is about a window of the claimant's own (and
// must then not make any Xlib call).
using X11ErrorClaim = bool (*)(Display *dpy, const XErrorEvent *error);

// Adds a claimant (once per claimant); the shared handler is set the first
// time.
void x11_claim_errors(X11ErrorClaim claim);

// True for the errors that name a resource that no longer exists.
bool x11_resource_error(const XErrorEvent *error);
