/* A world map in two projections: the continents shaded and outlined, the
 * national borders, a grid of meridians and parallels, and the library's
 * emblem in a corner. Written to maps.ps (PostScript). The map data come
 * from the installation's map folder ($VELKOR/map). */
#include <stdio.h>

#include "velkor.h"

int main(void) {
  int ink;
  metafl("POST");
  setfil("maps.ps");
  velini();
  ink = getclr();

  /* Left: the whole globe, cylindrical, with labelled axes. */
  axspos(300, 1150);
  axslen(1300, 650);
  labels("MAP", "XY");
  labdig(-1, "XY");
  projct("CYLI");
  grafmp(-180.0f, 180.0f, -180.0f, 90.0f, -90.0f, 90.0f, -90.0f, 30.0f);
  setclr(160);
  shdpat(16);
  shdmap("ALL");
  setclr(ink);
  world();
  setclr(250);
  map("ALL", "POLI");
  setclr(40);
  gridmp(1, 1);
  setclr(ink);
  endgrf();

  /* Right: an orthographic globe looking at the Indian Ocean. */
  axspos(1750, 1550);
  axslen(1100, 1100);
  projct("ORTH");
  mappol(70.0f, 10.0f);
  grafmp(-180.0f, 180.0f, -180.0f, 30.0f, -90.0f, 90.0f, -90.0f, 30.0f);
  setclr(160);
  shdmap("ALL");
  setclr(ink);
  mapbas("GSHL");
  world();
  setclr(40);
  gridmp(1, 1);
  setclr(ink);
  endgrf();

  zolbpl(2);
  velfin();
  printf("maps.ps: two world maps\n");
  return 0;
}
