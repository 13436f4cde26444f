// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the trace reader behind `toydeck timeline` and draws what it reads.
// A bad line is a runtime_error naming it; nothing else may escape, and the picture stays
// well-formed: no raw control byte, whatever the names hold.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/timeline/timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace toydeck::app;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    TraceCut cut;
    const std::string svg = timeline_svg(read_trace(in, "fuzz.jsonl", &cut), cut);
    for (char c : svg)
      if (c != '\n' && static_cast<unsigned char>(c) < 0x20) __builtin_trap();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
