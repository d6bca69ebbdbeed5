/* Shielding: a legend, a text, two stars and three regions of the program's
 * own keep the curves drawn after them out of their areas. Written to the
 * default metafile and to colour PostScript. */
#include <math.h>

#include "velkor.h"

#define N 41

static void plot(const char *keyword, const char *file) {
  static char cbuf[2 * 20];
  static const int px[5] = {2200, 2400, 2450, 2300, 2180};
  static const int py[5] = {900, 850, 1000, 1080, 1020};
  float x[N], y1[N], y2[N];
  int i;
  for (i = 0; i < N; i++) {
    x[i] = 0.25f * (float)i;
    y1[i] = (float)sin(x[i]) * (float)exp(-0.1 * x[i]);
    y2[i] = 0.8f * (float)cos(0.6 * x[i]);
  }

  if (keyword) metafl(keyword);
  filmod("DELE"); /* a new run replaces the file */
  setfil(file);
  velini();
  axspos(450, 1800);
  axslen(2200, 1400);
  graf(0.f, 10.f, 0.f, 2.f, -1.5f, 1.5f, -1.5f, 0.5f);

  /* The legend, texts and symbols keep later lines off themselves. */
  shield("LEGE", "ON");
  shield("MESS", "ON");
  shield("SYMB", "ON");
  legini(cbuf, 2, 20);
  leglin(cbuf, "damped sine", 1);
  leglin(cbuf, "cosine", 2);
  height(40);
  messag("The curves pass behind this text", 700, 1050);
  hsymbl(80);
  rlsymb(8, 3.f, 0.f);
  rlsymb(8, 6.f, 0.f);

  /* Regions of the program's own, drawn with a frame of thickness 2. */
  frame(2);
  shlcir(780, 700, 90);
  shlell(1800, 1250, 160, 60, 30.f);
  shlpol(px, py, 5);
  frame(1);

  chncrv("COLO");
  curve(x, y1, N);
  curve(x, y2, N);
  legend(cbuf, 7);

  endgrf();
  velfin();
}

int main(void) {
  plot(NULL, "shield.met"); /* the default device: the GKSKOR metafile */
  plot("PSCL", "shield.ps");
  return 0;
}
