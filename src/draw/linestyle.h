// Line styles and line attributes: the dash pattern that the draw entry of
// the pen pipeline walks, the parallel offset of thick curves, and the
// width, cap, join and miter limit of lines.
#pragma once

// Draws from the pen to a plot point (origin added), walking the dash
// pattern and shifting the line by thk_offset. The walk keeps its place
// across segments, flushes and lines.
void connqq(float x, float y);
// connqq for each of n points in turn; a solid line without a parallel
// offset goes into the pen buffer in bulk.
void connqq_run(const float *x, const float *y, int n);
// connqq_run for a caller that makes the page points (origin added) in
// place: connqq_room gives the room for solid draws in the pen's buffer (0
// where connqq_run must be called instead), connqq_fill takes the n points
// written at x and y there as connqq_run would.
int connqq_room(float **x, float **y);
void connqq_fill(const float *x, const float *y, int n);

// Restarts the dash walk at element 1 with the pen down and the full
// length of element 1.
void inityp();

// Installs a dash pattern of n elements (1..10, each at least 1) and
// restarts the walk; the checks of myline are the caller's.
void qqmyln(const int *seg, int n);
// Installs built-in style 0..7 and records it in line_type; no checks.
void qqltyp(int code);

// The line attributes of a fresh run: width 1, cap LONG, join TRUN, miter
// limit 2.0 (stored only; nothing is written to the device).
void qqlatt();
// Writes the line attributes of a fresh run to a PostScript output, so
// that the device state matches qqlatt's after a reset mid-run.
void qqlatp();
