// The Kyocera laser printers (301): moves and draws in printer dots and
// boxes filled with the fill patterns.
//
// The file opens with the printer's page set-up (units, orientation,
// margins, then dots) and ends with a reset. Boxes and the ring sectors of
// the shape routines (kdarc) are filled with the fill patterns.
#include "devices/kyocera.h"

#include <algorithm>
#include <initializer_list>

#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/fillcode.h"
#include "devices/intlist.h"
#include "devices/outbuf.h"

namespace {

constexpr int kKyoMax = 9999;  // "%4d" fields

// The nine fill patterns of fillcode.h with each row's bits reversed, as
// the ring sectors send them; boxes send the rows as they stand.
constexpr unsigned char reverse_bits(unsigned char b) {
  unsigned char r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1u << i)) r = static_cast<unsigned char>(r | (0x80u >> i));
  return r;
}

struct PatternTable {
  unsigned char rows[9][8];
};

constexpr PatternTable mirrored_patterns() {
  PatternTable t{};
  for (int p = 0; p < 9; ++p)
    for (int r = 0; r < 8; ++r) t.rows[p][r] = reverse_bits(kFillPattern[p][r]);
  return t;
}

constexpr PatternTable kMirrored = mirrored_patterns();
constexpr auto &kMirroredPattern = kMirrored.rows;
static_assert(kMirroredPattern[4][7] == 0x80 && kMirroredPattern[6][0] == 0x55);

int device_round(double v) { return qqdrnd(v * g_xvray.dev_scale, 0, kKyoMax); }

int nearest(double v) {
  if (!(v > -1e9 && v < 1e9)) return v > 0 ? 999999999 : -999999999;
  return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

// One printer command, head, the values right-aligned in width and
// separated by commas, and tail ("MAP " 1234,  56 "; "), written in place:
// a drawing has a command for every point. Each command goes to the line
// buffer as one piece, so a command that does not fit the line starts the
// next.
void put(const char *head, std::initializer_list<int> values, int width, const char *tail) {
  char text[kDevCommandMax];
  qqsbuf(text, dev_int_command(text, head, values, width, tail));
}

}  // namespace

void kdarc(int x, int y, int r1, int r2, float a1, float a2, int k) {
  if (k < 1 || k > 9) return;
  const unsigned char *p = kMirroredPattern[k - 1];
  put("MAP ",
      {device_round(static_cast<double>(x) + g_ivray.origin_x), device_round(static_cast<double>(y) + g_ivray.origin_y)},
      4, "; ");
  put("FPAT ", {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]}, 3, "; ");
  put("ARC ", {device_round(r2), device_round(r1), 90 - nearest(a1), 90 - nearest(a2)}, 4, ";");
}

// ---- the Kyocera entries of the device table ----

namespace {

double ds() { return g_xvray.dev_scale; }

void kyo_open(int /*code*/) {
  const double pw = g_ivray.page_w, ph = g_ivray.page_h;
  const bool land = ph < pw;
  g_xvray.dev_scale = static_cast<float>(land ? std::min(3390.0 / pw, 2362.0 / ph) : std::min(2362.0 / pw, 3390.0 / ph));
  dev_cap_scale(300.0 * g_xvray.plot_scale / 254.0);
  if (land) {
    dev_put("!R! UNIT C;SPO L;SLM 0;");
    dev_put("SRM 28.7;STM 0;SBM 20;");
  } else {
    dev_put("!R! UNIT C;SPO P;SLM 0;");
    dev_put("SRM 20;STM 0;SBM 28.7;");
  }
  dev_put("UNIT D;");
}

int kyo_close(int /*code*/) {
  dev_put("RES;EXIT;");
  return 1;
}

void kyo_point(double x, double y, int cmd) {
  const int px = qqdrnd(x * ds(), 0, kKyoMax), py = qqdrnd(y * ds(), 0, kKyoMax);
  // Three pieces, as the line breaks have always fallen: "MAP ", "1234,"
  // and "  56;".
  qqsbuf(cmd == 3 ? "MAP " : "DAP ", 4);
  put("", {px}, 4, ",");
  put("", {py}, 4, ";");
}

void kyo_fill(int x1, int y1, int x2, int y2, int colour) {
  const int k = fill_code(colour);
  if (k == 0) return;
  const int ax = qqdrnd(x1 * ds(), 0, kKyoMax), ay = qqdrnd(y1 * ds(), 0, kKyoMax);
  const int bx = qqdrnd(x2 * ds(), 0, kKyoMax), by = qqdrnd(y2 * ds(), 0, kKyoMax);
  const unsigned char *p = kFillPattern[k - 1];
  put("MAP ", {ax, ay}, 4, "; ");
  put("FPAT ", {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]}, 3, "; ");
  put("BLK ", {bx - ax + 1, by - ay + 1}, 4, ";");
}

int kyo_new_page() {
  dev_put("PAGE;");
  return 0;
}

// The sector entry: the ring sector in the fill pattern of its colour
// (colour mod 10), drawn from the outer radius.
void kyo_sector(int nx, int ny, int nr1, int nr2, float alpha, float beta, int ncol) {
  kdarc(nx, ny, nr2, nr1, beta, alpha, ncol % 10);
}

}  // namespace

// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kKyoceraDevice = {
    "Kyocera", kyo_open, kyo_close, nullptr,       kyo_point, kyo_fill, nullptr,
    nullptr,   nullptr,  kyo_new_page, nullptr,    nullptr,   nullptr,  nullptr,
    nullptr,   kyo_sector,
};
