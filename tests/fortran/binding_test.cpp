// The conversions of the Fortran entries seen from C: the two copy
// routines, hidden lengths, blank padding, the transposition of matrices
// and the level check of the matrix entries. The Fortran side of the same
// rules is tested by the programs in this folder.
#include <cstring>
#include <string>

#include "core/records.h"
#include "fortran/fortran.h"
#include "support/fixture.h"
#include "velkor.h"

// Entries as a Fortran program sees them (hidden lengths after the
// explicit arguments).
extern "C" {
void setfil_(const char *name, int len);
void getfil_(char *name, int len);
void metafl_(const char *keyword, int len);
void conmat_(const fortran::Descriptor *z, const int *nx, const int *ny, const float *zlev);
void upstr_(char *s, int len);
int trmlen_(const char *s, int len);
int nlmess_(const char *s, int len);
void legini_(char *cbuf, const int *nlin, const int *nmaxln, int len);
void leglin_(char *cbuf, const char *text, const int *i, int len, int tlen);
int nxlegn_(char *cbuf, int len);
void unit_(const int *nu);
void getuni_(int *nu);
}

namespace {

using FortranBinding = veltest::VelkorTest;
using FortranOpened = veltest::OpenedTest;

TEST_F(FortranBinding, QqwrcpCopiesUpToTheLimitAndKeepsBlanks) {
  struct Case {
    const char *src;
    int len, limit;
    const char *want;
  } cases[] = {
      {"post", 4, 4, "post"},       {"PSCLX", 5, 4, "PSCL"}, {"POST    ", 8, 4, "POST"},
      {"ab  ", 4, 80, "ab  "},      {"", 0, 80, ""},         {"abc", -3, 80, ""},
      {"abcdef", 6, 0, ""},
  };
  for (const Case &c : cases) {
    char dst[100];
    std::memset(dst, '#', sizeof dst);
    const int n = qqwrcp(dst, c.src, c.limit, c.len);
    EXPECT_STREQ(dst, c.want) << c.src;
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.want))) << c.src;
  }
}

TEST_F(FortranBinding, QqfocpLeavesTheRestButEntriesPadWithBlanks) {
  char f[8];
  std::memcpy(f, "XXXXXXXX", 8);
  EXPECT_EQ(qqfocp(f, "abc", 8), 3);
  EXPECT_EQ(std::string(f, 8), "abcXXXXX");
  EXPECT_EQ(qqfocp(f, "abcdefghijk", 8), 8);
  EXPECT_EQ(std::string(f, 8), "abcdefgh");

  std::memcpy(f, "XXXXXXXX", 8);
  fortran::copy_out(f, "abc", 8);
  EXPECT_EQ(std::string(f, 8), "abc     ");
  fortran::copy_out(f, "", 8);
  EXPECT_EQ(std::string(f, 8), "        ");
  fortran::copy_out(f, "abcdefghijk", 3);
  EXPECT_EQ(std::string(f, 8), "abc     ");
}

TEST_F(FortranBinding, FileNameKeepsItsBlanksAndComesBackPadded) {
  // A CHARACTER*80 holding 'plot.ps': the name and 73 blanks are passed,
  // of which setfil keeps the first 60.
  std::string name = "plot.ps" + std::string(73, ' ');
  setfil_(name.data(), 80);
  EXPECT_EQ(std::string(g_control.meta_name), "plot.ps" + std::string(53, ' '));

  setfil("plot.ps");
  metafl_("POST", 4);
  velini();
  std::string out(80, 'X');
  getfil_(out.data(), 80);
  EXPECT_EQ(out, "plot.ps" + std::string(73, ' '));
  std::string shorter(4, 'X');
  getfil_(shorter.data(), 4);
  EXPECT_EQ(shorter, "plot");
  velfin();
}

TEST_F(FortranBinding, StringsWorkedOnInPlace) {
  char s[6] = {'a', 'B', 'c', '1', ' ', 'z'};
  upstr_(s, 5);
  EXPECT_EQ(std::string(s, 6), "ABC1 z");  // only the hidden length
  EXPECT_EQ(trmlen_("abc  ", 5), 3);
  EXPECT_EQ(trmlen_("     ", 5), 0);
  EXPECT_EQ(trmlen_("", 0), 0);
  EXPECT_EQ(trmlen_("a\tb\t", 4), 4);  // only the blank counts as trailing
}

