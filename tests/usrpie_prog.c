/* A program's own usrpie replaces the library's, also when the program is
   linked to the shared library: piegrf hands it every segment, in order.
   Exits 0 when it saw segments 1 to 4, else 1. */
#include <stdio.h>
#include <velkor.h>

static int seen;
static int in_order = 1;

void usrpie(int i, float v, float p, int *r, int *e, float *phi, int *dy, int *seg, int *lab) {
  (void)v;
  (void)p;
  (void)r;
  (void)phi;
  (void)dy;
  (void)seg;
  (void)lab;
  if (i != seen + 1) in_order = 0;
  seen = i;
  *e = 40;
}

int main(void) {
  static char cbuf[4 * 8];
  float v[4] = {40.f, 30.f, 20.f, 10.f};
  metafl("POST");
  filmod("DELETE");
  velini();
  legini(cbuf, 4, 8);
  piegrf(cbuf, 0, v, 4);
  endgrf();
  velfin();
  if (seen != 4 || !in_order) {
    fprintf(stderr, "usrpie saw %d segments%s\n", seen, in_order ? "" : " out of order");
    return 1;
  }
  return 0;
}
