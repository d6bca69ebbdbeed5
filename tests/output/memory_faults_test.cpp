// Memory that runs out inside a routine: the program is told so with
// warning 53 and never ends in an abort.
#include <cstdio>
#include <functional>
#include <string>

#include "support/alloc_fail.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::run_in_child;
using veltest::VelkorTest;

namespace {

class MemoryFaults : public VelkorTest {};

// Routines whose work needs memory they have no way to refuse: with the
// heap exhausted they end the program with warning 53 naming themselves and
// status 1.
TEST_F(MemoryFaults, ExhaustedHeapStopsWithWarning53) {
  struct Case {
    const char *routine;
    std::function<void()> before;  // with memory to spare
    std::function<void()> call;    // with none
  };
  static char cbuf[2 * 10];
  static const float x[3] = {0.f, 1.f, 2.f}, y[3] = {0.f, 1.f, 0.f};
  const Case cases[] = {
      {"graf", [] {}, [] { graf(0.f, 2.f, 0.f, 1.f, 0.f, 2.f, 0.f, 1.f); }},
      {"legend",
       [] {
         graf(0.f, 2.f, 0.f, 1.f, 0.f, 2.f, 0.f, 1.f);
         legini(cbuf, 2, 10);
         leglin(cbuf, "first", 1);
         leglin(cbuf, "second", 2);
         curve(x, y, 3);
       },
       [] { legend(cbuf, 3); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.routine);
    const auto r = run_in_child([&] {
      metafl("POST");
      filmod("DELE");
      velini();
      c.before();
      veltest::fail_allocations_from(1);
      c.call();
      veltest::allow_allocations();
      velfin();
    });
    EXPECT_EQ(r.exit_status, 1) << r.output;
    EXPECT_NE(r.output.find(" <<<< Warning  53: Not enough memory in " + std::string(c.routine) + "!\n"),
              std::string::npos)
        << r.output;
  }
}

// The end of the run needs no memory of its own: with the heap exhausted the
// file is still closed and the protocol names it.
TEST_F(MemoryFaults, RunEndsWithItsProtocolWhenTheHeapIsExhausted) {
  const auto r = run_in_child([] {
    metafl("POST");
    setfil("run.ps");
    velini();
    veltest::fail_allocations_from(1);
    velfin();
    veltest::allow_allocations();
  });
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_EQ(r.output.find("<<<< Warning"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n <<  Metafile: run.ps                                            <<\n <<<<<"),
            std::string::npos)
      << r.output;
}

}  // namespace
