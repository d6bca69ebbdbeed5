// Loading the window module, and the X11 device entries of the device table
// as libvelf90 holds them: each calls the module's entry.
#include "xmodule/loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "devices/devtable.h"

namespace {

void *const *entries = nullptr;  // the module's table, once loaded
bool tried = false;              // loading is tried once per process

// The module's path: the folder of the library this code was loaded from.
std::string module_path() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void *>(&qqxent), &info) == 0 || !info.dli_fname) return "";
  const std::string self = info.dli_fname;
  const size_t slash = self.rfind('/');
  if (slash == std::string::npos) return "";
  return self.substr(0, slash + 1) + kXmoduleName;
}

void load() {
  tried = true;
  const std::string path = module_path();
  std::string reason = "the library's own folder is unknown";
  if (!path.empty()) {
    if (void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      using Init = void *const *(*)(void *const *, int, int *);
      const auto init = reinterpret_cast<Init>(dlsym(handle, "velkor_x11_module"));
      int host_count = 0, count = 0;
      void *const *host = qqxhost(&host_count);
      void *const *table = init ? init(host, host_count, &count) : nullptr;
      if (table && count == qqxcount()) {
        entries = table;
        return;
      }
      reason = "it does not belong to this library";
      dlclose(handle);
    } else {
      const char *error = dlerror();
      reason = error ? error : "unknown error";
    }
  }
  std::printf(" <<<< Warning: the window module %s cannot be loaded (%s);\n"
              " <<<< windows and dialogs are not available.\n",
              path.empty() ? kXmoduleName : path.c_str(), reason.c_str());
  std::fflush(stdout);
}

const DeviceEntries *device() { return qqxdev(); }

// Without the module the window cannot be opened, as without a display.
void x11_open(int code) {
  if (const DeviceEntries *d = device(); d && d->open) {
    d->open(code);
    return;
  }
  std::fputs(" <<<< X-Window display cannot be opened!\n", stdout);
  std::fputs("        **** STOP in VELINI ****\n", stdout);
  std::fflush(stdout);
  std::exit(1);
}

// velfin counts a device without a close entry as one that wrote a file.
int x11_close(int code) {
  const DeviceEntries *d = device();
  if (!d) return 0;
  return d->close ? d->close(code) : 1;
}

void x11_finish(int code) {
  if (const DeviceEntries *d = device(); d && d->finish) d->finish(code);
}

void x11_point(double x, double y, int cmd) {
  if (const DeviceEntries *d = device(); d && d->point) d->point(x, y, cmd);
}

void x11_fill(int x1, int y1, int x2, int y2, int colour) {
  if (const DeviceEntries *d = device(); d && d->fill_box) d->fill_box(x1, y1, x2, y2, colour);
}

void x11_colour(int n, bool changed) {
  if (const DeviceEntries *d = device(); d && d->colour) d->colour(n, changed);
}

void x11_erase() {
  if (const DeviceEntries *d = device(); d && d->erase) d->erase();
}

void x11_flush() {
  if (const DeviceEntries *d = device(); d && d->flush) d->flush();
}

int x11_new_page() {
  const DeviceEntries *d = device();
  return d && d->new_page ? d->new_page() : 0;
}

void x11_load_table() {
  if (const DeviceEntries *d = device(); d && d->load_table) d->load_table();
}

void x11_line_attr(LineAttr what, double value) {
  if (const DeviceEntries *d = device(); d && d->line_attr) d->line_attr(what, value);
}

void x11_text_char(int ch, double x, double y, long long angle) {
  if (const DeviceEntries *d = device(); d && d->text_char) d->text_char(ch, x, y, angle);
}

void x11_font(const char *name, int height) {
  if (const DeviceEntries *d = device(); d && d->font) d->font(name, height);
}

void x11_polygon(const float *x, const float *y, int n) {
  if (const DeviceEntries *d = device(); d && d->fill_polygon) d->fill_polygon(x, y, n);
}

// Pixel access and raster files of the window: the module's, entry by entry.
const PixelAccess *pixels() {
  const DeviceEntries *d = device();
  return d ? d->pixels : nullptr;
}

void x11_size(int &w, int &h) {
  w = h = 0;
  if (const PixelAccess *p = pixels(); p && p->size) p->size(w, h);
}

bool x11_take() {
  const PixelAccess *p = pixels();
  return p && (!p->take || p->take());
}

void x11_give_back() {
  if (const PixelAccess *p = pixels(); p && p->give_back) p->give_back();
}

void x11_write_pixel(int x, int y, int c) {
  if (const PixelAccess *p = pixels(); p && p->write_pixel) p->write_pixel(x, y, c);
}

void x11_write_row(const unsigned char *bytes, int x, int y, int n) {
  if (const PixelAccess *p = pixels(); p && p->write_row) p->write_row(bytes, x, y, n);
}

void x11_read_pixel(int x, int y, int *c) {
  if (const PixelAccess *p = pixels(); p && p->read_pixel) p->read_pixel(x, y, c);
}

void x11_read_rect(unsigned char *bytes, int x, int y, int w, int h) {
  if (const PixelAccess *p = pixels(); p && p->read_rect) p->read_rect(bytes, x, y, w, h);
}

int x11_raster_file(const char *name, int op) {
  const PixelAccess *p = pixels();
  return p && p->raster_file ? p->raster_file(name, op) : 1;
}

constexpr PixelAccess kX11Pixels = {x11_size,        x11_take,      x11_give_back,
                                    x11_write_pixel, x11_write_row, x11_read_pixel,
                                    x11_read_rect,   x11_raster_file};

}  // namespace

void *qqxent(int i) {
  if (!tried) load();
  return entries && i >= 0 && i < qqxcount() ? entries[i] : nullptr;
}

// Named in the device table (devices/devtable.cpp). Every entry the module's
// device has is set here and passes on to the module's; the entries whose
// absence makes the library fall back to its own way (sector, the draw runs,
// font copies) stay null, as they are in the module.
extern const DeviceEntries kX11Device = {
    "X11",      x11_open,     x11_close,      x11_finish,    x11_point,     x11_fill,
    x11_colour, x11_erase,    x11_flush,      x11_new_page,  x11_load_table, x11_line_attr,
    x11_text_char, x11_font,  x11_polygon,    nullptr,       &kX11Pixels,
};
