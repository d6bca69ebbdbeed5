// Dialogs on an X display (an Xvfb server of each test's own): windows and
// their layout as xwininfo sees them, and a user's clicks and keys sent
// with xdotool.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/xvfb.h"
#include "velkor.h"
// The X headers define None and Bool: after the test framework.
#include "widgets/wgstate.h"

namespace {

using veltest::Background;
using veltest::ChildResult;
using WidgetX11 = veltest::XvfbTest;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Place and size of a created widget, relative to its form.
Rect geometry(int id) {
  Position x = 0, y = 0;
  Dimension w = 0, h = 0;
  XtVaGetValues(wg::wid[id - 1], XmNx, &x, XmNy, &y, XmNwidth, &w, XmNheight, &h, nullptr);
  return {x, y, w, h};
}

// Written by the dialog's process before it shows its window: the metrics
// and the place of some widgets, one "name x y w h" line each.
void write_layout(const std::vector<std::pair<std::string, int>> &widgets,
                  const std::string &file = "layout.txt") {
  std::ofstream out("layout.tmp");
  out << "metrics " << wg::nhchar << " " << wg::nwchar << " 0 0\n";
  for (const auto &[name, id] : widgets) {
    const Rect r = geometry(id);
    out << name << " " << r.x << " " << r.y << " " << r.w << " " << r.h << "\n";
  }
  out.close();
  std::rename("layout.tmp", file.c_str());
}

// The layout file, once it exists.
std::vector<std::pair<std::string, Rect>> read_layout(const std::string &file = "layout.txt") {
  std::vector<std::pair<std::string, Rect>> items;
  if (!veltest::eventually([&] { return veltest::file_exists(file); })) return items;
  std::istringstream in(veltest::read_file(file));
  std::remove(file.c_str());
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

// Every window below a top-level window: its place relative to its parent
// (x, y) and on the screen (ax, ay), from xwininfo -tree.
struct SubWindow {
  Rect rel;
  int ax = 0, ay = 0;
};
std::vector<SubWindow> subwindows(const std::string &id) {
  std::vector<SubWindow> all;
  const std::string out = veltest::run_program({"xwininfo", "-tree", "-id", id}).out;
  static const std::regex line(R"((\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+))");
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) {
    std::smatch m;
    if (l.find("0x") == std::string::npos || !std::regex_search(l, m, line)) continue;
    SubWindow s;
    s.rel = {std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[1]), std::stoi(m[2])};
    s.ax = std::stoi(m[5]);
    s.ay = std::stoi(m[6]);
    all.push_back(s);
  }
  return all;
}

// The first window below top whose place and size are r; ax < 0 when none.
SubWindow find_window(const std::string &top, const Rect &r) {
  for (const SubWindow &s : subwindows(top))
    if (s.rel.x == r.x && s.rel.y == r.y && s.rel.w == r.w && s.rel.h == r.h) return s;
  SubWindow none;
  none.ax = -1;
  return none;
}

std::string wait_window(const std::string &title) {
  std::vector<std::string> ids;
  veltest::eventually([&] { return !(ids = veltest::find_windows(title)).empty(); });
  return ids.empty() ? "" : ids[0];
}

bool xdotool(const std::vector<std::string> &args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return veltest::run_program(argv).status == 0;
}

// Clicks button 1 in the middle of the widget placed at r in window top.
bool click_widget(const std::string &top, const Rect &r) {
  SubWindow s;
  if (!veltest::eventually([&] { return (s = find_window(top, r)).ax >= 0; }, 10.0)) return false;
  return xdotool({"mousemove", std::to_string(s.ax + r.w / 2), std::to_string(s.ay + r.h / 2), "click", "1"});
}

void on_event(int id, intptr_t data) {
  std::printf("callback %d %d\n", id, static_cast<int>(data));
  std::fflush(stdout);
}

