#pragma once
// Counts the allocations made in this program: every operator new, and every malloc, calloc and
// realloc, which is where SDL's own allocations go.
#include <cstddef>

namespace toydeck::platform::bench {

struct AllocationCount {
  std::size_t news = 0;
  std::size_t mallocs = 0;
};

AllocationCount allocations();

}  // namespace toydeck::platform::bench
