// The print program that handles the output file of a device code.
#pragma once

// "veldrv" for the vector files (codes up to 600), "velhpj" for the raster
// files (601..700), "veldot" for the applet (701..800); null for the screen
// and terminal devices (codes up to 150), which write no metafile, and for
// codes beyond 800.
const char *qqdprn(int code);
// Whether the device code writes no metafile (a screen or terminal device).
bool qqdnomf(int code);
