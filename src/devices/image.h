// Pixel access to the picture of the run: the virtual raster device or the
// image of an X11 window. The user-level pixel routines (imgini ... rpxrow)
// and the TIFF, raster file and z-buffer routines go through these.
#pragma once

#include <cstdint>

// The pixel device of the run: 1 an X11 window (device codes up to 100),
// 2 the virtual raster device (601 to 700), 0 any other device.
int pixel_device();

// The real size of the picture that pixel positions address: the raster,
// or on X11 the window image while pixel access is open (else the window).
void pixel_size(int &w, int &h);

// Starts pixel access for a routine of the library (rtiff, wtiff, the
// z-buffer) on a pixel device: when the program's own access is open it
// gives warning 54 and leaves it open (taken = false); otherwise it flushes
// the pen and takes the window image on X11 (warning 53 when it cannot).
// Returns 0 when pixel access is open.
int pixel_access_begin(bool &taken);
// Ends pixel access begun with taken = true (on X11 the image is put back
// and shown); leaves the program's access alone.
void pixel_access_end(bool taken);
// Ends pixel access if it is still open (velfin).
void pixel_access_close();

// Writes n bytes of a row at (x, y), clipped to the picture: bytes left of
// column 0 and right of the last column are dropped, a row outside is
// ignored.
void pixel_write_row(const unsigned char *bytes, int64_t x, int64_t y, int64_t n);
// Reads a w x h rectangle that lies inside the picture, row after row.
void pixel_read_rect(unsigned char *bytes, int x, int y, int w, int h);
