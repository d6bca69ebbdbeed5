// The dialogs' display, font and layout metrics, and small helpers that
// build toolkit arguments and compound strings.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/util.h"
#include "devices/x11_descriptors.h"
#include "devices/x11_errors.h"
#include "widgets/wgstate.h"

namespace wg {

XtAppContext app_context = nullptr;
Display *display = nullptr;
char cfont[kFontLen + 1] = "*-Helvetica-Bold-R-Normal--14*1";  // kDefaultFont
XmFontList fontListe = nullptr;
const char *c_font = XmFONTLIST_DEFAULT_TAG;
int nhchar = 1, nwchar = 1, n_left = 1, n_top = 0, n_vspace = 0, n_hspace = 4;

namespace {

constexpr const char *kFontTag = "New_Font";
bool display_tried = false;

// The dialogs' connection is the library's own, and every window, pixmap
// or drawable named on it is one the dialogs made. A missing one was taken
// by another client destroying a dialog's window, which also destroys every
// window inside it: then Xt destroys it once more, requests may still be on
// their way to it or to the widgets inside it, and pixmaps the toolkit made
// for a window that was already gone do not exist. Those errors are the
// dialogs' own; the toolkit goes on and the dialog ends as it would when
// closed.
bool claim_error(Display *dpy, const XErrorEvent *error) {
  return dpy == display && x11_resource_error(error);
}
char loaded_font[kFontLen + 1] = "";  // pattern the font list was made from

// Loads the dialogs' font once per pattern; the server's "fixed" font when
// the pattern names no font. Then measures the metrics, never 0.
void setup_font() {
  if (fontListe && std::strcmp(loaded_font, cfont) == 0) return;
  XFontStruct *font = XLoadQueryFont(display, cfont);
  if (!font) font = XLoadQueryFont(display, "fixed");
  if (fontListe) XmFontListFree(fontListe);
  fontListe = nullptr;
  c_font = XmFONTLIST_DEFAULT_TAG;
  if (font) {
    XmFontListEntry entry = XmFontListEntryCreate(const_cast<char *>(kFontTag), XmFONT_IS_FONT, font);
    fontListe = XmFontListAppendEntry(nullptr, entry);
    XmFontListEntryFree(&entry);
    c_font = kFontTag;
  }
  qqcopy(loaded_font, cfont, kFontLen);

  // The size of the cell of the fixed font when nothing could be loaded.
  int height = 13, width = 60;
  if (fontListe) {
    XmString s = XmStringCreate(const_cast<char *>("XXXXXXXXXX"), const_cast<char *>(c_font));
    height = XmStringHeight(fontListe, s);
    width = XmStringWidth(fontListe, s);
    XmStringFree(s);
  }
  nhchar = std::max(height, 1);
  nwchar = std::max(width / 10, 1);
  n_left = nwchar;
  n_top = nhchar / 2;
  n_vspace = nhchar / 4;
  n_hspace = 4 * nwchar;
}

}  // namespace

void qqdixt(const int *mode, const int *stage) {
  if (*stage == 0) {
    if (*mode == 2) ixwin = 0;
    if (ixwin == 1 && !display_tried) {
      display_tried = true;
      XtToolkitInitialize();
      app_context = XtCreateApplicationContext();
      int argc = 0;
      {
        X11StandardHold hold;
        display = XtOpenDisplay(app_context, nullptr, "velkor", "velkor", nullptr, 0, &argc, nullptr);
      }
      if (display) x11_claim_errors(claim_error);
      if (!display) {
        ixwin = 0;
        if (*mode == 1) {
          std::printf("<<<< Can't open X Window display!\n");
          std::fflush(stdout);
          std::exit(1);
        }
      }
    }
  } else if (ixwin == 1) {
    setup_font();
  }
}

XmString qqdstr(const char *text) {
  return XmStringCreateLtoR(const_cast<char *>(text ? text : ""), const_cast<char *>(c_font));
}

void qqdarg(const char *name, XtArgVal value) {
  if (nargs >= kMaxArgs) return;
  XtSetArg(args[nargs], const_cast<char *>(name), value);
  ++nargs;
}

void qqdfarg() {
  if (fontListe) qqdarg(XmNfontList, reinterpret_cast<XtArgVal>(fontListe));
}

// Toolkit sizes are 16-bit and must not be 0.
XtArgVal qqddim(int v) { return static_cast<XtArgVal>(std::clamp(v, 1, 32767)); }
XtArgVal qqdxy(int v) { return static_cast<XtArgVal>(std::clamp(v, -32768, 32767)); }

}  // namespace wg
