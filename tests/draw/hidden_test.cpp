// The hidden-line filter as a program sees it: lines through hidlin and the
// pen pipeline, read back from the GKSKOR metafile, the run state of the
// horizons and their size.
#include <sys/resource.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "core/records.h"
#include "draw/hidden.h"
#include "draw/pen.h"
#include "support/fixture.h"
#include "support/pen_output.h"
#include "velkor.h"

// AddressSanitizer reserves far more address space than the limit below:
// gcc says so with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define VELTEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTEST_ADDRESS_SANITIZER 1
#endif
#endif

using veltest::gks_run;
using veltest::gks_vectors;
using veltest::GksOp;
using veltest::same_path;
using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Hidden : public VelkorTest {};

// Three lines after hidlin("ON"): one at Y 500, a shorter one below it at
// Y 600 and a long one at Y 550 between the two. The last column of a
// line is left to the segment that would follow it.
TEST_F(Hidden, LineBetweenTwoHorizonsIsCutWhereBothCoverIt) {
  const auto v = gks_vectors([] {
    hidlin("ON");
    line(100, 500, 300, 500);
    line(150, 600, 250, 600);
    line(50, 550, 350, 550);
  });
  EXPECT_TRUE(same_path(v, {{'M', 100, 500},
                            {'D', 300, 500},
                            {'M', 150, 600},
                            {'D', 250, 600},
                            {'M', 50, 550},
                            {'D', 149, 550},
                            {'M', 250, 550},
                            {'D', 350, 550}}));
}

TEST_F(Hidden, OffDrawsEverythingAgainAndOnStartsEmpty) {
  const auto v = gks_vectors([] {
    hidlin("ON");
    line(100, 500, 300, 500);
    line(100, 500, 300, 500);  // behind itself: hidden
    hidlin("OFF");
    line(100, 500, 300, 500);
    hidlin("ON");
    line(100, 500, 300, 500);
  });
  // The retraced line's last column is still empty: a dot there.
  EXPECT_TRUE(same_path(v, {{'M', 100, 500},
                            {'D', 300, 500},
                            {'M', 100, 500},
                            {'M', 300, 500},
                            {'D', 300, 500},
                            {'M', 100, 500},
                            {'D', 300, 500},
                            {'M', 100, 500},
                            {'D', 300, 500}}));
  EXPECT_EQ(g_ivray.hidline_active, 0);  // velfin's defaults at the next run
}

// Test-only mode: a line is hidden behind the horizons but adds nothing, so
// two lines crossing each other both show in full.
TEST_F(Hidden, TestOnlyModeDoesNotLetLinesHideEachOther) {
  const auto v = gks_vectors([] {
    hidlin("ON");
    line(100, 500, 300, 500);
    qqstrk();
    g_ivray.hid_mode = 0;
    line(50, 400, 350, 700);
    line(50, 700, 350, 400);
    line(100, 500, 300, 500);  // lies on the horizon: hidden
  });
  // Each diagonal loses the one raster point where it meets the horizontal
  // line's row; the retraced line shows only at its empty last column.
  EXPECT_TRUE(same_path(v, {{'M', 100, 500}, {'D', 300, 500},
                            {'M', 50, 400}, {'D', 149, 499}, {'M', 151, 501}, {'D', 350, 700},
                            {'M', 50, 700}, {'D', 249, 501}, {'M', 251, 499}, {'D', 350, 400},
                            {'M', 100, 500}, {'M', 300, 500}, {'D', 300, 500}}));
}

TEST_F(Hidden, VisibleSideAndEmptyColumns) {
  struct Case {
    const char *side;
    std::vector<veltest::Step> want;
  };
  const Case cases[] = {
      // TOP: only what rises above the upper horizon; the empty columns
      // count as visible.
      {"TOP", {{'M', 100, 500}, {'D', 300, 500}, {'M', 100, 600}, {'M', 300, 600},
               {'D', 300, 600}, {'M', 50, 400}, {'D', 350, 400}}},
      // BOTT: only what falls below the lower horizon.
      {"BOTT", {{'M', 100, 500}, {'D', 300, 500}, {'M', 100, 600}, {'D', 300, 600},
                {'M', 50, 400}, {'D', 99, 400}, {'M', 300, 400}, {'D', 350, 400}}},
  };
  for (const Case &c : cases) {
    const auto v = gks_vectors([&] {
      survis(c.side);
      hidlin("ON");
      line(100, 500, 300, 500);
      line(100, 600, 300, 600);
      line(50, 400, 350, 400);
    });
    EXPECT_TRUE(same_path(v, c.want)) << c.side;
  }
}

