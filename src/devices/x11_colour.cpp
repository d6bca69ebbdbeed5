// X11 colour cells: obtaining them for the screen's visual, loading the colour
// table into them, and mapping colour indexes to pixels and back.
#include <algorithm>
#include <iterator>

#include "core/util.h"
#include "devices/colour.h"
#include "devices/x11.h"
#include "devices/x11_state.h"

namespace {

X11Driver &d = g_x11;

// A colour index reduced to 0..255.
int byte_index(int n) { return n & 255; }

bool small_or_vga() { return d.nclrtb == kVltSmal || d.nclrtb == kVltVga; }

// Cell of colour n on a 4-bit screen without colour control: 16 cells spread
// over the 256 entries.
int depth4_cell(int n) {
  if (n == 0) return 0;
  if (n == 255) return 15;
  return static_cast<int>((n - 1) * 13 / 253.0 + 1.5);
}

// Table entry that cell i of a 4-bit screen without colour control shows.
int depth4_entry(int i) {
  if (i == 0) return 0;
  if (i == 15) return 255;
  return static_cast<int>((i - 1) * 253 / 13.0 + 1.5);
}

// Table entry that cell i receives when the table is loaded.
int cell_entry(int i) {
  if (d.ifc == 256 || small_or_vga()) return i;
  if (d.ndepth == 4) return d.iclrmd == 0 ? depth4_entry(i) : i;
  if (d.iclrmd == 0) return i == 0 ? 0 : std::min(2 * i - 1, 255);
  return i;
}

// Cell that draws colour n (cells are known to exist).
int drawing_cell(int n) {
  if (d.nclrtb == kVltSmal) return n == 0 ? 0 : (n % 8 == 0 ? 8 : n % 8);
  if (d.nclrtb == kVltVga) return n % 16;
  // With 256 cells each cell holds its own entry.
  if (d.ifc == 256) return n;
  if (d.ndepth == 8) {
    if (d.iclrmd == 0) return (n + 1) / 2;
    return d.iclrmd == 1 ? n : n % 128;
  }
  if (d.ndepth == 4) return d.iclrmd == 0 ? depth4_cell(n) : n % 16;
  return d.ifc > 0 ? n % d.ifc : 0;
}

}  // namespace

void x11_colour_setup() {
  const int cls = d.visual->c_class;
  d.iclrop = 0;
  if (cls == TrueColor) {
    d.imapid = XDefaultColormapOfScreen(d.iscrid);
    d.ifc = 256;
    d.iclrop = 3;
    std::fill(std::begin(d.allocated), std::end(d.allocated), -1);
    d.known_pixels.clear();
    return;
  }
  if (cls != PseudoColor && cls != DirectColor) return;
  const Window root = XRootWindowOfScreen(d.iscrid);
  if (d.ndepth == 4 || d.iclrmd == 1) {
    d.imapid = XCreateColormap(d.idspid, root, d.visual, AllocNone);
    d.ifc = d.ndepth == 8 ? 256 : 16;
    d.iclrop = 2;
  } else if (d.ndepth == 8) {
    d.imapid = XDefaultColormapOfScreen(d.iscrid);
    d.ifc = 129;
    d.iclrop = 1;
  } else {
    return;
  }
  unsigned long pixels[256];
  if (!XAllocColorCells(d.idspid, d.imapid, False, nullptr, 0, pixels, d.ifc)) {
    if (d.iclrop == 1) {
      d.imapid = XCreateColormap(d.idspid, root, d.visual, AllocNone);
      d.iclrop = XAllocColorCells(d.idspid, d.imapid, False, nullptr, 0, pixels, d.ifc) ? 2 : 0;
    } else {
      d.iclrop = 0;
    }
  }
  if (d.iclrop != 0)
    for (int i = 0; i < d.ifc; ++i) d.ipixls[i] = pixels[i];
}

