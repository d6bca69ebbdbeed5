// The X11 window driver under an Xvfb server of each test's own: window
// geometry and titles, lines and fills read back as pixels, the colour cells
// of each visual class and colour mode, the waits for a click, image access
// and the "!Bitmap" raster file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/xvfb.h"
// Xlib after the test headers: its macros must not reach them.
#include "devices/x11.h"
#include "devices/x11_state.h"

using veltest::Background;
using veltest::StdoutCapture;
using veltest::XwdImage;

namespace {

// The colour table the tests load, read as rgb[n] for the colour that entry n should show once a
// fill in colour n is read back.
std::vector<int> test_table() { return veltest::distinct_colours(); }

// The place and size of a window as xwininfo reports them.
void expect_geometry(const std::string &id, const X11Geometry &expected, const std::string &what) {
  // Reads the window's place and size from the server and compares each field, tagging every
  // failure with the case name in what.
  const veltest::WindowGeometry g = veltest::window_geometry(id);
  EXPECT_EQ(g.x, expected.x) << what;
  EXPECT_EQ(g.y, expected.y) << what;
  EXPECT_EQ(g.w, expected.w) << what;
  EXPECT_EQ(g.h, expected.h) << what;
}

// Arguments for qqwini with the defaults the tests start from: device 75, which the geometry cases
// place at the lower right, a landscape page of 2969 by 2099, and drawing straight into the
// window; a test changes only the fields it needs, and store 0 selects pixmap mode, where the
// window shows the picture only after qqwsbf.
struct Options {
  int device = 75;
  int page_w = 2969, page_h = 2099;
  int win_mode = 0, x = 0, y = 0, w = 0, h = 0;
  int color_mode = 0;  // NONE
  int store = 1;       // draw into the window
  int screen_mode = 0;
};

// The place, size and depth that qqwini wrote back for the window it opened.
struct Opened {
  int x, y, w, h, depth;
};

Opened open_window(const Options &o) {
  // A copy, because qqwini takes every argument by pointer and writes the window's actual place
  // and size back into x, y, w and h, which are returned below.
  Options a = o;
  int depth = 0;
  qqwini(&a.device, &a.page_w, &a.page_h, &a.win_mode, &a.x, &a.y, &a.w, &a.h, &depth,
         &a.color_mode, &a.store, &a.screen_mode);
  return Opened{a.x, a.y, a.w, a.h, depth};
}

// The table is taken by value so that its data can go to qqwvlt as a non-const int pointer.
void load_table(int table, std::vector<int> rgb) { qqwvlt(&table, rgb.data()); }

// Declared ahead because open_cleared uses it before its definition below.
void colour(int n);

// Opens a window, loads the table of distinct colours and clears the window
// to colour 0; returns the table.
std::vector<int> open_cleared(const Options &o) {
  open_window(o);
  const std::vector<int> rgb = veltest::distinct_colours();
  load_table(1, rgb);
  // Colour 0 is chosen only after the table is loaded, so the erase paints the window in rgb[0],
  // the value the tests expect wherever nothing else was drawn.
  colour(0);
  qqwers();
  return rgb;
}

// Each wrapper takes its arguments by value and passes their addresses, since the qq entries take
// every argument by pointer.
void fill(int x, int y, int w, int h, int colour) { qqwfll(&x, &y, &w, &h, &colour); }

void draw(int x, int y, int op) { qqwdrw(&x, &y, &op); }

void colour(int n) { qqwclr(&n); }

// The current window's id in decimal, the form the veltest window helpers are given.
std::string window_id() { return std::to_string(g_x11.iwinid); }

using X11Driver = veltest::XvfbTest;

// ---- geometry ----

struct GeometryCase {
  const char *what;
  int device, page_w, page_h, win_mode, x, y, w, h;
  X11Geometry expected;
};

TEST(X11Geometry, FollowsDeviceCodePageAndOptions) {
  // The expected sizes fit the largest page-shaped box within two thirds of the 1280 by 1024
  // screen: landscape gives 853 wide (1280 · 2/3, rounded down) and 853 · 2099 / 2969 = 603 high,
  // then lower right is x = 1280 − 853 − 11 = 416 and y = 1024 − 603 − 11 = 410; portrait and
  // square pages are limited by the height, 682.
  const GeometryCase cases[] = {
      {"XWIN lower right", 75, 2969, 2099, 0, 0, 0, 0, 0, {416, 410, 853, 603}},
      {"XWI2 upper right", 76, 2969, 2099, 0, 0, 0, 0, 0, {416, 31, 853, 603}},
      {"XWI3 upper left", 77, 2969, 2099, 0, 0, 0, 0, 0, {11, 31, 853, 603}},
      {"XWI4 lower left", 78, 2969, 2099, 0, 0, 0, 0, 0, {11, 410, 853, 603}},
      {"XWI5 centred", 79, 2969, 2099, 0, 0, 0, 0, 0, {213, 220, 853, 603}},
      {"XWND nearly full screen", 80, 2969, 2099, 0, 0, 0, 0, 0, {11, 124, 1258, 889}},
      {"portrait page", 75, 2099, 2969, 0, 0, 0, 0, 0, {1280 - 482 - 11, 1024 - 682 - 11, 482, 682}},
      {"portrait XWND", 80, 2099, 2969, 0, 0, 0, 0, 0, {1280 - 694 - 11, 31, 694, 982}},
      {"winsiz larger than the screen", 75, 2969, 2099, 2, 5, 5, 5000, 5000, {11, 31, 1258, 982}},
      {"window position unchanged", 77, 2969, 2099, 1, 2000, -50, 300, 200, {2000, -50, 300, 200}},
      {"winsiz keeps the placement", 79, 2969, 2099, 2, 0, 0, 400, 300, {440, 372, 400, 300}},
      {"square page", 75, 1000, 1000, 0, 0, 0, 0, 0, {1280 - 682 - 11, 1024 - 682 - 11, 682, 682}},
      {"empty page", 75, 0, 0, 0, 0, 0, 0, 0, {1280 - 682 - 11, 1024 - 682 - 11, 682, 682}},
  };
  // x11_geometry is given the screen size directly, so these cases run without a server.
  for (const GeometryCase &c : cases) {
    const X11Geometry g =
        x11_geometry(c.device, c.page_w, c.page_h, c.win_mode, c.x, c.y, c.w, c.h, 1280, 1024);
    EXPECT_EQ(g.x, c.expected.x) << c.what;
    EXPECT_EQ(g.y, c.expected.y) << c.what;
    EXPECT_EQ(g.w, c.expected.w) << c.what;
    EXPECT_EQ(g.h, c.expected.h) << c.what;
  }
}

TEST(X11Geometry, TinyScreenGivesAPositiveSizeAtTheOrigin) {
  // Even a 10 by 10 screen yields a window of at least one pixel, placed at the origin.
  const X11Geometry g = x11_geometry(80, 2969, 2099, 0, 0, 0, 0, 0, 10, 10);
  EXPECT_EQ(g.w, 1);
  EXPECT_EQ(g.h, 1);
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.y, 0);
}

