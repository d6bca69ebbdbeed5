// Choice widgets, values, callbacks and one-shot dialogs in terminal mode:
// questions on standard output, answers from a scripted standard input,
// and the defaults kept when standard input ends or is closed.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/fixture.h"
#include "support/locale.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace {

using veltest::ChildResult;
using WidgetValues = veltest::VelkorTest;

// kScript points standard input at the scripted file; kClosed leaves the child with no standard
// input at all, neither the C stream nor descriptor 0.
enum class Input { kScript, kClosed };

// Runs body in a child in terminal mode, standard input holding input, or
// closed altogether.
ChildResult dialog(const std::string &input, const std::function<void()> &body, Input how = Input::kScript) {
  // The script goes to a file in the current directory before the child starts, so the child
  // reopens a complete file; an empty string gives an empty file, read as end of input straight
  // away.
  std::FILE *f = std::fopen("stdin.txt", "wb");
  std::fwrite(input.data(), 1, input.size(), f);
  std::fclose(f);
  return veltest::run_in_child([&] {
    unsetenv("DISPLAY");
    if (how == Input::kClosed) {
      // Both the stream and the raw descriptor are closed, so reads fail whether they go through
      // stdin or through descriptor 0.
      std::fclose(stdin);
      close(0);
    } else if (!std::freopen("stdin.txt", "rb", stdin)) {
      // Exit status 3 marks a failed reopen, so a test expecting status 0 fails instead of reading
      // the wrong input.
      std::_Exit(3);
    }
    // Terminal mode is chosen before body makes its first call, and DISPLAY is already gone from
    // the child's environment.
    swgmod("ASCI");
    body();
  });
}

// Callback with the (id, data) signature that swgcb takes; data is cast to long to match %ld.
void show(int id, intptr_t data) {
  std::printf("[cb %d %ld]\n", id, static_cast<long>(data));
}

