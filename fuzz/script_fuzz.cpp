// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the headless script parser. It either gives commands or a ScriptError
// whose message holds no raw control byte and no more than a short quote of the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace toydeck::app;
  try {
    for (const ScriptCommand& c : parse_script({reinterpret_cast<const char*>(data), size}))
      if (c.name == "wait") (void)parse_seconds(c.args.at(0));
  } catch (const ScriptError& e) {
    const std::string_view message = e.what();
    if (message.size() > 2000) __builtin_trap();
    for (char c : message)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
  }
  return 0;
}
