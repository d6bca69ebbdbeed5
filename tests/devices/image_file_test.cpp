// The "!Bitmap" raster file of the virtual raster device: the 80-byte
// header, the file size, reading back (also files of another size or
// colour mode) and files that must be refused.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "devices/image_file.h"
#include "devices/image_reader.h"
#include "devices/raster_fixture.h"

using veltest::RasterTest;
using veltest::read_file;
using veltest::StdoutCapture;
using veltest::write_bytes;

namespace {

// A raster file: the identification padded to 20 characters, the nine
// numbers, blanks to byte 80, then the pixel bytes.
std::string bitmap(const char *id, std::vector<int> numbers, const std::string &pixels) {
  // The header is built by hand, not by the library's formatter, so the tests check the files
  // against the format itself: the identification padded to 20 characters, then the nine numbers,
  // then blanks to byte 80.
  std::string h = id;
  h.resize(20, ' ');
  char text[80];
  // Each number takes five columns and they are joined by single blanks, which gives 9 × 5 + 8 =
  // 53 characters. After the 20 of the identification the text ends at column 73, and seven blanks
  // follow. A wider number takes more columns, and the resize to 80 cuts what runs past.
  std::snprintf(text, sizeof text, "%5d %5d %5d %5d %5d %5d %5d %5d %5d", numbers[0], numbers[1], numbers[2],
                numbers[3], numbers[4], numbers[5], numbers[6], numbers[7], numbers[8]);
  h += text;
  h.resize(80, ' ');
  return h + pixels;
}

class ImageFile : public RasterTest {
 protected:
  // Writes a pattern into columns 0 to 39 of every row; the value at (x, y) is (7x + 3y) mod 256.
  // Any column past 39 keeps what it had.
  void pattern() {
    imgini();
    int w, h;
    qqvsiz(&w, &h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 40; ++x) wpixel(x, y, (x * 7 + y * 3) % 256);
    imgfin();
  }
};

TEST_F(ImageFile, DefaultRasterFileHeaderAndSize) {
  open();
  StdoutCapture out;
  rimage("pic.img");
  EXPECT_EQ(out.stop(), "");
  const std::string file = read_file("pic.img");
  // The default raster is 853 pixels wide. With a row padding of 32 bits its rows are rounded up
  // to a multiple of four bytes, 856, and there are 603 rows after the 80-byte header.
  ASSERT_EQ(file.size(), 80u + 856u * 603u);
  // The nine numbers in order: width, height, depth, bytes per row, bits per pixel, row padding, x
  // offset, colour mode and the colour-0 pixel, followed by seven blanks.
  EXPECT_EQ(file.substr(0, 80),
            "!Bitmap VELKOR VIRT "
            "  853   603     8   856     8    32     0     1     0"
            "       ");
  EXPECT_EQ(file.substr(80), raster());
}

TEST_F(ImageFile, ImageDeviceWritesItsFileAtVelfinAndVersionsIt) {
  // The existing velkor.img stays as it was, so the device must write the next version,
  // velkor_1.img, and name that file in the protocol.
  write_bytes("velkor.img", "an older file");
  metafl("IMAG");
  velini();
  imgini();
  wpixel(852, 602, 200);
  imgfin();
  StdoutCapture out;
  velfin();
  const std::string protocol = out.stop();
  EXPECT_EQ(read_file("velkor.img"), "an older file");
  const std::string file = read_file("velkor_1.img");
  ASSERT_EQ(file.size(), 80u + 856u * 603u);
  // The last pixel, column 852 of row 602, lies at 80 + 602 × 856 + 852 in the file.
  EXPECT_EQ(static_cast<unsigned char>(file[80 + 602 * 856 + 852]), 200);
  EXPECT_NE(protocol.find("Metafile: velkor_1.img"), std::string::npos) << protocol;
  EXPECT_NE(protocol.find("Fileformat: IMAG"), std::string::npos) << protocol;
}

TEST_F(ImageFile, RoundTripRestoresThePicture) {
  // A width of 41 is not a multiple of four, so every row carries padding bytes past the pattern.
  open(41, 13);  // rows of 44 bytes
  pattern();
  const std::string before = raster();
  rimage("pic.img");
  erase();
  // After the erase the raster differs, so the equality below can come only from reading the file.
  EXPECT_NE(raster(), before);
  StdoutCapture out;
  wimage("pic.img");
  EXPECT_EQ(out.stop(), "");
  EXPECT_EQ(raster(), before);
}

TEST_F(ImageFile, FilesOfAnotherSizeFillTheCommonPart) {
  open(12, 10);  // rows of 12 bytes
  struct Case {
    const char *what;
    int width, height, bytes_per_row;
  } cases[] = {
      {"narrower and shorter", 5, 2, 8},
      {"wider and taller", 14, 15, 16},
      {"same row length, fewer rows", 12, 3, 12},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    imgini();
    // Each case first fills the whole raster with 0x63, so any byte the file does not reach shows
    // as 0x63.
    const std::vector<unsigned char> fill(12, 0x63);
    for (int y = 0; y < 10; ++y) wpxrow(fill.data(), 0, y, 12);
    imgfin();
    std::string pixels;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.bytes_per_row; ++x) pixels += static_cast<char>(16 * y + x + 1);
    write_bytes("in.img", bitmap("!Bitmap VELKOR X11", {c.width, c.height, 8, c.bytes_per_row, 8, 32, 0, 1, 0},
                                 pixels));
    StdoutCapture out;
    wimage("in.img");
    EXPECT_EQ(out.stop(), "");
    // Of each file row the first bytes up to the raster's row length; the
    // rest of the raster keeps its pixels.
    std::string want;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x)
        want += y < c.height && x < c.bytes_per_row ? static_cast<char>(16 * y + x + 1) : '\x63';
    EXPECT_EQ(raster(), want);
  }
}

