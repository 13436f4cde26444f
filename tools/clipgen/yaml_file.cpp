// SPDX-License-Identifier: MIT
#include "tools/clipgen/yaml_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace toydeck::clipgen {

// Loads a YAML file into a tree of nodes and gives readers checked access to it. Loading fails
// unless the top of the file is a mapping, so root() can be searched by key straight away. The
// accessors build on each other, from finding a key to checking its shape to parsing its value,
// and their errors go through fail, which puts the file and position in front of the message.
YamlFile YamlFile::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError(path.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  scene_file::YamlError error;
  std::optional<Node> root = scene_file::parse_yaml(text.str(), scene_file::Limits{}, error);
  if (!root) {
    throw InputError(path.string() + ":" + std::to_string(error.at.line) + ":" +
                     std::to_string(error.at.column) + ": " + error.message);
  }
  if (!root->is_map()) {
    throw InputError(path.string() + ":1:1: expected a mapping at the top of the file");
  }
  return YamlFile(path, std::move(*root));
}

std::string YamlFile::where(Position at) const {
  // A line of zero or less stands for no position, so the path is given alone.
  if (at.line <= 0) return path_.string();
  return path_.string() + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}

// Gives the position of the key itself rather than of its value, or that of the mapping when the
// key is absent.
std::string YamlFile::key_where(const Node& map, std::string_view key) const {
  for (const MapEntry& entry : map.entries) {
    if (entry.key == key) return where(entry.key_at);
  }
  return where(map);
}

void YamlFile::fail(const Node& node, std::string_view message) const {
  fail(node.at, message);
}

// It throws and does not return; callers rely on that, as `at` does when it dereferences `found`
// right after the null check.
void YamlFile::fail(Position at, std::string_view message) const {
  throw InputError(where(at) + ": " + std::string(message));
}

const Node& YamlFile::at(const Node& map, std::string_view key) const {
  const Node* found = map.find(key);
  if (!found) fail(map, "missing \"" + std::string(key) + "\"");
  return *found;
}

const Node& YamlFile::map_at(const Node& map, std::string_view key) const {
  const Node& found = at(map, key);
  if (!found.is_map()) fail(found, "\"" + std::string(key) + "\" must be a mapping");
  return found;
}

// The reference points into the node, so it must not outlive the tree that holds it.
const std::string& YamlFile::text(const Node& node, std::string_view what) const {
  if (!node.is_scalar()) fail(node, std::string(what) + " must be a single value");
  return node.text;
}

int YamlFile::number(const Node& node, std::string_view what, int low, int high) const {
  const std::string& value = text(node, what);
  int result = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
  // "12x" stops before the end and is refused, and a number too large for int sets `error`, so
  // `result` is used only after a complete parse.
  if (error != std::errc() || end != value.data() + value.size() || result < low || result > high) {
    fail(node, std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", not \"" + value + "\"");
  }
  return result;
}

// Stops at the first unknown key in the order of the entries, so a misspelt optional key is
// reported instead of being taken as absent.
void YamlFile::only_keys(const Node& map, std::initializer_list<std::string_view> known) const {
  for (const MapEntry& entry : map.entries) {
    if (std::find(known.begin(), known.end(), entry.key) == known.end()) {
      fail(entry.key_at, "unknown key \"" + entry.key + "\"");
    }
  }
}

}  // namespace toydeck::clipgen
