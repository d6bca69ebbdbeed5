// Options of titles, text geometry, alphabets, control characters and
// symbols: stored values, range checks and the warning texts.
#include <cmath>
#include <functional>
#include <string>

#include "core/records.h"
#include "support/fixture.h"
#include "velkor.h"

using veltest::OpenedTest;
using veltest::StdoutCapture;

namespace {

class TextOptions : public OpenedTest {};

struct OptionCase {
  const char *what;
  std::function<void()> call;
  std::function<double()> field;
  double want;          // the field afterwards
  const char *warning;  // what is printed
};

std::string w2(const char *routine, const char *value) {
  std::string s = std::string(" <<<< Warning   2: Incorrect parameter in ") + routine + "!";
  if (value) s += std::string("   (") + value + ")";
  return s + "\n";
}

TEST_F(TextOptions, StoreAndCheck) {
  // Each getter captures the global field by reference and reads it only when called, so a row
  // sees the value left after its own call, not the value when the table was built.
  auto ival = [](const int &f) { return [&f] { return static_cast<double>(f); }; };
  auto fval = [](const float &f) { return [&f] { return static_cast<double>(f); }; };
  const float nan = std::nanf("");
  // The 60-degree slant is the tangent rounded through float, because char_slant is a float;
  // EXPECT_DOUBLE_EQ then compares it exactly with the stored value.
  const double slant60 = static_cast<float>(std::tan(60.0 * 3.14159265358979323846 / 180.0));
  // The warning texts live in named strings so their c_str() pointers stay valid while the table
  // is used. The chaang and chawth warnings carry no value in brackets, unlike htitle or iangle.
  const std::string titjus_bad = w2("titjus", "MIDD"), htitle0 = w2("htitle", "   0"),
                    chaang_bad = w2("chaang", nullptr), chaang_nan = chaang_bad,
                    chawth_2 = w2("chawth", nullptr), chawth_0 = chawth_2,
                    fixspc_0 = w2("fixspc", nullptr), iangle_46 = w2("iangle", "  46"),
                    basalf_bad = w2("basalf", "HEBR"), hsymbl_big = w2("hsymbl", "10001"),
                    txtjus_bad = w2("txtjus", "JUST"), titpos_bad = w2("titpos", "SIDE");
  // Rows run in order and share state, so a refused call is shown by the value an earlier row
  // stored. For example, "htitle 0" still reads 10000, and "chawth 2" and "chawth 0" both keep
  // 1.99. Keywords match in any case ("right", "CENT"). "basalf GREEK" sets both cur_alpha and
  // base_alpha, which the next row reads. iangle 45 stores a cotangent of 1.0.
  const OptionCase cases[] = {
      {"titjus RIGHT", [] { titjus("right"); }, ival(g_ivray.title_just), 2, ""},
      {"titjus bad", [] { titjus("MIDD"); }, ival(g_ivray.title_just), 2, titjus_bad.c_str()},
      {"lfttit", [] { lfttit(); }, ival(g_ivray.title_just), 1, ""},
      {"titpos BELOW", [] { titpos("BELOW"); }, ival(g_ivray.title_pos), 1, ""},
      {"titpos bad", [] { titpos("SIDE"); }, ival(g_ivray.title_pos), 1, titpos_bad.c_str()},
      {"htitle 10000", [] { htitle(10000); }, ival(g_ivray.title_height), 10000, ""},
      {"htitle 0", [] { htitle(0); }, ival(g_ivray.title_height), 10000, htitle0.c_str()},
      {"vkytit -40", [] { vkytit(-40); }, ival(g_ivray.title_shift), -40, ""},
      {"linesp 2.5", [] { linesp(2.5f); }, fval(g_xvray.line_space), 2.5, ""},
      {"txtjus CENT", [] { txtjus("CENT"); }, ival(g_ivray.text_just), 1, ""},
      {"txtjus bad", [] { txtjus("JUST"); }, ival(g_ivray.text_just), 1, txtjus_bad.c_str()},
      {"frmess 3", [] { frmess(3); }, ival(g_ivray.msg_frame), 3, ""},
      {"chaang 60", [] { chaang(60.0f); }, fval(g_xvray.char_slant), slant60, ""},
      {"chaang 60.5", [] { chaang(60.5f); }, fval(g_xvray.char_slant), slant60,
       chaang_bad.c_str()},
      {"chaang NaN", [nan] { chaang(nan); }, fval(g_xvray.char_slant), slant60,
       chaang_nan.c_str()},
      {"chaang 0", [] { chaang(0.0f); }, fval(g_xvray.char_slant), 0.0, ""},
      {"chawth 1.99", [] { chawth(1.99f); }, fval(g_xvray.char_width), 1.99f, ""},
      {"chawth 2", [] { chawth(2.0f); }, fval(g_xvray.char_width), 1.99f, chawth_2.c_str()},
      {"chawth 0", [] { chawth(0.0f); }, fval(g_xvray.char_width), 1.99f, chawth_0.c_str()},
      {"chaspc -0.1", [] { chaspc(-0.1f); }, fval(g_xvray.char_space), -0.1f, ""},
      {"fixspc 0", [] { fixspc(0.0f); }, ival(g_ivray.fixed_spacing), 0, fixspc_0.c_str()},
      {"fixspc 1.2", [] { fixspc(1.2f); }, fval(g_xvray.fix_space), 1.2f, ""},
      {"iangle 45", [] { iangle(45); }, fval(g_xvray.italic_cot), 1.0, ""},
      {"iangle 46", [] { iangle(46); }, fval(g_xvray.italic_cot), 1.0, iangle_46.c_str()},
      {"basalf GREEK", [] { basalf("GREEK"); }, ival(g_ivray.cur_alpha), 2, ""},
      {"basalf bad", [] { basalf("HEBR"); }, ival(g_ivray.base_alpha), 2, basalf_bad.c_str()},
      {"mixalf", [] { mixalf(); }, ival(g_ivray.mixalf_on), 1, ""},
      {"setbas 0.5", [] { setbas(0.5f); }, fval(g_xvray.exp_shift), 0.5, ""},
      {"setexp 0.7", [] { setexp(0.7f); }, fval(g_xvray.exp_size), 0.7f, ""},
      {"chabox", [] { chabox(); }, ival(g_ivray.char_box), 1, ""},
      {"hsymbl 10000", [] { hsymbl(10000); }, ival(g_ivray.symbol_size), 10000, ""},
      {"hsymbl 10001", [] { hsymbl(10001); }, ival(g_ivray.symbol_size), 10000,
       hsymbl_big.c_str()},
      {"symrot -30", [] { symrot(-30.0f); }, fval(g_xvray.sym_rot), -30.0, ""},
  };
  // Stdout is captured around each single call, so every row's warning is compared alone; an empty
  // string means the call must print nothing.
  for (const OptionCase &c : cases) {
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), c.warning) << c.what;
    EXPECT_DOUBLE_EQ(c.field(), c.want) << c.what;
  }
  // The "fixspc 0" row saw fixed_spacing still 0 after the refusal; only the later fixspc(1.2)
  // switches it on.
  EXPECT_EQ(g_ivray.fixed_spacing, 1);
}

