// The commands of the instruction alphabet.
//
// A command is a letter with an optional parameter: digits with an optional
// decimal point and minus sign, or the suffix X (back to the value the text
// started with). Each command works on the per-text state that the text
// writer set up (text.cpp): the position, the baseline shift, the height
// and the working copies of the character options.
#include "draw/inscmd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/font.h"
#include "draw/pen.h"
#include "draw/symbol.h"
#include "draw/text.h"
#include "velkor.h"

namespace {

constexpr int kMarks = 20;
constexpr int kWarnParameter = 43;
constexpr int kWarnIndex = 44;
constexpr int kWarnNotInteger = 45;
constexpr int kWarnUnknown = 46;

// Digits beyond this magnitude change nothing: every command's range ends
// far below it, and the sum cannot overflow.
constexpr long long kParamCap = 1000000000LL;

// The parameter of a command.
struct Param {
  enum Kind { kDefault, kReset, kInteger, kReal } kind = kDefault;
  long long whole = 0;
  double value = 0.0;  // with the sign and the fraction
};

// Reads characters 2..len. Returns false after warning 43.
bool parse(const char *cmd, int len, Param &p) {
  if (len < 2) return true;
  const char second = upper_ascii(cmd[1]);
  if (second == 'X') {
    p.kind = Param::kReset;
    return true;
  }
  bool negative = false, point = false;
  double fraction = 0.0, scale = 1.0;
  for (int i = 1; i < len; ++i) {
    const char c = cmd[i];
    if (c >= '0' && c <= '9') {
      const int digit = c - '0';
      if (point) {
        scale /= 10.0;
        fraction += digit * scale;
      } else {
        p.whole = std::min(p.whole * 10 + digit, kParamCap);
      }
    } else if (c == '.') {
      point = true;
    } else if (c == '-') {
      negative = true;
    } else {
      return false;
    }
  }
  p.kind = point ? Param::kReal : Param::kInteger;
  p.value = static_cast<double>(p.whole) + fraction;
  if (negative) {
    p.value = -p.value;
    p.whole = -p.whole;
  }
  return true;
}

float h_now() { return static_cast<float>(g_ivray.text_height); }
float h_start() { return static_cast<float>(g_ivray.msg_height); }
bool measuring() { return g_ivray.msg_busy != 0; }

// Moves by m along the writing direction.
void move_by(float m) {
  g_xvray.txt_x += m * g_xvray.txt_cos;
  g_xvray.txt_y -= m * g_xvray.txt_sin;
}

// Goes to the point at distance d from the start of the text.
void move_to(float d) {
  g_xvray.txt_x = g_xvray.txt_x0 + d * g_xvray.txt_cos;
  g_xvray.txt_y = g_xvray.txt_y0 - d * g_xvray.txt_sin;
}

// The height for the text, through height() and its range check.
void set_height(float v) { height(nintqq(v)); }

// Exponents and indices are written at 60 % of the current height.
void shrink() { set_height(0.6f * h_now()); }

void reset_shift() {
  g_xvray.txt_shift = 0.0f;
  height(g_ivray.msg_height);
}

// Line at fraction f of the height (times k) from stored position n to the
// end of the last character, without its gap.
void text_line(int n, float f, int k) {
  const float d = f * h_now() * static_cast<float>(k) + g_xvray.txt_shift + g_xvray.txt_shift2;
  const float m = g_fonts.txt_marks[n - 1];
  const float sn = g_xvray.txt_sin, cs = g_xvray.txt_cos, gap = g_xvray.char_gap;
  const int ox = g_ivray.origin_x, oy = g_ivray.origin_y;
  const int x1 = nintqq(g_xvray.txt_x0 + m * cs - d * sn) - ox;
  const int y1 = nintqq(g_xvray.txt_y0 - m * sn - d * cs) - oy;
  const int x2 = nintqq(g_xvray.txt_x - cs * gap - d * sn) - ox;
  const int y2 = nintqq(g_xvray.txt_y + sn * gap - d * cs) - oy;
  lineqq(x1, y1, x2, y2);
}

// Symbol n drawn inline at the size of the text; the position moves past it.
void inline_symbol(int n) {
  salfpa(g_ivray.msg_ret_alpha);
  const float h = h_now();
  if (!measuring()) {
    const int size = g_ivray.symbol_size;
    const float rot = g_xvray.sym_rot;
    g_ivray.symbol_size = g_ivray.text_height;
    g_xvray.sym_rot = static_cast<float>(g_ivray.text_angle);
    const float r = h / 2.0f;
    const float s = g_xvray.txt_shift + g_xvray.txt_shift2;
    const float sn = g_xvray.txt_sin, cs = g_xvray.txt_cos;
    const int x = nintqq(g_xvray.txt_x + r * cs - (r + s) * sn) - g_ivray.origin_x;
    const int y = nintqq(g_xvray.txt_y - r * sn - (r + s) * cs) - g_ivray.origin_y;
    dsymbl(n, x, y);
    g_ivray.symbol_size = size;
    g_xvray.sym_rot = rot;
  }
  move_by(h + g_xvray.char_gap);
}

// One blank of the return alphabet, or of the fixed-pitch cell.
float blank_width() {
  if (g_ivray.msg_fixed_sp != 0)
    return (h_now() - 1.0f) * g_xvray.fix_space_w * g_xvray.fix_cell * g_xvray.char_width_w;
  salfpa(g_ivray.msg_ret_alpha);
  return g_xvray.font_xscale * static_cast<float>(g_ivray.font_char_w);
}

// How a command reads its parameter.
enum class Kind {
  kReal,     // a number, integer or not; X has a meaning of its own
  kInteger,  // an integer; a real value or X is warning 45 (M and N know X)
  kNone,     // no parameter but X
  kBare,     // no parameter at all
};

struct Command {
  char letter;
  Kind kind;
  double fallback;  // the value of the letter alone
  bool knows_reset; // X is defined
};

constexpr Command kCommands[] = {
    {'A', Kind::kReal, 1.0, true},     {'C', Kind::kInteger, 1, false},
    {'D', Kind::kReal, 1.0, true},     {'E', Kind::kNone, 0, true},
    {'F', Kind::kInteger, 1, false},   {'G', Kind::kInteger, 1, false},
    {'H', Kind::kReal, 0.0, true},     {'I', Kind::kNone, 0, true},
    {'J', Kind::kInteger, 1, false},   {'K', Kind::kReal, 0.8, true},
    {'L', Kind::kInteger, 1, false},   {'M', Kind::kInteger, 1, true},
    {'N', Kind::kInteger, 1, true},    {'O', Kind::kReal, 1.0, true},
    {'P', Kind::kInteger, 1, false},   {'R', Kind::kBare, 0, false},
    {'S', Kind::kInteger, 0, false},   {'T', Kind::kInteger, 0, false},
    {'U', Kind::kReal, 1.0, true},     {'V', Kind::kInteger, 1, false},
    {'W', Kind::kReal, 1.0, true},     {'Y', Kind::kReal, 0.0, true},
    {'Z', Kind::kReal, 0.0, true},
};

const Command *find_command(char letter) {
  for (const Command &c : kCommands)
    if (c.letter == letter) return &c;
  return nullptr;
}

// Index 1..20 of a stored position, or 0 after warning 44.
int mark_index(long long n, const char *text) {
  if (n >= 1 && n <= kMarks) return static_cast<int>(n);
  warnc1(kWarnIndex, text);
  return 0;
}

// Runs a command whose parameter fits its kind. v is the value (the
// fallback for the letter alone), n its integer, reset the suffix X, bare
// the letter alone.
void run(char letter, double v, long long n, bool reset, bool bare, const char *text) {
  const float h = h_now();
  const float fv = static_cast<float>(v);
  switch (letter) {
    case 'A':
      if (!reset) move_by(fv * h);  // AX has no distance: it stays
      break;
    case 'C':
      salfpa(g_ivray.msg_ret_alpha);
      move_by(fv * g_xvray.char_gap);
      break;
    case 'D':
    case 'U': {
      const float sign = letter == 'U' ? 1.0f : -1.0f;
      if (reset)
        g_xvray.txt_shift = 0.0f;
      else
        g_xvray.txt_shift = sign * std::fabs(fv) * (v > 0.0 ? h_start() : h);
      break;
    }
    case 'E':
    case 'I':
      if (reset) {
        reset_shift();
      } else {
        g_xvray.txt_shift += letter == 'E' ? 0.75f * h : -0.35f * h;
        shrink();
      }
      break;
    case 'F':
      move_by(fv * blank_width());
      break;
    case 'G':
      if (const int k = mark_index(n, text)) move_to(g_fonts.txt_marks[k - 1]);
      break;
    case 'H':
      if (reset)
        height(g_ivray.msg_height);
      else if (bare)
        shrink();
      else if (v > 0.0)
        set_height(fv * h);
      else
        set_height(-fv * h_start());
      break;
    case 'J':
    case 'L':
    case 'V':
      if (const int k = mark_index(n, text)) {
        if (measuring()) break;
        if (letter == 'V') {
          text_line(k, 0.5f, 1);
        } else {
          text_line(k, -0.2f, 1);
          if (letter == 'J') text_line(k, -0.2f, 2);
        }
      }
      break;
    case 'K':
      if (reset) {
        g_ivray.msg_fixed_sp = 0;
      } else {
        g_ivray.msg_fixed_sp = 1;
        g_xvray.fix_space_w = fv;
      }
      break;
    case 'M':
      if (reset)
        g_ivray.msg_ret_alpha = g_ivray.base_alpha;
      else if (n >= 1 && n <= 6)
        g_ivray.msg_ret_alpha = static_cast<int>(n);
      else
        warnc1(kWarnParameter, text);
      break;
    case 'N':
      // Colours belong to drawing; a measured text leaves the device alone.
      if (!reset && !(n >= 0 && n <= 255)) {
        warnc1(kWarnParameter, text);
      } else if (!measuring()) {
        setclr(reset ? g_ivray.msg_color : static_cast<int>(n));
      }
      break;
    case 'O':
      g_xvray.txt_shift2 = reset ? 0.0f : fv * h;
      break;
    case 'P':
      if (const int k = mark_index(n, text)) {
        const double dx = g_xvray.txt_x - g_xvray.txt_x0, dy = g_xvray.txt_y - g_xvray.txt_y0;
        g_fonts.txt_marks[k - 1] = static_cast<float>(std::sqrt(dx * dx + dy * dy));
      }
      break;
    case 'R':
      reset_shift();
      break;
    case 'S':
      if (n >= 0 && n < kSymbolCount)
        inline_symbol(static_cast<int>(n));
      else
        warnc1(kWarnParameter, text);
      break;
    case 'T':
      move_to(fv);
      break;
    case 'W':
      g_xvray.char_width_w = reset ? g_xvray.char_width : fv;
      g_ivray.alpha_loaded = 0;
      break;
    case 'Y':
      g_xvray.char_space_w = reset ? g_xvray.char_space : fv;
      g_ivray.alpha_loaded = 0;
      break;
    case 'Z':
      if (reset) {
        g_xvray.char_slant_w = g_xvray.char_slant;
      } else if (!(v >= -60.0 && v <= 60.0)) {
        warnc1(kWarnParameter, text);
      } else if (std::fabs(v) < 0.5) {
        g_xvray.char_slant_w = 0.0f;
      } else {
        const double rad = (90.0 - v) * 3.14159265358979323846 / 180.0;
        g_xvray.char_slant_w = static_cast<float>(1.0 / std::tan(rad));
      }
      break;
    default:
      break;
  }
}

}  // namespace

