// The page header: its text, its corner and direction, and its checks.
#include <cstdio>
#include <functional>
#include <string>

#include "core/records.h"
#include "draw/text.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

using veltest::describe;
using veltest::gks_vectors;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class PageHeader : public VelkorTest {};
class OpenedPageHeader : public veltest::OpenedTest {};

// The header of paghdr("Run 7", "tail", ...) in the second it was drawn.
std::string header_text() {
  char version[16];
  std::snprintf(version, sizeof version, "%3.1f", getver());
  return std::string("Run 7 ") + dddate() + ", " + ddtime() + ", VELKOR " + version + " tail";
}

struct Case {
  int corner, dir, angle;
  // Upper-left corner of the text from its length L and height h.
  std::function<void(int L, int h, int &x, int &y)> place;
};

TEST_F(PageHeader, CornersAndDirections) {
  const Case cases[] = {
      {1, 0, 0, [](int, int h, int &x, int &y) { x = 100, y = 2099 - 15 - h; }},
      {2, 0, 0, [](int L, int h, int &x, int &y) { x = 2969 - 100 - L, y = 2099 - 15 - h; }},
      {3, 0, 0, [](int L, int, int &x, int &y) { x = 2969 - 100 - L, y = 15; }},
      {4, 0, 0, [](int, int, int &x, int &y) { x = 100, y = 15; }},
      {1, 1, 90, [](int, int, int &x, int &y) { x = 15, y = 2099 - 100; }},
      {2, 1, 270, [](int L, int, int &x, int &y) { x = 2969 - 15, y = 2099 - L - 100; }},
      {3, 1, 270, [](int, int, int &x, int &y) { x = 2969 - 15, y = 100; }},
      {4, 1, 90, [](int L, int, int &x, int &y) { x = 15, y = L + 100; }},
  };
  for (const Case &c : cases) {
    std::string drawn, header;
    // A run that crosses a second boundary is drawn again.
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::string before, after;
      drawn = describe(gks_vectors([&] {
        before = header_text();
        paghdr("Run 7", "tail", c.corner, c.dir);
        after = header_text();
        EXPECT_EQ(g_ivray.text_height, 36);
        EXPECT_EQ(g_ivray.text_angle, 0);
      }));
      header = before;
      if (before == after) break;
    }
    const std::string want = describe(gks_vectors([&] {
      angle(c.angle);
      height(21);  // 0.6 of the height 36
      int x = 0, y = 0;
      c.place(nlmess(header.c_str()), 21, x, y);
      qqmess(header.c_str(), x, y);
    }));
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(drawn, want) << c.corner << " " << c.dir;
  }
}

TEST_F(OpenedPageHeader, BadCornerAndDirectionAreTakenAsOne) {
  StdoutCapture out;
  paghdr("x", "", 5, 2);
  EXPECT_EQ(out.stop(),
            " <<<< Warning   2: Incorrect parameter in paghdr!   (   5)\n"
            " <<<< Warning   2: Incorrect parameter in paghdr!   (   2)\n");
}

TEST_F(PageHeader, FirstTextOfAHundredCharactersLeavesOutTheSecond) {
  // The whole header is cut to 132 characters; with a first text of 100
  // the second is not written at all.
  std::string drawn_long, drawn_cut;
  const std::string hundred(100, 'a');
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string before, after;
    drawn_long = describe(gks_vectors([&] {
      before = ddtime();
      paghdr((hundred + "bbb").c_str(), "tail", 4, 0);
      after = ddtime();
    }));
    drawn_cut = describe(gks_vectors([&] { paghdr(hundred.c_str(), "other", 4, 0); }));
    if (before == after && after == ddtime()) break;
  }
  EXPECT_EQ(drawn_long, drawn_cut);
}

}  // namespace
