// The Java applet (701): the picture as the statements of an applet's paint
// method, written straight to the applet's file, one statement a line.
//
// Java refuses a method whose code passes 64 KB, so a long picture is cut
// into methods of 2000 statements: paint runs its own statements and
// then calls parts, which calls part1, part2, ... in order. parts itself is
// cut into levels of 2000 calls, so no method grows past the limit
// whatever the number of points. A picture that fits paint is written with
// nothing of this.
#include "devices/java.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/intlist.h"
#include "devices/outbuf.h"
#include "velkor.h"

namespace {

// Statements (or calls) per method: at most about 21 bytes of code each.
constexpr int kDefaultPartSize = 2000;
int part_size = kDefaultPartSize;

int statements = 0;  // in the method being written
int parts = 0;       // part methods opened so far (0: still in paint)

void java_text(const std::string &text) { qqwrit(text.data(), text.size()); }

// One statement of the picture, head, the values separated by commas and
// tail ("  g.drawLine (" 1,2,3,4 ");\n"), written in place: a picture has
// a statement for every line drawn. Opens the next part when the current
// method is full.
void java_line(const char *head, std::initializer_list<int> values, const char *tail) {
  if (statements == part_size) {
    java_text(parts == 0 ? "  parts (g);\n  }\n" : "  }\n");
    ++parts;
    java_text(dev_format("  private void part%d (Graphics g) {\n", parts));
    statements = 0;
  }
  char text[kDevCommandMax];
  qqwrit(text, static_cast<size_t>(dev_int_command(text, head, values, 0, tail)));
  ++statements;
}

// A name the applet cannot take: a reserved word, or a class its own text
// names (a class Color would hide the colours it makes, one called Applet
// would extend itself).
bool java_keyword(const std::string &name) {
  static const char *const kReserved[] = {
      "Applet",   "Graphics",   "Color",
      "abstract", "assert",     "boolean",   "break",     "byte",     "case",       "catch",  "char",
      "class",    "const",      "continue",  "default",   "do",       "double",     "else",   "enum",
      "extends",  "final",      "finally",   "float",     "for",      "goto",       "if",     "implements",
      "import",   "instanceof", "int",       "interface", "long",     "native",     "new",    "package",
      "private",  "protected",  "public",    "return",    "short",    "static",     "strictfp", "super",
      "switch",   "synchronized", "this",    "throw",     "throws",   "transient",  "try",    "void",
      "volatile", "while",      "true",      "false",     "null",     "_",
  };
  for (const char *word : kReserved)
    if (name == word) return true;
  return false;
}

// The calls of the part methods, as a tree of methods of at most
// part_size calls; paint's "parts" is the root, left open for the trailer.
void java_parts() {
  java_text("  }\n");
  std::vector<std::string> callees;
  for (int i = 1; i <= parts; ++i) callees.push_back(dev_format("part%d", i));
  for (int level = 1; callees.size() > static_cast<size_t>(part_size); ++level) {
    std::vector<std::string> callers;
    for (size_t i = 0; i < callees.size(); i += static_cast<size_t>(part_size)) {
      callers.push_back(dev_format("calls%d_%zu", level, callers.size() + 1));
      java_text("  private void " + callers.back() + " (Graphics g) {\n");
      for (size_t j = i; j < callees.size() && j < i + static_cast<size_t>(part_size); ++j) java_text("    " + callees[j] + " (g);\n");
      java_text("  }\n");
    }
    callees.swap(callers);
  }
  java_text("  private void parts (Graphics g) {\n");
  for (const std::string &name : callees) java_text("    " + name + " (g);\n");
}

void java_open(int /*code*/) {
  const bool land = g_ivray.page_h < g_ivray.page_w;
  if (g_ivray.win_mode == 0) {
    g_ivray.win_w = land ? 853 : 603;
    g_ivray.win_h = land ? 603 : 853;
  }
  dev_pixel_scale();
  statements = 0;
  parts = 0;
  java_text("// VELKOR Java Metafile\n");
  java_text("// Creator: VELKOR " + qqfmtf(getver(), 4, 1) + "\n");
  java_text(dev_format("// Date   : %s, %s\n", dddate(), ddtime()));
  java_text(dev_format("// Size   : %d %d\n", g_ivray.win_w, g_ivray.win_h));
  java_text("\n");
  java_text("import java.applet.*;\n");
  java_text("import java.awt.*;\n\n");
  java_text("public class " + java_class_name(g_control.meta_name) + " extends Applet {\n");
  java_text("public void paint(Graphics g) {\n");
}

int java_close(int /*code*/) {
  if (parts > 0) java_parts();
  java_text("  }\n}\n");
  return 1;
}

void java_point(double x, double y, int cmd) {
  DevPoint &last = dev_last_point();
  const DevPoint p = dev_pixel_point(x, y, kDevPixelMax);
  if (cmd != 3) java_line("  g.drawLine (", {last.x, last.y, p.x, p.y}, ");\n");
  last = p;
}

// The funnel has selected the box's colour.
void java_fill(int x1, int y1, int x2, int y2, int /*colour*/) {
  DevPoint p, q;
  dev_pixel_box(x1, y1, x2, y2, p, q);
  java_line("  g.fillRect (", {p.x, p.y, q.x - p.x + 1, q.y - p.y + 1}, ");\n");
}

void java_colour(int n, bool /*changed*/) {
  int r, g, b;
  gbyt03(g_cycles.color_table_rgb[n], r, g, b);
  java_line("  g.setColor (new Color (", {r, g, b}, "));\n");
}

void java_erase() { java_line("  g.clearRect (", {0, 0, g_ivray.win_w, g_ivray.win_h}, ");\n"); }

}  // namespace

void java_set_part_size(int n) { part_size = n > 0 ? n : kDefaultPartSize; }

std::string java_class_name(const char *file) {
  const char *base = std::strrchr(file, '/');
  base = base ? base + 1 : file;
  std::string name(base, std::strcspn(base, "."));
  // Trailing blanks of the name field are not part of the name.
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (char &c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$';
    if (!ok) c = '_';
  }
  if (name.empty()) return "__";
  if ((name[0] >= '0' && name[0] <= '9') || java_keyword(name)) name = "_" + name;
  return name;
}

// Named in the device table (devices/devtable.cpp).
extern const DeviceEntries kJavaDevice = {
    "Java applet", java_open, java_close, nullptr, java_point, java_fill, java_colour,
    java_erase,    nullptr,   nullptr,    nullptr, nullptr,    nullptr,   nullptr,
};
