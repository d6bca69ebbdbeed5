// The Shell sort behind sortr1, for library routines whose results follow
// its exact order (where equal values such as -0 and +0 end up) without
// naming sortr1 in their warnings.
#pragma once

// Sorts a[0..n-1] in place, ascending or descending, as sortr1 does. False
// when the work space cannot be had (the array is then left unchanged).
bool shell_sort(float *a, int n, bool ascending);
