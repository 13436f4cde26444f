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

// The counts, kept apart for the main thread, which makes nearly all the allocations measured:
// a locked add on every allocation cost a tenth of the belt's first load (two per operator
// new), so the main thread counts with plain adds and only the others lock. The counters are
// still atomics (relaxed load and store on the main thread's), so a reader elsewhere is not a
// data race.
struct Counts {
  std::atomic<std::size_t> news{0};
  std::atomic<std::size_t> new_bytes{0};
  std::atomic<std::size_t> mallocs{0};
};
Counts on_main;
Counts on_others;

// Constant-initialised, so reading it allocates nothing, on any thread at any time.
thread_local bool is_main_thread = false;
// Static initialisation runs on the main thread.
const bool main_thread_marked = (is_main_thread = true);

void add(std::atomic<std::size_t>& main_count, std::atomic<std::size_t>& other_count,
         std::size_t n) {
  if (is_main_thread)
    main_count.store(main_count.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
  else
    other_count.fetch_add(n, std::memory_order_relaxed);
}

void count_malloc() {
  add(on_main.mallocs, on_others.mallocs, 1);
}

}  // namespace

extern "C" void* malloc(std::size_t n) {
  count_malloc();
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t count, std::size_t n) {
  count_malloc();
  return __libc_calloc(count, n);
}
extern "C" void* realloc(void* p, std::size_t n) {
  count_malloc();
  return __libc_realloc(p, n);
}

// The replaced global allocation functions; the array and nothrow forms call these.
void* operator new(std::size_t n) {
  add(on_main.news, on_others.news, 1);
  add(on_main.new_bytes, on_others.new_bytes, n);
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
  auto both = [](const std::atomic<std::size_t>& a, const std::atomic<std::size_t>& b) {
    return a.load(std::memory_order_relaxed) + b.load(std::memory_order_relaxed);
  };
  return {both(on_main.news, on_others.news), both(on_main.new_bytes, on_others.new_bytes),
          both(on_main.mallocs, on_others.mallocs)};
}

}  // namespace toydeck::bench
