// The table of output devices: every device code of metafl, what it can do
// and the entry points of its family. The output funnel (output/dispatch.h)
// and the life cycle (velini, velfin) reach a device only through this
// table; nothing outside src/devices/ compares device codes. docs/devices.md
// says how a device is added.
#pragma once

#include <climits>
#include <string>

// What a device code can do or needs. The funnel and the upper layers ask
// with qqdcap instead of comparing codes.
enum DeviceCap : unsigned {
  kCapWindow = 1u << 0,        // an X11 window: pixel access on the screen
  kCapRaster = 1u << 1,        // an in-memory raster: pixel access, image files
  kCapStdout = 1u << 2,        // writes to standard output
  kCapOwnFile = 1u << 3,       // velini creates its output file
  kCapLineBuffer = 1u << 4,    // velini allocates the output line buffer
  kCapBuffered = 1u << 5,      // its output passes through the line buffer
  kCapImmediate = 1u << 6,     // paints boxes at once: pending lines go first
  kCapBoxInColour = 1u << 7,   // fills in the current colour: select it first
  kCapWideLines = 1u << 8,     // draws wide lines and line attributes itself
  kCapPaper = 1u << 9,         // white paper: tables starting black draw with 0
  kCapGreyPaper = 1u << 10,    // grey-scale printer: reversed grey table, small table turned
  kCapSmallTable = 1u << 11,   // knows only the small colour table
  kCapSwapBackground = 1u << 12,  // screen mode 2 swaps background and foreground
  kCapRgbSelect = 1u << 13,    // takes colour values at each selection, not from a loaded table
  kCapTekLines = 1u << 14,     // Tektronix lines resume at the last point
  kCapTek12 = 1u << 15,        // 12-bit Tektronix addresses (resume prefix of 6)
  kCapRecords = 1u << 16,      // binary records of exactly 80 bytes
  kCapPsPaths = 1u << 17,      // PostScript paths: neighbouring fills share their border
};

// Line attributes of a device that draws wide lines itself.
enum class LineAttr {
  kDefaults,  // width 5 units, cap and join 2
  kWidth,     // whole device units
  kPenWidth,  // device units with decimals
  kCap,
  kJoin,
  kMiter,     // miter length to line width
};

// What the funnel does after a device turned its page (new_page).
enum PageStep : int {
  kPageErase = 1,        // erase the new page
  kPageBackground = 2,   // fill the new page with colour 0
  kPageColour = 4,       // select the current colour again
};

// Pixel access of a device whose picture is a raster: the virtual raster
// device's memory or the image of an X11 window. Positions count from 0 at
// the left and the top; one colour index per byte. The callers (devices/
// image.h) check positions against size first.
struct PixelAccess {
  // The real size of the picture.
  void (*size)(int &w, int &h);
  // Takes the picture for pixel access (X11: the window image); false when
  // none can be had. Null: the picture is always at hand.
  bool (*take)();
  // Gives a taken picture back and shows it. Null: nothing to do.
  void (*give_back)();
  void (*write_pixel)(int x, int y, int colour);
  void (*write_row)(const unsigned char *bytes, int x, int y, int n);
  void (*read_pixel)(int x, int y, int *colour);
  void (*read_rect)(unsigned char *bytes, int x, int y, int w, int h);
  // The library's raster file: op 0 writes the picture to it, 1 loads it.
  // Returns the status: 0 done, 1 file error, 2 no image or no memory,
  // 3 not a usable raster file.
  int (*raster_file)(const char *name, int op);
};

