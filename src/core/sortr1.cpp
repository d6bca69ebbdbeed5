// Shell sort of floats, ascending or descending.
#include <utility>

#include "core/checks.h"
#include "velkor.h"

void sortr1(float *a, int n, const char *order) {
  jqqlev(0, 3, "sortr1");  // every level: only names the routine
  const char c = order ? order[0] : '\0';
  const bool ascending = c == 'A' || c == 'a';
  if (!ascending && c != 'D' && c != 'd') {
    warnc1(2, order ? order : "");
    return;
  }
  if (!a || n < 2) return;
  // Gaps n/2, n/4, ..., 1; equal elements are exchanged, as callers expect.
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      for (int j = i - gap; j >= 0; j -= gap) {
        const bool in_order = ascending ? a[j] < a[j + gap] : a[j] > a[j + gap];
        if (in_order) break;
        std::swap(a[j], a[j + gap]);
      }
    }
  }
}
