// Dialog callbacks of a Fortran program: wgini_ opens the session with the
// Fortran flag, swgcb_ passes the routine and the array address, and the
// widget layer calls the routine with the widget ID's address.
#include <cstdlib>

#include "fortran/fortran.h"
#include "support/fixture.h"
#include "velkor.h"
#include "widgets/wgstate.h"

extern "C" {
void wgini_(const char *copt, int *id, int len);
void wgpbut_(const int *ip, const char *clab, int *id, int len);
void swgcb_(const int *id, void (*routine)(), const fortran::Descriptor *data);
}

namespace {

using FortranCallback = veltest::VelkorTest;

// As a Fortran program writes it: subroutine record(id, iray).
void record(int *id, int *iray) {
  iray[0] = *id;
  iray[1] += 1;
}

TEST_F(FortranCallback, CallbackReceivesTheIdByAddressAndTheArray) {
  unsetenv("DISPLAY");
  swgmod("ASCI");
  int ip = 0, id = 0;
  wgini_("VERT", &ip, 4);
  ASSERT_GT(ip, 0);
  EXPECT_EQ(wg::ilang, 0);
  wgpbut_(&ip, "Go", &id, 2);
  ASSERT_GT(id, 0);
  int data[2] = {0, 0};
  fortran::Descriptor d{data};
  swgcb_(&id, reinterpret_cast<void (*)()>(&record), &d);
  wg::qqdcall(id - 1);
  EXPECT_EQ(data[0], id);
  EXPECT_EQ(data[1], 1);
}

TEST_F(FortranCallback, SessionsOpenedFromCKeepTheCConvention) {
  unsetenv("DISPLAY");
  swgmod("ASCI");
  wgini("VERT");
  EXPECT_EQ(wg::ilang, 1);
}

}  // namespace
