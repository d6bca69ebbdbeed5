/* A colour plot of a matrix with its colour bar, and a shaded contour plot
 * of the same field with labelled contour lines on top, written to colour
 * PostScript and to TIFF images. */
#include <math.h>
#include <stdio.h>

#include "velkor.h"

#define NX 60
#define NY 40

static float surface_value(float x, float y) {
  return (float)(sin(x) * cos(0.8 * y) + 0.1 * x);
}

static void colour_plot(const char *keyword, const char *file) {
  static float z[NX * NY];
  int i, j;
  for (i = 0; i < NX; i++)
    for (j = 0; j < NY; j++)
      z[i * NY + j] = surface_value(6.f * (float)i / (NX - 1), 4.f * (float)j / (NY - 1));

  metafl(keyword);
  filmod("DELE"); /* a new run replaces the file */
  setfil(file);
  velini();
  name("X", "X");
  name("Y", "Y");
  name("sin x cos 0.8y + 0.1x", "Z");
  vkxbar(60); /* the colour bar a little apart from the axes */
  autres(NX, NY); /* one point per element, without gaps */
  graf3(0.f, 6.f, 0.f, 1.f, 0.f, 4.f, 0.f, 1.f, -1.f, 1.6f, -1.f, 0.5f);
  crvmat(z, NX, NY, 1, 1);
  endgrf();
  velfin();
}

static void shaded_contours(const char *keyword, const char *file) {
  static float x[NX], y[NY], z[NX * NY];
  float lev[14];
  int i, j;
  for (i = 0; i < NX; i++) x[i] = 6.f * (float)i / (NX - 1);
  for (j = 0; j < NY; j++) y[j] = 4.f * (float)j / (NY - 1);
  for (i = 0; i < NX; i++)
    for (j = 0; j < NY; j++) z[i * NY + j] = surface_value(x[i], y[j]);
  for (i = 0; i < 14; i++) lev[i] = -1.f + 0.2f * (float)i;

  metafl(keyword);
  filmod("DELE");
  setfil(file);
  velini();
  name("X", "X");
  name("Y", "Y");
  graf(0.f, 6.f, 0.f, 1.f, 0.f, 4.f, 0.f, 1.f);
  conshd(x, NX, y, NY, z, lev, 14); /* bands in the colours of the scale */
  labels("FLOA", "CONTOUR");          /* contour lines labelled with their level */
  labdig(1, "CONTOUR");
  color("FORE");
  for (i = 0; i < 14; i += 2) contur(x, NX, y, NY, z, lev[i]);
  endgrf();
  velfin();
}

int main(void) {
  colour_plot("PSCL", "colourplot.ps");
  colour_plot("TIFF", "colourplot.tif");
  shaded_contours("PSCL", "shadedcontours.ps");
  shaded_contours("TIFF", "shadedcontours.tif");
  return 0;
}