void inscmd(const char *cmd, int len) {
  if (!cmd || len < 1) return;
  // A copy with the command letter in upper case for the lookup; parse
  // reads an X after it in either case, and the warnings show the command
  // as the program gave it.
  char text[kTextMax + 1];
  const int n = qqcopy(text, cmd, len < kTextMax ? len : kTextMax);
  if (n > 0) text[0] = upper_ascii(text[0]);

  const Command *c = find_command(text[0]);
  if (!c) {
    warnc1(kWarnUnknown, cmd);
    return;
  }
  Param p;
  if (!parse(text, n, p)) {
    warnc1(kWarnParameter, cmd);
    return;
  }
  const bool bare = p.kind == Param::kDefault;
  const bool reset = p.kind == Param::kReset;
  switch (c->kind) {
    case Kind::kBare:
      if (!bare) {
        warnc1(kWarnParameter, cmd);
        return;
      }
      break;
    case Kind::kNone:
      if (!bare && !reset) {
        warnc1(kWarnParameter, cmd);
        return;
      }
      break;
    case Kind::kInteger:
      if (p.kind == Param::kReal || (reset && !c->knows_reset)) {
        warnc1(kWarnNotInteger, cmd);
        return;
      }
      break;
    case Kind::kReal:
      break;
  }
  const double v = bare ? c->fallback : p.value;
  const long long whole = bare ? static_cast<long long>(c->fallback) : p.whole;
  run(c->letter, v, whole, reset, bare, cmd);
}
