#pragma once
// Counts the bytes this program allocates with operator new, so a benchmark can tell what one
// firing sequence costs in memory.
#include <cstddef>

namespace toydeck::gun::bench {

std::size_t allocated_bytes();  // since the program started

}  // namespace toydeck::gun::bench
