/* Pixel access and the image files of an X11 window in a program that links
   the shared library, whose window module does the work. */
#include <stdio.h>
#include <velkor.h>

int main(void) {
  int c = -1;
  metafl("XWIN");
  velini();
  winmod("NONE");
  imgini();
  wpixel(10, 10, 254);
  rpixel(10, 10, &c);
  imgfin();
  rtiff("win.tif");
  rimage("win.img");
  printf("pixel %d\n", c);
  velfin();
  return 0;
}
