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

// Every form of allocation the library uses goes through malloc here, so
// that every form of release matches it, also where a sanitizer keeps its
// own books on which operator made a block.
void *operator new(std::size_t n) { return allocate(n); }
void *operator new[](std::size_t n) { return allocate(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
  try {
    return allocate(n);
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}
void *operator new[](std::size_t n, const std::nothrow_t &tag) noexcept { return operator new(n, tag); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
