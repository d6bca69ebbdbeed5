// Line styles and line attributes: the built-in patterns, the checks of
// myline and the attribute routines, and the graphics-state commands they
// write on PostScript.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/linestyle.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "support/shell.h"
#include "velkor.h"

using veltest::read_file;
using veltest::shell;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class LineStyle : public VelkorTest {};

std::vector<int> pattern() {
  return std::vector<int>(g_control.mylin_seg, g_control.mylin_seg + g_ivray.dash_count);
}

struct StyleCase {
  void (*routine)();
  int code;
  std::vector<int> pattern;
};

// Each named routine installs its pattern, records its code and restarts
// the walk with the full first element, pen down.
TEST_F(LineStyle, BuiltInStyles) {
  const StyleCase cases[] = {
      {solid, 0, {1}},           {dot, 1, {1, 10}},     {dash, 2, {10, 10}},
      {chndsh, 3, {30, 15, 10, 15}}, {chndot, 4, {1, 15, 15, 15}}, {dashm, 5, {20, 15}},
      {dotl, 6, {1, 20}},        {dashl, 7, {30, 20}},
  };
  StdoutCapture out;
  velini();
  out.stop();
  for (const StyleCase &c : cases) {
    g_ivray.dash_index = 2;
    g_ivray.dash_pen_up = 1;
    g_xvray.dash_rest = 0.5f;
    c.routine();
    EXPECT_EQ(g_ivray.line_type, c.code);
    EXPECT_EQ(pattern(), c.pattern) << c.code;
    EXPECT_EQ(g_ivray.dash_index, 1);
    EXPECT_EQ(g_ivray.dash_pen_up, 0);
    EXPECT_EQ(g_xvray.dash_rest, static_cast<float>(c.pattern[0]));
    lintyp(c.code);
    EXPECT_EQ(pattern(), c.pattern) << c.code;
  }
  EXPECT_EQ(g_ivray.warn_count, 0);
  StdoutCapture end;
  velfin();
  end.stop();
}

struct BadCall {
  const char *what;
  void (*call)();
  const char *printed;
};

// Bad values give warning 2 (myline appends the offending element) and
// leave the pattern as it was.
TEST_F(LineStyle, BadValuesChangeNothing) {
  const BadCall cases[] = {
      {"lintyp(8)", [] { lintyp(8); }, " <<<< Warning   2: Incorrect parameter in lintyp!   (   8)\n"},
      {"lintyp(-1)", [] { lintyp(-1); }, " <<<< Warning   2: Incorrect parameter in lintyp!   (  -1)\n"},
      {"myline n 11", [] { static const int v[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}; myline(v, 11); },
       " <<<< Warning   2: Incorrect parameter in myline!   (  11)\n"},
      {"myline n 0", [] { static const int v[1] = {5}; myline(v, 0); },
       " <<<< Warning   2: Incorrect parameter in myline!   (   0)\n"},
      {"myline element 0", [] { static const int v[3] = {5, 0, 5}; myline(v, 3); },
       " <<<< Warning   2: Incorrect parameter in myline!   (   0)\n"},
      {"myline element -4", [] { static const int v[2] = {-4, 5}; myline(v, 2); },
       " <<<< Warning   2: Incorrect parameter in myline!   (  -4)\n"},
      {"myline null", [] { myline(nullptr, 2); }, " <<<< Warning   2: Incorrect parameter in myline!\n"},
      {"linwid(0)", [] { linwid(0); }, " <<<< Warning   2: Incorrect parameter in linwid!   (   0)\n"},
      {"linwid(32001)", [] { linwid(32001); }, " <<<< Warning   2: Incorrect parameter in linwid!   (32001)\n"},
      {"penwid(0)", [] { penwid(0.0f); }, " <<<< Warning   2: Incorrect parameter in penwid!\n"},
      {"penwid(NaN)", [] { penwid(std::numeric_limits<float>::quiet_NaN()); },
       " <<<< Warning   2: Incorrect parameter in penwid!\n"},
      {"lnmlt(0.9)", [] { lnmlt(0.9f); }, " <<<< Warning   2: Incorrect parameter in lnmlt!\n"},
      {"lnmlt(NaN)", [] { lnmlt(std::numeric_limits<float>::quiet_NaN()); },
       " <<<< Warning   2: Incorrect parameter in lnmlt!\n"},
      {"lncap", [] { lncap("FLAT"); }, " <<<< Warning   2: Incorrect parameter in lncap!   (FLAT)\n"},
      {"lnjoin", [] { lnjoin("MITER"); }, " <<<< Warning   2: Incorrect parameter in lnjoin!   (MITER)\n"},
  };
  StdoutCapture quiet;
  velini();
  dash();
  quiet.stop();
  for (const BadCall &c : cases) {
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.printed) << c.what;
    EXPECT_EQ(pattern(), std::vector<int>({10, 10})) << c.what;
    EXPECT_EQ(g_ivray.line_type, 2) << c.what;
    EXPECT_EQ(g_ivray.line_width, 1) << c.what;
    EXPECT_EQ(g_ivray.line_cap, 2) << c.what;
    EXPECT_EQ(g_ivray.line_join, 2) << c.what;
    EXPECT_EQ(g_xvray.miter_limit, 2.0f) << c.what;
  }
  StdoutCapture end;
  velfin();
  end.stop();
}

