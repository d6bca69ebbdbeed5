// The shift alphabets, the instruction collector and the national-character
// shift. Text bytes are read unsigned: codes 127..177 are letters.
#include "draw/textshift.h"

#include <cstring>

#include "core/checks.h"
#include "core/records.h"
#include "draw/inscmd.h"

InstructionRoutine inscmd_hook = inscmd;

namespace {

constexpr int kInstructionAlphabet = 7;

// The instruction collector: the end character of the current shift, the
// command being collected (20 characters used, the terminator after them)
// and the command letters seen since the shift began.
constexpr int kCommandMax = 20;
unsigned char shift_end = 0;
char command[kCommandMax + 1];
int command_len = 0;
int command_letters = 0;

void run_command() {
  if (command_len == 0) return;
  command[command_len] = '\0';
  if (inscmd_hook) inscmd_hook(command, command_len);
  command_len = 0;
}

bool is_parameter(unsigned char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'X' || c == 'x';
}

// One character of an instruction sequence (not its end character).
void collect(unsigned char c) {
  if (c == ' ') return;
  if (is_parameter(c)) {
    // The command keeps at most 20 characters; more overwrite the last.
    if (command_len < kCommandMax) ++command_len;
    command[command_len - 1] = static_cast<char>(c);
    return;
  }
  if (command_letters > 0) run_command();  // a letter ends the command before
  ++command_letters;
  command[0] = static_cast<char>(c);
  command_len = 1;
}

// The national letters, and per escape character (GERM DANI SPAN FREN ACUT
// GRAV CIRC) its first letter (from 1) and count; letter p becomes code
// p + 126.
constexpr char kNational[] = "AOUaousAOEaoeNnCcEIeiAEIOUaeiouAEIOUaeiouAEIOUaeiou";
constexpr int kRangeFirst[7] = {1, 8, 14, 16, 22, 32, 42};
constexpr int kRangeCount[7] = {7, 6, 2, 6, 10, 10, 10};

// The escape range of a character: the last of the seven escape characters
// equal to it, or -1.
int escape_range(unsigned char c) {
  int range = -1;
  for (int e = 0; e < 7; ++e) {
    const unsigned char esc = static_cast<unsigned char>(g_fonts.shift_char[e]);
    if (esc != 0 && esc == c) range = e;
  }
  return range;
}

// Code of letter c in escape range e, or 0 when it is not in the range.
int national_code(int e, unsigned char c) {
  for (int p = kRangeFirst[e]; p < kRangeFirst[e] + kRangeCount[e]; ++p)
    if (static_cast<unsigned char>(kNational[p - 1]) == c) return p + 126;
  return 0;
}

}  // namespace

int smixal(int ch, int &alpha) {
  if (g_ivray.smxalf_on == 0) return 0;
  const unsigned char c = static_cast<unsigned char>(ch);
  if (g_ivray.msg_in_shift == 0) {
    for (int n = 0; n < 6; ++n) {
      if (g_fonts.mix_alph[n] <= 0 || static_cast<unsigned char>(g_fonts.mix_start[n]) != c)
        continue;
      alpha = g_fonts.mix_alph[n];
      g_ivray.msg_in_shift = 1;
      shift_end = static_cast<unsigned char>(g_fonts.mix_end[n]);
      if (alpha == kInstructionAlphabet) command_len = command_letters = 0;
      return 1;
    }
    return 0;
  }
  if (c == shift_end) {
    g_ivray.msg_in_shift = 0;
    if (alpha == kInstructionAlphabet) run_command();
    alpha = g_ivray.msg_ret_alpha;
    return 1;
  }
  if (alpha != kInstructionAlphabet) return 0;  // drawn in the shift alphabet
  collect(c);
  return 1;
}

int national_base(int code) {
  const int p = code - 126;
  if (p < 1 || p >= static_cast<int>(sizeof kNational)) return 0;
  return static_cast<unsigned char>(kNational[p - 1]);
}

void strsft(char *text) {
  if (!text || g_ivray.eu_shift == 0) return;
  int n = static_cast<int>(std::strlen(text));
  while (n > 0 && text[n - 1] == ' ') --n;
  int out = 0;
  for (int in = 0; in < n; ++in) {
    const unsigned char c = static_cast<unsigned char>(text[in]);
    const int e = escape_range(c);
    if (e >= 0 && in + 1 < n) {
      const unsigned char next = static_cast<unsigned char>(text[in + 1]);
      const int code = national_code(e, next);
      if (code != 0) {
        text[out++] = static_cast<char>(code);
        ++in;  // the letter is taken
        continue;
      }
      const char shown[2] = {static_cast<char>(next), '\0'};
      warnc1(18, shown);  // the escape character stays an ordinary one
    }
    text[out++] = static_cast<char>(c);
  }
  text[out] = '\0';
}