TEST_F(X11Driver, WindowsHaveTheirPlaceSizeAndTitles) {
  start();
  const Opened main = open_window(Options{});
  // The default server screen is 24 bits deep.
  EXPECT_EQ(main.depth, 24);
  EXPECT_EQ((std::vector<int>{main.x, main.y, main.w, main.h}), (std::vector<int>{416, 410, 853, 603}));
  const std::string first = window_id();
  expect_geometry(first, {416, 410, 853, 603}, "XWIN");
  EXPECT_EQ(veltest::window_title(first), "VELKOR 1 / Working");

  // Further windows take the places of their slots; the window that was
  // current drops its "Working".
  struct Slot {
    int device, x, y;
  };
  const Slot slots[] = {{76, 416, 31}, {77, 11, 31}, {78, 11, 410}, {79, 213, 220}};
  std::string previous = first;
  for (const Slot &s : slots) {
    int device = s.device, pw = 2969, ph = 2099, mode = 0, x = 0, y = 0, w = 0, h = 0;
    // qqwopn opens one more window; unlike qqwini, it takes no depth, colour mode, store or screen
    // mode.
    qqwopn(&device, &pw, &ph, &mode, &x, &y, &w, &h);
    const std::string id = window_id();
    expect_geometry(id, {s.x, s.y, 853, 603}, std::to_string(s.device));
    // Window numbers count from device 75, so the new window is number s.device − 74 and the one
    // opened before it is s.device − 75, now titled without " / Working".
    EXPECT_EQ(veltest::window_title(id), "VELKOR " + std::to_string(s.device - 74) + " / Working");
    EXPECT_EQ(veltest::window_title(previous),
              "VELKOR " + std::to_string(s.device - 75));
    previous = id;
  }
}