// myline keeps line_type; one element of any length is a solid line.
TEST_F(LineStyle, MylineStoresThePattern) {
  StdoutCapture out;
  velini();
  dashl();
  const int v[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  myline(v, 10);
  EXPECT_EQ(pattern(), std::vector<int>(v, v + 10));
  EXPECT_EQ(g_ivray.line_type, 7);
  const int one[1] = {500};
  myline(one, 1);
  EXPECT_EQ(g_ivray.dash_count, 1);
  EXPECT_EQ(g_xvray.dash_rest, 500.0f);
  g_ivray.dash_pen_up = 1;
  inityp();
  EXPECT_EQ(g_ivray.dash_pen_up, 0);
  EXPECT_EQ(g_xvray.dash_rest, 500.0f);
  velfin();
  out.stop();
}

// Level 0: warning 3 naming the routine, and the work is done all the same.
TEST_F(LineStyle, LevelZeroWarnsAndStores) {
  StdoutCapture out;
  dash();
  linwid(3);
  const std::string printed = out.stop();
  EXPECT_EQ(printed, " <<<< Warning   3: Incorrect level in dash!   (   0)\n"
                     " <<<< Warning   3: Incorrect level in linwid!   (   0)\n");
  EXPECT_EQ(g_ivray.line_type, 2);
  EXPECT_EQ(g_ivray.line_width, 3);
}

// Off PostScript the attributes are only stored: the width as given
// (penwid rounds, halves away from zero, and never below 1).
TEST_F(LineStyle, AttributesOffPostScript) {
  StdoutCapture out;
  velini();
  linwid(4);
  EXPECT_EQ(g_ivray.line_width, 4);
  penwid(2.5f);
  EXPECT_EQ(g_ivray.line_width, 3);
  penwid(0.3f);
  EXPECT_EQ(g_ivray.line_width, 1);
  lncap("roun");
  EXPECT_EQ(g_ivray.line_cap, 1);
  lnjoin("SHARP");
  EXPECT_EQ(g_ivray.line_join, 0);
  lnmlt(1.0f);
  EXPECT_EQ(g_xvray.miter_limit, 1.0f);
  velfin();
  out.stop();
  EXPECT_EQ(read_file("velkor.met").find("set"), std::string::npos);
}

// The PostScript tokens that a sequence of attribute calls leaves in the
// output (the output line buffer drops the leading blanks of numbers).
std::string postscript_tokens(void (*calls)()) {
  StdoutCapture out;
  metafl("POST");
  velini();
  calls();
  velfin();
  out.stop();
  std::string text = read_file(g_control.meta_name);  // a new version per run
  std::erase(text, '\n');  // lines break between tokens
  return text;
}

struct PsCase {
  const char *what;
  void (*calls)();
  const char *text;  // expected in the file
  int width;         // line_width afterwards
};

TEST_F(LineStyle, PostScriptCommands) {
  const PsCase cases[] = {
      {"linwid(2)", [] { linwid(2); }, "5 cm setlinewidth ", -2},
      {"linwid(3)", [] { linwid(3); }, "6 cm setlinewidth ", -3},
      {"penwid(0.5)", [] { penwid(0.5f); }, "2.50 cm setlinewidth ", -1},
      {"penwid(1.5)", [] { penwid(1.5f); }, "3.00 cm setlinewidth ", -2},
      {"penwid(0.2)", [] { penwid(0.2f); }, "1.00 cm setlinewidth ", -1},
      {"lncap NONE", [] { lncap("NONE"); }, "0 setlinecap ", -999},
      {"lncap bad keeps LONG", [] { lncap("BAD"); }, "2 setlinecap ", -999},
      {"lnjoin ROUN", [] { lnjoin("ROUN"); }, "1 setlinejoin ", -999},
      {"lnjoin SHAR rewrites the limit", [] { lnjoin("SHAR"); }, "0 setlinejoin 2.0000 setmiterlimit ", -999},
      {"lnmlt(1.0)", [] { lnmlt(1.0f); }, "1.0000 setmiterlimit ", -999},
      {"linwid after SHAR", [] { lnjoin("SHAR"); lnmlt(3.5f); linwid(10); },
       "20 cm setlinewidth 3.5000 setmiterlimit ", -10},
  };
  for (const PsCase &c : cases) {
    const std::string file = postscript_tokens(c.calls);
    EXPECT_NE(file.find(c.text), std::string::npos) << c.what << "\n" << file;
    if (c.width != -999) {
      EXPECT_EQ(g_ivray.line_width, c.width) << c.what;
    }
  }
}

// A whole reset in the middle of a PostScript run puts the device's line
// attributes back with the records.
TEST_F(LineStyle, ResetPutsPostScriptAttributesBack) {
  const std::string file = postscript_tokens([] {
    linwid(10);
    lncap("ROUN");
    reset("ALL");
  });
  EXPECT_NE(file.find("5 cm setlinewidth 2 setlinecap 2 setlinejoin "), std::string::npos) << file;
  EXPECT_EQ(g_ivray.line_width, 1);
  EXPECT_EQ(g_ivray.line_cap, 2);
}

// Every line attribute on PostScript, including the smallest miter limit on
// the narrowest line: Ghostscript renders the file without a word.
TEST_F(LineStyle, PostScriptWithAttributesRenders) {
  StdoutCapture out;
  metafl("PSCL");
  velini();
  const auto stroke = [](float y) {
    xjdraw(100.0f, y, 3);
    xjdraw(600.0f, y + 200.0f, 2);
    xjdraw(1100.0f, y, 2);
  };
  lnjoin("SHAR");
  lnmlt(1.0f);
  stroke(100.0f);
  linwid(1);
  lnmlt(1.0f);
  stroke(400.0f);
  penwid(0.01f);
  lncap("NONE");
  stroke(700.0f);
  penwid(32000.0f);
  lnjoin("ROUN");
  lncap("ROUN");
  lnmlt(1.0e30f);
  lnjoin("SHAR");
  stroke(1000.0f);
  reset("ALL");
  stroke(1300.0f);
  velfin();
  out.stop();
  const veltest::Shell gs = shell("gs -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage velkor.psc");
  EXPECT_EQ(gs.status, 0);
  EXPECT_EQ(gs.err, "");
  std::string file = read_file("velkor.psc");
  std::erase(file, '\n');
  EXPECT_NE(file.find("1.0000 setmiterlimit"), std::string::npos);
  EXPECT_NE(file.find("99999.0000 setmiterlimit"), std::string::npos);
}

// Off PostScript a width set with linwid reaches the stroker: linwid(4)
// gives one outline at offset 2 round the centre line, with LONG caps
// reaching 2 beyond the ends; NONE caps end at the end points.
TEST_F(LineStyle, WidthReachesTheStroker) {
  using veltest::same_path;
  const auto wide = veltest::gks_vectors([] {
    linwid(4);
    line(100, 100, 200, 100);
  });
  EXPECT_TRUE(same_path(wide, {{'M', 100, 100}, {'D', 200, 100}, {'M', 98, 98}, {'D', 202, 98},
                               {'D', 202, 102}, {'D', 98, 102}, {'D', 98, 98}}));
  const auto butt = veltest::gks_vectors([] {
    linwid(4);
    lncap("NONE");
    line(100, 100, 200, 100);
  });
  EXPECT_TRUE(same_path(butt, {{'M', 100, 100}, {'D', 200, 100}, {'M', 100, 98}, {'D', 200, 98},
                               {'D', 200, 102}, {'D', 100, 102}, {'D', 100, 98}}));
}

// A cap or join set after a line leaves that line as it was drawn, also
// while the pen still holds it: only later lines take the new attribute.
TEST_F(LineStyle, CapAndJoinChangeOnlyLaterLines) {
  struct Case {
    const char *what;
    void (*set)();
  };
  const Case cases[] = {
      {"lncap ROUN", [] { lncap("ROUN"); }},
      {"lnjoin SHAR", [] { lnjoin("SHAR"); }},
  };
  auto corner = [] {
    linwid(9);
    strtpt(100, 100);
    connpt(300, 100);
    connpt(300, 300);
  };
  // The same moves and draws as the plain corner.
  auto same = [](const std::vector<veltest::GksOp> &a, const std::vector<veltest::GksOp> &b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].kind != b[i].kind || std::fabs(a[i].x - b[i].x) > 1e-3 || std::fabs(a[i].y - b[i].y) > 1e-3)
        return false;
    return true;
  };
  const auto plain = veltest::gks_vectors(corner);
  for (const Case &c : cases) {
    const auto before = veltest::gks_vectors([&] {
      c.set();
      corner();
    });
    EXPECT_FALSE(same(before, plain)) << c.what << " changes the outline";
    const auto after = veltest::gks_vectors([&] {
      corner();
      c.set();
    });
    EXPECT_TRUE(same(after, plain)) << c.what << ": " << veltest::describe(after);
  }
}

}  // namespace