// The entry points of a device family. Positions are plot units; each
// family scales, turns and clamps them for its format. A null entry means
// the family has nothing to do there; for fill_box the funnel hatches the
// box with lines instead.
struct DeviceEntries {
  const char *family;
  // velini, after the output file is opened: device scale and file header.
  void (*open)(int code);
  // velfin: the trailer; returns 1 when the run wrote an output file of its
  // own that the protocol names, else 0.
  int (*close)(int code);
  // velfin, after the output file is closed.
  void (*finish)(int code);
  // A polyline point: cmd 3 moves, 2 draws.
  void (*point)(double x, double y, int cmd);
  // A box of plot coordinates, already shifted and clipped.
  void (*fill_box)(int x1, int y1, int x2, int y2, int colour);
  // Colour index n (0..255) selected; changed when it differs from the last.
  void (*colour)(int n, bool changed);
  void (*erase)();
  // sendbf: push what is waiting to the screen or the terminal.
  void (*flush)();
  // newpag: the page turn of the device; returns PageStep bits.
  int (*new_page)();
  // Loads the colour table into the device.
  void (*load_table)();
  // Line attributes (kCapWideLines).
  void (*line_attr)(LineAttr what, double value);
  // A character of a device font centred at (x, y), turned by angle degrees.
  void (*text_char)(int ch, double x, double y, long long angle);
  // Selects a device font by name for a text height in plot units.
  void (*font)(const char *name, int height);
  // A solid polygon of n page points (origin, transformations and clipping
  // applied), filled in the current colour by the even-odd rule. Null: the
  // drawing layer fills polygons with its scan fill.
  void (*fill_polygon)(const float *x, const float *y, int n) = nullptr;
  // A ring sector around (nx, ny) with radii nr1 <= nr2 from alpha to beta
  // degrees in colour ncol (arguments checked). Null: the drawing layer
  // fills it as a polygon.
  void (*sector)(int nx, int ny, int nr1, int nr2, float alpha, float beta, int ncol) = nullptr;
  // Pixel access and raster files. Null: the device has no raster.
  const PixelAccess *pixels = nullptr;
  // Defines font copy as font name re-encoded for the national letters
  // (codes 127..177). Only a device that writes text in the standard
  // PostScript fonts has it.
  void (*font_encode)(const char *name, const char *copy) = nullptr;
  // n draws (cmd 2) in one call: the same output as n calls of point with
  // cmd 2, made without the per-call overhead. Null: the funnel calls point
  // for each.
  void (*draw_run)(const float *x, const float *y, int n) = nullptr;
  // count polylines of step + 1 points, the first from point 0, each next
  // from the last point of the one before: for each a move (cmd 3) to its
  // first point and draws to the others, the same output as those point
  // calls. Null: the funnel calls point and draw_run for each.
  void (*draw_strokes)(const float *x, const float *y, int count, int step) = nullptr;
};

// One device code.
struct DeviceCode {
  int code;
  const char *extension;  // of the default file "velkor." + extension; "" none
  unsigned caps;
  const DeviceEntries *entries;
};

// The row of a device code; a row without entries for 0 and unknown codes.
const DeviceCode &qqdrow(int code);
// The entries of the current device (g_ivray.device).
const DeviceEntries &qqdev();
// Whether the current device has every capability of caps.
bool qqdcap(unsigned caps);
// Extension of the default output file for a device code.
const char *qqdext(int code);
// The device code of a metafl keyword (checked like metafl's list, with
// warning 2); 0 after a warning. MET1..MET9 and CONS open a window when a
// display can be opened.
int qqdkey(const char *keyword);
// The default device (GKSKOR): its code into g_ivray.device, its name into
// the file format.
void qqddef();

// The state change rule at the bottom of the layers: the drawing layer
// registers the flush of its pen through the funnel (qqsethook), and
// dev_state draws what the pen still holds. The funnel's qqstate and the
// pixel and image file routines of this folder call it.
void dev_sethook(void (*flush)());
void dev_state();

// Shared by the families: the page extent as the device sees it (exchanged
// for a turned page), the DOWN scale mode's cap and the pixel scale of
// windows, rasters and the applet.
void dev_extent(double &ex, double &ey);
void dev_cap_scale(double cap);
void dev_pixel_scale();

// Largest pixel coordinate of the raster and applet (and of pixel boxes).
constexpr int kDevPixelMax = INT_MAX / 2;

struct DevPoint {
  int x, y;
};
// A plot point on a pixel device (Y down), saturated to -hi - 1..hi.
DevPoint dev_pixel_point(double x, double y, int hi);
// dev_pixel_point for n points, into px and py.
void dev_pixel_points(const float *x, const float *y, int n, int hi, int *px, int *py);
// The last point of the raster and the applet: each draw is a line from
// it. Not reset between runs.
DevPoint &dev_last_point();
// The corners of a box on a pixel device, in device order.
void dev_pixel_box(int x1, int y1, int x2, int y2, DevPoint &p, DevPoint &q);
// printf into a string (at most 159 characters).
std::string dev_format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Appends text to the output line buffer.
void dev_put(const std::string &text);
// The colour index a device works with: -1 is the current colour, any
// other value is reduced modulo 256 into 0..255.
int qqcidx(int n);
// Sends colour index n to the device and makes it the current colour. An
// index of -1 means the current colour; others are taken modulo 256.
void qqsclr(int n);
