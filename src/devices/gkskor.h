// The GKSKOR text metafile, the library's own default format (device 201).
//
// Line 1 holds the page extent in centimetres; the body is a stream of
// 10-character fields, eight to a line: points as X and Y in 0..1 (Y up),
// the commands 3 (move) and 2 (draw) where they change, colour changes as
// escape fields 99 and a field 10..98, and the end field 9.
#pragma once

#include <cstdint>

// Writes line 1 of the file.
void gksini();
// Writes the point (x, y) in plot coordinates with command cmd (3 or 2).
void gksdrw(float x, float y, int cmd);
// Writes a change to colour index n (0..255).
void gksclr(int n);
// Writes the end field and forgets the last command.
void gksfin();

// The fields of n values, each split as qqfmtf7ab takes it, into text that
// continues a line of line characters, broken as the line buffer breaks
// fields passed one by one; cursor and line move on. wide (where the
// processor has AVX2) makes whole lines eight fields at a time, and with
// the byte permutes of AVX-512 the parts of lines too. At least 16
// characters past the text must be writable. The writer's inner step, open
// to the tests of its widths.
void gksfields(const uint32_t *ab, int n, char *&cursor, int &line, bool wide);
