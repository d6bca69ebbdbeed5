// Dialogs in terminal mode: the questions on standard output, the answers
// read from a scripted standard input, the checks of identifiers, keywords
// and the widget table.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/fixture.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace {

using veltest::ChildResult;
using WidgetTerminal = veltest::VelkorTest;

// Runs body in a child whose standard input holds input; without a display
// and in terminal mode unless body chooses otherwise.
ChildResult dialog(const std::string &input, const std::function<void()> &body, bool ascii = true) {
  // The answers go into a file that the child reopens as its standard input, so each test reads a
  // fixed script up to its end.
  std::FILE *f = std::fopen("stdin.txt", "wb");
  std::fwrite(input.data(), 1, input.size(), f);
  std::fclose(f);
  // Running the body in a child lets a body that ends the process report an exit status the test
  // can check.
  return veltest::run_in_child([&] {
    // Without DISPLAY no X connection is possible, so X mode must fall back to the terminal or
    // stop, as the last tests check.
    unsetenv("DISPLAY");
    // Exit status 3 tells a failed reopen apart from the body's own results.
    if (!std::freopen("stdin.txt", "rb", stdin)) std::_Exit(3);
    if (ascii) swgmod("ASCI");
    body();
  });
}

// Widget ids count from 1 and the table from 0.
std::string text_of(int id) { return wg::widgts[id - 1].text; }

