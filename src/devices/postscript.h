// PostScript output (device codes 501 and 502): the header and prolog, and
// polylines written as runs of the prolog's move and draw procedures.
//
// Positions are device units (plot units times dev_scale); the prolog's
// procedure cm turns them into PostScript points. The text, character, font
// and sector procedures of the prolog are called through the entries of the
// device table (devices/devtable.h) and qpsbuf.
#pragma once

#include <cstdio>

// Device units per plot unit of PostScript output without a hardware page
// (13/7 as a float); a hardware page fits its own factor instead.
constexpr float kPsFixedScale = 1.8571428f;

// Writes the header comments, the prolog and the placement to the output
// file, and paints the background of colour PostScript.
void inipsc(FILE *stream);
// cmd 3 starts a polyline at (x, y), 2 continues it, 999 writes the points
// held and ends the polyline (x and y are then ignored).
void drwpsc(float x, float y, int cmd);
// End of the picture: the held polyline and "showpage ".
void finpsc();
// Appends the blank-ended PostScript tokens of the first n characters of
// text to the output line buffer, never splitting a token across lines.
void qpsbuf(const char *text, int n);