// Side colours: a run seen from above takes the top colour, one seen from
// below the bottom colour; each run keeps the colour it was seen with.
TEST_F(Hidden, SideColoursFollowTheVisibleSide) {
  const auto ops = gks_run([] {
    surclr(3, 5);
    hidlin("ON");
    g_ivray.hid_line_color = 1;
    line(100, 500, 300, 500);  // empty columns: above
    line(120, 600, 280, 600);  // below
  });
  std::vector<std::string> seen;
  for (const GksOp &op : ops) {
    if (op.kind == GksOp::kColour) seen.push_back("C" + std::to_string(op.colour));
    if (op.kind == GksOp::kDraw) seen.push_back("D");
  }
  const std::vector<std::string> want = {"C3", "D", "C5", "D"};
  ASSERT_GE(seen.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(seen.end() - 4, seen.end()), want);
}

TEST_F(Hidden, DrawBeforeAnyResetDrawsNothing) {
  const auto v = gks_vectors([] {
    dhline(100.0f, 100.0f, 3);
    dhline(500.0f, 100.0f, 2);
  });
  EXPECT_TRUE(v.empty()) << veltest::describe(v);
  EXPECT_EQ(qqhcols(), 0);
}

// The horizons follow the page: a wider page in a later run gets wider
// horizons, and lines at its right end are hidden like any other.
TEST_F(Hidden, HorizonsGrowWithThePage) {
  gks_vectors([] { hidlin("ON"); });
  EXPECT_EQ(qqhcols(), 2970);
  const auto v = [] {
    StdoutCapture quiet;
    page(6000, 2100);
    velini();
    hidlin("ON");
    line(5000, 500, 5900, 500);
    line(5000, 500, 5900, 500);
    velfin();
    quiet.stop();
    return veltest::read_gkskor(veltest::read_file(g_control.meta_name), g_ivray.page_w,
                                g_ivray.page_h)
        .vectors();
  }();
  EXPECT_GE(qqhcols(), 6000);
  EXPECT_TRUE(same_path(v, {{'M', 5000, 500}, {'D', 5900, 500}, {'M', 5000, 500},
                            {'M', 5900, 500}, {'D', 5900, 500}}));
}

// The widest page a program can ask for: the horizons stay at the columns
// a line can reach (a million), so hidden lines work there in little
// memory instead of failing for want of 16 GB. Outside the sanitizer
// builds the child's address space is limited, so that a build that
// takes the whole page's width fails here instead of loading the machine.
TEST_F(Hidden, HorizonsOfTheWidestPageFitInLittleMemory) {
  const auto r = veltest::run_in_child([] {
#if !defined(VELTEST_ADDRESS_SANITIZER)
    const rlimit limit{rlim_t{1} << 31, rlim_t{1} << 31};
    setrlimit(RLIMIT_AS, &limit);
#endif
    page(INT_MAX, INT_MAX);
    velini();
    hidlin("ON");
    line(999000, 500, 999900, 500);
    line(999000, 500, 999900, 500);  // behind the first: hidden
    qqstrk();
    // Two vectors for the first line; the second leaves only the moves
    // around its hidden run and the dot in its last column.
    std::printf("columns %lld vectors %d\n", qqhcols(), g_ivray.vector_count);
    velfin();
  });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output.find("<<<< Warning"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("columns 1000001 vectors 5\n"), std::string::npos) << r.output;
}

// With a shielding region, each visible run is cut at the region from the
// point where the pen stands: the start of its own line, not the end of
// the line drawn before it.
TEST_F(Hidden, ShieldedRunsStartWhereTheirLineStarts) {
  const auto v = gks_vectors([] {
    frame(0);
    shlcir(500, 500, 100);
    hidlin("ON");
    line(100, 800, 300, 800);
    line(300, 500, 700, 500);
    line(300, 450, 700, 450);
  });
  EXPECT_TRUE(same_path(v, {{'M', 100, 800},
                            {'D', 300, 800},
                            {'M', 300, 500},
                            {'D', 400, 500},
                            {'M', 600, 500},
                            {'D', 700, 500},
                            {'M', 300, 450},
                            {'D', 413.3975, 450},
                            {'M', 586.6025, 450},
                            {'D', 700, 450}},
                        0.01));
}

TEST_F(Hidden, BadKeywordChangesNothing) {
  StdoutCapture out;
  velini();
  hidlin("MAYBE");
  EXPECT_EQ(g_ivray.hidline_active, 0);
  velfin();
  EXPECT_NE(out.stop().find(" <<<< Warning   2: Incorrect parameter in hidlin!   (MAYBE)\n"),
            std::string::npos);
}

}  // namespace
