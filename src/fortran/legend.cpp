// The legend buffer of a Fortran program is its own CHARACTER variable,
// which the legend routines read and write line by line. The entries pass
// it on as it is, but they know its length: a variable too short for the
// legend's lines is refused, so nothing is read or written past its end.
#include "core/checks.h"
#include "core/records.h"
#include "fortran/fortran.h"

namespace fortran {

bool legend_fits(int len, int nlin, int nmaxln, const char *routine) {
  // Dimensions out of range are the legend routine's own warning.
  if (!(nlin >= 1 && nlin <= 30 && nmaxln >= 1 && nmaxln <= 80)) return true;
  if (len >= nlin * nmaxln) return true;
  qqsrout(routine);
  warni1(2, len);
  return false;
}

bool legend_fits(int len, const char *routine) {
  const VelIvray &iv = g_ivray;
  if (iv.leg_initialised != 1) return true;  // warning 15 comes from the routine
  return legend_fits(len, iv.leg_nlines, iv.leg_linelen, routine);
}

}  // namespace fortran
