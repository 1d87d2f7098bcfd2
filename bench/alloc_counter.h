#pragma once
// Counts heap allocations, so a benchmark can show that its steady state allocates
// nothing. Include in exactly one source file of a benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace didud::bench {
inline std::atomic<long> allocations{0};
}  // namespace didud::bench

void* operator new(std::size_t size) {
  didud::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
