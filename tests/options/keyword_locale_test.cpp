// Object words match in ASCII, whatever locale the program set: in a
// Turkish locale "pie" still names the pie charts.
#include "core/records.h"
#include "support/locale.h"
#include "velkor.h"

using veltest::StdoutCapture;

namespace {

using KeywordLocale = veltest::TurkishCtypeTest;

TEST_F(KeywordLocale, ObjectWordsInAnyCase) {
  StdoutCapture quiet;
  velini();
  labdig(-1, "pie");
  EXPECT_EQ(g_ivray.pct_digits, -1);
  labclr(7, "Pie");
  EXPECT_EQ(g_ivray.pie_lab_color, 7);
  labpos("ALIG", "pIE");
  EXPECT_EQ(g_ivray.pie_lab_pos, 2);
  velfin();
}

}  // namespace
