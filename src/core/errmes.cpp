// Numbered warnings: counting, the fixed texts and the three printers.
#include <cxxabi.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"

namespace {

// Entry 0 is the text of an unknown warning number; 1..58 the fixed texts.
constexpr std::array<const char *, 59> kWarnText = {
    " ",
    "Negative parameter",
    "Incorrect parameter",
    "Incorrect level",
    "X coordinate out of page",
    "Y coordinate out of page",
    "Same tick number as in a call before",
    "First radius greater than second radius",
    "Start angle greater/equal end angle",
    "Step equal zero",
    "Begin and end of scaling are equal",
    "Axis length < 2",
    "Startlabel out of scaling",
    "Linear scaling must be used",
    "Linear interpolation must be used",
    "No call to legini before",
    "Too long string for legend line",
    "Not enough store for the legend buffer",
    "Incorrect character after the eushft operator",
    "The basealphabet cannot be used",
    "No metafile",
    "The routine must be called after velfin",
    "The metafile is deleted before",
    "Non positive minimum for log scaling (set to 0.1)",
    "Non positive maximum for log scaling (set to 1.0)",
    "Minimum equal maximum (added -1 and +1)",
    "Too many intersections",
    "Non positive values for log scaling",
    "Number of bars unequal number of main ticks",
    "Sum of data is zero",
    "Incorrect number of points",
    "Incorrect number of points for spline interpolation",
    "No increasing x coordinates for spline interpolation",
    "Incorrect viewpoint",
    "No call to grfini before",
    "Confusion of graf3d and graf3",
    "File error",
    "Incorrect filename",
    "Singular matrix",
    "Too many pages for CGM file (max. length 327 cm)",
    "File format and output device are incompatible",
    "Incorrect device for HPGL file",
    "More legend lines than calls to curve",
    "Instruction code: incorrect parameter",
    "Instruction code: incorrect tabulator index",
    "Instruction code: no integer value",
    "Instruction code: unknown command",
    "Blanking buffer overflow",
    "No call to psfont",
    "Fileformat is not PostScript",
    "Incorrect sign for step",
    "Non positive parameter",
    "Hiddenline overflow",
    "Not enough memory",
    "No call to imgfin",
    "No call to imgini",
    "Incorrect file format",
    "Control characters must be different",
    "Array is out of screen",
};

// The text of the current warning. A copy, so that a caller of qqserr may
// release its buffer; a single blank until the first warning sets it.
constexpr int kErrTextLen = 255;
char cerr[kErrTextLen + 1] = " ";

// Warnings are printed only on a live stream while messages are on.
FILE *warning_stream() {
  if (g_ivray.msg_unit == 0) return nullptr;
  return g_control.msg_file;
}

}  // namespace

void qqserr(const char *text) { qqcopy(cerr, text ? text : " ", kErrTextLen); }

void errmes(int n) {
  ++g_ivray.warn_count;
  if (g_ivray.msg_unit == 0 || n > 100) return;
  if (n >= 1 && n <= 58) {
    qqcopy(cerr, kWarnText[n], kErrTextLen);
  } else {
    std::printf("<<<< Incorrect parameter in errmes! (%4d)\n", n);
    qqcopy(cerr, kWarnText[0], kErrTextLen);
  }
}

void warnin(int n) {
  errmes(n);
  if (FILE *f = warning_stream())
    std::fprintf(f, " <<<< Warning %3d: %s in %s!\n", n, cerr, qqrout());
}

void warni1(int n, int i) {
  errmes(n);
  if (FILE *f = warning_stream())
    std::fprintf(f, " <<<< Warning %3d: %s in %s!   (%4d)\n", n, cerr, qqrout(), i);
}

void warnc1(int n, const char *text) {
  errmes(n);
  if (FILE *f = warning_stream())
    std::fprintf(f, " <<<< Warning %3d: %s in %s!   (%s)\n", n, cerr, qqrout(),
                 text ? text : "");
}

namespace {

std::terminate_handler earlier_handler = nullptr;

// Memory that runs out where a routine has no way back to its caller would
// take the program down without a word: no exception may leave the library.
// Out of memory instead ends the program as the line buffer's does, with
// warning 53 naming the routine and status 1; anything else goes on to the
// handler that was there before.
[[noreturn]] void out_of_memory_stop() {
  bool memory = false;
  try {
    // Asked without an exception_ptr, whose members would otherwise be
    // made here and leave the library as exported symbols.
    if (abi::__cxa_current_exception_type()) throw;
  } catch (const std::bad_alloc &) {
    memory = true;
  } catch (...) {
  }
  if (memory) {
    warnin(53);
    std::fflush(nullptr);
    std::exit(1);
  }
  if (earlier_handler) earlier_handler();
  std::abort();
}

}  // namespace

void qqmemstop() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  earlier_handler = std::set_terminate(out_of_memory_stop);
}
