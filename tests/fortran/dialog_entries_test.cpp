// The one-shot dialogs that edit a Fortran variable: its filling blanks are
// no part of the default the dialog shows, and the answer comes back padded.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/fixture.h"
#include "velkor.h"

extern "C" {
void dwgtxt_(const char *label, char *text, int llen, int tlen);
void dwgfil_(const char *label, char *file, const char *mask, int llen, int flen, int mlen);
}

namespace {

using FortranDialogs = veltest::VelkorTest;

TEST_F(FortranDialogs, DefaultsShownWithoutTheirFillingBlanks) {
  std::FILE *f = std::fopen("stdin.txt", "wb");
  std::fputs("\n\n", f);  // Return twice: both defaults stay
  std::fclose(f);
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
  EXPECT_EQ(r.output,
            "\nA number\n The default is     : 3.5\n Give text or Return: \n"
            "\nData file\n The default is     : data.dat\n Give text or Return: \n"
            "[3.5" + std::string(37, ' ') + "|data.dat" + std::string(72, ' ') + "]\n");
}

}  // namespace