TEST_F(ImageFile, EverySecondColourOfAn8BitScreenIsMappedBack) {
  open(12, 10);
  write_bytes("in.img", bitmap("!Bitmap VELKOR X11", {4, 1, 8, 4, 8, 32, 0, 0, 3}, std::string("\1\2\3\4", 4)));
  // Colour mode 0 with colour-0 pixel 3, traced: 1 gives 2 × (1 − 3) − 1 = −5, that is 0xFB; 2
  // gives 0xFD; 3 gives 0; 4 gives 1. The fifth raster byte lies past the file's row and keeps its
  // 0.
  wimage("in.img");
  // Pixel 3 was colour 0; the others become 2 (p - 3) - 1 modulo 256.
  EXPECT_EQ(raster().substr(0, 5), std::string("\xFB\xFD\x00\x01\x00", 5));
}

TEST_F(ImageFile, BadRasterFilesAreRefusedAndChangeNothing) {
  const std::string good_pixels(12 * 4, '\x11');
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"text file", "This is a text file, not a picture.\n"},
      {"header cut short", bitmap("!Bitmap VELKOR VIRT", {10, 4, 8, 12, 8, 32, 0, 1, 0}, "").substr(0, 50)},
      {"wrong magic", bitmap("!Bitmop VELKOR VIRT", {10, 4, 8, 12, 8, 32, 0, 1, 0}, good_pixels)},
      {"pixels cut short", bitmap("!Bitmap VELKOR VIRT", {10, 4, 8, 12, 8, 32, 0, 1, 0}, good_pixels.substr(0, 47))},
      {"depth 24", bitmap("!Bitmap VELKOR X11", {10, 4, 24, 12, 8, 32, 0, 1, 0}, good_pixels)},
      {"32 bits per pixel", bitmap("!Bitmap VELKOR X11", {3, 4, 8, 12, 32, 32, 0, 1, 0}, good_pixels)},
      {"negative height", bitmap("!Bitmap VELKOR VIRT", {10, -4, 8, 12, 8, 32, 0, 1, 0}, good_pixels)},
      {"negative bytes per row", bitmap("!Bitmap VELKOR VIRT", {10, 4, 8, -12, 8, 32, 0, 1, 0}, good_pixels)},
      {"huge size", bitmap("!Bitmap VELKOR VIRT", {99999, 99999, 8, 99999, 8, 32, 0, 1, 0}, good_pixels)},
      {"rows shorter than the width", bitmap("!Bitmap VELKOR VIRT", {13, 4, 8, 12, 8, 32, 0, 1, 0}, good_pixels)},
      {"x offset", bitmap("!Bitmap VELKOR VIRT", {10, 4, 8, 12, 8, 32, 5, 1, 0}, good_pixels)},
      {"colour mode 7", bitmap("!Bitmap VELKOR VIRT", {10, 4, 8, 12, 8, 32, 0, 7, 0}, good_pixels)},
      {"pixel of colour 0 beyond a byte", bitmap("!Bitmap VELKOR X11", {10, 4, 8, 12, 8, 32, 0, 0, 300}, good_pixels)},
      {"eight numbers", "!Bitmap VELKOR VIRT " + std::string("   10     4     8    12     8    32     0     1      ") +
                            std::string(7, ' ') + good_pixels},
      {"letters among the numbers", "!Bitmap VELKOR VIRT " + std::string("   10     4     8    12     8    32     0     1    x0") +
                                        std::string(7, ' ') + good_pixels},
      {"a ten-digit number", "!Bitmap VELKOR VIRT " + std::string(" 1234567890    4     8    12     8    32     0     1 0") +
                                 std::string(7, ' ') + good_pixels},
  };
  // One pixel set to 5 gives the raster a known state, against which each refused file is
  // compared.
  open(10, 10);
  imgini();
  wpixel(1, 1, 5);
  imgfin();
  const std::string before = raster();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes("bad.img", c.bytes);
    StdoutCapture out;
    wimage("bad.img");
    // Every case must give warning 56 exactly, including its leading blank, and must leave the
    // raster byte for byte as it was.
    EXPECT_EQ(out.stop(), " <<<< Warning  56: Incorrect file format in wimage!\n");
    EXPECT_EQ(raster(), before);
  }
}

