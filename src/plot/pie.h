// Pie charts: the label boxes of the segments.
#pragma once
#include <string>

// Size w by h of the label box of segment i (value v, percentage p): its
// non-empty text lines from the buffer (nlin lines per segment) and the
// value lines of the pie label mode; 0 by 0 without any line.
void boxsiz(const char *cbuf, int nlin, int i, float v, float p, int &w, int &h);
// Writes the contents of that box at (x, y), box width w, justification
// 0 centre, 1 left, 2 right.
void boxdrw(const char *cbuf, int nlin, int i, float v, float p, int x, int y, int w, int just);
// A value text: the left text and a blank, v with the decimals, " % " or
// " ", the right text.
std::string bldstr(const char *left, const char *right, float v, int digits, bool pct);
