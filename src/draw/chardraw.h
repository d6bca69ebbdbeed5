// Drawing one character of a text at the current text position.
//
// alfcha picks the glyph of the current alphabet, transforms its font units
// to page coordinates (scales, width factor, slant, italic shear, text
// angle, baseline shift) and strokes it through the pen pipeline; outline
// glyphs are drawn as contours and, with shdcha, filled with vertical lines
// by the scan fill; with a PostScript font the interpreter draws the
// character. While a text is only measured (msg_busy) nothing is drawn, but
// the position advances exactly as when drawing.
#pragma once

#include <cstdint>

// Capacity of the collected outline of one filled character, in points.
constexpr int kFillPoints = 200;

// Draws character code ch (0..255) and advances txt_x, txt_y.
void alfcha(int ch);
// The advance of the glyph record at word rec (len words), read with the
// offset factor f; in fixed spacing also centres the glyph in its cell.
float gmxcln(int len, int rec, float f);
// Strokes one stroke of n points of the point tables from xs, ys (the same
// table for packed points), moved by (dx, dy) and scaled by (sx, sy).
void alfcon(const int16_t *xs, const int16_t *ys, int n, float dx, float dy, float sx,
            float sy);
// Draws one contour of an outline glyph and appends it to fill_x, fill_y;
// count (in and out) is the number of points collected. A glyph that does
// not fit the buffer leaves count above kFillPoints and is not filled.
void shdcon(const int16_t *xs, const int16_t *ys, int n, float dx, float dy, float sx, float sy,
            int &count);
// Fills the collected outline with vertical lines 2 plot units apart when
// outline characters are filled (shd_chars).
void shdfll(int count);
// The span routine of the character fill: turns a span back onto the page
// and draws it.
void ffllin(const float *xs, const float *ys);
// Sends character ch centred on its cell of width w at (x, y) to a device
// with fonts of its own (through the funnel).
void pschar(int ch, float x, float y, float w);
