// SPDX-License-Identifier: MIT
#include "engine/ref.h"

namespace toydeck {

// Words the error for an empty reference.
void throw_null_reference(std::string_view field) {
  throw NullReference(std::string(field));
}

void throw_null_reference(std::string_view field, std::span<const std::string_view> keys,
                          std::size_t index) {
  // With keys A and B, index 1 reads "field[B]"; with no keys it reads "field[1]".
  std::string entry = index < keys.size() ? std::string(keys[index]) : std::to_string(index);
  throw NullReference(std::string(field) + "[" + entry + "]");
}

}  // namespace toydeck
