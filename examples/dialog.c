/* A dialog before the plot: a title, the number of periods, a grid and a
 * colour are asked for, then the sine curve is drawn with them into the
 * GKSKOR metafile. The dialog runs on the terminal (swgmod "ASCI"), so that
 * the example also runs unattended: without answers every widget keeps its
 * default. Remove the swgmod call to see the dialog as a window.
 * dialog.f90 is its Fortran twin. */
#include <math.h>

#include "velkor.h"

#define N 201

int main(void) {
  char heading[133];
  float x[N], y[N], periods;
  int ip, id_title, id_periods, id_grid, id_colour, i;
  static const char *colours[3] = {"RED", "GREEN", "BLUE"};

  swgmod("ASCI");
  ip = wgini("VERT");
  wglab(ip, "A sine curve, drawn as you choose:");
  id_title = wgltxt(ip, "Title", "Sine", 40);
  id_periods = wgscl(ip, "Periods", 1.f, 5.f, 2.f, 0);
  id_grid = wgbut(ip, "Grid", 1);
  id_colour = wglis(ip, "Red|Green|Blue", 3);
  wgok(ip);
  wgfin();

  gwgtxt(id_title, heading);
  periods = gwgscl(id_periods);
  for (i = 0; i < N; i++) {
    x[i] = 0.05f * (float)i;
    y[i] = (float)sin(6.283185307179586 * periods * x[i] / 10.0);
  }

  setfil("dialog.met");
  velini();
  graf(0.f, 10.f, 0.f, 2.f, -1.f, 1.f, -1.f, 0.5f);
  titlin(heading, 1);
  title();
  if (gwgbut(id_grid) == 1) grid(1, 1);
  color(colours[gwglis(id_colour) - 1]);
  curve(x, y, N);
  color("FORE");
  endgrf();
  velfin();
  return 0;
}
