// The glyph tables of the stroke and outline fonts (static read-only data,
// generated into font_data.cpp by tools/fontgen.py).
//
// Every table is a point table and an index table of 16-bit words. The index
// table is a chain of glyph records: a record's first word is its length in
// words (itself included), followed by stroke entries read from word 1:
//   n, start          a stroke of n points from point start (counted from 1)
//   -n, start, offset the same, moved by the offset word: dx in its low byte,
//                     dy in its high byte (signed), times 0.5 for stroke
//                     fonts and 2.0 for outline fonts
// Stroke fonts pack each point into one word (x low byte, y high byte);
// outline fonts keep separate x and y tables, and every stroke is a closed
// contour. Units: x from the left edge of the cell, y up from the baseline;
// capitals are 7 units high in the fixed-pitch font, 21 in the other stroke
// fonts and 200 in the outline fonts.
#pragma once

#include <cstdint>

struct FontTable {
  const char *name;
  const int16_t *xy;     // point table (x table of an outline font)
  const int16_t *y;      // y table of an outline font; xy otherwise
  int npts;              // points: > 0 packed words, < 0 pairs (outline)
  bool shares_points;    // the points belong to the table before it
  const int16_t *index;  // glyph index table
  int nk;                // words of the index table
  int records;           // glyph records in the chain
  int nchar;             // character positions the alphabet serves
};

// In the order of the generated table.
enum FontTableId {
  kFixedRoman,     // velalf slot 1: codes 33..133
  kFixedGreek,     // velalf slot 2, on the fixed-pitch Roman points
  kMath,           // lcmath, slot 3 of every font
  kCyrillic,       // lcomcy, slot 6 of every font
  kScript,         // lcomsc, slot 5 of every font but gothic
  kComplexRoman,   // lcomro, complx slot 1: codes 33..177
  kComplexGreek,   // lcomgr, slot 2 of most fonts
  kComplexItalic,  // lcomit, complx slot 4
  kSimplexRoman,   // simplx slot 1
  kSimplexGreek,   // simplx slot 2, on the simplex Roman points
  kDuplexRoman,    // duplx slot 1
  kTriplexRoman,   // triplx slot 1
  kGothicRoman,    // lgroma, gothic slot 1: codes 33..126
  kGothicItalic,   // lgital, gothic slot 4
  kGothicScript,   // lgscri, gothic slot 5
  kOutlineSans,    // helve slot 1
  kOutlineSans2,   // helves slot 1
  kOutlineSans3,   // helvet slot 1
  kOutlineSerif,   // serif slot 1
  kFontTableCount
};

extern const FontTable kFontTables[kFontTableCount];
