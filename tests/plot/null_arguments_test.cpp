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

// NullArguments runs with the fixture's opened state. NullArgumentsFirstCall starts from the plain
// fixture, because its cases must be the first call a process makes.
class NullArguments : public OpenedTest {};
class NullArgumentsFirstCall : public VelkorTest {};

// Places a routine may write to; a call that warns leaves them alone.
int g_int = -7;
// These sentinels are shared by every case as output places. The checks at the end prove that no
// warned call wrote -7 over with anything.
float g_float = -7.f;
char g_text[8] = "-7";

// The routine field holds the name the warning must show, which can differ from the function
// called, as with digits and bars.
struct NullCase {
  const char *routine;
  std::function<void()> call;
};

TEST_F(NullArguments, GiveWarningTwoNamingTheRoutine) {
  // Several routines appear more than once, one case per NULL parameter, so that each parameter's
  // check is reached.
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
      {"messag", [] {  // not the measurement a justified text needs first
         // The justification is set back to LEFT so it does not carry into the cases that follow.
         // The expected name stays messag even though a right-justified text is measured first.
         txtjus("RIGHT");
         messag(nullptr, 100, 100);
         txtjus("LEFT");
       }},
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
         // The list starts as "A" so the check can show that a NULL item appends nothing.
         char list[16] = "A";
         itmcat(list, nullptr);
         EXPECT_STREQ(list, "A");
       }},
      // Routines that return values in the caller's places need every place.
      {"getpag", [] { getpag(nullptr, &g_int); }},
      {"getwin", [] { getwin(&g_int, &g_int, &g_int, nullptr); }},
      {"getind", [] { getind(1, &g_float, nullptr, &g_float); }},
      {"getrgb", [] { getrgb(nullptr, &g_float, &g_float); }},
      {"myvlt", [] { myvlt(&g_float, nullptr, &g_float, 1); }},
      {"getran", [] { getran(&g_int, nullptr); }},
      {"getpos", [] { getpos(nullptr, &g_int); }},
      {"getor", [] { getor(&g_int, nullptr); }},
      {"getlen", [] { getlen(nullptr, nullptr, nullptr); }},
      {"getscl", [] { getscl(&g_int, &g_int, nullptr); }},
      {"gettic", [] { gettic(&g_int, nullptr, &g_int); }},
      {"gettcl", [] { gettcl(nullptr, &g_int); }},
      {"getclp", [] { getclp(&g_int, &g_int, nullptr, &g_int); }},
      {"getgrf", [] { getgrf(&g_float, &g_float, &g_float, nullptr, "X"); }},
      {"getsym", [] { getsym(nullptr, &g_int); }},
      {"getvk", [] { getvk(&g_int, &g_int, nullptr); }},
      {"getdig", [] { getdig(&g_int, nullptr, &g_int); }},
      {"getsp1", [] { getsp1(nullptr, &g_int, &g_int); }},
      {"getsp2", [] { getsp2(&g_int, &g_int, nullptr); }},
      {"getres", [] { getres(&g_int, nullptr); }},
      {"getlab", [] { getlab(g_text, nullptr, g_text); }},
      {"fcha", [] { EXPECT_EQ(fcha(1.5f, 2, nullptr), 0); }},
      {"intcha", [] { EXPECT_EQ(intcha(42, nullptr), 0); }},
      {"pos2pt", [] { pos2pt(1.f, 1.f, nullptr, &g_float); }},
      {"pos3pt", [] { pos3pt(1.f, 1.f, 1.f, &g_float, &g_float, nullptr); }},
      {"abs3pt", [] { abs3pt(1.f, 1.f, 1.f, nullptr, &g_float); }},
      {"rel3pt", [] { rel3pt(1.f, 1.f, 1.f, &g_float, nullptr); }},
      {"legtit", [] { legtit(nullptr); }},
      {"bars", [] { bars(&g_float, nullptr, &g_float, 1); }},  // not the vbars it would call
      // The count is fine and not named: only a count below the least gets it.
      {"curvmp", [] { curvmp(nullptr, &g_float, 1); }},
      {"areaf", [] { areaf(&g_int, nullptr, 3); }},
      {"numode", [] { numode("COMMA", "SPACE", nullptr, "EQUAL"); }},  // not even the others
      {"pievec", [] { pievec(77, nullptr); }},
      {"paghdr", [] { paghdr("a", nullptr, 1, 0); }},
      {"zaxis", [] { zaxis(0.f, 10.f, 0.f, 2.f, 500, nullptr, 0, 0, 100, 1500); }},
      {"zaxlg", [] { zaxlg(1.f, 3.f, 1.f, 1.f, 500, nullptr, 0, 0, 100, 1500); }},
      {"xaxmap", [] { xaxmap(0.f, 10.f, 0.f, 2.f, nullptr, 0, 1500); }},
      {"yaxmap", [] { yaxmap(0.f, 10.f, 0.f, 2.f, nullptr, 1, 200); }},
  };
  // The buffer is static because legini keeps using it after this block, while the cases below
  // run.
  static char legend_lines[40];
  {
    // Setup output is swallowed so that each case's captured text holds only its own warning. graf
    // opens the axis system that routines such as legtit or zaxis need before they reach their
    // parameter check.
    StdoutCapture quiet;
    graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
    legini(legend_lines, 3, 10);
  }
  // These values are taken after setup and before any case, so a store by any warned call shows up
  // as a difference in the checks below.
  const std::string legend_title = g_legend.leg_title;
  const std::string number_mode = g_control.num_mode;
  const int pie_vec_len = g_ivray.pie_vec_len;
  const VelTitles titles = g_titles;
  const VelLabels labels = g_labels;
  const int ticks_x = g_ivray.ticks_x;
  for (const NullCase &c : cases) {
    // The whole output must be exactly one warning line. A second warning, or one naming a helper
    // routine, makes the comparison fail.
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), std::string(" <<<< Warning   2: Incorrect parameter in ") + c.routine + "!\n");
  }
  // Nothing was stored.
  EXPECT_EQ(std::string(g_titles.axname_x), std::string(titles.axname_x));
  EXPECT_EQ(std::string(g_titles.title_line[0]), std::string(titles.title_line[0]));
  EXPECT_EQ(std::string(g_labels.CONLB), std::string(labels.CONLB));
  EXPECT_EQ(g_ivray.ticks_x, ticks_x);
  EXPECT_EQ(std::string(g_legend.leg_title), legend_title);
  EXPECT_EQ(std::string(g_control.num_mode), number_mode);
  EXPECT_EQ(g_ivray.pie_vec_len, pie_vec_len);
  // The places that were given stay as they were.
  EXPECT_EQ(g_int, -7);
  EXPECT_EQ(g_float, -7.f);
  EXPECT_STREQ(g_text, "-7");
}

