// X11 image access for the pixel routines, and the "!Bitmap" raster file of a
// window: written from the drawable, read back onto it.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "devices/x11.h"
#include "devices/x11_state.h"

namespace {

X11Driver &d = g_x11;

int trapped_error = 0;

int record_error(Display *, XErrorEvent *) {
  trapped_error = 1;
  return 0;
}

void flush_lines() {
  int zero = 0, op = 999;
  qqwdrw(&zero, &zero, &op);
}

// Image of the whole current drawable, or null after the message.
XImage *take_image() {
  XImage *img;
  {
    X11ErrorTrap trap(d.idspid);
    img = XGetImage(d.idspid, d.ipixid, 0, 0, d.nwwind, d.nhwind, AllPlanes, ZPixmap);
    if (trap.failed() && img) {
      XDestroyImage(img);
      img = nullptr;
    }
  }
  if (!img) std::fputs("<<<< Error in GetImage!\n", stdout);
  return img;
}

// Puts an image into the drawable at 0, 0, at most the drawable's size.
bool put_image(XImage *img) {
  X11ErrorTrap trap(d.idspid);
  XPutImage(d.idspid, d.ipixid, d.igraid, img, 0, 0, 0, 0,
            std::min(img->width, d.nwwind), std::min(img->height, d.nhwind));
  return !trap.failed();
}

bool inside(const XImage *img, int x, int y) {
  return x >= 0 && y >= 0 && x < img->width && y < img->height;
}

struct FileCloser {
  void operator()(FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

constexpr int kHeaderLen = 80;
constexpr int kIdLen = 20;
constexpr char kId[] = "!Bitmap VELKOR X11  ";

// The nine numbers of a raster file header.
struct RasterHeader {
  long width, height, depth, bytes_per_line, bits_per_pixel, bitmap_pad, xoffset, mode;
  unsigned long pixel0;
};

// Builds the 80-byte header: the id, the nine numbers in five columns each,
// blanks to the end. False when the numbers do not fit.
bool format_header(const RasterHeader &h, char out[kHeaderLen]) {
  char text[kHeaderLen - kIdLen + 32];
  const int n = std::snprintf(text, sizeof text, "%5ld %5ld %5ld %5ld %5ld %5ld %5ld %5ld %5lu",
                              h.width, h.height, h.depth, h.bytes_per_line, h.bits_per_pixel,
                              h.bitmap_pad, h.xoffset, h.mode, h.pixel0);
  if (n < 0 || n > kHeaderLen - kIdLen) return false;
  std::memset(out, ' ', kHeaderLen);
  std::memcpy(out, kId, kIdLen);
  std::memcpy(out + kIdLen, text, static_cast<size_t>(n));
  return true;
}

// Parses the nine numbers of the 60 bytes after the id.
bool parse_header(const char *bytes, RasterHeader &h) {
  char text[kHeaderLen - kIdLen + 1];
  std::memcpy(text, bytes + kIdLen, kHeaderLen - kIdLen);
  text[kHeaderLen - kIdLen] = '\0';
  long v[8];
  const char *p = text;
  for (long &value : v) {
    char *end;
    value = std::strtol(p, &end, 10);
    if (end == p) return false;
    p = end;
  }
  char *end;
  const unsigned long pixel0 = std::strtoul(p, &end, 10);
  if (end == p) return false;
  h = RasterHeader{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], pixel0};
  return true;
}

// Bits per pixel that the server uses for images of a depth (0 if none).
int server_bits_per_pixel(int depth) {
  int count = 0;
  XPixmapFormatValues *formats = XListPixmapFormats(d.idspid, &count);
  int bpp = 0;
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == depth) bpp = formats[i].bits_per_pixel;
  if (formats) XFree(formats);
  return bpp;
}

// A header that this screen can take: positive sizes within the X limits,
// the screen's depth and pixel size, rows long enough for the pixels.
bool header_fits_screen(const RasterHeader &h) {
  if (!(h.width >= 1 && h.width <= 32767 && h.height >= 1 && h.height <= 32767)) return false;
  if (h.depth != d.ndepth || h.bits_per_pixel != server_bits_per_pixel(d.ndepth)) return false;
  if (!(h.bitmap_pad == 8 || h.bitmap_pad == 16 || h.bitmap_pad == 32)) return false;
  if (!(h.xoffset >= 0 && h.xoffset < 32768)) return false;
  const long long row_bits = (static_cast<long long>(h.xoffset) + h.width) * h.bits_per_pixel;
  return h.bytes_per_line >= (row_bits + 7) / 8 && h.bytes_per_line <= (1L << 24);
}

void write_file(const char *name, int *status) {
  File f(std::fopen(name, "wb"));
  if (!f) {
    *status = 1;
    return;
  }
  flush_lines();
  XImage *img = take_image();
  if (!img) {
    *status = 2;
    return;
  }
  const RasterHeader h{img->width,          img->height,     img->depth,
                       img->bytes_per_line, img->bits_per_pixel, img->bitmap_pad,
                       img->xoffset,        d.iclrmd,        d.ipixls[0]};
  char header[kHeaderLen];
  bool ok = format_header(h, header);
  *status = ok ? 0 : 2;
  if (ok) {
    const size_t data = static_cast<size_t>(img->bytes_per_line) * img->height;
    ok = std::fwrite(header, 1, kHeaderLen, f.get()) == kHeaderLen &&
         std::fwrite(img->data, 1, data, f.get()) == data;
    if (std::fclose(f.release()) != 0) ok = false;
    if (!ok) *status = 1;
  }
  XDestroyImage(img);
}

void read_file(const char *name, int *status) {
  File f(std::fopen(name, "rb"));
  if (!f) {
    *status = 1;
    return;
  }
  *status = 3;
  char header[kHeaderLen];
  if (std::fread(header, 1, kIdLen, f.get()) != kIdLen) return;
  if (std::memcmp(header, "!Bitmap", 7) != 0) return;
  if (std::fread(header + kIdLen, 1, kHeaderLen - kIdLen, f.get()) != kHeaderLen - kIdLen) return;
  RasterHeader h;
  if (!parse_header(header, h) || !header_fits_screen(h)) return;

  // The file must hold every row.
  const long long size = static_cast<long long>(h.bytes_per_line) * h.height;
  struct stat st;
  if (fstat(fileno(f.get()), &st) != 0 || st.st_size - kHeaderLen < size) return;

  // Xlib frees the image data with free().
  char *data = static_cast<char *>(std::malloc(static_cast<size_t>(size)));
  if (!data) {
    *status = 2;
    return;
  }
  if (std::fread(data, 1, static_cast<size_t>(size), f.get()) != static_cast<size_t>(size)) {
    std::free(data);
    return;
  }
  XImage *img = XCreateImage(d.idspid, d.visual, static_cast<unsigned>(h.depth), ZPixmap,
                             static_cast<int>(h.xoffset), data, static_cast<unsigned>(h.width),
                             static_cast<unsigned>(h.height), static_cast<int>(h.bitmap_pad),
                             static_cast<int>(h.bytes_per_line));
  if (!img) {
    std::free(data);
    return;
  }
  // One-byte pixels written with another pixel for cell 0 are shifted by
  // the difference.
  if (h.bits_per_pixel == 8 && h.pixel0 != d.ipixls[0]) {
    const unsigned char shift = static_cast<unsigned char>((d.ipixls[0] - h.pixel0) & 255);
    for (long row = 0; row < h.height; ++row) {
      unsigned char *p = reinterpret_cast<unsigned char *>(data) + row * h.bytes_per_line;
      for (long i = 0; i < h.width; ++i) p[i] = static_cast<unsigned char>(p[i] + shift);
    }
  }
  const bool ok = put_image(img);
  XDestroyImage(img);
  *status = ok ? 0 : 3;
  if (ok) qqwsbf();
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display *dpy) : dpy_(dpy) {
  XSync(dpy_, False);
  trapped_error = 0;
  previous_ = XSetErrorHandler(record_error);
}

X11ErrorTrap::~X11ErrorTrap() {
  XSync(dpy_, False);
  XSetErrorHandler(previous_);
}

bool X11ErrorTrap::failed() {
  XSync(dpy_, False);
  return trapped_error != 0;
}

void qqwimg(int *op, int *status) {
  *status = 1;
  if (!d.idspid || d.iwin < 0) return;
  flush_lines();
  if (*op == 0) {
    if (d.image) XDestroyImage(d.image);
    d.image = take_image();
    if (d.image) *status = 0;
    return;
  }
  if (!d.image) return;
  const bool ok = put_image(d.image);
  XDestroyImage(d.image);
  d.image = nullptr;
  *status = ok ? 0 : 1;
  qqwsbf();
}

void qqwwpx(int *x, int *y, int *n) {
  if (!d.image || !inside(d.image, *x, *y)) return;
  XPutPixel(d.image, *x, *y, x11_image_pixel(*n));
}

void qqwrow(const unsigned char *bytes, int *x, int *y, int *n) {
  if (!d.image || *y < 0 || *y >= d.image->height) return;
  // Columns x .. x + n - 1 that lie inside the image.
  const long first = std::max(0L, static_cast<long>(*x));
  const long last = std::min(static_cast<long>(d.image->width), static_cast<long>(*x) + *n);
  for (long col = first; col < last; ++col)
    XPutPixel(d.image, static_cast<int>(col), *y, x11_image_pixel(bytes[col - *x]));
}

void qqwrpx(int *x, int *y, int *n) {
  *n = 0;
  if (!d.image || !inside(d.image, *x, *y)) return;
  const X11PixelColours colours;
  *n = colours.colour(XGetPixel(d.image, *x, *y));
}

void qqwrdr(unsigned char *bytes, int *x, int *y, int *w, int *h) {
  if (*w <= 0 || *h <= 0) return;
  const size_t width = static_cast<size_t>(*w);
  const X11PixelColours colours;
  for (int j = 0; j < *h; ++j) {
    unsigned char *row = bytes + static_cast<size_t>(j) * width;
    for (int i = 0; i < *w; ++i) {
      const long px = static_cast<long>(*x) + i, py = static_cast<long>(*y) + j;
      row[i] = 0;
      if (d.image && px >= 0 && py >= 0 && px < d.image->width && py < d.image->height)
        row[i] = static_cast<unsigned char>(
            colours.colour(XGetPixel(d.image, static_cast<int>(px), static_cast<int>(py))));
    }
  }
}

void qqwfil(const char *name, int *op, int *status) {
  *status = 1;
  if (!d.idspid || d.iwin < 0 || !name) return;
  if (*op == 0)
    write_file(name, status);
  else
    read_file(name, status);
}