TEST_F(X11Driver, ReopeningASlotReplacesItsWindow) {
  start();
  open_window(Options{});
  const std::string first = window_id();
  Options o;
  // Window mode 1 keeps the given place and size, as in the geometry case "window position
  // unchanged".
  o.win_mode = 1;
  o.x = 20;
  o.y = 30;
  o.w = 200;
  o.h = 100;
  open_window(o);
  EXPECT_NE(window_id(), first);
  // qqwini again on the same slot leaves a single VELKOR window, with a new id.
  EXPECT_TRUE(veltest::find_windows("^VELKOR").size() == 1);
  expect_geometry(window_id(), {20, 30, 200, 100}, "window");
}

// ---- lines and fills ----

TEST_F(X11Driver, LinesAndFillsAppearInTheirColours) {
  start();
  const std::vector<int> rgb = open_cleared(Options{});
  fill(10, 10, 40, 30, 17);
  fill(60, 10, 40, 30, 200);
  colour(90);
  // A move and a draw to the same point draw one pixel.
  draw(300, 300, 3);
  draw(300, 300, 2);
  // A zig-zag of 120 draws goes out in three batches that join up.
  draw(100, 100, 3);
  for (int i = 1; i <= 120; ++i) draw(100 + 5 * i, i % 2 ? 120 : 100, 2);
  // Lines go out in batches, so op 999 follows the last draw before qqwsbf and the read-back.
  draw(0, 0, 999);
  qqwsbf();

  const XwdImage img(window_id());
  ASSERT_TRUE(img.ok());
  // A fill of 40 by 30 from (10, 10) covers columns 10 to 49 and rows 10 to 39: (49, 39) is its
  // last pixel and (50, 40) is already background.
  EXPECT_EQ(img.rgb(20, 20), rgb[17]);
  EXPECT_EQ(img.rgb(49, 39), rgb[17]);
  EXPECT_EQ(img.rgb(50, 40), rgb[0]);
  EXPECT_EQ(img.rgb(80, 25), rgb[200]);
  EXPECT_EQ(img.rgb(300, 300), rgb[90]);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) {
        EXPECT_EQ(img.rgb(300 + dx, 300 + dy), rgb[0]) << dx << "," << dy;
      }
  for (int i = 1; i <= 120; ++i) {
    // The middle of every segment is drawn.
    const int x = 100 + 5 * i - 2, y = 110;
    const bool hit = img.rgb(x, y) == rgb[90] || img.rgb(x + 1, y) == rgb[90] ||
                     img.rgb(x - 1, y) == rgb[90];
    EXPECT_TRUE(hit) << "segment " << i;
  }
}

TEST_F(X11Driver, AFillKeepsTheDrawingColourOfTheLines) {
  start();
  const std::vector<int> rgb = open_cleared(Options{});
  colour(40);
  draw(10, 200, 3);
  // The fill in colour 120 comes between the move and the draw, and the line must still come out
  // in colour 40.
  fill(10, 10, 20, 20, 120);
  draw(200, 200, 2);
  draw(0, 0, 999);
  qqwsbf();
  const XwdImage img(window_id());
  ASSERT_TRUE(img.ok());
  EXPECT_EQ(img.rgb(100, 200), rgb[40]);
  EXPECT_EQ(img.rgb(15, 15), rgb[120]);
}

TEST_F(X11Driver, PixmapModeShowsThePictureOnlyWhenAsked) {
  start();
  Options o;
  o.store = 0;
  const std::vector<int> rgb = open_cleared(o);
  fill(10, 10, 40, 30, 33);
  // XSync makes the server finish the fill first, so the window still showing colour 0 is not a
  // request still in transit.
  XSync(g_x11.idspid, False);
  EXPECT_EQ(XwdImage(window_id()).rgb(20, 20), rgb[0]);
  qqwsbf();
  EXPECT_EQ(XwdImage(window_id()).rgb(20, 20), rgb[33]);
}

TEST_F(X11Driver, AReversedScreenIsWhiteWithBlackDrawingsBeforeTheTableIsLoaded) {
  start();
  Options o;
  o.screen_mode = 2;
  // No table is loaded, so what is read back shows the reversed screen's own colours.
  open_window(o);
  draw(10, 10, 3);
  draw(100, 10, 2);
  qqwsbf();
  const XwdImage img(window_id());
  EXPECT_EQ(img.rgb(50, 50), 0xffffff);
  EXPECT_EQ(img.rgb(50, 10), 0x000000);
}

