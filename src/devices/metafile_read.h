// Readers of the library's own metafiles for including them into a new
// picture: the GKSKOR text metafile and binary CGM. A file is untrusted:
// the readers check every field and length, never read past the data and
// report a damaged or cut-off file instead of drawing from it.
//
// Each reader walks a stream from its start and hands every move, draw and
// colour change to an emit routine (none for a checking pass). Tests and
// fuzzers can feed them bytes through fmemopen.
#pragma once

#include <cstdio>

// One step of an included picture. Positions are picture units of the
// file's page, X to the right and Y upwards from its lower edge.
struct MetaOp {
  int kind;     // 3 move, 2 draw, 1 colour
  double x, y;  // moves and draws
  int colour;   // colour index 0..255 (colour changes)
};
using MetaEmit = void (*)(const MetaOp &op, void *ctx);

enum MetaStatus {
  kMetaComplete,    // the whole picture up to its end code
  kMetaIncomplete,  // GKSKOR: the data ended without the end code
  kMetaDamaged,     // a field or header that is not the format's
  kMetaTruncated,   // CGM: the data ended before END METAFILE
  kMetaReadError,   // the stream failed
};

struct MetaScan {
  MetaStatus status = kMetaDamaged;
  double w = 0.0, h = 0.0;  // picture size in picture units
  long long ops = 0;        // steps handed to the emit routine
};

enum MetaKind {
  kMetaEmpty,    // no data at all
  kMetaForeign,  // a Kyocera, HPGL or PostScript file
  kMetaGkskor,
  kMetaCgm,
};

// What the stream holds, from its first word or line; rewinds it.
MetaKind meta_kind(FILE *f);
// Reads a GKSKOR file from the start: the header line with the page size in
// centimetres, then fields of ten characters. Points are handed on once the
// field after them (command, coordinate, colour or end) has arrived; a file
// that ends without the end code stops there, as far as its whole fields go.
MetaScan gks_scan(FILE *f, MetaEmit emit, void *ctx);
// Reads a binary CGM file from the start in records of 80 bytes: POLYLINE
// and LINE COLOUR elements are handed on, the extent of the polylines gives
// the picture size, END METAFILE ends it.
MetaScan cgm_scan(FILE *f, MetaEmit emit, void *ctx);
