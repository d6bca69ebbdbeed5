// Characters that change how the rest of a text is read: the shift
// alphabets with the collector of instruction-alphabet commands, and the
// national-character shift.
#pragma once

// The mixed-alphabet filter that alfcha calls first. alpha is the current
// alphabet (in and out). Returns 1 when the character was consumed: a shift
// or end character, or any character of an instruction sequence.
int smixal(int ch, int &alpha);

// Replaces each escape character followed by a letter of its range by the
// national character (codes 127..177), in place; the string is terminated
// after the characters kept, trailing blanks dropped. Nothing without
// escape characters (eu_shift 0).
void strsft(char *text);
// The letter national character code (127..177) is formed from ("A" for
// the A with ring), or 0 for any other code.
int national_base(int code);

// Each collected command of the instruction alphabet goes here (len
// characters, the command letter first): inscmd (draw/inscmd.h), unless a
// test puts a collector in its place.
using InstructionRoutine = void (*)(const char *cmd, int len);
extern InstructionRoutine inscmd_hook;
