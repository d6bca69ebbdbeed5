// TIFF files of the raster device: the file velfin writes, read back by
// libtiff's tools and ImageMagick; its exact layout; placing a file with
// tiforg and tifwin; and files that wtiff must refuse without harm.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "devices/image_reader.h"
#include "devices/raster_fixture.h"
#include "devices/tiff.h"
#include "output/dispatch.h"

using veltest::RasterTest;
using veltest::read_file;
using veltest::StdoutCapture;
using veltest::write_bytes;

namespace {

struct Ran {
  int status = -1;
  std::string output;
};

// Runs a shell command line, collecting standard output and error.
Ran run(const std::string &command) {
  Ran r;
  // " 2>&1" merges error messages into the pipe, so the tests can find the tools' warnings and
  // errors in output.
  FILE *p = popen((command + " 2>&1").c_str(), "r");
  // status stays -1 when the pipe cannot be opened; otherwise it is what pclose returns, which is
  // 0 only when the command exited with 0.
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  r.status = pclose(p);
  return r;
}

// Reads a little-endian 16-bit value at byte at; each byte goes through uint8_t first, so a char
// above 127 cannot sign-extend into the high bits. For example, bytes 0x2A 0x00 give 42.
uint32_t u16(const std::string &b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
// The low half comes from at and the high half from at + 2, matching the little-endian order that
// the II header announces.
uint32_t u32(const std::string &b, size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }

// Writes the low 16 bits of v, little-endian, into bytes that b must already hold; put32 is built
// from two such halves.
void put16(std::string &b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string &b, size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

// Checks bytes with tiff_parse alone, without touching the raster or the colour table, so a file's
// verdict can be checked apart from wtiff.
bool parses(const std::string &bytes) {
  ImageReader in(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
  TiffImage t;
  return tiff_parse(in, t);
}

// A few distinct colours in the table, so that colour maps can be checked.
void test_colours() {
  // i * 0x010203 gives each channel a different multiple of i. For example, index 2 becomes
  // 0x020406, so the red column of the written map reads 0, 257, 514 and so on.
  for (int i = 0; i < 256; ++i) g_cycles.color_table_rgb[i] = (i * 0x010203) & 0xFFFFFF;
  g_cycles.color_table_rgb[0] = 0x000000;
  // Colours 7 and 200 are the ones the first test draws with; 0 is its background, read back as
  // black.
  g_cycles.color_table_rgb[7] = 0xFF0000;
  g_cycles.color_table_rgb[200] = 0x00FF80;
}

class Tiff : public RasterTest {
 protected:
  // Something in every row and column, in several colours.
  void draw_pattern() {
    imgini();
    int w, h;
    // w and h, filled by qqvsiz, bound the loops as the width and height of the drawn rows.
    qqvsiz(&w, &h);
    std::vector<unsigned char> row(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
      // Values run from 1 to 251 and change every 7 columns and 5 rows, so no pixel is 0, the
      // value the tests expect where nothing was loaded. For example, x=14, y=10 gives (2 + 2) %
      // 251 + 1 = 5.
      for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = static_cast<unsigned char>((x / 7 + y / 5) % 251 + 1);
      wpxrow(row.data(), 0, y, w);
    }
    imgfin();
  }
};

TEST_F(Tiff, VelfinWritesAFileThatLibtiffAndImageMagickRead) {
  metafl("TIFF");
  velini();
  test_colours();
  // Colour 7 is red after test_colours, so the line must read back as srgb(255,0,0).
  setclr(7);
  xjdraw(100.0f, 100.0f, 3);
  xjdraw(2000.0f, 100.0f, 2);  // a red line across
  dbox(1000, 1000, 1200, 1100, 200);
  StdoutCapture out;
  // velfin writes the file and reports its name on standard output, which is captured here.
  velfin();
  const std::string protocol = out.stop();
  EXPECT_NE(protocol.find("Metafile: velkor.tif"), std::string::npos) << protocol;

  const std::string file = read_file("velkor.tif");
  // The size follows the layout: 146 bytes of header and directory, 4 + 2 bytes per row for strip
  // offsets and byte counts, 1536 bytes of colour map (3 × 256 shorts), then 853 × 603 pixel
  // bytes.
  ASSERT_EQ(file.size(), 146u + 6u * 603u + 1536u + 853u * 603u);
  EXPECT_EQ(file.size(), 519659u);
  // 146 + 6 × 603 + 1536 = 5300, where the first row of pixels begins.
  EXPECT_EQ(u32(file, 146), 5300u);  // the first strip

  const Ran info = run("tiffinfo velkor.tif");
  EXPECT_EQ(info.status, 0) << info.output;
  for (const char *want : {"Image Width: 853 Image Length: 603", "Bits/Sample: 8", "Compression Scheme: None",
                           "Photometric Interpretation: palette color", "Samples/Pixel: 1", "Rows/Strip: 1"})
    EXPECT_NE(info.output.find(want), std::string::npos) << want << "\n" << info.output;
  // "arning" and "rror" match both the capitalised and the lower-case words.
  EXPECT_EQ(info.output.find("arning"), std::string::npos) << info.output;
  EXPECT_EQ(info.output.find("rror"), std::string::npos) << info.output;

  const Ran dump = run("tiffdump velkor.tif");
  EXPECT_EQ(dump.status, 0) << dump.output;
  // Colormap values are 8-bit channels times 257: the red 0x01 of colour 1 gives 257, and the 0xFF
  // of colour 7 gives 65535.
  for (const char *want : {"Magic: 0x4949 <little-endian> Version: 0x2a", "Directory 0: offset 8 (0x8) next 0 (0)", "SubFileType (254) LONG (4) 1<0>",
                           "ImageWidth (256) SHORT (3) 1<853>", "ImageLength (257) SHORT (3) 1<603>",
                           "StripOffsets (273) LONG (4) 603<5300 6153 7006", "RowsPerStrip (278) SHORT (3) 1<1>",
                           "StripByteCounts (279) SHORT (3) 603<853 853 853", "Colormap (320) SHORT (3) 768<0 257 514 771 1028 1285 1542 65535 "})
    EXPECT_NE(dump.output.find(want), std::string::npos) << want << "\n" << dump.output;

  const Ran png = run("convert velkor.tif velkor.png");
  EXPECT_EQ(png.status, 0) << png.output;
  EXPECT_EQ(read_file("velkor.png").substr(0, 4), "\x89PNG");
  // The colours come from the colour map: the line in red, the box in
  // colour 200 (its corners scaled to pixels), the background colour 0.
  const double ds = g_xvray.dev_scale;
  // Device coordinates are scaled by dev_scale and rounded. line_y lies on the line drawn from x
  // 100 to 2000, and (box_x, 1050) lies inside the box spanning 1000..1200 by 1000..1100.
  const int line_y = static_cast<int>(100 * ds + 0.5), box_x = static_cast<int>(1100 * ds + 0.5);
  const Ran pixels = run("convert velkor.png -format '%[pixel:p{200," + std::to_string(line_y) + "}] %[pixel:p{" +
                         std::to_string(box_x) + "," + std::to_string(static_cast<int>(1050 * ds)) +
                         "}] %[pixel:p{5,5}]' info:");
  EXPECT_EQ(pixels.output, "srgb(255,0,0) srgb(0,255,128) srgb(0,0,0)") << pixels.output;
}

TEST_F(Tiff, HeaderDirectoryAndColourMapAreExact) {
  open();
  test_colours();
  rtiff("pic.tif");
  const std::string f = read_file("pic.tif");
  ASSERT_EQ(f.size(), 519659u);
  // "II" marks little-endian order, 0x2A is the version 42, and 8 is the offset of the one
  // directory.
  EXPECT_EQ(f.substr(0, 8), std::string("II*\0\x08\0\0\0", 8));
  // Eleven entries of 12 bytes from byte 10 end at 142, where the 4-byte link to a next directory
  // sits; the arrays start at 146.
  EXPECT_EQ(u16(f, 8), 11u);
  const uint32_t h = 603, w = 853;
  // Each row is tag, type (3 SHORT, 4 LONG), count, then value or offset. Strip offsets sit at
  // 146, byte counts 4h bytes later, and the colour map another 2h later.
  const uint32_t entries[11][4] = {
      {254, 4, 1, 0},       {256, 3, 1, w},       {257, 3, 1, h},           {258, 3, 1, 8},
      {259, 3, 1, 1},       {262, 3, 1, 3},       {273, 4, h, 146},         {277, 3, 1, 1},
      {278, 3, 1, 1},       {279, 3, h, 146 + 4 * h}, {320, 3, 768, 146 + 6 * h},
  };
  for (int i = 0; i < 11; ++i) {
    const size_t at = 10 + 12 * static_cast<size_t>(i);
    SCOPED_TRACE(entries[i][0]);
    EXPECT_EQ(u16(f, at), entries[i][0]);
    EXPECT_EQ(u16(f, at + 2), entries[i][1]);
    EXPECT_EQ(u32(f, at + 4), entries[i][2]);
    EXPECT_EQ(u32(f, at + 8), entries[i][3]);
  }
  // A zero link ends the chain after one directory.
  EXPECT_EQ(u32(f, 142), 0u);
  for (uint32_t i = 0; i < h; ++i) {
    // Strip i starts at the pixel base 5300 plus i rows of 853 bytes, since each strip holds one
    // row and its count is w.
    ASSERT_EQ(u32(f, 146 + 4 * i), 146 + 6 * h + 1536 + i * w);
    ASSERT_EQ(u16(f, 146 + 4 * h + 2 * i), w);
  }
  const size_t map = 146 + 6 * h;
  // The map stores all 256 reds, then the greens at +512 and the blues at +1024, each channel
  // times 257.
  for (int i = 0; i < 256; ++i) {
    const int rgb = g_cycles.color_table_rgb[i];
    ASSERT_EQ(u16(f, map + 2 * i), static_cast<uint32_t>((rgb >> 16) & 0xFF) * 257u) << i;
    ASSERT_EQ(u16(f, map + 512 + 2 * i), static_cast<uint32_t>((rgb >> 8) & 0xFF) * 257u) << i;
    ASSERT_EQ(u16(f, map + 1024 + 2 * i), static_cast<uint32_t>(rgb & 0xFF) * 257u) << i;
  }
}

TEST_F(Tiff, FilesOfOneAndTwoRowsKeepTheirArraysInTheDirectory) {
  // Arrays of up to four bytes sit in the entry itself; a reader must find
  // the strips of such small files too.
  for (uint32_t h : {1u, 2u, 3u}) {
    SCOPED_TRACE(h);
    const uint32_t w = 5;
    const std::vector<unsigned char> head = tiff_header(w, h);
    std::string file(head.begin(), head.end());
    for (uint32_t i = 0; i < w * h; ++i) file += static_cast<char>(i + 1);
    write_bytes("small.tif", file);
    const Ran info = run("tiffinfo -d small.tif");
    EXPECT_EQ(info.status, 0) << info.output;
    EXPECT_EQ(info.output.find("arning"), std::string::npos) << info.output;
    EXPECT_EQ(info.output.find("rror"), std::string::npos) << info.output;
    // tiffinfo -d dumps the strip data; these are pixels 1 to 5 of the first row.
    EXPECT_NE(info.output.find(" 01 02 03 04 05"), std::string::npos) << info.output;
    ImageReader in(reinterpret_cast<const unsigned char *>(file.data()), file.size());
    TiffImage t;
    ASSERT_TRUE(tiff_parse(in, t));
    // The reserved layout is kept even when the arrays live in the entries, so the pixels still
    // begin after 146 + 6h + 1536.
    EXPECT_EQ(t.strip_offsets.at(0), 146 + 6 * h + 1536);
    EXPECT_EQ(t.strip_offsets.back(), 146 + 6 * h + 1536 + (h - 1) * w);
  }
}

TEST_F(Tiff, RoundTripWithAnOriginShiftsAndClipsThePicture) {
  open();
  test_colours();
  draw_pattern();
  const std::vector<unsigned char> before = pixels();
  int saved[256];
  for (int i = 0; i < 256; ++i) saved[i] = g_cycles.color_table_rgb[i];
  rtiff("pic.tif");
  erase();
  // The table is overwritten so that only the colour map read by wtiff can bring back the saved
  // colours.
  for (int &rgb : g_cycles.color_table_rgb) rgb = 0x123456;
  tiforg(100, 50);
  StdoutCapture out;
  wtiff("pic.tif");
  EXPECT_EQ(out.stop(), "");
  const std::vector<unsigned char> after = pixels();
  for (int y = 0; y < 603; ++y) {
    for (int x = 0; x < 853; ++x) {
      // With origin (100,50), the file's pixel (x - 100, y - 50) lands at (x,y). The left and top
      // bands stay 0, and what passes the right and bottom edges is dropped.
      const unsigned char want = x >= 100 && y >= 50 ? before[static_cast<size_t>((y - 50) * 853 + x - 100)] : 0;
      ASSERT_EQ(after[static_cast<size_t>(y * 853 + x)], want) << x << "," << y;
    }
  }
  for (int i = 0; i < 256; ++i) EXPECT_EQ(g_cycles.color_table_rgb[i], saved[i]) << i;
  EXPECT_EQ(g_ivray.image_state, 0);
}

TEST_F(Tiff, AWindowLoadsOnlyItsPartOfTheImage) {
  struct Case {
    const char *what;
    int x0, y0, w0, h0;
    // cols and rows are how much of the window lies inside the 853 × 603 image, placed from origin
    // (1,2).
    int cols, rows;  // loaded: columns x0.., rows y0..
  } cases[] = {
      {"inside", 10, 20, 30, 40, 30, 40},
      {"past the right and bottom edges", 840, 595, 100, 100, 13, 8},
      {"right of the image", 900, 0, 5, 5, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    open();
    draw_pattern();
    const std::vector<unsigned char> before = pixels();
    rtiff("pic.tif");
    erase();
    tiforg(1, 2);
    tifwin(c.x0, c.y0, c.w0, c.h0);
    wtiff("pic.tif");
    const std::vector<unsigned char> after = pixels();
    for (int y = 0; y < 603; ++y) {
      for (int x = 0; x < 853; ++x) {
        const bool in = x >= 1 && x < 1 + c.cols && y >= 2 && y < 2 + c.rows;
        // The window's corner (x0,y0) of the file lands at the origin (1,2), so screen (x,y) takes
        // file pixel (x - 1 + x0, y - 2 + y0).
        const unsigned char want = in ? before[static_cast<size_t>((y - 2 + c.y0) * 853 + x - 1 + c.x0)] : 0;
        ASSERT_EQ(after[static_cast<size_t>(y * 853 + x)], want) << x << "," << y;
      }
    }
    StdoutCapture quiet;
    // velfin ends the run so the next case opens afresh; the test below shows that origin and
    // window do not survive velfin and open.
    velfin();
    std::remove("pic.tif");
  }
}

TEST_F(Tiff, PlacementOptionsCheckTheirValues) {
  open();
  StdoutCapture out;
  // Each of these calls has a negative or zero parameter and is refused with warning 2, leaving
  // the settings at their defaults.
  tiforg(-1, 5);
  tiforg(3, -7);
  tifwin(-4, -2, 1, 1);
  tifwin(1, 2, 0, -3);
  tifwin(1, 2, 5, 0);
  EXPECT_EQ(out.stop(), " <<<< Warning   2: Incorrect parameter in tiforg!   (  -1)\n"
                        " <<<< Warning   2: Incorrect parameter in tiforg!   (  -7)\n"
                        " <<<< Warning   2: Incorrect parameter in tifwin!   (  -4)\n"
                        " <<<< Warning   2: Incorrect parameter in tifwin!   (  -3)\n"
                        " <<<< Warning   2: Incorrect parameter in tifwin!   (   0)\n");
  EXPECT_EQ(g_ivray.tif_org_x, 0);
  EXPECT_EQ(g_ivray.tif_org_y, 0);
  EXPECT_EQ(g_ivray.tif_win_set, 0);
  tiforg(4, 5);
  tifwin(1, 2, 3, 4);
  EXPECT_EQ(g_ivray.tif_org_x, 4);
  EXPECT_EQ(g_ivray.tif_org_y, 5);
  EXPECT_EQ(g_ivray.tif_win_set, 1);
  // A valid tifwin stores its size and marks the window as set.
  EXPECT_EQ(g_ivray.tif_win_h, 4);
  // The next run starts without them.
  {
    StdoutCapture quiet;
    velfin();
  }
  open();
  EXPECT_EQ(g_ivray.tif_org_x, 0);
  EXPECT_EQ(g_ivray.tif_win_set, 0);
}

// A small valid file (12 x 10) and the places of its fields.
std::string small_tiff() {
  // A 12 × 10 file keeps its offsets at 146 (40 bytes), its counts at 186 (20 bytes), its map at
  // 206 and its pixels at 1742, with 120 pixel values from 1 to 120.
  const std::vector<unsigned char> head = tiff_header(12, 10);
  std::string file(head.begin(), head.end());
  for (int i = 0; i < 120; ++i) file += static_cast<char>(i % 200 + 1);
  return file;
}
// Entries run SubFileType, width, height, bits, compression, photometric, strip offsets, samples,
// rows per strip, byte counts, colormap; each entry holds its type at +2, count at +4 and value at
// +8.
size_t entry_at(int index) { return 10 + 12 * static_cast<size_t>(index); }  // in rtiff's order

TEST_F(Tiff, HostileFilesGiveWarning56AndChangeNothing) {
  const std::string good = small_tiff();
  ASSERT_TRUE(parses(good));
  // Each case changes one field of good. For example, "short strips" sets the fourth byte count,
  // at 146 + 40 + 6, to 11, one below a row of 12; "a second directory" points the link at 142
  // back to offset 8.
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "Not a TIFF file at all, just some text.\n"},
      {"big-endian magic", [&] { std::string b = good; b[0] = b[1] = 'M'; return b; }()},
      {"version 43", [&] { std::string b = good; put16(b, 2, 43); return b; }()},
      {"directory past the end", [&] { std::string b = good; put32(b, 4, 0xFFFFFFF0u); return b; }()},
      {"no entries", [&] { std::string b = good; put16(b, 8, 0); return b; }()},
      {"65535 entries", [&] { std::string b = good; put16(b, 8, 0xFFFF); return b; }()},
      {"a second directory", [&] { std::string b = good; put32(b, 142, 8); return b; }()},
      {"width 0", [&] { std::string b = good; put32(b, entry_at(1) + 8, 0); return b; }()},
      {"width beyond 65535 as a long",
       [&] { std::string b = good; put16(b, entry_at(1) + 2, 4); put32(b, entry_at(1) + 8, 70000); return b; }()},
      {"height 0xFFFFFFFF",
       [&] { std::string b = good; put16(b, entry_at(2) + 2, 4); put32(b, entry_at(2) + 8, 0xFFFFFFFFu); return b; }()},
      {"width as a rational", [&] { std::string b = good; put16(b, entry_at(1) + 2, 5); return b; }()},
      {"two widths", [&] { std::string b = good; put16(b, entry_at(2), 256); return b; }()},
      {"no height tag", [&] { std::string b = good; put16(b, entry_at(2), 999); return b; }()},
      {"16 bits per sample", [&] { std::string b = good; put32(b, entry_at(3) + 8, 16); return b; }()},
      {"compressed", [&] { std::string b = good; put32(b, entry_at(4) + 8, 5); return b; }()},
      {"grey, not palette", [&] { std::string b = good; put32(b, entry_at(5) + 8, 1); return b; }()},
      {"three samples", [&] { std::string b = good; put32(b, entry_at(7) + 8, 3); return b; }()},
      {"strip offsets past the end",
       [&] { std::string b = good; put32(b, 146 + 4 * 9, static_cast<uint32_t>(b.size()) - 5); return b; }()},
      {"strip offsets array past the end", [&] { std::string b = good; put32(b, entry_at(6) + 8, 0x7FFFFFFF); return b; }()},
      {"a strip offset count that does not match",
       [&] { std::string b = good; put32(b, entry_at(6) + 4, 0xFFFFFFFFu); return b; }()},
      {"short strips", [&] { std::string b = good; put16(b, 146 + 40 + 6, 11); return b; }()},
      {"rows per strip 0", [&] { std::string b = good; put32(b, entry_at(8) + 8, 0); return b; }()},
      {"colour map of 767 values", [&] { std::string b = good; put32(b, entry_at(10) + 4, 767); return b; }()},
      {"colour map past the end", [&] { std::string b = good; put32(b, entry_at(10) + 8, static_cast<uint32_t>(b.size()) - 100); return b; }()},
      {"pixels cut short", good.substr(0, good.size() - 1)},
      {"directory cut short", good.substr(0, 100)},
  };
  // The picture and table are taken once; every refused file must leave both exactly as they were.
  open(20, 15);
  draw_pattern();
  const std::vector<unsigned char> before = pixels();
  int table[256];
  for (int i = 0; i < 256; ++i) table[i] = g_cycles.color_table_rgb[i];
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is refused by the parser alone first, then again through wtiff.
    EXPECT_FALSE(parses(c.bytes));
    write_bytes("bad.tif", c.bytes);
    StdoutCapture out;
    wtiff("bad.tif");
    EXPECT_EQ(out.stop(), " <<<< Warning  56: Incorrect file format in wtiff!\n");
    EXPECT_EQ(pixels(), before);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(g_cycles.color_table_rgb[i], table[i]);
  }
  StdoutCapture out;
  // A file that cannot be opened gives warning 36, not the format warning 56.
  wtiff("missing.tif");
  EXPECT_EQ(out.stop(), " <<<< Warning  36: File error in wtiff!\n");
}

TEST_F(Tiff, EveryTruncationAndRandomDamageIsSafe) {
  const std::string good = small_tiff();
  // Every proper prefix is refused: the pixels are needed to the last byte.
  for (size_t n = 0; n < good.size(); ++n) ASSERT_FALSE(parses(good.substr(0, n))) << n;
  // Damaged files either parse into something that lies inside them or are
  // refused; nothing is read outside the bytes (checked by the sanitizers).
  std::mt19937 rng(11);
  // Positions 0..210 cover the header, the directory, the 40 + 20 bytes of arrays and the first 4
  // bytes of the map, where damage changes what the parser sees.
  std::uniform_int_distribution<size_t> pos(0, 146 + 6 * 10 + 4);
  std::uniform_int_distribution<int> byte(0, 255);
  // Seed 11 makes the run repeatable; file i gets 1 + i % 4 changed bytes, so 1 to 4.
  for (int i = 0; i < 20000; ++i) {
    std::string b = good;
    for (int k = 0; k < 1 + i % 4; ++k) b[pos(rng)] = static_cast<char>(byte(rng));
    ImageReader in(reinterpret_cast<const unsigned char *>(b.data()), b.size());
    TiffImage t;
    if (!tiff_parse(in, t)) continue;
    ASSERT_GE(t.rows_per_strip, 1u);
    for (uint32_t s = 0; s < t.strip_offsets.size(); ++s) {
      // The last strip may be short. For example, height 10 with 3 rows per strip gives strip 3
      // min(3, 10 − 9) = 1 row; 64-bit values keep the products from wrapping.
      const uint64_t rows = std::min<uint64_t>(t.rows_per_strip, t.height - uint64_t{s} * t.rows_per_strip);
      ASSERT_LE(t.strip_offsets[s] + rows * t.width, b.size());
    }
  }
}

TEST_F(Tiff, PaletteFilesOfOtherWritersLoadToo) {
  open(40, 30);
  test_colours();
  draw_pattern();
  const std::vector<unsigned char> before = pixels();
  int table[256];
  for (int i = 0; i < 256; ++i) table[i] = g_cycles.color_table_rgb[i];
  rtiff("ours.tif");
  // ImageMagick writes its own directory: several rows per strip, other
  // tags, its own order of the palette.
  const Ran conv = run("convert ours.tif -define tiff:rows-per-strip=7 -compress None -type Palette -depth 8 theirs.tif");
  ASSERT_EQ(conv.status, 0) << conv.output;
  erase();
  StdoutCapture out;
  wtiff("theirs.tif");
  EXPECT_EQ(out.stop(), "");
  const std::vector<unsigned char> after = pixels();
  for (size_t i = 0; i < before.size(); ++i)
    ASSERT_EQ(g_cycles.color_table_rgb[after[i]], table[before[i]]) << i;
}

}  // namespace
