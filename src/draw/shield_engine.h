// Shielding engine: the table of shielded regions, the cutting of segments at
// their edges and the inside tests; also the line intersection that the
// thick-line stroker uses for its miter points.
//
// A region is a record of 16-bit words in g_control.shld_tab: a header
// (kind * 100 + owner * 10 + off), an identifier, then the kind's values in
// page coordinates (origin added, rounded); angles in radians times 1000.
//   1 rectangle         x1 y1 x2 y2              (6 words)
//   2 turned rectangle  x1 y1 x2 y2 angle        (7) turned about (x1, y1)
//   3 circle            xc yc r                  (5)
//   4 ellipse           xc yc a b angle          (7)
//   5 pie               xc yc r a1 a2            (7) a1 <= a2 < a1 + 2 pi
//   6 polygon           n x1 y1 ... xn yn        (2n + 3)
#pragma once

#include <functional>

// Words of the table.
constexpr int kShieldWords = 1000;

// Region kinds and owners (the owner is the auto_shield code at registration).
enum ShieldKind { kShRect = 1, kShTurned = 2, kShCircle = 3, kShEllipse = 4, kShPie = 5,
                  kShPolygon = 6 };
enum ShieldOwner { kOwnUser = 0, kOwnText = 1, kOwnSymbol = 2, kOwnBars = 3, kOwnPie = 4,
                   kOwnLegend = 5 };

// Appends a record: for kind 6 n vertices from values and yvalues, for the
// others the n values of values (already in page coordinates, angles in
// radians times 1000). Returns 1 when stored; 0 after warning 47 (the
// record does not fit the table or its identifiers) or warning 2 with the
// value that does not fit a 16-bit word.
int qqbl07(int kind, const float *values, const float *yvalues, int n);

// Draws the segment (page coordinates) around the active regions; the pen
// stands at (x1, y1) and ends at (x2, y2), reached by a draw or a move.
void qqbl01(float x1, float y1, float x2, float y2);

// 3 when the page point lies inside at least one active region (edges
// included), else 2: the move and draw codes of xjdraw.
int qqbl06(float x, float y);

// The output of the hidden-line filter: its visible runs as moves (code 3)
// and draws (code 2) in page coordinates; draws are cut at the regions.
void qqbldr(float x, float y, int code);

// Tells the output of the hidden-line filter where the pen stands when a
// segment starts there by a move of its own, so that the segment's first
// visible run is cut at the regions from that point. Draws nothing.
void qqblpen(float x, float y);

// Flushes the pen; flag 1 switches the affine transformation and the 3-D
// plane projection off (a region's frame lies in page coordinates, as the
// region does), any other flag switches them back as they were.
void qqbl09(int flag);

// Intersection of the infinite line A through (xa[0], ya[0]), (xa[1], ya[1])
// with line B through (xb[0], yb[0]), (xb[1], yb[1]). Returns 1 with the
// point in (xs, ys), or 0 when the lines count as parallel: slopes differing
// by less than 0.001, or both vertical. In double, so that steep lines keep
// their precision.
int qqcut2(const double xa[2], const double ya[2], const double xb[2], const double yb[2],
           double &xs, double &ys);

// ---- walking and editing the table (the region routines) ----

// Words of the record that starts at word pos.
int qqshlen(int pos);
// Removes every record for which drop(header, identifier) is true; the
// others keep their order, identifiers and headers. Returns the number
// removed; the counts of the table are brought up to date.
int qqshrmv(const std::function<bool(int header, int id)> &drop);
// Sets the off flag (1 off, 0 on) of every record for which pick(header,
// identifier) is true.
void qqshvis(const std::function<bool(int header, int id)> &pick, int off);
