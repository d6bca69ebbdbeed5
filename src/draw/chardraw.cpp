// alfcha and the stroke, outline and PostScript paths of one character.
#include "draw/chardraw.h"

#include <cstdio>

#include "core/records.h"
#include "core/util.h"
#include "devices/postscript.h"
#include "draw/font.h"
#include "draw/pen.h"
#include "draw/scanfill.h"
#include "draw/textshift.h"
#include "output/dispatch.h"

namespace {

// Slots of the alphabets that alfcha treats specially.
constexpr int kStandard = 1;
constexpr int kItalic = 4;
constexpr int kScript = 5;
// Fonts with alphabets of their own in the italic slot.
constexpr int kComplex = 3;
constexpr int kGothic = 7;

// PostScript widths cover the positions 1..146 (codes 32..177).
constexpr int kPsPositions = 146;

// Scan fill of a character: lines 2 plot units apart, at most 20 crossings
// per line.
constexpr float kFillStep = 2.0f;
constexpr int kFillLinks = 210;
constexpr int kFillCuts = 20;
constexpr int kFillCutLinks = 25;

float height_less_one() { return static_cast<float>(g_ivray.text_height - 1); }

// Moves the text position by a along the writing direction.
void advance(float a) {
  g_xvray.txt_x += a * g_xvray.txt_cos;
  g_xvray.txt_y -= a * g_xvray.txt_sin;
}

// The cell of fixed spacing: (h - 1) times the fixed-spacing factors.
float fixed_cell() {
  return g_xvray.fix_space_w * g_xvray.fix_cell * g_xvray.char_width_w * height_less_one();
}

// Point i of a stroke: one packed word (x low byte, y high byte) or an
// entry of each of the separate x and y tables.
void glyph_point(const int16_t *xs, const int16_t *ys, int i, float &x, float &y) {
  if (nbopt != 0) {
    short lo = 0, hi = 0;
    gbyt01(xs[i], lo, hi);
    x = lo;
    y = hi;
  } else {
    x = xs[i];
    y = ys[i];
  }
}

// Font units (x, y) of a stroke point to the page.
struct GlyphFrame {
  float bx, by;  // the baseline point, shifted
  float sx, sy, dx, dy;
  float sn, cs, slant, italic;

  GlyphFrame(float dx_, float dy_, float sx_, float sy_) : sx(sx_), sy(sy_), dx(dx_), dy(dy_) {
    const float s = g_xvray.txt_shift + g_xvray.txt_shift2;
    sn = g_xvray.txt_sin;
    cs = g_xvray.txt_cos;
    bx = g_xvray.txt_x - s * sn;
    by = g_xvray.txt_y - s * cs;
    slant = g_xvray.char_slant_w;
    italic = g_ivray.char_italic == 1 ? g_xvray.italic_cot : 0.0f;
  }

