// The GKSKOR text metafile, the library's own default format (device 201).
//
// Line 1 holds the page extent in centimetres; the body is a stream of
// 10-character fields, eight to a line: points as X and Y in 0..1 (Y up),
// the commands 3 (move) and 2 (draw) where they change, colour changes as
// escape fields 99 and a field 10..98, and the end field 9.
#pragma once

// Writes line 1 of the file.
void gksini();
// Writes the point (x, y) in plot coordinates with command cmd (3 or 2).
void gksdrw(float x, float y, int cmd);
// Writes a change to colour index n (0..255).
void gksclr(int n);
// Writes the end field and forgets the last command.
void gksfin();
