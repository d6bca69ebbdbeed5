// A NULL array or string where a routine needs one gives warning 2 naming
// the routine, in every routine alike, and changes nothing.
#include <functional>
#include <string>

#include "core/records.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::OpenedTest;
using veltest::VelkorTest;
using veltest::StdoutCapture;

namespace {

class NullArguments : public OpenedTest {};
class NullArgumentsFirstCall : public VelkorTest {};

struct NullCase {
  const char *routine;
  std::function<void()> call;
};

TEST_F(NullArguments, GiveWarningTwoNamingTheRoutine) {
  const NullCase cases[] = {
      {"conlab", [] { conlab(nullptr); }},
      {"name", [] { name(nullptr, "X"); }},
      {"name", [] { name("axis", nullptr); }},
      {"mylab", [] { mylab(nullptr, 1, "X"); }},
      {"mylab", [] { mylab("one", 1, nullptr); }},
      {"titlin", [] { titlin(nullptr, 1); }},
      {"labdig", [] { digits(2, nullptr); }},  // digits is labdig's second name
      {"labdig", [] { labdig(2, nullptr); }},
      {"labdis", [] { labdis(20, nullptr); }},
      {"namdis", [] { namdis(20, nullptr); }},
      {"ticks", [] { ticks(3, nullptr); }},
      {"noline", [] { noline(nullptr); }},
      {"legini", [] { legini(nullptr, 3, 10); }},
      {"messag", [] { messag(nullptr, 100, 100); }},
      {"rlmess", [] { rlmess(nullptr, 1.f, 1.f); }},
      {"nlmess", [] { nlmess(nullptr); }},
      {"trfrel", [] { trfrel(nullptr, nullptr, 3); }},
      {"swapi2", [] { swapi2(nullptr, 3); }},
      {"swapi4", [] { swapi4(nullptr, 3); }},
      {"sortr1", [] { sortr1(nullptr, 3, "A"); }},
      {"trmlen", [] { EXPECT_EQ(trmlen(nullptr), 0); }},
      {"upstr", [] { upstr(nullptr); }},
      {"itmcnt", [] { EXPECT_EQ(itmcnt(nullptr), 0); }},
      {"itmstr", [] { EXPECT_STREQ(itmstr(nullptr, 1), ""); }},
      {"itmcat", [] { itmcat(nullptr, "A"); }},
      {"itmcat", [] {
         char list[16] = "A";
         itmcat(list, nullptr);
         EXPECT_STREQ(list, "A");
       }},
  };
  {
    StdoutCapture quiet;
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
  }
  const VelTitles titles = g_titles;
  const VelLabels labels = g_labels;
  const int ticks_x = g_ivray.ticks_x;
  for (const NullCase &c : cases) {
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), std::string(" <<<< Warning   2: Incorrect parameter in ") + c.routine + "!\n");
  }
  // Nothing was stored.
  EXPECT_EQ(std::string(g_titles.axname_x), std::string(titles.axname_x));
  EXPECT_EQ(std::string(g_titles.title_line[0]), std::string(titles.title_line[0]));
  EXPECT_EQ(std::string(g_labels.CONLB), std::string(labels.CONLB));
  EXPECT_EQ(g_ivray.ticks_x, ticks_x);
}

// Routines without a level check warn even as the very first call of a
// program, before anything has set up the message stream.
TEST_F(NullArgumentsFirstCall, WarnBeforeAnyOtherCall) {
  const NullCase cases[] = {
      {"trmlen", [] { EXPECT_EQ(trmlen(nullptr), 0); }},
      {"upstr", [] { upstr(nullptr); }},
      {"swapi2", [] { swapi2(nullptr, 3); }},
      {"swapi4", [] { swapi4(nullptr, 3); }},
      {"trfrel", [] { trfrel(nullptr, nullptr, 3); }},
      {"dattim", [] { dattim(nullptr, nullptr); }},
      {"itmcnt", [] { EXPECT_EQ(itmcnt(nullptr), 0); }},
  };
  for (const NullCase &c : cases) {
    const veltest::ChildResult r = veltest::run_in_child(c.call);
    EXPECT_EQ(r.exit_status, 0) << c.routine;
    EXPECT_EQ(r.output, std::string(" <<<< Warning   2: Incorrect parameter in ") + c.routine + "!\n");
  }
}

}  // namespace
