// Reader of the GKSKOR text metafile (the writer is devices/gkskor.cpp).
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/fmtnum.h"
#include "devices/metafile_read.h"

namespace {

constexpr int kLineMax = 80;  // eight fields of ten characters
constexpr int kField = 10;

bool digit(char c) { return c >= '0' && c <= '9'; }

// Whether c, just read, ends the line: a line feed, or a carriage return
// before a line feed (taken with it) or before the end of the data, as
// text comes back from systems that end lines so.
bool line_end(FILE *f, int c) {
  if (c == '\n') return true;
  if (c != '\r') return false;
  const int next = std::getc(f);
  if (next == '\n' || next == EOF) return true;
  std::ungetc(next, f);
  return false;
}

// Reads one line without its line end into line (at most kLineMax
// characters). Returns its length, -1 at the end of the data, or
// kLineMax + 1 for a longer line (the rest of it is skipped).
int read_line(FILE *f, char *line, bool &last) {
  int n = 0, c;
  bool any = false;
  while ((c = std::getc(f)) != EOF) {
    any = true;
    if (line_end(f, c)) break;
    if (n == kLineMax) {
      while ((c = std::getc(f)) != EOF && c != '\n') {
      }
      n = kLineMax + 1;
      break;
    }
    line[n++] = static_cast<char>(c);
  }
  if (!any) return -1;
  // Whether this was the last line: the end of the data follows.
  if (c == EOF) {
    last = true;
  } else {
    const int next = std::getc(f);
    last = next == EOF;
    if (next != EOF) std::ungetc(next, f);
  }
  return n;
}

// A header number: ten characters holding one finite number above 0.
bool header_number(const char *text, double &v) {
  char field[kField + 1];
  std::memcpy(field, text, kField);
  field[kField] = '\0';
  char *end = nullptr;
  v = qqstrtod(field, &end);
  if (end == field) return false;
  while (*end == ' ') ++end;
  return *end == '\0' && std::isfinite(v) && v > 0.0 && v < 1e6;
}

// The walk through the body fields.
struct GksState {
  MetaScan scan;
  MetaEmit emit;
  void *ctx;
  double m;              // the larger side of the page: coordinates are fractions of it
  bool have_x = false;   // an X waits for its Y
  bool pending = false;  // a whole point waits for what follows it
  double x = 0.0, px = 0.0, py = 0.0;
  int cmd = 3;           // command of the points: 3 move, 2 draw
  long long offset = 0;  // colour offset of the escape fields
  bool ended = false;
};

void put(GksState &s, const MetaOp &op) {
  ++s.scan.ops;
  if (s.emit) s.emit(op, s.ctx);
}

void flush_point(GksState &s) {
  if (!s.pending) return;
  s.pending = false;
  put(s, MetaOp{s.cmd, s.px * s.m, s.py * s.m, 0});
}

// One field; false when it is not a field of the format.
bool field(GksState &s, const char *f) {
  int code;
  if (f[0] == ' ' && f[1] == ' ') {
    code = 0;
  } else if (f[0] == ' ' && digit(f[1])) {
    code = f[1] - '0';
  } else if (digit(f[0]) && digit(f[1])) {
    code = 10 * (f[0] - '0') + (f[1] - '0');
  } else {
    return false;
  }
  if (code < 2) {
    long digits = 0;
    for (int i = 3; i < kField; ++i) {
      if (!digit(f[i])) return false;
      digits = 10 * digits + (f[i] - '0');
    }
    const double v = code + static_cast<double>(digits) / 1e7;
    if (!s.have_x) {
      flush_point(s);
      s.x = v;
      s.have_x = true;
    } else {
      s.px = s.x;
      s.py = v;
      s.have_x = false;
      s.pending = true;
    }
    return true;
  }
  // Anything else between an X and its Y is not the format's.
  if (s.have_x) return false;
  if (code == 2 || code == 3) {
    s.cmd = code;
  } else if (code == 9) {
    flush_point(s);
    s.ended = true;
  } else if (code == 99) {
    s.offset += 89;
    if (s.offset > 256 + 9) return false;  // no colour could follow
  } else {
    flush_point(s);
    long long index = code - 9 + s.offset;
    if (index == 256) index = 0;
    if (index < 0 || index > 255) return false;
    s.offset = 0;
    put(s, MetaOp{1, 0.0, 0.0, static_cast<int>(index)});
  }
  return true;
}

}  // namespace

MetaScan gks_scan(FILE *f, MetaEmit emit, void *ctx) {
  GksState s{MetaScan{}, emit, ctx, 0.0};
  std::rewind(f);
  char line[kLineMax];
  bool last = false;
  const int n = read_line(f, line, last);
  double w, h;
  if (n < 2 * kField || n > kLineMax || !header_number(line, w) || !header_number(line + kField, h))
    return s.scan;  // damaged
  s.scan.w = w * 100.0;
  s.scan.h = h * 100.0;
  s.m = std::fmax(s.scan.w, s.scan.h);

  int len;
  while (!s.ended && (len = read_line(f, line, last)) >= 0) {
    if (len > kLineMax) return s.scan;  // damaged
    const int fields = len / kField;
    // A line cut inside a field is the cut-off end of the data, or damage.
    if (len % kField != 0 && !last) return s.scan;
    for (int i = 0; i < fields && !s.ended; ++i)
      if (!field(s, line + kField * i)) return s.scan;
  }
  if (std::ferror(f)) {
    s.scan.status = kMetaReadError;
  } else {
    s.scan.status = s.ended ? kMetaComplete : kMetaIncomplete;
  }
  return s.scan;
}

MetaKind meta_kind(FILE *f) {
  std::rewind(f);
  unsigned char b[2];
  // BEGIN METAFILE: class 0, element 1.
  if (std::fread(b, 1, 2, f) == 2 && (b[0] >> 4) == 0 && (((b[0] << 8 | b[1]) >> 5) & 0x7F) == 1) {
    std::rewind(f);
    return kMetaCgm;
  }
  std::rewind(f);
  char line[kLineMax];
  bool last;
  const int n = read_line(f, line, last);
  std::rewind(f);
  if (n < 0) return kMetaEmpty;
  const int len = n > kLineMax ? kLineMax : n;
  static const char *const kForeign[] = {"!R!", " SP1", "%!PS-Adobe"};
  for (const char *mark : kForeign) {
    const int m = static_cast<int>(std::strlen(mark));
    if (len >= m && std::memcmp(line, mark, static_cast<size_t>(m)) == 0) return kMetaForeign;
  }
  return kMetaGkskor;
}
