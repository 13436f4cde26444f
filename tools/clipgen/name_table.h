// SPDX-License-Identifier: MIT
#pragma once
// One mapping of a names file, code → name ("T01.01: Blaze Knight"), read with its position so
// that a missing name is reported at the mapping that lacks it.
#include <map>
#include <string>
#include <string_view>

#include "tools/clipgen/yaml_file.h"

namespace toydeck::clipgen {

// Names fit on a card.
inline constexpr std::size_t max_name_length = 18;

class NameTable {
 public:
  // Reads the mapping `section` of `file`. Each name is 1 to 18 characters of letters, digits,
  // spaces and ' . - !, and no two names of the mapping are the same.
  static NameTable read(const YamlFile& file, std::string_view section);

  // The name of `code`; throws InputError at the mapping if it has none.
  const std::string& of(std::string_view code) const;

  const std::map<std::string, std::string, std::less<>>& names() const { return names_; }

 private:
  std::map<std::string, std::string, std::less<>> names_;
  std::string where_;  // "file:line" of the mapping
  std::string section_;
};

}  // namespace toydeck::clipgen
