// The values the API target reads from its input bytes (and that the seed
// writer encodes its runs with): devices, hostile integers and floats,
// texts and the keywords of the option routines.
#pragma once

#include <climits>
#include <limits>

namespace velfuzz::api {

// Devices that write a file (or only memory); none waits for a key or needs
// a display.
inline const char *const kDevices[] = {"GKSK", "CGM", "POST", "PSCL", "HPGL", "HPA4",
                                       "KYOC", "TIFF", "IMAG", "VIRT", "JAVA", "LN03"};

inline const int kInts[] = {0, 1, 2, 3, -1, -2, 5, 10, 30, 100, 500, 1000, 2969, 3000, 65535,
                            1 << 20, 1 << 28, INT_MAX, INT_MIN, -(1 << 28), 127, 255, 256};

inline const float kFloats[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 2.0f, 10.0f, 90.0f, 360.0f, 1000.0f, 1e6f,
                                -1e6f, 1e38f, -1e38f, 1e-38f, 1e-45f,
                                std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), 3.4028235e38f, 1e-6f, 0.001f};

inline const char *const kTexts[] = {"", "A", "X", "XY", "XYZ", "LOG", "ALL", "ON", "OFF", "RED",
                                     "NONE", "  ", "\xe4\xf6\xfc\xdf\x7f\x80\xff", "%s%n%x",
                                     "{M}a[b]c$d^", "EXP", "BOTH"};

// Keywords of the option routines (often given to the wrong one): fewer
// than 0xE0, as the bytes from 0xE0 up stand for texts.
inline const char *const kWords[] = {
    "NONE", "TICK", "AXIS", "BOTH", "VERT", "HORI", "COLO", "PATT", "LEFT", "RIGHT", "BROKEN", "STRAIGHT",
    "FLOAT", "EXP", "LOG", "CLOG", "ELOG", "MAP", "DMAP", "LMAP", "TIME", "HOURS", "SECONDS", "MYLAB", "FEXP",
    "SECOND", "FIRST", "MAXIMUM", "MINIMUM", "DELTA", "POSITION", "PERCENT", "DATA", "CONLEV", "AUTO",
    "INSIDE", "OUTSIDE", "ABOVE", "BELOW", "CENTER", "INTERNAL", "EXTERNAL", "ALIGN", "SHIFT", "TYPES",
    "OUTWARDS", "INWARDS", "POINT", "COMMA", "SPACE", "PLUS", "NOEQUAL", "EQUAL", "RECT", "CROSS", "LINE",
    "LABELS", "NAME", "NOFIRST", "NOLAST", "NOENDS", "ENDS", "LAST", "FULL", "REVERS", "ALL", "CYLI", "MERC",
    "EXACT", "UTM", "OBLIQUE", "MOLL", "AITOFF", "HAMMER", "WINKEL", "SANSON", "ALBERS", "CONICAL",
    "GNOMONIC", "ORTHOGRAPHIC", "STEREO", "AZIMUTHAL", "LAMBERT", "VELK", "GSHL", "GSHI", "GSHH", "GSHF",
    "INTERPOLATE", "GREAT", "CIRCLE", "STEP", "BARS", "SPLINE", "PSPLINE", "STEM", "STAIRS", "WORLD", "EYE",
    "TOP", "BOTTOM", "SURFACE", "CONTOUR", "FLAT", "SMOOTH", "CELL", "POLY", "STANDARD", "GREEK", "MATH",
    "ITALIC", "SCRIPT", "RUSSIAN", "GERMAN", "FRENCH", "PAGE", "LANDSCAPE", "PORTRAIT", "DOWN", "ERASE",
    "NOERASE", "REVERSE", "STORE", "CONSOLE", "WINDOW", "FILE", "COUNT", "DELETE", "WHITE", "RED", "GREEN",
    "YELLOW", "BLUE", "ORANGE", "CYAN", "MAGENTA", "BLACK", "FORE", "COAST", "POLITICAL", "MEAN", "STDEV",
    "THIRD", "MESS", "SYMB", "PIE", "LEGEND", "ROUND", "LONG", "SHARP", "DEGREES", "RADIANS", "POLAR",
    "SPHERICAL", "SMALL", "VGA", "RAIN", "GREY", "RRAIN", "RGREY", "TEMP", "SPEC", "RSPEC", "ASIA", "AUST",
    "EURO", "NORT", "SOUT", "AFRI", "ANTA", "ANTARCTICA", "X", "Y", "Z", "XY", "XZ", "YZ", "XYZ", "A", "ON",
    "OFF", "INVISIBLE", "VISIBLE", "SHADED", "FOREGROUND", "BACKGROUND", "TITLE", "ASCII", "XWIN", "PIXMAP",
    "DEFAULT", "TEXT", "ABS", "USER", "ANGLE", "DESCENDING", "D", "FORM", "SCROLL", "NOSCROLL", "NOOK",
    "NOQUIT", "NOHELP", "OK", "QUIT", "HELP", "EURASIA", "LAKES", "ONLY", "RESET", "SCREEN", "IND", "LEG",
    "CON", "BAR", "SEP", "LIN", "RES", "VIS", "NOVIS", "ASCENDING"};

static_assert(sizeof kWords / sizeof kWords[0] <= 0xE0);

}  // namespace velfuzz::api
