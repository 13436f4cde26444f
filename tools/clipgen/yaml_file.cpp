// SPDX-License-Identifier: MIT
#include "tools/clipgen/yaml_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace toydeck::clipgen {

YamlFile YamlFile::load(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw InputError(path.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    YAML::Node root = YAML::Load(text.str());
    if (!root.IsMap()) {
      throw InputError(path.string() + ":1: expected a mapping at the top of the file");
    }
    return YamlFile(path, root);
  } catch (const YAML::Exception& e) {
    throw InputError(path.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
  }
}

std::string YamlFile::where(const YAML::Node& node) const {
  // A node that a lookup made up has no position of its own; `at` keeps those from here.
  if (!node.IsDefined() || node.Mark().is_null()) return path_.string();
  return path_.string() + ":" + std::to_string(node.Mark().line + 1);
}

std::string YamlFile::key_where(const YAML::Node& map, std::string_view key) const {
  for (const auto& entry : map) {
    if (entry.first.IsScalar() && entry.first.Scalar() == key) return where(entry.first);
  }
  return where(map);
}

void YamlFile::fail(const YAML::Node& node, std::string_view message) const {
  throw InputError(where(node) + ": " + std::string(message));
}

YAML::Node YamlFile::at(const YAML::Node& map, std::string_view key) const {
  const YAML::Node found = map[std::string(key)];
  if (!found.IsDefined()) fail(map, "missing \"" + std::string(key) + "\"");
  return found;
}

YAML::Node YamlFile::map_at(const YAML::Node& map, std::string_view key) const {
  const YAML::Node found = at(map, key);
  if (!found.IsMap()) fail(found, "\"" + std::string(key) + "\" must be a mapping");
  return found;
}

std::string YamlFile::text(const YAML::Node& node, std::string_view what) const {
  if (!node.IsScalar()) fail(node, std::string(what) + " must be a single value");
  return node.Scalar();
}

int YamlFile::number(const YAML::Node& node, std::string_view what, int low, int high) const {
  const std::string value = text(node, what);
  int result = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
  if (error != std::errc() || end != value.data() + value.size() || result < low || result > high) {
    fail(node, std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", not \"" + value + "\"");
  }
  return result;
}

void YamlFile::only_keys(const YAML::Node& map,
                         std::initializer_list<std::string_view> known) const {
  for (const auto& entry : map) {
    const std::string key = text(entry.first, "a key");
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      fail(entry.first, "unknown key \"" + key + "\"");
    }
  }
}

}  // namespace toydeck::clipgen
