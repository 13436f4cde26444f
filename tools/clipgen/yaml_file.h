// SPDX-License-Identifier: MIT
#pragma once
// A YAML file of the scene folder, kept with its path so that every complaint about it names the
// file and line ("scenes/cards/belt.yaml:12: ...").
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <yaml-cpp/yaml.h>

namespace toydeck::clipgen {

// Any input the clip generator cannot use; the message starts with "file:line: " where it can.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class YamlFile {
 public:
  // Reads and parses `path`; a missing file or a syntax error throws InputError.
  static YamlFile load(const std::filesystem::path& path);

  const YAML::Node& root() const { return root_; }
  const std::filesystem::path& path() const { return path_; }

  // "file:line" of `node` (lines counted from 1).
  std::string where(const YAML::Node& node) const;
  [[noreturn]] void fail(const YAML::Node& node, std::string_view message) const;

  // The value under `key` of the mapping `map`; fails at `map` if there is none.
  YAML::Node at(const YAML::Node& map, std::string_view key) const;
  // The mapping under `key` of `map`; fails if it is absent or not a mapping.
  YAML::Node map_at(const YAML::Node& map, std::string_view key) const;
  // "file:line" of the key `key` of `map` (of `map` itself if there is no such key).
  std::string key_where(const YAML::Node& map, std::string_view key) const;
  // A scalar's text; fails (naming `what`) if `node` is no scalar.
  std::string text(const YAML::Node& node, std::string_view what) const;
  // A whole number in [low, high]; fails otherwise.
  int number(const YAML::Node& node, std::string_view what, int low, int high) const;
  // Fails if `map` has a key other than `known`, to catch a misspelt key.
  void only_keys(const YAML::Node& map, std::initializer_list<std::string_view> known) const;

 private:
  YamlFile(std::filesystem::path path, YAML::Node root)
      : path_(std::move(path)), root_(std::move(root)) {}

  std::filesystem::path path_;
  YAML::Node root_;
};

}  // namespace toydeck::clipgen
