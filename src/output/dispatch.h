// The output dispatch: the only place that knows every device family.
//
// Everything the library draws reaches a device through these routines
// (and the user-level xjdraw, erase, sendbf and newpag of velkor.h). They
// branch on the device code, scale plot coordinates to device units with
// dev_scale, turn the page where the device needs it and clamp to what the
// format can hold; the device writers re-check nothing.
#pragma once

// Fills the rectangle of integer plot coordinates (origin added, clipped to
// the clipping window) with a colour index or, on the Tektronix family and
// Kyocera printers, a fill code 1..9 (colour mod 10).
void dbox(int x1, int y1, int x2, int y2, int colour);
// Sends colour index n to the device and makes it the current colour. An
// index of -1 means the current colour; others are taken modulo 256.
void qqsclr(int n);
// setclr without its checks: flushes the pen and selects colour n (0..255).
// While the library is closed only cur_color is set, as there is no device.
void qqcolr(int n);
// Loads the colour table into an X11 window; nothing on other devices.
void shwvlt();
// Appends the blank-ended PostScript tokens of the first n characters of
// text to the output line buffer, never splitting a token across lines.
void qpsbuf(const char *text, int n);

// Device rounding: v + 0.5 truncated, saturated to lo..hi (NaN gives lo).
int qqdrnd(double v, int lo, int hi);
// The colour index a dispatch routine works with: -1 is the current
// colour, any other value is reduced modulo 256 into 0..255.
int qqcidx(int n);
