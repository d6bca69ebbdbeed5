/* A gallery of everyday plots on one page: a titled plot with a grid and a
 * second Y axis, a legend of its three curves below it, grouped bars and a
 * pie with an exploded segment, written as colour PostScript and as a TIFF
 * image. */
#include <math.h>

#include "velkor.h"

#define N 41

/* Explodes the third segment of the pie. */
void usrpie(int i, float v, float p, int *r, int *e, float *phi, int *dy, int *seg, int *lab) {
  (void)v;
  (void)p;
  (void)r;
  (void)phi;
  (void)dy;
  (void)seg;
  (void)lab;
  if (i == 3) *e = 60;
}

static void curves_with_legend(void) {
  static char cbuf[3 * 24];
  float x[N], y1[N], y2[N], y3[N];
  int i;
  for (i = 0; i < N; i++) {
    x[i] = 0.25f * (float)i;
    y1[i] = (float)sin(x[i]);
    y2[i] = (float)cos(x[i]);
    y3[i] = 0.5f * (float)sin(2.0 * x[i]);
  }
  axspos(350, 950);
  axslen(1000, 650);
  name("Angle", "X");
  name("Amplitude", "Y");
  titlin("Three curves with a grid", 1);
  titlin("and a second Y axis", -3);
  setgrf("NAME", "NAME", "LABELS", "NONE");
  graf(0.f, 10.f, 0.f, 2.f, -1.f, 1.f, -1.f, 0.5f);
  title();
  grid(2, 2);
  /* The right-hand axis in per cent of the amplitude. */
  yaxis(-100.f, 100.f, -100.f, 50.f, 650, "Per cent", 0, 1349, 950);
  legini(cbuf, 3, 24);
  chncrv("BOTH");
  incmrk(8);
  curve(x, y1, N);
  curve(x, y2, N);
  curve(x, y3, N);
  leglin(cbuf, "sin x", 1);
  leglin(cbuf, "cos x", 2);
  leglin(cbuf, "sin 2x / 2", 3);
  legtit("Curves");
  legpos(300, 1250); /* below the plot, where no curve or grid line runs */
  legend(cbuf, 7);
  endgrf();
  chncrv("NONE");
  incmrk(0);
}

static void grouped_bars(void) {
  static char cbuf[3 * 12];
  float x[4] = {1.f, 2.f, 3.f, 4.f}, y0[4] = {0.f, 0.f, 0.f, 0.f};
  float a[4] = {3.f, 5.f, 4.f, 6.f}, b[4] = {2.f, 4.f, 5.f, 3.f}, c[4] = {1.f, 3.f, 2.f, 4.f};
  axspos(2000, 950);
  axslen(850, 650);
  name("Quarter", "X");
  name("Sales", "Y");
  titlin("Grouped bars", 1);
  titlin(" ", 3);
  setgrf("NAME", "NAME", "TICKS", "TICKS");
  graf(0.f, 5.f, 0.f, 1.f, 0.f, 8.f, 0.f, 2.f);
  title();
  legini(cbuf, 3, 12);
  bargrp(3, 0.1f);
  barwth(0.8f);
  bars(x, y0, a, 4);
  bars(x, y0, b, 4);
  bars(x, y0, c, 4);
  leglin(cbuf, "North", 1);
  leglin(cbuf, "South", 2);
  leglin(cbuf, "West", 3);
  legtit(" ");
  legend(cbuf, 8);
  endgrf();
}

static void exploded_pie(void) {
  static char cbuf[5 * 10];
  float v[5] = {30.f, 20.f, 25.f, 15.f, 10.f};
  axspos(900, 1950);
  axslen(1100, 800);
  legini(cbuf, 5, 10);
  leglin(cbuf, "Rent", 1);
  leglin(cbuf, "Food", 2);
  leglin(cbuf, "Travel", 3);
  leglin(cbuf, "Books", 4);
  leglin(cbuf, "Other", 5);
  labels("PERC", "PIE");
  piegrf(cbuf, 1, v, 5);
  endgrf();
}

static void gallery(const char *keyword, const char *file) {
  metafl(keyword);
  filmod("DELE");
  setfil(file);
  velini();
  curves_with_legend();
  grouped_bars();
  exploded_pie();
  velfin();
}

int main(void) {
  gallery("PSCL", "gallery.ps");
  gallery("TIFF", "gallery.tif");
  return 0;
}