// ---- colour cells by visual class and colour mode ----

TEST_F(X11Driver, TrueColourAllocatesAPixelPerEntry) {
  start();
  open_window(Options{});
  // On the default 24-bit screen the tests expect iclrop 3 and ifc 256.
  EXPECT_EQ(g_x11.iclrop, 3);
  EXPECT_EQ(g_x11.ifc, 256);
  const std::vector<int> rgb = test_table();
  load_table(2, rgb);
  // Colour n is put at column n of row 0, one pixel each, so column n is compared with rgb[n].
  for (int n : {0, 1, 2, 128, 254, 255}) fill(n, 0, 1, 1, n);
  qqwsbf();
  const XwdImage img(window_id());
  for (int n : {0, 1, 2, 128, 254, 255}) EXPECT_EQ(img.rgb(n, 0), rgb[n]) << n;
}

// A reload allocates only the entries that changed; every entry must still
// show its new colour, including one changed back to an earlier colour.
TEST_F(X11Driver, TrueColourReloadShowsEachEntrysNewColour) {
  start();
  open_window(Options{});
  std::vector<int> rgb = test_table();
  load_table(2, rgb);
  const int first1 = rgb[1];
  std::vector<int> changed = rgb;
  // Entry 1 takes the colour of another entry, and entry 255 takes that of entry 0.
  changed[1] = rgb[200];
  changed[128] = 0x00ff00;
  changed[255] = rgb[0];
  load_table(2, changed);
  for (int n : {0, 1, 2, 128, 200, 255}) fill(n, 0, 1, 1, n);
  qqwsbf();
  const XwdImage img(window_id());
  for (int n : {0, 1, 2, 128, 200, 255}) EXPECT_EQ(img.rgb(n, 0), changed[n]) << n;
  // Entry 1 goes back to the colour it had at the first load, and must show it again.
  changed[1] = first1;
  load_table(2, changed);
  fill(1, 1, 1, 1, 1);
  qqwsbf();
  EXPECT_EQ(XwdImage(window_id()).rgb(1, 1), first1);
}

// Switching back and forth between two tables whose every entry differs
// must show each table's own colours in every cell each time.
TEST_F(X11Driver, TrueColourSwitchedTablesShowTheirOwnColours) {
  start();
  open_window(Options{});
  const std::vector<int> a = test_table();
  // Entry n of b is entry 255 − n of a; as 256 is even, no entry maps to itself, so every entry
  // differs between the two tables.
  const std::vector<int> b(a.rbegin(), a.rend());
  const std::vector<int> *loads[] = {&a, &b, &a, &b, &a};
  for (int row = 0; row < 5; ++row) {
    load_table(2, *loads[row]);
    // Row r is filled right after table r is loaded but read only after all five loads, so each
    // later load must leave the pixels already drawn in their colours.
    for (int n = 0; n < 256; ++n) fill(n, row, 1, 1, n);
  }
  qqwsbf();
  const XwdImage img(window_id());
  for (int row = 0; row < 5; ++row)
    for (int n = 0; n < 256; ++n) ASSERT_EQ(img.rgb(n, row), (*loads[row])[n]) << row << " " << n;
}

struct PseudoCase {
  const char *what;
  int color_mode;
  int iclrop, ifc;
  // colour -> table entry shown
  std::vector<std::pair<int, int>> shown;
};