TEST_F(WidgetValues, ChoiceQuestionsAndTheirValues) {
  // Trace: "abc" answers Level and counts as 0; "12" is refused for the list and "2" picks b; "x"
  // and "4" are refused for the box and "2" picks y; the empty line keeps Keep at 0.5; box2's
  // default 9 is reported out of range, and "3" picks r.
  const ChildResult r = dialog("abc\n12\n2\nx\n4\n2\n\n3\n", [] {
    const int ip = wgini("VERT");
    const int scl = wgscl(ip, "Level", 0.0f, 10.0f, 2.5f, 1);
    const int lis = wglis(ip, "a|b|c", 1);
    const int box = wgbox(ip, "x|y|z", 1);
    const int scl2 = wgscl(ip, "Keep", -1.0f, 1.0f, 0.5f, 2);
    const int box2 = wgbox(ip, "p|q|r", 9);
    wgfin();
    std::printf("[%g %d %d %g %d]\n", gwgscl(scl), gwglis(lis), gwgbox(box), gwgscl(scl2), gwgbox(box2));
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            // "abc" counts as 0, which is in range.
            "Level (Range: 0.000000 - 10.000000, Default: 2.500000)\n Give value or Return: \n"
            "\n   1: a\n   2: b\n   3: c\n\nOption: <<<< Not allowed Option!\n"
            "\n   1: a\n   2: b\n   3: c\n\nOption: \n"
            "\n   1: x\n   2: y\n   3: z\n\nOption: <<<< Not allowed Option!\n"
            "\n   1: x\n   2: y\n   3: z\n\nOption: <<<< Not allowed Option!\n"
            "\n   1: x\n   2: y\n   3: z\n\nOption: \n"
            "Keep (Range: -1.000000 - 1.000000, Default: 0.500000)\n Give value or Return: \n"
            "<<<< Selected element out of range in WGBOX!\n"
            "\n   1: p\n   2: q\n   3: r\n\nOption: \n"
            "[0 2 2 0.5 3]\n");
}

// "11" and "nan" are both refused as out of range and the question repeats; "7.5" is taken.
TEST_F(WidgetValues, ScaleAsksAgainOutsideItsRange) {
  const ChildResult r = dialog("11\nnan\n7.5\n", [] {
    const int ip = wgini("VERT");
    const int scl = wgscl(ip, "S", 0.0f, 10.0f, 2.5f, 1);
    const float v = gwgscl(scl);
    // A default of 2.0 outside 0..1 asks no question: wgscl reports the error and returns -1.
    std::printf("[%g %d]\n", v, wgscl(ip, "Bad", 0.0f, 1.0f, 2.0f, 0));
  });
  const std::string q = "S (Range: 0.000000 - 10.000000, Default: 2.500000)\n Give value or Return: ";
  EXPECT_EQ(r.output, q + "<<<< Value is out of range!\n" + q + "<<<< Value is out of range!\n" + q +
                          "\n<<<< Value is out of range in WGSCL!\n[7.5 -1]\n");
}

// A program that set a locale with a decimal comma: the scale's question
// still shows points and reads the answer with a point.
TEST_F(WidgetValues, ScaleQuestionIgnoresTheProgramsLocale) {
  // The decimal-comma numeric locale is set in the test process before the child is started.
  ASSERT_NO_FATAL_FAILURE(veltest::use_turkish_numeric(dir_));
  const ChildResult r = dialog("0.75\n", [] {
    const int scl = wgscl(wgini("VERT"), "S", 0.0f, 1.0f, 0.5f, 2);
    // Adding 0.5 and truncating turns 0.75 into 75 (75.5 truncated) even if the float read back is
    // slightly below 0.75.
    std::printf("[%d]\n", static_cast<int>(gwgscl(scl) * 100.0f + 0.5f));
  });
  // The numeric locale goes back to "C" so the tests that follow see points again.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(r.output, "S (Range: 0.000000 - 1.000000, Default: 0.500000)\n Give value or Return: \n[75]\n");
}

// Every question of the layer with no answer at all: an empty standard
// input, or none.
void every_question() {
  const int ip = wgini("VERT");
  const int scl = wgscl(ip, "S", 0.0f, 10.0f, 2.5f, 1);
  const int lis = wglis(ip, "a|b|c", 2);
  const int box = wgbox(ip, "x|y|z", 3);
  const int but = wgbut(ip, "B", 1);
  const int txt = wgtxt(ip, "keep");
  wgfin();
  // gwgtxt copies the text field's current value into this buffer.
  char text[133];
  gwgtxt(txt, text);
  std::printf("[%g %d %d %d %s]\n", gwgscl(scl), gwglis(lis), gwgbox(box), gwgbut(but), text);
  dwgmsg("note");
  // With no answer this yields 0 although its default is 1, while wgbut above keeps its default 1;
  // kNoAnswers expects exactly that.
  const int yes = dwgbut("Sure?", 1);
  const std::string file = dwgfil("File", "a.dat", "*.dat");
  const int item = dwglis("Pick", "a|b|c", 2);
  const std::string words = dwgtxt("Words", "abc");
  std::printf("[%d %s %d %s]\n", yes, file.c_str(), item, words.c_str());
}

// Both end-of-input tests compare against this one string, so an empty file and a closed input
// must give the same questions and the same kept values.
const char *kNoAnswers =
    "S (Range: 0.000000 - 10.000000, Default: 2.500000)\n Give value or Return: \n"
    "\n   1: a\n   2: b\n   3: c\n\nOption: \n"
    "\n   1: x\n   2: y\n   3: z\n\nOption: \n"
    "\nB (Y/N): \n"
    " The default is     : keep\n Give text or Return: \n"
    "[2.5 2 3 1 keep]\n"
    "note\n"
    "\nSure? (Y/N): \n"
    "\nFile\n The default is     : a.dat\n Give text or Return: \n"
    "\nPick\n\n   1: a\n   2: b\n   3: c\n\nOption: \n"
    "\nWords\n The default is     : abc\n Give text or Return: \n"
    "[0 a.dat 2 abc]\n";

TEST_F(WidgetValues, EndOfInputKeepsTheDefaults) {
  const ChildResult r = dialog("", every_question);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, kNoAnswers);
}

TEST_F(WidgetValues, ClosedInputKeepsTheDefaults) {
  const ChildResult r = dialog("", every_question, Input::kClosed);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, kNoAnswers);
}

