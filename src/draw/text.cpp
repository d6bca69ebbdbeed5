// messag and the internal writer, nlmess, angle, height and the text
// helpers.
//
// A text runs character by character through alfcha. On the way the writer
// applies the national-character shift and the exponent, index and reset
// characters, checks that the text starts and ends on the page, and
// restores the height and colour the text changed. Measuring runs the same
// characters with msg_busy set: nothing is drawn, the position advances.
#include "draw/text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <string>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/chardraw.h"
#include "draw/font.h"
#include "draw/frame.h"
#include "draw/pen.h"
#include "draw/shield_engine.h"
#include "draw/shield_regions.h"
#include "draw/textshift.h"
#include "output/dispatch.h"
#include "velkor.h"

namespace {

// The position that continues the last text.
constexpr int kContinue = 999;
// Entry of automatic shielding for texts (MESS).
constexpr int kShieldMessages = 0;
// Characters of the text named in the out-of-page lines.
constexpr int kNamedChars = 8;

bool continues(int nx, int ny) { return nx == kContinue && ny == kContinue; }

// The copy every text is written or measured from: at most kTextMax
// characters, shifted to national characters. Returns its length without
// trailing blanks.
int prepare(const char *text, char (&buf)[kTextMax + 1]) {
  qqcopy(buf, text ? text : "", kTextMax);
  g_ivray.msg_last = -1;
  strsft(buf);
  return trmlen(buf);
}

// The state every text starts from: its alphabet, height, colour and the
// working copies of the character options.
void start_state() {
  g_ivray.alpha_loaded = 0;
  g_ivray.msg_height = g_ivray.text_height;
  g_ivray.cur_alpha = g_ivray.msg_ret_alpha = g_ivray.base_alpha;
  g_ivray.msg_in_shift = 0;
  g_ivray.msg_color = g_ivray.cur_color;
  g_ivray.msg_fixed_sp = g_ivray.fixed_spacing;
  g_xvray.fix_space_w = g_xvray.fix_space;
  g_xvray.char_space_w = g_xvray.char_space;
  g_xvray.char_width_w = g_xvray.char_width;
  g_xvray.char_slant_w = g_xvray.char_slant;
  g_xvray.txt_shift = g_xvray.txt_shift2 = 0.0f;
  // The gap of the text's own alphabet, for the ends that commands reach
  // before the first character; that character loads its alphabet anew.
  salfpa(g_ivray.cur_alpha);
  g_ivray.alpha_loaded = 0;
}

// The positions stored by the instruction alphabet belong to one text.
void clear_marks() {
  if (g_ivray.smxalf_on != 0)
    for (float &mark : g_fonts.txt_marks) mark = 0.0f;
}

// The height and the colour of the start come back after a text.
void restore_state() {
  if (g_ivray.text_height != g_ivray.msg_height) height(g_ivray.msg_height);
  if (g_ivray.cur_color != g_ivray.msg_color) setclr(g_ivray.msg_color);
}

// The control characters of mixed alphabets, when they are on.
enum class Mix { kNone, kExponent, kIndex, kReset };

Mix mix_kind(unsigned char c) {
  if (g_ivray.mixalf_on == 0) return Mix::kNone;
  if (c == static_cast<unsigned char>(g_control.mix_exp)) return Mix::kExponent;
  if (c == static_cast<unsigned char>(g_control.mix_ind)) return Mix::kIndex;
  if (c == static_cast<unsigned char>(g_control.mix_res)) return Mix::kReset;
  return Mix::kNone;
}

// Exponents and indices are exp_size of the current height.
void shrink_height() { height(nintqq(g_xvray.exp_size * static_cast<float>(g_ivray.text_height))); }

// Moves the text position up (v > 0) across the writing direction.
void raise(float v) {
  g_xvray.txt_y -= v * g_xvray.txt_cos;
  g_xvray.txt_x -= v * g_xvray.txt_sin;
}

// Texts are not checked against the page inside contour labels and axis
// planes of a 3-D box.
bool page_checked() { return g_ivray.con_lab_active != 1 && g_ivray.grf3d_2d != 1; }

// The two out-of-page lines, counted as a warning.
void out_of_page(const char *which, long long x, long long y, const char *text) {
  const bool outside = !(x >= 0 && x <= g_ivray.page_w && y >= 0 && y <= g_ivray.page_h);
  if (!outside) return;
  ++g_ivray.warn_count;
  FILE *out = g_control.msg_file;
  if (g_ivray.msg_unit == 0 || !out) return;
  char named[kNamedChars + 1];
  qqcopy(named, text ? text : "", kNamedChars);
  std::fprintf(out, " <<<< Warning: %s (%5lld/%5lld) ", which, x, y);
  std::fprintf(out, "in MESSAG out of page - (%s).\n", named);
}

// The end of the last character without its gap.
float end_x() { return g_xvray.txt_x - g_xvray.txt_cos * g_xvray.char_gap; }
float end_y() { return g_xvray.txt_y + g_xvray.txt_sin * g_xvray.char_gap; }

// The frame around a written text whose upper-left corner is (nx, ny),
// grown for exponents and indices; the shielding region of the text.
void frame_text(const char *text, int nx, int ny, bool exponent, bool index) {
  const bool shield = g_control.shld_auto[kShieldMessages] == 1;
  if (g_ivray.msg_frame == 0 && !shield) return;
  const float h = static_cast<float>(g_ivray.text_height);
  const float sn = g_xvray.txt_sin, cs = g_xvray.txt_cos;
  const float m = -(g_xvray.line_space - 1.0f) * h / 2.0f;
  const float e = (g_xvray.exp_size + g_xvray.exp_shift - 1.0f) * h;
  const float ee = exponent ? e : 0.0f;
  const float ei = index ? e : 0.0f;
  const float b = m - ee - ei;
  const int x = trunc_int(m * cs + static_cast<float>(nx) + b * sn);
  const int y = trunc_int(static_cast<float>(ny) - m * sn + b * cs);
  const int w = trunc_int(static_cast<float>(nlmess(text)) - 2.0f * m);
  const int hh = trunc_int(g_xvray.line_space * h + ee + ei);
  if (g_ivray.msg_frame != 0)
    dframe(x, y, w, hh, g_ivray.msg_frame, static_cast<float>(g_ivray.text_angle));
  if (shield) {
    g_ivray.auto_shield = kOwnText;
    qqslrct(x, y, w, hh, static_cast<float>(g_ivray.text_angle));
    g_ivray.auto_shield = kOwnUser;
  }
}

}  // namespace