TEST_F(X11Driver, PseudoColourCellsFollowTheColourMode) {
  const PseudoCase cases[] = {
      // NONE: 129 cells hold the entries 0, 1, 3, ..., 255.
      {"NONE", 0, 1, 129, {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {200, 199}, {255, 255}}},
      // FULL: an own map with 256 cells, one per entry.
      {"FULL", 1, 2, 256, {{0, 0}, {1, 1}, {2, 2}, {130, 130}, {255, 255}}},
      // CONT: 129 cells in the default map holding entries 0..128.
      {"CONT", 2, 1, 129, {{0, 0}, {2, 2}, {130, 2}, {127, 127}, {255, 127}}},
  };
  for (const PseudoCase &c : cases) {
    const veltest::ChildResult r = veltest::run_in_child([&] {
      // An 8-bit server screen; visual class 3 in the expected text is Xlib's PseudoColor.
      start("1280x1024x8");
      Options o;
      o.color_mode = c.color_mode;
      open_window(o);
      std::printf("visual %d depth %d iclrop %d ifc %d\n", g_x11.visual->c_class, g_x11.ndepth,
                  g_x11.iclrop, g_x11.ifc);
      const std::vector<int> rgb = test_table();
      load_table(1, rgb);
      // Colour c.shown[i].first goes to column i, and the child prints 1 where that pixel has the
      // colour of the expected entry, so the parent compares plain text.
      for (size_t i = 0; i < c.shown.size(); ++i) fill(static_cast<int>(i), 0, 1, 1, c.shown[i].first);
      qqwsbf();
      const XwdImage img(window_id());
      for (size_t i = 0; i < c.shown.size(); ++i)
        std::printf("colour %d shows %d\n", c.shown[i].first,
                    img.rgb(static_cast<int>(i), 0) == rgb[c.shown[i].second]);
    });
    std::string expected = "visual 3 depth 8 iclrop " + std::to_string(c.iclrop) + " ifc " +
                           std::to_string(c.ifc) + "\n";
    for (const auto &s : c.shown) expected += "colour " + std::to_string(s.first) + " shows 1\n";
    // Each case runs in its own child with its own server, so the state of one colour mode does
    // not carry into the next.
    EXPECT_EQ(r.output, expected) << c.what;
    EXPECT_EQ(r.exit_status, 0) << c.what;
  }
}

TEST_F(X11Driver, WithoutColourControlColourZeroIsBlackAndTheRestWhite) {
  // A static grey screen has no writable cells.
  for (int screen_mode : {0, 2}) {
    const veltest::ChildResult r = veltest::run_in_child([&] {
      // Xvfb's -cc 0 makes the default visual class 0, StaticGray; the test expects iclrop 0 and
      // idxtype 5 there.
      start("640x480x8", {"-cc", "0"});
      Options o;
      o.screen_mode = screen_mode;
      open_window(o);
      load_table(1, test_table());
      std::printf("iclrop %d idxtype %d\n", g_x11.iclrop, g_x11.idxtype);
      fill(0, 0, 1, 1, 0);
      fill(1, 0, 1, 1, 1);
      fill(2, 0, 1, 1, 77);
      qqwsbf();
      const XwdImage img(window_id());
      std::printf("%06x %06x %06x\n", img.rgb(0, 0), img.rgb(1, 0), img.rgb(2, 0));
    });
    // With screen mode 2 the colours are reversed: colour 0 is white and every other colour black.
    EXPECT_EQ(r.output, screen_mode == 2 ? "iclrop 0 idxtype 5\nffffff 000000 000000\n"
                                         : "iclrop 0 idxtype 5\n000000 ffffff ffffff\n");
  }
}

// ---- waits ----

TEST_F(X11Driver, Button1IsIgnoredButton3EndsTheWaits) {
  start();
  const std::vector<int> rgb = test_table();
  Background run([&] {
    Options o;
    // Picture kept in a pixmap, so that it can be restored after an exposure.
    o.store = 0;  // pixmap mode: an exposed window gets its picture back
    open_cleared(o);
    fill(10, 10, 50, 50, 150);
    qqwnpg();
    std::puts("page");
    std::fflush(stdout);
    int keep = 0;
    // keep 0 is FULL: after its wait it closes the windows, which is checked at the end.
    qqwfin(&keep);
    std::puts("end");
  });
  std::vector<std::string> ids;
  ASSERT_TRUE(veltest::eventually(
      [&] { return !(ids = veltest::find_windows("^VELKOR 1 / Click MB2 or MB3 for next page")).empty(); }));
  const std::string id = ids[0];
  // A click of button 1 must not end the page wait, and the child must not finish.
  ASSERT_TRUE(veltest::click(id, 1));
  // The window loses its picture; only the wait that is still running can
  // give it back, after the click of button 1 (events arrive in order).
  ASSERT_EQ(veltest::run_program({"xdotool", "windowunmap", "--sync", id}).status, 0);
  ASSERT_EQ(veltest::run_program({"xdotool", "windowmap", "--sync", id}).status, 0);
  EXPECT_TRUE(veltest::eventually([&] { return XwdImage(id).rgb(30, 30) == rgb[150]; }));
  EXPECT_EQ(veltest::window_title(id), "VELKOR 1 / Click MB2 or MB3 for next page ...");
  EXPECT_FALSE(run.finished());

  // Button 3 ends the page wait, and the title switches to the prompt of the end wait.
  ASSERT_TRUE(veltest::click(id, 3));
  EXPECT_TRUE(veltest::eventually(
      [&] { return veltest::window_title(id) == "VELKOR 1 / Click MB2 or MB3 to continue ..."; }));
  ASSERT_TRUE(veltest::click(id, 3));
  const veltest::ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  // The output shows that qqwnpg returned before "page" was printed and qqwfin before "end".
  EXPECT_EQ(r.output, "page\nend\n");
  // FULL closes the windows.
  EXPECT_TRUE(veltest::find_windows("^VELKOR").empty());
}

