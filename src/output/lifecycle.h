// Internal routines of the library's life cycle: device set-up at velini,
// the usage log and the end-of-run protocol.
#pragma once

// Device parts of velini: X11 windows (codes up to 100); output file and
// line buffer (above 100); device scale and file header (above 100).
void veli01(int code);
void veli02(int code);
void veli03(int code);
// Default axis placement from the page.
void defvar();
// Prints the end-of-run protocol; flag 0 no output file, 1 output file,
// 10 warning file kept, 11 both.
void dprcol(int flag);

// The user name for the usage log.
const char *gusrid();