TEST_F(WidgetX11, VerticalWindowStacksItsWidgets) {
  start();
  Background run([] {
    swgtit("Stack");
    const int ip = wgini("VERT");
    const int b1 = wgbut(ip, "One", 0);
    const int b2 = wgbut(ip, "Two", 1);
    const int b3 = wgbut(ip, "Three", 0);
    write_layout({{"b1", b1}, {"b2", b2}, {"b3", b3}});
    wgfin();
  });
  const std::string top = wait_window("^Stack$");
  ASSERT_FALSE(top.empty());
  const auto layout = read_layout();
  const int nhchar = find(layout, "metrics").x, nwchar = find(layout, "metrics").y;
  ASSERT_GT(nhchar, 0);
  const int q = nhchar / 4, vspace = nhchar / 4, left = nwchar, top_margin = nhchar / 2;
  const int width = 20 * nwchar;
  EXPECT_EQ(find(layout, "b1").y, top_margin);
  EXPECT_EQ(find(layout, "b2").y, top_margin + 6 * q + vspace);
  EXPECT_EQ(find(layout, "b3").y, top_margin + 12 * q + 2 * vspace);
  for (const char *b : {"b1", "b2", "b3"}) {
    EXPECT_EQ(find(layout, b).x, left) << b;
    EXPECT_EQ(find(layout, b).w, width) << b;
    EXPECT_EQ(find(layout, b).h, 6 * q) << b;
  }
  // The form is sized to its contents and the window keeps it.
  const Rect form{-1, -1, width + 2 * left, 18 * q + 2 * vspace + 2 * top_margin};
  bool found = false;
  for (const SubWindow &s : subwindows(top))
    if (s.rel.w == form.w && s.rel.h == form.h) found = true;
  EXPECT_TRUE(found) << veltest::run_program({"xwininfo", "-tree", "-id", top}).out;
}

TEST_F(WidgetX11, FormWindowTakesInItsWidgetsWherePlaced) {
  start();
  Background run([] {
    swgtit("Form");
    const int ip = wgini("FORM");
    swgwin(10, 10, 150, 30);
    const int label = wglab(ip, "Name");
    swgwin(200, 60, 100, 30);
    const int ok = wgok(ip);
    write_layout({{"label", label}, {"ok", ok}});
    wgfin();
  });
  const std::string top = wait_window("^Form$");
  ASSERT_FALSE(top.empty());
  const auto layout = read_layout();
  EXPECT_EQ(find(layout, "ok").x, 200);
  EXPECT_EQ(find(layout, "ok").y, 60);
  // The form reaches to the right and lower edges of the OK button.
  bool found = false;
  for (const SubWindow &s : subwindows(top))
    if (s.rel.w == 300 && s.rel.h == 90) found = true;
  EXPECT_TRUE(found) << veltest::run_program({"xwininfo", "-tree", "-id", top}).out;
}

