#include "bench/gun/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> total_bytes{0};
}  // namespace

namespace toydeck::gun::bench {
std::size_t allocated_bytes() {
  return total_bytes.load(std::memory_order_relaxed);
}
}  // namespace toydeck::gun::bench

// The replaced global allocation functions; the array and nothrow forms call these.
void* operator new(std::size_t size) {
  total_bytes.fetch_add(size, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