// A missing string, keyword or character, is refused with the plain
// warning 2 and leaves every control character and alphabet as it was.
TEST_F(TextOptions, MissingStringsChangeNothing) {
  // Non-default control and shift characters are set first, so any refused call that still wrote
  // over them would change the snapshot.
  setmix("#", "LEG");
  eushft("GERM", "!");
  // The snapshot joins the characters and the numeric switches, as digits, into one string, so a
  // single comparison covers every field.
  auto state = [] {
    const VelFonts &f = g_fonts;
    return std::string{g_control.mix_exp, g_control.mix_ind, g_control.mix_res,
                       g_control.mix_leg, f.shift_char[0], f.shift_char[1], f.mix_start[0],
                       f.mix_end[0]} +
           " " + std::to_string(g_ivray.smxalf_on) + std::to_string(f.mix_alph[0]) +
           std::to_string(g_ivray.eu_shift) + std::to_string(g_ivray.base_alpha) +
           std::to_string(g_ivray.title_just);
  };
  const std::string before = state();
  const struct {
    const char *what;
    std::function<void()> call;
    const char *routine;
  } cases[] = {
      {"setmix no character", [] { setmix(nullptr, "EXP"); }, "setmix"},
      {"setmix no keyword", [] { setmix("#", nullptr); }, "setmix"},
      {"smxalf no start", [] { smxalf("MATH", nullptr, "}", 1); }, "smxalf"},
      {"smxalf no end", [] { smxalf("MATH", "{", nullptr, 1); }, "smxalf"},
      {"smxalf no keyword", [] { smxalf(nullptr, "{", "}", 1); }, "smxalf"},
      {"eushft no character", [] { eushft("DANI", nullptr); }, "eushft"},
      {"eushft no keyword", [] { eushft(nullptr, "?"); }, "eushft"},
      {"basalf no keyword", [] { basalf(nullptr); }, "basalf"},
      {"titjus no keyword", [] { titjus(nullptr); }, "titjus"},
  };
  // Each refused call must print warning 2 without a bracketed value and leave the snapshot
  // exactly as before.
  for (const auto &c : cases) {
    StdoutCapture out;
    c.call();
    EXPECT_EQ(out.stop(), w2(c.routine, nullptr)) << c.what;
    EXPECT_EQ(state(), before) << c.what;
  }
}

TEST_F(TextOptions, TitleLines) {
  StdoutCapture out;
  titlin("Title", -2);
  titlin(std::string(70, 'x').c_str(), 4);
  titlin("x", 5);
  titlin("x", 0);
  // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit an int. Its
  // warning value is wider than the usual four columns.
  titlin("x", -2147483647 - 1);
  EXPECT_EQ(out.stop(), w2("titlin", "   5") + w2("titlin", "   0") +
                            w2("titlin", "-2147483648"));
  EXPECT_STREQ(g_titles.title_line[1], "Title");
  EXPECT_EQ(g_titles.title_ul[1], '1');
  EXPECT_EQ(std::string(g_titles.title_line[3]), std::string(60, 'x'));  // cut silently
  EXPECT_EQ(g_titles.title_ul[3], '0');
  EXPECT_STREQ(g_titles.title_line[0], "");
}