TEST_F(WidgetX11, UserTogglesTypesAndPressesOk) {
  start();
  Background run([] {
    swgtit("Values");
    const int ip = wgini("VERT");
    const int but = wgbut(ip, "Grid", 0);
    const int txt = wgtxt(ip, "abc");
    const int pb = wgpbut(ip, "Apply");
    const int ok = wgok(ip);
    wg::widgts[but - 1].callback = reinterpret_cast<wg::Callback>(on_event);
    wg::widgts[but - 1].data = 7;
    wg::widgts[pb - 1].callback = reinterpret_cast<wg::Callback>(on_event);
    wg::widgts[pb - 1].data = 9;
    write_layout({{"but", but}, {"txt", txt}, {"pb", pb}, {"ok", ok}});
    const int n = wgfin();
    std::printf("wgfin %d state %d text %s\n", n, wg::widgts[but - 1].ival, wg::widgts[txt - 1].text);
  });
  const std::string top = wait_window("^Values$");
  ASSERT_FALSE(top.empty());
  const auto layout = read_layout();
  ASSERT_TRUE(click_widget(top, find(layout, "but")));
  ASSERT_TRUE(click_widget(top, find(layout, "pb")));
  ASSERT_TRUE(click_widget(top, find(layout, "txt")));
  ASSERT_TRUE(xdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace"}));
  ASSERT_TRUE(xdotool({"type", "xyz"}));
  ASSERT_TRUE(click_widget(top, find(layout, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "callback 2 7\ncallback 4 9\nwgfin 5 state 1 text xyz\n");
}

// A window position given with swgpos holds for the windows of one dialog:
// after its wgfin the next dialog's window is at (0, 0) again.
TEST_F(WidgetX11, WindowPositionEndsWithItsDialog) {
  start();
  Background run([] {
    swgtit("Placed");
    swgpos(100, 80);
    const int ip = wgini("VERT");
    const int ok = wgok(ip);
    std::printf("first %d %d\n", wg::widgts[ip - 1].geom[wg::kGx], wg::widgts[ip - 1].geom[wg::kGy]);
    write_layout({{"ok", ok}});
    wgfin();
    const int next = wgini("VERT");
    std::printf("next %d %d\n", wg::widgts[next - 1].geom[wg::kGx], wg::widgts[next - 1].geom[wg::kGy]);
  });
  const std::string top = wait_window("^Placed$");
  ASSERT_FALSE(top.empty());
  ASSERT_TRUE(click_widget(top, find(read_layout(), "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "first 100 80\nnext 0 0\n");
}

// A program that closed its standard output: the dialog's connection must
// not take descriptor 1, or the dialog's messages printed there go into the
// connection and the dialog never answers.
TEST_F(WidgetX11, ConnectionStaysApartFromAClosedStandardOutput) {
  start();
  Background run([] {
    close(1);
    swgtit("Closed");
    const int ip = wgini("VERT");
    if (fcntl(1, F_GETFD) != -1) std::_Exit(3);
    wglab(999, "refused");  // a message on standard output
    std::fflush(stdout);
    const int ok = wgok(ip);
    write_layout({{"ok", ok}});
    wgfin();
    std::_Exit(7);
  });
  const std::string top = wait_window("^Closed$");
  ASSERT_FALSE(top.empty());
  ASSERT_TRUE(click_widget(top, find(read_layout(), "ok")));
  EXPECT_EQ(run.wait().exit_status, 7);
}

TEST_F(WidgetX11, QuitEndsTheProgram) {
  start();
  Background run([] {
    swgtit("Quit");
    const int ip = wgini("HORI");
    const int quit = wgquit(ip);
    write_layout({{"quit", quit}});
    wgfin();
    std::printf("not reached\n");
  });
  const std::string top = wait_window("^Quit$");
  ASSERT_FALSE(top.empty());
  ASSERT_TRUE(click_widget(top, find(read_layout(), "quit")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "");
}

}  // namespace

namespace {

struct Metrics {
  int q, vspace, hspace, left, top;
};
Metrics metrics() {
  return {wg::nhchar / 4, wg::nhchar / 4, 4 * wg::nwchar, wg::nwchar, wg::nhchar / 2};
}

TEST_F(WidgetX11, PlacesWidgetsByTheLayoutRules) {
  start();
  const ChildResult r = veltest::run_in_child([] {
    const int ip = wgini("VERT");
    const Metrics m = metrics();
    const int width = 20 * wg::nwchar;
    // Labels: a lower one for a blank text.
    const int blank = wglab(ip, "   ");
    const int letter = wglab(ip, "A");
    EXPECT_EQ(geometry(blank).h, 3 * m.q);
    EXPECT_EQ(geometry(letter).h, 5 * m.q);
    EXPECT_EQ(geometry(letter).y, m.top + 3 * m.q + m.vspace);

    // A row: side by side, each child given the row's grown width; what
    // follows the row goes below its highest child.
    const int row = wgbas(ip, "HORI");
    const int r1 = wgpbut(row, "a");
    const int r2 = wgtxt(row, "b");
    const int row_y = m.top + 8 * m.q + 2 * m.vspace;
    EXPECT_EQ(geometry(r1).y, row_y);
    EXPECT_EQ(geometry(r2).x, m.left + width + m.hspace);
    EXPECT_EQ(geometry(r2).w, width + width + m.hspace);
    const int below = wglab(ip, "below");
    EXPECT_EQ(geometry(below).y, row_y + 9 * m.q + m.vspace);
    // A labelled field after a row goes below it too.
    const int row2 = wgbas(ip, "HORI");
    const int c = wgpbut(row2, "c");
    const int after = wgltxt(ip, "L", "", 50);
    EXPECT_EQ(geometry(c).y, geometry(below).y + 5 * m.q + m.vspace);
    EXPECT_EQ(geometry(after).y, geometry(c).y + 7 * m.q + m.vspace);
    EXPECT_EQ(geometry(after).x, m.left + width - width / 2);

    // Margins move a widget and the cursor; alignment of later labels.
    swgmrg(5, "LEFT");
    swgmrg(3, "TOP");
    swgjus("RIGH", "LAB");
    const int shifted = wglab(ip, "x");
    unsigned char align = 0;
    XtVaGetValues(wg::wid[shifted - 1], XmNalignment, &align, nullptr);
    EXPECT_EQ(align, XmALIGNMENT_END);
    EXPECT_EQ(geometry(shifted).x, m.left + 5);
    EXPECT_EQ(geometry(shifted).y, geometry(after).y + 9 * m.q + m.vspace + 3);
    swgoff(0, 0);
    swgoff(0, 1);

    // A FORM container: children where the program puts them, relative to
    // the container.
    swgpos(0, 0);
    const int form = wgbas(ip, "FORM");
    swgwin(20, 10, 300, 40);
    const int ltx = wgltxt(form, "Name", "", 30);
    const Rect field = geometry(ltx);
    EXPECT_EQ(field.w, 90);
    EXPECT_EQ(field.x, wg::widgts[form - 1].geom[wg::kGx] + 20 + 300 - 90);
    EXPECT_EQ(field.y, wg::widgts[form - 1].geom[wg::kGy] + 10);

    // Two file fields share one "File" menu.
    wgfil(ip, "Open", "a.dat", "*.dat");
    wgfil(ip, "Save", "b.dat", "*.dat");
    WidgetList children = nullptr;
    Cardinal n = 0;
    XtVaGetValues(wg::menu_pane[0], XmNchildren, &children, XmNnumChildren, &n, nullptr);
    EXPECT_EQ(n, 2u);
    int files = 0;
    XtVaGetValues(wg::menu_bar[0], XmNchildren, &children, XmNnumChildren, &n, nullptr);
    for (Cardinal i = 0; i < n; ++i) files += std::string(XtName(children[i])) == "File";
    EXPECT_EQ(files, 1);
    std::printf("done\n");
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "done\n");
}

TEST_F(WidgetX11, WidgetsAfterNestedContainersGoBelowThem) {
  start();
  const ChildResult r = veltest::run_in_child([] {
    const int ip = wgini("VERT");
    const Metrics m = metrics();
    const int width = 20 * wg::nwchar;
    // A row of two columns: the left one three buttons high, the right one
    // a label; what follows the row goes below the taller column.
    const int row = wgbas(ip, "HORI");
    const int left = wgbas(row, "VERT");
    const int right = wgbas(row, "VERT");
    wgpbut(left, "a");
    wgpbut(left, "b");
    const int c = wgpbut(left, "c");
    const int label = wglab(right, "d");
    EXPECT_EQ(geometry(label).x, m.left + width + m.hspace);
    EXPECT_EQ(geometry(label).y, m.top);
    const int below = wglab(ip, "below");
    EXPECT_EQ(geometry(below).y, geometry(c).y + 7 * m.q + m.vspace);
    // A column holding a row and then a label; a widget after the column
    // goes below that label.
    const int column = wgbas(ip, "VERT");
    const int inner = wgbas(column, "HORI");
    const int e = wgpbut(inner, "e");
    const int f = wglab(column, "f");
    EXPECT_EQ(geometry(e).y, geometry(below).y + 5 * m.q + m.vspace);
    EXPECT_EQ(geometry(f).y, geometry(e).y + 7 * m.q + m.vspace);
    const int end = wglab(ip, "end");
    EXPECT_EQ(geometry(end).y, geometry(f).y + 5 * m.q + m.vspace);
    std::printf("done\n");
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "done\n");
}

}  // namespace

namespace {

// A push button's callback that runs a dialog of its own while the outer
// one waits.
void open_nested(int, intptr_t) {
  swgtit("Inner");
  const int ip = wgini("VERT");
  const int txt = wgtxt(ip, "inner");
  const int ok = wgok(ip);
  write_layout({{"ok", ok}}, "inner.txt");
  const int n = wgfin();
  std::printf("nested %d %d %d wgfin %d text %s level %d\n", ip, txt, ok, n, wg::widgts[txt - 1].text,
              wg::nlevel);
  std::fflush(stdout);
}

// The outer dialog: a push button whose callback is nested, and OK.
// Returns what its wgfin returns.
int outer_dialog(void (*nested)(int, intptr_t)) {
  swgtit("Outer");
  const int ip = wgini("VERT");
  const int pb = wgpbut(ip, "Nested");
  const int ok = wgok(ip);
  wg::widgts[pb - 1].callback = reinterpret_cast<wg::Callback>(nested);
  write_layout({{"pb", pb}, {"ok", ok}});
  return wgfin();
}

TEST_F(WidgetX11, CallbackRunsANestedSessionTwice) {
  start();
  Background run([] {
    const int n = outer_dialog(open_nested);
    std::printf("outer wgfin %d level %d\n", n, wg::nlevel);
  });
  const std::string outer = wait_window("^Outer$");
  ASSERT_FALSE(outer.empty());
  const auto layout = read_layout();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(click_widget(outer, find(layout, "pb")));
    const std::string inner = wait_window("^Inner$");
    ASSERT_FALSE(inner.empty());
    ASSERT_TRUE(click_widget(inner, find(read_layout("inner.txt"), "ok")));
    ASSERT_TRUE(veltest::eventually([] { return veltest::find_windows("^Inner$").empty(); }));
  }
  ASSERT_TRUE(click_widget(outer, find(layout, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "nested 4 5 6 wgfin 6 text inner level 1\n"
            "nested 4 5 6 wgfin 6 text inner level 1\n"
            "outer wgfin 6 level 0\n");
}

// A callback that goes on working after its nested session ended: the
// finished dialog must be off the screen meanwhile, not only once the
// callback returns.
void nested_then_work(int, intptr_t) {
  swgtit("Inner");
  const int ip = wgini("VERT");
  const int ok = wgok(ip);
  write_layout({{"ok", ok}}, "inner.txt");
  wgfin();
  std::fclose(std::fopen("working.txt", "w"));
  veltest::eventually([] { return veltest::file_exists("go.txt"); });
}

// A level opened while the one before it is still being built: once the
// nested dialog is done, the outer window still gets the size of its own
// contents.
TEST_F(WidgetX11, LevelOpenedBeforeTheOuterWindowIsShownKeepsItsSize) {
  start();
  Background run([] {
    swgtit("Outer");
    const int ip = wgini("VERT");
    const int b1 = wgbut(ip, "One", 0);
    wgbut(ip, "Two", 0);
    const int ok = wgok(ip);
    write_layout({{"b1", b1}, {"ok", ok}});
    swgtit("Inner");
    const int inner = wgini("HORI");
    write_layout({{"ok", wgok(inner)}}, "inner.txt");
    wgfin();
    std::printf("outer wgfin %d\n", wgfin());
  });
  const auto layout = read_layout();
  const std::string inner = wait_window("^Inner$");
  ASSERT_FALSE(inner.empty());
  ASSERT_TRUE(click_widget(inner, find(read_layout("inner.txt"), "ok")));
  const std::string outer = wait_window("^Outer$");
  ASSERT_FALSE(outer.empty());
  const int nhchar = find(layout, "metrics").x, nwchar = find(layout, "metrics").y;
  ASSERT_GT(nhchar, 0);
  const int q = nhchar / 4;
  const Rect form{-1, -1, 20 * nwchar + 2 * nwchar, 19 * q + 2 * (nhchar / 4) + 2 * (nhchar / 2)};
  bool found = false;
  veltest::eventually([&] {
    for (const SubWindow &s : subwindows(outer))
      if (s.rel.w == form.w && s.rel.h == form.h) found = true;
    return found;
  }, 5.0);
  EXPECT_TRUE(found) << form.w << "x" << form.h << "\n" << veltest::run_program({"xwininfo", "-tree", "-id", outer}).out;
  ASSERT_TRUE(click_widget(outer, find(layout, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "outer wgfin 6\n");
}

// Two nested dialogs, one after the other, before the outer window is
// shown: the second one's OK takes only the fields still on the screen.
TEST_F(WidgetX11, SecondNestedLevelBeforeTheOuterWindowIsShown) {
  start();
  Background run([] {
    swgtit("Outer");
    const int ip = wgini("VERT");
    wglab(ip, "outer");
    for (int round = 0; round < 2; ++round) {
      swgtit("Inner");
      const int inner = wgini("VERT");
      const int txt = wgtxt(inner, round == 0 ? "first" : "second");
      write_layout({{"ok", wgok(inner)}}, "inner.txt");
      const int n = wgfin();
      std::printf("inner %d %d wgfin %d text %s\n", inner, txt, n, wg::widgts[txt - 1].text);
      std::fflush(stdout);
    }
    const int ok = wgok(ip);
    write_layout({{"ok", ok}});
    std::printf("outer wgfin %d\n", wgfin());
  });
  for (int round = 0; round < 2; ++round) {
    const std::string inner = wait_window("^Inner$");
    ASSERT_FALSE(inner.empty());
    ASSERT_TRUE(click_widget(inner, find(read_layout("inner.txt"), "ok")));
    ASSERT_TRUE(veltest::eventually(
        [] { return veltest::find_windows("^Inner$").empty() || veltest::file_exists("inner.txt"); }));
  }
  const auto layout = read_layout();
  const std::string outer = wait_window("^Outer$");
  ASSERT_FALSE(outer.empty());
  ASSERT_TRUE(click_widget(outer, find(layout, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "inner 3 4 wgfin 5 text first\n"
            "inner 6 7 wgfin 8 text second\n"
            "outer wgfin 9\n");
}

TEST_F(WidgetX11, FinishedNestedSessionLeavesTheScreenAtOnce) {
  start();
  Background run([] { outer_dialog(nested_then_work); });
  const std::string outer = wait_window("^Outer$");
  ASSERT_FALSE(outer.empty());
  const auto layout = read_layout();
  ASSERT_TRUE(click_widget(outer, find(layout, "pb")));
  const std::string inner = wait_window("^Inner$");
  ASSERT_FALSE(inner.empty());
  ASSERT_TRUE(click_widget(inner, find(read_layout("inner.txt"), "ok")));
  ASSERT_TRUE(veltest::eventually([] { return veltest::file_exists("working.txt"); }));
  const std::string shown =
      veltest::run_program({"xdotool", "search", "--onlyvisible", "--name", "^Inner$"}).out;
  std::fclose(std::fopen("go.txt", "w"));
  EXPECT_EQ(shown, "");
  ASSERT_TRUE(click_widget(outer, find(layout, "ok")));
  EXPECT_EQ(run.wait().exit_status, 0);
}

TEST_F(WidgetX11, CommandButtonRunsTheWholeCommand) {
  start();
  Background run([] {
    swgtit("Command");
    const int ip = wgini("VERT");
    const int cmd = wgcmd(ip, "Run", "echo ran >cmd.out; echo twice >>cmd.out");
    const int ok = wgok(ip);
    // A command button never calls a program's callback.
    wg::widgts[cmd - 1].callback = reinterpret_cast<wg::Callback>(on_event);
    write_layout({{"cmd", cmd}, {"ok", ok}});
    wgfin();
  });
  const std::string top = wait_window("^Command$");
  ASSERT_FALSE(top.empty());
  const auto layout = read_layout();
  ASSERT_TRUE(click_widget(top, find(layout, "cmd")));
  ASSERT_TRUE(veltest::eventually([] { return veltest::read_file("cmd.out") == "ran\ntwice\n"; }));
  ASSERT_TRUE(click_widget(top, find(layout, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "");
}

}  // namespace

namespace {

// The cascade buttons of a window's menu bar, left to right: the children
// of the first child of the shell's main window, as xwininfo -tree shows
// them.
std::vector<SubWindow> menu_buttons(const std::string &top) {
  std::vector<SubWindow> buttons;
  const std::string out = veltest::run_program({"xwininfo", "-tree", "-id", top}).out;
  static const std::regex line(R"(^(\s*)0x[0-9a-f]+ .*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+))");
  std::istringstream lines(out);
  std::size_t bar_indent = 0;
  int seen = 0;
  for (std::string l; std::getline(lines, l);) {
    std::smatch m;
    if (!std::regex_search(l, m, line)) continue;
    const std::size_t indent = m[1].length();
    if (++seen == 2) bar_indent = indent;  // main window first, then its menu bar
    if (seen <= 2) continue;
    if (indent <= bar_indent) break;
    SubWindow s;
    s.rel = {std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[2]), std::stoi(m[3])};
    s.ax = std::stoi(m[6]);
    s.ay = std::stoi(m[7]);
    buttons.push_back(s);
  }
  std::sort(buttons.begin(), buttons.end(), [](const SubWindow &a, const SubWindow &b) { return a.ax < b.ax; });
  return buttons;
}

TEST_F(WidgetX11, FileMenuEntryOpensTheFileSelector) {
  start();
  std::fclose(std::fopen("x.dat", "w"));
  std::fclose(std::fopen("y.dat", "w"));
  Background run([] {
    swgtit("Files");
    const int ip = wgini("VERT");
    const int fil = wgfil(ip, "Open", "none", "*.dat");
    const int ok = wgok(ip);
    wg::widgts[fil - 1].callback = reinterpret_cast<wg::Callback>(on_event);
    wg::widgts[fil - 1].data = 3;
    write_layout({{"ok", ok}});
    wgfin();
    std::printf("name %s mask %s\n", wg::widgts[fil - 1].text, wg::widgts[fil - 1].mask);
  });
  const std::string top = wait_window("^Files$");
  ASSERT_FALSE(top.empty());
  const auto layout = read_layout();
  std::vector<SubWindow> buttons;
  ASSERT_TRUE(veltest::eventually([&] { return (buttons = menu_buttons(top)).size() == 3; }, 10.0));
  const SubWindow &file = buttons[1];  // Exit, File, Help
  ASSERT_TRUE(xdotool({"mousemove", std::to_string(file.ax + file.rel.w / 2),
                       std::to_string(file.ay + file.rel.h / 2), "click", "1"}));
  // The menu's only entry lies just below the cascade button.
  ASSERT_TRUE(xdotool({"sleep", "0.3", "mousemove", std::to_string(file.ax + 12),
                       std::to_string(file.ay + file.rel.h + 14), "click", "1"}));
  // The selector appears at (300, 300) with its selection field focused.
  ASSERT_TRUE(veltest::eventually([] { return veltest::find_windows("^Files$").size() >= 2; }));
  ASSERT_TRUE(xdotool({"mousemove", "340", "340", "sleep", "0.3", "key", "End"}));
  ASSERT_TRUE(xdotool({"key", "--repeat", std::to_string(dir_.size() + 20), "BackSpace"}));
  ASSERT_TRUE(xdotool({"type", dir_ + "/y.dat"}));
  ASSERT_TRUE(xdotool({"key", "Return"}));
  ASSERT_TRUE(veltest::eventually([] { return veltest::find_windows("^Files$").size() == 1; }));
  ASSERT_TRUE(click_widget(top, find(layout, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "callback 2 3\nname " + dir_ + "/y.dat mask " + dir_ + "/*.dat\n");
}

// A pulldown menu of the program's own in the menu bar: its entries call
// their callbacks with their IDs and data. The Help entry shows the help
// text, the item separator turned into a line break, until Close.
TEST_F(WidgetX11, PulldownMenuEntriesAndHelpBox) {
  start();
  Background run([] {
    swgtit("Menus");
    swghlp("first|second");
    const int ip = wgini("VERT");
    const int pop = wgpop(ip, "Extras");
    swgcb(wgapp(pop, "One"), on_event, 11);
    swgcb(wgapp(pop, "Two"), on_event, 22);
    const int ok = wgok(ip);
    write_layout({{"ok", ok}});
    wgfin();
  });
  const std::string top = wait_window("^Menus$");
  ASSERT_FALSE(top.empty());
  const auto layout = read_layout();
  std::vector<SubWindow> buttons;
  ASSERT_TRUE(veltest::eventually([&] { return (buttons = menu_buttons(top)).size() == 3; }, 10.0));
  // Exit, Extras, Help; the second entry lies one entry below the first.
  const SubWindow &extras = buttons[1];
  ASSERT_TRUE(xdotool({"mousemove", std::to_string(extras.ax + extras.rel.w / 2),
                       std::to_string(extras.ay + extras.rel.h / 2), "click", "1"}));
  ASSERT_TRUE(xdotool({"sleep", "0.3", "mousemove", std::to_string(extras.ax + 12),
                       std::to_string(extras.ay + extras.rel.h + 14 + 22), "click", "1"}));
  // The help box: a window of its own with the dialog title; Close ends it.
  const SubWindow &help = buttons[2];
  ASSERT_TRUE(xdotool({"sleep", "0.3", "mousemove", std::to_string(help.ax + help.rel.w / 2),
                       std::to_string(help.ay + help.rel.h / 2), "click", "1"}));
  std::vector<std::string> windows;
  ASSERT_TRUE(veltest::eventually([&] { return (windows = veltest::find_windows("^Menus$")).size() == 2; }));
  const std::string box = windows[0] == top ? windows[1] : windows[0];
  const veltest::WindowGeometry g = veltest::window_geometry(box);
  ASSERT_TRUE(xdotool({"mousemove", std::to_string(g.x + g.w / 2), std::to_string(g.y + g.h / 2), "sleep", "0.3",
                       "key", "Return"}));
  EXPECT_TRUE(veltest::eventually([] { return veltest::find_windows("^Menus$").size() == 1; }));
  ASSERT_TRUE(click_widget(top, find(layout, "ok")));
  const ChildResult r = run.wait();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "callback 4 22\n");
}

}  // namespace
