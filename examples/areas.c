/* Filled areas: the eighteen standard shading patterns in a row of boxes,
 * solid and hatched shapes (circle, ellipse, pie, rounded rectangle,
 * sectors, filled rectangles) and a field of arrows in an axis system,
 * written to colour PostScript and a TIFF image. */
#include <math.h>
#include <stdio.h>

#include "velkor.h"

#define NV 64

static void picture(const char *keyword, const char *file) {
  float x1[NV], y1[NV], x2[NV], y2[NV];
  int i, j, n = 0;

  metafl(keyword);
  filmod("DELE"); /* a new run replaces the file */
  setfil(file);
  velini();
  height(30);

  /* The standard patterns 0 to 17 in outlined boxes. */
  for (i = 0; i < 18; i++) {
    const int nx = 100 + i * 155, ny = 100;
    char label[4];
    setclr(255);
    shdpat(i);
    rectan(nx, ny, 130, 180);
    snprintf(label, sizeof label, "%d", i);
    messag(label, nx + 50, ny + 200);
  }

  /* Shapes: solid, hatched and crossed. */
  shdpat(16);
  setclr(50);
  circle(300, 700, 150);
  shdpat(5);
  setclr(200);
  ellips(700, 700, 200, 110);
  shdpat(16);
  setclr(150);
  pie(1150, 700, 160, 30.f, 300.f);
  shdpat(9);
  setclr(90);
  rndrec(1400, 560, 300, 280, 6);
  shdpat(0);
  for (i = 0; i < 6; i++) sector(300, 1350, 60, 220, 60.f * i, 60.f * i + 60.f, 30 + 40 * i);
  for (i = 0; i < 8; i++) recfll(650 + 60 * i, 1200, 50, 300, 20 + 30 * i);
  setclr(255);
  for (i = 0; i < 10; i++) point(650 + 50 * i, 1600, 20, 20, 250 - 20 * i);

  /* A rotational field of arrows in an axis system. */
  axspos(1800, 1900);
  axslen(1000, 1000);
  graf(-1.f, 1.f, -1.f, 0.5f, -1.f, 1.f, -1.f, 0.5f);
  for (i = 0; i < 8; i++) {
    for (j = 0; j < 8; j++) {
      const float x = -0.875f + 0.25f * (float)i, y = -0.875f + 0.25f * (float)j;
      x1[n] = x;
      y1[n] = y;
      x2[n] = x - 0.125f * y; /* every tip stays inside the axes */
      y2[n] = y + 0.125f * x;
      n++;
    }
  }
  setclr(254);
  field(x1, y1, x2, y2, n, 1301);
  endgrf();
  velfin();
}

int main(void) {
  picture("PSCL", "areas.ps");
  picture("TIFF", "areas.tif");
  return 0;
}
