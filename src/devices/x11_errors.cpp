// The shared X error handler of the plot windows and the dialogs (see
// devices/x11_errors.h).
#include "devices/x11_errors.h"

namespace {

// Room for at most four claimants; a fifth distinct claimant finds no empty slot and is not added,
// though the handler is still installed.
constexpr int kClaimants = 4;
X11ErrorClaim claimants[kClaimants] = {};
int (*previous)(Display *, XErrorEvent *) = nullptr;
bool installed = false;

// The first claimant that takes the error ends it here; an error no claimant takes goes to the
// previous handler, or is ignored when there was none.
int handle(Display *dpy, XErrorEvent *error) {
  for (X11ErrorClaim claim : claimants)
    if (claim && claim(dpy, error)) return 0;
  return previous ? previous(dpy, error) : 0;
}

}  // namespace

bool x11_resource_error(const XErrorEvent *error) {
  return error->error_code == BadWindow || error->error_code == BadDrawable ||
         error->error_code == BadPixmap;
}

void x11_claim_errors(X11ErrorClaim claim) {
  // Slots fill from the front, so a claimant already present is met before any empty slot and is
  // not added twice.
  for (X11ErrorClaim &c : claimants) {
    if (c == claim) break;
    if (!c) {
      c = claim;
      break;
    }
  }
  if (installed) return;
  installed = true;
  previous = XSetErrorHandler(handle);
}
