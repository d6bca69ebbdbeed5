// Defaults and reset: the keys of reset read back through the records,
// unknown keys, the keys whose defaults differ from a whole reset, the
// warning stream, and that a single key and a whole reset agree.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/records.h"
#include "options/resall.h"
#include "options/reset.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::StdoutCapture;
using veltest::VelkorTest;

namespace {

class Reset : public VelkorTest {};

// The nine records as bytes.
std::vector<unsigned char> records() {
  std::vector<unsigned char> bytes;
  auto add = [&](const void *p, size_t n) {
    const auto *b = static_cast<const unsigned char *>(p);
    bytes.insert(bytes.end(), b, b + n);
  };
  add(&g_ivray, sizeof g_ivray);
  add(&g_xvray, sizeof g_xvray);
  add(&g_control, sizeof g_control);
  add(&g_fonts, sizeof g_fonts);
  add(&g_cycles, sizeof g_cycles);
  add(&g_labels, sizeof g_labels);
  add(&g_legend, sizeof g_legend);
  add(&g_scales, sizeof g_scales);
  add(&g_titles, sizeof g_titles);
  return bytes;
}

// Puts bytes taken by records() back.
void set_records(const std::vector<unsigned char> &bytes) {
  size_t at = 0;
  auto put = [&](void *p, size_t n) {
    std::memcpy(p, bytes.data() + at, n);
    at += n;
  };
  put(&g_ivray, sizeof g_ivray);
  put(&g_xvray, sizeof g_xvray);
  put(&g_control, sizeof g_control);
  put(&g_fonts, sizeof g_fonts);
  put(&g_cycles, sizeof g_cycles);
  put(&g_labels, sizeof g_labels);
  put(&g_legend, sizeof g_legend);
  put(&g_scales, sizeof g_scales);
  put(&g_titles, sizeof g_titles);
}

// The first byte offset at which two record snapshots differ, for messages.
size_t first_difference(const std::vector<unsigned char> &a, const std::vector<unsigned char> &b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return i;
  return a.size();
}

std::string warning(int n, const char *text, const char *extra) {
  char line[160];
  std::snprintf(line, sizeof line, " <<<< Warning %3d: %s in reset!   (%s)\n", n, text, extra);
  return line;
}

// Every key but those with a default of their own (SETB, SETE, COLO, SETC,
// COLR) and ALL itself.
constexpr char kSameDefaultKeys[] =
    "ANGL AUTR AX3L AXCL AXEN AXIS AXSL AXSP BARD BARG BARP BART BARW BASA CENT CHAA CHAB CHAS CHAW "
    "CHNC CHNP CIRC CLPB CLPM CLPW CLRC COLZ CONG CONM DIGI EUSH EXPZ FILB FILC FIXS FLAB FRAM FRME "
    "GAPC GRAC HEIG HNAM HTIT IANG INTA LABC LABD LABE LABJ LABP LABT LEGC LFTT LINC LINS LOGT MAPM "
    "MAPP MAPR MAPS MDFM MIXA MIXL ZOLA ZOLC ZOLS MYLA NAMD NAME NEGL NEWM NOAR NOBA NOBG NOCH NOCL "
    "NOFI NOGR NOHI NOLI NUMF NUMO ORIG PATC PIEE PIEL PIEV POLC PROJ RGTL RVYN SCAL SETG SETM SETR "
    "SETS SHDC SHDP SHIE SHLS SMXA SPLM SURC SURS SURV SYMR THKC TICK TICL TICP TIMO TITL UNIT VIEW "
    "VKXB VKYB VKYT WIDB WIND WINM WINS ZSCA";

struct KeyCase {
  const char *key;
  std::function<void()> change;    // moves the key's fields off their defaults
  std::function<bool()> restored;  // the fields are back
};

// Each key restores the fields of its routine, on all three axes where the
// routine takes an axis selector, and nothing else.
TEST_F(Reset, KeysRestoreTheirFields) {
  StdoutCapture out;
  velini();
  const KeyCase cases[] = {
      {"ticks", [] { g_ivray.ticks_x = 5; g_ivray.ticks_y = 6; g_ivray.ticks_z = 7; },
       [] { return g_ivray.ticks_x == 2 && g_ivray.ticks_y == 2 && g_ivray.ticks_z == 2; }},
      {"AXSL", [] { g_ivray.axis_len_x = 100; g_ivray.axis_len_y = 100; g_ivray.axis_len_z = 100; },
       [] { return g_ivray.axis_len_x == 1980 && g_ivray.axis_len_y == 1400 && g_ivray.axis_len_z == 100; }},
      {"ax3len", [] { g_ivray.axis_len_x = 100; g_ivray.axis_len_z = 100; },
       [] { return g_ivray.axis_len_x == 1980 && g_ivray.axis_len_z == 1400; }},
      {"AXSP", [] { g_ivray.axis_pos_x = 7; g_ivray.axis_pos_y = 8; g_ivray.axis_pos_mode = 1; },
       [] { return g_ivray.axis_pos_x == 494 && g_ivray.axis_pos_y == 1799 && g_ivray.axis_pos_mode == 0; }},
      {"INTAX", [] { g_ivray.digits_z = -1; g_ivray.bar_digits = 4; },
       [] { return g_ivray.digits_z == 1 && g_ivray.bar_digits == 4; }},
      {"digits", [] { g_ivray.digits_y = -1; g_ivray.bar_digits = 4; g_ivray.con_digits = 5; g_ivray.pct_digits = 6; g_ivray.data_digits = 7; },
       [] { return g_ivray.digits_y == 1 && g_ivray.bar_digits == 1 && g_ivray.con_digits == 1 && g_ivray.pct_digits == 1 && g_ivray.data_digits == 1; }},
      {"LABELS", [] { g_ivray.label_type_x = 3; g_ivray.log_label_x = 1; g_ivray.exp_label_z = 1; g_ivray.label_mode_y = 2; g_ivray.bar_labels = 3; g_ivray.pie_lab_mode = 0; g_ivray.con_lab_mode = 1; g_ivray.con_lab_cont = 1; },
       [] { return g_ivray.label_type_x == 1 && g_ivray.log_label_x == 2 && g_ivray.exp_label_z == 0 && g_ivray.label_mode_y == 0 && g_ivray.bar_labels == 0 && g_ivray.pie_lab_mode == 1 && g_ivray.con_lab_mode == 0 && g_ivray.con_lab_cont == 0; }},
      {"BARD", [] { g_ivray.bar_labels = 3; g_ivray.pie_lab_mode = 0; },
       [] { return g_ivray.bar_labels == 0 && g_ivray.pie_lab_mode == 0; }},
      {"labdis", [] { g_ivray.label_dist_x = 1; g_xvray.clab_dist = 3.0f; },
       [] { return g_ivray.label_dist_x == 24 && g_xvray.clab_dist == 500.0f; }},
      {"LABP", [] { g_ivray.label_pos_z = 2; g_ivray.bar_lab_pos = 23; g_ivray.pie_lab_pos = 1; },
       [] { return g_ivray.label_pos_z == 0 && g_ivray.bar_lab_pos == 0 && g_ivray.pie_lab_pos == 0; }},
      {"LABT", [] { g_ivray.label_orient_y = 1; g_ivray.pie_lab_just = 4; },
       [] { return g_ivray.label_orient_y == 0 && g_ivray.pie_lab_just == 0; }},
      {"LABC", [] { g_ivray.bar_lab_color = 3; g_ivray.pie_lab_color = 4; g_ivray.con_lab_color = 5; },
       [] { return g_ivray.bar_lab_color == -1 && g_ivray.pie_lab_color == -1 && g_ivray.con_lab_color == -1; }},
      {"AXCLRS", [] { g_control.axclr_y[2] = 7; },
       [] { return g_control.axclr_y[2] == -1 && g_control.axclr_x[0] == -1 && g_control.axclr_z[3] == -1; }},
      {"SETGRF", [] { g_control.grf_side_bot = 0; g_control.grf_side_right = 4; },
       [] { return g_control.grf_side_bot == 4 && g_control.grf_side_left == 4 && g_control.grf_side_top == 2 && g_control.grf_side_right == 2; }},
      {"CLPB", [] { g_ivray.clip_mode = 1; g_ivray.clip_x1 = 10; g_ivray.clip_y2 = 20; g_ivray.clip_circle = 1; },
       [] { return g_ivray.clip_mode == 0 && g_ivray.clip_x1 == 0 && g_ivray.clip_y2 == 2099 && g_ivray.clip_x2 == 2969 && g_ivray.clip_circle == 0; }},
      {"clpwin", [] { g_ivray.clip_mode = 1; g_ivray.clip_x2 = 10; },
       [] { return g_ivray.clip_mode == 0 && g_ivray.clip_x2 == 2969; }},
      {"NOCLIP", [] { g_ivray.map_clip_mode = 1; }, [] { return g_ivray.map_clip_mode == 0; }},
      {"clpmod", [] { g_ivray.map_clip_mode = 3; }, [] { return g_ivray.map_clip_mode == 0; }},
      {"LINCYC", [] { g_cycles.line_type_cycle[29] = 0; g_cycles.line_type_cycle[0] = 7; },
       [] { return g_cycles.line_type_cycle[29] == 5 && g_cycles.line_type_cycle[0] == 0 && g_cycles.line_type_cycle[7] == 7; }},
      {"PATCYC", [] { g_cycles.pattern_cycle[17] = 3; g_cycles.pattern_cycle[18] = 3; },
       [] { return g_cycles.pattern_cycle[17] == 17 && g_cycles.pattern_cycle[18] == 0 && g_cycles.pattern_cycle[29] == 11; }},
      {"CLRCYC", [] { for (int i = 0; i < 9; ++i) g_cycles.named_colors[i] = 100 + i; g_cycles.color_cycle[8] = 3; },
       [] { return g_cycles.color_cycle[8] == 100 && g_cycles.color_cycle[7] == 107 && g_cycles.color_cycle[29] == 105; }},
      {"SETBAS", [] { g_xvray.exp_shift = 0.1f; }, [] { return g_xvray.exp_shift == 0.8f; }},
      {"SETEXP", [] { g_xvray.exp_size = 0.1f; }, [] { return g_xvray.exp_size == 1.0f; }},
      {"NEWMIX", [] { g_control.mix_exp = '^'; g_control.mix_ind = '_'; g_control.mix_res = '%'; g_control.mix_leg = '#'; },
       [] { return g_control.mix_exp == '[' && g_control.mix_ind == ']' && g_control.mix_res == '$' && g_control.mix_leg == '/'; }},
      {"SETMIX", [] { g_control.mix_leg = '#'; }, [] { return g_control.mix_leg == '/'; }},
      {"MYLAB", [] { std::strcpy(g_labels.mylab_y[4], "five"); g_ivray.mylab_count_y = 5; },
       [] { return g_labels.mylab_y[4][0] == '\0' && g_ivray.mylab_count_y == 0; }},
      {"NAME", [] { std::strcpy(g_titles.axname_z, "depth"); }, [] { return g_titles.axname_z[0] == '\0'; }},
      {"TITLIN", [] { std::strcpy(g_titles.title_line[3], "four"); }, [] { return g_titles.title_line[3][0] == '\0'; }},
      {"PIELAB", [] { std::strcpy(g_labels.pie_lab_left, "<"); std::strcpy(g_labels.pie_lab_right, ">"); },
       [] { return g_labels.pie_lab_left[0] == '\0' && g_labels.pie_lab_right[0] == '\0'; }},
      {"NUMODE", [] { std::strcpy(g_control.num_mode, ",.+1"); }, [] { return std::strcmp(g_control.num_mode, ".000") == 0; }},
      {"SHIELD", [] { g_ivray.shield_count = 3; g_ivray.shield_index = 18; g_control.shld_auto[4] = 1; },
       [] { return g_ivray.shield_count == 0 && g_ivray.shield_index == 0 && g_control.shld_auto[4] == 0; }},
      {"SHDPAT", [] { g_cycles.cur_pattern = 5; g_ivray.pat_type = 1; g_ivray.pat_angle = 45; },
       [] { return g_cycles.cur_pattern == 0 && g_ivray.pat_type == 0 && g_ivray.pat_angle == 0; }},
      {"HEIGHT", [] { g_ivray.text_height = 50; }, [] { return g_ivray.text_height == 36; }},
      {"ANGLE", [] { g_ivray.text_angle = 90; g_xvray.txt_sin = 1.0f; g_xvray.txt_cos = 0.0f; },
       [] { return g_ivray.text_angle == 0 && g_xvray.txt_sin == 0.0f && g_xvray.txt_cos == 1.0f; }},
      {"SETRES", [] { g_ivray.point_size_x = 4; g_ivray.auto_res = 1; },
       [] { return g_ivray.point_size_x == 1 && g_ivray.auto_res == 0; }},
      {"WINDOW", [] { g_ivray.win_mode = 1; }, [] { return g_ivray.win_mode == 0; }},
      {"WINSIZ", [] { g_ivray.win_mode = 2; }, [] { return g_ivray.win_mode == 0; }},
      {"WINMOD", [] { g_ivray.win_keep = 2; }, [] { return g_ivray.win_keep == 0; }},
      {"ZOLCOR", [] { g_ivray.logo_auto_pos = 0; }, [] { return g_ivray.logo_auto_pos == 1; }},
      {"CONMOD", [] { g_xvray.clab_space = 2.0f; g_xvray.clab_curv = 3.0f; },
       [] { return g_xvray.clab_space == 0.5f && g_xvray.clab_curv == 1.5f; }},
      {"circsp", [] { g_xvray.circ_step = 1.0f; }, [] { return g_xvray.circ_step == 10.0f; }},
      {"FRAME", [] { g_ivray.frame_thick = 0; g_ivray.msg_frame = 3; },
       [] { return g_ivray.frame_thick == 1 && g_ivray.msg_frame == 3; }},
      {"SMXALF", [] { g_ivray.smxalf_on = 1; g_fonts.mix_alph[5] = 7; },
       [] { return g_ivray.smxalf_on == 0 && g_fonts.mix_alph[5] == 0; }},
      {"MAPSPH", [] { g_xvray.map_sph_rad = 0.5f; }, [] { return g_xvray.map_sph_rad == 1.5707964f; }},
      {"PIEVEC", [] { g_ivray.pie_vec_len = 5; g_ivray.pie_vec_mode = 2; },
       [] { return g_ivray.pie_vec_len == 2301 && g_ivray.pie_vec_mode == 0; }},
  };
  std::vector<std::string> failed;
  for (const KeyCase &c : cases) {
    c.change();
    reset(c.key);
    if (!c.restored()) failed.push_back(c.key);
  }
  const int warnings = g_ivray.warn_count;
  velfin();
  out.stop();
  EXPECT_EQ(failed, std::vector<std::string>());
  EXPECT_EQ(warnings, 0);
}

struct WrongKey {
  const char *key;
  const char *shown;
};

// A key whose first four characters, upper-cased, are not one of the 128
// gives warning 2 with those characters and restores nothing.
TEST_F(Reset, UnknownKeys) {
  const WrongKey cases[] = {{"alles", "ALLE"}, {"xyz", "XYZ"}, {"", ""}, {"ti", "TI"}, {" ALL", " ALL"}};
  StdoutCapture out;
  velini();
  g_ivray.ticks_x = 9;
  out.stop();
  for (const WrongKey &c : cases) {
    StdoutCapture capture;
    reset(c.key);
    EXPECT_EQ(capture.stop(), warning(2, "Incorrect parameter", c.shown)) << c.key;
  }
  StdoutCapture none;
  reset(nullptr);
  EXPECT_EQ(none.stop(), " <<<< Warning   2: Incorrect parameter in reset!\n");
  EXPECT_EQ(g_ivray.ticks_x, 9);
  StdoutCapture end;
  velfin();
  end.stop();
}

// "all" is the key ALL, also with Fortran's trailing blanks.
TEST_F(Reset, AllRestoresEverything) {
  StdoutCapture out;
  velini();
  const std::vector<unsigned char> fresh = records();
  const int fill = g_ivray.outbuf_fill;
  std::vector<std::string> differing;
  for (const char *key : {"all", "ALL     "}) {
    g_ivray.ticks_y = 7;
    g_xvray.exp_shift = 0.9f;
    g_cycles.pattern_cycle[3] = 0;
    g_ivray.dash_count = 2;
    g_control.mylin_seg[0] = 4;
    g_ivray.font_set = 3;
    reset(key);
    g_ivray.outbuf_fill = fill;  // the default colour went to the file again
    if (records() != fresh) differing.push_back(key + std::string(" at byte ") + std::to_string(first_difference(records(), fresh)));
  }
  velfin();
  out.stop();
  EXPECT_EQ(differing, std::vector<std::string>());
}

// Right after velini every key but those with a default of their own
// (SETB, SETE, COLO, SETC, COLR) and ALL itself finds its fields in place:
// a single key and a whole reset store the same defaults.
TEST_F(Reset, SingleKeysAgreeWithResall) {
  StdoutCapture out;
  velini();
  const std::vector<unsigned char> fresh = records();
  std::istringstream list(kSameDefaultKeys);
  std::vector<std::string> differing, unknown;
  int count = 0;
  for (std::string key; list >> key; ++count) {
    if (!qqrkey(key.c_str())) unknown.push_back(key);
    reset(key.c_str());
    if (records() != fresh) differing.push_back(key + " at byte " + std::to_string(first_difference(records(), fresh)));
    set_records(fresh);
  }
  for (const char *key : {"SETB", "SETE", "COLO", "SETC", "COLR", "ALL "})
    if (!qqrkey(key)) unknown.push_back(key);
  velfin();
  out.stop();
  EXPECT_EQ(count, 128 - 6);
  EXPECT_EQ(differing, std::vector<std::string>());
  EXPECT_EQ(unknown, std::vector<std::string>());
}

// Record bytes in which every position holds a different-looking value.
void poison(unsigned seed) {
  std::vector<unsigned char> bytes = records();
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>((i * 131u + seed) >> 1);
  set_records(bytes);
}

// The other direction: every byte that some key restores is restored by a
// whole reset too, except the window geometry of WIND and WINS, a level-0
// setting that only its keys touch. The bytes a key writes are found by
// running its restore function on scrambled records; resall must then bring
// all of them back.
TEST_F(Reset, ResallCoversEveryKey) {
  StdoutCapture out;
  velini();
  const std::vector<unsigned char> fresh = records();
  const VelIvray run = g_ivray;
  const VelControl streams = g_control;
  // What the restore functions may read besides options: the run, the pen
  // buffer (empty), the warning stream.
  auto keep_run = [&] {
    g_ivray.level = run.level;
    g_ivray.poly_count = 0;
    g_control.msg_file = streams.msg_file;
    g_control.err_file = streams.err_file;
    g_control.meta_file = streams.meta_file;
  };
  std::vector<bool> written(fresh.size(), false);
  std::istringstream list(kSameDefaultKeys);
  for (std::string key; list >> key;) {
    if (key == "WIND" || key == "WINS") continue;
    for (unsigned seed : {7u, 200u}) {
      poison(seed);
      keep_run();
      const std::vector<unsigned char> before = records();
      qqrkey(key.c_str())();
      const std::vector<unsigned char> after = records();
      for (size_t i = 0; i < after.size(); ++i) written[i] = written[i] || after[i] != before[i];
    }
  }
  // Scramble exactly those bytes and reset everything.
  poison(99u);
  std::vector<unsigned char> scrambled = records();
  for (size_t i = 0; i < scrambled.size(); ++i)
    if (!written[i]) scrambled[i] = fresh[i];
  set_records(scrambled);
  keep_run();
  const int fill = g_ivray.outbuf_fill;
  resall();
  g_ivray.outbuf_fill = fill;
  const std::vector<unsigned char> again = records();
  set_records(fresh);
  velfin();
  out.stop();
  EXPECT_GT(std::count(written.begin(), written.end(), true), 300);
  EXPECT_EQ(first_difference(again, fresh), fresh.size());
}

// velini leaves the exponent shift 0.6 and size 0.8; the single keys of
// setbas and setexp restore 0.8 and 1.0.
TEST_F(Reset, ExponentKeysHaveTheirOwnDefaults) {
  StdoutCapture out;
  velini();
  EXPECT_EQ(g_xvray.exp_shift, 0.6f);
  EXPECT_EQ(g_xvray.exp_size, 0.8f);
  reset("SETB");
  reset("SETE");
  EXPECT_EQ(g_xvray.exp_shift, 0.8f);
  EXPECT_EQ(g_xvray.exp_size, 1.0f);
  reset("ALL");
  EXPECT_EQ(g_xvray.exp_shift, 0.6f);
  EXPECT_EQ(g_xvray.exp_size, 0.8f);
  velfin();
  out.stop();
}

// COLO and SETC select colour color_max, or 1 under the small table; COLR
// makes the colour range the whole table, unlike setvlt.
TEST_F(Reset, ColourKeysByTable) {
  StdoutCapture out;
  velini();
  setclr(3);
  reset("COLOR");
  const int rainbow = g_ivray.cur_color;
  setvlt("SMAL");
  setclr(3);
  reset("setclr");
  const int small = g_ivray.cur_color;
  const int lo = g_ivray.cbar_color_lo, hi = g_ivray.cbar_color_hi;
  reset("COLRAN");
  velfin();
  out.stop();
  EXPECT_EQ(rainbow, 255);
  EXPECT_EQ(small, 1);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 8);
  EXPECT_EQ(g_ivray.cbar_color_lo, 0);
  EXPECT_EQ(g_ivray.cbar_color_hi, 9);
}

