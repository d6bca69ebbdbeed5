// Choice widgets on an X display, built in the test's own process without
// showing the window: toolkit values, variants, layout, and what the
// setters change.
#include <climits>
#include <string>

#include "support/fixture.h"
#include "support/xvfb.h"
#include "velkor.h"
// The X headers define None and Bool: after the test framework.
#include <Xm/List.h>
#include <Xm/Scale.h>
#include <Xm/ScrolledW.h>
#include <Xm/ToggleB.h>

#include "widgets/wgstate.h"

namespace {

using veltest::ChildResult;
using WidgetChoiceX11 = veltest::XvfbTest;

int toolkit(int id, const char *resource) {
  int v = 0;
  XtVaGetValues(wg::wid[id - 1], resource, &v, nullptr);
  return v;
}

TEST_F(WidgetChoiceX11, ScaleValuesInToolkitUnitsAndClamped) {
  start();
  const ChildResult r = veltest::run_in_child([] {
    const int ip = wgini("VERT");
    const int a = wgscl(ip, "A", 0.0f, 1.0f, 0.25f, 2);
    EXPECT_EQ(toolkit(a, XmNvalue), 25);
    EXPECT_EQ(toolkit(a, XmNminimum), 0);
    EXPECT_EQ(toolkit(a, XmNmaximum), 100);
    const int b = wgscl(ip, "B", -1.0f, 0.0f, -0.125f, 2);
    EXPECT_EQ(toolkit(b, XmNvalue), -13);  // halves away from zero
    swgscl(a, 0.5f);
    EXPECT_FLOAT_EQ(gwgscl(a), 0.5f);
    // Outside the scale: clamped to its ends.
    swgscl(a, 7.0f);
    EXPECT_FLOAT_EQ(gwgscl(a), 1.0f);
    swgscl(a, -1e30f);
    EXPECT_FLOAT_EQ(gwgscl(a), 0.0f);
    // Huge ranges and decimals stay inside the toolkit's integers.
    const int c = wgscl(ip, "C", -1e30f, 1e30f, 0.0f, 40);
    EXPECT_GT(c, 0);
    EXPECT_LT(toolkit(c, XmNminimum), toolkit(c, XmNmaximum));
    // A scale of one value still has a range for the toolkit.
    const int d = wgscl(ip, "D", 3.0f, 3.0f, 3.0f, 0);
    EXPECT_LT(toolkit(d, XmNminimum), toolkit(d, XmNmaximum));
    EXPECT_FLOAT_EQ(gwgscl(d), 3.0f);
    std::printf("done\n");
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "done\n");
}

TEST_F(WidgetChoiceX11, ListsScrollAboveEightItemsUnderAuto) {
  start();
  const ChildResult r = veltest::run_in_child([] {
    const int ip = wgini("VERT");
    const int eight = wglis(ip, "1|2|3|4|5|6|7|8", 2);
    const int nine = wglis(ip, "1|2|3|4|5|6|7|8|9", 9);
    swgtyp("NOSC", "LIST");
    const int never = wglis(ip, "1|2|3|4|5|6|7|8|9", 0);
    swgtyp("SCRO", "LIST");
    const int always = wglis(ip, "1|2", 1);
    // An automatic scrolled window holds the list in a clip window of its own.
    auto scrolled = [&](int id) {
      for (Widget w = XtParent(wg::wid[id - 1]); w && w != wg::wid[ip - 1]; w = XtParent(w))
        if (XtClass(w) == xmScrolledWindowWidgetClass) return true;
      return false;
    };
    EXPECT_FALSE(scrolled(eight));
    EXPECT_TRUE(scrolled(nine));
    EXPECT_FALSE(scrolled(never));
    EXPECT_TRUE(scrolled(always));
    EXPECT_EQ(toolkit(nine, XmNvisibleItemCount), 9);
    EXPECT_EQ(gwglis(eight), 2);
    EXPECT_EQ(gwglis(nine), 9);
    EXPECT_EQ(gwglis(never), 1);
    // At most 200 items are shown, each cut at 99 characters.
    std::string many;
    for (int k = 0; k < 250; ++k) many += std::string(k ? "|" : "") + std::string(120, 'a' + k % 26);
    const int big = wglis(ip, many.c_str(), 250);
    EXPECT_EQ(toolkit(big, XmNitemCount), 200);
    XmStringTable items = nullptr;
    XtVaGetValues(wg::wid[big - 1], XmNitems, &items, nullptr);
    char *first = static_cast<char *>(
        XmStringUnparse(items[0], nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    EXPECT_EQ(std::string(first), std::string(99, 'a'));
    XtFree(first);
    // Selecting beyond the items shown is refused; the selection follows
    // swglis with the record.
    swglis(big, 201);
    swglis(never, 4);
    EXPECT_EQ(gwglis(never), 4);
    std::printf("done\n");
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "<<<< Selected list element out of range in WGLIS!\n"
            "<<<< Not allowed value in SWGLIS!\n"
            "done\n");
}

TEST_F(WidgetChoiceX11, RadioBoxTakesASlotPerItemAndCarriesMarginsOnce) {
  start();
  const ChildResult r = veltest::run_in_child([] {
    const int ip = wgini("VERT");
    swgmrg(5, "TOP");
    swgmrg(5, "BOTT");
    const int before = wg::widgts[ip - 1].geom[wg::kGcy];
    const int box = wgbox(ip, "a|b|c", 2);
    int heights = 0;
    for (int k = 1; k <= 3; ++k) {
      Dimension h = 0;
      XtVaGetValues(wg::wid[box - 1 + k], XmNheight, &h, nullptr);
      heights += h;
    }
    EXPECT_EQ(wg::widgts[ip - 1].geom[wg::kGcy] - before, heights + 3 * wg::n_vspace + 10);
    // Three toggle slots follow the box; the next widget comes after them.
    const int lab = wglab(ip, "next");
    EXPECT_EQ(lab, box + 4);
    EXPECT_EQ(gwgbox(box), 2);
    // swgbox sets the toggles shown, not the record; toggle slots are no IDs.
    swgbox(box, 3);
    EXPECT_TRUE(XmToggleButtonGetState(wg::wid[box - 1 + 3]));
    EXPECT_FALSE(XmToggleButtonGetState(wg::wid[box - 1 + 2]));
    EXPECT_EQ(gwgbox(box), 2);
    EXPECT_EQ(gwgbox(box + 1), -1);
    swgcb(box + 1, [](int, intptr_t) {}, 0);
    // The same for toggle buttons.
    const int but = wgbut(ip, "b", 1);
    swgbut(but, 0);
    EXPECT_FALSE(XmToggleButtonGetState(wg::wid[but - 1]));
    EXPECT_EQ(gwgbut(but), 1);
    // A box that does not fit into the table with its toggles is refused.
    std::string items = "x";
    for (int k = 0; k < 200 - lab - 1; ++k) items += "|x";
    EXPECT_EQ(wgbox(ip, items.c_str(), 1), -1);
    std::printf("done\n");
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "<<<< Not allowed ID in GWGBOX!\n"
            "<<<< Not allowed widget ID in SWGCB!\n"
            ">>>> Too many widgets in WGBOX!\n"
            "done\n");
}

// A default width or margins far too large: the layout sums stay in range,
// so the widgets get the widest size the toolkit takes, not a wrapped one.
TEST_F(WidgetChoiceX11, HugeWidthAndMarginsKeepTheLayoutInRange) {
  start();
  const ChildResult r = veltest::run_in_child([] {
    const int narrow = wglab(wgini("VERT"), "default width");
    Dimension usual = 0;
    XtVaGetValues(wg::wid[narrow - 1], XmNwidth, &usual, nullptr);
    swgwth(INT_MAX);
    for (const char *side : {"LEFT", "TOP", "RIGH", "BOTT"}) swgmrg(INT_MAX, side);
    const int ip = wgini("VERT");
    const int lab = wglab(ip, "wide");
    Dimension w = 0;
    XtVaGetValues(wg::wid[lab - 1], XmNwidth, &w, nullptr);
    EXPECT_GT(w, usual);
    swgtyp("VERT", "SCALE");
    EXPECT_GT(wgscl(ip, "s", 0.0f, 1.0f, 0.5f, 1), 0);
    EXPECT_GT(wgbox(ip, "a|b|c", 1), 0);
    EXPECT_GT(wgbox(wgbas(ip, "HORI"), "a|b|c", 1), 0);
    EXPECT_GT(wglab(ip, "after"), 0);
    std::printf("done\n");
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "done\n");
}

TEST_F(WidgetChoiceX11, MessageBoxOverTheRunningDialog) {
  start();
  const ChildResult r = veltest::run_in_child([] {
    swgtit("Box");
    const int ip = wgini("VERT");
    wglab(ip, "x");
    msgbox("one\ntwo");
    Widget box = XtNameToWidget(wg::wid[ip - 1], "*helpbox");
    EXPECT_NE(box, nullptr);
    EXPECT_TRUE(box && XtIsManaged(box));
    std::printf("done\n");
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "done\n");
}

}  // namespace
