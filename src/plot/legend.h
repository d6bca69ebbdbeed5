// The legend: the entries that plotting routines record for it, the
// program's text buffer and the legend's size.
#pragma once
#include <string>

// Records the current line style, colour, pattern, thickness and symbol
// as legend entry i (1..30) of the current axis system; the kind of item
// (line or area) is in leg_item_kind. Nothing is recorded after legpat.
void slegnd(int i);

// Sub-lines of legend line i: k = 0 gives their number in len; k >= 1 the
// offset in cbuf and the length of sub-line k. A line leglin has not filled
// is one empty sub-line.
void qqgstr(const char *cbuf, int i, int k, int &pos, int &len);
// True when leglin filled line i of the current legend.
bool leglin_filled(int i);
// The number of sub-lines of line i, and the text of sub-line k.
int legend_sublines(const char *cbuf, int i);
std::string legend_subline(const char *cbuf, int i, int k);

// Width and height of the legend in plot units, as nxlegn and nylegn
// return them, without their checks.
int legend_width(const char *cbuf);
int legend_height(const char *cbuf);