// UNIT switches messages on again on the run's warning stream after unit
// switched them off; at level 0 that stream is standard output.
TEST_F(Reset, UnitRestoresTheWarningStream) {
  StdoutCapture out;
  velini();
  unit(nullptr);
  EXPECT_EQ(g_ivray.msg_unit, 0);
  reset("UNIT");
  EXPECT_EQ(g_ivray.msg_unit, 6);
  EXPECT_EQ(g_control.msg_file, stdout);
  velfin();
  out.stop();
}

// With a warning file, UNIT points at it while the run lasts; after velfin
// has closed it, reset("UNIT") and reset("ALL") at level 0 give warning 3
// on standard output and leave messages on standard output.
TEST_F(Reset, UnitAtLevelZeroNeverUsesAClosedStream) {
  StdoutCapture out;
  errdev("FILE");
  velini();
  FILE *file = g_control.err_file;
  ASSERT_NE(file, stdout);
  unit(stdout);
  reset("UNIT");
  EXPECT_EQ(g_control.msg_file, file);
  EXPECT_EQ(g_ivray.msg_unit, 17);
  velfin();
  const std::string before = out.stop();
  for (const char *key : {"UNIT", "ALL"}) {
    StdoutCapture capture;
    unit(stdout);
    reset(key);
    EXPECT_EQ(g_control.msg_file, stdout) << key;
    EXPECT_EQ(g_ivray.msg_unit, 6) << key;
    const std::string printed = capture.stop();
    EXPECT_EQ(printed, " <<<< Warning   3: Incorrect level in unit!   (   0)\n"
                       " <<<< Warning   3: Incorrect level in reset!   (   0)\n")
        << key;
  }
}

