// The X11 window driver: one display connection per process, up to five
// top-level windows, colour cells, polylines and filled rectangles, the waits
// for a mouse click, image access for the pixel routines and the "!Bitmap"
// raster file of a window.
//
// Every operation takes its arguments by address and returns results and a
// status (0 for success) through them; only qqgcll takes a value. Callers
// that include this header need no Xlib types.
#pragma once

// Opens the display when no connection is open (or stops the program without
// one), then the window of the device code (75..80). Writes the chosen
// geometry back to win_x..win_h and the screen's default depth to depth.
void qqwini(int *device, int *page_w, int *page_h, int *win_mode, int *win_x, int *win_y,
            int *win_w, int *win_h, int *depth, int *color_mode, int *x11_store,
            int *screen_mode);
// Opens the window of the slot that belongs to the device code and makes it
// current; the geometry chosen is written back.
void qqwopn(int *device, int *page_w, int *page_h, int *win_mode, int *win_x, int *win_y,
            int *win_w, int *win_h);
// Flushes the line buffer and selects the drawing pixel of colour index n.
void qqwclr(int *n);
// Loads a colour table (table number 0..7, 256 packed 0xRRGGBB entries) into
// the colour cells.
void qqwvlt(int *table, const int *rgb);
// Polyline buffer in window pixels: op 2 draw, 3 move, 999 flush.
void qqwdrw(int *x, int *y, int *op);
// Filled rectangle x, y, width, height in colour n.
void qqwfll(int *x, int *y, int *w, int *h, int *n);
// Fills the polygon of *n pixel points in the current colour by the
// even-odd rule.
void qqwpol(const int *x, const int *y, int *n);
// Fills the drawable with the current drawing pixel and shows it.
void qqwers();
// Shows the picture (copies the backing pixmap to the window).
void qqwsbf();
// Discards all pending events.
void qqwque();
// New page: shows the picture and waits for mouse button 2 or 3.
void qqwnpg();
// End of run with win_keep 0 FULL, 1 NOER, 2 NONE: shows the picture, waits
// unless NONE, closes the windows and the connection with FULL.
void qqwfin(int *keep);
// result = 1 when a display connection can be opened, else 0.
void qqwchk(int *result);

// Image access for the pixel routines. qqwimg op 0 takes an image of the
// current drawable (status 1 when the server gives none); any other op puts
// it back, releases it and shows the picture. The other routines work on
// that image and ignore positions outside it.
void qqwimg(int *op, int *status);
void qqwwpx(int *x, int *y, int *n);
void qqwrow(const unsigned char *bytes, int *x, int *y, int *n);
// Size of the image taken by qqwimg op 0, or of the window while there is
// none.
void qqwisz(int *w, int *h);
// The image taken by qqwimg op 0 (an XImage), nullptr while there is none.
void *qqwximg();
// Colour index of a pixel (0 outside the image).
void qqwrpx(int *x, int *y, int *n);
// A rectangle of colour indexes, one byte each, row after row.
void qqwrdr(unsigned char *bytes, int *x, int *y, int *w, int *h);
// "!Bitmap" raster file of the current drawable: op 0 writes it, any other op
// reads it onto the window. Status 1 file not opened or not written, 2 no
// image or no memory, 3 not a valid raster file for this screen.
void qqwfil(const char *name, int *op, int *status);
// Colour cell that image writes use for colour index n.
int qqgcll(int n);

// Extra windows and window identifiers (devices/x11_windows.cpp). Windows
// are numbered 1..5 (slot n - 1).
// Makes open window n current; the titles follow.
void qqwsel(int *n);
// Closes window n after making the main window current; the program's own
// window and pixmap are never destroyed.
void qqwcls(int *n);
// Names the current window with the program's title (kept, 60 characters).
void qqwtit(const char *title);
// Identifier of the current window (kind 0) or drawable (2); the screen
// (1) gives none. -1 without a display connection.
void qqwxid(int *kind, int *id);
// The program's own drawable for the next windows: kind 1 a window, 2 a
// pixmap, 0 neither.
void qqwext(int *kind, int *id);
