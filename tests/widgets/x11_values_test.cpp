// Choice widgets, values, callbacks and one-shot dialogs on an X display
// (an Xvfb server of each test's own), driven with xdotool; the window
// manager's close is sent as its WM_DELETE_WINDOW message.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/xvfb.h"
#include "velkor.h"
// The X headers define None and Bool: after the test framework.
#include <X11/Xlib.h>
#include <Xm/List.h>

#include "widgets/wgstate.h"

namespace {

using veltest::Background;
using veltest::ChildResult;
using WidgetValuesX11 = veltest::XvfbTest;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

Rect geometry(Widget w) {
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  XtVaGetValues(w, XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
  return {x, y, width, height};
}

// Written by the dialog's process before it shows its window: named
// rectangles, one "name x y w h" line each.
void write_rects(const std::vector<std::pair<std::string, Rect>> &rects) {
  std::ofstream out("layout.tmp");
  for (const auto &[name, r] : rects) out << name << " " << r.x << " " << r.y << " " << r.w << " " << r.h << "\n";
  out.close();
  std::rename("layout.tmp", "layout.txt");
}

// The same once the window is shown and its event loop idles: a radio
// box lays out its toggles only then.
std::function<std::vector<std::pair<std::string, Rect>>()> g_rects;
void write_rects_when_shown(const std::function<std::vector<std::pair<std::string, Rect>>()> &rects) {
  g_rects = rects;
  XtAppAddWorkProc(
      wg::app_context,
      [](XtPointer) -> Boolean {
        write_rects(g_rects());
        return True;
      },
      nullptr);
}

std::vector<std::pair<std::string, Rect>> read_rects() {
  std::vector<std::pair<std::string, Rect>> items;
  if (!veltest::eventually([] { return veltest::file_exists("layout.txt"); })) return items;
  std::istringstream in(veltest::read_file("layout.txt"));
  std::string name;
  Rect r;
  while (in >> name >> r.x >> r.y >> r.w >> r.h) items.push_back({name, r});
  return items;
}

Rect find(const std::vector<std::pair<std::string, Rect>> &items, const std::string &name) {
  for (const auto &[n, r] : items)
    if (n == name) return r;
  return {};
}

// Screen position of the window below top whose place and size relative to
// its parent are r (xwininfo -tree); -1 when there is none.
bool screen_position(const std::string &top, const Rect &r, int &ax, int &ay) {
  const std::string out = veltest::run_program({"xwininfo", "-tree", "-id", top}).out;
  static const std::regex line(R"((\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+))");
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) {
    std::smatch m;
    if (l.find("0x") == std::string::npos || !std::regex_search(l, m, line)) continue;
    if (std::stoi(m[1]) == r.w && std::stoi(m[2]) == r.h && std::stoi(m[3]) == r.x && std::stoi(m[4]) == r.y) {
      ax = std::stoi(m[5]);
      ay = std::stoi(m[6]);
      return true;
    }
  }
  return false;
}

bool xdotool(const std::vector<std::string> &args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return veltest::run_program(argv).status == 0;
}

// Clicks button 1 at (dx, dy) inside the widget placed at r in window top
// (its middle when dx < 0).
bool click_at(const std::string &top, const Rect &r, int dx = -1, int dy = -1) {
  int ax = 0, ay = 0;
  if (!veltest::eventually([&] { return screen_position(top, r, ax, ay); }, 10.0)) return false;
  if (dx < 0) {
    dx = r.w / 2;
    dy = r.h / 2;
  }
  return xdotool({"mousemove", std::to_string(ax + dx), std::to_string(ay + dy), "click", "1"});
}

std::string wait_window(const std::string &title) {
  std::vector<std::string> ids;
  veltest::eventually([&] { return !(ids = veltest::find_windows(title)).empty(); });
  return ids.empty() ? "" : ids[0];
}

bool gone(const std::string &title) {
  return veltest::eventually([&] { return veltest::find_windows(title).empty(); });
}

// The middle of item pos of a list, relative to the list.
Rect list_item(Widget list, int pos) {
  Position x = 0, y = 0;
  Dimension w = 0, h = 0;
  if (XmListPosToBounds(list, pos, &x, &y, &w, &h)) return {x + w / 2, y + h / 2, 0, 0};
  const Rect r = geometry(list);
  int count = 1;
  XtVaGetValues(list, XmNitemCount, &count, nullptr);
  return {r.w / 2, (2 * pos - 1) * r.h / (2 * count), 0, 0};
}

int g_scale = 0, g_text = 0, g_list = 0;

void list_chosen(int id, intptr_t data) {
  std::printf("list %d %ld item %d\n", id, static_cast<long>(data), gwglis(id));
  std::fflush(stdout);
  // A callback that changes other widgets' values.
  swgscl(g_scale, 0.25f * gwglis(id));
  swgtxt(g_text, itmstr("zero|one|two|three", gwglis(id) + 1));
}

void box_pressed(int id, intptr_t data) {
  std::printf("box %d %ld item %d\n", id, static_cast<long>(data), gwgbox(id));
  std::fflush(stdout);
}

void push(int, intptr_t) { swglis(g_list, 1); }

TEST_F(WidgetValuesX11, UserChoosesAndValuesAreReadAfterOk) {
  start();
  Background run([] {
    swgtit("Choices");
    const int ip = wgini("VERT");
    const int scl = wgscl(ip, "Level", 0.0f, 10.0f, 5.0f, 1);
    const int lis = wglis(ip, "red|green|blue", 1);
    const int box = wgbox(ip, "small|medium|large", 1);
    const int ok = wgok(ip);
    swgcb(box, box_pressed, 11);
    write_rects_when_shown([=] {
      return std::vector<std::pair<std::string, Rect>>{{"scale", geometry(wg::wid[scl - 1])},
                                                       {"list", geometry(wg::wid[lis - 1])},
                                                       {"item3", list_item(wg::wid[lis - 1], 3)},
                                                       // the box's slot, then one per toggle
                                                       {"toggle2", geometry(wg::wid[box + 1])},
                                                       {"ok", geometry(wg::wid[ok - 1])}};
    });
    wgfin();
    std::printf("scale %g list %d box %d\n", gwgscl(scl), gwglis(lis), gwgbox(box));
  });
  const std::string top = wait_window("^Choices$");
  ASSERT_FALSE(top.empty());
  const auto rects = read_rects();
  // The scale takes the keyboard focus when clicked; Home brings it to its
  // minimum and each Right adds one step of 0.1.
  ASSERT_TRUE(click_at(top, find(rects, "scale")));
  ASSERT_TRUE(xdotool({"key", "Home", "Right", "Right", "Right"}));
  const Rect item = find(rects, "item3");
  ASSERT_TRUE(click_at(top, find(rects, "list"), item.x, item.y));
  ASSERT_TRUE(click_at(top, find(rects, "toggle2")));
  ASSERT_TRUE(click_at(top, find(rects, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "box 4 11 item 2\nscale 0.3 list 3 box 2\n");
}

TEST_F(WidgetValuesX11, CallbackChangesOtherWidgets) {
  start();
  Background run([] {
    swgtit("Linked");
    const int ip = wgini("VERT");
    g_scale = wgscl(ip, "Level", 0.0f, 1.0f, 0.0f, 2);
    g_text = wgtxt(ip, "none");
    g_list = wglis(ip, "a|b|c", 3);
    const int pb = wgpbut(ip, "First");
    const int ok = wgok(ip);
    swgcb(g_list, list_chosen, 4);
    swgcb(pb, push, 0);
    write_rects({{"list", geometry(wg::wid[g_list - 1])},
                 {"item2", list_item(wg::wid[g_list - 1], 2)},
                 {"pb", geometry(wg::wid[pb - 1])},
                 {"ok", geometry(wg::wid[ok - 1])}});
    wgfin();
    char text[133];
    gwgtxt(g_text, text);
    std::printf("scale %g text %s list %d\n", gwgscl(g_scale), text, gwglis(g_list));
  });
  const std::string top = wait_window("^Linked$");
  ASSERT_FALSE(top.empty());
  const auto rects = read_rects();
  const Rect item = find(rects, "item2");
  ASSERT_TRUE(click_at(top, find(rects, "list"), item.x, item.y));
  // The push button selects the first item through swglis: the list's own
  // callback follows.
  ASSERT_TRUE(click_at(top, find(rects, "pb")));
  ASSERT_TRUE(click_at(top, find(rects, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "list 4 4 item 2\nlist 4 4 item 1\nscale 0.25 text one list 1\n");
}

int g_list_a = 0, g_list_b = 0;

// Callbacks that select items of their own list and of each other's.
void list_a_chosen(int, intptr_t) {
  std::printf("A %d\n", gwglis(g_list_a));
  std::fflush(stdout);
  swglis(g_list_a, 3);
  swglis(g_list_b, 1);
}

void list_b_chosen(int, intptr_t) {
  std::printf("B %d\n", gwglis(g_list_b));
  std::fflush(stdout);
  swglis(g_list_a, 1);
}

TEST_F(WidgetValuesX11, CallbackSelectingInItsOwnListIsNotCalledAgain) {
  start();
  Background run([] {
    const int ip = wgini("VERT");
    g_list_a = wglis(ip, "a|b|c", 1);
    g_list_b = wglis(ip, "x|y|z", 3);
    swgcb(g_list_a, list_a_chosen, 0);
    swgcb(g_list_b, list_b_chosen, 0);
    // Each selection is stored; a callback already running is not called
    // again for its own list, so the chain ends.
    swglis(g_list_a, 2);
    std::printf("a %d b %d\n", gwglis(g_list_a), gwglis(g_list_b));
    swglis(g_list_b, 2);
    std::printf("a %d b %d\n", gwglis(g_list_a), gwglis(g_list_b));
  });
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "A 2\nB 1\na 1 b 1\nB 2\nA 1\na 3 b 1\n");
}

int g_presses = 0;

// The first press opens a nested dialog from the callback.
void press_opens_dialog(int, intptr_t) {
  const int n = ++g_presses;
  std::printf("press %d\n", n);
  std::fflush(stdout);
  if (n > 1) return;
  swgtit("Inner");
  const int ip = wgini("VERT");
  wglab(ip, "inner");
  wgok(ip);
  wgfin();
  std::printf("inner closed\n");
}

TEST_F(WidgetValuesX11, ButtonPressedAgainWhileItsNestedDialogRuns) {
  start();
  Background run([] {
    swgtit("Outer");
    const int ip = wgini("VERT");
    const int pb = wgpbut(ip, "Open");
    const int ok = wgok(ip);
    swgcb(pb, press_opens_dialog, 0);
    write_rects({{"pb", geometry(wg::wid[pb - 1])}, {"ok", geometry(wg::wid[ok - 1])}});
    wgfin();
    std::printf("presses %d\n", g_presses);
  });
  const std::string top = wait_window("^Outer$");
  ASSERT_FALSE(top.empty());
  const auto rects = read_rects();
  ASSERT_TRUE(click_at(top, find(rects, "pb")));
  ASSERT_FALSE(wait_window("^Inner$").empty());
  // The user's second press is a new action: its callback runs again.
  ASSERT_TRUE(click_at(top, find(rects, "pb")));
  ASSERT_TRUE(click_at(top, find(rects, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "press 1\npress 2\ninner closed\npresses 2\n");
}

// The first press runs a nested session and then asks a question; a
// second press asks another while the first still waits.
void press_asks(int, intptr_t) {
  const int n = ++g_presses;
  std::printf("press %d\n", n);
  std::fflush(stdout);
  if (n == 1) {
    swgtit("Inner");
    const int ip = wgini("VERT");
    wgok(ip);
    wgfin();
  }
  swgtit(n == 1 ? "A" : "B");
  const int yes = dwgbut(n == 1 ? "A?" : "B?", 0);
  std::printf("%s %d\n", n == 1 ? "A" : "B", yes);
  std::fflush(stdout);
}

TEST_F(WidgetValuesX11, OneShotDialogsShownFromCallbacksEachKeepTheirOwnAnswer) {
  start();
  Background run([] {
    swgtit("Outer");
    const int ip = wgini("VERT");
    const int pb = wgpbut(ip, "Ask");
    const int ok = wgok(ip);
    swgcb(pb, press_asks, 0);
    write_rects({{"pb", geometry(wg::wid[pb - 1])}, {"ok", geometry(wg::wid[ok - 1])}});
    wgfin();
  });
  auto key_in = [](const std::string &title, const char *key) {
    const std::string id = wait_window("^" + title + "$");
    if (id.empty()) return false;
    const veltest::WindowGeometry g = veltest::window_geometry(id);
    return xdotool({"mousemove", std::to_string(g.x + 20), std::to_string(g.y + 20), "sleep", "0.3"}) &&
           xdotool({"key", key});
  };
  const std::string top = wait_window("^Outer$");
  ASSERT_FALSE(top.empty());
  const auto rects = read_rects();
  ASSERT_TRUE(click_at(top, find(rects, "pb")));
  ASSERT_TRUE(key_in("Inner", "space"));
  ASSERT_FALSE(wait_window("^A$").empty());
  ASSERT_TRUE(click_at(top, find(rects, "pb")));
  // Yes to B: A goes on waiting for its own answer.
  ASSERT_TRUE(key_in("B", "Return"));
  ASSERT_TRUE(gone("^B$"));
  EXPECT_FALSE(veltest::find_windows("^A$").empty());
  ASSERT_TRUE(key_in("A", "Escape"));
  ASSERT_TRUE(gone("^A$"));
  ASSERT_TRUE(click_at(top, find(rects, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "press 1\npress 2\nB 1\nA 0\n");
}

// One-shot dialogs, one after another; each gets its own title so that the
// test can tell them apart.
void one_shots() {
  swgtit("D1");
  dwgmsg("Hello|world");
  swgtit("D2");
  const int yes = dwgbut("Yes?", 0);
  swgtit("D3");
  const int no = dwgbut("No?", 0);
  swgtit("D4");
  const std::string file = dwgfil("File", "default.dat", "*.dat");
  swgtit("D5");
  const std::string kept = dwgfil("File", "default.dat", "*.dat");
  swgtit("D6");
  const int item = dwglis("Pick", "a|b|c", 1);
  swgtit("D7");
  const std::string text = dwgtxt("Text", "abc");
  std::printf("%d %d [%s] [%s] %d [%s]\n", yes, no, file.c_str(), kept.c_str(), item, text.c_str());
}

TEST_F(WidgetValuesX11, OneShotDialogsAnsweredByTheUser) {
  start();
  std::fclose(std::fopen("y.dat", "w"));
  Background run(one_shots);
  // Return presses the default button (OK, Yes), Escape Cancel (No).
  auto answer = [](const std::string &title, const std::vector<std::string> &keys) {
    const std::string id = wait_window("^" + title + "$");
    if (id.empty()) return false;
    const veltest::WindowGeometry g = veltest::window_geometry(id);
    if (!xdotool({"mousemove", std::to_string(g.x + 20), std::to_string(g.y + 20), "sleep", "0.3"})) return false;
    std::vector<std::string> args = {"key"};
    args.insert(args.end(), keys.begin(), keys.end());
    return xdotool(args) && gone("^" + title + "$");
  };
  ASSERT_TRUE(answer("D1", {"Return"}));
  ASSERT_TRUE(answer("D2", {"Return"}));
  ASSERT_TRUE(answer("D3", {"Escape"}));
  // The selection field holds the directory: the name is typed over it.
  const std::string name = dir_ + "/y.dat";
  ASSERT_FALSE(wait_window("^D4$").empty());
  ASSERT_TRUE(xdotool({"mousemove", "340", "340", "sleep", "0.3", "key", "End"}));
  ASSERT_TRUE(xdotool({"key", "--repeat", std::to_string(dir_.size() + 20), "BackSpace"}));
  ASSERT_TRUE(xdotool({"type", name}));
  ASSERT_TRUE(xdotool({"key", "Return"}));
  ASSERT_TRUE(gone("^D4$"));
  ASSERT_TRUE(answer("D5", {"Escape"}));
  // Down moves the choice from the preselected item to the next one.
  ASSERT_TRUE(answer("D6", {"Down", "Return"}));
  ASSERT_FALSE(wait_window("^D7$").empty());
  ASSERT_TRUE(xdotool({"mousemove", "420", "470", "sleep", "0.3", "key", "End", "BackSpace", "BackSpace",
                       "BackSpace"}));
  ASSERT_TRUE(xdotool({"type", "xyz"}));
  ASSERT_TRUE(xdotool({"key", "Return"}));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "1 0 [" + name.substr(0, 60) + "] [default.dat] 2 [xyz]\n");
}

TEST_F(WidgetValuesX11, WindowManagerCloseAnswersCancel) {
  start();
  Background run(one_shots);
  for (const char *title : {"D1", "D2", "D3", "D4", "D5", "D6", "D7"}) {
    const std::string id = wait_window(std::string("^") + title + "$");
    ASSERT_FALSE(id.empty()) << title;
    ASSERT_TRUE(veltest::wm_close(id)) << title;
    ASSERT_TRUE(gone(std::string("^") + title + "$")) << title;
  }
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "0 0 [default.dat] [default.dat] 1 [abc]\n");
}

void show_note(int, intptr_t) { msgbox("Note"); }

// Runs a nested session; once it is done, its window (which Xt destroys when
// this callback returns) is destroyed by another client first.
void nested_then_destroyed(int, intptr_t) {
  swgtit("Inner");
  wgok(wgini("VERT"));
  wgfin();
  for (const std::string &id : veltest::find_windows("^Inner$")) veltest::destroy_window(id);
  std::puts("nested done");
  std::fflush(stdout);
  std::fclose(std::fopen("nested.txt", "w"));
}

// Another client destroys a dialog's window (xdotool windowclose): a one-shot
// dialog answers as Cancel; a message box over a running session is gone and
// the session still ends at OK with its values; a session's own window ends
// the program as the window manager's close and Quit do. Nothing waits for a
// window that is gone, and no X error ends the program.
TEST_F(WidgetValuesX11, AnotherClientDestroyingADialogWindow) {
  start();
  {
    Background run(one_shots);
    for (const char *title : {"D1", "D2", "D3", "D4", "D5", "D6", "D7"}) {
      const std::string id = wait_window(std::string("^") + title + "$");
      ASSERT_FALSE(id.empty()) << title;
      ASSERT_TRUE(veltest::destroy_window(id)) << title;
    }
    const ChildResult r = run.wait(10.0);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.output, "0 0 [default.dat] [default.dat] 1 [abc]\n");
  }
  {
    Background run([] {
      swgtit("Outer");
      const int ip = wgini("VERT");
      const int txt = wgtxt(ip, "abc");
      const int pb = wgpbut(ip, "Note");
      const int ok = wgok(ip);
      swgcb(pb, show_note, 0);
      write_rects({{"pb", geometry(wg::wid[pb - 1])}, {"ok", geometry(wg::wid[ok - 1])}});
      wgfin();
      char text[200];
      gwgtxt(txt, text);
      swgtit("After");
      dwgmsg("after");
      std::printf("[%s] ended\n", text);
    });
    const std::string top = wait_window("^Outer$");
    ASSERT_FALSE(top.empty());
    const auto rects = read_rects();
    ASSERT_TRUE(click_at(top, find(rects, "pb")));
    std::vector<std::string> ids;
    ASSERT_TRUE(veltest::eventually([&] { return (ids = veltest::find_windows("^Outer$")).size() == 2; }));
    ASSERT_TRUE(veltest::destroy_window(ids[0] == top ? ids[1] : ids[0]));
    ASSERT_TRUE(click_at(top, find(rects, "ok")));
    const std::string after = wait_window("^After$");
    ASSERT_FALSE(after.empty());
    ASSERT_TRUE(veltest::destroy_window(after));
    const ChildResult r = run.wait(10.0);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.output, "[abc] ended\n");
  }
  {
    std::remove("layout.txt");
    Background run([] {
      swgtit("Outer");
      const int ip = wgini("VERT");
      const int pb = wgpbut(ip, "Nested");
      const int ok = wgok(ip);
      swgcb(pb, nested_then_destroyed, 0);
      write_rects({{"pb", geometry(wg::wid[pb - 1])}, {"ok", geometry(wg::wid[ok - 1])}});
      wgfin();
      std::puts("ended");
    });
    const std::string top = wait_window("^Outer$");
    ASSERT_FALSE(top.empty());
    const auto rects = read_rects();
    ASSERT_TRUE(click_at(top, find(rects, "pb")));
    const std::string inner = wait_window("^Inner$");
    ASSERT_FALSE(inner.empty());
    const veltest::WindowGeometry g = veltest::window_geometry(inner);
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(g.x + 20), std::to_string(g.y + 20), "sleep", "0.3"}));
    ASSERT_TRUE(xdotool({"key", "space"}));
    ASSERT_TRUE(veltest::eventually([] { return veltest::file_exists("nested.txt"); }));
    ASSERT_TRUE(click_at(top, find(rects, "ok")));
    const ChildResult r = run.wait(10.0);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.output, "nested done\nended\n");
  }
  {
    Background run([] {
      swgtit("Session");
      wgok(wgini("VERT"));
      wgfin();
      std::puts("after wgfin");
    });
    const std::string id = wait_window("^Session$");
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(veltest::destroy_window(id));
    const ChildResult r = run.wait(10.0);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.output, "");
  }
}

