// The output funnel: everything the library draws reaches a device through
// these routines (and the user-level xjdraw, erase, sendbf and newpag of
// velkor.h). They check the level, count, clip boxes to the clipping window
// and call the current device's entry in the device table
// (devices/devtable.h), which scales plot coordinates to device units,
// turns the page where the device needs it and clamps to what its format
// can hold. The funnel knows no device code.
#pragma once

#include "core/util.h"
#include "devices/devtable.h"

// Draws to each of n points in turn (cmd 2 of xjdraw): counted as n
// vectors and passed to the device in one call where it takes runs.
void xjdraw_run(const float *x, const float *y, int n);
// count polylines of step + 1 points (step >= 1), the first from point 0,
// each next from the last point of the one before: for each a move (cmd 3
// of xjdraw) to its first point and xjdraw_run to the others, in one call
// where the device takes them so.
void xjdraw_strokes(const float *x, const float *y, int count, int step);

// Fills the rectangle of integer plot coordinates (origin added, clipped to
// the clipping window) with a colour index or, on the Tektronix family and
// Kyocera printers, a fill code 1..9 (colour mod 10). Devices without a
// fill of their own get the box hatched with lines.
void dbox(int x1, int y1, int x2, int y2, int colour);
// setclr without its checks: flushes the pen and selects colour n (0..255).
// While the library is closed only cur_color is set, as there is no device.
void qqcolr(int n);
// Loads the colour table into the device (an X11 window); nothing on others.
void shwvlt();

// The state change rule: before anything the output depends on changes
// (colour, line attributes, clipping, transformations, the page), what the
// pen still holds is drawn as it was set. Every routine that changes such
// state calls qqstate first.
void qqstate();
// The drawing layer registers the flush of its pen here; the funnel never
// calls up into it by name.
void qqsethook(void (*flush)());

// Line attributes, device characters and fonts for devices that draw them
// themselves (kCapWideLines, the text entries); nothing on other devices.
void dlnatt(LineAttr what, double value);
void dchar(int ch, double x, double y, long long angle);
void dfont(const char *name, int height);
// Whether the device writes text in the standard PostScript fonts.
bool dfont_named();
// Defines font copy as font name re-encoded for the national letters.
void dfont_encode(const char *name, const char *copy);