TEST_F(ImageFile, EveryTruncationIsRefused) {
  open(10, 10);
  // A good file of 80 + 48 = 128 bytes.
  const std::string good = bitmap("!Bitmap VELKOR VIRT", {10, 4, 8, 12, 8, 32, 0, 1, 0}, std::string(48, '\x11'));
  const std::string before = raster();
  // Every prefix from 0 to 127 bytes, cut inside the header or inside the pixels, must be refused.
  // The ASSERT stops at the first length that is not.
  for (size_t n = 0; n < good.size(); ++n) {
    write_bytes("cut.img", good.substr(0, n));
    StdoutCapture out;
    wimage("cut.img");
    ASSERT_EQ(out.stop(), " <<<< Warning  56: Incorrect file format in wimage!\n") << n;
    ASSERT_EQ(raster(), before) << n;
  }
  // The whole file is read. The raster is 10 pixels wide, so its rows are 12 bytes, and the file's
  // 12 bytes per row fill the first row with 0x11.
  write_bytes("cut.img", good);
  wimage("cut.img");
  EXPECT_EQ(raster().substr(0, 12), std::string(12, '\x11'));
}

TEST_F(ImageFile, FileErrorsAndNames) {
  open(10, 10);
  StdoutCapture out;
  // A missing file and a directory both give warning 36 in wimage. A path whose directory does not
  // exist gives 36 in rimage, while an all-blank name and a 90-character name give 37.
  wimage("missing.img");
  wimage(".");  // a directory is not a raster file that can be read
  rimage("no/such/dir/x.img");
  rimage("   ");
  rimage(std::string(90, 'a').c_str());
  EXPECT_EQ(out.stop(), " <<<< Warning  36: File error in wimage!\n"
                        " <<<< Warning  36: File error in wimage!\n"
                        " <<<< Warning  36: File error in rimage!\n"
                        " <<<< Warning  37: Incorrect filename in rimage!\n"
                        " <<<< Warning  37: Incorrect filename in rimage!\n");
  // Trailing blanks (as Fortran passes names) are not part of the name.
  rimage("blank.img   ");
  // The name is written with its trailing blanks removed.
  EXPECT_TRUE(veltest::file_exists("blank.img"));
}

