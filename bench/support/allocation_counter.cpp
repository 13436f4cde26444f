// SPDX-License-Identifier: MIT
#include "bench/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// glibc's own entry points, which the counting ones below pass on to.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

namespace {
std::atomic<std::size_t> news{0};
std::atomic<std::size_t> new_bytes{0};
std::atomic<std::size_t> mallocs{0};
}  // namespace

extern "C" void* malloc(std::size_t n) {
  mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t count, std::size_t n) {
  mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, n);
}
extern "C" void* realloc(void* p, std::size_t n) {
  mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}

// The replaced global allocation functions; the array and nothrow forms call these.
void* operator new(std::size_t n) {
  news.fetch_add(1, std::memory_order_relaxed);
  new_bytes.fetch_add(n, std::memory_order_relaxed);
  if (void* p = __libc_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace toydeck::bench {

AllocationCount allocations() {
  return {news.load(std::memory_order_relaxed), new_bytes.load(std::memory_order_relaxed),
          mallocs.load(std::memory_order_relaxed)};
}

}  // namespace toydeck::bench
