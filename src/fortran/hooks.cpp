// A Fortran program's usrpie is found by its symbol: the weak reference is
// null unless the program defines one.
#include "fortran/hooks.h"

extern "C" void usrpie_(int *i, float *v, float *p, int *r, int *e, float *phi, int *dy, int *seg,
                        int *lab) __attribute__((weak));

namespace fortran {

bool call_usrpie(int i, float v, float p, int *r, int *e, float *phi, int *dy, int *seg, int *lab) {
  if (usrpie_ == nullptr) return false;
  usrpie_(&i, &v, &p, r, e, phi, dy, seg, lab);
  return true;
}

}  // namespace fortran
