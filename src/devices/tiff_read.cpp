// wtiff: loads an uncompressed 8-bit palette TIFF file into the picture,
// with its colour map as the new colour table; tiforg and tifwin place it.
//
// Every field is validated before anything is used: a file that is not
// exactly such a TIFF file, or that is shorter than its directory claims,
// gives warning 56 and changes nothing.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "devices/image.h"
#include "devices/image_file.h"
#include "devices/image_reader.h"
#include "devices/tiff.h"
#include "velkor.h"

namespace {

enum : uint16_t { kShort = 3, kLong = 4 };

enum : uint16_t {
  kTagWidth = 256,
  kTagHeight = 257,
  kTagBits = 258,
  kTagCompression = 259,
  kTagPhotometric = 262,
  kTagStripOffsets = 273,
  kTagSamples = 277,
  kTagRowsPerStrip = 278,
  kTagStripCounts = 279,
  kTagPlanar = 284,
  kTagColourMap = 320,
};

struct Entry {
  uint16_t tag = 0, type = 0;
  uint32_t count = 0;
  unsigned char value[4] = {};
  bool present = false;
};

uint32_t le32(const unsigned char *p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t le16(const unsigned char *p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }

// The values of a SHORT or LONG entry, read from its value field or from
// the offset it holds; false when the type is another or the values do not
// lie inside the file.
bool values(ImageReader &in, const Entry &e, std::vector<uint32_t> &out) {
  if (!e.present || (e.type != kShort && e.type != kLong) || e.count == 0) return false;
  const uint64_t size = e.type == kShort ? 2 : 4;
  const uint64_t bytes = size * e.count;
  if (bytes > in.size()) return false;
  std::vector<unsigned char> raw;
  try {
    raw.resize(static_cast<size_t>(bytes));
  } catch (const std::bad_alloc &) {
    return false;
  }
  if (bytes <= 4) {
    std::memcpy(raw.data(), e.value, static_cast<size_t>(bytes));
  } else if (!in.seek(le32(e.value)) || !in.read(raw.data(), raw.size())) {
    return false;
  }
  out.resize(e.count);
  for (uint32_t i = 0; i < e.count; ++i)
    out[i] = size == 2 ? le16(&raw[2 * i]) : le32(&raw[4 * i]);
  return true;
}

// A single value; an absent entry gives the format's default.
bool scalar(ImageReader &in, const Entry &e, uint32_t fallback, uint32_t &v) {
  if (!e.present) {
    v = fallback;
    return true;
  }
  std::vector<uint32_t> vs;
  if (!values(in, e, vs) || vs.size() != 1) return false;
  v = vs[0];
  return true;
}

}  // namespace

bool tiff_parse(ImageReader &in, TiffImage &t) {
  unsigned char head[8];
  if (!in.seek(0) || !in.read(head, sizeof head)) return false;
  if (head[0] != 'I' || head[1] != 'I' || le16(head + 2) != 42) return false;

  uint16_t n;
  if (!in.seek(le32(head + 4)) || !in.u16le(n) || n == 0) return false;
  Entry width, height, bits, compression, photometric, offsets, samples, rows, counts, planar, map;
  Entry *known[] = {&width, &height, &bits, &compression, &photometric, &offsets,
                    &samples, &rows, &counts, &planar, &map};
  const uint16_t tags[] = {kTagWidth, kTagHeight, kTagBits, kTagCompression, kTagPhotometric,
                           kTagStripOffsets, kTagSamples, kTagRowsPerStrip, kTagStripCounts,
                           kTagPlanar, kTagColourMap};
  for (uint16_t i = 0; i < n; ++i) {
    Entry e;
    if (!in.u16le(e.tag) || !in.u16le(e.type) || !in.u32le(e.count) || !in.read(e.value, 4)) return false;
    for (size_t k = 0; k < sizeof tags / sizeof tags[0]; ++k) {
      if (e.tag != tags[k]) continue;
      if (known[k]->present) return false;  // a tag given twice
      e.present = true;
      *known[k] = e;
    }
  }
  uint32_t next;
  if (!in.u32le(next) || next != 0) return false;

  if (!width.present || !height.present || !photometric.present) return false;
  uint32_t w, h, b, c, p, s, r, pc;
  if (!scalar(in, width, 0, w) || !scalar(in, height, 0, h) || !scalar(in, bits, 1, b) ||
      !scalar(in, compression, 1, c) || !scalar(in, photometric, 0, p) ||
      !scalar(in, samples, 1, s) || !scalar(in, rows, UINT32_MAX, r) || !scalar(in, planar, 1, pc))
    return false;
  if (w == 0 || h == 0 || w > kTiffMaxSide || h > kTiffMaxSide) return false;
  if (b != 8 || c != 1 || p != 3 || s != 1 || pc != 1 || r == 0) return false;
  if (r > h) r = h;

  // One offset and one byte count per strip; each strip's rows are inside.
  const uint32_t strips = (h + r - 1) / r;
  if (offsets.count != strips || counts.count != strips) return false;
  std::vector<uint32_t> strip_counts;
  if (!values(in, offsets, t.strip_offsets) || !values(in, counts, strip_counts)) return false;
  for (uint32_t i = 0; i < strips; ++i) {
    const uint64_t nrows = i + 1 < strips ? r : h - static_cast<uint64_t>(i) * r;
    const uint64_t need = nrows * w;
    if (strip_counts[i] < need || t.strip_offsets[i] + need > in.size()) return false;
  }

  std::vector<uint32_t> colours;
  if (map.type != kShort || map.count != 768 || !values(in, map, colours)) return false;
  for (size_t i = 0; i < 768; ++i) t.colour_map[i] = static_cast<uint16_t>(colours[i]);
  t.width = w;
  t.height = h;
  t.rows_per_strip = r;
  return true;
}

void wtiff(const char *file) {
  if (jqqlev(1, 3, "wtiff") != 0) return;
  char name[kImageNameLen + 1];
  if (!image_file_prepare(file, false, name)) return;
  ImageReader in;
  if (!in.open(name)) {
    warnin(36);
    return;
  }
  TiffImage t;
  std::vector<unsigned char> row;
  try {
    if (!tiff_parse(in, t)) {
      warnin(56);
      return;
    }
    row.resize(t.width);
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }

  // The file's colour map replaces the whole colour table.
  float rgb[3][256];
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 256; ++i) rgb[k][i] = static_cast<float>(t.colour_map[256 * k + i]) / 65535.0f;
  myvlt(rgb[0], rgb[1], rgb[2], 256);
  qqsrout("wtiff");  // later warnings name this routine again

