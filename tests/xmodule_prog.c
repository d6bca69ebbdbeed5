/* A program of one output device, named as its argument: the window module
   is loaded only when the device needs it. */
#include <velkor.h>

int main(int argc, char **argv) {
  metafl(argc > 1 ? argv[1] : "POST");
  velini();
  xjdraw(100.0f, 100.0f, 3);
  xjdraw(2869.0f, 1999.0f, 2);
  velfin();
  return 0;
}
