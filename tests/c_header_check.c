/* The public header compiles as C99, C11 and C++ (the tests compile this
   file in each) and the library links from C. */
#include <stdio.h>
#include <string.h>

#include "velkor.h"

int main(void) {
  char s[] = "abc  ";
  float a[3] = {3.0f, 1.0f, 2.0f};
  upstr(s);
  sortr1(a, 3, "A");
  if (strcmp(s, "ABC  ") != 0 || trmlen(s) != 3) return 1;
  if (a[0] != 1.0f || a[2] != 3.0f) return 1;
  return 0;
}
