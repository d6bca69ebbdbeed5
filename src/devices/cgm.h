// Binary CGM output (device code 211): the metafile header, POLYLINE
// elements of 16-bit big-endian VDC, and the end elements, all through the
// output line buffer in records of 80 bytes.
//
// A point arrives as the float v = (x + cgm_page_off) dev_scale, or
// (page_h - y) dev_scale; its VDC is nint(v) - 32767, clamped to the VDC
// extent -32767..32767. Successive pages lie side by side in X.
#pragma once

// Writes the header up to BEGIN PICTURE BODY (velini passes mode 2).
void inicgm(int mode);
// cmd 3 starts a polyline at (x, y), 2 continues it, 999 writes the points
// held and ends the polyline (x and y are then ignored).
void drwcgm(float x, float y, int cmd);
// End of the picture: the held polyline, END PICTURE and END METAFILE.
void fincgm();