void qqmess(const char *text, int nx, int ny) {
  if (jqqlev(1, 3, "messag") != 0 || jqqptr(text) != 0) return;
  char buf[kTextMax + 1];
  const int n = prepare(text, buf);
  if (n == 0) return;
  g_ivray.msg_busy = 0;
  start_state();

  const bool cont = continues(nx, ny);
  const float h1 = static_cast<float>(g_ivray.text_height - 1);
  const bool checked = !cont && page_checked();
  if (cont) {
    // The corner of a continued text, for its frame: where it really starts.
    nx = nintqq(g_xvray.txt_x - h1 * g_xvray.txt_sin - static_cast<float>(g_ivray.origin_x));
    ny = nintqq(g_xvray.txt_y - h1 * g_xvray.txt_cos - static_cast<float>(g_ivray.origin_y));
  } else {
    // The baseline lies h - 1 below the corner, turned with the text.
    g_xvray.txt_x = h1 * g_xvray.txt_sin + static_cast<float>(nx) + static_cast<float>(g_ivray.origin_x);
    g_xvray.txt_y = h1 * g_xvray.txt_cos + static_cast<float>(ny) + static_cast<float>(g_ivray.origin_y);
    g_xvray.txt_x0 = g_xvray.txt_x;
    g_xvray.txt_y0 = g_xvray.txt_y;
    clear_marks();
    if (checked)
      out_of_page("Startpoint", static_cast<long long>(nx) + g_ivray.origin_x,
                  static_cast<long long>(ny) + g_ivray.origin_y, text);
  }

  // Exponents and indices move the position; the offset (ox, oy) takes it
  // back at the reset character and at the end.
  float ox = 0.0f, oy = 0.0f;
  bool exponent = false, index = false;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(buf[i]);
    switch (mix_kind(c)) {
      case Mix::kExponent: {
        exponent = true;
        const float v = g_xvray.exp_shift * static_cast<float>(g_ivray.text_height);
        raise(v);
        oy += v * g_xvray.txt_cos;
        ox += v * g_xvray.txt_sin;
        shrink_height();
        break;
      }
      case Mix::kIndex: {
        index = true;
        shrink_height();
        const float v = g_xvray.exp_shift * static_cast<float>(g_ivray.text_height);
        raise(-v);
        oy -= v * g_xvray.txt_cos;
        ox -= v * g_xvray.txt_sin;
        break;
      }
      case Mix::kReset:
        height(g_ivray.msg_height);
        g_xvray.txt_x += ox;
        g_xvray.txt_y += oy;
        ox = oy = 0.0f;
        break;
      case Mix::kNone:
        alfcha(c);
        break;
    }
  }
  g_xvray.txt_x += ox;
  g_xvray.txt_y += oy;

  if (checked)
    out_of_page("Endpoint  ", nintqq(end_x()), nintqq(end_y()), text);
  restore_state();
  frame_text(text, nx, ny, exponent, index);
}