// What the program printed before a wait for the mouse is out while it
// waits, also when standard output is a file or a pipe.
TEST_F(X11Driver, PrintedTextIsOutBeforeTheWaits) {
  start();
  Background run([] {
    // With standard output sent to a file, the C library buffers it fully, so only a flush before
    // each wait gets the text into the file in time; exit status 3 marks a failed reopen.
    if (!std::freopen("printed.txt", "w", stdout)) std::_Exit(3);
    open_window(Options{});
    std::printf("before the page wait\n");
    qqwnpg();
    std::printf("before the end wait\n");
    int keep = 0;
    qqwfin(&keep);
  });
  std::vector<std::string> ids;
  ASSERT_TRUE(veltest::eventually(
      [&] { return !(ids = veltest::find_windows("^VELKOR 1 / Click MB2 or MB3 for next page")).empty(); }));
  // The file must hold the first line while the page wait is still running.
  EXPECT_TRUE(veltest::eventually([] { return veltest::read_file("printed.txt") == "before the page wait\n"; }));
  ASSERT_TRUE(veltest::click(ids[0], 3));
  ASSERT_TRUE(veltest::eventually(
      [&] { return veltest::window_title(ids[0]) == "VELKOR 1 / Click MB2 or MB3 to continue ..."; }));
  EXPECT_TRUE(veltest::eventually(
      [] { return veltest::read_file("printed.txt") == "before the page wait\nbefore the end wait\n"; }));
  ASSERT_TRUE(veltest::click(ids[0], 3));
  EXPECT_EQ(run.wait().exit_status, 0);
}

TEST_F(X11Driver, EndOfRunWithoutWaitOrKeepingTheWindows) {
  start();
  // NONE returns at once; the window stays, named without a prompt.
  const veltest::ChildResult none = veltest::run_in_child([] {
    open_window(Options{});
    // keep 2 is NONE: qqwfin returns at once.
    int keep = 2;
    qqwfin(&keep);
    char *name = nullptr;
    // The title is read straight from the server after qqwfin has returned.
    XFetchName(g_x11.idspid, g_x11.iwinid, &name);
    std::printf("returned, open %d, title %s\n", g_x11.iopnds, name ? name : "");
  });
  EXPECT_EQ(none.exit_status, 0);
  EXPECT_EQ(none.output, "returned, open 1, title VELKOR 1\n");

  // NOER waits for button 2 and keeps the window and the connection.
  Background noer([] {
    open_window(Options{});
    // keep 1 is NOER, ended below by a click of button 2.
    int keep = 1;
    qqwfin(&keep);
    XWindowAttributes attr;
    XGetWindowAttributes(g_x11.idspid, g_x11.iwinid, &attr);
    std::printf("open %d, viewable %d\n", g_x11.iopnds, attr.map_state == IsViewable);
  });
  std::vector<std::string> ids;
  ASSERT_TRUE(veltest::eventually(
      [&] { return !(ids = veltest::find_windows("^VELKOR 1 / Click MB2 or MB3 to continue")).empty(); }));
  ASSERT_TRUE(veltest::click(ids[0], 2));
  const veltest::ChildResult r = noer.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "open 1, viewable 1\n");
}

// ---- no display ----

TEST_F(X11Driver, WithoutADisplayTheProgramStops) {
  const veltest::ChildResult r = veltest::run_in_child([] {
    // Without DISPLAY, qqwchk reports 0, and qqwini prints its message and ends the process with
    // status 1, so "not reached" is never printed.
    unsetenv("DISPLAY");
    int ok = -1;
    qqwchk(&ok);
    std::printf("check %d\n", ok);
    open_window(Options{});
    std::puts("not reached");
  });
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.output,
            "check 0\n <<<< X-Window display cannot be opened!\n        **** STOP in VELINI ****\n");
}

