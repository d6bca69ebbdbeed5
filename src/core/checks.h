// Level check, parameter and keyword checks, and the numbered warnings.
//
// The checks return 0 when the check passes and 1 after a warning. Every
// warning goes through errmes, which counts it, and is printed on the
// message stream naming the routine of the last level check.
#pragma once

// Level check: remembers name for later warnings and passes when
// min <= level <= max. Runs the first-call set-up on its first call.
int jqqlev(int min, int max, const char *name);
// The library is open: jqqlev(1, 3, name).
int chkini(const char *name);
// Integer range check; max < min means no upper bound.
int jqqval(int value, int min, int max);
// A NULL array or string where the routine needs one: 1 after warning 2,
// else 0.
int jqqptr(const void *p);
// The same for a routine without a level check: a NULL p names the routine
// for the warning first.
int jqqnul(const void *p, const char *name);
// Both for several arrays or output places at once: one warning when any of
// them is NULL.
template <typename... P>
int jqqptrs(const P *...p) {
  return ((p == nullptr) || ...) ? jqqptr(nullptr) : 0;
}
template <typename... P>
int jqqnuls(const char *name, const P *...p) {
  return ((p == nullptr) || ...) ? jqqnul(nullptr, name) : 0;
}
// Keyword lookup in a list of n four-character entries ("LIN +LOG ");
// returns the entry number from 1, or 0 after warning 2 (with the keyword,
// or without a value for a NULL keyword).
int jqqind(const char *list, int n, const char *keyword);
// A keyword option: field = the entry number of keyword in list counted
// from 0; after warning 2 field keeps its value. Returns what jqqind
// returned.
int store_keyword(int &field, const char *list, int n, const char *keyword);
// The axes an axis selector names: bit 0 X, bit 1 Y, bit 2 Z, for each of
// those letters, in either case, among its first three characters; a NULL
// selector names none and gives warning 2.
unsigned qqaxes(const char *selector);
// Stores value into the X, Y and/or Z field of an axis triple for each axis
// the selector names; a selector naming none stores nothing.
template <typename T>
void gaxsop(const char *selector, T value, T &fx, T &fy, T &fz) {
  const unsigned axes = qqaxes(selector);
  if (axes & 1u) fx = value;
  if (axes & 2u) fy = value;
  if (axes & 4u) fz = value;
}

// Warnings.
void errmes(int n);
void warnin(int n);
void warni1(int n, int i);
void warnc1(int n, const char *text);
// From the first velini on, memory that runs out where no routine can
// refuse its work gives warning 53 and ends the program with status 1,
// instead of an exception that leaves the library.
void qqmemstop();
// Sets the text of the next warning numbered above 100 (kept as a copy).
void qqserr(const char *text);

// The routine named by later warnings (the last level check's name).
const char *qqrout();
// Names a routine for later warnings without a level check (routines that
// accept every level use jqqlev(0, 3, name) instead).
void qqsrout(const char *name);

// Runs the first-call set-up of the level-0 settings if it has not run yet.
void qqfirst();
