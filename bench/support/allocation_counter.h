// SPDX-License-Identifier: MIT
#pragma once
// Counts the allocations made in this program since it started: every operator new with its
// bytes, and every malloc, calloc and realloc, which is where SDL's own allocations go. A
// benchmark reads it before and after the work it measures.
#include <cstddef>

namespace toydeck::bench {

struct AllocationCount {
  std::size_t news = 0;
  std::size_t new_bytes = 0;  // asked of operator new
  std::size_t mallocs = 0;
};

AllocationCount allocations();

}  // namespace toydeck::bench