TEST_F(WidgetValuesX11, EscapeEndsEveryOneShotDialog) {
  start();
  Background run(one_shots);
  // Escape takes a dialog off the screen, also one without a Cancel button:
  // its loop ends with the answer of a Cancel.
  for (const char *title : {"D1", "D2", "D3", "D4", "D5", "D6", "D7"}) {
    const std::string id = wait_window(std::string("^") + title + "$");
    ASSERT_FALSE(id.empty()) << title;
    const veltest::WindowGeometry g = veltest::window_geometry(id);
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(g.x + 20), std::to_string(g.y + 20), "sleep", "0.3"}));
    ASSERT_TRUE(xdotool({"key", "Escape"})) << title;
    ASSERT_TRUE(gone(std::string("^") + title + "$")) << title;
  }
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "0 0 [default.dat] [default.dat] 1 [abc]\n");
}

// The files the file selector of dwgfil lists, read from its box once it is
// shown; the process ends there.
void count_listed_files(XtPointer, XtIntervalId *) {
  Window root = DefaultRootWindow(wg::display), parent = 0, *kids = nullptr;
  Window top = 0;
  unsigned n = 0;
  XQueryTree(wg::display, root, &top, &parent, &kids, &n);
  for (unsigned k = 0; k < n; ++k) {
    Widget shell = XtWindowToWidget(wg::display, kids[k]);
    Widget box = shell ? XtNameToWidget(shell, "FileSelect") : nullptr;
    if (!box) continue;
    int count = -1;
    XtVaGetValues(box, XmNfileListItemCount, &count, nullptr);
    std::printf("%d files\n", count);
  }
  std::fflush(stdout);
  std::_Exit(0);
}

