// Test support: memory that runs out. A test program that uses this helper
// replaces the global operator new, so that the library's own allocations
// can be made to fail from a chosen one on, as when the heap is exhausted.
#pragma once

namespace veltest {

// From now on the n-th call of operator new (counting from 1) and every
// later one throw std::bad_alloc.
void fail_allocations_from(long n);
// Allocations succeed again.
void allow_allocations();

}  // namespace veltest