// At level 0 reset gives one warning 3 and restores all the same; a whole
// reset calls no routine that would warn again.
TEST_F(Reset, LevelZeroRestoresAllTheSame) {
  StdoutCapture out;
  g_ivray.ticks_x = 9;
  reset("TICK");
  EXPECT_EQ(g_ivray.ticks_x, 2);
  g_ivray.ticks_x = 9;
  g_ivray.cur_color = 3;
  reset("ALL");
  EXPECT_EQ(g_ivray.ticks_x, 2);
  g_ivray.cur_color = 3;
  reset("COLO");
  const std::string printed = out.stop();
  const std::string line = " <<<< Warning   3: Incorrect level in reset!   (   0)\n";
  EXPECT_EQ(printed, line + line + line);
  EXPECT_EQ(g_ivray.warn_count, 3);
  EXPECT_EQ(g_ivray.ticks_x, 2);
}

// resatt restarts the attribute cycles: first entry, legend entry pending,
// symbol 0.
TEST_F(Reset, ResattRestartsTheCycles) {
  StdoutCapture out;
  velini();
  g_ivray.attr_cycle_idx = 7;
  g_ivray.curves_same_attr = 3;
  g_ivray.leg_pending = 0;
  g_ivray.symbol_no = 12;
  resatt();
  EXPECT_EQ(g_ivray.attr_cycle_idx, 1);
  EXPECT_EQ(g_ivray.curves_same_attr, 1);
  EXPECT_EQ(g_ivray.leg_pending, 1);
  EXPECT_EQ(g_ivray.symbol_no, 0);
  velfin();
  out.stop();
}

