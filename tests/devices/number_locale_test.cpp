// Numbers in the files the library writes and reads do not follow the
// locale a program sets: with a comma as the decimal character the
// PostScript sector record and the applet's header keep their points, and
// a GKSKOR file is read back.
#include <string>

#include "core/records.h"
#include "support/fixture.h"
#include "support/locale.h"
#include "velkor.h"

using veltest::read_file;
using veltest::StdoutCapture;

namespace {

using NumberLocale = veltest::CommaNumericTest;

TEST_F(NumberLocale, PostScriptSectorAnglesKeepTheirPoint) {
  StdoutCapture out;
  metafl("PSCL");
  setfil("sector.ps");
  velini();
  sector(1000, 1000, 0, 400, 12.5f, 100.25f, 50);
  velfin();
  out.stop();
  const std::string ps = read_file("sector.ps");
  EXPECT_NE(ps.find(" 102.50 190.25 0 76 255 sec "), std::string::npos) << ps.substr(ps.size() > 400 ? ps.size() - 400 : 0);
  EXPECT_EQ(ps.find("102,50"), std::string::npos);
}

TEST_F(NumberLocale, AppletHeaderKeepsItsPoint) {
  StdoutCapture out;
  metafl("JAVA");
  velini();
  velfin();
  out.stop();
  EXPECT_NE(read_file("velkor.java").find("// Creator: VELKOR  7.1\n"), std::string::npos);
}

TEST_F(NumberLocale, GkskorFileIsReadBack) {
  StdoutCapture out;
  setfil("part.met");
  velini();
  line(100, 100, 2000, 1500);
  velfin();
  setfil("whole.met");
  velini();
  const int before = g_ivray.vector_count;
  incfil("part.met");
  EXPECT_GT(g_ivray.vector_count, before);
  velfin();
  const std::string printed = out.stop();
  EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
  EXPECT_EQ(read_file("part.met").substr(0, 21), "      29.7      21.0\n");
}

}  // namespace
