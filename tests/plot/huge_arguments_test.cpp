// Arguments an attacker would pass: frames of 2^31 lines, grids of 2^56
// points, transformations that collapse the page. Each call must end
// quickly with what a sensible bound draws, or with its warning.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::read_file;
using veltest::run_in_child;
using veltest::VelkorTest;

namespace {

class HugeArguments : public VelkorTest {};

// A run of body between velini and velfin in a child that is killed after
// 20 seconds, in its own folder; what it printed, and its metafile ("" when
// the child did not finish).
struct Outcome {
  bool finished = false;
  std::string printed;
  std::string metafile;
};

Outcome bounded_run(const std::string &folder, const std::function<void()> &body) {
  Outcome run;
  if (mkdir(folder.c_str(), 0755) != 0) return run;
  const auto r = run_in_child([&] {
    alarm(20);
    if (chdir(folder.c_str()) != 0) return;
    velini();
    body();
    velfin();
  });
  run.finished = r.exit_status == 0;
  run.printed = r.output;
  if (run.finished) run.metafile = read_file(folder + "/velkor.met");
  return run;
}

// ---- 4. frame(n) and frmess(n) with huge n.

void framed_axes(int n) {
  frame(n);
  graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
  endgrf();
}

void framed_text(int n) {
  frmess(n);
  messag("framed", 1000, 1000);
}

TEST_F(HugeArguments, FramesStopWhereTheyLeaveThePage) {
  // Past page width + height from its corner no rectangle meets the page:
  // a frame that thick is already the whole visible picture.
  const int whole = 2970 + 2100;
  struct Case {
    const char *name;
    void (*draw)(int);
  } cases[] = {{"frame", framed_axes}, {"frmess", framed_text}};
  for (const Case &c : cases) {
    for (int sign : {1, -1}) {
      const std::string tag = std::string(c.name) + (sign > 0 ? "_out" : "_in");
      const Outcome huge = bounded_run(tag + "_huge", [&] { c.draw(sign * INT_MAX); });
      const Outcome enough = bounded_run(tag + "_enough", [&] { c.draw(sign * 2 * whole); });
      ASSERT_TRUE(huge.finished) << c.name << "(" << sign << " * INT_MAX) did not end";
      ASSERT_TRUE(enough.finished);
      EXPECT_FALSE(huge.metafile.empty());
      EXPECT_TRUE(huge.metafile == enough.metafile) << tag << ": the pictures differ";
    }
  }
}

TEST_F(HugeArguments, LegendAndPieLabelFramesOfAnyThicknessKeepTheirSumsInRange) {
  for (int n : {INT_MAX, INT_MIN + 1, INT_MIN}) {
    const Outcome run = bounded_run("legend_" + std::to_string(n), [&] {
      char cbuf[2 * 8 + 1];
      graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
      legini(cbuf, 2, 8);
      leglin(cbuf, "one", 1);
      leglin(cbuf, "two", 2);
      frame(n);
      for (int corner = 1; corner <= 8; ++corner) legend(cbuf, corner);
      legpos(INT_MAX, INT_MIN);
      legend(cbuf, 1);
      endgrf();
      const float v[2] = {1.f, 3.f};
      for (const char *place : {"INTE", "EXTE", "ALIG"}) {
        labpos(place, "PIE");
        piegrf(cbuf, 1, v, 2);
        endgrf();
      }
    });
    EXPECT_TRUE(run.finished) << n;
  }
}

TEST_F(HugeArguments, AxesAtTheEndsOfTheIntRange) {
  // Centred ticks start half their length before the axis line; logarithmic
  // minor ticks lie an offset past the axis start.
  for (int at : {INT_MIN, INT_MAX}) {
    const Outcome run = bounded_run("axes_" + std::to_string(at), [&] {
      ticpos("CENT", "XY");
      ticks(5, "XY");
      graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
      for (int side : {0, 1}) {
        xaxis(0.f, 10.f, 0.f, 2.f, 1000, "", side, at, at);
        yaxis(0.f, 10.f, 0.f, 2.f, 1000, "", side, at, at);
        xaxlg(0.f, 3.f, 0.f, 1.f, 1000, "", side, at, at);
        yaxlg(0.f, 3.f, 0.f, 1.f, 1000, "", side, at, at);
      }
      endgrf();
      projct("AITO");
      grafmp(-180.f, 180.f, -180.f, 90.f, -90.f, 90.f, -90.f, 30.f);
      for (int side : {0, 1}) {
        xaxmap(-180.f, 180.f, -180.f, 90.f, "", side, at);
        yaxmap(-90.f, 90.f, -90.f, 30.f, "", side, at);
      }
      endgrf();
    });
    EXPECT_TRUE(run.finished) << at;
  }
}

TEST_F(HugeArguments, LineSpacingOfAnySizeKeepsTitlesAndPieLabelsInRange) {
  for (float spacing : {1.0e30f, -1.0e30f}) {
    const Outcome run = bounded_run("linesp_" + std::to_string(spacing > 0), [&] {
      linesp(spacing);
      titlin("first", -1);
      titlin("fourth", 4);
      graf(0.f, 10.f, 0.f, 2.f, 0.f, 10.f, 0.f, 2.f);
      title();
      titpos("BELO");
      title();
      endgrf();
      char cbuf[2 * 8 + 1];
      legini(cbuf, 2, 8);
      leglin(cbuf, "one", 1);
      leglin(cbuf, "two", 2);
      const float v[2] = {1.f, 3.f};
      piegrf(cbuf, 1, v, 2);
      endgrf();
    });
    EXPECT_TRUE(run.finished) << spacing;
  }
}

TEST_F(HugeArguments, FramesOfALabelFarOffThePageSkipWhatCannotBeSeen) {
  // Far from the page only the rectangles that sweep across it can leave a
  // trace: about as many as the page is wide, not a billion.
  const int far = 1000000000;
  struct Case {
    const char *name;
    int x, y, angle;
  } cases[] = {{"right", far, 1000, 0}, {"below", 1000, far, 0}, {"corner", far, far, 30}, {"left", -far, 500, 90}};
  for (const Case &c : cases) {
    for (int sign : {1, -1}) {
      const std::string tag = std::string(c.name) + (sign > 0 ? "_out" : "_in");
      auto draw = [&](int n) {
        angle(c.angle);
        frmess(n);
        messag("far", c.x, c.y);
      };
      const Outcome huge = bounded_run(tag + "_huge", [&] { draw(sign * INT_MAX); });
      const Outcome enough = bounded_run(tag + "_enough", [&] { draw(sign * (INT_MAX - 12345)); });
      ASSERT_TRUE(huge.finished) << tag << ": frames of 2^31 lines did not end";
      ASSERT_TRUE(enough.finished) << tag;
      EXPECT_NE(huge.metafile.find("2.0000000"), std::string::npos) << tag << ": nothing drawn on the page";
      EXPECT_TRUE(huge.metafile == enough.metafile) << tag << ": the pictures differ";
    }
  }
}

// ---- 5. conmat checks the grid before it allocates.

TEST_F(HugeArguments, ConmatChecksTheGridBeforeAllocating) {
  struct Case {
    int nx, ny;
    const char *warning;
  } cases[] = {
      {1 << 28, 1 << 28, " <<<< Warning  30: Incorrect number of points in conmat!   (2147483647)\n"},
      {INT_MAX, INT_MAX, " <<<< Warning  30: Incorrect number of points in conmat!   (2147483647)\n"},
      {400, 400, " <<<< Warning  30: Incorrect number of points in conmat!   (160000)\n"},
      {1, INT_MAX, " <<<< Warning   2: Incorrect parameter in conmat!   (   1)\n"},
  };
  const float z[4] = {0.f, 1.f, 1.f, 0.f};
  int k = 0;
  for (const Case &c : cases) {
    const Outcome r = bounded_run("grid" + std::to_string(k++), [&] {
      graf(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
      conmat(z, c.nx, c.ny, 0.5f);
      endgrf();
    });
    ASSERT_TRUE(r.finished) << c.nx << " x " << c.ny;
    EXPECT_NE(r.printed.find(c.warning), std::string::npos) << r.printed;
  }
  const Outcome null_matrix = bounded_run("null", [] {
    graf(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
    conmat(nullptr, 3, 3, 0.5f);
    endgrf();
  });
  EXPECT_NE(null_matrix.printed.find(" <<<< Warning   2: Incorrect parameter in conmat!\n"), std::string::npos)
      << null_matrix.printed;
}

// ---- 5a. getmat refuses a grid that no memory can hold.

TEST_F(HugeArguments, GetmatRefusesAGridItCannotHold) {
  const float x[1] = {0.5f}, y[1] = {0.5f}, z[1] = {1.f};
  int k = 0;
  for (const int n : {INT_MAX, 1 << 30}) {
    float zmat[4] = {7.f, 7.f, 7.f, 7.f}, wmat[4] = {};
    int imat[4] = {};
    const Outcome r = bounded_run("getmat" + std::to_string(k++), [&] {
      graf(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f);
      getmat(x, y, z, 1, zmat, n, n, 0.f, imat, wmat);
      endgrf();
    });
    ASSERT_TRUE(r.finished) << n;
    EXPECT_NE(r.printed.find(" <<<< Warning  53: Not enough memory in getmat!\n"), std::string::npos)
        << r.printed;
  }
}

// ---- 6. Degenerate transformations and the dash walk.

TEST_F(HugeArguments, TransformationsRefuseSingularAndNonFiniteMatrices) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char *name;
    std::function<void()> call;
    const char *warning;  // nullptr: accepted
  } cases[] = {
      {"trfscl(0, 0)", [] { trfscl(0.f, 0.f); }, " <<<< Warning  38: Singular matrix in trfscl!\n"},
      {"trfscl(1, 0)", [] { trfscl(1.f, 0.f); }, " <<<< Warning  38: Singular matrix in trfscl!\n"},
      {"trfscl(1e-20, 1)", [] { trfscl(1e-20f, 1.f); }, " <<<< Warning  38: Singular matrix in trfscl!\n"},
      {"trfscl(NaN, 1)", [=] { trfscl(nan, 1.f); }, " <<<< Warning   2: Incorrect parameter in trfscl!\n"},
      {"trfscl(1, inf)", [=] { trfscl(1.f, inf); }, " <<<< Warning   2: Incorrect parameter in trfscl!\n"},
      {"trfscl overflowing", [] { trfscl(1e30f, 1e30f); trfscl(1e30f, 1e30f); },
       " <<<< Warning  38: Singular matrix in trfscl!\n"},
      {"trfrot(NaN)", [=] { trfrot(nan, 0, 0); }, " <<<< Warning   2: Incorrect parameter in trfrot!\n"},
      {"trfscl(-2, 0.5)", [] { trfscl(-2.f, 0.5f); }, nullptr},
      {"trfrot(30)", [] { trfrot(30.f, 100, 100); }, nullptr},
  };
  for (const Case &c : cases) {
    const auto r = run_in_child([&] {
      velini();
      c.call();
      // The matrix in force is still usable: finite and regular.
      const VelScales &t = g_scales;
      const double det = static_cast<double>(t.trf_a11) * t.trf_a22 - static_cast<double>(t.trf_a12) * t.trf_a21;
      if (g_ivray.trf2d_init == 1 && !(std::isfinite(det) && std::fabs(det) > 1e-12)) std::printf("[singular]\n");
      velfin();
    });
    EXPECT_EQ(r.output.find("[singular]"), std::string::npos) << c.name;
    if (c.warning) {
      EXPECT_NE(r.output.find(c.warning), std::string::npos) << c.name << ":\n" << r.output;
    } else {
      EXPECT_EQ(r.output.find("<<<< Warning"), std::string::npos) << c.name << ":\n" << r.output;
    }
  }
}

// A dotted line of 10^4 segments between far corners, after a
// transformation that shrinks the page: the walk is limited to what can be
// seen, so the run ends quickly.
TEST_F(HugeArguments, DashWalkStaysBoundedAfterDegenerateTransformations) {
  struct Case {
    const char *name;
    float xs, ys;
  } cases[] = {{"singular", 0.f, 0.f}, {"tiny", 1e-5f, 1e-5f}, {"flat", 1e-7f, 1e3f}};
  int k = 0;
  for (const Case &c : cases) {
    const Outcome r = bounded_run("walk" + std::to_string(k++), [&] {
      dot();
      trfscl(c.xs, c.ys);
      strtpt(0.f, 0.f);
      for (int i = 0; i < 10000; ++i) {
        const float far = i % 2 == 0 ? 1e6f : -1e6f;
        connpt(far, i % 4 < 2 ? far : -far);
      }
    });
    EXPECT_TRUE(r.finished) << c.name << ": the dotted line did not end";
  }
}

// ---- 7. Shaded contour cells reaching far beyond the page.

// Cells that span more than two bands are filled as sub-cells of about 5
// plot units, at most 10000 by 10000 of them; of a cell reaching a
// thousand times past the page only the few hundred that reach the page
// are filled, so eighty such cells end quickly, on linear axes as on
// logarithmic ones (there from 10^-30 to 10^30).
TEST_F(HugeArguments, ShadedContourCellsFarBeyondThePage) {
  for (const bool log : {false, true}) {
    SCOPED_TRACE(log ? "logarithmic" : "linear");
    const Outcome run = bounded_run(log ? "conshd_cells_log" : "conshd_cells", [log] {
      const float far = 1.0e30f, near = log ? 1.0e-30f : -1.0e30f;
      const float x[2] = {near, far};
      float y[81], z[2 * 81];
      for (int j = 0; j < 81; ++j) {
        y[j] = j % 2 ? far : near;
        z[j] = j % 2 ? 10.f : -10.f;
        z[81 + j] = j % 2 ? -10.f : 10.f;
      }
      const float levels[3] = {-5.f, 0.f, 5.f};
      if (log) axsscl("LOG", "XY");
      graf(0.f, log ? 2.f : 10.f, 0.f, log ? 1.f : 2.f, 0.f, log ? 2.f : 10.f, 0.f, log ? 1.f : 2.f);
      conshd(x, 2, y, 81, z, levels, 3);
      endgrf();
    });
    ASSERT_TRUE(run.finished) << "conshd did not end";
    EXPECT_EQ(run.printed.find("<<<< Warning"), std::string::npos) << run.printed;
    EXPECT_GT(run.metafile.size(), log ? 5000u : 10000u);  // the page is filled
  }
}

}  // namespace