TEST_F(X11Driver, CheckFindsADisplay) {
  start();
  int ok = -1;
  qqwchk(&ok);
  EXPECT_EQ(ok, 1);
}

// ---- image access ----

TEST_F(X11Driver, PixelsRoundTripThroughTheImage) {
  struct Case {
    const char *screen;
    int color_mode;
    // colour written -> colour read back
    std::vector<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {"640x480x24", 0, {{0, 0}, {3, 3}, {4, 4}, {255, 255}, {300, 44}, {-1, 255}}},
      {"640x480x8", 0, {{0, 0}, {3, 3}, {4, 3}, {255, 255}}},
      {"640x480x8", 1, {{0, 0}, {3, 3}, {4, 4}, {255, 255}}},
      {"640x480x8", 2, {{0, 0}, {3, 3}, {130, 2}, {255, 127}}},
  };
  for (const Case &c : cases) {
    const veltest::ChildResult r = veltest::run_in_child([&] {
      start(c.screen);
      Options o;
      o.color_mode = c.color_mode;
      open_window(o);
      load_table(1, test_table());
      int take = 0, status = -1;
      // take 0 returns status 0 on every screen here.
      qqwimg(&take, &status);
      std::printf("take %d\n", status);
      int y = 5;
      for (size_t i = 0; i < c.pixels.size(); ++i) {
        int x = static_cast<int>(i), n = c.pixels[i].first;
        qqwwpx(&x, &y, &n);
      }
      // A row that starts left of the picture is written from column 0.
      const unsigned char row[4] = {8, 8, 9, 9};
      // Of {8, 8, 9, 9} written from x = −2, the two 8s fall left of the picture, so columns 0 and
      // 1 of row 6 get 9.
      int rx = -2, ry = 6, rn = 4;
      qqwrow(row, &rx, &ry, &rn);
      for (size_t i = 0; i < c.pixels.size(); ++i) {
        int x = static_cast<int>(i), n = -1;
        qqwrpx(&x, &y, &n);
        std::printf("%d->%d\n", c.pixels[i].first, n);
      }
      unsigned char got[6] = {};
      int x0 = -1, y0 = 5, w = 3, h = 2;
      // A 3 by 2 rectangle from x = −1: the cells left of the picture read as 0, so the expected
      // text is 0, pixel 0, pixel 1 for row 5 and 0, 9, 9 for row 6.
      qqwrdr(got, &x0, &y0, &w, &h);
      std::printf("rect %d %d %d %d %d %d\n", got[0], got[1], got[2], got[3], got[4], got[5]);
      int outside_x = 100000, n = -1;
      // A pixel far beyond the picture reads as 0.
      qqwrpx(&outside_x, &y, &n);
      std::printf("outside %d\n", n);
    });
    std::string expected = "take 0\n";
    for (const auto &p : c.pixels)
      expected += std::to_string(p.first) + "->" + std::to_string(p.second) + "\n";
    expected += "rect 0 " + std::to_string(c.pixels[0].second) + " " +
                std::to_string(c.pixels[1].second) + " 0 9 9\n";
    expected += "outside 0\n";
    EXPECT_EQ(r.output, expected) << c.screen << " mode " << c.color_mode;
  }
}

TEST_F(X11Driver, ProtocolErrorsOnImagesBecomeAStatus) {
  start("640x480x24");
  // The program hands over a pixmap of its own and frees it behind the
  // library's back.
  Display *own = XOpenDisplay(nullptr);
  ASSERT_NE(own, nullptr);
  const Pixmap pixmap = XCreatePixmap(own, DefaultRootWindow(own), 100, 80, 24);
  XSync(own, False);
  // With ipext set, qqwini takes npext as its pixmap and the window's size from it, as the 100 by
  // 80 below shows.
  g_x11.ipext = 1;
  g_x11.npext = pixmap;
  Options o;
  o.store = 0;
  const Opened opened = open_window(o);
  EXPECT_EQ(opened.w, 100);
  EXPECT_EQ(opened.h, 80);
  EXPECT_EQ(g_x11.ipixid, pixmap);
  // The pixmap is freed on the second connection and synced, so the library's later image requests
  // meet a pixmap that no longer exists.
  XFreePixmap(own, pixmap);
  XSync(own, False);

  StdoutCapture out;
  int take = 0, put = 1, status = -1;
  qqwimg(&take, &status);
  EXPECT_EQ(status, 1);
  qqwimg(&put, &status);
  EXPECT_EQ(status, 1);
  int write = 0;
  qqwfil("picture.img", &write, &status);
  // Writing the file fails with status 2 and leaves an empty file.
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out.stop(), "<<<< Error in GetImage!\n<<<< Error in GetImage!\n");
  EXPECT_EQ(veltest::read_file("picture.img"), "");
  XCloseDisplay(own);
}

