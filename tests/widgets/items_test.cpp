// Item lists: counting, taking an item out and appending one, with the
// program's separator; items are cut at their buffer, never written past it.
#include <cstring>
#include <string>

#include "core/util.h"
#include "support/fixture.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace {

using veltest::StdoutCapture;
using WidgetItems = veltest::VelkorTest;

const std::string k80(80, 'x');
const std::string k99(99, 'y');

TEST_F(WidgetItems, CountsAndTakesItems) {
  struct Case {
    std::string list;
    int n;
    int count;
    std::string item;
    bool warned;  // "<<<< Not allowed index in ITMSTR!"
  };
  const Case cases[] = {
      {"a|b|c", 1, 3, "a", false},
      {"a|b|c", 3, 3, "c", false},
      {"a|b|c", 4, 3, "c", true},  // no such item: the last one
      {"a|b|c", 0, 3, "c", true},
      {"a|b|c", -5, 3, "c", true},
      {"", 1, 1, "", false},       // an empty string is one empty item
      {"", 2, 1, "", true},
      {"one", 1, 1, "one", false},  // no separator: one item
      {"one", 2, 1, "one", true},
      {"a||c", 2, 3, "", false},    // an empty item between two separators
      {"a||c", 3, 3, "c", false},
      {"a|", 2, 2, "", false},      // an empty last item
      {"|", 1, 2, "", false},
      {" a | b ", 2, 2, " b ", false},  // blanks belong to the items
      {k80 + "|z", 1, 2, k80, false},   // the longest item that fits
      {k80 + "x|z", 1, 2, k80, false},  // one longer: cut at 80
      {"z|" + k80 + "xxxx", 2, 2, k80, false},
  };
  for (const Case &c : cases) {
    StdoutCapture out;
    const int count = itmcnt(c.list.c_str());
    const std::string item = itmstr(c.list.c_str(), c.n);
    const std::string printed = out.stop();
    EXPECT_EQ(count, c.count) << c.list;
    EXPECT_EQ(item, c.item) << c.list << " " << c.n;
    EXPECT_EQ(printed, c.warned ? "<<<< Not allowed index in ITMSTR!\n" : "") << c.list << " " << c.n;
  }
}

TEST_F(WidgetItems, LayerItemsAreCutAtNinetyNine) {
  StdoutCapture out;
  EXPECT_EQ(std::string(wg::qqdcls((k99 + "|z").c_str(), 1)), k99);
  EXPECT_EQ(std::string(wg::qqdcls((k99 + "yy|z").c_str(), 1)), k99);
  EXPECT_EQ(std::string(wg::qqdcls("a|b", 3)), "b");
  EXPECT_EQ(wg::qqdnls("a|b|"), 3);
  EXPECT_EQ(out.stop(), "<<<< Not allowed index in QQDCLS!\n");
}

TEST_F(WidgetItems, AppendsAfterTheLastNonBlank) {
  struct Case {
    std::string list, item, result;
  };
  const Case cases[] = {
      {"a   ", "b  ", "a|b"},
      {"", "b", "|b"},  // an empty list gets an empty first item
      {"a|b", "", "a|b|"},
      {"   ", "  c", "|  c"},  // leading blanks of the item stay
  };
  for (const Case &c : cases) {
    char buf[64] = {};
    std::strcpy(buf, c.list.c_str());
    itmcat(buf, c.item.c_str());
    EXPECT_EQ(std::string(buf), c.result) << c.list << "+" << c.item;
  }
}

TEST_F(WidgetItems, AppendStopsAtTheBufferEdge) {
  // "ab" + "|" + "cd" + terminator needs 6 bytes.
  for (std::size_t size : {6u, 5u, 2u, 1u, 0u}) {
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    std::strcpy(buf, "ab");
    StdoutCapture out;
    const int refused = qqitmcat(buf, size, "cd");
    const std::string printed = out.stop();
    if (size >= 6) {
      EXPECT_EQ(refused, 0);
      EXPECT_EQ(std::string(buf), "ab|cd");
      EXPECT_EQ(printed, "");
    } else {
      EXPECT_EQ(refused, 1) << size;
      EXPECT_EQ(std::string(buf), "ab") << size;
      EXPECT_EQ(printed, "<<<< Item list too long in ITMCAT!\n");
    }
    // Nothing is written past the buffer.
    for (std::size_t k = std::max<std::size_t>(size, 6); k < sizeof buf; ++k) EXPECT_EQ(buf[k], '#') << k;
  }
}

TEST_F(WidgetItems, SeparatorIsSetForBothLayers) {
  StdoutCapture out;
  swgmix("#", "SEP");
  const int hash = itmcnt("a#b");
  const int bar = itmcnt("a|b");
  const int layer = wg::qqdnls("a#b#c");
  char buf[16] = "a";
  itmcat(buf, "b");
  swgmix("|", "separator");  // four characters are compared: "SEPA"
  swgmix("", "SEP");
  const std::string printed = out.stop();
  EXPECT_EQ(hash, 2);
  EXPECT_EQ(bar, 1);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(std::string(buf), "a#b");
  EXPECT_EQ(wg::inewln, '#');
  EXPECT_EQ(printed,
            ">>>> Warning: Not allowed parameter in SWGMIX! (separator)\n"
            ">>>> Warning: Not allowed parameter in SWGMIX! ()\n");
}

TEST_F(WidgetItems, VariantsOfLaterWidgets) {
  StdoutCapture out;
  swgtyp("SCRO", "list");
  swgtyp("HORI", "BOX");
  swgtyp("VERT", "scale");
  swgtyp("DIAG", "BOX");
  swgtyp("VERT", "TXT");
  const std::string printed = out.stop();
  EXPECT_EQ(wg::ilistp, 1);
  EXPECT_EQ(wg::iboxtp, 1);
  EXPECT_EQ(wg::iscltp, 1);
  EXPECT_EQ(printed,
            ">>>> Warning: Not allowed parameter in SWGTYP! (DIAG)\n"
            ">>>> Warning: Not allowed parameter in SWGTYP! (TXT)\n");
}

}  // namespace
