// Options of bar graphs and pie charts: stored values, keyword and range
// checks and the warning texts.
#include <cstring>
#include <functional>
#include <string>

#include "core/records.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::OpenedTest;
using veltest::StdoutCapture;

namespace {

class BarPieOptions : public OpenedTest {};

// The warning is compared exactly, and the fields are read after the call.
struct OptionCase {
  const char *what;
  std::function<void()> call;
  std::function<std::string()> fields;  // the fields the call may change
  std::string want;
  const char *warning;
};

std::string two(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }

TEST_F(BarPieOptions, StoreAndCheck) {
  // TICK gives center 1 and base 0, AXIS gives 0 and 1, BOTH gives 1 and 1, and NONE gives 0 and
  // 0.
  auto barpos_fields = [] { return two(g_ivray.bar_center, g_ivray.bar_base); };
  // std::to_string of a float prints six decimals, hence the "-5.000000" in the expected strings.
  auto group = [] { return std::to_string(g_ivray.bar_groups) + " " + std::to_string(g_xvray.bar_grp_gap); };
  auto vectors = [] { return two(g_ivray.pie_vec_len, g_ivray.pie_vec_mode); };
  auto pie_labels = [] { return std::string(g_labels.pie_lab_left) + "|" + g_labels.pie_lab_right; };
  // The cases run in order and each one starts from the state left by the last. bargrp takes 1 to
  // 30 groups, and a refused count leaves the gap unchanged as well. pievec checks its two
  // arguments separately: a refused length still lets STRA be stored as mode 1, and a refused
  // keyword still lets length 500 be stored. pielab keeps only the first 20 characters, and a null
  // text or keyword warns without a value.
  const OptionCase cases[] = {
      {"barpos TICK", [] { barpos("TICK"); }, barpos_fields, "1 0", ""},
      {"barpos AXIS", [] { barpos("axis"); }, barpos_fields, "0 1", ""},
      {"barpos BOTH", [] { barpos("BOTH"); }, barpos_fields, "1 1", ""},
      {"barpos bad", [] { barpos("LEFT"); }, barpos_fields, "1 1",
       " <<<< Warning   2: Incorrect parameter in barpos!   (LEFT)\n"},
      {"barpos NONE", [] { barpos("NONE"); }, barpos_fields, "0 0", ""},
      {"bargrp 30", [] { bargrp(30, -5.0f); }, group, "30 -5.000000", ""},
      {"bargrp 31", [] { bargrp(31, 0.5f); }, group, "30 -5.000000",
       " <<<< Warning   2: Incorrect parameter in bargrp!   (  31)\n"},
      {"bargrp 0", [] { bargrp(0, 0.5f); }, group, "30 -5.000000",
       " <<<< Warning   2: Incorrect parameter in bargrp!   (   0)\n"},
      {"bartyp HORI", [] { bartyp("horizontal"); }, [] { return std::to_string(g_ivray.bar_type); }, "1", ""},
      {"bartyp bad", [] { bartyp("DIAG"); }, [] { return std::to_string(g_ivray.bar_type); }, "1",
       " <<<< Warning   2: Incorrect parameter in bartyp!   (DIAG)\n"},
      {"chnpie BOTH", [] { chnpie("BOTH"); }, [] { return std::to_string(g_ivray.pie_chg_attr); }, "3", ""},
      {"chnpie bad", [] { chnpie("LINE"); }, [] { return std::to_string(g_ivray.pie_chg_attr); }, "3",
       " <<<< Warning   2: Incorrect parameter in chnpie!   (LINE)\n"},
      {"pievec 10000 STRA", [] { pievec(10000, "STRA"); }, vectors, "2301 1",
       " <<<< Warning   2: Incorrect parameter in pievec!   (10000)\n"},
      {"pievec 500 XXXX", [] { pievec(500, "XXXX"); }, vectors, "500 1",
       " <<<< Warning   2: Incorrect parameter in pievec!   (XXXX)\n"},
      {"pievec -1 NONE", [] { pievec(-1, "NONE"); }, vectors, "500 2",
       " <<<< Warning   2: Incorrect parameter in pievec!   (  -1)\n"},
      {"pievec 0 BROK", [] { pievec(0, "BROK"); }, vectors, "0 0", ""},
      {"pielab LEFT", [] { pielab("Share: ", "LEFT"); }, pie_labels, "Share: |", ""},
      {"pielab RIGHT, cut at 20", [] { pielab("123456789012345678901234", "right"); }, pie_labels,
       "Share: |12345678901234567890", ""},
      {"pielab bad keyword", [] { pielab("x", "CENT"); }, pie_labels, "Share: |12345678901234567890",
       " <<<< Warning   2: Incorrect parameter in pielab!   (CENT)\n"},
      {"pielab null text", [] { pielab(nullptr, "LEFT"); }, pie_labels,
       "Share: |12345678901234567890", " <<<< Warning   2: Incorrect parameter in pielab!\n"},
      {"pielab null keyword", [] { pielab("x", nullptr); }, pie_labels,
       "Share: |12345678901234567890", " <<<< Warning   2: Incorrect parameter in pielab!\n"},
      {"barpos null keyword", [] { barpos(nullptr); }, barpos_fields, "0 0",
       " <<<< Warning   2: Incorrect parameter in barpos!\n"},
  };
  for (const OptionCase &c : cases) {
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.warning) << c.what;
    EXPECT_EQ(c.fields(), c.want) << c.what;
  }
}

TEST_F(BarPieOptions, SwitchesAndWidth) {
  pieexp();
  // A negative bar width is stored as given, with no warning.
  barwth(-20.0f);
  EXPECT_EQ(g_ivray.pie_explode, 1);
  EXPECT_EQ(g_xvray.bar_width, -20.0f);
}

// Without a fixture the level is 0, so each call warns with that level and still stores its value.
TEST(BarPieOptionsLevel, StoredAtLevelZeroAfterTheWarning) {
  StdoutCapture out;
  barpos("TICK");
  pielab("<", "LEFT");
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in barpos!   (   0)\n"
            " <<<< Warning   3: Incorrect level in pielab!   (   0)\n");
  EXPECT_EQ(g_ivray.bar_center, 1);
  EXPECT_STREQ(g_labels.pie_lab_left, "<");
}

}  // namespace
