// The output line buffer through which every text and byte format passes.
//
// Text formats are written as lines of at most outbuf_reclen (80)
// characters; binary CGM as records of exactly 80 bytes. The buffer exists
// from velini to velfin for every device code above 100.
//
// Finished lines and records are collected in a large block and handed to
// the output stream when the block is full, by qqbfsend, at velfin and at
// exit; a terminal on standard output gets every finished line at once, so
// that it stays in order with what the program prints. Whatever writes to
// the output stream by another way, or flushes, seeks or closes it, calls
// qqbfsend first.
#pragma once

#include <cstddef>

// Characters of a text line, bytes of a CGM record.
constexpr int kOutbufLine = 80;
// Most characters a writer may ask qqbfroom for at once.
constexpr int kOutbufRoom = 16384;
// Characters past the asked room that a writer may use as scratch.
constexpr int kOutbufSlack = 64;

// Allocates the buffer and empties it; false when there is no memory.
bool qqbfal();
// Releases the buffer, after handing its finished lines on; qqsbuf does
// nothing without one.
void qqbfre();
// True while the buffer exists.
bool qqbfok();
// Hands every finished line (record) to the output stream; the waiting line
// stays. Write errors show on the stream (ferror), as those of any write.
void qqbfsend();

// Appends n characters (or bytes) of text, any n, breaking lines (or
// records) by the rules of the current device.
void qqsbuf(const char *text, int n);
// Writers that format straight into the buffer: qqbfroom gives the place
// just after the waiting line, with room for n characters (at most
// kOutbufRoom) and kOutbufSlack more as scratch. Without a buffer it gives
// a scratch area whose text goes nowhere. The writer then ends its text
// with one of:
// - qqbflines (text lines that the writer has broken by the rule qqsbuf
//   would apply to its pieces: each newline ends a line): the text ends at
//   end and its last line, the new waiting line, holds line characters
//   (the characters after the last newline, or the old waiting line and all
//   the text when there is no newline);
// - qqbfbytes (CGM records): the text ends at end; every record it
//   completes is finished.
char *qqbfroom(int n);
void qqbflines(const char *end, int line);
void qqbfbytes(const char *end);

// Writes the waiting characters followed by a newline and empties the buffer.
void qqbfnl();
// Tektronix terminals: writes the waiting line and starts the next one with
// the mode character and the address bytes of the last point, so that the
// terminal resumes at the current point.
void qqbftk();
// Writes the waiting characters at the end of a run: CGM pads its record
// with blanks to 80 bytes, text formats end the line.
void qqbfend();

// Writes bytes to the output stream, after the finished lines and before
// the waiting line (nothing when there is no stream).
void qqwrit(const char *bytes, size_t n);
