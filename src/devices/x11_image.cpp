// X11 image access for the pixel routines, and the "!Bitmap" raster file of a
// window: written from the drawable, read back onto it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/files.h"
#include "devices/image_file.h"
#include "devices/image_reader.h"
#include "devices/x11.h"
#include "devices/x11_state.h"

namespace {

X11Driver &d = g_x11;

// Set only by record_error while an X11ErrorTrap is in place; each new trap clears it.
int trapped_error = 0;

int record_error(Display *, XErrorEvent *) {
  trapped_error = 1;
  return 0;
}

// Op 999 makes qqwdrw draw the points still held in the line buffer, so an image taken next
// contains every stroke drawn so far.
void flush_lines() {
  int zero = 0, op = 999;
  qqwdrw(&zero, &zero, &op);
}

// Image of the whole current drawable, or null after the message.
XImage *take_image() {
  XImage *img;
  {
    // The trap's block ends before the message, so its destructor has synced and restored the
    // previous handler first.
    X11ErrorTrap trap(d.idspid);
    img = XGetImage(d.idspid, d.ipixid, 0, 0, d.nwwind, d.nhwind, AllPlanes, ZPixmap);
    // XGetImage can still hand back an image when the trap recorded an error; that image is
    // dropped and the call counts as failed.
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
  // Clipped to the drawable: for example, an 800 x 600 image on a 640 x 480 window puts only its
  // top-left 640 x 480 pixels.
  XPutImage(d.idspid, d.ipixid, d.igraid, img, 0, 0, 0, 0,
            std::min(img->width, d.nwwind), std::min(img->height, d.nhwind));
  return !trap.failed();
}

bool inside(const XImage *img, int x, int y) {
  return x >= 0 && y >= 0 && x < img->width && y < img->height;
}

constexpr char kX11Id[] = "!Bitmap VELKOR X11  ";

// Bits per pixel that the server uses for images of a depth (0 if none).
int server_bits_per_pixel(int depth) {
  int count = 0;
  // Goes through every format, so the last one listed with this depth decides.
  XPixmapFormatValues *formats = XListPixmapFormats(d.idspid, &count);
  int bpp = 0;
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == depth) bpp = formats[i].bits_per_pixel;
  if (formats) XFree(formats);
  return bpp;
}

// A header that this screen can take: sizes within the X limits, the
// screen's depth and pixel size, and data that the file holds.
bool header_fits_screen(const BitmapHeader &h, const ImageReader &in) {
  if (h.width > 32767 || h.height > 32767 || h.x_offset > 32767) return false;
  // A file written on a screen of another depth or pixel size is refused (read status 3).
  if (h.depth != d.ndepth || h.bits_per_pixel != server_bits_per_pixel(d.ndepth)) return false;
  if (h.bytes_per_row > (1 << 24)) return false;
  return bitmap_layout_ok(h, in.left());
}

// Status 1 when the file cannot be created or the write fails, 2 when no image or header can be
// made, 0 on success.
void write_file(const char *name, int *status) {
  // A new file only: the version rule has chosen a name that is free.
  FILE *f = create_new_file(name, true);
  if (!f) {
    *status = 1;
    return;
  }
  flush_lines();
  XImage *img = take_image();
  BitmapHeader h;
  char header[kBitmapHeaderLen];
  if (img) {
    h.width = img->width;
    h.height = img->height;
    h.depth = img->depth;
    h.bytes_per_row = img->bytes_per_line;
    h.bits_per_pixel = img->bits_per_pixel;
    h.row_pad = img->bitmap_pad;
    h.x_offset = img->xoffset;
    h.color_mode = d.iclrmd;
    h.pixel0 = static_cast<int64_t>(d.ipixls[0]);
  }
  // The header keeps pixel0 as a signed 64-bit value, so a larger cell-0 pixel cannot be written.
  if (!img || d.ipixls[0] > INT64_MAX || !bitmap_format_header(kX11Id, h, header)) {
    std::fclose(f);
    if (img) XDestroyImage(img);
    *status = 2;
    return;
  }
  // Row padding is written as well: bytes_per_line already includes it.
  const size_t data = static_cast<size_t>(img->bytes_per_line) * static_cast<size_t>(img->height);
  *status = bitmap_write(f, header, img->data, data) ? 0 : 1;
  XDestroyImage(img);
}

// Status 1 when the file cannot be opened, 2 when memory runs out, 3 for an unfit header, a short
// read or a failed create or put, 0 on success.
void read_file(const char *name, int *status) {
  ImageReader in;
  if (!in.open(name)) {
    *status = 1;
    return;
  }
  *status = 3;
  BitmapHeader h;
  if (!bitmap_read_header(in, h) || !header_fits_screen(h, in)) return;

  // Xlib frees the image data with free().
  const size_t size = static_cast<size_t>(h.bytes_per_row) * static_cast<size_t>(h.height);
  char *data = static_cast<char *>(std::malloc(size));
  if (!data) {
    *status = 2;
    return;
  }
  if (!in.read(data, size)) {
    std::free(data);
    return;
  }
  // Once created, img owns data and XDestroyImage frees it; before that, each failure path frees
  // data itself.
  XImage *img = XCreateImage(d.idspid, d.visual, static_cast<unsigned>(h.depth), ZPixmap,
                             h.x_offset, data, static_cast<unsigned>(h.width),
                             static_cast<unsigned>(h.height), h.row_pad, h.bytes_per_row);
  if (!img) {
    std::free(data);
    return;
  }
  // One-byte pixels written with another pixel for cell 0 are shifted by
  // the difference.
  const unsigned long file_pixel0 = static_cast<unsigned long>(h.pixel0);
  if (h.bits_per_pixel == 8 && file_pixel0 != d.ipixls[0]) {
    // The shift wraps modulo 256: file pixel0 250 and screen pixel0 2 give (2 - 250) & 255 = 8, so
    // byte 250 becomes 2. Only the first width bytes of each row are shifted, never the padding.
    const unsigned char shift = static_cast<unsigned char>((d.ipixls[0] - file_pixel0) & 255);
    for (int row = 0; row < h.height; ++row) {
      unsigned char *p =
          reinterpret_cast<unsigned char *>(data) + static_cast<size_t>(row) * h.bytes_per_row;
      for (int i = 0; i < h.width; ++i) p[i] = static_cast<unsigned char>(p[i] + shift);
    }
  }
  const bool ok = put_image(img);
  XDestroyImage(img);
  *status = ok ? 0 : 3;
  if (ok) qqwsbf();
}

}  // namespace

