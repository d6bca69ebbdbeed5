/* A program of one output device, named as its argument: the window module
   is loaded only when the device needs it. With the argument QUERY it asks
   the window queries instead (getdsp before velini, getbpp and getxid on a
   PostScript page), the item-list routines and a few dialog routines, and
   prints their answers. */
#include <stdio.h>
#include <string.h>
#include <velkor.h>

/* The Fortran entry of wgini, which hands the ID back through its argument. */
void wgini_(const char *copt, int *id, int len);

int main(int argc, char **argv) {
  const int query = argc > 1 && strcmp(argv[1], "QUERY") == 0;
  if (query) printf("getdsp %s\n", getdsp());
  metafl(argc > 1 && !query ? argv[1] : "POST");
  velini();
  if (query) {
    char list[16] = "a|b";
    itmcat(list, "c");
    printf("getbpp %d getxid %d\n", getbpp(), getxid("WIND"));
    printf("itmcnt %d itmstr %s list %s\n", itmcnt(list), itmstr(list, 2), list);
    printf("wgini %d dwglis %d dwgtxt %s\n", wgini("VERT"), dwglis("Pick", "a|b", 2), dwgtxt("Text", "abc"));
    int id = 7;
    wgini_("VERT", &id, 4);
    printf("fortran wgini %d\n", id);
  }
  xjdraw(100.0f, 100.0f, 3);
  xjdraw(2869.0f, 1999.0f, 2);
  velfin();
  return 0;
}