TEST_F(WidgetValues, OneShotDialogsAnswered) {
  // 120 characters in, but the answer read back is kept to 60, which the test checks through
  // f2.size().
  const std::string long_name(120, 'f');
  // Trace: "y" gives 1 and "n" gives 0; "new.dat" is taken; the long name fills "Long", whose
  // empty default shows only "> "; the empty line keeps b.dat; default 7 is reported out of range,
  // "4" is refused and "2" picks b; "xyz" is taken and the last empty line keeps abc. The '|' in
  // dwgmsg and dwgbut becomes a line break.
  const ChildResult r = dialog("y\nn\nnew.dat\n" + long_name + "\n\n4\n2\nxyz\n\n", [] {
    dwgmsg("one|two");
    const int yes = dwgbut("Go|on?", 0);
    const int no = dwgbut("Stop?", 1);
    const std::string f1 = dwgfil("Open", "a.dat", "*.dat");
    const std::string f2 = dwgfil("Long", "", "*");
    const std::string f3 = dwgfil("Keep", "b.dat", "*");
    const int item = dwglis("Pick", "a|b|c", 7);
    const std::string t1 = dwgtxt("Text", "abc");
    const std::string t2 = dwgtxt("Empty keeps", "abc");
    std::printf("[%d %d %s %zu %s %d %s %s]\n", yes, no, f1.c_str(), f2.size(), f3.c_str(), item, t1.c_str(),
                t2.c_str());
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "one\ntwo\n"
            "\nGo\non? (Y/N): \n"
            "\nStop? (Y/N): \n"
            "\nOpen\n The default is     : a.dat\n Give text or Return: \n"
            "\nLong\n> \n"
            "\nKeep\n The default is     : b.dat\n Give text or Return: \n"
            "<<<< Selected list element out of range in DWGLIS!\n"
            "\nPick\n\n   1: a\n   2: b\n   3: c\n\nOption: <<<< Not allowed Option!\n"
            "\nPick\n\n   1: a\n   2: b\n   3: c\n\nOption: \n"
            "\nText\n The default is     : abc\n Give text or Return: \n"
            "\nEmpty keeps\n The default is     : abc\n Give text or Return: \n"
            // A file name is kept to 60 characters.
            "[1 0 new.dat 60 b.dat 2 xyz abc]\n");
}

// Between wgini and wgfin every one-shot dialog only prints a refusal. dwgbut returns 0, dwglis
// returns its default 2 or 1 for a default of 0, and the text dialogs return their defaults; after
// wgfin, dwgmsg works again.
TEST_F(WidgetValues, OneShotDialogsAreRefusedWhileASessionIsBuilt) {
  const ChildResult r = dialog("", [] {
    const int ip = wgini("VERT");
    dwgmsg("m");
    const int b = dwgbut("q", 1);
    const std::string f = dwgfil("t", "keep.dat", "*");
    const int l = dwglis("t", "a|b", 2);
    const int l0 = dwglis("t", "a|b", 0);
    const std::string t = dwgtxt("t", "keep");
    std::printf("[%d %s %d %d %s]\n", b, f.c_str(), l, l0, t.c_str());
    wglab(ip, "L");
    wgfin();
    dwgmsg("after");
  });
  EXPECT_EQ(r.output,
            ">>>> DWGMSG cannot be used between WGINI and WGFIN!\n"
            ">>>> DWGBUT cannot be used between WGINI and WGFIN!\n"
            ">>>> DWGFIL cannot be used between WGINI and WGFIN!\n"
            ">>>> DWGLIS cannot be used between WGINI and WGFIN!\n"
            ">>>> DWGLIS cannot be used between WGINI and WGFIN!\n"
            ">>>> DWGTXT cannot be used between WGINI and WGFIN!\n"
            "[0 keep.dat 2 1 keep]\n"
            "\nL\n"
            "after\n");
}

// Before wgini the getters return -1 and gwgtxt empties the buffer ("junk" comes back as ""). The
// IDs that follow are ip 1, lab 2, scl 3, but 4, box 5 and txt 6.
TEST_F(WidgetValues, GettersSettersAndCallbacksCheckTheirIds) {
  const ChildResult r = dialog("", [] {
    char text[133] = "junk";
    const int b0 = gwgbut(1);
    const float s0 = gwgscl(1);
    std::printf("[%d %g]\n", b0, s0);
    gwgtxt(1, text);
    std::printf("[%s]\n", text);
    swgbut(1, 1);
    swgcb(1, show, 5);
    const int ip = wgini("VERT");
    const int lab = wglab(ip, "L");
    const int scl = wgscl(ip, "S", 0.0f, 1.0f, 0.5f, 1);
    const int but = wgbut(ip, "B", 0);
    const int box = wgbox(ip, "x|y", 1);
    const int txt = wgtxt(ip, "t");
    // Each call is refused: a label is no button, a button is no list, and 99 is no widget.
    const int g1 = gwgbut(lab), g2 = gwglis(but), g3 = gwgbox(99);
    std::printf("[%d %d %d]\n", g1, g2, g3);
    swgcb(ip, show, 1);
    swgcb(lab, show, 1);
    swgcb(scl, show, 1);
    swgcb(0, show, 1);
    swgcb(99, show, 1);
    // The box has two items, so 0 and 3 both fall outside 1..2.
    swgbox(box, 0);
    swgbox(box, 3);
    swgtxt(but, "x");
    swgscl(txt, 1.0f);
    // Terminal mode: setters change nothing.
    swgbut(but, 1);
    swgbox(box, 2);
    swgtxt(txt, "new");
    swgscl(scl, 0.9f);
    // widgts is indexed from 0, hence but - 1; the comparison prints 1 when the callback data
    // holds the buffer's address.
    const intptr_t address = reinterpret_cast<intptr_t>(&text);
    swgcb(but, show, address);
    std::printf("[%d %d %d %s %g %d]\n", gwgbut(but), gwgbox(box), gwgbox(box), wg::widgts[txt - 1].text,
                gwgscl(scl), wg::widgts[but - 1].data == address);
    wgfin();
    // After wgfin, setting and callbacks are refused again, yet gwgbut still reads 0 from the
    // record.
    swglis(1, 1);
    swgcb(but, show, 1);
    std::printf("[%d]\n", gwgbut(but));
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "<<<< Not call to WGINI before GWGBUT!\n"
            "<<<< Not call to WGINI before GWGSCL!\n"
            "[-1 -1]\n"
            "<<<< Not call to WGINI before GWGTXT!\n"
            "[]\n"
            "<<<< SWGBUT must be used between WGINI and WGFIN!\n"
            ">>>> No call to WGINI before in SWGCB!\n"
            "\nL\n"
            "S (Range: 0.000000 - 1.000000, Default: 0.500000)\n Give value or Return: \n"
            "\nB (Y/N): \n"
            "\n   1: x\n   2: y\n\nOption: \n"
            " The default is     : t\n Give text or Return: \n"
            "<<<< Not allowed ID in GWGBUT!\n"
            "<<<< Not allowed ID in GWGLIS!\n"
            "<<<< Not allowed ID in GWGBOX!\n"
            "[-1 -1 -1]\n"
            ">>>> Callbacks cannot be defined for Parent widgets\n"
            ">>>> Callbacks cannot be defined for Label widgets\n"
            ">>>> Callbacks cannot be defined for Scale widgets\n"
            "<<<< Not allowed widget ID in SWGCB!\n"
            "<<<< Not allowed widget ID in SWGCB!\n"
            "<<<< Not allowed value in SWGBOX!\n"
            "<<<< Not allowed value in SWGBOX!\n"
            "<<<< Not allowed ID in SWGTXT!\n"
            "<<<< Not allowed ID in SWGSCL!\n"
            "[0 1 1 t 0.5 1]\n"
            "<<<< SWGLIS must be used between WGINI and WGFIN!\n"
            ">>>> No call to WGINI before in SWGCB!\n"
            "[0]\n");
}

// msgbox before wgini is refused. swghlp turns '|' into a line break, and the second call replaces
// the first text. Inside the session, msgbox prints its text as given, keeping '|' and the
// newline.
TEST_F(WidgetValues, MessageBoxAndHelpText) {
  const ChildResult r = dialog("", [] {
    msgbox("early");
    swghlp("line one|line two");
    std::printf("[%s]\n", wg::chelp);
    swghlp("again");
    const int ip = wgini("HORI");
    msgbox("a|b\nc");
    wgfin();
    std::printf("[%s %d]\n", wg::chelp, ip);
  });
  EXPECT_EQ(r.output,
            ">>>> No call to WGINI before in MSGBOX!\n"
            "[line one\nline two]\n"
            "a|b\nc\n"
            "[again 1]\n");
}

}  // namespace
