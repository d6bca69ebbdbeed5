/* Contour lines of a matrix: a saddle with two hills, eleven levels, every
 * second one in colour and labelled, in the GKSKOR metafile and in colour
 * PostScript. contour.f90 is its Fortran twin. */
#include <math.h>

#include "velkor.h"

#define NX 41
#define NY 31

static void plot(const char *keyword, const char *file) {
  float x[NX], y[NY], z[NX * NY];
  int i, j;
  for (i = 0; i < NX; i++) x[i] = -2.0f + 0.1f * (float)i;
  for (j = 0; j < NY; j++) y[j] = -1.5f + 0.1f * (float)j;
  /* The matrix in row order: element (i, j) at i * NY + j. */
  for (i = 0; i < NX; i++)
    for (j = 0; j < NY; j++)
      z[i * NY + j] = x[i] * x[i] - y[j] * y[j] +
                      (float)exp(-4.0 * ((x[i] - 1.0) * (x[i] - 1.0) + (double)y[j] * y[j]));

  if (keyword) metafl(keyword);
  filmod("DELE");
  setfil(file);
  velini();
  height(36);
  name("X axis", "X");
  name("Y axis", "Y");
  graf(-2.f, 2.f, -2.f, 0.5f, -1.5f, 1.5f, -1.5f, 0.5f);
  for (i = 0; i <= 10; i++) {
    const float level = -2.0f + 0.5f * (float)i;
    if (i % 2 == 0) {
      setclr(50 + 20 * i);
      labels("FLOAT", "CONTUR");
    } else {
      setclr(255);
      labels("NONE", "CONTUR");
    }
    contur(x, NX, y, NY, z, level);
  }
  setclr(255);
  endgrf();
  velfin();
}

int main(void) {
  plot(NULL, "contour.met");
  plot("PSCL", "contour.ps");
  return 0;
}