TEST_F(ImageFile, NamesLongerThanARecordFieldGetTheirVersionsToo) {
  // A name of 69 characters (more than the 60 of the output file name, less
  // than the 83 these routines take) is written, and again as a version
  // once it exists.
  const std::string dir(60, 'd');
  // 60 characters of directory plus "/pict.img" (9 characters) give the 69 of the name.
  ASSERT_EQ(mkdir(dir.c_str(), 0777), 0);
  const std::string img = dir + "/pict.img", tif = dir + "/pict.tif";
  ASSERT_EQ(img.size(), 69u);
  open(10, 10);
  StdoutCapture out;
  // The first pass writes pict.img and pict.tif. The second finds them present and must write
  // pict_1.img and pict_1.tif.
  for (int run = 0; run < 2; ++run) {
    rimage(img.c_str());
    rtiff(tif.c_str());
  }
  EXPECT_EQ(out.stop(), "");
  for (const char *name : {"/pict.img", "/pict_1.img", "/pict.tif", "/pict_1.tif"})
    EXPECT_TRUE(veltest::file_exists(dir + name)) << name;
}

TEST(BitmapHeader, ParsesWhatItFormats) {
  BitmapHeader h;
  h.width = 853;
  h.height = 603;
  h.depth = 8;
  h.bytes_per_row = 856;
  h.bits_per_pixel = 8;
  h.row_pad = 32;
  h.x_offset = 0;
  h.color_mode = 1;
  // A negative colour-0 pixel must also survive formatting and reading.
  h.pixel0 = -12;
  char bytes[kBitmapHeaderLen];
  ASSERT_TRUE(bitmap_format_header("!Bitmap VELKOR VIRT ", h, bytes));
  ImageReader in(reinterpret_cast<const unsigned char *>(bytes), sizeof bytes);
  BitmapHeader back;
  ASSERT_TRUE(bitmap_read_header(in, back));
  EXPECT_EQ(back.width, 853);
  EXPECT_EQ(back.bytes_per_row, 856);
  EXPECT_EQ(back.pixel0, -12);

  // A wider number takes more columns while the header stays 80 bytes: the
  // colour-0 pixel of a TrueColor screen, a wide pixmap's row.
  h.pixel0 = 4294967295;
  h.bytes_per_row = 131068;
  ASSERT_TRUE(bitmap_format_header("!Bitmap VELKOR X11  ", h, bytes));
  // The widths of the fields, 5+5+5+6+5+5+5+5+10 = 51, plus eight blanks between them make 59.
  // With the identification of 20 that is 79, and one blank ends the header at byte 80.
  EXPECT_EQ(std::string(bytes, sizeof bytes),
            "!Bitmap VELKOR X11    853   603     8 131068     8    32     0     1 4294967295 ");
  ImageReader wide(reinterpret_cast<const unsigned char *>(bytes), sizeof bytes);
  ASSERT_TRUE(bitmap_read_header(wide, back));
  EXPECT_EQ(back.bytes_per_row, 131068);
  EXPECT_EQ(back.pixel0, 4294967295);

  // The width grows from five columns to six and the offset from five to eleven, so the header
  // would need 79 + 1 + 6 = 86 bytes, and formatting refuses it.
  h.width = 100000;  // with all the others, no longer fits the 80 bytes
  h.x_offset = -2000000000;
  EXPECT_FALSE(bitmap_format_header("!Bitmap VELKOR VIRT ", h, bytes));
}

