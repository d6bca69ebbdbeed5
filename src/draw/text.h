// Writing and measuring strings: the internal writer behind every text of
// the library, and the helpers for temporary angles and heights and for
// blanks; frames are in draw/frame.h. The user-level messag, rlmess,
// nlmess, angle and height are in velkor.h.
#pragma once

// Longest text written or measured; longer texts are cut.
constexpr int kTextMax = 256;

// messag without justification: draws text with the upper-left corner at
// plot point (nx, ny); (999, 999) continues after the last text.
void qqmess(const char *text, int nx, int ny);
// Draws text with a temporary angle and height; (999, 999) is taken as the
// point (1000, 999), never as a continuation.
void dtext(const char *text, int nx, int ny, int angle, int height);
// Removes the blanks from the first n characters of buf in place and
// terminates it there; returns the new length.
int dsblnk(char *buf, int n);
