/* Levels and warnings: what a program sees when it calls routines out of
 * order or with bad arguments. Nothing is opened yet. */
#include <stdio.h>

#include "velkor.h"

int main(void) {
  float data[6] = {4.0f, -2.0f, 7.5f, 0.0f, 3.25f, 1.0f};
  int i;

  sortr1(data, 6, "A"); /* sorting works at every level */
  printf("sorted ascending:");
  for (i = 0; i < 6; i++) printf(" %g", data[i]);
  printf("\n");

  printf("a bad sort order gives a numbered warning and changes nothing:\n");
  sortr1(data, 6, "X");
  return 0;
}
