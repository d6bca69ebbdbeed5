// The Tektronix address encoders: 4010 graphics (terminals and .tek files)
// and 4014 12-bit graphics (the LN03 printer). Each writes one point through
// the output line buffer and keeps the mode character and the address bytes
// of the last point in g_control.tek_state, so that a new output line can
// resume at that point.
#pragma once

// 4010: cmd 3 moves to the device point (0..1023, 0..1023; the page scale
// keeps Y below 792), 2 draws to it, any other value builds the address
// tables.
void dtdraw(int x, int y, int cmd);
// 4014 12-bit: device X 0..4095, Y 0..3071 (clamped to 0..4095); cmd 3
// moves, 2 draws.
void dtdr12(int x, int y, int cmd);
// The five 4014 address bytes of a point.
void gtk12b(int x, int y, int &hix, int &lox, int &hiy, int &loy, int &extra);