// A sample of the defaults of a fresh run, one from each option family.
TEST_F(Reset, DefaultsOfARun) {
  StdoutCapture out;
  velini();
  out.stop();
  EXPECT_EQ(g_xvray.pi, 3.14159274f);
  EXPECT_EQ(g_ivray.dash_count, 1);
  EXPECT_EQ(g_control.mylin_seg[0], 1);
  EXPECT_EQ(g_xvray.dash_rest, 1.0f);
  EXPECT_EQ(g_ivray.line_width, 1);
  EXPECT_EQ(g_ivray.line_cap, 2);
  EXPECT_EQ(g_ivray.line_join, 2);
  EXPECT_EQ(g_xvray.miter_limit, 2.0f);
  EXPECT_EQ(g_ivray.spline_order, 3);
  EXPECT_EQ(g_ivray.pie_chg_attr, 2);
  EXPECT_EQ(g_xvray.bar_width, 0.75f);
  EXPECT_EQ(g_xvray.italic_cot, 3.732f);
  EXPECT_EQ(g_xvray.view_half_ang, 0.24497869f);
  EXPECT_EQ(g_xvray.vclip_back, -1.0f);
  EXPECT_EQ(g_ivray.map_conn_mode, 1);
  EXPECT_EQ(g_ivray.logo_size, 300);
  EXPECT_EQ(g_ivray.label_3d, 1);
  EXPECT_EQ(g_ivray.symbol_size, 36);
  EXPECT_EQ(g_ivray.text_height, 36);
  EXPECT_EQ(g_ivray.font_set, 1);
  EXPECT_EQ(g_ivray.curve_count, 1);
  EXPECT_EQ(g_ivray.cbar_width, 85);
  EXPECT_EQ(g_control.grf_side_bot, 4);
  EXPECT_EQ(g_control.grf_side_right, 2);
  EXPECT_STREQ(g_control.num_mode, ".000");
  EXPECT_EQ(g_cycles.line_type_cycle[8], 0);
  EXPECT_EQ(g_cycles.pattern_cycle[0], 0);
  EXPECT_EQ(g_ivray.msg_unit, 6);
  StdoutCapture end;
  velfin();
  end.stop();
}

