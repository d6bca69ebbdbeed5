// Dialogs that show a Fortran variable for editing (one-shot dialogs and
// text and file fields): its filling blanks are no part of the text the
// dialog shows, and an answer comes back padded.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/fixture.h"
#include "velkor.h"

extern "C" {
// Hidden lengths follow the explicit arguments, one for each character argument in order; dwgfil_,
// for example, takes llen, flen and mlen for label, file and mask.
void dwgtxt_(const char *label, char *text, int llen, int tlen);
void dwgfil_(const char *label, char *file, const char *mask, int llen, int flen, int mlen);
void wgini_(const char *layout, int *id, int len);
void wgtxt_(const int *ip, const char *text, int *id, int len);
void wgltxt_(const int *ip, const char *label, const char *text, const int *per, int *id, int llen, int tlen);
void wgfil_(const int *ip, const char *label, const char *file, const char *mask, int *id, int llen, int flen,
            int mlen);
void wgfin_();
void wglis_(const int *ip, const char *list, const int *isel, int *id, int len);
void wgbox_(const int *ip, const char *list, const int *isel, int *id, int len);
void dwglis_(const char *label, const char *list, int *isel, int llen, int len);
}

namespace {

using FortranDialogs = veltest::VelkorTest;

TEST_F(FortranDialogs, DefaultsShownWithoutTheirFillingBlanks) {
  std::FILE *f = std::fopen("stdin.txt", "wb");
  // Two empty lines answer both prompts with Return, so each variable keeps its default.
  std::fputs("\n\n", f);  // Return twice: both defaults stay
  std::fclose(f);
  // The dialogs run in a child process with stdin redirected to the file. A failed freopen exits
  // with 3, so the status check fails instead of the child waiting for input.
  const veltest::ChildResult r = veltest::run_in_child([] {
    unsetenv("DISPLAY");
    if (!std::freopen("stdin.txt", "rb", stdin)) std::_Exit(3);
    swgmod("ASCI");
    std::string text = "3.5" + std::string(37, ' ');  // CHARACTER*40
    dwgtxt_("A number", text.data(), 8, 40);
    std::string file = "data.dat" + std::string(72, ' ');  // CHARACTER*80
    dwgfil_("Data file", file.data(), "*.dat   ", 9, 80, 8);
    std::printf("[%s|%s]\n", text.c_str(), file.c_str());
  });
  EXPECT_EQ(r.exit_status, 0);
  // The prompts show 3.5 and data.dat without their blanks, while the printed variables still hold
  // all 40 and 80 characters.
  EXPECT_EQ(r.output,
            "\nA number\n The default is     : 3.5\n Give text or Return: \n"
            "\nData file\n The default is     : data.dat\n Give text or Return: \n"
            "[3.5" + std::string(37, ' ') + "|data.dat" + std::string(72, ' ') + "]\n");
}

// Each field prints its default trimmed, and the labelled text field prints its label first.
// gwgtxt and gwgfil return the text without the filling blanks.
TEST_F(FortranDialogs, FieldsShowTheirTextWithoutFillingBlanks) {
  std::FILE *f = std::fopen("stdin.txt", "wb");
  std::fputs("\n\n\n", f);
  std::fclose(f);
  const veltest::ChildResult r = veltest::run_in_child([] {
    unsetenv("DISPLAY");
    if (!std::freopen("stdin.txt", "rb", stdin)) std::_Exit(3);
    swgmod("ASCI");
    const std::string text = "none" + std::string(36, ' ');
    int ip, t1, t2, t3;
    const int per = 50;
    wgini_("VERT", &ip, 4);
    wgtxt_(&ip, text.data(), &t1, 40);
    wgltxt_(&ip, "Name:", text.data(), &per, &t2, 5, 40);
    wgfil_(&ip, "Open", text.data(), "*   ", &t3, 4, 40, 4);
    wgfin_();
    char a[200], b[200], c[200];
    gwgtxt(t1, a);
    gwgtxt(t2, b);
    gwgfil(t3, c);
    std::printf("[%s|%s|%s]\n", a, b, c);
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            " The default is     : none\n Give text or Return: \n"
            " Name:\n The default is     : none\n Give text or Return: \n"
            " The default is     : none\n Give text or Return: \n"
            "[none|none|none]\n");
}

// Each prompt is answered with 3. The list shows item c without its trailing blanks, while the
// radio box and dwglis show "c   " whole. All three selections come back as 3.
TEST_F(FortranDialogs, ListDropsItsFillingBlanksWhereRadioBoxesKeepThem) {
  std::FILE *f = std::fopen("stdin.txt", "wb");
  std::fputs("3\n3\n3\n", f);  // the third item each time
  std::fclose(f);
  const veltest::ChildResult r = veltest::run_in_child([] {
    unsetenv("DISPLAY");
    if (!std::freopen("stdin.txt", "rb", stdin)) std::_Exit(3);
    swgmod("ASCI");
    const char list[] = "a|b|c   ";  // CHARACTER*8
    int ip, l, b, sel = 2;
    const int one = 1;
    wgini_("VERT", &ip, 4);
    wglis_(&ip, list, &one, &l, 8);
    wgbox_(&ip, list, &one, &b, 8);
    wgfin_();
    dwglis_("Pick", list, &sel, 4, 8);
    std::printf("[%d|%d|%d]\n", gwglis(l), gwgbox(b), sel);
  });
  EXPECT_EQ(r.exit_status, 0);
  const std::string items = "\n   1: a\n   2: b\n";
  EXPECT_EQ(r.output, items + "   3: c\n\nOption: \n" +       // list: blanks cut
                          items + "   3: c   \n\nOption: \n" +  // radio box: whole
                          "\nPick\n" + items + "   3: c   \n\nOption: \n[3|3|3]\n");
}

}  // namespace
