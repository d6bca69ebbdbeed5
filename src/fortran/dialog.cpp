// The dialog session of a Fortran program: its callbacks are called the
// Fortran way, with the widget ID's address (see qqdcall).
#include "fortran/fortran.h"
#include "widgets/wgstate.h"

namespace fortran {

void wgini_fortran(const char *copt, int *id) {
  const int lang = 0;
  wg::qqdini(id, copt, &lang);
}

}  // namespace fortran
