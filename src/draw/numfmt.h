// Numbers as texts: the decimal form of fcha, the power-of-ten forms, the
// number mode (decimal character, digit grouping, sign, equal width) and
// the integer helpers. The user-level fcha, flen, intcha and intlen are in
// velkor.h; these are the forms the number, label and axis routines share.
#pragma once

#include <string>

// Decimals accepted by the formatters: ndig above kMaxDecimals is taken as
// kMaxDecimals, and below -kMaxDecimals as -kMaxDecimals.
constexpr int kMaxDecimals = 100;

// The text of fcha for a value in double: ndig >= 0 fixed notation with
// ndig decimals (correctly rounded), with one leading blank when ndig is 0
// and a minus sign whenever x < 0; ndig < 0 the nearest integer (halves
// away from zero), left-aligned in at least -ndig characters. Infinite
// values read "Inf" or "-Inf", NaN reads "NaN". flen is its length.
std::string qqfcha(double x, int ndig);

// v as mantissa and power of ten with the mantissa's decimals: mode 1
// "m*10", the exponent-start character, the exponent and the reset
// character; any other mode "mEe". The mantissa lies in 1 <= |m| < 10 also
// after rounding; 0 is "0...E0". Non-finite values give their fixed text.
std::string gexpno(double v, int digits, int mode);

// Applies the number mode (four characters: decimal character, group
// character or '0', sign character or '0', equal-width flag) to a number
// text in place: the first point becomes the decimal character, the digits
// before and after it are grouped by three, and the sign character goes in
// front of the first character that is not a blank unless that is a minus.
// Trailing blanks are cut when grouping.
void gnustr(std::string &buf, const char *mode);
