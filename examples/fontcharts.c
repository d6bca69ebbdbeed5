/* Charts of the ten fonts: for every font one PostScript page with its six
 * alphabets (standard, Greek, mathematical, italic, script, Cyrillic), each
 * character code from 33 to 177 in a grid whose rows are labelled with the
 * code of their first cell. Codes that an alphabet does not serve show what
 * a text gets there: the standard character or "?". */
#include <stdio.h>

#include "velkor.h"

#define COLS 16
#define ROWS 10
#define FIRST 32 /* code of the first cell; 32 and codes above 177 stay empty */
#define LAST 177

struct font {
  const char *name;
  void (*select)(void);
  int outline; /* outline characters are filled */
  const char *about;
};

static const struct font fonts[] = {
    {"velalf", velalf, 0, "fixed-pitch stroke font (the default)"},
    {"complx", complx, 0, "complex stroke font"},
    {"simplx", simplx, 0, "simplex stroke font"},
    {"duplx", duplx, 0, "duplex stroke font"},
    {"triplx", triplx, 0, "triplex stroke font"},
    {"gothic", gothic, 0, "gothic stroke font"},
    {"helve", helve, 1, "sans-serif outline font"},
    {"helves", helves, 1, "sans-serif outline font, second cut"},
    {"helvet", helvet, 1, "sans-serif outline font, third cut"},
    {"serif", serif, 1, "serif outline font"},
};

static const char *const alphabets[6] = {"STAN", "GREE", "MATH", "ITAL", "SCRI", "RUSS"};
static const char *const alphabet_names[6] = {"STAN standard", "GREE Greek",
                                              "MATH mathematical", "ITAL italic",
                                              "SCRI script", "RUSS Cyrillic"};

/* Page DA4P is 2100 by 2970 plot units: six blocks in two columns. */
#define BLOCK_W 1000
#define BLOCK_H 900
#define CELL_W 56
#define CELL_H 80
#define GLYPH_H 40

static int block_x(int slot) { return 40 + (slot % 2) * (BLOCK_W + 20); }
static int block_y(int slot) { return 150 + (slot / 2) * (BLOCK_H + 30); }

/* The upper left corner of the cell of a code in a block. */
static int cell_x(int slot, int code) { return block_x(slot) + 90 + ((code - FIRST) % COLS) * CELL_W; }
static int cell_y(int slot, int code) { return block_y(slot) + 70 + ((code - FIRST) / COLS) * CELL_H; }

static void box(int x, int y, int w, int h) {
  line(x, y, x + w, y);
  line(x + w, y, x + w, y + h);
  line(x + w, y + h, x, y + h);
  line(x, y + h, x, y);
}

static void page_heading(const struct font *f) {
  char text[80];
  int slot, row;
  velalf();
  basalf("STAN");
  height(40);
  snprintf(text, sizeof text, "%s: %s", f->name, f->about);
  messag(text, 40, 60);
  for (slot = 0; slot < 6; slot++) {
    box(block_x(slot), block_y(slot), BLOCK_W, BLOCK_H);
    height(28);
    messag(alphabet_names[slot], block_x(slot) + 20, block_y(slot) + 20);
    height(20);
    for (row = 0; row < ROWS; row++) {
      snprintf(text, sizeof text, "%3d", FIRST + row * COLS);
      messag(text, block_x(slot) + 20, block_y(slot) + 70 + row * CELL_H + 10);
    }
  }
}

static void glyphs(const struct font *f) {
  char text[2] = {0, 0};
  int slot, code;
  f->select();
  if (f->outline) shdcha();
  height(GLYPH_H);
  for (slot = 0; slot < 6; slot++) {
    basalf(alphabets[slot]);
    for (code = FIRST + 1; code <= LAST; code++) {
      text[0] = (char)code;
      messag(text, cell_x(slot, code) + (CELL_W - nlmess(text)) / 2, cell_y(slot, code));
    }
  }
  /* The next font starts from a plain state. */
  reset("SHDC");
  basalf("STAN");
}

int main(void) {
  char file[40];
  size_t i;
  for (i = 0; i < sizeof fonts / sizeof fonts[0]; i++) {
    snprintf(file, sizeof file, "font-%s.ps", fonts[i].name);
    metafl("POST");
    setpag("DA4P");
    filmod("DELE"); /* a new run replaces the file */
    setfil(file);
    velini();
    page_heading(&fonts[i]);
    glyphs(&fonts[i]);
    velfin();
  }
  return 0;
}