void qqwvlt(int *table, const int *rgb) {
  d.nclrtb = *table;
  if (!d.idspid || d.iclrop == 0) {
    d.idxtype = 5;
    return;
  }
  if (d.ifc == 256 || small_or_vga())
    d.idxtype = 0;
  else if (d.ndepth == 4)
    d.idxtype = d.iclrmd == 0 ? 3 : 4;
  else
    d.idxtype = d.iclrmd == 0 ? 1 : 2;

  constexpr int kSmalCount = static_cast<int>(std::size(kSmalTable));
  constexpr int kVgaCount = static_cast<int>(std::size(kVgaTable));
  const int count = d.nclrtb == kVltSmal  ? kSmalCount
                    : d.nclrtb == kVltVga ? kVgaCount
                                          : std::min(d.ifc, 256);
  XColor colours[256];
  for (int i = 0; i < count; ++i) {
    int r, g, b;
    gbyt03(rgb[cell_entry(i)], r, g, b);
    XColor &c = colours[i];
    c.pixel = d.ipixls[i];
    c.red = static_cast<unsigned short>(r * 65535 / 255);
    c.green = static_cast<unsigned short>(g * 65535 / 255);
    c.blue = static_cast<unsigned short>(b * 65535 / 255);
    c.flags = DoRed | DoGreen | DoBlue;
  }
  if (d.iclrop == 3) {
    // A true-colour map gives the same pixel for the same colour every
    // time, so only colours not seen before go to the server: a program
    // that builds its table with one setind per entry, or that switches
    // between tables, would otherwise wait for 256 round trips per call.
    for (int i = 0; i < count; ++i) {
      XColor &c = colours[i];
      const long long key = (static_cast<long long>(c.red) << 32) | (static_cast<long long>(c.green) << 16) | c.blue;
      if (d.allocated[i] == key) continue;
      if (const auto known = d.known_pixels.find(key); known != d.known_pixels.end()) {
        d.ipixls[i] = known->second;
        d.allocated[i] = key;
        continue;
      }
      if (XAllocColor(d.idspid, d.imapid, &c)) {
        d.ipixls[i] = c.pixel;
        d.allocated[i] = key;
        if (d.known_pixels.size() >= kX11KnownColours) d.known_pixels.clear();
        d.known_pixels.emplace(key, c.pixel);
      }
    }
  } else {
    XStoreColors(d.idspid, d.imapid, colours, count);
  }
}

void qqwclr(int *n) {
  if (!d.idspid || d.iwin < 0) return;
  int zero = 0, flush = 999;
  qqwdrw(&zero, &zero, &flush);
  const int c = byte_index(*n);
  if (d.iclrop == 0)
    d.drawpix = c == 0 ? d.ipixls[0] : d.ipixls[255];
  else
    d.drawpix = d.ipixls[drawing_cell(c)];
  XSetForeground(d.idspid, d.igraid, d.drawpix);
}

int qqgcll(int n) {
  n = byte_index(n);
  switch (d.idxtype) {
    case 1: return (n + 1) / 2;
    case 2: return n % 128;
    case 3: return depth4_cell(n);
    case 4: return n % 16;
    default: return n;
  }
}

unsigned long x11_image_pixel(int n) {
  n = byte_index(n);
  if (d.iclrop == 0) return n == 0 ? d.ipixls[0] : d.ipixls[255];
  return d.ipixls[qqgcll(n)];
}

// Inverse of the cell mapping for image reads, built once per read: a pixel
// becomes the first cell that holds it, and a cell of the reduced sets of the
// "NONE" mode the table entry it shows.
X11PixelColours::X11PixelColours() {
  for (int &c : cell_) c = -1;
  const int cells = std::min(d.ifc, 256);
  for (int i = 0; i < cells; ++i) {
    const unsigned s = slot_of(d.ipixls[i]);
    if (cell_[s] < 0) {
      pixel_[s] = d.ipixls[i];
      cell_[s] = i;
    }
  }
}

// The slot that holds pixel p, or the empty slot where it would go.
unsigned X11PixelColours::slot_of(unsigned long p) const {
  unsigned s = static_cast<unsigned>((p * 2654435761u) >> 7) % kSlots;
  while (cell_[s] >= 0 && pixel_[s] != p) s = (s + 1) % kSlots;
  return s;
}

int X11PixelColours::colour(unsigned long p) const {
  // Without colour control only cell 0 and cell 255 are drawn.
  if (d.iclrop == 0) return p == d.ipixls[0] ? 0 : 255;
  const int i = cell_[slot_of(p)];
  if (i < 0) return static_cast<int>(p & 255);
  if (d.ifc == 256 || small_or_vga() || d.iclrmd != 0) return i;
  if (d.ndepth == 4) return depth4_entry(i);
  return i == 0 ? 0 : 2 * i - 1;
}
