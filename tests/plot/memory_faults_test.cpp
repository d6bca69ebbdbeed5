// Plot routines whose work arrays are sized by the program: when memory
// runs out they refuse the work with warning 53, and the run goes on.
#include <functional>
#include <string>

#include "support/alloc_fail.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::run_in_child;
using veltest::VelkorTest;

namespace {

class PlotMemoryFaults : public VelkorTest {};

// Each case runs in its own child process and is judged only by the child's exit status and
// captured output.
TEST_F(PlotMemoryFaults, SurfacesRefuseWithWarning53) {
  // These arrays are static so the capture-less lambdas in the case table can use them.
  static const float x[3] = {0.f, 1.f, 2.f}, y[3] = {0.f, 1.f, 2.f};
  static const float z[9] = {0.f, 0.5f, 0.f, 0.5f, 1.f, 0.5f, 0.f, 0.5f, 0.f};
  struct Case {
    const char *routine;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"surfce", [] { surfce(x, 3, y, 3, z); }},
      {"surshd", [] { surshd(x, 3, y, 3, z); }},
      {"surmat", [] { surmat(z, 3, 3, 1, 1); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.routine);
    // The lambda captures c by reference, which is safe because the child runs while the loop
    // variable is still alive.
    const auto r = run_in_child([&] {
      metafl("POST");
      filmod("DELE");
      velini();
      graf3d(0.f, 2.f, 0.f, 1.f, 0.f, 2.f, 0.f, 1.f, 0.f, 1.f, 0.f, 0.5f);
      // Failure is switched on only after velini and graf3d, so the setup gets its memory and only
      // the routine under test meets the failure. It is switched off before endgrf and velfin so
      // the run can close.
      veltest::fail_allocations_from(1);
      c.call();
      veltest::allow_allocations();
      endgrf();
      velfin();
    });
    // An exit status of 0 plus the closing text shows that the run went on to velfin after the
    // warning.
    EXPECT_EQ(r.exit_status, 0) << r.output;
    EXPECT_NE(r.output.find(" <<<< Warning  53: Not enough memory in " + std::string(c.routine) + "!\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("END OF VELKOR"), std::string::npos) << r.output;
  }
}

}  // namespace