// Syncing first lets errors of earlier requests reach the previous handler rather than this trap.
X11ErrorTrap::X11ErrorTrap(Display *dpy) : dpy_(dpy) {
  XSync(dpy_, False);
  trapped_error = 0;
  previous_ = XSetErrorHandler(record_error);
}

// The sync makes errors of the trapped requests arrive while record_error is still installed.
X11ErrorTrap::~X11ErrorTrap() {
  XSync(dpy_, False);
  XSetErrorHandler(previous_);
}

// Syncs so that errors of every request sent so far are counted.
bool X11ErrorTrap::failed() {
  XSync(dpy_, False);
  return trapped_error != 0;
}

void *qqwximg() { return g_x11.image; }

void qqwisz(int *w, int *h) {
  if (g_x11.image) {
    *w = g_x11.image->width;
    *h = g_x11.image->height;
  } else {
    *w = g_x11.nwwind;
    *h = g_x11.nhwind;
  }
}

void qqwimg(int *op, int *status) {
  *status = 1;
  // Status stays 1 with no connection, no current window, or nothing to give back.
  if (!d.idspid || d.iwin < 0) return;
  flush_lines();
  // Op 0 takes a fresh image and frees any earlier one; any other op puts the image back and frees
  // it even when the put fails.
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
  // Writes without an image or outside it are dropped.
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
  // bytes holds h rows of w bytes each; pixels outside the image read as 0, and one colour table
  // serves every pixel.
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
  // Op 0 writes the file, any other op reads it.
  if (*op == 0)
    write_file(name, status);
  else
    read_file(name, status);
}
