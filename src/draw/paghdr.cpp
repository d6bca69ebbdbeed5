// The page header: a line of text, date, time and library version in a
// corner of the page.
#include <cstring>
#include <string>

#include "core/checks.h"
#include "core/fmtnum.h"
#include "core/records.h"
#include "draw/text.h"
#include "velkor.h"

namespace {

// The first text is measured only up to kText1Max characters. The second text is appended only
// when the first is shorter than that.
constexpr int kText1Max = 100;   // characters of the first text
constexpr int kHeaderMax = 132;  // characters of the whole header

}  // namespace

void paghdr(const char *text1, const char *text2, int corner, int dir) {
  if (jqqlev(1, 3, "paghdr") || jqqptrs(text1, text2) != 0) return;
  // A corner or dir that jqqval rejects falls back to 1.
  if (jqqval(corner, 1, 4)) corner = 1;
  if (jqqval(dir, 0, 1)) dir = 1;
  const char *t1 = text1;
  const size_t n1 = strnlen(t1, kText1Max);
  std::string header(t1, n1);
  header += ' ';
  header += dddate();
  header += ", ";
  header += ddtime();
  header += ", VELKOR " + qqfmtf(getver(), 3, 1) + " ";
  if (n1 < static_cast<size_t>(kText1Max)) header += text2;
  if (header.size() > static_cast<size_t>(kHeaderMax)) header.resize(kHeaderMax);

  VelIvray &iv = g_ivray;
  const int old_angle = iv.text_angle;
  const int old_height = iv.text_height;
  // Horizontal headers (dir 0) use angle 0. Vertical ones use 90 in corners 1 and 4 and 270 in
  // corners 2 and 3.
  const int new_angle = dir == 0 ? 0 : (corner == 1 || corner == 4) ? 90 : 270;
  // 60% of the current height, truncated and at least 1; for example, 36 gives 21.
  int h = static_cast<int>(0.6f * static_cast<float>(old_height));
  if (h < 1) h = 1;
  angle(new_angle);
  height(h);
  // The length is measured after the angle and height change, so it fits the smaller text used for
  // placement.
  const int len = nlmess(header.c_str());
  const int pw = iv.page_w, ph = iv.page_h;
  int x = 0, y = 0;
  // Each corner places the header 100 units in from the edge along the text and 15 units in across
  // it.
  switch (corner) {
    case 1: x = dir == 0 ? 100 : 15;            y = dir == 0 ? ph - 15 - h : ph - 100;       break;
    case 2: x = dir == 0 ? pw - 100 - len : pw - 15; y = dir == 0 ? ph - 15 - h : ph - len - 100; break;
    case 3: x = dir == 0 ? pw - 100 - len : pw - 15; y = dir == 0 ? 15 : 100;                 break;
    default: x = dir == 0 ? 100 : 15;           y = dir == 0 ? 15 : len + 100;               break;
  }
  qqmess(header.c_str(), x, y);
  // The caller's angle and height are restored.
  angle(old_angle);
  height(old_height);
}
