/* A shaded surface with its colour bar: the matrix of
 * f(x, y) = sin(x) cos(y) exp(-(x^2 + y^2) / 8) coloured by height, drawn
 * smoothly through the z-buffer with its mesh on top into a TIFF image,
 * and flat, cell by cell from the back to the front, into colour
 * PostScript. shadedsurface.f90 is its Fortran twin. */
#include <math.h>

#include "velkor.h"

#define N 41

static void plot(const char *keyword, const char *file, const char *mode) {
  float x[N], y[N], z[N * N];
  int i, j;
  for (i = 0; i < N; i++) x[i] = y[i] = -4.0f + 0.2f * (float)i;
  /* The matrix in row order: element (i, j) at i * N + j. */
  for (i = 0; i < N; i++)
    for (j = 0; j < N; j++)
      z[i * N + j] = (float)(sin((double)x[i]) * cos((double)y[j]) *
                             exp(-((double)x[i] * x[i] + (double)y[j] * y[j]) / 8.0));

  metafl(keyword);
  filmod("DELE");
  setfil(file);
  velini();
  axspos(450, 1800);
  axslen(1600, 1600);
  name("X-axis", "X");
  name("Y-axis", "Y");
  name("Z-axis", "Z");
  labdig(1, "XYZ");
  view3d(-5.f, -6.f, 4.f, "ABS");
  graf3d(-4.f, 4.f, -4.f, 2.f, -4.f, 4.f, -4.f, 2.f, -1.f, 1.f, -1.f, 0.5f);

  shdmod(mode, "SURFACE");
  surmsh("ON");
  setclr(255);
  surshd(x, N, y, N, z);

  /* The colour bar of the same scale beside the box. */
  height(30);
  zaxis(-1.f, 1.f, -1.f, 0.5f, 1400, "Height", 0, 0, 2550, 1750);
  endgrf();
  velfin();
}

int main(void) {
  plot("TIFF", "shadedsurface.tif", "SMOOTH");
  plot("PSCL", "shadedsurface.ps", "FLAT");
  return 0;
}
