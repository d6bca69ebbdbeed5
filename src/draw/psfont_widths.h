// Character widths of the standard PostScript fonts (generated table).
#pragma once

#include <cstdint>

constexpr int kPsWidthTables = 25;
// Codes 32..126 and the German letters at 127..133.
constexpr int kPsWidthCodes = 102;

// Table t - 1 holds width table t of the standard font list (draw/hwfont.cpp),
// each width in 1/140 of the font size.
extern const uint8_t kPsWidths[kPsWidthTables][kPsWidthCodes];