// Routines without a level check warn even as the very first call of a
// program, before anything has set up the message stream.
TEST_F(NullArgumentsFirstCall, WarnBeforeAnyOtherCall) {
  // Each case runs in a fresh child process, so it is the first call that process makes. Most
  // cases call nothing else first.
  const NullCase cases[] = {
      {"trmlen", [] { EXPECT_EQ(trmlen(nullptr), 0); }},
      {"upstr", [] { upstr(nullptr); }},
      {"swapi2", [] { swapi2(nullptr, 3); }},
      {"swapi4", [] { swapi4(nullptr, 3); }},
      {"trfrel", [] { trfrel(nullptr, nullptr, 3); }},
      {"dattim", [] { dattim(nullptr, nullptr); }},
      {"itmcnt", [] { EXPECT_EQ(itmcnt(nullptr), 0); }},
      {"getlab", [] { getlab(nullptr, nullptr, nullptr); }},
      {"fcha", [] { fcha(1.5f, 2, nullptr); }},
      {"pos3pt", [] { pos3pt(1.f, 1.f, 1.f, nullptr, nullptr, nullptr); }},
      {"vellog", [] { vellog(nullptr); }},
      {"qqdisk", [] { EXPECT_EQ(qqdisk(nullptr, 9), 0); }},
      {"errfil", [] {
         // The flag stays at 0, so a NULL name does not count as a named error file.
         errfil(nullptr);
         EXPECT_EQ(g_ivray.errfile_named, 0);
       }},
      {"setfil", [] {
         // The state stays at 0, so a NULL name leaves the output file as it was.
         setfil(nullptr);
         EXPECT_EQ(g_ivray.outfile_state, 0);
       }},
      {"setgrf", [] {
         {
           // Unlike the cases above, setgrf and setscl run after velini. Its output is hidden so
           // the child's output is the warning alone.
           StdoutCapture quiet;
           velini();
         }
         // The whole control record is copied so that the sides given as "NONE" can be checked as
         // unchanged too.
         const VelControl before = g_control;
         setgrf("NONE", nullptr, "NONE", "NONE");  // not even the other sides
         EXPECT_EQ(g_control.grf_side_bot, before.grf_side_bot);
         EXPECT_EQ(g_control.grf_side_top, before.grf_side_top);
       }},
      {"setscl", [] {
         {
           StdoutCapture quiet;
           velini();
         }
         const float v[3] = {1.f, 5.f, 9.f};
         setscl(v, 3, nullptr);
         // A sum of 0 means that none of the three axes was marked as set, not even for the valid
         // values.
         EXPECT_EQ(g_scales.scl_set_x + g_scales.scl_set_y + g_scales.scl_set_z, 0);
       }},
  };
  for (const NullCase &c : cases) {
    // An exit status of 0 shows that the NULL argument did not end the child.
    const veltest::ChildResult r = veltest::run_in_child(c.call);
    EXPECT_EQ(r.exit_status, 0) << c.routine;
    EXPECT_EQ(r.output, std::string(" <<<< Warning   2: Incorrect parameter in ") + c.routine + "!\n");
  }
}

// Inside a 3-D axis system: no grid is drawn for a NULL option.
TEST_F(NullArguments, InAThreeDimensionalSystem) {
  {
    StdoutCapture quiet;
    graf3d(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
  }
  // The count is taken after graf3d's setup, so the check proves that grid3d added exactly one
  // warning.
  const int warnings = g_ivray.warn_count;
  StdoutCapture out;
  grid3d(2, 2, nullptr);
  EXPECT_EQ(out.stop(), " <<<< Warning   2: Incorrect parameter in grid3d!\n");
  EXPECT_EQ(g_ivray.warn_count, warnings + 1);
}

}  // namespace
