/* A first picture: the page frame and a diagonal cross in the default
 * GKSKOR metafile, drawn straight through the output dispatch. */
#include <stdio.h>

#include "velkor.h"

int main(void) {
  const float w = 2969.0f, h = 2099.0f; /* the default page, plot units */

  velini();
  setclr(50); /* a blue of the rainbow table */
  xjdraw(100.0f, 100.0f, 3);
  xjdraw(w - 100.0f, 100.0f, 2);
  xjdraw(w - 100.0f, h - 100.0f, 2);
  xjdraw(100.0f, h - 100.0f, 2);
  xjdraw(100.0f, 100.0f, 2);
  setclr(254); /* red */
  xjdraw(100.0f, 100.0f, 3);
  xjdraw(w - 100.0f, h - 100.0f, 2);
  xjdraw(100.0f, h - 100.0f, 3);
  xjdraw(w - 100.0f, 100.0f, 2);
  velfin();
  printf("library version %.1f\n", getver());
  return 0;
}
