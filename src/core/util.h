// Small string, number and byte helpers shared across the library.
#pragma once

#include <cstddef>
#include <cstdint>

// Copies src until its terminator or n characters, terminates dst (which
// holds n + 1 characters) and returns the number copied.
int qqcopy(char *dst, const char *src, int n);
// A string argument a program passed as a null pointer reads as empty.
inline const char *text_or_empty(const char *s) { return s ? s : ""; }
// Upper case of a keyword character: ASCII letters only, whatever the
// program's locale (keywords are ASCII; std::toupper would follow a locale
// the program set, and costs a look-up table the program may not use).
inline char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// 1-based position of sub in s, 0 when absent.
int jindex(const char *s, const char *sub);

// Item lists (core/items.cpp): items separated by sep, "" one empty item.
// qqditm copies the item that starts at p (up to cap characters, then a
// terminator) into dst and returns where the next one starts, nullptr after
// the last; qqitmn counts the items; qqitmget copies item n, or the last
// item after "<<<< Not allowed index in ROUTINE!" when n names none.
const char *qqditm(const char *p, char sep, char *dst, int cap);
int qqitmn(const char *list, char sep);
void qqitmget(char *dst, int cap, const char *list, char sep, int n, const char *routine);
// The separator of itmcnt, itmstr and itmcat (swgmix sets it).
void qqitmsep(char sep);
// itmcat into a buffer of size bytes (its terminator included): appends the
// separator and the item, or refuses with a message and changes nothing
// when they do not fit; 0 when appended.
int qqitmcat(char *clis, std::size_t size, const char *cstr);

// Nearest integer, halves away from zero; saturates at the int range.
int nintqq(float x);
// Truncation toward zero; saturates at the int range, NaN gives 0.
inline int trunc_int(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}
// a + n held to the int range: a count that would pass the largest int
// stays there instead of overflowing.
inline int add_saturated(int a, long long n) {
  const long long sum = a + n;
  if (sum > 2147483647LL) return 2147483647;
  if (sum < -2147483647LL - 1) return -2147483647 - 1;
  return static_cast<int>(sum);
}
// Device rounding: v + 0.5 truncated, saturated to lo..hi (NaN gives lo).
int qqdrnd(double v, int lo, int hi);
// Degrees to radians.
float qqang1(float deg);
// Brings an angle into 0..2 pi.
float qqang2(float rad);
// Rotates n points in place by the angle whose sine and cosine are s and c.
void trfro2(float *x, float *y, int n, float s, float c);

// Splits a 16-bit word into its sign-extended low and high bytes.
void gbyt01(int word, short &lo, short &hi);
// Splits a packed 0xRRGGBB colour into its components 0..255.
void gbyt03(int rgb, int &r, int &g, int &b);
