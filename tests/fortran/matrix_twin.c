/* The C twin of matrix.f90: the same values in row order. */
#include "velkor.h"

#define NX 7
#define NY 5

int main(void) {
  float x[NX], y[NY], z[NX * NY];
  int i, j;
  for (i = 0; i < NX; i++) x[i] = (float)i;
  for (j = 0; j < NY; j++) y[j] = 0.5f * (float)j;
  for (i = 0; i < NX; i++)
    for (j = 0; j < NY; j++) z[i * NY + j] = 0.25f * x[i] * x[i] + 3.0f * y[j] - x[i] * y[j];

  setfil("matrix.met");
  velini();
  graf(0.f, 6.f, 0.f, 1.f, 0.f, 2.f, 0.f, 0.5f);
  for (i = 1; i <= 5; i++) contur(x, NX, y, NY, z, (float)i - 0.5f);
  conmat(z, NX, NY, 2.f);
  endgrf();
  velfin();
  return 0;
}