  // The part of the image to load: rows y0 .. y1 - 1, bytes x0 .. x0 + n - 1.
  const int64_t width = t.width, height = t.height;
  int64_t x0 = 0, y0 = 0, n = width, y1 = height;
  if (g_ivray.tif_win_set == 1) {
    x0 = g_ivray.tif_win_x;
    y0 = g_ivray.tif_win_y;
    n = x0 + g_ivray.tif_win_w > width ? width - x0 : g_ivray.tif_win_w;
    y1 = std::min<int64_t>(height, y0 + g_ivray.tif_win_h);
  }

  bool taken;
  if (pixel_access_begin(taken) != 0) return;
  for (int64_t i = y0; n > 0 && i < y1; ++i) {
    const uint64_t at = t.strip_offsets[static_cast<size_t>(i / t.rows_per_strip)] +
                        static_cast<uint64_t>(i % t.rows_per_strip) * t.width;
    // Checked by the parser; fails only when the file shrinks meanwhile.
    if (!in.seek(at) || !in.read(row.data(), row.size())) {
      warnin(56);
      break;
    }
    pixel_write_row(row.data() + x0, g_ivray.tif_org_x, g_ivray.tif_org_y + (i - y0), n);
  }
  pixel_access_end(taken);
}

void tiforg(int nx, int ny) {
  chkini("tiforg");
  if (nx < 0 || ny < 0) {
    warni1(2, nx < ny ? nx : ny);
    return;
  }
  g_ivray.tif_org_x = nx;
  g_ivray.tif_org_y = ny;
}

void tifwin(int nx, int ny, int w, int h) {
  chkini("tifwin");
  if (nx < 0 || ny < 0) {
    warni1(2, nx < ny ? nx : ny);
    return;
  }
  if (w <= 0 || h <= 0) {
    warni1(2, w < h ? w : h);
    return;
  }
  g_ivray.tif_win_x = nx;
  g_ivray.tif_win_y = ny;
  g_ivray.tif_win_w = w;
  g_ivray.tif_win_h = h;
  g_ivray.tif_win_set = 1;
}