// Run A changes many options and draws; it must leave nothing behind.
void run_a() {
  velini();
  setvlt("SMAL");
  setclr(3);
  const int v[3] = {7, 3, 2};
  myline(v, 3);
  linwid(12);
  lncap("ROUN");
  lnjoin("SHAR");
  lnmlt(5.0f);
  winmod("NONE");
  unit(nullptr);
  // Options whose routines come later, set in their fields.
  g_ivray.origin_x = 150;
  g_ivray.origin_y = -40;
  g_ivray.clip_mode = 1;
  g_ivray.clip_x1 = 300;
  g_ivray.clip_y1 = 200;
  g_ivray.clip_x2 = 900;
  g_ivray.clip_y2 = 700;
  g_xvray.thk_offset = 4.0f;
  g_ivray.trf2d_init = 1;
  g_scales.trf_a11 = 0.5f;
  g_scales.trf_a12 = 0.1f;
  g_scales.trf_a13 = 30.0f;
  g_scales.trf_a21 = -0.1f;
  g_scales.trf_a22 = 0.7f;
  g_scales.trf_a23 = 10.0f;
  g_ivray.ticks_x = 7;
  g_ivray.text_height = 80;
  g_xvray.exp_shift = 0.2f;
  g_cycles.line_type_cycle[0] = 6;
  g_ivray.shield_count = 0;
  line(10, 10, 2000, 1500);
  connpt(100.0f, 1900.0f);
  strtpt(500.0f, 500.0f);
  connpt(517.0f, 500.0f);  // leaves the walk in the middle of an element
  velfin();
}

