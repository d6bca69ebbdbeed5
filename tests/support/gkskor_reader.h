// An independent reader of the GKSKOR text metafile for tests: turns the
// fields back into moves, draws and colour changes in plot coordinates.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace veltest {

struct GksOp {
  enum Kind { kMove, kDraw, kColour, kEnd } kind;
  double x = 0.0, y = 0.0;  // plot coordinates (move, draw)
  int colour = 0;           // colour index (colour)
  double X = 0.0, Y = 0.0;  // the fields as written, fractions of the page (move, draw)
};

struct GksFile {
  bool ok = false;           // header and every field could be read
  bool full_lines = true;    // every body line but the last holds eight fields
  double width_cm = 0.0, height_cm = 0.0;
  std::vector<GksOp> ops;

  // Only the moves and draws, in order.
  std::vector<GksOp> vectors() const {
    std::vector<GksOp> v;
    for (const GksOp &op : ops)
      if (op.kind == GksOp::kMove || op.kind == GksOp::kDraw) v.push_back(op);
    return v;
  }
};

// Decodes a GKSKOR file for a page of page_w x page_h plot units (minus 1)
// in orientation 0, without CGM page offset.
inline GksFile read_gkskor(const std::string &text, int page_w = 2969, int page_h = 2099) {
  GksFile f;
  const size_t eol = text.find('\n');
  if (eol == std::string::npos || eol != 20) return f;
  f.width_cm = std::atof(text.substr(0, 10).c_str());
  f.height_cm = std::atof(text.substr(10, 10).c_str());

  // The body: fields of ten characters, eight to a line, looked at in place
  // (frames of many rings make files of millions of fields).
  std::vector<std::string_view> fields;
  fields.reserve(text.size() / 10);
  f.ops.reserve(text.size() / 20);
  size_t pos = eol + 1;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view lineText = std::string_view(text).substr(pos, end - pos);
    if (lineText.size() % 10 != 0 || lineText.size() > 80) return f;
    if (lineText.size() != 80 && end + 1 < text.size()) f.full_lines = false;
    for (size_t i = 0; i < lineText.size(); i += 10) fields.push_back(lineText.substr(i, 10));
    pos = end + 1;
  }

  const double scale = 1.0 / (page_w > page_h ? page_w : page_h);
  auto is_coordinate = [](std::string_view fld) {
    return fld[0] == ' ' && (fld[1] == '0' || fld[1] == '1');
  };
  // atof of one field alone, not of the fields after it.
  auto number = [](std::string_view fld) {
    char buf[11] = {};
    std::memcpy(buf, fld.data(), fld.size() < 10 ? fld.size() : 10);
    return std::atof(buf);
  };
  int cmd = 0;
  int escapes = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string_view fld = fields[i];
    if (is_coordinate(fld)) {
      if (i + 1 >= fields.size() || !is_coordinate(fields[i + 1])) return f;
      const double X = number(fld);
      const double Y = number(fields[i + 1]);
      i += 1;
      if (i + 1 < fields.size() && !is_coordinate(fields[i + 1])) {
        const int code = static_cast<int>(std::lround(number(fields[i + 1])));
        if (code == 2 || code == 3) {
          cmd = code;
          i += 1;
        }
      }
      if (cmd == 0) return f;
      GksOp op{cmd == 3 ? GksOp::kMove : GksOp::kDraw};
      op.x = X / scale;
      op.y = page_h - Y / scale;
      op.X = X;
      op.Y = Y;
      f.ops.push_back(op);
      continue;
    }
    const int code = static_cast<int>(std::lround(number(fld)));
    if (code == 2 || code == 3) {
      return f;  // a command without its point: the library never writes one
    } else if (code == 9) {
      f.ops.push_back(GksOp{GksOp::kEnd});
    } else if (code == 99) {
      ++escapes;
    } else if (code >= 10 && code <= 98) {
      const int m = 89 * escapes + (code - 9);
      GksOp op{GksOp::kColour};
      op.colour = m == 256 ? 0 : m;
      f.ops.push_back(op);
      escapes = 0;
    } else {
      return f;
    }
  }
  f.ok = true;
  return f;
}

}  // namespace veltest
