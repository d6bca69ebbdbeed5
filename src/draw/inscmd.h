// The instruction alphabet: commands written inside a text between the
// shift and end characters of alphabet 7 (smxalf "INST").
#pragma once

// Runs one command of len characters, the command letter first, on the
// working state of the text being written or measured. Lines and symbols
// are drawn only while writing; measuring changes no colour.
void inscmd(const char *cmd, int len);
