// SPDX-License-Identifier: MIT
#include "tools/clipgen/name_table.h"

#include <algorithm>
#include <set>

namespace toydeck::clipgen {

namespace {

// Reads one section of a names file into a table from code to name, and answers lookups by code.
// Each name passes the length, character and edge-space checks before it is stored, so a finished
// table holds names that keep those rules. A bad entry is reported at its own position, while a
// code without a name is reported later, on lookup, at the position of the section's key kept
// while reading.
bool name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view(" '.-!").find(c) != std::string_view::npos;
}

// Empty when `name` will do, else what is wrong with it.
std::string fault_of(const std::string& name) {
  if (name.empty() || name.size() > max_name_length) {
    return "must be 1 to " + std::to_string(max_name_length) + " characters long";
  }
  if (!std::all_of(name.begin(), name.end(), name_character)) {
    return "may hold only letters, digits, spaces and ' . - !";
  }
  // The length check above has returned for an empty name, so front() and back() have a character
  // to look at.
  if (name.front() == ' ' || name.back() == ' ') return "must not start or end with a space";
  return {};
}

}  // namespace

NameTable NameTable::read(const YamlFile& file, std::string_view section) {
  const Node& map = file.map_at(file.root(), section);
  NameTable table;
  table.where_ = file.key_where(file.root(), section);
  table.section_ = section;
  // names_ is keyed by code and cannot reveal two codes sharing a name, so the names seen so far
  // are kept here as well.
  std::set<std::string> taken;
  for (const MapEntry& entry : map.entries) {
    const std::string& code = entry.key;
    const std::string& name = file.text(entry.value, "the name of " + code);
    if (const std::string fault = fault_of(name); !fault.empty()) {
      file.fail(entry.value, "the name of " + code + " \"" + name + "\" " + fault);
    }
    if (!taken.insert(name).second) {
      file.fail(entry.value, "the name \"" + name + "\" of " + code + " is already taken");
    }
    if (!table.names_.emplace(code, name).second) {
      file.fail(entry.key_at, code + " is named twice");
    }
  }
  return table;
}

// The reference points into the table and is valid as long as the table lives.
const std::string& NameTable::of(std::string_view code) const {
  const auto found = names_.find(code);
  if (found == names_.end()) {
    throw InputError(where_ + ": " + section_ + ": no name for " + std::string(code));
  }
  return found->second;
}

}  // namespace toydeck::clipgen
