/* A complete two-dimensional plot: an axis system with labelled axes, a
 * heading, two curves with symbols and error bars on the first, written to
 * the default metafile, to colour PostScript, CGM and a TIFF image, as
 * Tektronix and LN03 graphics, Kyocera printer and HPGL plotter commands,
 * and as a Java applet that draws it. */
#include <math.h>
#include <stdio.h>

#include "velkor.h"

#define N 21

static void plot(const char *keyword, const char *file) {
  const char *heading = "Damped sine with error bars, cosine as a spline";
  float x[N], y1[N], y2[N], err[N];
  int i;
  for (i = 0; i < N; i++) {
    x[i] = 0.5f * (float)i;
    y1[i] = (float)sin(x[i]) * (float)exp(-0.1 * x[i]);
    y2[i] = 0.8f * (float)cos(0.6 * x[i]);
    err[i] = 0.05f + 0.01f * (float)i;
  }

  if (keyword) metafl(keyword);
  filmod("DELE"); /* a new run replaces the file */
  setfil(file);
  velini();
  graf(0.f, 10.f, 0.f, 2.f, -1.5f, 1.5f, -1.5f, 0.5f);

  /* A heading centred above the axis system. */
  titlin(heading, 1);
  htitle(50);
  title();

  errbar(x, y1, err, err, N); /* with the symbol of the first curve */
  chncrv("BOTH");             /* each curve its own colour and line style */
  incmrk(1);                  /* a symbol at every point */
  curve(x, y1, N);
  polcrv("SPLI"); /* the second curve as a spline through its points */
  curve(x, y2, N);

  endgrf();
  velfin();
}

int main(void) {
  plot(NULL, "curves.met"); /* the default device: the GKSKOR metafile */
  plot("PSCL", "curves.ps");
  plot("CGM", "curves.cgm");
  plot("TIFF", "curves.tif");
  plot("TEKT", "curves.tek");
  plot("LN03", "curves.ln3");
  plot("KYOC", "curves.kyo");
  plot("HPGL", "curves.hpg");
  plot("JAVA", "curves.java"); /* the class is named after the file: curves */
  return 0;
}