void dtext(const char *text, int nx, int ny, int angle_deg, int height_pu) {
  const int old_height = g_ivray.text_height;
  const int old_angle = g_ivray.text_angle;
  const bool new_height = height_pu != old_height;
  const bool new_angle = angle_deg != old_angle;
  if (new_height) height(height_pu);
  if (new_angle) angle(angle_deg);
  qqmess(text, continues(nx, ny) ? 1000 : nx, ny);
  if (new_height) height(old_height);
  if (new_angle) angle(old_angle);
}

int dsblnk(char *buf, int n) {
  if (!buf || n <= 0) return 0;
  int out = 0;
  for (int i = 0; i < n && buf[i] != '\0'; ++i)
    if (buf[i] != ' ') buf[out++] = buf[i];
  // A string of n characters without blanks is already as it should be.
  if (out < n) buf[out] = '\0';
  return out;
}

extern "C" {

void messag(const char *text, int nx, int ny) {
  if (jqqlev(1, 3, "messag") != 0 || jqqptr(text) != 0) return;
  // A continued text goes on where the last ended, whatever the
  // justification.
  if (g_ivray.text_just != 0 && !continues(nx, ny)) {
    float len = static_cast<float>(nlmess(text));
    if (g_ivray.text_just == 1) len /= 2.0f;
    nx = trunc_int(static_cast<float>(nx) - len * g_xvray.txt_cos + 0.5f);
    ny = trunc_int(static_cast<float>(ny) + len * g_xvray.txt_sin + 0.5f);
  }
  qqmess(text, nx, ny);
}

void rlmess(const char *text, float x, float y) {
  if (jqqlev(2, 3, "rlmess") != 0 || jqqptr(text) != 0) return;
  if (std::fabs(x - 999.0f) < 0.1f && std::fabs(y - 999.0f) < 0.1f) {
    messag(text, kContinue, kContinue);
    return;
  }
  // A point that is not a number has no place on the page.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  messag(text, nxposn(x), nyposn(y));
}

int nlmess(const char *text) {
  if (jqqnul(text, "nlmess") != 0) return 0;
  char buf[kTextMax + 1];
  const int n = prepare(text, buf);
  if (n == 0) return 0;
  g_ivray.msg_busy = 1;
  start_state();
  const float saved[4] = {g_xvray.txt_x, g_xvray.txt_y, g_xvray.txt_x0, g_xvray.txt_y0};
  // A measured text leaves the positions a written one stored (a text that
  // continues uses them).
  float marks[std::size(g_fonts.txt_marks)];
  std::copy(std::begin(g_fonts.txt_marks), std::end(g_fonts.txt_marks), marks);
  g_xvray.txt_x = g_xvray.txt_y = g_xvray.txt_x0 = g_xvray.txt_y0 = 0.0f;
  clear_marks();

  int len = 0;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(buf[i]);
    switch (mix_kind(c)) {
      case Mix::kExponent:
      case Mix::kIndex:
        shrink_height();  // measured small, but not raised or lowered
        break;
      case Mix::kReset:
        height(g_ivray.msg_height);
        break;
      case Mix::kNone: {
        alfcha(c);
        const double ex = end_x(), ey = end_y();
        const int d = nintqq(static_cast<float>(std::sqrt(ex * ex + ey * ey)));
        if (d > len) len = d;
        break;
      }
    }
  }

  restore_state();
  g_xvray.txt_x = saved[0];
  g_xvray.txt_y = saved[1];
  g_xvray.txt_x0 = saved[2];
  g_xvray.txt_y0 = saved[3];
  std::copy(std::begin(marks), std::end(marks), g_fonts.txt_marks);
  g_ivray.msg_busy = 0;
  return len;
}

void angle(int n) {
  chkini("angle");
  g_ivray.text_angle = n;
  const float a = static_cast<float>(n) * g_xvray.deg2rad;
  g_xvray.txt_sin = std::sin(a);
  g_xvray.txt_cos = std::cos(a);
}

void height(int n) {
  if (jqqlev(1, 3, "height") != 0) return;
  if (jqqval(n, 1, 10000) != 0) return;
  g_ivray.text_height = n;
  g_ivray.alpha_loaded = 0;
  if (g_ivray.font_kind == 1 && g_ivray.msg_busy == 0) {
    // The device font again, at the new size.
    char name[sizeof g_fonts.font_name];
    qqcopy(name, g_fonts.font_name, static_cast<int>(sizeof name) - 1);
    dfont(name, n);
  }
}

}  // extern "C"
