/* A three-dimensional mesh surface of a function with hidden lines: a
 * labelled 3-D axis system with named axes, a grid on the back of the box
 * and the surface of f(x, y) = sin(x) cos(y) exp(-(x^2 + y^2)/8), written to
 * the default metafile and to PostScript. */
#include <math.h>
#include <stdio.h>

#include "velkor.h"

static float f(float x, float y) {
  return (float)(sin(x) * cos(y) * exp(-(x * x + y * y) / 8.0));
}

static void plot(const char *keyword, const char *file) {
  const char *heading = "z = sin(x) cos(y) exp(-(x*x + y*y) / 8)";
  int centre;

  if (keyword) metafl(keyword);
  filmod("DELE"); /* a new run replaces the file */
  setfil(file);
  velini();
  axspos(500, 1800);
  axslen(1600, 1600);
  name("X-axis", "X");
  name("Y-axis", "Y");
  name("Z-axis", "Z");
  labdig(1, "XYZ");
  view3d(-5.f, -6.f, 4.f, "ABS");
  graf3d(-4.f, 4.f, -4.f, 2.f, -4.f, 4.f, -4.f, 2.f, -1.f, 1.f, -1.f, 0.5f);
  grid3d(1, 1, "BACK");

  height(50);
  centre = 500 + 800;
  messag(heading, centre - nlmess(heading) / 2, 150);

  /* Lines every 0.4 units, each evaluated at four points per line
     distance; the lines hide whatever lies behind them. */
  surfun(f, 4, 0.4f, 4, 0.4f);

  endgrf();
  velfin();
}

int main(void) {
  plot(NULL, "surface.met"); /* the default device: the GKSKOR metafile */
  plot("PSCL", "surface.ps");
  return 0;
}