// Requests a dialog made just before another client destroyed its window:
// drawing into a pixmap the toolkit could not make, a tile that does not
// exist, a window that is gone.
void requests_to_what_is_gone(XtPointer, XtIntervalId *) {
  Display *dpy = wg::display;
  const Window root = DefaultRootWindow(dpy);
  const Pixmap pixmap = XCreatePixmap(dpy, root, 8, 8, DefaultDepth(dpy, DefaultScreen(dpy)));
  const Window window = XCreateSimpleWindow(dpy, root, 0, 0, 8, 8, 0, 0, 0);
  XFreePixmap(dpy, pixmap);
  XDestroyWindow(dpy, window);
  GC gc = XCreateGC(dpy, root, 0, nullptr);
  XFillRectangle(dpy, pixmap, gc, 0, 0, 4, 4);
  XSetTile(dpy, gc, pixmap);
  XMapWindow(dpy, window);
  XSync(dpy, False);
  std::puts("went on");
  std::fflush(stdout);
  std::_Exit(0);
}

// Another client may destroy a dialog's window at any moment, while the
// toolkit still has requests on their way to the windows inside it or is
// making pixmaps for them: the errors of those requests are the dialogs'
// own and do not end the program, whichever resource they name.
TEST_F(WidgetValuesX11, ErrorsAboutResourcesOfAGoneDialogDoNotEndTheProgram) {
  start();
  const ChildResult r = veltest::run_in_child([] {
    alarm(20);
    swgmod("XWIN");
    wgini("VERT");
    wg::ilp[0] = 1;  // the window closes at once; the display stays open
    wgfin();
    XtAppAddTimeOut(wg::app_context, 300, requests_to_what_is_gone, nullptr);
    dwgmsg("x");
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "went on\n");
}

// A mask that comes blank-padded (a Fortran variable) matches the files
// its pattern names, in dwgfil and in a file field.
TEST_F(WidgetValuesX11, FileMaskWithTrailingBlanks) {
  start();
  for (const char *f : {"a.dat", "b.dat", "c.txt"}) std::fclose(std::fopen(f, "w"));
  const ChildResult r = veltest::run_in_child([] {
    alarm(20);
    swgmod("XWIN");
    const int ip = wgini("VERT");
    const int fil = wgfil(ip, "F", "x.dat", "*.dat   ");
    std::printf("[%s]\n", wg::widgts[fil - 1].mask);
    wg::ilp[0] = 1;  // the window closes at once
    wgfin();
    XtAppAddTimeOut(wg::app_context, 300, count_listed_files, nullptr);
    dwgfil("F", "x.dat", "*.dat   ");
  });
  EXPECT_EQ(r.output, "[*.dat]\n2 files\n");
}

}  // namespace
