// Command letters and font names match in ASCII, whatever locale the
// program set: in a Turkish locale "i" still names the command I and
// "TIMES-ITALIC" the font Times-Italic.
#include <string>

#include "core/records.h"
#include "support/locale.h"
#include "velkor.h"

using veltest::StdoutCapture;

namespace {

using KeywordLocale = veltest::TurkishCtypeTest;

TEST_F(KeywordLocale, InstructionCommandsInLowerCase) {
  StdoutCapture out;
  velini();
  smxalf("INST", "{", "}", 1);
  const int index = nlmess("A{I}B{R}C");  // B small, C at full size again
  ASSERT_NE(index, nlmess("ABC"));
  const int before = g_ivray.warn_count;
  EXPECT_EQ(nlmess("A{i}B{r}C"), index);
  EXPECT_EQ(nlmess("A{I}B{iX}C"), index);  // IX resets as R does
  EXPECT_EQ(nlmess("A{i}B{ix}C"), index);
  EXPECT_EQ(g_ivray.warn_count, before);
  velfin();
  const std::string printed = out.stop();
  EXPECT_EQ(printed.find("unknown command"), std::string::npos) << printed;
}

TEST_F(KeywordLocale, FontNamesInAnyCase) {
  StdoutCapture out;
  metafl("POST");
  velini();
  for (const char *name : {"TIMES-ITALIC", "times-italic", "tImEs-ItAlIc"}) {
    psfont(name);
    EXPECT_STREQ(g_fonts.font_name, "Times-Italic-German") << name;
  }
  velfin();
  const std::string printed = out.stop();
  EXPECT_EQ(printed.find("not a standard font"), std::string::npos) << printed;
}

}  // namespace
