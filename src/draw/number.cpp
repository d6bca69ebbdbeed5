// Numbers drawn as texts in the number format and number mode of the run.
#include <cmath>
#include <string>

#include "core/checks.h"
#include "core/records.h"
#include "draw/number.h"
#include "draw/numfmt.h"
#include "draw/text.h"
#include "velkor.h"

namespace {

// Number formats (num_format).
enum { kFloa = 0, kExp = 1, kFexp = 2, kLog = 3 };

// The text number draws: the number mode applies to the plain number or
// the mantissa, never to an exponent.
std::string number_text(float x, int ndig) {
  const VelControl &c = g_control;
  const int format = g_ivray.num_format;
  std::string body, tail;
  if (format == kExp || format == kFexp) {
    const std::string whole = gexpno(x, ndig, format == kExp ? 1 : 2);
    const size_t cut = whole.find(format == kExp ? '*' : 'E');
    body = whole.substr(0, cut);
    if (cut != std::string::npos) tail = whole.substr(cut);
  } else {
    body = qqfcha(x, ndig);
  }
  gnustr(body, c.num_mode);
  if (format == kLog) return std::string("10") + c.mix_exp + body + c.mix_res;
  return body + tail;
}

// Runs draw with the number's text settings: equal-width digits for the
// number mode's fourth character, mixed alphabets for every format but
// FLOA; both are restored afterwards.
template <typename Draw>
auto with_number_settings(Draw draw) {
  VelIvray &iv = g_ivray;
  VelXvray &xv = g_xvray;
  const int saved_fixed = iv.fixed_spacing;
  const float saved_space = xv.fix_space;
  const int saved_mix = iv.mixalf_on;
  if (g_control.num_mode[3] == '1') {
    iv.fixed_spacing = 1;
    xv.fix_space = 0.7f;
  }
  if (iv.num_format != kFloa) iv.mixalf_on = 1;
  const auto result = draw();
  iv.fixed_spacing = saved_fixed;
  xv.fix_space = saved_space;
  iv.mixalf_on = saved_mix;
  return result;
}

bool near_999(float v) { return std::fabs(v - 999.0f) < 0.1f; }

}  // namespace

void number(float x, int ndig, int nx, int ny) {
  if (jqqlev(1, 3, "number")) return;
  if (jqqval(ndig, -1, 100)) return;
  const std::string text = number_text(x, ndig);
  with_number_settings([&] {
    messag(text.c_str(), nx, ny);
    return 0;
  });
}

int nlnumb(float x, int ndig) {
  if (jqqlev(1, 3, "nlnumb")) return 0;
  if (jqqval(ndig, -1, 100)) return 0;
  const std::string text = number_text(x, ndig);
  return with_number_settings([&] { return nlmess(text.c_str()); });
}

void rlnumb(float x, int ndig, float xp, float yp) {
  if (jqqlev(2, 3, "rlnumb")) return;
  if (jqqval(ndig, -1, 100)) return;
  if (near_999(xp) && near_999(yp)) {
    number(x, ndig, 999, 999);
    return;
  }
  // A point that is not a number has no place on the page.
  if (!std::isfinite(xp) || !std::isfinite(yp)) return;
  number(x, ndig, nxposn(xp), nyposn(yp));
}

void dnumqq(float x, int ndig, int nx, int ny) { qqmess(qqfcha(x, ndig).c_str(), nx, ny); }
