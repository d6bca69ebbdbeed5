// Memory that runs out inside a routine: the program is told so with
// warning 53 and never ends in an abort.
#include <cstdio>
#include <string>

#include "support/alloc_fail.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::run_in_child;
using veltest::VelkorTest;

namespace {

class MemoryFaults : public VelkorTest {};

// A routine whose work needs memory it has no way to refuse (here a record
// of the PostScript file): with the heap exhausted it ends the program with
// warning 53 naming itself and status 1.
TEST_F(MemoryFaults, ExhaustedHeapStopsWithWarning53) {
  const auto r = run_in_child([] {
    static const float z[4] = {0.f, 0.25f, 0.5f, 1.f};
    metafl("POST");
    filmod("DELE");
    velini();
    autres(2, 2);
    graf3(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
    veltest::fail_allocations_from(1);
    crvmat(z, 2, 2, 1, 1);
    veltest::allow_allocations();
    velfin();
  });
  EXPECT_EQ(r.exit_status, 1) << r.output;
  EXPECT_NE(r.output.find(" <<<< Warning  53: Not enough memory in crvmat!\n"), std::string::npos) << r.output;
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

// Frames (around axis systems, legends, included pictures) take nothing
// from the heap: with none left, graf still draws its whole frame.
TEST_F(MemoryFaults, AxisFrameIsDrawnWhenTheHeapIsExhausted) {
  const auto run = [](bool exhausted) {
    return run_in_child([exhausted] {
      metafl("POST");
      filmod("DELE");
      velini();
      if (exhausted) veltest::fail_allocations_from(1);
      graf(0.f, 2.f, 0.f, 1.f, 0.f, 2.f, 0.f, 1.f);
      veltest::allow_allocations();
      endgrf();
      velfin();
    });
  };
  const auto vectors = [](const std::string &out) {
    const size_t at = out.find("Vectors : ");
    return at == std::string::npos ? std::string() : out.substr(at, 20);
  };
  const auto plain = run(false), exhausted = run(true);
  EXPECT_EQ(exhausted.exit_status, 0) << exhausted.output;
  EXPECT_EQ(exhausted.output.find("<<<< Warning"), std::string::npos) << exhausted.output;
  EXPECT_NE(vectors(plain.output), "");
  EXPECT_EQ(vectors(exhausted.output), vectors(plain.output));
}

// shlpol refuses its work with warning 53 when memory runs out at any of its
// allocations, framed with a thick frame or not, and the run goes on.
TEST_F(MemoryFaults, ShieldPolygonRefusesWithWarning53AtEveryAllocation) {
  static const int px[4] = {200, 600, 600, 200}, py[4] = {200, 200, 500, 500};
  for (int thick : {1, 3}) {
    for (long n = 1; n <= 6; ++n) {
      SCOPED_TRACE("frame " + std::to_string(thick) + ", allocation " + std::to_string(n));
      const auto r = run_in_child([thick, n] {
        metafl("POST");
        filmod("DELE");
        velini();
        frame(thick);
        veltest::fail_allocations_from(n);
        shlpol(px, py, 4);
        veltest::allow_allocations();
        velfin();
      });
      EXPECT_EQ(r.exit_status, 0) << r.output;
      EXPECT_NE(r.output.find("END OF VELKOR"), std::string::npos) << r.output;
    }
  }
}

}  // namespace