  void page(float x, float y, float &px, float &py) const {
    const float v = (y + dy) * sy;
    float u = (x + dx) * sx + v * slant;
    if (italic != 0.0f) u += v / italic;
    px = bx + u * cs - v * sn;
    py = by - v * cs - u * sn;
  }
};

// Draws a stroke of n points through the pen, handing each page point i to
// keep as well.
template <typename Keep>
void stroke(const int16_t *xs, const int16_t *ys, int n, const GlyphFrame &frame, Keep keep) {
  for (int i = 0; i < n; ++i) {
    float x = 0.0f, y = 0.0f, px = 0.0f, py = 0.0f;
    glyph_point(xs, ys, i, x, y);
    frame.page(x, y, px, py);
    if (i == 0)
      xmove(px, py);
    else
      xdraw(px, py);
    keep(i, px, py);
  }
}

// Draws the strokes of the glyph record at word rec, len words long; outline
// glyphs are contours collected for the fill.
void draw_glyph(int rec, int len, bool outline) {
  const float f = outline ? 2.0f : 0.5f;
  int count = 0;
  int pos = 1;
  while (pos < len) {
    int start = 0, n = 0;
    float dx = 0.0f, dy = 0.0f;
    if (gconpa(rec, pos, f, start, n, dx, dy) != 0 || n <= 0) continue;
    const int16_t *xs = nxptr + start;
    const int16_t *ys = nyptr + start;
    if (outline)
      shdcon(xs, ys, n, dx, dy, g_xvray.font_xscale, g_xvray.font_yscale, count);
    else
      alfcon(xs, ys, n, dx, dy, g_xvray.font_xscale, g_xvray.font_yscale);
  }
  if (outline) shdfll(count);
}

// The mixed-alphabet filter, the position k and the slot the glyph comes
// from. Returns false when the character was consumed by the filter.
bool choose_glyph(int ch, int &k) {
  int &alpha = g_ivray.cur_alpha;
  if (smixal(ch, alpha) != 0) return false;
  if (!(alpha >= 1 && alpha <= 6)) alpha = kStandard;
  k = ch - 31;
  g_ivray.char_italic = 0;
  if (k < 1 || k > g_fonts.alph_nchar[alpha - 1]) k = 32;  // "?"
  salfpa(alpha);
  if (alpha == kStandard) return true;
  const int set = g_ivray.font_set;
  if (alpha == kItalic && set != kComplex && set != kGothic) {
    g_ivray.char_italic = 1;  // the italic slot is slot 1 sheared
    return true;
  }
  int flag = 0;
  gcspec(k, flag);
  if (flag == 1) {
    salfpa(kStandard);
    if (alpha == kScript && set != kGothic) {
      g_ivray.char_italic = 1;
      // A gap between script letters and a following standard character.
      if (g_ivray.msg_last == 0 && k != 1) advance(g_xvray.char_gap);
    } else if (alpha == kItalic && set == kComplex) {
      g_ivray.char_italic = 1;
    }
  }
  g_ivray.msg_last = flag;
  return true;
}

// The advance of a character of a PostScript font, written unless
// measuring.
float postscript_char(int ch, int k) {
  const int h = g_ivray.text_height;
  float w;
  if (g_ivray.msg_fixed_sp != 0) {
    w = fixed_cell();
    g_xvray.char_gap = g_xvray.char_space_w * static_cast<float>(h);
  } else {
    if (k < 1 || k > kPsPositions) k = 32;
    const long long size = static_cast<long long>(g_xvray.dev_scale * static_cast<float>(h) / 4.0f);
    w = static_cast<float>(static_cast<long long>(g_fonts.ps_width[k - 1]) * size) / 40.0f;
    // The size follows the device scale, so that the glyphs keep their size
    // on the page; the advance is in plot units, which a hardware page of
    // another scale must not stretch or squeeze. Without one the factor is 1.
    if (g_xvray.dev_scale > 0.0f) w *= kPsFixedScale / g_xvray.dev_scale;
    g_xvray.char_gap = (g_xvray.char_space_w + 0.1f) * static_cast<float>(h);
  }
  if (g_ivray.msg_busy == 0) pschar(ch, g_xvray.txt_x, g_xvray.txt_y, w);
  return w;
}

// The advance of a glyph of the loaded tables, drawn unless measuring.
float table_char(int k) {
  if (k <= 1) {  // the blank: nothing to draw
    if (g_ivray.msg_fixed_sp != 0) return fixed_cell();
    return g_xvray.font_xscale * static_cast<float>(g_ivray.font_char_w);
  }
  int rec = 0, len = 0;
  if (gcfind(k, rec, len) != 0) return 0.0f;
  const bool outline = g_ivray.font_set > 10 && g_ivray.alpha_param == 0;
  const float w = gmxcln(len, rec, outline ? 2.0f : 0.5f);
  if (g_ivray.msg_busy == 0) draw_glyph(rec, len, outline);
  return w;
}

// The outline of the character being filled, turned a quarter; the scan
// fill's work storage.
int32_t fill_link[kFillLinks];
int32_t fill_link2[kFillCutLinks];
float fill_cut[kFillCuts];

}  // namespace