TEST_F(TextOptions, ControlCharacters) {
  setmix("{", "EXP");
  // Only the first character of "}x" is taken.
  setmix("}x", "IND");
  setmix("&", "LEG");
  EXPECT_EQ(g_control.mix_exp, '{');
  EXPECT_EQ(g_control.mix_ind, '}');
  EXPECT_EQ(g_control.mix_leg, '&');
  newmix();  // leaves the legend separator alone
  EXPECT_EQ(g_control.mix_exp, '^');
  EXPECT_EQ(g_control.mix_ind, '_');
  EXPECT_EQ(g_control.mix_res, '%');
  EXPECT_EQ(g_control.mix_leg, '&');
  StdoutCapture out;
  // An unknown keyword prints warning 2 naming that keyword.
  setmix("#", "SUP");
  EXPECT_EQ(out.stop(), w2("setmix", "SUP"));
}

TEST_F(TextOptions, ShiftAlphabets) {
  basalf("GREEK");
  EXPECT_EQ(g_ivray.base_alpha, 2);
  StdoutCapture out;
  // "GREE" names the base alphabet set just above, which gives warning 19 instead of warning 2.
  smxalf("GREE", "{", "}", 1);
  smxalf("MATH", "{", "}", 7);  // n is examined before the keyword
  smxalf("NONE", "{", "}", 1);
  EXPECT_EQ(out.stop(),
            " <<<< Warning  19: The basealphabet cannot be used in smxalf!\n" +
                w2("smxalf", "   7") + w2("smxalf", "NONE"));
  // None of the three refused calls switched the mixed alphabets on.
  EXPECT_EQ(g_ivray.smxalf_on, 0);
  smxalf("INST", "<", ">", 6);
  EXPECT_EQ(g_ivray.smxalf_on, 1);
  // Slot n is stored at index n-1: n = 6 fills index 5.
  EXPECT_EQ(g_fonts.mix_alph[5], 7);
  EXPECT_EQ(g_fonts.mix_start[5], '<');
  EXPECT_EQ(g_fonts.mix_end[5], '>');
}

TEST_F(TextOptions, EscapeCharacters) {
  eushft("GERM", "!");
  StdoutCapture out;
  // DANI's character clashes with GERM's '!', so warning 57 leaves DANI's slot, index 1, empty.
  eushft("DANI", "!");
  EXPECT_EQ(out.stop(), " <<<< Warning  57: Control characters must be different in eushft!\n");
  EXPECT_EQ(g_fonts.shift_char[1], '\0');
  eushft("DANI", "?");
  eushft("GERM", "!");  // its own character again is no clash
  EXPECT_EQ(g_fonts.shift_char[0], '!');
  EXPECT_EQ(g_fonts.shift_char[1], '?');
  EXPECT_EQ(g_ivray.eu_shift, 1);
  // After a reset the first definition forgets the earlier ones.
  reset("EUSH");
  eushft("CIRC", "!");
  // The CIRC definition after the reset clears GERM's slot 0 and fills slot 6.
  EXPECT_EQ(g_fonts.shift_char[0], '\0');
  EXPECT_EQ(g_fonts.shift_char[6], '!');
}

TEST_F(TextOptions, Getters) {
  height(50);
  angle(30);
  marker(5);
  hsymbl(20);
  lfttit();
  vkytit(12);
  EXPECT_EQ(gethgt(), 50);
  EXPECT_EQ(getang(), 30);
  int nsym = -1, nsize = -1;
  getsym(&nsym, &nsize);
  EXPECT_EQ(nsym, 5);
  EXPECT_EQ(nsize, 20);
  // lfttit stores title_just 1, which getcen returns.
  EXPECT_EQ(getcen(), 1);
  int nytit = -1, nxbar = -1, nybar = -1;
  getvk(&nytit, &nxbar, &nybar);
  EXPECT_EQ(nytit, 12);
  // Both bar shifts read 0 because nothing in this test set them.
  EXPECT_EQ(nxbar, 0);
  EXPECT_EQ(nybar, 0);
}

// The plain TEST opens no library, so the level warnings report level 0.
TEST(TextOptionsLevel, StoredAtLevelZeroAfterTheWarning) {
  StdoutCapture out;
  chaspc(0.25f);
  shdcha();  // no level check at all
  const int h = gethgt();
  EXPECT_EQ(out.stop(),
            " <<<< Warning   3: Incorrect level in chaspc!   (   0)\n"
            " <<<< Warning   3: Incorrect level in gethgt!   (   0)\n");
  EXPECT_EQ(g_xvray.char_space, 0.25f);
  EXPECT_EQ(g_ivray.shd_chars, 1);
  // gethgt warns and still returns the stored text height.
  EXPECT_EQ(h, g_ivray.text_height);
}

}  // namespace
