// The output line buffer through which every text and byte format passes.
//
// Text formats are written as lines of at most outbuf_reclen (80)
// characters; binary CGM as records of exactly 80 bytes. The buffer exists
// from velini to velfin for every device code above 100.
#pragma once

#include <cstddef>

// Characters of a text line, bytes of a CGM record.
constexpr int kOutbufLine = 80;

// Allocates the buffer and empties it; false when there is no memory.
bool qqbfal();
// Releases the buffer; qqsbuf does nothing without one.
void qqbfre();
// True while the buffer exists.
bool qqbfok();

// Appends n characters (or bytes) of text, any n, breaking lines (or
// records) by the rules of the current device.
void qqsbuf(const char *text, int n);
// Continues the waiting line with text that its writer has already broken
// into lines by the rule qqsbuf would apply to its pieces: each newline in
// text ends a line, and what follows the last one (at most outbuf_reclen
// characters) becomes the waiting line. For writers of text lines that
// format many pieces at once; not for CGM records or Tektronix lines.
void qqbfput(const char *text, int n);
// Writes the waiting characters followed by a newline and empties the buffer.
void qqbfnl();
// Tektronix terminals: writes the waiting line and starts the next one with
// the mode character and the address bytes of the last point, so that the
// terminal resumes at the current point.
void qqbftk();
// Writes the waiting characters at the end of a run: CGM pads its record
// with blanks to 80 bytes, text formats end the line.
void qqbfend();

// Writes bytes straight to the output stream (nothing when there is none).
void qqwrit(const char *bytes, size_t n);
