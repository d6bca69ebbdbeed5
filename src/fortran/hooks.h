// Routines of a Fortran program that the library calls back.
#pragma once

namespace fortran {

// usrpie: when the program defines a Fortran usrpie (usrpie_), the library's
// own usrpie passes the segment on to it, every argument by address, and
// returns true; false when the program has none.
bool call_usrpie(int i, float v, float p, int *r, int *e, float *phi, int *dy, int *seg, int *lab);

}  // namespace fortran
