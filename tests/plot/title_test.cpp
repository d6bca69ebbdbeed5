// The title block: each line lands where messag would put it at the
// position the block's layout gives, with its underline.
#include <string>
#include <vector>

#include "plot/plot_support.h"

using veltest::in_axes;
using veltest::same_ops;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Title : public VelkorTest {};

struct TitleCase {
  const char *name;
  int line;         // titlin's n (negative = underlined)
  const char *just; // titjus
  const char *pos;  // titpos
  int shift;        // vkytit
  int hgt;          // htitle, 0 = the current height (36)
  int want_y;       // upper-left corner of the line
};

TEST_F(Title, LinesArePlacedAboveOrBelowTheAxes) {
  // Axis rectangle x 500..1500, y 599..1600; line_space 1.5.
  const TitleCase cases[] = {
      // Line 1 above, no shift: 1600 - 1001 - 3 * 1.5 * 36 - 3 * 36.
      {"one line above", 1, "CENT", "ABOV", 0, 0, 329},
      // Line 3 above, shifted up by 20: 599 - 20 - 1.5 * 36 - 108.
      {"line 3 shifted", 3, "LEFT", "ABOV", 20, 0, 417},
      // Line 2 below: 1.5 * 36 + 1600 + 4 * 36.
      {"line 2 below", 2, "RIGH", "BELO", 0, 0, 1798},
      // Line 4 above at height 50, underlined: 599 - 150.
      {"underlined line 4", -4, "CENT", "ABOV", 0, 50, 449},
  };
  for (const TitleCase &c : cases) {
    SCOPED_TRACE(c.name);
    const char *text = "Velocity of the wave";
    int w = 0;
    const auto got = in_axes([&] {
      titlin(text, c.line);
      titjus(c.just);
      titpos(c.pos);
      vkytit(c.shift);
      if (c.hgt != 0) htitle(c.hgt);
      title();
    });
    const auto want = in_axes([&] {
      const int h = c.hgt != 0 ? c.hgt : 36;
      height(h);
      w = nlmess(text);
      const std::string just = c.just;
      const int x = just == "LEFT" ? 500 : just == "RIGH" ? 1501 - w : (1001 - w) / 2 + 500;
      messag(text, x, c.want_y);
      if (c.line < 0) line(x - h / 2, c.want_y + h * 12 / 10, x + w + h / 2, c.want_y + h * 12 / 10);
      height(36);
    });
    EXPECT_GT(w, 0);
    EXPECT_TRUE(same_ops(got, want));
  }
}

TEST_F(Title, FourLinesStackWithLineFourLowest) {
  const auto got = in_axes([] {
    titlin("A", 1);
    titlin("B", 2);
    titlin("C", 3);
    titlin("D", 4);
    title();
  });
  const auto want = in_axes([] {
    const char *t[] = {"A", "B", "C", "D"};
    for (int i = 1; i <= 4; ++i)
      messag(t[i - 1], (1001 - nlmess(t[i - 1])) / 2 + 500, 599 - 54 * (4 - i) - 108);
  });
  EXPECT_TRUE(same_ops(got, want));
}

TEST_F(Title, OutsideAnAxisSystemWarnsAndDrawsNothing) {
  StdoutCapture out;
  velini();
  titlin("Lost", 1);
  title();
  velfin();
  const std::string text = out.stop();
  EXPECT_NE(text.find("Incorrect level"), std::string::npos) << text;
  EXPECT_NE(text.find("title"), std::string::npos) << text;
}

}  // namespace