TEST(BitmapHeader, ReadsOnlyExactHeaders) {
  const std::string good =
      "!Bitmap VELKOR X11    853   603    24  3412    32    32     0     0 16777215    ";
  ASSERT_EQ(good.size(), kBitmapHeaderLen);
  struct Case {
    const char *what;
    std::string bytes;
    bool ok;
  };
  // Overwrites the good header in place from the given offset. Texts that end inside it keep its
  // length at 80.
  auto with = [&](size_t at, const std::string &text) {
    std::string s = good;
    s.replace(at, text.size(), text);
    return s;
  };
  // A number in a size field must fit an int, but the colour-0 pixel may take twelve digits. Only
  // the "!Bitmap" at the start is checked, not the word that follows it.
  const Case cases[] = {
      {"as written", good, true},
      {"short", good.substr(0, 79), false},
      {"another id after the magic", with(8, "OTHER"), true},
      {"no magic", with(0, "!Bitmax"), false},
      {"a plus sign", with(21, "+853"), false},
      {"a tab", with(25, "\t"), false},
      {"text after the numbers", with(79, "x"), false},
      {"a number glued to text", with(26, "603x"), false},
      {"only eight numbers", with(68, "            "), false},
      {"a field beyond int",
       "!Bitmap VELKOR X11  9999999999   603    24  3412    32    32     0     0     0  ", false},
      {"the widest pixel",
       "!Bitmap VELKOR X11    853   603    24  3412    32    32     0     0 999999999999", true},
  };
  for (const Case &c : cases) {
    ImageReader in(reinterpret_cast<const unsigned char *>(c.bytes.data()), c.bytes.size());
    BitmapHeader h;
    EXPECT_EQ(bitmap_read_header(in, h), c.ok) << c.what;
  }
}

TEST(BitmapHeader, LayoutMustFitTheFile) {
  // 10 x 4 pixels of 32 bits in rows of 40 bytes, padding 32, FULL mode.
  const BitmapHeader h{10, 4, 24, 40, 32, 32, 0, 1, 0};
  // 10 pixels of 32 bits make 40 bytes a row, and 4 rows need exactly 160 bytes.
  EXPECT_TRUE(bitmap_layout_ok(h, 160));
  EXPECT_FALSE(bitmap_layout_ok(h, 159));  // the last row is cut
  struct Case {
    const char *what;
    void (*change)(BitmapHeader &);
  };
  const Case cases[] = {
      {"no width", [](BitmapHeader &b) { b.width = 0; }},
      {"negative height", [](BitmapHeader &b) { b.height = -4; }},
      {"rows too short", [](BitmapHeader &b) { b.bytes_per_row = 39; }},
      {"offset pushes past the row", [](BitmapHeader &b) { b.x_offset = 1; }},
      {"negative offset", [](BitmapHeader &b) { b.x_offset = -1; }},
      {"odd padding", [](BitmapHeader &b) { b.row_pad = 12; }},
      {"unknown colour mode", [](BitmapHeader &b) { b.color_mode = 3; }},
      {"negative pixel", [](BitmapHeader &b) { b.pixel0 = -1; }},
      {"no pixel size", [](BitmapHeader &b) { b.bits_per_pixel = 0; }},
  };
  // Each case changes a single field of the valid header and allows 1000 bytes, so the file size
  // is never the cause of the refusal. For example, an x offset of 1 needs 11 × 4 = 44 bytes in a
  // row of 40.
  for (const Case &c : cases) {
    BitmapHeader b = h;
    c.change(b);
    EXPECT_FALSE(bitmap_layout_ok(b, 1000)) << c.what;
  }
}

}  // namespace