// ---- raster file ----

TEST_F(X11Driver, RasterFileHasItsHeaderAndRestoresThePicture) {
  start();
  const std::vector<int> rgb = open_cleared(Options{});
  fill(10, 10, 40, 30, 66);
  int write = 0, read = 1, status = -1;
  qqwfil("window.img", &write, &status);
  ASSERT_EQ(status, 0);
  const std::string file = veltest::read_file("window.img");
  // An 80-byte header, then 603 rows of 853 pixels at 4 bytes each: 853 · 4 = 3412 bytes a row.
  ASSERT_EQ(file.size(), 80u + 3412u * 603u);
  EXPECT_EQ(file.substr(0, 80),
            "!Bitmap VELKOR X11    853   603    24  3412    32    32     0     0     0       ");

  colour(0);
  qqwers();
  qqwsbf();
  EXPECT_EQ(XwdImage(window_id()).rgb(20, 20), rgb[0]);
  // Reading the file back restores the filled rectangle over the erased window.
  qqwfil("window.img", &read, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(XwdImage(window_id()).rgb(20, 20), rgb[66]);
}

TEST_F(X11Driver, RasterFileHoldsAWideCellZeroPixelAndNeverReplacesAFile) {
  start();
  open_window(Options{});
  // The header field after the two zeros holds the pixel of cell 0.
  g_x11.ipixls[0] = 4294967295UL;  // a TrueColor pixel with every bit set
  int write = 0, read = 1, status = -1;
  qqwfil("wide.img", &write, &status);
  ASSERT_EQ(status, 0);
  const std::string file = veltest::read_file("wide.img");
  ASSERT_GE(file.size(), 80u);
  EXPECT_EQ(file.substr(20, 60),
            "  853   603    24  3412    32    32     0     0 4294967295  ");
  qqwfil("wide.img", &read, &status);
  EXPECT_EQ(status, 0);

  // The version rule picks free names; an existing file is not replaced.
  qqwfil("wide.img", &write, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(veltest::read_file("wide.img"), file);
}

TEST_F(X11Driver, DamagedRasterFilesAreRefused) {
  start();
  open_window(Options{});
  int write = 0, read = 1, status = -1;
  qqwfil("good.img", &write, &status);
  ASSERT_EQ(status, 0);
  const std::string good = veltest::read_file("good.img");
  auto header_with = [&](int field, const char *value) {
    std::string h = good;
    // Header fields are 6 characters apiece from column 20: width, height, depth, bytes per row,
    // pixel size, pad and the rest; the first 5 characters of a field are replaced, so the space
    // between fields stays.
    h.replace(20 + 6 * field, 5, value);
    return h;
  };
  struct Case {
    const char *what;
    std::string bytes;
    int status;
  };
  // A width of 400 keeps the 3412 bytes a row and the data size and is read with status 0; every
  // other damage here is refused with status 3.
  const Case cases[] = {
      {"not a raster file", "hello world\n", 3},
      {"wrong magic", "!Bitmax" + good.substr(7), 3},
      {"short header", good.substr(0, 50), 3},
      {"truncated data", good.substr(0, good.size() - 1), 3},
      {"another depth", header_with(2, "    8"), 3},
      {"another pixel size", header_with(4, "   16"), 3},
      {"rows too short", header_with(3, "  100"), 3},
      {"zero width", header_with(0, "    0"), 3},
      {"huge height", header_with(1, "99999"), 3},
      {"bad pad", header_with(5, "    7"), 3},
      {"not numbers", header_with(6, "  abc"), 3},
      {"a narrower picture", header_with(0, "  400"), 0},
  };
  for (const Case &c : cases) {
    FILE *f = std::fopen("bad.img", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    status = -1;
    qqwfil("bad.img", &read, &status);
    EXPECT_EQ(status, c.status) << c.what;
  }
  status = -1;
  // A missing file to read and an unreachable directory to write into both give status 1.
  qqwfil("missing.img", &read, &status);
  EXPECT_EQ(status, 1);
  qqwfil("no-such-dir/x.img", &write, &status);
  EXPECT_EQ(status, 1);
}

}  // namespace
