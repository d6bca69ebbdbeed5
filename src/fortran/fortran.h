// What the generated Fortran entries share: array descriptors, string copies
// in and out, and the transposition of matrices between the column order of
// Fortran and the row order of the C routines.
#pragma once

#include <cstddef>

namespace fortran {

// A Fortran array argument arrives as the address of a descriptor whose
// first word is the address of the first element.
struct Descriptor {
  void *base;
};

inline void *elements(const Descriptor *d) { return d ? d->base : nullptr; }

// Copies a C string into a Fortran variable of length len and fills the
// rest with blanks, as Fortran programs expect of an output string.
void copy_out(char *dst, const char *src, int len);

// An input string copied whole on the heap; when the storage cannot be had
// warning 53 is given under the routine's name and ok is false.
struct WholeString {
  char *text = nullptr;
  bool ok = false;
  WholeString(const char *src, int len, bool cut_trailing_blanks, const char *routine);
  ~WholeString();
  WholeString(const WholeString &) = delete;
  WholeString &operator=(const WholeString &) = delete;
};

// A Fortran matrix of n by m values copied into row order after the level
// check of its routine; ok is false after a warning (wrong level, no memory).
struct RowMatrix {
  float *data = nullptr;
  bool ok = false;
  RowMatrix(const Descriptor *matrix, int n, int m, int min_level, int max_level,
            const char *routine);
  ~RowMatrix();
  RowMatrix(const RowMatrix &) = delete;
  RowMatrix &operator=(const RowMatrix &) = delete;

 private:
  float *owned_ = nullptr;
};

// getmat's two output matrices, filled in row order, put back into column
// order through the work array w of nx by ny values.
void columns_back(float *z, int *iz, float *w, int nx, int ny);

// The legend buffer (a CHARACTER variable of length len) must hold nlin
// lines of nmaxln characters, or the lines of the current legend; otherwise
// warning 2 with its length under the routine's name, and false.
bool legend_fits(int len, int nlin, int nmaxln, const char *routine);
bool legend_fits(int len, const char *routine);

// upstr_ and trmlen_ work on the Fortran characters themselves.
void upper_in_place(char *s, int len);
int trimmed_length(const char *s, int len);

// itmcat_'s work copies: the list whole, with room for the item that the C
// routine appends (and its separator), and the item with limit 132.
struct ItemList {
  char *text = nullptr;
  char item[133] = {};
  bool ok = false;
  ItemList(const char *list, int list_len, const char *item_src, int item_len);
  ~ItemList();
  ItemList(const ItemList &) = delete;
  ItemList &operator=(const ItemList &) = delete;
};

// wgini_: a dialog session whose callbacks receive the widget ID's address.
void wgini_fortran(const char *copt, int *id);

}  // namespace fortran