// Run B draws a fixed picture in the defaults: solid and dashed lines,
// colours, a line through the page border.
void run_b() {
  velini();
  line(100, 100, 2800, 1900);
  strtpt(200.0f, 1800.0f);
  connpt(600.0f, 300.0f);
  connpt(1400.0f, 1200.0f);
  setclr(40);
  line(-500, 1000, 3500, 1000);
  chndsh();
  line(100, 1500, 2500, 1500);
  linwid(5);
  line(100, 1700, 2500, 1800);
  velfin();
}

std::string masked(std::string text) {
  const size_t at = text.find("%%CreationDate:");
  if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
  return text;
}

struct TwoRunCase {
  const char *device;
  const char *file;     // B's output in a fresh process
  const char *second;   // B's output after run A (a new version)
};

// B after A in one process writes the same file as B in a fresh process,
// but for the date.
TEST_F(Reset, SecondRunEqualsAFreshRun) {
  const TwoRunCase cases[] = {{"GKSK", "velkor.met", "velkor_1.met"}, {"PSCL", "velkor.psc", "velkor_1.psc"},
                              {"POST", "velkor.psc", "velkor_1.psc"}};
  for (const TwoRunCase &c : cases) {
    const std::string both = std::string("both_") + c.device, fresh = std::string("fresh_") + c.device;
    ASSERT_EQ(mkdir(both.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(fresh.c_str(), 0755), 0);
    const auto a_then_b = veltest::run_in_child([&] {
      if (chdir(both.c_str()) != 0) return;
      metafl(c.device);
      run_a();
      run_b();
    });
    const auto b_alone = veltest::run_in_child([&] {
      if (chdir(fresh.c_str()) != 0) return;
      metafl(c.device);
      run_b();
    });
    ASSERT_EQ(a_then_b.exit_status, 0);
    ASSERT_EQ(b_alone.exit_status, 0);
    const std::string expected = veltest::read_file(fresh + "/" + c.file);
    const std::string first = veltest::read_file(both + "/" + c.file);
    ASSERT_GT(expected.size(), 200u) << c.device;
    EXPECT_NE(masked(first), masked(expected)) << c.device << ": run A should draw differently";
    EXPECT_EQ(masked(veltest::read_file(both + "/" + c.second)), masked(expected)) << c.device;
  }
}

}  // namespace
