#include "support/alloc_fail.h"

#include <cstdlib>
#include <new>

namespace {

long remaining = -1;  // allocations left before they fail; -1 = no limit

void *allocate(std::size_t n) {
  if (remaining == 0) throw std::bad_alloc();
  if (remaining > 0) --remaining;
  if (void *p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace veltest {

void fail_allocations_from(long n) { remaining = n > 1 ? n - 1 : 0; }
void allow_allocations() { remaining = -1; }

}  // namespace veltest

void *operator new(std::size_t n) { return allocate(n); }
void *operator new[](std::size_t n) { return allocate(n); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