void alfcha(int ch) {
  int k = 0;
  if (!choose_glyph(ch, k)) return;
  const bool postscript = g_ivray.font_kind != 0 && g_ivray.cur_alpha == kStandard &&
                          g_ivray.grf3d_2d == 0 && g_ivray.trf2d_init == 0;
  const float w = postscript ? postscript_char(ch, k) : table_char(k);
  advance(w + g_xvray.char_gap);
}

float gmxcln(int len, int rec, float f) {
  float m = 0.0f;
  if (g_ivray.font_set == 1 && g_ivray.alpha_param == 0) {
    m = 6.0f;  // the fixed-pitch Roman: every glyph 6 units wide
  } else {
    int pos = 1;
    while (pos < len) {
      int start = 0, n = 0;
      float dx = 0.0f, dy = 0.0f;
      if (gconpa(rec, pos, f, start, n, dx, dy) != 0) continue;
      for (int i = 0; i < n; ++i) {
        float x = 0.0f, y = 0.0f;
        glyph_point(nxptr + start, nyptr + start, i, x, y);
        if (dx + x > m) m = dx + x;
      }
    }
  }
  const float w = m * g_xvray.font_xscale;
  if (g_ivray.msg_fixed_sp == 0) return w;
  const float c = fixed_cell();
  const float g = (c - w) / 2.0f;
  advance(g);
  return c - g;
}

void alfcon(const int16_t *xs, const int16_t *ys, int n, float dx, float dy, float sx,
            float sy) {
  stroke(xs, ys, n, GlyphFrame(dx, dy, sx, sy), [](int, float, float) {});
}

void shdcon(const int16_t *xs, const int16_t *ys, int n, float dx, float dy, float sx, float sy,
            int &count) {
  const int first = count;
  // Later contours are joined to the last point of the earlier ones and
  // back, so that all of them form one polygon.
  const bool joined = first > 1;
  const bool fits = first >= 0 && first + n + (joined ? 1 : 0) <= kFillPoints;
  stroke(xs, ys, n, GlyphFrame(dx, dy, sx, sy), [&](int i, float px, float py) {
    if (!fits) return;
    g_fonts.fill_x[first + i] = px;
    g_fonts.fill_y[first + i] = py;
  });
  if (!fits) {
    count = kFillPoints + 1;  // too many points: the glyph is not filled
    return;
  }
  count = first + n;
  if (joined) {
    g_fonts.fill_x[count] = g_fonts.fill_x[first - 1];
    g_fonts.fill_y[count] = g_fonts.fill_y[first - 1];
    ++count;
  }
}

void shdfll(int count) {
  if (g_ivray.shd_chars != 1) return;
  if (count < 3 || count > kFillPoints) return;
  // Scan lines across the quarter-turned outline are vertical on the page.
  g_xvray.hatch_sin = 1.0f;
  g_xvray.hatch_cos = 0.0f;
  trfro2(g_fonts.fill_x, g_fonts.fill_y, count, g_xvray.hatch_sin, g_xvray.hatch_cos);
  gkwfa(count, g_fonts.fill_x, g_fonts.fill_y, kFillStep, kFillLinks, fill_link, kFillCuts,
        fill_cut, kFillCutLinks, fill_link2, ffllin);
}

void ffllin(const float *xs, const float *ys) {
  float x[2] = {xs[0], xs[1]};
  float y[2] = {ys[0], ys[1]};
  trfro2(x, y, 2, -g_xvray.hatch_sin, g_xvray.hatch_cos);
  xline(x, y);
}

void pschar(int ch, float x, float y, float w) {
  const float s = g_xvray.txt_shift + g_xvray.txt_shift2;
  const double px = x + (w / 2.0f) * g_xvray.txt_cos - s * g_xvray.txt_sin;
  const double py = y - (w / 2.0f) * g_xvray.txt_sin - s * g_xvray.txt_cos;
  dchar(ch, px, py, g_ivray.text_angle);
}
