// sortr1 and sortr2: Shell sorts of floats with the gaps n/2, n/4, ..., 1,
// whose exact result (where equal values such as -0 and +0 end up, and so
// where the companion values of equal keys go) callers may rely on.
//
// Each gap pass of the classic insertion walk leaves every chain (the
// elements i, i + g, i + 2g, ...) sorted, with equal values in the reverse
// of their order at the start of the pass, because the walk moves an element
// past all that are equal to it. So each pass is done here as a sort of each
// chain by (value, position reversed): the same result in O(n log^2 n), also
// when all values are equal, where the walk takes O(n^2).
//
// The passes only decide the order of values that compare equal. Where no
// two such values can be told apart, the result is the one sorted array
// whatever the passes did, and a single sort in O(n log n) gives it: in
// sortr1 when there is no NaN and not both -0 and +0 (equal numbers then
// have the same bits), in sortr2 when no two keys compare equal. Other
// inputs take the passes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "core/sort.h"
#include "velkor.h"

namespace {

struct Item {
  float key;
  uint32_t companion;  // moved as a 32-bit word with its key
  uint32_t pos;        // position in the chain at the start of the pass
};

// Order of one pass: by value, equal values in reverse position. NaN values
// go after every number, together, so that the order stays strict.
struct PassOrder {
  bool ascending;
  bool operator()(const Item &a, const Item &b) const {
    const bool na = std::isnan(a.key), nb = std::isnan(b.key);
    if (na != nb) return nb;
    if (!na) {
      if (a.key < b.key) return ascending;
      if (b.key < a.key) return !ascending;
    }
    return a.pos > b.pos;
  }
};

// Order of one pass over values that hold no NaN: the same order as
// PassOrder, without its tests.
struct NumberPassOrder {
  bool ascending;
  bool operator()(const Item &a, const Item &b) const {
    if (a.key < b.key) return ascending;
    if (b.key < a.key) return !ascending;
    return a.pos > b.pos;
  }
};

bool has_nan(const float *x, int n) {
  for (int i = 0; i < n; ++i)
    if (std::isnan(x[i])) return true;
  return false;
}

// Sorts x (and y with it, when given) by the gap passes. False when the
// work space cannot be had.
template <class Order>
bool shell_passes_by(float *x, uint32_t *y, int n, Order order) {
  std::vector<Item> chain;
  try {
    chain.reserve(static_cast<size_t>(n));
  } catch (const std::bad_alloc &) {
    return false;
  }
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int start = 0; start < gap; ++start) {
      chain.clear();
      uint32_t pos = 0;
      for (int i = start; i < n; i += gap) chain.push_back({x[i], y ? y[i] : 0u, pos++});
      std::sort(chain.begin(), chain.end(), order);
      size_t k = 0;
      for (int i = start; i < n; i += gap, ++k) {
        x[i] = chain[k].key;
        if (y) y[i] = chain[k].companion;
      }
    }
  }
  return true;
}

bool shell_passes(float *x, uint32_t *y, int n, bool ascending) {
  if (has_nan(x, n)) return shell_passes_by(x, y, n, PassOrder{ascending});
  return shell_passes_by(x, y, n, NumberPassOrder{ascending});
}

// The order letter: 1 ascending, 0 descending, -1 after warning 2.
int order_of(const char *order) {
  const char c = order ? order[0] : '\0';
  if (c == 'A' || c == 'a') return 1;
  if (c == 'D' || c == 'd') return 0;
  warnc1(2, order ? order : "");
  return -1;
}

// True when equal values of a have the same bits: no NaN, and not both
// zeros.
bool ties_are_alike(const float *a, int n) {
  bool plus_zero = false, minus_zero = false;
  for (int i = 0; i < n; ++i) {
    if (std::isnan(a[i])) return false;
    if (a[i] == 0.0f) (std::signbit(a[i]) ? minus_zero : plus_zero) = true;
  }
  return !(plus_zero && minus_zero);
}

// sortr2 with keys that are all different, sorted as pairs. False, with x
// and y untouched, when a key is NaN or two keys compare equal; the keys
// alone are sorted first to find that out, at a fraction of the passes'
// cost.
bool sort_distinct_keys(float *x, uint32_t *y, int n, bool ascending) {
  if (has_nan(x, n)) return false;
  std::vector<Item> items;
  try {
    std::vector<float> keys(x, x + n);
    std::sort(keys.begin(), keys.end());
    for (size_t i = 1; i < keys.size(); ++i)
      if (keys[i - 1] == keys[i]) return false;
    items.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc &) {
    return false;
  }
  for (int i = 0; i < n; ++i) items[static_cast<size_t>(i)] = {x[i], y[i], 0u};
  std::sort(items.begin(), items.end(), NumberPassOrder{ascending});
  for (int i = 0; i < n; ++i) {
    x[i] = items[static_cast<size_t>(i)].key;
    y[i] = items[static_cast<size_t>(i)].companion;
  }
  return true;
}

}  // namespace

bool shell_sort(float *a, int n, bool ascending) {
  if (n < 2) return true;
  if (ties_are_alike(a, n)) {
    if (ascending)
      std::sort(a, a + n);
    else
      std::sort(a, a + n, [](float u, float v) { return v < u; });
    return true;
  }
  return shell_passes(a, nullptr, n, ascending);
}

void sortr1(float *a, int n, const char *order) {
  jqqlev(0, 3, "sortr1");  // every level: only names the routine
  const int ascending = order_of(order);
  if (ascending < 0 || n < 2) return;
  if (!a) {
    warnin(2);
    return;
  }
  if (!shell_sort(a, n, ascending == 1)) warnin(53);
}

void sortr2(float *x, float *y, int n, const char *order) {
  jqqlev(0, 3, "sortr2");
  if (g_ivray.level == 0) g_ivray.msg_unit = 6;  // warnings at level 0 go to standard output
  const int ascending = order_of(order);
  if (ascending < 0 || n < 2) return;
  if (!x || !y) {
    warnin(2);
    return;
  }
  // The companions travel as 32-bit words, whatever bits they hold.
  std::vector<uint32_t> words;
  try {
    words.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc &) {
    warnin(53);
    return;
  }
  std::memcpy(words.data(), y, words.size() * sizeof(float));
  if (!sort_distinct_keys(x, words.data(), n, ascending == 1) &&
      !shell_passes(x, words.data(), n, ascending == 1)) {
    warnin(53);
    return;
  }
  std::memcpy(y, words.data(), words.size() * sizeof(float));
}