TEST_F(FortranOpened, LongTextsAreCutAt132) {
  const std::string text(200, 'm');
  EXPECT_EQ(nlmess_(text.data(), 200), nlmess(text.substr(0, 132).c_str()));
  EXPECT_EQ(nlmess_(text.data(), 0), 0);
}

TEST_F(FortranOpened, UnitZeroSilencesWarningsAndSixBringsThemBack) {
  const veltest::ChildResult r = veltest::run_in_child([] {
    const int zero = 0, five = 5, six = 6;
    int before = -2, off = -2;
    getuni_(&before);
    unit_(&zero);
    sclfac(2.0f);  // a level-0 routine: warning 3, but messages are off
    unit_(&five);  // no unit of the library: nothing changes
    sclfac(2.0f);
    getuni_(&off);  // still the stream used before
    unit_(&six);
    sclfac(2.0f);
    std::printf("[%d|%d]\n", before, off);
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, " <<<< Warning   3: Incorrect level in sclfac!   (   1)\n[6|6]\n");
}

TEST_F(FortranBinding, MatrixIsTransposedIntoRowOrder) {
  // A 3 by 2 Fortran matrix: 1, 2, 3 in its first column, 4, 5, 6 in its second.
  velini();
  graf(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
  float f[6] = {1, 2, 3, 4, 5, 6};
  fortran::Descriptor d{f};
  fortran::RowMatrix m(&d, 3, 2, 2, 3, "contur");
  ASSERT_TRUE(m.ok);
  const float want[6] = {1, 4, 2, 5, 3, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m.data[i], want[i]) << i;
  EXPECT_EQ(f[1], 2.f);  // the program's matrix is left alone
  endgrf();
  velfin();
}

TEST_F(FortranBinding, MatrixEntryAtAWrongLevelWarnsAndDrawsNothing) {
  veltest::StdoutCapture capture;
  velini();
  float f[4] = {1, 2, 3, 4};
  fortran::Descriptor d{f};
  const int n = 2;
  const float level = 2.5f;
  conmat_(&d, &n, &n, &level);  // level 1: no axis system
  velfin();
  const std::string out = capture.stop();
  EXPECT_NE(out.find("Warning   3: Incorrect level in conmat"), std::string::npos) << out;
}

TEST_F(FortranBinding, GetmatColumnsComeBackThroughTheWorkArray) {
  // Row order from the C routine: z[j * ny + k]; 2 by 3. A node with a
  // data point on it counts -1, which must come back as -1, not 0.
  float z[6] = {1, 2, 3, 4, 5, 6};
  int iz[6] = {-1, 20, 0, 40, -1, 60};
  float w[6];
  fortran::columns_back(z, iz, w, 2, 3);
  const float zf[6] = {1, 4, 2, 5, 3, 6};
  const int izf[6] = {-1, 40, 20, -1, 0, 60};
  for (int p = 0; p < 6; ++p) {
    EXPECT_EQ(z[p], zf[p]) << p;
    EXPECT_EQ(iz[p], izf[p]) << p;
  }
}

TEST_F(FortranOpened, LegendBufferShorterThanItsLinesIsRefused) {
  // CHARACTER*60 for 3 lines of 30: refused, and nothing lands past it.
  char mem[100];
  std::memset(mem, '#', sizeof mem);
  const int three = 3, thirty = 30, twenty = 20, two = 2;
  veltest::StdoutCapture capture;
  legini_(mem, &three, &thirty, 60);
  EXPECT_EQ(g_ivray.leg_initialised, 0);
  // A legend of 3 lines of 20 fits the same variable and works; a shorter
  // variable handed to the line and size routines afterwards does not.
  legini_(mem, &three, &twenty, 60);
  EXPECT_EQ(g_ivray.leg_initialised, 1);
  leglin_(mem, "abc", &two, 60, 3);
  EXPECT_EQ(std::string(mem + 20, 3), "abc");
  leglin_(mem, "xyz", &two, 3, 3);
  EXPECT_EQ(nxlegn_(mem, 3), 0);
  const std::string out = capture.stop();
  EXPECT_EQ(std::string(mem + 60, 40), std::string(40, '#'));
  EXPECT_NE(out.find("Warning   2: Incorrect parameter in legini!   (  60)"), std::string::npos) << out;
  EXPECT_NE(out.find("in leglin!   (   3)"), std::string::npos) << out;
  EXPECT_NE(out.find("in nxlegn!   (   3)"), std::string::npos) << out;
}

}  // namespace