TEST_F(WidgetTerminal, QuestionsAndAnswersOfASession) {
  // The answers in order: "maybe" is refused and Plot is asked again, and "y" sets Plot to 1. "n"
  // turns Grid's default 1 into 0, the empty line keeps "abc", "xyz" fills the empty field and the
  // next line fills the labelled one. The last empty line keeps the file default. Answers are
  // never echoed.
  const ChildResult r = dialog("maybe\ny\nn\n\nxyz\nnew label text\n\n", [] {
    const int ip = wgini("VERT");
    const int lab = wglab(ip, "Options");
    const int but1 = wgbut(ip, "Plot", 0);
    const int but2 = wgbut(ip, "Grid", 1);
    const int txt1 = wgtxt(ip, "abc");
    const int txt2 = wgtxt(ip, "");
    const int ltx = wgltxt(ip, "Name", "", 50);
    const int fil = wgfil(ip, "Open", "data.dat", "*.dat");
    const int pb = wgpbut(ip, "Go");
    const int ok = wgok(ip);
    // Here wgfin returns 10, matching the ten widgets created.
    const int n = wgfin();
    std::printf("[ids %d %d %d %d %d %d %d %d %d %d; wgfin %d]\n", ip, lab, but1, but2, txt1, txt2, ltx,
                fil, pb, ok, n);
    std::printf("[%d %d '%s' '%s' '%s' '%s' '%s']\n", wg::widgts[but1 - 1].ival, wg::widgts[but2 - 1].ival,
                text_of(txt1).c_str(), text_of(txt2).c_str(), text_of(ltx).c_str(), text_of(fil).c_str(),
                wg::widgts[fil - 1].mask);
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "\nOptions\n"
            "\nPlot (Y/N): <<<< Not allowed Option!\n"
            "\nPlot (Y/N): \n"
            "\nGrid (Y/N): \n"
            " The default is     : abc\n Give text or Return: \n"
            "> \n"
            " Name> \n"
            " The default is     : data.dat\n Give text or Return: \n"
            "[ids 1 2 3 4 5 6 7 8 9 10; wgfin 10]\n"
            "[1 0 'abc' 'xyz' 'new label text' 'data.dat' '*.dat']\n");
}

TEST_F(WidgetTerminal, LabelledFieldWithDefaultShowsLabelLine) {
  // With a default, the labelled field puts its label on a line of its own before the default
  // prompt, unlike " Name> " for an empty default. Return keeps "old".
  const ChildResult r = dialog("\n", [] {
    const int ip = wgini("HORI");
    const int id = wgltxt(ip, "Title", "old", 40);
    std::printf("[%s]\n", text_of(id).c_str());
  });
  EXPECT_EQ(r.output, " Title\n The default is     : old\n Give text or Return: \n[old]\n");
}

TEST_F(WidgetTerminal, EndOfInputKeepsEveryDefault) {
  // With empty input every question is still printed, each widget keeps its initial value, and
  // wgfin gives 5 for the five widgets.
  const ChildResult r = dialog("", [] {
    const int ip = wgini("VERT");
    const int b1 = wgbut(ip, "On", 1);
    const int b0 = wgbut(ip, "Off", 0);
    const int t = wgtxt(ip, "keep");
    const int f = wgfil(ip, "File", "", "*");
    const int n = wgfin();
    std::printf("[%d %d %s '%s' %d]\n", wg::widgts[b1 - 1].ival, wg::widgts[b0 - 1].ival, text_of(t).c_str(),
                text_of(f).c_str(), n);
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "\nOn (Y/N): \n\nOff (Y/N): \n"
            " The default is     : keep\n Give text or Return: \n> \n[1 0 keep '' 5]\n");
}

TEST_F(WidgetTerminal, LongAnswerIsCutAndItsRestNotReadAgain) {
  const std::string long_answer(100, 'a');
  // The 100-character answer is cut to 79 characters and the rest of its line is dropped. "Yes"
  // therefore answers the button (1), and no leftover a's are read as a Y/N answer, which would
  // print "Not allowed Option".
  const ChildResult r = dialog(long_answer + "\nYes\n", [] {
    const int ip = wgini("VERT");
    const int t = wgtxt(ip, "");
    const int b = wgbut(ip, "More", 0);
    std::printf("[%zu %d]\n", text_of(t).size(), wg::widgts[b - 1].ival);
  });
  EXPECT_NE(r.output.find("[79 1]\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Not allowed Option"), std::string::npos);
}

TEST_F(WidgetTerminal, KeywordsAreMatchedOnFourCharactersInAnyCase) {
  const ChildResult r = dialog("", [] {
    // Only the first four characters count, in any case: "vertical" is taken as VERT and gives id
    // 1, "form" gives base 2, and "XYZ" and "Grid" are refused with -1.
    std::printf("[%d]\n", wgini("XYZ"));
    std::printf("[%d]\n", wgini("vertical"));
    std::printf("[%d]\n", wgbas(1, "Grid"));
    std::printf("[%d]\n", wgbas(1, "form"));
    swgmod("TERM");
    swgpop("NOPE");
    // "nohelp" is accepted, so ihelp_pop prints 0 and iok_pop 1.
    swgpop("nohelp");
    swgmrg(5, "MIDDLE");
    // "MIDDLE" is refused, while "top" stores 5 in the slot printed as nxmrg[1].
    swgmrg(5, "top");
    swgoff(7, 4);
    // "TXT" and "MIDD" are not accepted here, so only the third call takes effect, setting ibutjs
    // to 2; ilabjs stays 0.
    swgjus("CENT", "TXT");
    swgjus("MIDD", "lab");
    swgjus("RIGHT", "button");
    // 0 is refused as non-positive and 12 ends in ndchar. swgoff prints nothing.
    swgwth(0);
    swgwth(12);
    std::printf("[%d %d %d %d %d %d %d]\n", wg::ihelp_pop, wg::iok_pop, wg::nxmrg[1], wg::nxmrg[3],
                wg::ilabjs, wg::ibutjs, wg::ndchar);
  });
  EXPECT_EQ(r.output,
            ">>>> Warning: Not allowed parameter in WGINI! (XYZ)\n[-1]\n"
            "[1]\n"
            ">>>> Warning: Not allowed parameter in WGBAS! (Grid)\n[-1]\n"
            "[2]\n"
            ">>>> Warning: Not allowed parameter in SWGMOD! (TERM)\n"
            ">>>> Warning: Not allowed parameter in SWGPOP! (NOPE)\n"
            ">>>> Warning: Not allowed parameter in SWGMRG! (MIDDLE)\n"
            ">>>> Warning: Not allowed parameter in SWGJUS! (TXT)\n"
            ">>>> Warning: Not allowed parameter in SWGJUS! (MIDD)\n"
            ">>>> Non positive parameter in SWGWTH!\n"
            "[0 1 5 0 0 2 12]\n");
}

TEST_F(WidgetTerminal, BadParentsAndMissingSessionAreRefused) {
  const ChildResult r = dialog("", [] {
    // Before wgini, every creator and wgfin refuse with -1.
    std::printf("[%d]\n", wglab(1, "x"));
    std::printf("[%d]\n", wgpop(1, "x"));
    std::printf("[%d]\n", wgapp(1, "x"));
    std::printf("[%d]\n", wgfin());
    const int ip = wgini("VERT");
    // ip is 1, the empty label is 2 (printed as two newlines) and the push button is 3.
    const int lab = wglab(ip, "");
    const int pb = wgpbut(ip, "p");
    // A label is no parent, 0 and INT_MIN are out of range, and 99 was never created.
    std::printf("[%d]\n", wgbut(lab, "x", 0));
    std::printf("[%d]\n", wgtxt(0, "x"));
    std::printf("[%d]\n", wgcmd(-2147483647 - 1, "x", "true"));
    std::printf("[%d]\n", wgok(99));
    std::printf("[%d]\n", wgpop(lab, "menu"));
    std::printf("[%d]\n", wgapp(pb, "entry"));
    // wgpop needs a container and wgapp a popup, so the real popup gets 4 and its entry 5.
    const int pop = wgpop(ip, "menu");
    std::printf("[%d %d]\n", pop, wgapp(pop, "entry"));
    std::printf("[%d]\n", wgfin());
    // After wgfin the session is over, so wgquit is refused like the first calls.
    std::printf("[%d]\n", wgquit(ip));
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            ">>>> No call to WGINI before in WGLAB!\n[-1]\n"
            ">>>> No call to WGINI before in WGPOP!\n[-1]\n"
            ">>>> No call to WGINI before in WGAPP!\n[-1]\n"
            ">>>> No call to WGINI before in WGFIN!\n[-1]\n"
            "\n\n"
            ">>>> Not allowed parent ID in WGBUT!\n[-1]\n"
            ">>>> Not allowed parent ID in WGTXT!\n[-1]\n"
            ">>>> Not allowed parent ID in WGCMD!\n[-1]\n"
            ">>>> Not allowed parent ID in WGOK!\n[-1]\n"
            ">>>> Not allowed ID in WGPOP!\n[-1]\n"
            ">>>> Parent must be in Popup widget WGAPP!\n[-1]\n"
            "[4 5]\n"
            "[5]\n"
            ">>>> No call to WGINI before in WGQUIT!\n[-1]\n");
}

TEST_F(WidgetTerminal, TheTwoHundredFirstWidgetIsRefused) {
  const ChildResult r = dialog("", [] {
    const int ip = wgini("VERT");
    const int base = wgbas(ip, "HORI");
    int last = 0;
    // The table holds 200 widgets: ids 1 and 2 plus 198 push buttons (3 to 200) fill it, so the
    // label, base and popup after it are refused.
    for (int i = 3; i <= 200; ++i) last = wgpbut(base, "b");
    std::printf("[%d]\n", last);
    std::printf("[%d]\n", wglab(ip, "one too many"));
    std::printf("[%d]\n", wgbas(base, "VERT"));
    std::printf("[%d]\n", wgpop(ip, "menu"));
    // wgfin still returns 200, since the refused calls took no slot.
    std::printf("[%d]\n", wgfin());
    // The next session starts again at the first slot.
    const int again = wgini("FORM");
    std::printf("[%d %d]\n", again, wglab(1, "again"));
  });
  EXPECT_EQ(r.output,
            "[200]\n"
            ">>>> Too many widgets in WGLAB!\n[-1]\n"
            ">>>> Too many widgets in WGBAS!\n[-1]\n"
            ">>>> Too many widgets in WGPOP!\n[-1]\n"
            "[200]\n"
            "\nagain\n[1 2]\n");
}

TEST_F(WidgetTerminal, NestedLevelIsRefusedWhenTheTableIsFull) {
  const ChildResult r = dialog("", [] {
    const int ip = wgini("VERT");
    // The buttons take ids 2 to 199; the nested wgini's container takes 200 and raises nlevel to
    // 2.
    for (int i = 2; i <= 199; ++i) wgpbut(ip, "b");
    // One slot left: the nested level's top container takes it.
    const int inner = wgini("HORI");
    std::printf("[%d %d]\n", inner, wg::nlevel);
    // The refused wgini leaves nlevel at 2 and nwid at 200.
    std::printf("[%d %d %d]\n", wgini("FORM"), wg::nlevel, wg::nwid);
    std::printf("[%d]\n", wgfin());
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "[200 2]\n>>>> Too many widgets in WGINI!\n[-1 2 200]\n[200]\n");
}

TEST_F(WidgetTerminal, NestedLevelsStopAtEight) {
  const ChildResult r = dialog("", [] {
    // Eight levels get ids 1 to 8. The ninth is refused, and its message follows the numbers on
    // the same line because they carry no newline.
    for (int level = 1; level <= 8; ++level) std::printf("%d ", wgini("VERT"));
    std::printf("[%d]\n", wgini("VERT"));
    const int n = wgfin();
    // wgfin returns 8, and nlevel still reads 8 afterwards.
    std::printf("[%d %d]\n", wg::nlevel, n);
  });
  EXPECT_EQ(r.output, "1 2 3 4 5 6 7 8 >>>> Too many nested widgets!\n[-1]\n[8 8]\n");
}

TEST_F(WidgetTerminal, CommandIsKeptWhole) {
  // A command of 205 characters is kept whole, unlike text answers, which are cut at 79.
  const std::string command = "echo " + std::string(200, 'x');
  const ChildResult r = dialog("", [&] {
    const int ip = wgini("VERT");
    const int id = wgcmd(ip, "Run", command.c_str());
    std::printf("%s", text_of(id).c_str());
  });
  EXPECT_EQ(r.output, command);
}

TEST_F(WidgetTerminal, WithoutDisplayAutoFallsBackForTheProcess) {
  // With ascii false the mode keeps its default. Without a display the first session runs in the
  // terminal, and a later swgmod("XWIN") does not bring X back: ixwin stays 0 and both labels
  // appear as text.
  const ChildResult r = dialog(
      "", [] {
        const int ip = wgini("VERT");
        wglab(ip, "first");
        wgfin();
        swgmod("XWIN");
        wgini("VERT");
        wglab(1, "second");
        const int n = wgfin();
        std::printf("[%d %d]\n", wg::ixwin, n);
      },
      false);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "\nfirst\n\nsecond\n[0 2]\n");
}

TEST_F(WidgetTerminal, XOnlyModeWithoutDisplayStops) {
  const ChildResult r = dialog(
      "", [] {
        // Asking for X only with no display makes wgini print its message and end the process with
        // status 1.
        swgmod("XWIN");
        wgini("VERT");
        std::printf("not reached\n");
      },
      false);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.output, "<<<< Can't open X Window display!\n");
}

TEST_F(WidgetTerminal, NullTextsGiveWarningTwoAndMakeNoWidget) {
  const ChildResult r = dialog("", [] {
    struct Case {
      const char *routine;
      std::function<int()> call;  // the routine's result, 0 for routines without one
    };
    // ip is static so the capture-less lambdas below can read it. They read it when called, after
    // wgini has set it.
    static int ip = 0;
    const Case cases[] = {
        {"wgini", [] { return wgini(nullptr); }},
        {"wgbas", [] { return wgbas(ip, nullptr); }},
        {"wglab", [] { return wglab(ip, nullptr); }},
        {"wgbut", [] { return wgbut(ip, nullptr, 1); }},
        {"wgpbut", [] { return wgpbut(ip, nullptr); }},
        {"wgcmd", [] { return wgcmd(ip, "x", nullptr); }},
        {"wgtxt", [] { return wgtxt(ip, nullptr); }},
        {"wgltxt", [] { return wgltxt(ip, nullptr, "x", 50); }},
        {"wgfil", [] { return wgfil(ip, "x", "f", nullptr); }},
        {"wgpop", [] { return wgpop(ip, nullptr); }},
        {"wgapp", [] { return wgapp(ip, nullptr); }},
        {"wgscl", [] { return wgscl(ip, nullptr, 0.f, 1.f, 0.5f, 1); }},
        {"wglis", [] { return wglis(ip, nullptr, 1); }},
        {"wgbox", [] { return wgbox(ip, nullptr, 1); }},
        {"swgpop", [] { return swgpop(nullptr), 0; }},
        {"swgmrg", [] { return swgmrg(3, nullptr), 0; }},
        {"swgmod", [] { return swgmod(nullptr), 0; }},
        {"swgtit", [] { return swgtit(nullptr), 0; }},
        {"swgfnt", [] { return swgfnt(nullptr), 0; }},
        {"swgjus", [] { return swgjus("LEFT", nullptr), 0; }},
        {"swgtyp", [] { return swgtyp(nullptr, "LIST"), 0; }},
        {"swgmix", [] { return swgmix(nullptr, "SEP"), 0; }},
        {"swgtxt", [] { return swgtxt(1, nullptr), 0; }},
        {"swgfil", [] { return swgfil(1, nullptr), 0; }},
        {"gwgtxt", [] { return gwgtxt(1, nullptr), 0; }},
        {"gwgfil", [] { return gwgfil(1, nullptr), 0; }},
        {"msgbox", [] { return msgbox(nullptr), 0; }},
        {"swghlp", [] { return swghlp(nullptr), 0; }},
        {"dwgmsg", [] { return dwgmsg(nullptr), 0; }},
        {"dwgbut", [] { return dwgbut(nullptr, 1); }},
        {"dwglis", [] { return dwglis("x", nullptr, 2); }},
        {"dwgtxt", [] { return static_cast<int>(std::string(dwgtxt(nullptr, "x")).size()); }},
        {"dwgfil", [] { return static_cast<int>(std::string(dwgfil("x", nullptr, "*")).size()); }},
    };
    ip = wgini("VERT");
    const int records = wg::nwid;
    // Each call prints warning 2 and then its result. nwid is compared before and after to show
    // that no call added a record.
    for (const Case &c : cases) {
      const int result = c.call();
      std::printf("%s %d\n", c.routine, result);
    }
    std::printf("records %d\n", wg::nwid - records);
  });
  EXPECT_EQ(r.exit_status, 0);
  const char *const creators[] = {"wgini", "wgbas", "wglab", "wgbut", "wgpbut", "wgcmd", "wgtxt",
                                  "wgltxt", "wgfil", "wgpop", "wgapp", "wgscl", "wglis", "wgbox"};
  const char *const others[] = {"swgpop", "swgmrg", "swgmod", "swgtit", "swgfnt", "swgjus",
                                "swgtyp", "swgmix", "swgtxt", "swgfil", "gwgtxt", "gwgfil",
                                "msgbox", "swghlp", "dwgmsg", "dwgbut"};
  std::string expected;
  // Builds the expected text in the order of the cases: the creators give -1, the routines without
  // a result give 0, and three dialogs return results of their own.
  const auto warned = [&](const std::string &routine, int result) {
    expected += " <<<< Warning   2: Incorrect parameter in " + routine + "!\n" + routine + " " +
                std::to_string(result) + "\n";
  };
  for (const char *c : creators) warned(c, -1);
  for (const char *c : others) warned(c, 0);
  warned("dwglis", 2);  // the caller's selection comes back
  warned("dwgtxt", 0);  // an empty text
  warned("dwgfil", 0);
  expected += "records 0\n";
  EXPECT_EQ(r.output, expected);
}

}  // namespace
